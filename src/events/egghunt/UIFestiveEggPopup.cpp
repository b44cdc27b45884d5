/*
 * Runs the egg hunt: a popup in which one of three eggs is cracked for rewards, small eggs hidden
 * on other screens, and the event page that counts the ones found. A tapped hidden egg records its
 * location in the save and opens a bundle popup, or joins `eggQueue` while such a popup is up. The
 * popup deals its looks and golden eggs in `Start`, pays in `CarrotBurst`, and removes itself
 * through `Cleanup`. Its `OnDestroy` then opens the next queued egg or, with none queued, asks for
 * the pending bundles. The static functions reach the open popup through `_instance`, which
 * `Awake` sets.
 */
#include "events/egghunt/UIFestiveEggPopup.h"

#include <algorithm>
#include <cmath>

#include "economy/ads/AdsController.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Enum.h"
#include "engine/data/Terms.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Routine.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "events/ui/UIEventPopups.h"
#include "foundation/Common.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/RecordsController.h"
#include "game/items/PPSItemManager.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

constexpr float EGG_SIZE = 96;
// The two extra rewards fly at one and a half times this size, 42.
constexpr float CARROT_SIZE = 28;

/// A draw of the shared generator below `chance`.
bool Roll(double chance) { return ResourceManager::rand().NextDouble() < chance; }
/// A whole number at least `low` and below `high`.
int32_t Between(int32_t low, int32_t high) { return ResourceManager::rand().Next(low, high); }

// The total comes from the enum and not from the `PLACES` table below, so a new location raises
// the number to find even before it has a screen to hide on.
int32_t PlaceCount() { return static_cast<int32_t>(EnumMembers<EasterEggUILocations>().size()); }

}  // namespace

// Opening bundles.

bool UIFestiveEggPopup::CreateFestiveEgg() {
  // Returns true only when a popup was shown or queued by this call. A bundle that has to wait is
  // added to `eggBundlesPending` instead, and `EggBundlesOpened` does not count it here.
  UIScreenManager& screens = *UIScreenManager::Instance();
  if (screens.GetActiveScreenInStack(ScreenName)) {
    // One bundle at a time. An unfinished one keeps the new bundle waiting until it closes.
    if (_instance && !_instance->LastEggBroken) {
      if (GameData::IsAlive()) GameData::Instance()->eggBundlesPending += 1;
      return false;
    }
    // The old popup has broken its last egg and paid out, so only its closing animation is cut
    // short. The new one goes through `DelayShow` because the old one is still leaving under the
    // same screen name.
    if (_instance) _instance->Remove();
    screens.DelayShow(ScreenName);
  } else if (!screens.Show(ScreenName)) {
    // Nowhere to show it yet: it waits too.
    if (GameData::IsAlive()) GameData::Instance()->eggBundlesPending += 1;
    return false;
  }
  RecordsController::IncrementRecord(Record::EggBundlesOpened);
  return true;
}

// The location is saved before the progress text is built, so the message already counts this egg:
// with two found earlier it reports three. A location is stored once at most, which keeps the
// count from passing the number of places. The message appears whether or not the bundle could
// open at once.
void UIFestiveEggPopup::CreateFestiveEggFromUI(EasterEggUILocations uiLoc) {
  auto& found = SaveData::Instance().easterUIEggsCollected;
  if (std::ranges::find(found, uiLoc) == found.end()) found.push_back(uiLoc);
  AudioManager::Play(AudioLabel::CheeseFinding, 0);
  CreateFestiveEgg();
  UITextInfoModal::CreateModal(HiddenEggsCollectedProgress() + " " + Terms::Get("UI_POPUP/EGGBUNDLE_PROGRESS"), true);
}

// The egg counts as found now, though its bundle opens later. When `OnDestroy` hands the location
// to `CreateFestiveEggFromUI`, the search there finds it in the list and adds no duplicate.
void UIFestiveEggPopup::QueueHiddenEgg(EasterEggUILocations uiLoc) {
  auto& found = SaveData::Instance().easterUIEggsCollected;
  if (std::ranges::find(found, uiLoc) == found.end()) found.push_back(uiLoc);
  eggQueue.push_back(uiLoc);
}

std::string UIFestiveEggPopup::HiddenEggsCollectedProgress() {
  return GUIUtil::OutOf(static_cast<double>(SaveData::Instance().easterUIEggsCollected.size()), PlaceCount());
}

