#pragma once

#include <string>
#include <vector>

#include "chests_bosses/chests/ChestController.h"
#include "ui/UIScreenManager.h"

class CanvasGroup;
class Image;
class Label;

/// The short celebration of a found chest: its picture comes up in a burst of its colour with a turning glow,
/// badges tell whether the find was upgraded or enlarged, and after a moment (or at a tap) the picture flies into the
/// chest button and the screen goes.
class UIChestDiscoverAnimation : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIChestDiscoverAnimation";
  /// Seconds until the badges and the glow come.
  static constexpr double BADGE_DELAY = 1;
  /// Seconds until the screen ends by itself.
  static constexpr double SHOW_SECONDS = 2.5;
  /// Seconds the picture takes to fly into the chest button.
  static constexpr double FLY_SECONDS = 0.8;

  Ref<CanvasGroup> rootCanvas, spinGlowCG;
  Ref<Image> chestIcon;
  Ref<Label> chestName;
  Ref<GameObject> upgradedBadge, enlargedBadge, burstRoot;
  std::vector<Ref<Image>> burstSparks;
  ChestDiscoveryItem chestDiscoveryItem;
  bool completeCalled = false;

  /// Shows the find's chest, and tints the burst in its colour.
  void SetChestIcon(const ChestDiscoveryItem& chestDiscoveryItemToSet);
  void Show() override;
  /// Seconds after the start in which a tap does nothing: a player digging fast would otherwise end it unseen.
  static constexpr double TAP_GRACE = 0.6;

  /// The tap: ends it now, once the chest has come up.
  void FinishEarly();
  /// Sends the picture into the chest button and removes the screen; once only.
  void CompleteAnimation();

  /// Shows the screen for `item`; none when the screen cannot be made.
  static UIChestDiscoverAnimation* Present(const ChestDiscoveryItem& item);
  static void Build(GameObject& root);

 private:
  void Burst();
  double shownAt = 0;
  void ShowBadges();
};
