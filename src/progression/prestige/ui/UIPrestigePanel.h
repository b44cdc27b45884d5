#pragma once

#include "engine/scene/Component.h"

class Button;
class Label;
class UIDelayTrigger;
class UITriggerButton;

/// The prestige tab of the map: what the next prestige needs, costs, keeps and pays, and the button that asks before
/// carrying it out. A yes presses the button again once the question has gone, so the prestige passes the same
/// checks at the moment it is carried out. The figures follow the game as it changes.
class UIPrestigePanel : public Component {
 public:
  /// The prestige button: says what is missing, or asks to confirm; pressed again after a yes, it carries it out.
  void PrestigeClicked();

  void Wire(Label& level, Label& needs, Label& cost, Label& pays, Button& prestigeButton);
  /// The wait after a yes, and the press of the prestige button that follows it.
  void WireConfirmation(UIDelayTrigger& wait, UITriggerButton& press);

 protected:
  void Update() override;

 private:
  void Answered();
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
  Ref<UIDelayTrigger> confirmWait;
  /// Set by a yes until the press that carries it out.
  bool confirmed = false;
};

/// Fills the prestige tab's panel.
void BuildPrestigePanel(GameObject& panel);