// Records the choice that `CarrotBurst(-1)` reads later. Index 0 needs no copying, as the first
// egg already has its own look, and a negative index is stored but changes no picture.
void UIFestiveEggPopup::EggSelected(int32_t eggIndexClicked) {
  ChosenEggIndex = eggIndexClicked;
  if (eggIndexClicked < 1 || !_instance) return;
  // The burst plays on the first egg: it takes the chosen one's look.
  UIFestiveEggPopup& popup = *_instance;
  if (popup.EggImages.size() > static_cast<size_t>(eggIndexClicked) && popup.EggImages[0] &&
      popup.EggImages[static_cast<size_t>(eggIndexClicked)]) {
    popup.EggImages[0]->SetSprite(popup.EggImages[static_cast<size_t>(eggIndexClicked)]->GetSprite());
  }
  // The glow has to follow the copied look: if egg 2 is golden and egg 0 is not, choosing egg 2
  // lights the first egg's glow, and choosing a plain egg puts it out.
  if (!popup.GoldEggEffects.empty() && popup.GoldEggEffects[0]) {
    popup.GoldEggEffects[0]->Object().SetActive(popup.IsGolden(eggIndexClicked));
  }
}

// The popup.

void UIFestiveEggPopup::Awake() {
  UIScreen::Awake();
  _instance = *this;
}

bool UIFestiveEggPopup::IsGolden(int32_t index) const {
  return std::ranges::find(goldPositions, index) != goldPositions.end();
}

// Has to run after `Start` has dealt the plain pictures and switched the glows off, since either
// step would undo the golden look. The early return keeps each index in `goldPositions` once.
void UIFestiveEggPopup::SetEggPositionGold(int32_t index) {
  if (IsGolden(index)) return;
  goldPositions.push_back(index);
  const auto at = static_cast<size_t>(index);
  if (at < EggImages.size() && EggImages[at]) ShowPicture(*EggImages[at], GoldenEggTexture);
  if (at < GoldEggEffects.size() && GoldEggEffects[at]) GoldEggEffects[at]->Object().SetActive(true);
}

void UIFestiveEggPopup::Start() {
  EggsShown = true;
  ChosenEggIndex.reset();
  // The template supplies four looks for three eggs, so after the shuffle each egg gets a
  // different one and one look is left over.
  Quorvel::Common::Shuffle(EggTextures);
  for (size_t i = 0; i < EggImages.size() && i < EggTextures.size(); ++i) {
    if (EggImages[i]) ShowPicture(*EggImages[i], EggTextures[i]);
  }
  for (const Ref<Image>& effect : GoldEggEffects) {
    if (effect) effect->Object().SetActive(false);
  }
  const auto hideAd = [&] {
    for (const Ref<CanvasGroup>& group : {AdArea1, AdAreaInteractable}) {
      if (group) group->SetAlpha(0);
    }
    if (AdAreaInteractable) AdAreaInteractable->SetInteractable(false);
  };
  if (EliteAdImage) EliteAdImage->SetActive(false);
  // A player's first bundles have neither golden eggs nor the advert.
  if (RecordsController::GetIntRecord(Record::FestiveEggs) < 2) {
    // The record counts eggs and not bundles. `CarrotBurst` raises it by one for each egg opened,
    // so a player who opens one egg per bundle passes this test from the third bundle on.
    hideAd();
    return;
  }
  if (Roll(DOUBLEGOLD_EGG_CHANCE)) {
    // Picks the one egg that stays plain: a draw of 1 turns eggs 0 and 2 golden. The single golden
    // egg is rolled only after this roll fails, so its real chance is `GOLD_EGG_CHANCE` times the
    // chance of no double.
    const int32_t plain = Between(0, 3);
    for (int32_t i = 0; i < 3; ++i) {
      if (i != plain) SetEggPositionGold(i);
    }
  } else if (Roll(GOLD_EGG_CHANCE)) {
    SetEggPositionGold(Between(0, 3));
  }
  // Subscribers get the offer without an advert having to be ready, because `AdOptionClicked`
  // opens their eggs directly.
  if (EliteSubController::IsSubscribed()) {
    AdEnabled = true;
    if (EliteAdImage) EliteAdImage->SetActive(true);
  } else {
    AdEnabled = AdsController::Instance()->IsAdReady(AdPlacements::EggPlacement);
  }
  if (!AdEnabled) {
    hideAd();
    return;
  }
  for (const Ref<CanvasGroup>& group : {AdArea1, AdAreaInteractable}) {
    if (group) group->SetAlpha(1);
  }
  if (AdAreaInteractable) AdAreaInteractable->SetInteractable(true);
}

void UIFestiveEggPopup::EggTapped(int32_t index) {
  if (!Unopened() || LastEggBroken) return;
  StartRoutine(Crack(index));
}

