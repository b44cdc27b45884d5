#pragma once

#include "engine/scene/Component.h"

class GameObject;
class Label;
namespace kit {
class PriceButton;
}

/// The hero menu's artifact tab: the slots with what sits in them, the button that buys another slot, and every
/// artifact held, each with the button that places it or takes it out. Rebuilt whenever the artifacts change.
class UIArtifactTab : public Component {
 public:
  /// Whether the artifact tab is worth showing yet: the player holds an artifact or has prestiged or ascended.
  /// Nothing in the game calls it yet.
  static bool CheckFTEVisible();

  void BuySlotClicked();
  /// Builds the slots and the list again from the save.
  void Rebuild();
  void Wire(Label& slotsLabel, kit::PriceButton& buySlot, GameObject& slots, GameObject& list);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void BuildSlots();
  void BuildList();

  Ref<Label> slotsLabel;
  Ref<kit::PriceButton> buySlot;
  Ref<GameObject> slots;
  Ref<GameObject> list;
};

/// One artifact's button: places the artifact, or takes it out of its slot.
class UIArtifactToggle : public Component {
 public:
  size_t index = 0;
  void Clicked();
};

/// Fills the artifact tab's panel.
void BuildArtifactTab(GameObject& panel);
