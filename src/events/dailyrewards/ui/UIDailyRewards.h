#pragma once

#include <string>
#include <vector>

#include "events/dailyrewards/DailyRewardManager.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Words.h"

class BlockData;
class Button;
class GameObject;
class Label;
class UIGridLayout;
namespace kit {
class IconCell;
}

/// The daily reward popup: the row of days, the one that can be collected today, and the hours until the next. It
/// opens by itself at the main scene's start on a new server day, and from the social tab at any time, then without
/// a reward once today's is collected. It pays exactly once, however often Collect is tapped while it fades out.
class UIDailyRewards : public UIScreen {
 public:
  /// Its template's name.
  static inline const std::string ScreenName = "DailyReward";

  /// Opens the popup when there is something to show: from the game's start (`fromUI` false) only on a new server
  /// day, from the social tab always.
  static void ShowDailyReward(bool fromUI);
  /// Works out today's reward from the clock and queues the popup with it.
  static void TimeCalcAndShow(bool fromUI);

  /// Fills the popup with what the check found.
  using UIScreen::Show;
  void Show(const DailyRewardData& data);
  /// Sets every day display up again from the saved row.
  void RefreshRewardItems();
  /// Collects with a reward, else closes.
  void OnMainButtonPress();
  /// Closes only when there is nothing to collect.
  /// Nothing in the game calls it yet.
  void OnBackgroundPress();
  /// Claims and pays today's day, then fades out.
  void CollectClicked();
  void CloseAnimation();
  /// Opens an egg bundle: what a day pays on top during the egg hunt.
  static void EggBundleReward();
  /// A rare block of the biomes reached so far, in the amount a rare day pays: what a day pays on top during the
  /// heart contest.
  void MyseryBlockReward();

  /// How a day stands: collected, the one to collect now, one still to come, or one before the next that was never
  /// collected. `next` is the row's next day to collect; `collectable` whether there is a reward to collect now.
  enum class DayState { Claimed, Today, Later, Missed };
  static DayState StateOf(const DailyRewardItemSaveData& day, size_t index, int32_t next, bool collectable);

  /// What a day pays, in words: the day, then the count and name of its blocks or its chest (a rare day names no
  /// block until it is drawn); a day already collected says so.
  static kit::Words WhatTheDayGives(const DailyRewardItemSaveData& day, size_t index);
  /// Tells what the day at `index` pays, beside it.
  void TellDay(size_t index);

  const DailyRewardData& Data() const { return rData; }
  bool Collected() const { return collected; }
  /// The day displays, in row order.
  const std::vector<Ref<kit::IconCell>>& Items() const { return m_items; }

  void Wire(UIGridLayout& grid, Label& buttonText, Label& resetText);

 private:
  static void ShowFromStart() { ShowDailyReward(false); }
  static void ShowFromUI() { ShowDailyReward(true); }
  static void Shown(UIScreen& screen);
  void Update() override;
  void SetupDay(kit::IconCell& cell, DailyRewardItemSaveData& day, size_t index, bool canBeCollected);
  void SetupRareBlockDay(kit::IconCell& cell, DailyRewardItemSaveData& day);

  /// Set while a check runs, so that two checks never both open the popup.
  static inline bool mutexHeld = false;
  /// Set after the first fresh time request in a day's last hour.
  static inline bool zeroTimeChecked = false;
  /// What the last check found, for the popup it queued.
  static inline DailyRewardData pending;

  DailyRewardData rData;
  bool collected = false;
  /// The days, in rows balanced so that no day stands alone on one.
  Ref<UIGridLayout> gridLayout;
  Ref<Label> buttonText;
  Ref<Label> resetText;
  std::vector<Ref<kit::IconCell>> m_items;
  /// The rare days not drawn yet, and the blocks they spin through.
  std::vector<Ref<kit::IconCell>> spinning;
  std::vector<const BlockData*> blocksToCycle;
  /// The blocks a mystery block is drawn from.
  std::vector<const BlockData*> gemIndexes;
  float gemUpdateTimeLeft = 0.25f;
};

/// Builds "DailyReward".
void BuildDailyRewardScreen(GameObject& root);