// `EggSelected` runs before the first wait, so the choice is in place when the burst reads it. The
// picture changes only after `CRACK_SECONDS`, which leaves the shake time to be seen.
Routine UIFestiveEggPopup::Crack(int32_t index) {
  EggSelected(index);
  // The chosen egg shakes where it stands, then bursts.
  const auto at = static_cast<size_t>(index);
  if (at < EggImages.size() && EggImages[at]) {
    Tweens::Value<Vec3>(
        EggImages[at]->Object(),
        [target = EggImages[at]] { return target ? target->Object().GetTransform().LocalEulerAngles() : Vec3(0); },
        [target = EggImages[at]](Vec3 angles) {
          if (target) target->Object().GetTransform().SetLocalEulerAngles(angles);
        },
        Vec3(0, 0, 14), 0.1)
        .PingPong(3);
  }
  AudioManager::Play(AudioLabel::TabClick, 0);
  co_await Wait::Seconds(CRACK_SECONDS);
  if (at < EggImages.size() && EggImages[at]) ShowPicture(*EggImages[at], CrackedEggTexture);
  PlayEggHitAudio();
  if (IsGolden(index)) PlayGoldEffect();
  // Passing -1 means the chosen egg, and also that no other egg follows, so this burst starts the
  // cleanup.
  CarrotBurst(-1);
}

void UIFestiveEggPopup::PlayEggHitAudio() {
  // With an empty list there would be no valid index to draw.
  if (EggCrackSFX.empty()) return;
  const size_t pick = static_cast<size_t>(ResourceManager::rand().Next(static_cast<int32_t>(EggCrackSFX.size())));
  AudioManager::Play(AudioManager::ClipOrNone(EggCrackSFX[pick]), 0);
}

void UIFestiveEggPopup::PlayGoldEffect() {
  if (!goldPositions.empty()) AudioManager::Play(AudioManager::ClipOrNone(FindingGoldSFX), 0);
}

// The default parent is the row that lays out the eggs, so the item must ignore the layout or each
// carrot would push the eggs aside. It starts at the parent's centre and takes no taps.
GameObject& UIFestiveEggPopup::FlyingItem(const std::string& picture, float size) {
  GameObject& item = kit::MakePart(CarrotParent ? *CarrotParent : Object(), "Flying");
  item.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectTransform& rect = RectOf(item);
  rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rect.SetSizeDelta(Vec2(size));
  rect.SetAnchoredPosition(Vec2(0));
  Image& image = item.AddComponent<Image>();
  ShowPicture(image, picture);
  image.SetRaycastTarget(false);
  return item;
}

// The item flies out and turns at once, within half a second; `delay` holds back only the fade. A
// burst therefore scatters together and then vanishes piece by piece. The tweens hold a `Ref` and
// test it on each step, since the item can go with the popup before they end.
void UIFestiveEggPopup::TweenOutItem(GameObject& item, double delay) {
  const float angle = static_cast<float>(ResourceManager::rand().NextDouble() * 2 * M_PI);
  const Vec2 direction(std::cos(angle), std::sin(angle));
  const float width = CarrotParent ? RectOf(*CarrotParent).Size().x : 300.0f;
  // The distance is between 10 and 35 percent of the parent's width: at the fallback width of 300,
  // from 30 to 105.
  const float distance = width * static_cast<float>(0.1 + 0.25 * ResourceManager::rand().NextDouble());
  const Ref<GameObject> target = item;
  Tweens::Value<Vec2>(
      item, [target] { return target ? RectOf(*target).AnchoredPosition() : Vec2(0); },
      [target](Vec2 at) {
        if (target) RectOf(*target).SetAnchoredPosition(at);
      },
      direction * distance, 0.5)
      .Ease(Ease::OutCirc);
  // A turn of 60 to 225 degrees, with even odds for either direction.
  const float turn = static_cast<float>(60 + 165 * ResourceManager::rand().NextDouble()) * (Roll(0.5) ? 1.0f : -1.0f);
  Tweens::Value<Vec3>(
      item, [target] { return target ? target->GetTransform().LocalEulerAngles() : Vec3(0); },
      [target](Vec3 angles) {
        if (target) target->GetTransform().SetLocalEulerAngles(angles);
      },
      Vec3(0, 0, turn), 0.5)
      .Ease(Ease::OutCirc);
  // One number drives both effects: as alpha falls from 1 to 0, the scale grows from 1.0 to 1.2,
  // so the item swells while it fades.
  Tweens::Number(item, 1, 0, 0.5, [target](float alpha) {
    if (!target) return;
    target->GetTransform().SetLocalScale(Vec3(1.2f - 0.2f * alpha));
    if (Image* image = target->GetComponent<Image>()) {
      Color shade = image->GetColor();
      shade.a = alpha;
      image->SetColor(shade);
    }
  }).Delay(delay);
  AudioManager::Play(AudioLabel::ItemToInventory, static_cast<float>(delay + 0.3));
}

