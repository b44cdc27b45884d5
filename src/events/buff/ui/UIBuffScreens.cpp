/*
 * Shows the buff season's active buff and lets the player get a new one, by roulette or by
 * choosing from three drawn cards. The event screen watches the controller and gives way to the
 * select popup once no valid buff is left. In the popup, both ways end in SetBuffEffect, while
 * watching enough adverts removes the running buff and brings the choice back. The templates at
 * the end build the widgets and wire them to these methods; BuffDisplay paints one buff, and
 * BuffDisplayCountdown adds the time left, following the controller's state event.
 */
#include "events/buff/ui/UIBuffScreens.h"

#include <algorithm>
#include <tuple>

#include "economy/ads/AdCostHelper.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/buff/BuffEventController.h"
#include "events/ui/UIEventPopups.h"
#include "foundation/Localizer.h"
#include "foundation/Random.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/items/ItemCostHelper.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

// A buff on show.

void BuffDisplay::SetData(const WeightedBuffStatusEffect* effect) {
  currentWeightedBuffStatusEffect = effect;
  UpdateDisplay();
}

void BuffDisplay::UpdateDisplay() {
  const WeightedBuffStatusEffect* effect = currentWeightedBuffStatusEffect;
  // Without an effect the display keeps what it last showed, so passing null does not blank a
  // card.
  if (!effect) return;
  if (buffImage) ShowPicture(*buffImage, effect->buffSprite.Name());
  if (buffAmount) buffAmount->SetText(effect->AmountText());
  const Color rarityColour = ResourceManager::GetColorForRarity(effect->rarity);
  if (buffRarityName && buffRarityText) {
    kit::Words(Localizer::GetTermKey(effect->rarity)).ShowOn(*buffRarityName);
    // Lifted toward white, so that the rarity reads on a card tinted with its own colour.
    buffRarityText->SetTextColor(rarityColour * 0.55f + Color::White * 0.45f);
  }
  if (buffName) kit::Words(Localizer::GetTermKey(effect->statToAffect)).ShowOn(*buffName);
  // The card takes four fifths of its normal tone and one fifth of the rarity's colour.
  if (sunburstBackgroundImage) sunburstBackgroundImage->SetColor(Theme::Of(Tone::Card) * 0.8f + rarityColour * 0.2f);
}

void BuffDisplayCountdown::Start() {
  if (const Ref<BuffEventController> controller = BuffEventController::Instance()) {
    // Taking the handler off first keeps a second Start from subscribing it twice.
    controller->OnBuffStateUpdated -= {this, &BuffDisplayCountdown::UpdateDisplay};
    controller->OnBuffStateUpdated += {this, &BuffDisplayCountdown::UpdateDisplay};
  }
  // The event comes only with the next state update, so the first picture is drawn here.
  UpdateDisplay();
}

void BuffDisplayCountdown::OnDestroy() {
  if (BuffEventController::IsAlive()) {
    BuffEventController::Instance()->OnBuffStateUpdated -= {this, &BuffDisplayCountdown::UpdateDisplay};
  }
}

void BuffDisplayCountdown::UpdateDisplay() {
  const BuffStatusEffect* buff = BuffEventController::currentBuffStatusEffect();
  if (!timerCountdownText) return;
  if (!buff) {
    // Only the time is cleared; the buff display keeps its last buff.
    timerCountdownText->SetText("");
    return;
  }
  if (buffDisplay) buffDisplay->SetData(BuffEventController::CurrentWeightedBuff());
  // The time left is 64-bit, so it is capped before the cast to int.
  timerCountdownText->SetText(buff->remainingTimeToBeActive < 1
                                  ? std::string()
                                  : GUIUtil::SecondsToMinutesPrettyString(
                                        static_cast<int>(std::min<int64_t>(buff->remainingTimeToBeActive, INT32_MAX))));
}

// The select popup.

bool UIBuffSelectPopup::IsValidForRunicPromotion() {
  const EventController* events = EventController::IsAlive() ? EventController::Instance().Get() : nullptr;
  const EventPayload* payload = events ? events->ActiveSeasonPayload() : nullptr;
  if (!events || !events->ACTIVE_SEASON || !payload) return false;
  // The id belongs to one run of the event, so the free pick is offered once per run and not once
  // per season.
  const std::string id = EventPayloads::GetUniqueID(*payload);
  auto& claimed = SaveData::Instance().teamSelectionPopupRunicPromotionClaimed;
  // This question also edits the save: ids of other runs are dropped, which keeps the list from
  // growing with past events.
  std::erase_if(claimed, [&](const std::string& entry) { return entry != id; });
  return std::ranges::find(claimed, id) == claimed.end();
}

