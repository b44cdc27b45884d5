#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "ui/UIScreenManager.h"

class Button;
class ItemCostHelper;
class Label;
class UIMissionTracker;
enum class AdPlacements : int32_t;
namespace kit {
class Bar;
}

/// The lucky season's own screen. Its three tasks pay golden coins once all are done, twice over after an advert;
/// coins paid into the pot fill it, and a full pot opens a portal to the lucky biome for a while.
class UILuckyEventScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "UILuckyEventScreen";
  static inline const std::string TIMER = "LuckyPortal";
  static constexpr int32_t PORTAL_CLOSING_SECONDS = 6;
  static constexpr int32_t POT_STATE_COUNT = 6;

  Ref<kit::Bar> progressBarPot;
  Ref<Label> progressBarPotPercent, portalTimeRemaining;
  std::vector<Ref<GameObject>> PotStates, openObjects, closedObjects;
  std::vector<Ref<UIMissionTracker>> QuestMissions;
  Event<> OnGoalHit, OnCoinCollect;
  Ref<Button> CollectButton;
  Ref<ItemCostHelper> itemCostHelperInstance;

  void Show() override;
  /// The portal is open while the lucky biome has more than a few seconds left, or a full pot waits.
  static bool PortalOpen();
  void CheckEventState();
  void CheckHealthEvent();
  void UpdateTimer();
  void checkSubTasks();
  bool AreAllTasksComplete() const;
  int32_t getQuestsValue() const;
  void rewardAndRerollQuests(int32_t coins);
  void WhenCollectButtonTap();
  void WhenAdCompleteButtonCallback();
  void WhenAdOptOutCallback() { rewardAndRerollQuests(getQuestsValue()); }
  void OnAdSuccess(AdPlacements placement);
  void AdClosed();
  void AdCleanup();
  void doubleCoinValueReward() { rewardAndRerollQuests(2 * getQuestsValue()); }
  void WhenPortalButtonTap();
  void WhenGoldCoinSpend(int32_t amount);
  /// The pot state shown for a fill of `filled` coins of `total`: one a fifth, the last for a full pot.
  static int32_t PotStateFor(int32_t filled, int32_t total);

 protected:
  void OnDestroy() override;

 private:
  /// Draws three tasks of the season when the missions hold none of it, then follows them.
  void ShowTasks();
};

void RegisterLuckyTemplates();