// Draws and pays one egg's rewards, then plays the show for them. The payment is made at once and
// does not wait for the animation. `eggIndex` is 0 to 2 when all three are opened in turn, where 2
// is the last, or -1 for a single chosen egg.
void UIFestiveEggPopup::CarrotBurst(int32_t eggIndex) {
  const bool last = eggIndex == -1 || eggIndex == 2;
  const int32_t egg = eggIndex == -1 ? ChosenEggIndex.value_or(0) : eggIndex;
  int32_t carrots = Between(EGG_CARROT_LOW, EGG_CARROT_HIGH);
  // Raised before the rare roll below, so this egg counts itself: with 200 opened earlier the
  // record reads 201 and passes the `> 200` test without luck.
  RecordsController::IncrementRecord(Record::FestiveEggs);
  bool stackable = Roll(EGG_STACKABLE_CHANCE);
  const PPSItem* ears = PPSItemManagerData::Instance()->bunnyEars.Get();
  // True only with a non-null `ears`, which is why the payment below can use the pointer untested.
  const bool rare = ears && ears->IsAvailableToPurchase() &&
                    (Roll(EGG_RAREITEM_CHANCE) || RecordsController::GetIntRecord(Record::FestiveEggs) > 200);
  if (IsGolden(egg)) {
    RecordsController::IncrementRecord(Record::GoldFestiveEggs);
    // Replaces the plain draw and does not add to it. The upper bound is exclusive, as in every
    // `Between` draw.
    carrots = Between(EGG_CARROT_GOLD_LOW, EGG_CARROT_GOLD_HIGH);
    // A golden egg gets a second try after a failed first one. If the first chance were 0.1, the
    // total would be 0.1 + 0.9 * 0.3 = 0.37.
    if (!stackable) stackable = Roll(0.3);
  }
  if (const BlockData* carrot = BlockManagerData::Instance()->Carrot.Get()) {
    GameData::AddBlockToInventory(*carrot, carrots, false, 1);
  }
  // Large bursts fade at twice the pace so that they don't drag on: the last of 12 carrots starts
  // to fade at 1.5 + 11 * 0.2 = 3.7 seconds, the last of 13 at 1.5 + 12 * 0.1 = 2.7.
  const double step = carrots <= 12 ? 0.2 : 0.1;
  for (int32_t i = 0; i < carrots; ++i) TweenOutItem(FlyingItem(CarrotTexture, CARROT_SIZE), 1.5 + i * step);
  // One second after the last carrot starts to fade. For 10 carrots that is 2.5 + 0.2 * 9 = 4.3
  // seconds.
  const double rewardDelay = 2.5 + step * (carrots - 1);
  if (stackable) {
    if (const PPSItem* foot = PPSItemManagerData::Instance()->rabbitsFoot.Get()) {
      PPSItemManager::IncrementItem(*foot, 1, false);
      if (GameData::IsAlive()) GameData::Instance()->updatePPS();
    }
    TweenOutItem(FlyingItem(StackableItem, CARROT_SIZE * 1.5f), rewardDelay);
    AudioManager::Play(AudioLabel::ChestItem, static_cast<float>(rewardDelay));
  }
  // The rare item is paid only at level 0, so a player who has it gets neither another nor its
  // animation.
  if (rare && ears->GetLevel() == 0) {
    PPSItemManager::IncrementItem(*ears, 1, false);
    TweenOutItem(FlyingItem(RareItem, CARROT_SIZE * 1.5f), rewardDelay);
    AudioManager::Play(AudioLabel::ChestItemSpecial, static_cast<float>(rewardDelay));
  }
  if (last) {
    // From here taps on the eggs are ignored, and `CreateFestiveEgg` may replace this popup where
    // it would otherwise make a new bundle wait. The extra half second is the length of the
    // extras' fade.
    LastEggBroken = true;
    StartRoutine(Cleanup(rewardDelay + 0.5));
  }
}

// Stops the popup from catching taps after one second, so the player can go on with the screen
// behind while the items still fade. A delay of 4.8 is split into 1 and 3.8 seconds, and the total
// stays the same.
Routine UIFestiveEggPopup::Cleanup(double delay) {
  if (delay > 1) {
    co_await Wait::Seconds(1);
    if (ClickBlocker) ClickBlocker->SetActive(false);
    if (EntirePopup) EntirePopup->SetBlocksRaycasts(false);
    co_await Wait::Seconds(delay - 1);
  } else {
    co_await Wait::Seconds(delay);
  }
  Remove();
}

// The advert that opens all three.

void UIFestiveEggPopup::AdOptionClicked() {
  // Once the eggs are being opened, a late tap on the offer does nothing.
  if (!AdEnabled || !Unopened()) return;
  if (EliteSubController::IsSubscribed()) {
    OpenAllEggs();
    return;
  }
  if (AdButton) AdButton->SetInteractable(false);
  AudioManager::Play(AudioLabel::TabClick, 0);
  // Each handler is taken off before it is added, because the button comes back after an advert
  // closed early and a second try would otherwise subscribe twice. All are in place before the
  // advert is asked for, so none of its events is missed.
  AdsController::AdCompletedEvent -= {this, &UIFestiveEggPopup::OnAdSuccess};
  AdsController::AdCompletedEvent += {this, &UIFestiveEggPopup::OnAdSuccess};
  AdsController::AdOpenedEvent -= {this, &UIFestiveEggPopup::OnAdOpen};
  AdsController::AdOpenedEvent += {this, &UIFestiveEggPopup::OnAdOpen};
  AdsController::AdClosedEvent -= {this, &UIFestiveEggPopup::OnAdClosed};
  AdsController::AdClosedEvent += {this, &UIFestiveEggPopup::OnAdClosed};
  AdsController::Instance()->ShowAdForPlacement(AdPlacements::EggPlacement);
  StartRoutine(WatchAd());
}

