#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Tracked.h"
#include "ui/UISubcanvas.h"

class Button;
class Image;
class Label;
class UIBarFill;
class UIPopColorAnimation;
enum class BossType : int32_t;
namespace kit {
class Bar;
class PriceButton;
class Switch;
}  // namespace kit

/// One standing quest in the quest tab: its picture, title, progress, and whether the main screen tracks it. A tap
/// on the row's switch tracks or untracks it; the last tracked quest cannot be untracked.
class UIQuestRow : public Component {
 public:
  Ref<class UIQuestTab> parentTab;
  Ref<Label> titleText;
  Ref<Label> progressText;
  Ref<UIBarFill> progressBar;
  Ref<Image> questIcon;
  Ref<kit::Switch> trackingSwitch;
  bool currentlyTracked = false;

  /// Shows the row and draws it.
  virtual void ActivateView();
  virtual void DeactivateView() {}
  virtual void UpdateView();
  virtual void QuestClicked();
  /// Progress made where it does not count: the row's picture pops in the warning colour to say so.
  void PulseWrongBiome();
  Ref<UIPopColorAnimation> wrongBiomeAni;
};

/// Break the chest-discovery wall: the walls broken toward the next chest.
class UIQuestRowChestDiscover : public UIQuestRow {
 public:
  void ActivateView() override;
  void DeactivateView() override;
  void UpdateView() override;

 protected:
  void OnDestroy() override { DeactivateView(); }
};

/// Summon the next boss: the blocks toward the summon, or the wait and what resets it.
class UIQuestRowBoss : public UIQuestRow {
 public:
  Ref<Button> summonBossButton;
  /// The three skips of the boss's wait, in runic dust, picks and carrots, each captioned with its price.
  Ref<kit::PriceButton> resetBossTimerRoot;
  Ref<kit::PriceButton> resetBossTimerPicksRoot;
  /// Shown only while the egg hunt runs.
  Ref<kit::PriceButton> resetBossTimerSeasonalRoot;
  /// Opens the boss-rush screen, once the player has won `BossRushWinsNeeded` bosses; until then the locked line says
  /// so.
  Ref<Button> bossRushButton;
  Ref<GameObject> bossRushLocked;
  static constexpr int32_t BossRushWinsNeeded = 3;

  void ActivateView() override;
  void DeactivateView() override;
  void UpdateView() override;
  void BossSummonButton();
  void PromptBossTimerReset();
  /// The same skip, paid in picks.
  void PromptBossTimerResetPicks();
  /// The same skip, paid in carrots.
  void PromptBossTimerResetCarrots();
  void ResetBossTimer();
  void OpenBossRush();

 protected:
  void OnDestroy() override { DeactivateView(); }

 private:
  void BossCompleted(BossType boss, bool success);
  void ShowResetPrices();
};

/// Defeat the season's boss a number of times for runic dust, while a boss season runs.
class UIQuestRowSeasonalBoss : public UIQuestRow {
 public:
  Ref<Label> expireTimeText;
  Ref<GameObject> rewardCollectedIndicator;
  int64_t secondsRemaining = -1;
  bool initalized = false;
  int32_t rewardCountFromGB = 0;
  /// The season's boss, as the last set-up named it.
  BossType boss{};

  void SetupQuest(BossType type);
  void UpdateView() override;
  /// Draws the row without showing a hidden one.
  void ActivateSeasonalView() { UpdateView(); }

 protected:
  void OnDestroy() override;

 private:
  void RefreshQuest();
  void ServerTimeArrived(int64_t);
  void TimerTick();
  void RewardQuest();
};

/// The quest tab of the map menu: the chest, boss and seasonal boss quests, and how many of at most three the main
/// screen tracks.
class UIQuestTab : public UISubcanvas {
 public:
  static constexpr int32_t QUEST_TRACK_MAX = 3;
  static inline Ref<UIQuestTab> Instance;

  Ref<UIQuestRowChestDiscover> chestQuest;
  Ref<UIQuestRowBoss> bossQuest;
  Ref<UIQuestRowSeasonalBoss> seasonalBossQuest;
  Ref<Label> trackingText;

  void UpdateSeasonalBossQuest();
  void UpdateViews();
  /// Writes the rows' tracking into the save and the count into the heading.
  void UpdateTrackingQuests();
  int32_t TrackedQuestCount() const;
  bool CanUntrackQuest(const UIQuestRow& row) const;

  static void Build(GameObject& panel);

 protected:
  void Awake() override;
  void Activate() override;
  void Deactivate() override;
};

/// Has the map menu's tab 1 built by `UIQuestTab`.
void RegisterQuestTemplates();
