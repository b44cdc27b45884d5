#include "economy/returns/ui/UIReturnRewardScreen.h"

#include <optional>

#include "abilities/status/StatusEffectController.h"
#include "economy/ads/AdsController.h"
#include "economy/boost/BoostController.h"
#include "engine/art/Art.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "game/GameData.h"
#include "game/GameLogicFlags.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "ui/GUIUtil.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/legacy/mainGUI.h"

namespace {

constexpr double DOUBLED = 2;
/// The doubling button's icon, a picture of its own among the screen's.
constexpr std::string_view ADVERT_ICON = "ui/advert";

/// What an absence earned, fixed the moment the player is back: the boosts and effects it counts on run on at once,
/// while the screen offering it may wait behind another popup.
struct Absence {
  int32_t seconds = 0;
  double picks = 0;
  /// Some boost ran out before the player came back, so the time away paid less than the boosts would have for the
  /// whole of it.
  bool boostRanOut = false;
  std::vector<std::pair<const BlockData*, int64_t>> blocks;
};

/// The absence whose screen waits its turn in the popup queue, or none.
std::optional<Absence> waiting;

Absence Reckon(int32_t seconds, const BiomeData* idleRewardBiome) {
  Absence absence;
  absence.seconds = seconds;
  absence.picks = GameData::Instance()->CalculatePicksGainFromOfflineSeconds(seconds);
  // What the boosts running when the player left would have paid had each lasted the whole absence.
  const double raw = GameData::Instance()->rawPPS();
  double percent = BoostController::SecondsRunWhileAway() > 0 ? BoostController::BoostPercent : 0;
  if (StatusEffectController::IsAlive()) percent += StatusEffectController::Instance()->PPSBoostPercentInUse();
  const double unbroken = raw * seconds * (1 + percent / 100);
  absence.boostRanOut = seconds > 0 && absence.picks < unbroken * (1 - 1e-6) - 0.5;
  Biome* biome = idleRewardBiome && BiomeController::IsAlive() ? BiomeController::Instance()->GetBiome(idleRewardBiome)
                                                               : BiomeController::CurrentBiome();
  if (biome) {
    for (const auto& [block, count] : biome->BackgroundBlocks(seconds)) {
      if (block && count > 0) absence.blocks.emplace_back(block, count);
    }
  }
  return absence;
}

}  // namespace

UIReturnRewardScreen* UIReturnRewardScreen::Instance() { return instance ? &*instance : nullptr; }

bool UIReturnRewardScreen::EnoughSecondsToShow(int32_t seconds) { return seconds > MostSecondsPaidDirectly; }

void UIReturnRewardScreen::CreateReward(int32_t seconds, const BiomeData* idleRewardBiome) {
  ForceClose();
  waiting = Reckon(seconds, idleRewardBiome);
  // It comes by itself, so it waits its turn: a popup already up (a prestige's result, the daily reward) stays whole
  // in front until it closes. An entry still in the queue takes the latest absence when its turn comes.
  UIScreenManager::Instance()->QueueModal(
      UIPopupQueueData(ScreenName, Callback<UIScreen&>::Unowned([](UIScreen& shown) {
                         auto* screen = dynamic_cast<UIReturnRewardScreen*>(&shown);
                         if (!screen) return;
                         if (!waiting) {
                           // Paid while it waited: nothing is left to offer.
                           screen->paid = true;
                           screen->Close();
                           return;
                         }
                         Absence absence = std::move(*waiting);
                         waiting.reset();
                         screen->boostRanOut = absence.boostRanOut;
                         screen->Offer(absence.seconds, absence.picks, std::move(absence.blocks));
                       })),
      false);
}

void UIReturnRewardScreen::ForceClose() {
  // Also while its advert runs: the game is leaving, and the advert's late answer finds the reward paid.
  if (UIReturnRewardScreen* screen = Instance()) screen->Pay(1, "none");
  // An absence still waiting for its screen is paid as it stands.
  if (waiting) {
    Absence absence = std::move(*waiting);
    waiting.reset();
    if (GameData::IsAlive()) {
      GameData::Instance()->EarnPicks(absence.picks);
      const UIHUDController::OneLookAtTheMarks oneLook;
      for (const auto& [block, count] : absence.blocks) GameData::AddBlockToInventory(*block, count, false);
      PlexaAnalyticsEvent::LogReturnReward(absence.seconds, absence.picks, "none");
    }
  }
}