// Allows the advert 5.5 seconds in all to open, looking once after half a second and again at the
// end. On failure the handlers stay subscribed, so a completion that comes later still opens the
// eggs if the bundle is untouched.
Routine UIFestiveEggPopup::WatchAd() {
  co_await Wait::Seconds(0.5);
  if (AdOpened) co_return;
  co_await Wait::Seconds(5);
  if (AdOpened) co_return;
  // No advert came: the offer goes for this bundle.
  AudioManager::Play(AudioLabel::GenericError, 0);
  for (const Ref<CanvasGroup>& group : {AdArea1, AdAreaInteractable}) {
    if (group) group->SetAlpha(0);
  }
}

void UIFestiveEggPopup::OnAdSuccess(AdPlacements placement) {
  // The completion event is shared by all placements, and another one's reward must not open the
  // eggs.
  if (placement != AdPlacements::EggPlacement) return;
  AdSuccess = true;
  OpenAllEggs();
}

// Closing can be reported before completion, so the offer comes back only after two seconds
// without a success. If the success arrives in that time, `AdSuccess` stops the delayed call.
void UIFestiveEggPopup::OnAdClosed() {
  if (!AdOpened || AdSuccess) return;
  Tweens::Call(*this, 2, {this, [this] {
                            if (AdSuccess) return;
                            // Cleared so that the next try's `WatchAd` waits for a new opening and
                            // doesn't take the old one for it.
                            AdOpened = false;
                            for (const Ref<CanvasGroup>& group : {AdArea1, AdAreaInteractable}) {
                              if (group) group->SetAlpha(1);
                            }
                            if (AdButton) AdButton->SetInteractable(true);
                          }});
}

void UIFestiveEggPopup::OpenAllEggs() {
  if (!Unopened()) return;
  // Set before the routine starts its first wait. `ChosenEggIndex` stays empty on this path, so it
  // can't mark the bundle as taken.
  openingAll = true;
  StartRoutine(OpenAll());
}

// Each egg makes its own draws and counts as one opened egg. Only index 2 counts as last in
// `CarrotBurst`, so the popup stays up until the third egg has paid.
Routine UIFestiveEggPopup::OpenAll() {
  for (const Ref<CanvasGroup>& group : {AdArea1, AdAreaInteractable}) {
    if (group) group->SetAlpha(0);
  }
  for (int32_t egg = 0; egg < 3; ++egg) {
    co_await Wait::Seconds(CRACK_SECONDS);
    const auto at = static_cast<size_t>(egg);
    if (at < EggImages.size() && EggImages[at]) ShowPicture(*EggImages[at], CrackedEggTexture);
    PlayEggHitAudio();
    if (IsGolden(egg)) PlayGoldEffect();
    CarrotBurst(egg);
  }
}

// The handlers come off before the early return, as the advert events outlive the popup. While the
// game quits or changes scene nothing further is opened.
void UIFestiveEggPopup::OnDestroy() {
  EggsShown = false;
  AdsController::AdCompletedEvent -= {this, &UIFestiveEggPopup::OnAdSuccess};
  AdsController::AdOpenedEvent -= {this, &UIFestiveEggPopup::OnAdOpen};
  AdsController::AdClosedEvent -= {this, &UIFestiveEggPopup::OnAdClosed};
  if (GameLogic::IsQuitting || GameLogic::IsLoadingScene) return;
  UIScreen::OnDestroy();
  // One queued egg is opened per closing popup, oldest first, and that popup's own end takes the
  // next. Pending bundles get their turn only when the queue is empty.
  if (!eggQueue.empty()) {
    const EasterEggUILocations next = eggQueue.front();
    eggQueue.pop_front();
    CreateFestiveEggFromUI(next);
    return;
  }
  if (GameLogic::IsAlive()) {
    // The delayed call runs on `GameLogic` and captures nothing, because this popup will be gone
    // when it fires.
    GameLogic::Instance()->StartCoroutineWithDelay(Callback<>::Unowned([] {
                                                     if (GameData::IsAlive())
                                                       GameData::Instance()->CheckForPendingEggBundlesToShow();
                                                   }),
                                                   0.25f);
  }
}

// The hidden eggs.

void UIHiddenEggBundle::Awake() {
  if (EggRoot) EggRoot->SetActive(false);
}

void UIHiddenEggBundle::Start() { StartRoutine(Begin()); }

