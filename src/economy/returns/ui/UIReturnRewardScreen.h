#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/UIScreenManager.h"

class BiomeData;
class BlockData;
class Label;

/// The welcome-back popup after a long absence. It fixes the picks and blocks of the time away when it opens, offers
/// them, and a rewarded advert that doubles them, and pays exactly once: on Collect, when the advert was watched, when
/// it is closed any other way, or when the game forces it shut on going to the background or quitting.
class UIReturnRewardScreen : public UIScreen {
 public:
  /// Its template's name.
  static inline const std::string ScreenName = "UIReturnRewardScreen";
  /// The click-block key held while its advert runs.
  static inline const std::string ClickBlockKey = "ReturnReward";

  /// True while the screen is up.
  static inline bool RewardGUIActive = false;

  /// Absences longer than this many seconds are offered on the screen; shorter ones are paid at once.
  static constexpr int32_t MostSecondsPaidDirectly = 899;

  /// The live screen, or none.
  static UIReturnRewardScreen* Instance();
  /// `seconds` is long enough for the screen.
  static bool EnoughSecondsToShow(int32_t seconds);
  /// Reckons the picks and blocks of `seconds` away in `idleRewardBiome` (none for the current biome) and queues the
  /// screen that offers them. A screen still up, or an absence still waiting, from an earlier absence pays first, so
  /// two absences never share one payout.
  static void CreateReward(int32_t seconds, const BiomeData* idleRewardBiome);
  /// Pays what the screen offers, or the absence still waiting for it, undoubled, and takes the screen down at once.
  /// Nothing happens when neither is there.
  static void ForceClose();
  /// Draws the pictures the screen shows, as the game goes into the background, so that the frame that greets the
  /// player coming back need not.
  static void PrepareForReturn();

  int32_t SecondsAway() const { return secondsAway; }
  /// The picks offered, before doubling.
  double Picks() const { return picks; }
  bool Paid() const { return paid; }

  /// The Collect button: pays the picks as they stand.
  void Collect();
  /// The advert button: pays twice the picks once the advert was watched; an advert closed early pays nothing and
  /// leaves the offer standing.
  void WatchAdToDouble();
  /// The close button and the back key collect too, so that no way out loses the reward.
  void Remove() override;

  void Wire(Label& awayText, Label& picksText, Label& blocksText, Label& rateText);
  /// The blocks the wall gave up while the player was away, paid with the picks.
  const std::vector<std::pair<const BlockData*, int64_t>>& Blocks() const { return blocks; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Offer(int32_t seconds, double earned, std::vector<std::pair<const BlockData*, int64_t>> found);
  void ExplainRate(int32_t seconds);
  void RateChanged();
  void PayBlocks(double multiplier);
  void Pay(double multiplier, std::string_view doubler);
  void AdWatched();
  void AdEnded();
  void Close();

  int32_t secondsAway = 0;
  double picks = 0;
  std::vector<std::pair<const BlockData*, int64_t>> blocks;
  bool paid = false;
  bool adRunning = false;
  /// Some boost ran out during the absence offered: the time away paid less than the rate the player left with.
  bool boostRanOut = false;
  bool followingRate = false;
  Ref<Label> awayText;
  Ref<Label> picksText;
  Ref<Label> blocksText;
  /// States the rate the time away paid on average beside the rate earned now; shown only when a boost ran out while
  /// the player was away.
  Ref<Label> rateText;

  static inline Ref<UIReturnRewardScreen> instance;
};

/// Builds "UIReturnRewardScreen".
void BuildReturnRewardScreen(GameObject& root);