void UIReturnRewardScreen::PrepareForReturn() {
  Art::Get(ADVERT_ICON);
  // What was found while away flies to the bag as the first block the biome rolls, and a newcomer, paid with no
  // screen, sees each kind found pop into the bag: the icons of every block the biome's tables hold. Read from the
  // tables as they stand, since rolling one would move the game's dice.
  if (Biome* biome = BiomeController::CurrentBiome()) {
    const BiomeBlockDrop& drop = biome->biomeBlockDrop;
    for (const std::vector<BlockPtr>* table : {&drop.defaultBlocksDropTable, &drop.luckBlocksDropTable}) {
      for (const BlockPtr& block : *table) {
        if (block && !block->isDisabled && block->blockData) Art::Get(block->blockData->Icon.Name());
      }
    }
  }
}

void UIReturnRewardScreen::Awake() {
  UIScreen::Awake();
  instance = *this;
  RewardGUIActive = true;
  mainGUI::ToggleGUIState(mainGUI::GUIState::IdleReward, true);
}

void UIReturnRewardScreen::Offer(int32_t seconds, double earned,
                                 std::vector<std::pair<const BlockData*, int64_t>> found) {
  // Fixed on return: what the player reads is what is paid, however long the screen stays up.
  secondsAway = seconds;
  picks = earned;
  blocks = std::move(found);
  if (blocksText) {
    int64_t total = 0;
    for (const auto& [block, count] : blocks) total += count;
    blocksText->Object().SetActive(total > 0);
    kit::Words("RETURN/Blocks", {{"NUM", GUIUtil::SuffixifyDoubleWithComma(static_cast<double>(total))}})
        .ShowOn(*blocksText);
  }
  if (awayText) {
    kit::Words("RETURN/Away", {{"TIME", GUIUtil::SecondsToTimeCharStringInText(seconds)}}).ShowOn(*awayText);
  }
  if (picksText) {
    kit::Words("RETURN/Picks", {{"NUM", GUIUtil::SuffixifyDoubleWithComma(picks)}}).ShowOn(*picksText);
  }
  ExplainRate(seconds);
  // The effects that ran out while the player was away end just after the offer is made: the rate beside the
  // average follows the header's as they do.
  if (!followingRate) {
    followingRate = true;
    GameData::Instance()->PPSChangeEvent += {this, &UIReturnRewardScreen::RateChanged};
  }
}

void UIReturnRewardScreen::RateChanged() { ExplainRate(secondsAway); }

void UIReturnRewardScreen::ExplainRate(int32_t seconds) {
  if (!rateText) return;
  // A boost pays only for the time it still had to run. When one ran out before the player came back, the payout is
  // less than the rate they left with times the time away, and this line says what the time away paid on average
  // beside the rate they earn now, which is the header's: every boost that ran out is gone from it.
  const double now = GameData::Instance()->picksPS;
  const double paidRate = seconds > 0 ? picks / seconds : now;
  rateText->Object().SetActive(seconds > 0 && boostRanOut);
  kit::Words("RETURN/RateWithoutBoosts", {{"PPS", GUIUtil::PPS(paidRate)}, {"NOW", GUIUtil::CompactRate(now)}})
      .ShowOn(*rateText);
}

void UIReturnRewardScreen::Collect() {
  if (adRunning) return;
  Pay(1, "none");
}

void UIReturnRewardScreen::WatchAdToDouble() {
  if (paid || adRunning) return;
  adRunning = true;
  UIScreenManager::Instance()->RegisterClickBlockSource(ClickBlockKey);
  AdsController::Instance()->ShowAdForPlacement(AdPlacements::ReturnRewardDoubler,
                                                {this, &UIReturnRewardScreen::AdWatched},
                                                {this, &UIReturnRewardScreen::AdEnded});
}