Routine UIHiddenEggBundle::Begin() {
  // The frame's wait lets `AddHiddenEgg` finish filling in the fields, among them the location
  // that the check reads.
  co_await Wait::NextFrame();
  if (EggRoot) EggRoot->SetActive(false);
  CheckToEnableEgg();
  if (const Ref<EventController> events = EventController::Instance()) {
    // Listening for event updates lets the egg appear on a screen that was already open when its
    // location became enabled.
    events->OnSpecialEventUpdate -= {this, &UIHiddenEggBundle::CheckToEnableEgg};
    events->OnSpecialEventUpdate += {this, &UIHiddenEggBundle::CheckToEnableEgg};
  }
}

void UIHiddenEggBundle::OnDestroy() {
  if (EventController::IsAlive()) {
    EventController::Instance()->OnSpecialEventUpdate -= {this, &UIHiddenEggBundle::CheckToEnableEgg};
  }
}

// Only ever switches the egg on. `shown` makes repeated updates harmless, as they would otherwise
// start a second swing on the same egg; a tap clears it again.
void UIHiddenEggBundle::CheckToEnableEgg() {
  if (shown || !GameData::IsEasterEggLocationEnabled(EggLocEnum)) return;
  shown = true;
  if (EggRoot) EggRoot->SetActive(true);
  if (AnimatePingPong && EggImageRect) {
    GameObject& egg = EggImageRect->Object();
    // Starting at one extreme makes the swing even on both sides of upright, from plus to minus
    // `AnimateRotateAmount`.
    egg.GetTransform().SetLocalEulerAngles(Vec3(0, 0, AnimateRotateAmount));
    const Ref<GameObject> target = egg;
    Tweens::Value<Vec3>(
        egg, [target] { return target ? target->GetTransform().LocalEulerAngles() : Vec3(0); },
        [target](Vec3 angles) {
          if (target) target->GetTransform().SetLocalEulerAngles(angles);
        },
        Vec3(0, 0, -AnimateRotateAmount), AnimateTime)
        .Ease(Ease::InOutSine)
        .PingPong(-1);
  }
}

// With a bundle popup already up, the egg waits in the queue; else its bundle opens now. Both ways
// mark the location found. Clearing `shown` at the end keeps a second tap from paying again.
void UIHiddenEggBundle::EggClicked() {
  if (!shown) return;
  UIScreenManager& screens = *UIScreenManager::Instance();
  if (screens.GetActiveScreenInStack(UIFestiveEggPopup::ScreenName)) {
    UIFestiveEggPopup::QueueHiddenEgg(EggLocEnum);
  } else {
    // The return to the root goes first, while the new bundle's popup is not up yet.
    if (ShouldReturnToRoot) screens.CheckBackToRoot();
    UIFestiveEggPopup::CreateFestiveEggFromUI(EggLocEnum);
  }
  shown = false;
  if (EggRoot) EggRoot->SetActive(false);
  RecordsController::IncrementRecord(Record::HiddenEggsCollected);
}

// Builds two objects: a holder with the component, which stays active, and the visible egg inside
// it, which is switched on and off. The component can thus keep listening while its egg is hidden.
UIHiddenEggBundle& AddHiddenEgg(GameObject& parent, EasterEggUILocations loc, bool returnToRoot, bool top) {
  GameObject& holder = kit::MakePart(parent, "HiddenEgg");
  holder.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  auto& egg = holder.AddComponent<UIHiddenEggBundle>();
  egg.EggLocEnum = loc;
  egg.ShouldReturnToRoot = returnToRoot;
  egg.AnimatePingPong = true;
  // Tucked into a corner of what holds it, small enough to be missed at a glance.
  GameObject& root = kit::MakePart(holder, "Egg");
  RectTransform& rect = RectOf(root);
  // By default it sits up beside the window's title, where nothing else takes taps.
  const Vec2 corner = top ? Vec2(1, 1) : Vec2(0, 1);
  rect.SetAnchors(corner, corner);
  rect.SetSizeDelta(Vec2(36));
  // With `top` the egg sits inside the parent's top right corner; by default it is lifted 34 above
  // the top left one.
  rect.SetAnchoredPosition(top ? Vec2(-22, -22) : Vec2(22, 34));
  Image& image = root.AddComponent<Image>();
  ShowPicture(image, "events/egg_hidden");
  auto& button = root.AddComponent<Button>();
  button.OnClick += {egg, &UIHiddenEggBundle::EggClicked};
  egg.EggRoot = root;
  egg.EggImageRect = image;
  root.SetActive(false);
  RectTransform& holderRect = RectOf(holder);
  // The holder is stretched over its whole parent, so the egg's corner anchors land on the
  // parent's corners.
  holderRect.SetAnchors(Vec2(0), Vec2(1));
  holderRect.SetSizeDelta(Vec2(0));
  return egg;
}

// Where the eggs hide.

