/*
 * Shows one chest with its unlock time, its drops and the ways to open it, either for a chest in a
 * slot or for a kind that is on sale. SetChestData and SetIAPChestSize choose between the two
 * modes, and m_targetChest and m_targetSize hold the choice; a slot wins wherever both are asked.
 * UpdateView redraws everything from that target, and the slot's timer event keeps the countdown
 * current. The buttons lead to starting the timer, cutting it with an ad, or paying, and payment
 * goes through before a chest is opened or awarded.
 */
#include "chests_bosses/chests/ui/UIChestInfoPopup.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/store/ui/UISpendRunicPopup.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "foundation/Localizer.h"
#include "game/GameBalance.h"
#include "game/GameLogic.h"
#include "game/PPSItem.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "pickaxes/ui/RandomPickaxeImage.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "platform/notifications/UIPushNotifPopup.h"
#include "presentation/audio/AudioManager.h"
#include "progression/artifacts/ArtifactController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"

namespace {

constexpr const char* AD_BLOCK_SOURCE = "ChestTimerAd";
constexpr const char* INSTANT_BLOCK_SOURCE = "UIChestInfoPopup";
/// The marked unlock time: the player's stat shortens it.
constexpr const char* REDUCED_COLOUR = "<color=#ffc83d>";

void ShowIf(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Equal ends collapse to one number: 3 and 3 give "3", while 3 and 7 give "3-7".
std::string Range(int32_t low, int32_t high) {
  return low == high ? GUIUtil::Amount(low) : GUIUtil::Amount(low) + "-" + GUIUtil::Amount(high);
}

// At least one pearl, even if the balance sheet says zero or less.
int32_t EnderChestCost() { return std::max(1, GameBalance::gameBalance().enderChestCost); }

/// Waits a second under a click block, then opens the slot's chest without its timer. Runs on the game's lifetime
/// object, so that closing the popup does not cut it off.
Routine InstantUnlock(std::string slotId) {
  AudioManager::Play(AudioLabel::ChestInstantUnlock, 0);
  UIScreenManager::Instance()->RegisterClickBlockSource(INSTANT_BLOCK_SOURCE);
  co_await Wait::Seconds(1);
  // The slot is looked up by its id only after the wait, since it may have gone in that second.
  if (ChestData* slot = ChestController::Instance()->SlotFor(slotId)) {
    // A slot that became ready meanwhile needs no forcing and is opened directly.
    if (slot->State() == ChestState::Active || slot->State() == ChestState::Timer) slot->ForceToOpen();
    slot->OpenChest();
  }
  // Stands outside the check so that the click block is lifted even when no slot was found.
  UIScreenManager::Instance()->UnregisterClickBlockSource(INSTANT_BLOCK_SOURCE);
}

}  // namespace

void UIChestInfoPopup::SetChestData(ChestData& slot) {
  // Must come before the target changes: Follow works on the current m_targetChest, and a later
  // call could no longer reach the old slot to unsubscribe from it.
  Follow(false);
  m_targetChest = slot;
  m_targetSize = nullptr;
  Follow(true);
  UpdateView();
}

void UIChestInfoPopup::SetIAPChestSize(ChestEntity& chest) {
  Follow(false);
  // An empty slot reference is what marks the buying mode for the price, the captions and OpenNow.
  m_targetChest = Ref<ChestData>();
  m_targetSize = &chest;
  UpdateView();
}

// The followed slot's chest comes first; the kind on sale counts only without a slot. The result
// may be null, and UpdateView then leaves the popup as it is.
const ChestEntity* UIChestInfoPopup::Chest() const {
  if (const ChestData* slot = m_targetChest.Get()) return slot->chestEntity();
  return m_targetSize;
}

void UIChestInfoPopup::Follow(bool on) {
  ChestData* slot = m_targetChest.Get();
  if (!slot) return;
  // Removing first, even when turning on, keeps a repeated call from subscribing twice.
  slot->OnTimerChangeEvent -= {this, &UIChestInfoPopup::OnChestTimer};
  if (on) slot->OnTimerChangeEvent += {this, &UIChestInfoPopup::OnChestTimer};
}

void UIChestInfoPopup::OnDisable() {
  // Drops the timer subscription while the popup is out of use; SetChestData is what takes it up.
  Follow(false);
  UIScreen::OnDisable();
}

void UIChestInfoPopup::Show() {
  UIScreen::Show();
  AudioManager::Play(AudioLabel::DetailPopup, 0);
}

int32_t UIChestInfoPopup::GetRunicCostForTimeRemaining() const {
  const ChestData* slot = m_targetChest.Get();
  return slot ? slot->RunicCostToOpenNow() : 1;
}

// Gives the running countdown while the timer is on, otherwise the full unlock time, with any cut
// by the player's stat marked in colour. With a full time of 10800 seconds and a total of 9000, it
// shows the time for 9000 followed by the one for 1800 in brackets with a minus.
std::string UIChestInfoPopup::UnlockTimeText() const {
  const ChestData* slot = m_targetChest.Get();
  const ChestEntity* chest = slot ? slot->chestEntity() : nullptr;
  if (!chest) return "";
  if (slot->State() == ChestState::Timer) return slot->GetTimeCountdownString();
  const int32_t full = chest->chestDropData.UNLOCK_DURATION;
  if (!slot->HasReducedDuration()) return ChestData::CountdownText(full);
  const int32_t total = slot->GetTotalUnlockDuration();
  std::string text = REDUCED_COLOUR + ChestData::CountdownText(total);
  // A cut of less than one second gets no bracket, though the time keeps its colour.
  if (const int32_t cut = full - total; cut >= 1) text += " (-" + ChestData::CountdownText(cut) + ")";
  return text + "</color>";
}

// Redraws the whole popup from the target's present state, so it can be called again after any
// change. The drop lists are rebuilt each time, which is why a plain timer tick does not come
// through here.
void UIChestInfoPopup::UpdateView() {
  ChestData* slot = m_targetChest.Get();
  const ChestEntity* chest = Chest();
  if (!chest) return;
  const bool timing = slot && slot->State() == ChestState::Timer;
  const bool free = ChestController::IsFreeChest(*chest);
  const bool special = ChestController::IsSpecialChest(*chest);
  const ChestEntity* ender = ChestManagerData::Instance()->enderChestEntity.Get();
  if (chestIcon) {
    chestIcon->SetSprite(kit::PictureOf(chest->chestSprite.Name()));
    chestIcon->SetColor(Color::White);
  }
  if (chestNameLoc) chestNameLoc->SetTerm(chest->NameKey());
  if (chestDescLoc) chestDescLoc->SetTerm(chest->DescKey());
  if (unlockTimeLoc) {
    // A chest on sale has no timer, and a free slot has a time worth showing only while it is
    // counting down.
    if (!slot || (slot->IsFreeSlot() && !timing)) {
      unlockTimeLoc->SetTerm(Localizer::EMPTY_TERM);
    } else {
      unlockTimeLoc->SetTerm(timing ? "CHEST_OPEN/UNLOCKS_IN" : "CHEST_OPEN/UNLOCK_TIME",
                             {{Localizer::NUM_KEY, UnlockTimeText()}});
    }
  }
  FillDrops(*chest);

  // A chest can become ready while the popup is up; then there is nothing to start and nothing to pay.
  const bool ready = slot && slot->State() == ChestState::Ready;
  // When no further timer may start, the button stays in sight but cannot be pressed, and its
  // caption tells why.
  const bool canStart = ChestController::CanStartChestTimer();
  ShowIf(startCountdownButton, slot && !free && !timing && !ready);
  if (startCountdownButton) {
    if (auto* button = startCountdownButton->GetComponent<::Button>()) button->SetInteractable(canStart);
    if (auto* caption = startCountdownButton->Find("Caption")) {
      caption->GetComponent<Label>()->SetTerm(canStart ? "CHEST_OPEN/START_UNLOCK" : "CHEST_OPEN/UNLOCK_MAX");
    }
  }
  // The ad is offered only on a running timer with more than AD_BOOST_MIN_LEFT still to go.
  ShowIf(adBoostButton, slot && !free && timing && slot->TimeLeft() > AD_BOOST_MIN_LEFT);
  if (adBoostTimeLocParam) {
    // Seconds become whole minutes for the caption: 1800 would read as 30.
    adBoostTimeLocParam->SetTerm("CHEST_OPEN/AD_BOOST", {{Localizer::NUM_KEY, std::to_string(AD_BOOST_SECONDS / 60)}});
  }
  // Free chests and special kinds have no paid opening; the ender chest is the one special kind
  // that does.
  const bool openNow = !free && (!special || chest == ender);
  // Everything below concerns the price button alone, so new work for other parts belongs above
  // this return.
  if (!runicOpenNowButton) return;
  runicOpenNowButton->Object().SetActive(openNow);
  if (auto* caption = runicOpenNowButton->Object().Find("Caption")) {
    caption->GetComponent<Label>()->SetTerm(slot ? "CHEST_OPEN/OPEN_NOW" : "CHEST_OPEN/BUY");
  }
  if (!slot) {
    // The ender chest is bought with ender pearls, every other kind with runic dust.
    const bool pearls = chest == ender;
    const int32_t price = pearls ? EnderChestCost() : ChestController::GetRunicCostForIAPChestSize(chest);
    runicOpenNowButton->SetPrice(pearls ? "blocks/enderpearl" : "ui/runic", static_cast<double>(price));
    // Captures the currency and price by value, so the check stays tied to the price just shown,
    // while the balance is read afresh whenever the button asks.
    runicOpenNowButton->SetCanPay([pearls, price] {
      if (pearls) {
        const Ref<EnderPearls> balance = EnderPearls::Instance();
        return balance && balance->GetCount() >= price;
      }
      return RunicDust::IsAlive() && RunicDust::Instance()->GetCount() >= price;
    });
    return;
  }
  // A ready slot costs nothing, matching OpenEarly, which spends only when the slot is not ready.
  runicOpenNowButton->SetPrice("ui/runic", kit::Literal(GUIUtil::Amount(ready ? 0 : GetRunicCostForTimeRemaining())));
  // Asks the slot again at each check instead of keeping a price, because the cost depends on the
  // time left and the slot can become ready in between.
  runicOpenNowButton->SetCanPay([this] {
    const ChestData* target = m_targetChest.Get();
    if (target && target->State() == ChestState::Ready) return true;
    return RunicDust::IsAlive() && RunicDust::Instance()->GetCount() >= GetRunicCostForTimeRemaining();
  });
}

namespace {

/// One line of a drop list: a picture, what it is, and how many or how likely.
/// A line of what the chest may hold; its picture, for the caller to change.
Image& DropLine(kit::Stack& lines, std::string_view picture, const std::string& term, const std::string& amount) {
  auto row = lines.Row();
  Image& image = row.Picture(picture, Theme::IconSize * 0.6f);
  row.Body(kit::Words(term, {{Localizer::NUM_KEY, amount}}), Tone::Text);
  return image;
}

// The chance is shown as a localized word, not as a percentage.
std::string ChanceWord(UIDropChance chance) { return Localizer::GetLocalString(chance); }

/// A range worth showing: not nothing, and not one fixed number.
bool Shows(int32_t low, int32_t high) { return !(low == 0 && high == 0) && low != high; }

}  // namespace

// Fills two lists: what a bought chest is sure to hold, and what any chest may hold. Both are
// emptied first, because UpdateView calls this again on the same popup.
void UIChestInfoPopup::FillDrops(const ChestEntity& chest) {
  const ChestDropData& drops = chest.chestDropData;
  const auto clear = [](const Ref<GameObject>& area) {
    if (!area) return;
    // Goes from the last child to the first, so that the remaining indexes hold even if a child
    // leaves the list at once.
    for (int index = area->ChildCount() - 1; index >= 0; --index) Destroy(area->Child(index));
  };
  clear(guaranteeDropsLines);
  clear(maybeDropsArea);
  // Only free chests gain from the block quantity stat. A stat of 0.25 gives a scale of 1.25, so
  // 10 blocks become 12.5 and are shown as 12.
  float blockScale = 1;
  if (ChestController::IsFreeChest(chest) && StatController::Get(Stat::ChestBlockQuantities) > 0)
    blockScale = StatController::Get(Stat::ChestBlockQuantities) + 1;
  const auto scaled = [blockScale](int32_t value) { return static_cast<int32_t>(std::floor(value * blockScale)); };
  // Each end is the blocks per drop times the number of drops: 2 per drop and 5 drops give a low
  // end of 10. The rare range below is built the same way but is not scaled.
  const int32_t blocksLow = scaled(drops.BLOCK_COMMON_MIN * drops.BLOCK_DROP_MIN);
  const int32_t blocksHigh = scaled(drops.BLOCK_COMMON_MAX * drops.BLOCK_DROP_MAX);
  const int32_t rareLow = drops.BLOCK_RARE_MIN * drops.BLOCK_DROP_MIN,
                rareHigh = drops.BLOCK_RARE_MAX * drops.BLOCK_DROP_MAX;
  // The four tiers are added up into one line of cards, without telling them apart.
  const int32_t guaranteedCards = drops.T1_ABILITY_DROP_GUARANTEE + drops.T2_ABILITY_DROP_GUARENTEE +
                                  drops.T3_ABILITY_DROP_GUARENTEE + drops.T4_ABILITY_DROP_GUARENTEE;
  // Mythical blocks stay out of both lists until the player has prestiged or ascended at least
  // once.
  const bool mythicalOpen = PrestigeController::Level() > 0 || AscensionController::Level() > 0;
  // Artifacts stay out of the lists until the player has met them, unless the chest is bought.
  const bool artifactsHidden =
      !chest.isIAPChest && PrestigeController::Level() < 1 &&
      TutorialController::IsTutorialEnabled(TutorialManagerData::Instance()->ArtifactMenuSeen.Get());
  // Null when the chest has no special block to display; the lines about it are then skipped.
  const BlockData* specific = drops.SPECIFIC_BLOCKDATA_DISPLAY.Get();
  const PPSItem* seasonal =
      drops.SEASONAL_GEAR_DATA.empty() ? nullptr : drops.SEASONAL_GEAR_DATA.front().itemEnum.Get();

  // A bought chest spells out what it always holds; the possible drops then leave those out.
  struct Sure {
    bool blocks = false, rare = false, cards = false, artifacts = false, specificBlocks = false, gear = false,
         mythical = false;
  } sure;
  if (chest.isIAPChest && guaranteeDropsLines) {
    auto lines = kit::Column(*guaranteeDropsLines);
    // The assignment inside the condition is meant: it writes the line and records in the flag
    // that this drop was listed, so the second list can leave it out. The checks below work the
    // same way. For chests that are not bought, all flags stay false.
    if ((sure.blocks = drops.BLOCK_DROP_MIN > 0 && Shows(blocksLow, blocksHigh)))
      DropLine(lines, "blocks/dirt", "CHEST_OPEN/DROP_BLOCKS", Range(blocksLow, blocksHigh));
    if ((sure.rare = drops.BLOCK_RARE_NUM > 0 && Shows(rareLow, rareHigh)))
      DropLine(lines, "blocks/gold", "CHEST_OPEN/DROP_RARE_BLOCKS", Range(rareLow, rareHigh));
    // A chance of 1 or more counts as certain; anything less is left to the list of possible
    // drops.
    if ((sure.mythical = mythicalOpen && drops.MTH_BLOCK_CHANCE >= 1 && drops.MTH_BLOCK_COUNT > 0))
      DropLine(lines, "blocks/tearsoffrost", "CHEST_OPEN/DROP_MYTHICAL_SURE", std::to_string(drops.MTH_BLOCK_COUNT));
    // The number of cards is multiplied by the cards in each: 2 guaranteed with 5 to 10 apiece
    // reads as 10 to 20.
    if ((sure.cards = guaranteedCards > 0))
      DropLine(lines, "ui/card", "CHEST_OPEN/DROP_CARDS_SURE",
               Range(guaranteedCards * drops.ABILITY_MIN, guaranteedCards * drops.ABILITY_MAX));
    if ((sure.artifacts = !artifactsHidden && drops.ARTIFACT_MIN_NUM > 0))
      DropLine(lines, "ui/artifact", "CHEST_OPEN/DROP_ARTIFACTS_SURE", std::to_string(drops.ARTIFACT_MIN_NUM));
    if ((sure.specificBlocks = specific && drops.SPECIFIC_BLOCK_MIN > 0))
      DropLine(lines, specific->Icon.Name(), "CHEST_OPEN/DROP_BLOCKS",
               Range(drops.SPECIFIC_BLOCK_MIN, drops.SPECIFIC_BLOCK_MAX));
    if ((sure.gear = seasonal && drops.SEASONAL_GEAR_MIN >= 1))
      DropLine(lines, seasonal->itemSprite.Name(), "CHEST_OPEN/DROP_SEASONAL_SURE",
               std::to_string(drops.SEASONAL_GEAR_MIN));
  }
  // Checked after the lines are made, so the card and its heading stay hidden when nothing is
  // certain.
  ShowIf(guaranteeDropsArea, chest.isIAPChest && guaranteeDropsLines && guaranteeDropsLines->ChildCount() > 0);

  if (!maybeDropsArea) return;
  auto lines = kit::Column(*maybeDropsArea);
  const auto chance = [&lines](std::string_view picture, const char* term, UIDropChance likely) {
    // A chance of None writes no line, so callers need not test for it.
    if (likely != UIDropChance::None) DropLine(lines, picture, term, ChanceWord(likely));
  };
  if (!sure.blocks && Shows(blocksLow, blocksHigh))
    DropLine(lines, "blocks/dirt", "CHEST_OPEN/DROP_BLOCKS", Range(blocksLow, blocksHigh));
  if (!sure.rare && Shows(rareLow, rareHigh))
    DropLine(lines, "blocks/gold", "CHEST_OPEN/DROP_RARE_BLOCKS", Range(rareLow, rareHigh));
  if (!sure.mythical && mythicalOpen) chance("blocks/tearsoffrost", "CHEST_OPEN/DROP_MYTHICAL", drops.MYTH_UI_CHANCE);
  if (!sure.cards) {
    // Any value above zero in the ability find stat replaces the chest's own chance word with Mid.
    chance("ui/card", "CHEST_OPEN/DROP_ABILITY",
           StatController::Get(Stat::ChestAbilityFind) > 0 ? UIDropChance::Mid : drops.ABILITY_UI_CHANCE);
  }
  if (!sure.artifacts && !artifactsHidden) chance("ui/artifact", "CHEST_OPEN/DROP_ARTIFACT", drops.ARTIFACT_UI_CHANCE);
  if (!sure.gear && seasonal) chance(seasonal->itemSprite.Name(), "CHEST_OPEN/DROP_SEASONAL", drops.SEASONAL_UI_CHANCE);
  chance("events/egghuntseasonentity", "CHEST_OPEN/DROP_EGGS", drops.SEASONAL_SPECIAL_UI_CHANCE);
  // Any pickaxe at all might come out, so the line shows one at random.
  if (drops.PICKAXE_UI_CHANCE != UIDropChance::None) {
    DropLine(lines, "pickaxes/oakwoodpickaxe", "CHEST_OPEN/DROP_PICKAXE_CHANCE", ChanceWord(drops.PICKAXE_UI_CHANCE))
        .Object()
        .AddComponent<RandomPickaxeImage>();
  }
  // Runic dust is listed as a possible drop for free chests only.
  if (ChestController::IsFreeChest(chest)) chance("ui/runic", "CHEST_OPEN/DROP_RUNIC_CHANCE", drops.RUNIC_UI_CHANCE);
  // The special blocks close the list when the rarer things stand before them.
  if (!sure.specificBlocks && specific)
    chance(specific->Icon.Name(), "CHEST_OPEN/DROP_SPECIFIC", drops.SPECIFIC_UI_CHANCE);
}

// Runs on the slot's timer event. While the countdown goes on, only its text changes, which spares
// rebuilding the drop lists on every tick.
void UIChestInfoPopup::OnChestTimer() {
  const ChestData* slot = m_targetChest.Get();
  if (!slot || !unlockTimeLoc) return;
  if (slot->State() == ChestState::Timer) {
    unlockTimeLoc->SetTerm("CHEST_OPEN/UNLOCKS_IN", {{Localizer::NUM_KEY, slot->GetTimeCountdownString()}});
  } else {
    // It became ready, or its time was cut: the buttons change with it.
    UpdateView();
  }
}

// Starts the countdown, unless the slot is free or already past the Active state. The state is
// checked here again because it may have changed since the button was drawn.
void UIChestInfoPopup::OnStartUnlockButton() {
  ChestData* slot = m_targetChest.Get();
  if (!slot || slot->IsFreeSlot() || slot->State() != ChestState::Active) return;
  // The limit is also tested here, although UpdateView disables the button, as another timer may
  // have started since the last redraw.
  if (!ChestController::CanStartChestTimer()) {
    UISimplePopup::CreatePopupWithParam("UI_POPUP/MAX_CHEST_SLOTS_TITLE", "UI_POPUP/MAX_CHEST_SLOTS_BODY",
                                        Localizer::NUM_KEY, "1");
    Hide();
    return;
  }
  // A lucky roll skips the timer altogether. The routine gets the slot's id and not the slot, and
  // the popup is removed at once while the routine goes on.
  if (ChestData::RollInstantUnlock()) {
    GameLogic::Instance()->StartRoutine(InstantUnlock(slot->Record().slotID));
    Remove();
    return;
  }
  AudioManager::Play(AudioLabel::ChestStartUnlock, 0);
  slot->StartChestTimer();
  // The slot is now timing, so the start button gives way to the countdown and, if enough time is
  // left, the ad button.
  UpdateView();
  UIPushNotifPopup::OfferFor(UIPushNotifPopup::PushLoc::ChestUnlock);
}

void UIChestInfoPopup::OnRunicOpenNowButton() {
  // An ender chest holds no artifact, so a full collection does not hold it back.
  const bool ender = !m_targetChest.Get() && m_targetSize == ChestManagerData::Instance()->enderChestEntity.Get();
  if (ender) {
    OpenNow();
    return;
  }
  ConfirmUnlessArtifactsFull({this, &UIChestInfoPopup::OpenNow});
}

// Runs `open` at once while the artifact collection has room. When it is full, the callback is
// handed to a two-button popup, so nothing has been spent by the time the player is asked.
void UIChestInfoPopup::ConfirmUnlessArtifactsFull(Callback<> open) {
  if (!ArtifactController::IsFull()) {
    open();
    return;
  }
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "ARTIFACTS/FullTitle",
                                        .messageTerm = "ARTIFACTS/Full",
                                        .CallbackFn = std::move(open),
                                        .showInstantly = true});
}

