#pragma once

#include "engine/scene/Component.h"

class Button;
class Label;

/// The prestige tab of the map: what the next prestige needs, costs, keeps and pays, and the button that asks before
/// carrying it out. The figures follow the game as it changes.
class UIPrestigePanel : public Component {
 public:
  /// The prestige button: says what is missing, or asks to confirm.
  void PrestigeClicked();

  void Wire(Label& level, Label& needs, Label& cost, Label& pays, Button& prestigeButton);

 protected:
  void Update() override;

 private:
  void Confirmed();
  /// The portal; the prestige runs when the player has passed through it (two seconds on, without the effect).
  static void ShowPrestigeEffect();
  /// Carries the prestige out and, when it went through, shows what it came to.
  static void PrestigeAndShowResult();

  Ref<Label> level;
  Ref<Label> needs;
  Ref<Label> cost;
  Ref<Label> pays;
  Ref<Button> button;
};

/// Fills the prestige tab's panel.
void BuildPrestigePanel(GameObject& panel);
