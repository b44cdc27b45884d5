#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "ui/kit/Words.h"

class Image;
class Label;
class RectTransform;
class UIBarFill;
class SkillEntity;
class UIPopColorAnimation;
class UISetLayoutElementConfig;
struct ChestDiscoveryItem;

namespace kit {
class Badge;
class Bar;
class PriceButton;
}  // namespace kit

/// The quest tracker on the main screen: a panel that slides in from the edge with the breaks toward the next found
/// chest and toward the next boss summon (or the summon wait with its reset), and plays the found-chest screen when
/// a chest turns up. Which quests show follows the saved tracking flags that the quest tab sets.
class UIChestDiscover : public Component {
 public:
  static constexpr const char* TEMPLATE = "UI/QuestTracker";
  /// The panel's width, open, from the wall's left edge; what stands beside it keeps clear of it.
  static constexpr float PanelWidth = 340;

  Ref<GameObject> questTabButton;
  /// Played once each when a break in an older biome does not count.
  std::vector<Ref<UIPopColorAnimation>> latestBiomeAnimations;
  Ref<GameObject> chestDiscoverRoot;
  Ref<Label> countText;
  /// What the chest quest asks, or why a full meter finds nothing.
  Ref<Label> chestGoalText;
  Ref<UIBarFill> progressBar;
  Ref<GameObject> BossDiscoverRoot;
  Ref<Label> bossCountText;
  /// What the boss row asks for, naming the boss that comes next.
  Ref<Label> bossGoalText;
  Ref<kit::Bar> bossProgressBar;
  Ref<Image> BossIcon;
  Ref<GameObject> bossProgressIcon, SummonBossButton;
  /// The three ways to skip the summon wait: runic dust, picks, and carrots while the egg hunt runs.
  Ref<GameObject> ResetBossTimerRoot, ResetBossTimerRootPicks, ResetBossTimerRootSeasonal;
  /// The line that holds them, in the bar's place while the wait runs.
  Ref<GameObject> resetBossTimers;
  /// Its widths with two prices and with the season's third, by the ids below.
  Ref<UISetLayoutElementConfig> resetWidths;
  static constexpr int TwoResetPrices = 2, ThreeResetPrices = 3;
  /// The caption over the skips of the summon wait, shown with them.
  Ref<GameObject> resetCaption;
  /// The picks price, which follows the countdown and the income.
  Ref<kit::PriceButton> resetPicksPrice;
  Ref<GameObject> spinArrow, backgroundTransform;
  bool IsLandscapeVersion = false;
  /// Seconds of a slide, and seconds out before a found chest's slide back.
  float tweenTime = 1;
  float stallBeforeHide = 2;
  bool doTweens = true;

  /// The tracker made last; `Instance` prefers one that is active in the scene.
  static UIChestDiscover* Instance();
  static UIChestDiscover* GetInstance(bool landscape);
  static void EnableChestDiscovery();
  /// A quest's count of blocks as a player reads it wherever the quest shows, here and on the map's quest tab:
  /// "41 / 100 blocks".
  static kit::Words BlockCount(int64_t have, int64_t need);

  bool Shown() const { return m_shown; }
  void UpdateView();
  void Show();
  void Hide();
  void ToggleShowing();

  void OpenQuestTab();
  void SummonBoss();
  void PromptBossTimerReset();
  void PromptBossTimerResetPicks();
  void PromptBossTimerResetCarrots();

  void OnChestDiscovered(const ChestDiscoveryItem& item);
  void PulseWrongBiome();

  /// What a tap on a quest says: what its count counts and what its bar fills towards, from where it stands now.
  kit::Words WhatTheChestQuestAsks() const;
  kit::Words WhatTheBossQuestAsks() const;
  /// A tap on a quest: says what it asks, beside the panel.
  void TellChestQuest();
  void TellBossQuest();
  /// Shows `words` about the quest whose count is `count`, beside the panel.
  void TellBeside(Label& count, const kit::Words& words);
  /// The tab's arrow: folds or unfolds the panel and says which, and how to undo it.
  void FoldOrUnfold();
  /// The tab's compass: opens the quests and says there what the page is for.
  void OpenQuestsAndSaySo();

  static void Build(GameObject& root);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  /// How far below the top the card hangs: a gap under the header upright, under the power meter sideways.
  static float Hang();
  /// Sideways, how far below that place the card steps so as to stand a gap under the block-sync panel's foot where
  /// the panel reaches over the card's columns; 0 where it does not.
  float BelowSidewaysPanel(const RectTransform& card) const;

 private:
  Routine SubscribeNextFrame();
  void Subscribe(bool on);
  void UpdateChestRow();
  void UpdateBossRow();
  void SkillChanged(const SkillEntity&) { UpdateView(); }
  void Slide(Vec2 to, float arrowAngle, bool shownAtEnd);
  /// Marks the fold's arrow while a ready fight's call is folded away with the panel.
  void MarkFoldedCall();
  void ResetWait();
  /// Keeps the tracker off until the tutorials let bosses in.
  void CheckFTE();

  bool m_shown = false;
  bool subscribed = false;
  /// The boss row asks for a tap on Fight.
  bool fightReady = false;
  /// The dot on the fold's arrow.
  Ref<kit::Badge> foldedCallBadge;
  Vec2 initalPosition{0};
  /// The block-sync panel, whose pull tab spans the screen under the header; the tracker hangs below it.
  Ref<GameObject> blockSyncPanel;
  /// Out of sight while the open block-sync panel reaches down over its place.
  bool hiddenUnderSync = false;
  int blockSyncSearchFrames = 0;
  int chestRowFrames = 0;
  static inline std::vector<UIChestDiscover*> s_instances;
  static inline UIChestDiscover* _instance = nullptr;
};