void UIChestInfoPopup::OpenNow() {
  if (!m_targetChest.Get()) {
    // A purchase that fails leaves this popup up, so the player can try again after getting more
    // currency.
    if (Buy()) Hide();
    return;
  }
  OpenEarly();
  Hide();
}

// Takes the price and gives the chest, returning true only when both were done. A refused Spend
// ends it with a message and no chest.
bool UIChestInfoPopup::Buy() {
  ChestEntity* chest = m_targetSize;
  if (!chest) return false;
  // The chest's id is added to the sink name, so that spending is recorded separately for each
  // kind.
  const std::string sink = std::string(PlexaAnalyticsParams::Sink_ChestOpen) + chest->id;
  if (chest == ChestManagerData::Instance()->enderChestEntity.Get()) {
    if (!EnderPearls::Instance()->Spend(EnderChestCost(), sink)) {
      UISimplePopup::CreatePopup("UI_POPUP/NOT_ENOUGH_ENDER_TITLE", "UI_POPUP/NOT_ENOUGH_ENDER_BODY");
      return false;
    }
    // The ender chest goes straight to opening, whereas the other kinds below are awarded through
    // the chest entity.
    ChestController::Instance()->StartChestOpen(chest, false, false, {});
    return true;
  }
  const int32_t price = ChestController::GetRunicCostForIAPChestSize(chest);
  if (!RunicDust::Instance()->Spend(price, sink)) {
    UISpendRunicPopup::CreateBuyMorePopup(price, false);
    return false;
  }
  chest->Award(1);
  return true;
}

