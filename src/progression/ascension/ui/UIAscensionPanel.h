#pragma once

#include "engine/scene/Component.h"

class Button;
class Label;

/// The ascension tab of the map: the ascension level, what the next ascension needs, the crystals it pays and what it
/// resets, the button that asks before ascending, and the ascension skills to buy with crystals.
class UIAscensionPanel : public Component {
 public:
  /// The ascend button: says what is missing, or asks to confirm.
  void AscendClicked();

  void Wire(Label& level, Label& needs, Label& pays, Button& ascend);

 protected:
  void Update() override;

 private:
  void Confirmed();

  Ref<Label> level;
  Ref<Label> needs;
  Ref<Label> pays;
  /// Bright only while an ascension is possible.
  Ref<Button> ascendButton;
};

/// Fills the ascension tab's panel.
void BuildAscensionPanel(GameObject& panel);

/// Keeps the map's ascension tab button out of sight until the player has prestiged often enough to ascend, or has
/// ascended once: a prestige gate on the window, checked each time it comes up and on every biome change.
void GateAscensionTab(GameObject& panel, int tab);