void UIBuffSelectPopup::Show() {
  UIScreen::Show();
  const GameBalance& balance = GameBalance::gameBalance();
  if (adCostHelperForResettingBuff) {
    adCostHelperForResettingBuff->BaseAdCost = balance.buffResetAdCost;
    adCostHelperForResettingBuff->UpdateAdCost();
  }
  if (itemCostHelper) {
    // The manual pick costs 0 until this run's id is recorded in WhenRunicSelect; after that the
    // balance's price applies.
    itemCostHelper->SetBlock(BlockManagerData::Instance()->Runic.Get(),
                             IsValidForRunicPromotion() ? 0 : balance.buffSelectRunicCost);
  }
  // The roulette's order: each buff gets a drawn key, and equal keys keep the authored order.
  weightedBuffStatusEffectsToDisplay.clear();
  if (const BuffEventControllerData* data = BuffEventControllerData::Instance()) {
    // The shuffle has its own generator and takes no numbers from the one behind GetRandomBuff. It
    // decides only the order on show, not the result.
    Random keys(static_cast<int32_t>(static_cast<int64_t>(Clock::UnbiasedUtc() * 1000) & 0x7fffffff));
    // Keyed by the drawn number, then the authored place, which keeps the sort stable.
    std::vector<std::tuple<int32_t, size_t>> keyed;
    for (size_t i = 0; i < data->weightedStatusEffects.size(); ++i) keyed.emplace_back(keys.Next(), i);
    // Tuples compare by key, then by place: keys 70, 20 and 70 for places 0, 1 and 2 give the
    // order 1, 0, 2.
    std::ranges::sort(keyed);
    // These are pointers into the data's own vector, so that vector must not grow or shrink while
    // the popup uses them.
    for (const auto& [key, index] : keyed)
      weightedBuffStatusEffectsToDisplay.push_back(&data->weightedStatusEffects[index]);
  }
  if (buffDisplayUsedForRandomSelection && !weightedBuffStatusEffectsToDisplay.empty()) {
    buffDisplayUsedForRandomSelection->SetData(weightedBuffStatusEffectsToDisplay.front());
  }
  // The three cards stay hidden until a manual pick has been bought.
  if (manualGroup) manualGroup->SetActive(false);
  UpdateState();
}

void UIBuffSelectPopup::UpdateState() {
  const Ref<BuffEventController> controller = BuffEventController::Instance();
  const bool active = controller && controller->IsCurrentBuffStatusValid();
  // While the roulette turns or a pick waits, the chosen buff is already active; those parts stay.
  if (randomButton) randomButton->SetActive(!active || spinning);
  // The drawn buff is active from the start of a spin, so showing this group early would reveal
  // the result before the roulette stops.
  if (buffAlreadyActiveGroup) buffAlreadyActiveGroup->SetActive(active && !spinning);
}

void UIBuffSelectPopup::WhenRandomSelect() {
  // A second tap during a spin would otherwise draw again and replace the buff.
  if (spinning) return;
  BuffEventControllerData* data = BuffEventControllerData::Instance();
  const WeightedBuffStatusEffect* drawn = data ? data->GetRandomBuff(false) : nullptr;
  // With nothing to draw the popup stays as it was, its close button included.
  if (!drawn) return;
  if (cancelButton) cancelButton->SetActive(false);
  selectedWeightedBuffStatEffect = drawn;
  // Set before the routine starts, because the routine clears it at its end.
  spinning = true;
  // The buff is stored and applied before the animation, so the result does not depend on the
  // roulette running to its end.
  BuffEventController::Instance()->SetBuffEffect(*drawn);
  StartRoutine(Roulette());
}

Routine UIBuffSelectPopup::Roulette() {
  const double start = Time::RealTime();
  double elapsed = 0;
  size_t next = 0;
  // Real time decides the length, so the number of turns depends on the delays. With an empty list
  // the loop is skipped and the drawn buff shows at once.
  while (elapsed < rouletteDuration && !weightedBuffStatusEffectsToDisplay.empty()) {
    elapsed = Time::RealTime() - start;
    // The loop tests the time read before the last wait, so a final turn can put slightly more
    // than 1 into the curve. The clamp keeps a between 0 and 1 even then.
    const float a = std::clamp(lerpCurve(static_cast<float>(elapsed) / rouletteDuration), 0.0f, 1.0f);
    // Show already displays place 0, so the walk begins at 1; with four buffs it goes 1, 2, 3, 0
    // and round again.
    next = (next + 1) % weightedBuffStatusEffectsToDisplay.size();
    if (buffDisplayUsedForRandomSelection)
      buffDisplayUsedForRandomSelection->SetData(weightedBuffStatusEffectsToDisplay[next]);
    AudioManager::Play(AudioLabel::TabClick, 0);
    // The wait slides from the start delay to the end delay: with 0.1 and 0.5 seconds, an a of 0.5
    // waits 0.3.
    co_await Wait::RealSeconds(delayBetweenChangeStart + (delayBetweenChangeEnd - delayBetweenChangeStart) * a);
  }
  // The loop stops on whichever buff is next in turn, so the one really drawn has to be put on
  // show last.
  if (buffDisplayUsedForRandomSelection) buffDisplayUsedForRandomSelection->SetData(selectedWeightedBuffStatEffect);
  // Must be cleared before UpdateState, which would otherwise keep the choice on screen instead of
  // the active buff.
  spinning = false;
  if (cancelButton) cancelButton->SetActive(true);
  UpdateState();
  OnRandomRouletteComplete();
}