// Opens the followed slot ahead of its timer. It returns false when there is no slot or the player
// cannot pay, and the slot is then left as it was.
bool UIChestInfoPopup::OpenEarly() {
  ChestData* slot = m_targetChest.Get();
  if (!slot) return false;
  // The countdown may have ended while the popup was up: such a chest is free.
  if (slot->State() != ChestState::Ready) {
    // Worked out at the moment of the tap, so the player pays for the time still left now and not
    // for what was left when the popup opened.
    const int32_t price = GetRunicCostForTimeRemaining();
    if (!RunicDust::Instance()->Spend(price, "chestSkip")) {
      UISpendRunicPopup::CreateBuyMorePopup(price, false);
      return false;
    }
    // The slot has to be forced open first, as it is still waiting or counting down; a ready one
    // skips this step.
    slot->ForceToOpen();
  }
  slot->OpenChest();
  return true;
}

void UIChestInfoPopup::OnAdBoostButton() {
  UIScreenManager::Instance()->RegisterClickBlockSource(AD_BLOCK_SOURCE);
  // Removing before adding keeps a second tap from subscribing twice, which would cut the timer
  // twice for one ad.
  AdsController::AdCompletedEvent -= {this, &UIChestInfoPopup::OnAdSuccess};
  AdsController::AdCompletedEvent += {this, &UIChestInfoPopup::OnAdSuccess};
  // AdCleanup is passed along as a callback, and OnAdSuccess calls it as well, so the click block
  // can be lifted from either side.
  AdsController::Instance()->ShowAdForPlacement(AdPlacements::ChestTimerReduction, nullptr,
                                                {this, &UIChestInfoPopup::AdCleanup});
}

