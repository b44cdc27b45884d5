#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/ads/AdsController.h"
#include "ui/UIScreenManager.h"

class BossScript;
class UIRunicCost;
class Button;
class CanvasGroup;
class Image;
class Label;
struct Leaderboard;

/// Where a boss rush starts: the bosses of the current order, the best and last rush times, and the start button, or
/// while the cooldown runs, the time left and two ways to end it now: runic dust or an advert. The order comes from
/// the version of the rush-time leaderboard.
class UIBossRushScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "BossRushScreen";
  /// The tap block held while an advert plays.
  static inline const std::string AdBlocker = "BossRushResetAd";

  Ref<Label> timerText, runicCostText, bestTimeText, previousTimeText, bossRushRankText;
  /// The runic skip's price, on its price button.
  Ref<UIRunicCost> runicCost;
  Ref<CanvasGroup> timerRoot, readyRoot, bestTimeRoot, lastTimeRoot;
  Ref<GameObject> adButtonRoot;
  /// Stands in for the start until the leaderboard has answered.
  Ref<GameObject> notReadyButton;
  /// Takes the not-ready button's place once the order is known.
  Ref<GameObject> startButton;
  std::vector<Ref<Image>> bossIcons;
  int bossOrderId = 0;

  void Show() override;
  void UpdateView();
  void ResetRunic();
  void StartBossRush();
  void OnAdButtonClick();
  void OnAdSuccess(AdPlacements placement);
  void AdCleanup();
  void KillClickBlock();
  void GetLeaderboardResult(std::shared_ptr<const Leaderboard> result);
  void SetupBossIcons(int orderId);
  /// Shows the best and last times. A leaderboard of a new version (`known`: the version came from an answer)
  /// starts the best time over, once.
  void updateBestTimes(int leaderboardVersion, bool known);
  static void SetCanvasGroupVisible(CanvasGroup* group, bool doShow);
  /// Minutes and seconds, then the milliseconds in half size.
  static std::string TranslateSecondsToTimeString(int milliseconds);

  static void Build(GameObject& root);

 protected:
  void Update() override;
};

/// After a lost rush in the rush season: an advert continues the rush where it was lost.
class UIBossRushFailureScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "BossRushFailureScreen";

  Ref<CanvasGroup> fadeGroup;
  /// The fight that was lost.
  Ref<BossScript> prevBoss;

  void Show() override;
  void OnRetryButton();
  void OnCancelButton();
  void ShowAd();
  void OnAdSuccess(AdPlacements placement);
  void AdCleanup();
  void KillClickBlock();

  static void Build(GameObject& root);
};