void UIBuffSelectPopup::WhenRunicSelect() {
  // The pick is already paid for here, so the close button goes until a card is chosen.
  if (cancelButton) cancelButton->SetActive(false);
  BuffEventControllerData* data = BuffEventControllerData::Instance();
  if (manualGroup) manualGroup->SetActive(true);
  for (const Ref<BuffDisplay>& display : buffDisplaysForManualSelection) {
    if (!display) continue;
    // The cards are drawn independently, so the same buff can appear on more than one.
    display->SetData(data ? data->GetRandomBuff(true) : nullptr);
    display->OnBuffSelected -= {this, &UIBuffSelectPopup::onBuffSelected};
    display->OnBuffSelected += {this, &UIBuffSelectPopup::onBuffSelected};
  }
  const EventController* events = EventController::IsAlive() ? EventController::Instance().Get() : nullptr;
  if (events && events->ACTIVE_SEASON && events->ActiveSeasonPayload()) {
    // Recorded after each purchase, free or paid, so the next Show asks the full price for this
    // run.
    SaveData::Instance().teamSelectionPopupRunicPromotionClaimed.push_back(
        EventPayloads::GetUniqueID(*events->ActiveSeasonPayload()));
  }
  // Hides the buy button, so the cards on offer cannot be replaced by another purchase.
  if (itemCostHelper) itemCostHelper->Object().SetActive(false);
}

void UIBuffSelectPopup::onBuffSelected(BuffDisplay& display) {
  // A card whose draw gave nothing ignores the tap.
  if (!display.currentWeightedBuffStatusEffect) return;
  // Input is switched off before the buff is set, so a second tap cannot swap the choice.
  if (canvasGroup) canvasGroup->SetInteractable(false);
  if (cancelButton) cancelButton->SetActive(false);
  BuffEventController::Instance()->SetBuffEffect(*display.currentWeightedBuffStatusEffect);
  OnManualBuffSelectedComplete();
}

void UIBuffSelectPopup::WhenWatchEnoughAdsToReset() {
  BuffEventController::Instance()->RemoveBuffEffect();
  // The buff is gone by now, so this swaps the countdown for the choice.
  UpdateState();
}

// The season's screen.

void UIBuffEventScreen::Show() {
  UIScreen::Show();
  const Ref<BuffEventController> controller = BuffEventController::Instance();
  // With no valid buff there is nothing to count down, so this screen hands over before
  // subscribing.
  if (!controller || !controller->IsCurrentBuffStatusValid()) {
    ShowBuffSelectUI();
    return;
  }
  controller->OnBuffStateUpdated -= {this, &UIBuffEventScreen::CheckState};
  controller->OnBuffStateUpdated += {this, &UIBuffEventScreen::CheckState};
}

void UIBuffEventScreen::OnDestroy() {
  if (BuffEventController::IsAlive()) {
    BuffEventController::Instance()->OnBuffStateUpdated -= {this, &UIBuffEventScreen::CheckState};
  }
  UIScreen::OnDestroy();
}

void UIBuffEventScreen::CheckState() {
  const BuffStatusEffect* buff = BuffEventController::currentBuffStatusEffect();
  // UpdateState deletes a finished record before it raises the event, so the end of a buff
  // normally arrives here as a missing record.
  if (!buff || buff->remainingTimeToBeActive < 1) ShowBuffSelectUI();
}

void UIBuffEventScreen::ShowBuffSelectUI() {
  if (BuffEventController::IsAlive()) {
    // The handler goes before the popup opens: further state updates would otherwise call
    // CheckState again and open it a second time.
    BuffEventController::Instance()->OnBuffStateUpdated -= {this, &UIBuffEventScreen::CheckState};
  }
  UIScreenManager::Instance()->Show(UIBuffSelectPopup::ScreenName);
  Remove();
}

// The templates.