void UIChestInfoPopup::OnAdSuccess(AdPlacements placement) {
  // The event reports every placement, so ads completed for other purposes are ignored and leave
  // the click block in place.
  if (placement != AdPlacements::ChestTimerReduction) return;
  // Comes before the slot is checked, so the screen takes taps again even if the slot has gone
  // while the ad ran.
  AdCleanup();
  ChestData* slot = m_targetChest.Get();
  if (!slot) return;
  slot->TimerReduction(AD_BOOST_SECONDS);
  // With less than a second left there is nothing more to wait for, so the popup closes instead of
  // redrawing.
  if (slot->TimeLeft() < 1) {
    Hide();
  } else {
    UpdateView();
  }
}

// Undoes what OnAdBoostButton set up: the subscription and the click block. The source name must
// be the one used there.
void UIChestInfoPopup::AdCleanup() {
  AdsController::AdCompletedEvent -= {this, &UIChestInfoPopup::OnAdSuccess};
  UIScreenManager::Instance()->UnregisterClickBlockSource(AD_BLOCK_SOURCE);
}

void UIChestInfoPopup::Build(GameObject& root) {
  auto& popup = kit::Popup<UIChestInfoPopup>(root, "CHEST_OPEN/INFO_TITLE");
  popup.isModal = true;
  // The popup's title names the chest.
  popup.chestNameLoc = popup.Title();
  auto body = kit::Column(popup.Body());
  auto top = body.Row();
  popup.chestIcon = top.Picture("", Theme::IconSize * 2);
  auto names = top.Column();
  popup.chestDescLoc = names.Body(kit::Literal(""));
  popup.unlockTimeLoc = names.Caption(kit::Literal(""), Tone::Text);

  auto sure = body.Card();
  sure.Object().SetName("Guaranteed");
  sure.Caption("CHEST_OPEN/GUARANTEED_DROPS");
  popup.guaranteeDropsArea = sure.Object();
  // The lines have a column of their own inside the card, because FillDrops destroys all children
  // of what it clears; the heading would go with them if they shared one parent.
  popup.guaranteeDropsLines = sure.Column().Object();

  auto drops = body.Card();
  drops.Caption("CHEST_OPEN/POSSIBLE_DROPS");
  auto lines = drops.Column();
  lines.Object().SetName("Drops");
  // Here too only the inner column is kept for clearing, so the heading above it survives.
  popup.maybeDropsArea = lines.Object();

  auto actions = body.Row();
  ::Button& start = actions.Button("CHEST_OPEN/START_UNLOCK", {popup, &UIChestInfoPopup::OnStartUnlockButton});
  start.Object().SetName("StartUnlock");
  popup.startCountdownButton = start.Object();
  ::Button& ad =
      actions.Button("CHEST_OPEN/AD_BOOST", {popup, &UIChestInfoPopup::OnAdBoostButton}, Tone::Energy, "ui/advert");
  ad.Object().SetName("AdBoost");
  popup.adBoostButton = ad.Object();
  // The ad button's caption doubles as the label for the minutes, and UpdateView fills it in. It
  // is found by the child name "Caption", which UpdateView also relies on for the other two
  // buttons.
  popup.adBoostTimeLocParam = *ad.Object().Find("Caption")->GetComponent<Label>();
  kit::PriceButton& now = actions.PriceButton("CHEST_OPEN/OPEN_NOW", {popup, &UIChestInfoPopup::OnRunicOpenNowButton});
  now.Object().SetName("OpenNow");
  popup.runicOpenNowButton = now;
}