namespace {

struct HidingPlace {
  EasterEggUILocations loc;
  const char* screen;
  /// Popups that are in the middle of something stay up when their egg is tapped.
  bool returnToRoot = true;
};

using E = EasterEggUILocations;
// This table alone decides where an egg hides; the location names don't tell, as `SkillTree` is on
// the social screen. `UpdatePopup` has no row because `BuildEggEventScreen` places that egg
// itself.
constexpr HidingPlace PLACES[] = {
    {E::About, "AboutScreen"},
    {E::ZellCode, "RedeemCodePopup"},
    {E::Prestige, "PlayerEquipMenu"},
    {E::RunicStore, "StoreScreen"},
    {E::BiomeMenu, "BiomeScreen"},
    {E::SkillTree, "SocialScreen"},
    {E::FurnaceBlockSelect, "UIFurnaceBlockSelectScreen"},
    {E::HelmInfo, "GearInfoPopup"},
    {E::ShovelInfo, "PPSItemInfoPopup"},
    {E::PandaInfo, "MythicalBlockPopup"},
    {E::BunnyBossInfo, "BossRushScreen"},
    {E::ArtifactInfo, "ChestScreen"},
    {E::LangSelect, "FAQScreen"},
    {E::TrophyModal, "TrophyModal", false},
    {E::SpendRunicPop, "InboxScreen"},
    {E::BossChestRoom, "ChestOpenPopup", false},
    {E::BadgeListMenu, "SeasonalBadgePopup"},
    {E::BadgeProgressMenu, "UISeasonalProgressScreen"},
    {E::HotPotato, "DiscoveryWheelPopup", false},
    {E::AnvilConfirmationPopup, "UIBlockRoulette", false},
    {E::EnderShop, "LeaderboardScreen"},
    {E::PickSinkMenu, "InventoryMenu"},
    {E::CooldownPopout, "DailyReward", false},
};

bool HasEggOf(const GameObject& root, EasterEggUILocations loc) {
  // Inactive objects are searched too, since an egg that waits or was tapped is switched off but
  // still belongs to its screen.
  for (const UIHiddenEggBundle* egg : root.GetComponentsInChildren<UIHiddenEggBundle>(true)) {
    if (egg->EggLocEnum == loc) return true;
  }
  return false;
}

// Adds eggs as a screen is shown, so the screens' own builders need not know of the hunt. A screen
// shown again keeps its egg and gets no second one. Framed screens take it in their body, others
// on their root object.
void ScreenShown(const std::string& name) {
  for (const HidingPlace& place : PLACES) {
    if (name != place.screen || !GameData::IsEasterEggLocationEnabled(place.loc)) continue;
    UIScreen* screen = UIScreenManager::Instance()->GetActiveScreen(name);
    if (!screen || HasEggOf(screen->Object(), place.loc)) continue;
    const auto* frame = screen->Object().GetComponent<kit::Framed>();
    AddHiddenEgg(frame ? frame->Body() : screen->Object(), place.loc, place.returnToRoot);
  }
}

}  // namespace

void HiddenEggPlaces::Watch() {
  const Ref<UIScreenManager> screens = UIScreenManager::Instance();
  if (!screens) return;
  // Removed first, so that calling this twice still leaves one handler and each show is handled
  // once. Without a screen manager nothing is watched.
  screens->OnScreenShow -= &ScreenShown;
  screens->OnScreenShow += &ScreenShown;
}

// Gives an empty string for a location without a row, such as `UpdatePopup`.
std::string HiddenEggPlaces::ScreenOf(EasterEggUILocations loc) {
  for (const HidingPlace& place : PLACES) {
    if (place.loc == loc) return place.screen;
  }
  return {};
}

// The event screen.

void UIEggEventStatus::Start() {
  Refresh();
  if (EggBundleRect) {
    const Ref<GameObject> target = EggBundleRect->Object();
    Tweens::Value<Vec3>(
        *target, [target] { return target ? target->GetTransform().LocalEulerAngles() : Vec3(0); },
        [target](Vec3 angles) {
          if (target) target->GetTransform().SetLocalEulerAngles(angles);
        },
        Vec3(0, 0, -24), 2)
        .Ease(Ease::InOutSine)
        .PingPong(-1);
  }
}

// Exactly one of the two texts shows: the instructions until the event's info popup has been seen,
// then the progress. With no active season `payload` is null and the instructions show. The count
// is written in both cases, so it is current when the texts swap.
void UIEggEventStatus::Refresh() {
  const EventPayload* payload = EventController::Instance()->ActiveSeasonPayload();
  const bool seen = payload && UIEventInfoPopup::HasPopupBeenSeen(*payload);
  if (EggInfoStartRoot) EggInfoStartRoot->SetActive(!seen);
  if (EggInfoInProgressRoot) EggInfoInProgressRoot->SetActive(seen);
  if (EggInfoInProgressText) {
    kit::Words("EGG_HUNT/PROGRESS", {{"NUM", UIFestiveEggPopup::HiddenEggsCollectedProgress()}})
        .ShowOn(*EggInfoInProgressText);
  }
}