void UIReturnRewardScreen::AdWatched() {
  adRunning = false;
  Pay(DOUBLED, "ad");
}

void UIReturnRewardScreen::AdEnded() {
  adRunning = false;
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->UnregisterClickBlockSource(ClickBlockKey);
}

void UIReturnRewardScreen::Remove() { Collect(); }

void UIReturnRewardScreen::Pay(double multiplier, std::string_view doubler) {
  if (paid) return;
  paid = true;
  const double award = picks * multiplier;
  {
    // What was found flies from the popup to the counter and the bag, and the counter counts up as it lands; both
    // keep off the same words.
    const kit::SameWordsOnShow sameWords;
    if (picksText && award > 0) kit::FlyToCounter(RectOf(picksText->Object()), kit::Counter::Picks, "ui/picks");
    if (blocksText && !blocks.empty() && blocks.front().first) {
      kit::FlyToCounter(RectOf(blocksText->Object()), kit::Counter::Items, blocks.front().first->Icon.Name(), 4);
    }
  }
  GameData::Instance()->EarnPicks(award);
  PayBlocks(multiplier);
  PlexaAnalyticsEvent::LogReturnReward(secondsAway, award, std::string(doubler));
  Close();
}

void UIReturnRewardScreen::Close() {
  RewardGUIActive = false;
  mainGUI::ToggleGUIState(mainGUI::GUIState::IdleReward, false);
  AdEnded();
  UIScreen::Remove();
}

void UIReturnRewardScreen::OnDestroy() {
  if (followingRate && GameData::IsAlive())
    GameData::Instance()->PPSChangeEvent -= {this, &UIReturnRewardScreen::RateChanged};
  // Taken down by something that did not ask first (the screens being cleared): the reward still belongs to the
  // player. A scene swap or a quit leaves it alone, since the save it would go to is already written or replaced.
  if (!paid && !GameLogicFlags::IsQuitting && !GameLogicFlags::IsLoadingScene && GameData::IsAlive()) {
    paid = true;
    GameData::Instance()->EarnPicks(picks);
    PayBlocks(1);
    PlexaAnalyticsEvent::LogReturnReward(secondsAway, picks, "none");
  }
  RewardGUIActive = false;
  // The older layer's busy flag goes with the screen: left on, that layer would count itself busy for good.
  mainGUI::ToggleGUIState(mainGUI::GUIState::IdleReward, false);
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->UnregisterClickBlockSource(ClickBlockKey);
  UIScreen::OnDestroy();
}

void UIReturnRewardScreen::PayBlocks(double multiplier) {
  const UIHUDController::OneLookAtTheMarks oneLook;
  for (const auto& [block, count] : blocks) {
    GameData::AddBlockToInventory(*block, static_cast<int64_t>(static_cast<double>(count) * multiplier), false);
  }
  blocks.clear();
}

void UIReturnRewardScreen::Wire(Label& away, Label& picksLabel, Label& blocksLabel, Label& rateLabel) {
  awayText = away;
  picksText = picksLabel;
  blocksText = blocksLabel;
  rateText = rateLabel;
}

void BuildReturnRewardScreen(GameObject& root) {
  auto& screen = kit::Popup<UIReturnRewardScreen>(root, "RETURN/Title");
  screen.isModal = true;
  auto body = kit::Column(screen.Body());
  Label& away = body.Body(kit::Literal(""), Tone::Muted);
  Label& amount = body.Amount(kit::Literal(""), Tone::Picks);
  Label& blocks = body.Body(kit::Literal(""), Tone::Text);
  Label& rate = body.Caption(kit::Literal(""), Tone::Muted);
  rate.Object().SetName("RateWithoutBoosts");
  body.Button("RETURN/Collect", {screen, &UIReturnRewardScreen::Collect}, Tone::Go);
  body.Button("RETURN/Double", {screen, &UIReturnRewardScreen::WatchAdToDouble}, Tone::Card, ADVERT_ICON);
  screen.Wire(away, amount, blocks, rate);
}
