#pragma once

#include <cstdint>

#include "engine/data/Enum.h"
#include "tutorials/TutorialOverlay.h"

class CanvasGroup;
class RectTransform;

ENUM(FTETutorial_8_TutState, int32_t, Init, Wait, DesertUnlocked, WaitForPopup)

/// The ninth tutorial: the finger shows the map with the message, leaves until the next biome can be bought, then
/// rests on the map until it is; the first new biome is celebrated with the tutorial chest.
class FTETutorial_8 : public TutorialSteps<FTETutorial_8, FTETutorial_8_TutState> {
 public:
  using TutState = FTETutorial_8_TutState;
  static inline const std::string TemplateName = "FTETutorial_8";
  static constexpr double RatingDelay = 17;
  /// How long the finger shows the map at the start, with the message, before it waits for the price.
  static constexpr double ShowTheWaySeconds = 5;

  Ref<UIFTEFinger> finger;
  Ref<RectTransform> parent;
  Ref<CanvasGroup> Text;

  /// The biome map opened: the finger has done its work.
  void OnOpenedBiomeMenu();
  /// Both buttons of the congratulation: opens the tutorial chest and completes.
  void OpenChestWithAbility();
  /// The next biome exists, has a price, and the player holds enough of its block.
  static bool CanUnlockNewBiome();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Congratulate();
  /// The map is the page open now (sideways, beside the wall), so its button is not pointed at.
  static bool MapOpen();
  /// Turns the open map to its biomes, where the next biome is bought, whichever page it was left on.
  static void ShowBiomes();

  /// Whether the map was open in the last frame the price was in hand, so that each opening turns it once.
  bool mapWasOpen = false;
};