void UIEggEventStatus::CollectEgg() {
  if (GameData::IsEasterEggLocationEnabled(EasterEggUILocations::UpdatePopup)) {
    UIFestiveEggPopup::CreateFestiveEggFromUI(EasterEggUILocations::UpdatePopup);
    // The egg just collected changed the count, so the text is written again.
    Refresh();
  }
}

void UIEggEventScreen::Show() {
  UIScreen::Show();
  // `Start` refreshes only once, but eggs are found on other screens in between, so every show
  // brings the count up to date.
  if (auto* status = Object().GetComponentInChildren<UIEggEventStatus>()) status->Refresh();
}

// The templates.

namespace {

// The lists filled here run in parallel: entry `i` of the images, glows and buttons is the same
// egg, and that index is also what `goldPositions` and `EggTapped` use.
void BuildEggPopup(GameObject& root) {
  auto& popup = kit::Popup<UIFestiveEggPopup>(root, "EGG_HUNT/BUNDLE_TITLE");
  popup.isModal = true;
  popup.EntirePopup = root.GetOrAddComponent<CanvasGroup>();
  popup.ClickBlocker = popup.Frame().CloseButton().Object();
  // The player can't close the popup by hand; `Cleanup` removes it after the last egg.
  popup.Frame().CloseButton().Object().SetActive(false);
  popup.EggTextures = {"events/egg_1", "events/egg_2", "events/egg_3", "events/egg_4"};
  auto body = kit::Column(popup.Body());
  body.Body("EGG_HUNT/BUNDLE_BODY", Tone::Text);
  auto eggs = body.Row();
  eggs.Object().SetName("Eggs");
  popup.CarrotParent = eggs.Object();
  for (int32_t i = 0; i < 3; ++i) {
    GameObject& cell = kit::MakePart(eggs.Object(), "Egg" + std::to_string(i));
    kit::Fix(cell, {EGG_SIZE, EGG_SIZE}, {1, 0});
    Image& glow = kit::MakeGlow(cell);
    glow.Object().SetName("Gold");
    kit::ShowGlow(glow, "events/egg_gold", Theme::Of(Tone::Picks));
    Image& egg = kit::MakePicture(cell, "events/egg_1");
    // The egg itself takes the finger.
    egg.SetRaycastTarget(true);
    auto& button = cell.AddComponent<Button>();
    // The loop's index is captured by value, so each button reports its own egg, and the `Ref` is
    // tested in case the popup is gone.
    button.OnClick += {popup, [target = Ref<UIFestiveEggPopup>(popup), i] {
                         if (target) target->EggTapped(i);
                       }};
    popup.EggImages.emplace_back(egg);
    popup.GoldEggEffects.emplace_back(glow);
    popup.EggButtons.emplace_back(button);
  }
  auto ad = body.Column();
  ad.Object().SetName("AdArea");
  popup.AdArea1 = ad.Object().AddComponent<CanvasGroup>();
  // Both names share one group here, so the loops over the two set the same alpha twice, to no
  // effect.
  popup.AdAreaInteractable = popup.AdArea1;
  popup.AdButton =
      ad.Button("EGG_HUNT/OPEN_ALL", {popup, &UIFestiveEggPopup::AdOptionClicked}, Tone::Energy, "ui/advert");
  popup.AdButton->Object().SetName("OpenAll");
  popup.EliteAdImage = ad.Caption("EGG_HUNT/ELITE_FREE", Tone::Runic).Object();
}

void BuildEggEventScreen(GameObject& root) {
  auto& screen = kit::Page<UIEggEventScreen>(root, "EGG_HUNT/TITLE");
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen.Body());
  // The status sits on the body, inside the screen's object, where `UIEggEventScreen::Show` looks
  // for it among the children.
  auto& status = body.Object().AddComponent<UIEggEventStatus>();
  auto card = body.Card();
  status.EggBundleRect = card.Picture("events/egg_bundle", Theme::IconSize * 2);
  auto start = card.Column();
  start.Object().SetName("HowToPlay");
  start.Body("EGG_HUNT/START_BODY", Tone::Text);
  status.EggInfoStartRoot = start.Object();
  auto progress = card.Column();
  progress.Object().SetName("Found");
  status.EggInfoInProgressText = progress.Heading(kit::Literal(""));
  progress.Body("EGG_HUNT/PROGRESS_BODY");
  status.EggInfoInProgressRoot = progress.Object();
  body.Space();
  // The first hidden egg waits right here, for a player who reads the screen to the end.
  AddHiddenEgg(card.Object(), EasterEggUILocations::UpdatePopup, false, true);
}

}  // namespace

void RegisterEggHuntTemplates() {
  // The key is the location prefix plus the class's own `ScreenName`, the same name the popup is
  // shown by, so the two can't drift apart.
  const std::string& at = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(at + UIFestiveEggPopup::ScreenName, BuildEggPopup);
  Resources::RegisterTemplate(at + UIEggEventScreen::ScreenName, BuildEggEventScreen);
}