namespace {

/// A card holding a buff: tapping it raises the display's selection.
BuffDisplay& BuildBuffDisplay(kit::Stack& parent, bool tappable) {
  auto card = parent.Card();
  auto& display = card.Object().AddComponent<BuffDisplay>();
  // The tint goes on the card's own background image, so the card must have one.
  display.sunburstBackgroundImage = *card.Object().GetComponent<Image>();
  display.buffImage = card.Picture("", Theme::IconSize * 1.3f);
  display.buffName = card.Heading(kit::Literal(""));
  display.buffAmount = card.Amount(kit::Literal(""), Tone::Text);
  // One caption fills both roles: the localised name goes through one field and the colour through
  // the other.
  display.buffRarityName = display.buffRarityText = card.Caption(kit::Literal(""));
  // Display-only cards get no button, so the roulette and countdown cards cannot raise a
  // selection.
  if (tappable) {
    auto& button = card.Object().AddComponent<Button>();
    button.OnClick += {display, &BuffDisplay::WhenTapped};
  }
  return display;
}

void BuildSelectPopup(GameObject& root) {
  auto& popup = kit::Popup<UIBuffSelectPopup>(root, "BUFF_EVENT/SELECT_TITLE");
  popup.canvasGroup = root.AddComponent<CanvasGroup>();
  popup.cancelButton = popup.Frame().CloseButton().Object();
  auto body = kit::Column(popup.Body());

  // While a buff runs: the buff, its time left, and the adverts that end it early.
  auto active = body.Column();
  active.Object().SetName("ActiveBuff");
  // UpdateState switches between this column and the choice built below it.
  popup.buffAlreadyActiveGroup = active.Object();
  active.Caption("BUFF_EVENT/ALREADY_ACTIVE", Tone::Text);
  auto& countdown = active.Object().AddComponent<BuffDisplayCountdown>();
  countdown.buffDisplay = BuildBuffDisplay(active, false);
  countdown.timerCountdownText = active.Caption(kit::Literal(""), Tone::Energy);
  active.Caption("BUFF_EVENT/RESET_HINT");
  kit::PriceButton& reset = active.PriceButton("BUFF_EVENT/RESET", {});
  reset.Object().SetName("ResetByAds");
  auto& ads = AdCostHelper::On(reset);
  ads.AdCostId = "buffReset";
  ads.placement = AdPlacements::AdBoost;
  // The advert cost is not set here; Show reads it from the balance each time.
  ads.OnAllAdsWatched += {popup, &UIBuffSelectPopup::WhenWatchEnoughAdsToReset};
  popup.adCostHelperForResettingBuff = ads;

  // Without one: the roulette, or a pick of three.
  auto choose = body.Column();
  choose.Object().SetName("ChooseBuff");
  // The field holds the whole choice column, so hiding it also hides the roulette card, both
  // buttons and the three cards.
  popup.randomButton = choose.Object();
  popup.buffDisplayUsedForRandomSelection = BuildBuffDisplay(choose, false);
  auto buttons = choose.Row();
  buttons.Button("BUFF_EVENT/SPIN", {popup, &UIBuffSelectPopup::WhenRandomSelect}).Object().SetName("Spin");
  kit::PriceButton& pick = buttons.PriceButton("BUFF_EVENT/PICK", {});
  pick.Object().SetName("PickOwn");
  auto& price = ItemCostHelper::On(pick);
  price.ItemTerm = "BUFF_EVENT/PICK";
  // WhenRunicSelect hangs on the successful purchase and not on the tap, so the cards are drawn
  // only after payment.
  price.OnSuccessPurchase += {popup, &UIBuffSelectPopup::WhenRunicSelect};
  popup.itemCostHelper = price;
  auto manual = choose.Row();
  manual.Object().SetName("PickOne");
  popup.manualGroup = manual.Object();
  // The cards' selection handlers are attached later, in WhenRunicSelect.
  for (int i = 0; i < 3; ++i) popup.buffDisplaysForManualSelection.emplace_back(BuildBuffDisplay(manual, true));
}

void BuildEventScreen(GameObject& root) {
  auto& screen = kit::Page<UIBuffEventScreen>(root, "BUFF_EVENT/TITLE");
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen.Body());
  body.Body("BUFF_EVENT/SCREEN_BODY", Tone::Text);
  // The countdown sits on the page body and follows the controller by itself; the screen's own
  // code only watches for the end.
  auto& countdown = body.Object().AddComponent<BuffDisplayCountdown>();
  countdown.buffDisplay = BuildBuffDisplay(body, false);
  countdown.timerCountdownText = body.Amount(kit::Literal(""), Tone::Energy);
  body.Button("BUFF_EVENT/NEW_BUFF", {screen, &UIBuffEventScreen::WhenReroll}).Object().SetName("NewBuff");
  body.Space();
}

}  // namespace

void RegisterBuffTemplates() {
  // The names joined here are the ones given to the screen manager, as in ShowBuffSelectUI, so
  // path and name must stay in step.
  const std::string& at = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(at + UIBuffSelectPopup::ScreenName, BuildSelectPopup);
  Resources::RegisterTemplate(at + UIBuffEventScreen::ScreenName, BuildEventScreen);
}
