/*
 * Offers the player calls to action, such as social links, invites and a season's new offer, as
 * small icon buttons in a column at the right edge of the wall. A repeating timer runs `Check`,
 * which spawns at most one new line per run from the calls whose conditions hold. A click leads to
 * a popup or straight to the action; accepting marks the call complete and pays its reward, while
 * dismissing snoozes it for some days. Progress lives in the save, and the lines on show in
 * `CTALines`. `LateUpdate` hides the column with the wall and moves it clear of the cards there.
 */
#include "platform/cta/UICTAController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "economy/currencies/PremiumCurrencies.h"
#include "economy/currencies/ui/UIRunicRewardAnimation.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/Files.h"
#include "engine/host/Application.h"
#include "engine/input/Input.h"
#include "events/EventController.h"
#include "foundation/ResourceManager.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/GameLogic.h"
#include "game/Record.h"
#include "game/RecordsController.h"
#include "mining/BiomeData.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "platform/AgeGate.h"
#include "platform/rating/UIRatePopup.h"
#include "platform/social/SocialInvites.h"
#include "platform/social/UIFriendInvitePickaxePopup.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "ui/GUIextensions.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/about/LinkSettings.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/behaviours/UIWallOverlay.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Grid.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Room.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

using CTA = ConditionalCTA;

constexpr float FIRST_CHECK = 15;
constexpr float CHECK_INTERVAL = 60;
// The highest value that `SuspendCTA` lets the snooze index reach.
constexpr int32_t LAST_SNOOZE_INDEX = 5;
constexpr int SETTINGS_ACCOUNT_TAB = 2;
// Sizes here are in canvas units; `KeepUnderTheCards` multiplies them by the canvas scale to
// compare them with screen pixels.
constexpr float LINE_SIZE = 56;
constexpr float RUNIC_BADGE = 22;
constexpr float FRAME_PADDING = 8;
/// From the right edge, and down from the top, where the column stands first: clear of the header and the tracker.
constexpr float FRAME_EDGE = 6, FRAME_DOWN = Theme::HeaderHeight + 150;

/// The side of the lines' frame that holds `lines` lines one above the other.
float FrameSide(int lines) { return lines * LINE_SIZE + (lines - 1) * Theme::Gap + 2 * FRAME_PADDING; }

/// The legacy number of the highest biome unlocked: Plain 0, Desert 1, Snow 2, Cave 3, ...
int32_t TopBiome() {
  const BiomeData* top = BiomeController::TopBiomeUnlocked();
  // With no biome unlocked the answer is 0, the same as for the first one, so the conditions that
  // ask for Desert or later fail.
  return top ? static_cast<int32_t>(top->biomeType) : 0;
}

int32_t ChestsOpened() { return RecordsController::GetIntRecord(Record::ChestsOpened); }

// An empty reference counts as not locked, so a call that would give that pickaxe is not offered
// when the data names none.
bool Locked(ContentRef<PickaxeData> PickaxeControllerData::* which) {
  const PickaxeData* pickaxe = (PickaxeControllerData::Instance()->*which).Get();
  return pickaxe && pickaxe->IsLocked();
}

// Compares enum numbers, so it holds only while the biomes are numbered in the order they are
// unlocked.
bool AtLeast(Biomes biome) { return TopBiome() >= static_cast<int32_t>(biome); }

/// The shown-when column of the calls that the check tries.
bool ConditionHolds(CTA cta) {
  switch (cta) {
    case CTA::SocialTwitter:
      return AtLeast(Biomes::Desert) && ChestsOpened() >= 15;
    case CTA::SocialInstagram:
      return AtLeast(Biomes::Snow) && ChestsOpened() >= 30;
    case CTA::SocialFacebook:
      return AtLeast(Biomes::Cave) && ChestsOpened() >= 50;
    case CTA::SocialDiscord:
      return AtLeast(Biomes::Nether) && ChestsOpened() >= 60;
    case CTA::SocialReddit:
      return AtLeast(Biomes::Mesa);
    case CTA::InviteFriend:
      return AtLeast(Biomes::Ocean);
    case CTA::InviteFriendsPickaxe:
      return AtLeast(Biomes::Desert) && ChestsOpened() >= 10 && Locked(&PickaxeControllerData::friendInvitePickaxe);
    case CTA::SocialBrewdash:
      return AtLeast(Biomes::Cave) && Locked(&PickaxeControllerData::coffeePickaxe);
    case CTA::SocialFusewright:
      return AtLeast(Biomes::Cave) && Locked(&PickaxeControllerData::fusewrightPickaxe);
    case CTA::EmailLink:
      return AtLeast(Biomes::Cave) && !AgeGate::IsKnownChild();
    case CTA::SocialFusewrightSteamReview:
    case CTA::SocialVantorksWishlist:
      return SaveData::Instance().prestigeLevel >= 1;
    default:
      // A call without a case here can never come up through `TryCTA`. The season offer is such a
      // call: `Check` spawns it directly.
      return false;
  }
}

/// The running season's run, when the player has not yet looked at its new offer.
const EventPayload* UnseenSeasonOffer() {
  // The controller must be alive before its instance is dereferenced below.
  if (!EventController::IsAlive() || !AtLeast(Biomes::Desert)) return nullptr;
  const EventController& events = *EventController::Instance();
  const EventPayload* payload = events.ActiveSeasonPayload();
  if (!events.ACTIVE_SEASON || !payload) return nullptr;
  const auto& seen = SaveData::Instance().CTASeenEventSpecialOffers;
  // Seen offers are remembered by the id of the run, so a run with another id brings the call up
  // again.
  return std::ranges::find(seen, EventPayloads::GetUniqueID(*payload)) == seen.end() ? payload : nullptr;
}

void OpenLink(const std::string& url) { LinkSettings::OpenURL(url); }

/// What accepting each call does, beyond marking it done.
void AcceptedAction(CTA cta) {
  const LinkSettings& links = LinkSettings::Get();
  switch (cta) {
    case CTA::SocialTwitter:
      OpenLink(links.TwitterURL);
      break;
    case CTA::SocialInstagram:
      OpenLink(links.InstagramURL);
      break;
    case CTA::SocialFacebook:
      OpenLink(links.FacebookURL);
      break;
    case CTA::SocialDiscord:
      OpenLink(links.DiscordURL);
      break;
    case CTA::SocialReddit:
      OpenLink(links.RedditURL);
      break;
    case CTA::InviteFriend:
      SocialInvitesController::ShowFriendInvite();
      break;
    case CTA::SocialLarkspin:
      OpenLink(links.LarkspinURL);
      break;
    case CTA::SocialBrewdash:
      OpenLink(links.BrewdashURL);
      break;
    case CTA::SocialFusewright:
    case CTA::SocialFusewrightPreReg:
      OpenLink(links.FusewrightURL);
      break;
    case CTA::SocialFusewrightWishlist:
    case CTA::SocialFusewrightSteamReview:
      OpenLink(links.FusewrightSteamURL);
      break;
    case CTA::SocialVantorksWishlist:
      OpenLink(links.VantorksSteamURL);
      break;
    case CTA::SpecialOfferNew:
      // The run is looked up again because the season may have ended since the line appeared; then
      // nothing is noted as seen and only the store opens.
      if (const EventPayload* payload = UnseenSeasonOffer()) {
        SaveData::Instance().CTASeenEventSpecialOffers.push_back(EventPayloads::GetUniqueID(*payload));
      }
      UIScreenManager::Instance()->BackToRoot();
      UIScreenManager::Instance()->Show("UIStoreScreen");
      break;
    default:
      // The friend invite pickaxe and the e-mail link end here: the first is unlocked in
      // `MarkCTAComplete`, the second is handled in `CTAAction`.
      break;
  }
}

}  // namespace

void ConditionalCTADefinition::Describe(Archive& archive) {
  archive("ctaType", ctaType);
  archive("icon", icon);
  archive("useCornerRunicSpinner", useCornerRunicSpinner);
  archive("showIconInPopup", showIconInPopup);
  archive("popupTitleKey", popupTitleKey);
  archive("popupBodyKey", popupBodyKey);
  archive("popupButtonKey", popupButtonKey);
}

void CTAManagerData::Describe(Archive& archive) { archive("CTADefinitions", CTADefinitions); }

const CTAManagerData& CTAManagerData::Get() {
  // Read once, on first use, and kept for the life of the program. A failed read is logged rather
  // than thrown, and the game goes on with whatever was filled in by then.
  static const CTAManagerData data = [] {
    CTAManagerData read;
    try {
      FromJson(ReadFile(Paths::Asset("data/config/CTAManagerData.json")), read, JsonOptions::Content(),
               "CTAManagerData.json");
    } catch (const std::exception& error) {
      Log::Error("the calls to action could not be read: {}", error.what());
    }
    return read;
  }();
  return data;
}

// The first definition of a type wins. Null means that the call is not configured, and `SpawnCTA`
// then shows nothing.
const ConditionalCTADefinition* CTAManagerData::Find(ConditionalCTA type) const {
  for (const ConditionalCTADefinition& definition : CTADefinitions) {
    if (definition.ctaType == type) return &definition;
  }
  return nullptr;
}

// A reference into the live save: whatever is changed through it becomes part of the player's save
// data.
OrderedMap<ConditionalCTA, ConditionalCTAData>& UICTAController::CTAData() { return SaveData::Instance().CTAData; }

int32_t UICTAController::Today() { return UIRatePopup::Today(); }

void UICTAController::Start() {
  // The first check comes a minute or so into the session: the delay only opens the gate to the interval.
  TimerController::AddStartTimer(CTATIMERNAME, FIRST_CHECK, CHECK_INTERVAL, true, Callback<>::Unowned(&CheckForCTAs));
  // Only missing records are added, so earlier progress and snoozes stay as they are. A call
  // without a record is never due, which makes this step necessary for newly configured types.
  for (const ConditionalCTADefinition& definition : CTAManagerData::Get().CTADefinitions) {
    if (!CTAData().contains(definition.ctaType)) CTAData()[definition.ctaType] = {.ctaType = definition.ctaType};
  }
  RefreshBackgroundUI();
}

void UICTAController::OnDestroy() {
  // The timer controller may already be gone when the scene is torn down. The name and callback
  // must match those given in `Start` for the subscription to be found.
  if (TimerController::IsAlive()) TimerController::StopAndUnsubscribe(CTATIMERNAME, Callback<>::Unowned(&CheckForCTAs));
}

void UICTAController::LateUpdate() {
  if (!RootTransform) return;
  const bool shown = UIHUDController::WallInView();
  // Acts only on a change, so the lines are not switched and the frame not resized on every frame.
  if (RootTransform->ActiveSelf() != shown) {
    RootTransform->SetActive(shown);
    RefreshBackgroundUI();
  }
  // With no line in it, or hidden with the wall, the column shows nothing, and where it stands matters to no one.
  if (ButtonBackground && ButtonBackground->ActiveSelf()) KeepUnderTheCards();
}

void UICTAController::KeepUnderTheCards() {
  if (!LinesFrame) return;
  // Works out how far down the frame should stand and in how many columns, from the screen
  // rectangles of the cards. Screen rectangles have y growing upward and measure pixels, while
  // `down`, `most` and `step` count canvas units downward, hence the conversions by `scale`.
  RectTransform& frame = RectOf(*LinesFrame);
  const Canvas* canvas = LinesFrame->GetComponentInParent<Canvas>();
  const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
  // At least one line is assumed, so that the loop below runs and the frame has a real size.
  const int lines = std::max(LinesShown(), 1);
  // From its own place down the right edge, it steps down under each card on the wall that stands in its way (the
  // goal grows a line for some blocks), top to bottom. Upright it goes no further than the middle of the screen, over
  // the ability bar and the menu bar; sideways the edge is wall down to the foot, and the column may go as low as
  // leaves it whole on screen, standing in more columns side by side when one is too tall for the room under the
  // cards. It moves only when that place changes, so that a still screen stays still.
  const float current = -frame.AnchoredPosition().y;
  const Rect now = kit::ScreenRectOf(frame);
  // `top` is where the upper edge would be if the frame stood at its first place, not where it is
  // now. With the frame 40 units lower at a scale of 2, 80 pixels are added back. Starting afresh
  // each time lets the column climb again once a card has gone.
  const float right = now.x + now.width, top = now.y + now.height + (current - FRAME_DOWN) * scale;
  const bool sideways = Input::IsLandscape();
  const float screen = Canvases::ScreenSize().y / scale;
  int columns = 1;
  float down = FRAME_DOWN;
  for (; columns <= (sideways ? lines : 1); ++columns) {
    // Rounded up: five lines in two columns need (5 + 1) / 2 = 3 rows.
    const int rows = (lines + columns - 1) / columns;
    const Vec2 size = {FrameSide(columns), FrameSide(rows)};
    // The lowest offset allowed. It is never less than the starting one, so on a very short screen
    // the steps below become 0 rather than negative.
    const float most = std::max(FRAME_DOWN, sideways ? screen - FRAME_EDGE - size.y : screen / 2);
    Rect at{right - size.x * scale, top - size.y * scale, size.x * scale, size.y * scale};
    // Only a card across its column, between its own place and the lowest it may go, can be in its way; a pixel more
    // each way leaves none out to rounding.
    const float reach = std::abs(most - FRAME_DOWN) * scale;
    const Rect column{at.x - 1, at.y - reach - 1, at.width + 2, at.height + 2 * reach + 2};
    std::vector<Rect> cards = kit::KeptInSight::Shown(column);
    // The card with the highest lower edge comes first. The frame only ever moves down, so each
    // step is taken before the cards further below are tested against the new place.
    std::sort(cards.begin(), cards.end(), [](const Rect& a, const Rect& b) { return a.y > b.y; });
    down = FRAME_DOWN;
    bool clear = true;
    for (const Rect& card : cards) {
      const bool across = card.x < at.x + at.width && at.x < card.x + card.width;
      const bool inWay = card.y < at.y + at.height && at.y < card.y + card.height;
      if (!across || !inWay) continue;
      // Enough to bring the frame's upper edge half a gap below the card, but not past the limit.
      // With the edge at 900, the card's foot at 860 and a scale of 2, that is 20 units plus the
      // half gap.
      const float step = std::min(most - down, (at.y + at.height - card.y) / scale + Theme::Gap / 2);
      down += step;
      at.y -= step * scale;
      // Still overlapping after the step means that the limit cut it short, so this number of
      // columns does not fit.
      if (card.y < at.y + at.height && at.y < card.y + card.height) clear = false;
    }
    // The last number of columns is accepted even when a card still overlaps, as nothing further
    // is left to try. Leaving by `break` also keeps `columns` at the number that `down` was worked
    // out for.
    if (clear || columns == (sideways ? lines : 1)) break;
  }
  // The new count is stored first, because `RefreshBackgroundUI` sizes the frame from it.
  if (columns != Columns) {
    Columns = columns;
    RefreshBackgroundUI();
  }
  // The small tolerance keeps rounding in the conversion to pixels and back from moving the frame
  // again and again.
  if (std::abs(down - current) > 0.01f) frame.SetAnchoredPosition({-FRAME_EDGE, -down});
}

// A line whose object is already marked for destruction no longer counts, though its reference may
// still be in the map.
int UICTAController::LinesShown() const {
  int shown = 0;
  for (const auto& [type, line] : CTALines) shown += line && !line->Object().IsDoomed() ? 1 : 0;
  return shown;
}

void UICTAController::CheckForCTAs() {
  // The timer calls a static function, so it may fire when there is no controller or no save to
  // work on.
  if (!IsAlive() || !SaveData::HasInstance()) return;
  Instance()->Check();
  Instance()->RefreshBackgroundUI();
}

static ConditionalCTAData* RecordOf(CTA cta) {
  auto& records = UICTAController::CTAData();
  const auto found = records.find(cta);
  return found == records.end() ? nullptr : &found->second;
}

bool UICTAController::Due(CTA cta) const {
  const ConditionalCTAData* record = RecordOf(cta);
  return record && !record->completed && ConditionHolds(cta);
}

// True only when a new line really appeared. A call that is due but already on the wall, or still
// snoozed, gives false, so `Check` goes on to the next one.
bool UICTAController::TryCTA(CTA cta) { return Due(cta) && SpawnCTA(cta); }

void UICTAController::Check() {
  // Offline nothing new is spawned, but lines already on the wall stay.
  if (Application::IsOffline()) return;
  // The order is the priority. Each run stops at the first line it spawns, so when several calls
  // become due together they appear one check apart.
  for (CTA cta : {CTA::InviteFriendsPickaxe, CTA::SocialTwitter, CTA::SocialInstagram, CTA::SocialFacebook,
                  CTA::SocialDiscord, CTA::SocialReddit, CTA::InviteFriend, CTA::SocialBrewdash}) {
    if (TryCTA(cta)) return;
  }
  if (TryCTA(CTA::SocialFusewright)) return;
  if (TryCTA(CTA::SocialVantorksWishlist) || TryCTA(CTA::SocialFusewrightSteamReview)) return;
  if (TryCTA(CTA::EmailLink)) return;
  // Reached only when nothing above was spawned. It skips `Due`, so a completed record from an
  // earlier season does not hold back the offer of a new one.
  if (UnseenSeasonOffer()) SpawnCTA(CTA::SpecialOfferNew);
}

bool UICTAController::SpawnCTA(CTA cta) {
  // An entry whose line has been destroyed does not block a new one.
  if (const auto line = CTALines.find(cta); line != CTALines.end() && line->second) return false;
  ConditionalCTAData* record = RecordOf(cta);
  if (record && record->snoozing) {
    const auto& table = GameBalance::gameBalance().CTASuspendMap;
    // Raised to 0 before the cast, because a negative number would turn into a huge `size_t`.
    const size_t index = static_cast<size_t>(std::max(0, record->currentSnoozeMapIndex));
    const int32_t days = table.empty() ? 0 : table[index < table.size() ? index : 0];
    // With a wait of 3 days, a call dismissed on day 100 stays away on days 101 and 102 and may
    // return on day 103. An empty table gives 0 days and so no wait.
    if (std::abs(Today() - record->lastSnoozeDayOfTheYear) < days) return false;
    record->snoozing = false;
  }
  const ConditionalCTADefinition* definition = CTAManagerData::Get().Find(cta);
  if (!definition || !RootTransform) return false;
  // Made without a click handler; that is attached below, once the line component it calls exists.
  Button& button = kit::Stack(*RootTransform).Button(kit::Literal(""), nullptr, Tone::Card, definition->icon);
  button.Object().SetName("CTA-" + std::string(EnumName(cta)));
  kit::Fix(button.Object(), Vec2(LINE_SIZE), {0, 0});
  UICTALine& line = button.Object().AddComponent<UICTALine>();
  // The button's own picture must be found before the runic one is added, since that is a child
  // with an image too and would be taken for the icon.
  for (GameObject* child : button.Object().Children()) {
    if (auto* picture = child->GetComponent<Image>()) line.icon = *picture;
  }
  if (definition->useCornerRunicSpinner) {
    // A slowly turning runic crystal in the corner: accepting pays runic dust.
    Image& runic = kit::MakePicture(button.Object(), "ui/runic");
    GameObject& spinner = runic.Object();
    spinner.SetName("RunicSpinner");
    // Taken out of the button's layout, so that the anchors below can pin it to the upper right
    // corner.
    spinner.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    RectOf(spinner).SetAnchors(Vec2(1), Vec2(1));
    RectOf(spinner).SetPivot(Vec2(0.5f));
    RectOf(spinner).SetAnchoredPosition({-8, -8});
    RectOf(spinner).SetSizeDelta(Vec2(RUNIC_BADGE));
    // Clicks on the badge must reach the button underneath.
    runic.SetRaycastTarget(false);
    spinner.AddComponent<RotateOverTime>().rotatePerSecond = {0, 0, -60};
    line.runicSpinRoot = spinner;
  }
  button.OnClick += {line, &UICTALine::CTAClick};
  line.SetupLine(*definition);
  // Stored before the refresh below, which counts the lines in this map to size the frame and show
  // the background.
  CTALines[cta] = line;
  // The chime of the tutorials' hints: a call to action is a hint of the same kind.
  AudioManager::Play(AudioLabel::Tutorial, 0);
  RefreshBackgroundUI();
  return true;
}

// Puts the call off without completing it. Each dismissal moves the index one entry further
// through the table of waits: from 0, five dismissals reach 5, and a sixth leaves it there.
void UICTAController::SuspendCTA(CTA cta) {
  ConditionalCTAData* record = RecordOf(cta);
  if (!record) return;
  record->snoozing = true;
  record->lastSnoozeDayOfTheYear = Today();
  record->currentSnoozeMapIndex = std::min(record->currentSnoozeMapIndex + 1, LAST_SNOOZE_INDEX);
}

void UICTAController::MarkCTAComplete(CTA cta, float rewardDelay) {
  ConditionalCTAData* record = RecordOf(cta);
  // A call already completed returns here, so its reward cannot be paid twice.
  if (!record || record->completed) return;
  // Done ahead of the reward lookup, so the pickaxe does not depend on the call having a runic
  // reward. One unlocked by other means in the meantime is left alone.
  if (cta == CTA::InviteFriendsPickaxe) {
    if (PickaxeData* pickaxe = PickaxeControllerData::Instance()->friendInvitePickaxe.Get();
        pickaxe && pickaxe->IsLocked()) {
      PickaxeController::Instance()->UnlockPickaxe(*pickaxe, true);
    }
  }
  const auto& rewards = GameBalance::gameBalance().CTARunicRewards;
  const auto reward = rewards.find(std::string(EnumName(cta)));
  if (reward == rewards.end()) return;
  record->completed = true;
  const int32_t count = reward->second;
  // A reward of 0 completes the call without paying or animating anything.
  if (count <= 0) return;
  RunicDust::Instance()->Award(count, RunicRewardOrigins::SocialCTAs);
  if (GameLogic::IsAlive()) {
    // The dust is already paid; only the animation waits. It is started on the game logic because
    // the accepted line is destroyed long before the delay is over, and `count` is captured by
    // value for the same reason.
    GameLogic::Instance()->StartCoroutineWithDelay(
        Callback<>::Unowned([count] { UIRunicRewardAnimation::Present(count); }), rewardDelay);
  }
}

void UICTAController::RemoveCTALineRef(CTA cta) {
  CTALines.erase(cta);
  RefreshBackgroundUI();
}

void UICTAController::RefreshBackgroundUI() {
  const int shown = LinesShown();
  // The stored number of columns may be out of date: with 3 columns and a single line left, the
  // frame is drawn with 1.
  const int columns = std::clamp(Columns, 1, std::max(shown, 1));
  // Must be read before the background is switched. `KeepUnderTheCards` may call back into this
  // method, and that inner call finds the background already showing, which ends the round.
  const bool wasShowing = ButtonBackground && ButtonBackground->ActiveSelf();
  // The background needs both a line to stand behind and the lines' own object to be active, so it
  // disappears together with the wall.
  if (ButtonBackground) ButtonBackground->SetActive(shown > 0 && RootTransform && RootTransform->ActiveSelf());
  const int rows = (std::max(shown, 1) + columns - 1) / columns;
  if (LinesFrame) RectOf(*LinesFrame).SetSizeDelta({FrameSide(columns), FrameSide(rows)});
  // Showing again, it takes its place under the cards before it is drawn.
  if (!wasShowing && ButtonBackground && ButtonBackground->ActiveSelf()) KeepUnderTheCards();
}

const RectTransform* UICTAController::ShownFrame() {
  // Null unless the column can really be seen: the background must be active along with all its
  // parents.
  if (!IsAlive()) return nullptr;
  const auto controller = Instance();
  if (!controller->LinesFrame || !controller->ButtonBackground || !controller->ButtonBackground->ActiveInHierarchy())
    return nullptr;
  return &RectOf(*controller->LinesFrame);
}

// Runs the e-mail call as if it had been accepted, without a click or a popup. It does nothing
// when that line is not on the wall.
void UICTAController::RunEmailLinkAction() {
  if (const auto line = CTALines.find(CTA::EmailLink); line != CTALines.end() && line->second)
    line->second->CTAAction();
}

void UICTAController::Build(GameObject& canvas) {
  GameObject& root = kit::MakePart(canvas, "CallsToAction");
  // The calls stand on the wall: a fight's arena takes its place, and they step aside until it is over.
  UIWallOverlay::AddTo(root);
  RectTransform& rect = RectOf(root);
  // Down the right edge, clear of the header and the quest tracker; the wall is in view there in both orientations.
  rect.SetAnchors({1, 1}, {1, 1});
  // Anchor and pivot share the upper right corner, so a growing frame spreads to the left and
  // down, and a more negative y moves it lower.
  rect.SetPivot({1, 1});
  rect.SetSizeDelta({FrameSide(1), FrameSide(1)});
  rect.SetAnchoredPosition({-FRAME_EDGE, -FRAME_DOWN});
  GameObject& background = kit::MakePart(root, "Background");
  RectOf(background).Fill();
  Theme::Paint(background.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel).WithAlpha(0.6f));
  // Hidden until the first line is spawned; `RefreshBackgroundUI` switches it from then on.
  background.SetActive(false);
  GameObject& lines = kit::MakePart(root, "Lines");
  RectOf(lines).Fill(FRAME_PADDING);
  // A column of lines as wide as one, which stands in more columns as the frame widens.
  auto& grid = lines.AddComponent<kit::Grid>();
  grid.SetCellSize(Vec2(LINE_SIZE));
  grid.SetSpacing(Theme::Gap);
  auto& controller = root.AddComponent<UICTAController>();
  // What `LateUpdate` switches off is the lines' object, a child, and not the root that carries
  // the controller and must notice when the wall returns.
  controller.RootTransform = lines;
  controller.ButtonBackground = background;
  controller.LinesFrame = root;
}

void UICTALine::SetupLine(const ConditionalCTADefinition& definition) {
  ctaType = definition.ctaType;
  ctaDef = definition;
  if (icon) icon->SetSprite(kit::PictureOf(definition.icon));
  if (runicSpinRoot) runicSpinRoot->SetActive(definition.useCornerRunicSpinner);
}

void UICTALine::CTAClick() {
  // No question is asked here: the e-mail is already linked and only the reward is left to
  // collect, or the offer simply opens the store.
  if ((ctaType == CTA::EmailLink && SaveData::Instance().accountLinkedEmail) || ctaType == CTA::SpecialOfferNew) {
    CTAAction();
    return;
  }
  if (ctaType == CTA::InviteFriendsPickaxe) {
    // This prompt is given only the accept handler, so the snooze of `DismissAction` is not wired
    // to it.
    UIFriendInvitePickaxePopup::ShowPrompt({this, &UICTALine::CTAAction});
    return;
  }
  UISimplePopup* popup = UISimplePopup::CreatePopup_TwoButton({.titleTerm = ctaDef.popupTitleKey,
                                                               .messageTerm = ctaDef.popupBodyKey,
                                                               .CallbackFn = {this, &UICTALine::CTAAction},
                                                               .cancelCallbackFn = {this, &UICTALine::DismissAction},
                                                               .yesTerm = ctaDef.popupButtonKey,
                                                               .noTerm = "UI_POPUP/RESPONSE_NOTNOW",
                                                               .showInstantly = true,
                                                               .p_icon = ctaDef.showIconInPopup ? ctaDef.icon : ""});
  // The popup may not have been created, in which case there is no button to tint.
  if (popup) {
    if (auto* face = popup->OkButton().Object().GetComponent<Image>()) face->SetColor({0, 1, 1, 1});
  }
}

void UICTALine::CTAAction() {
  UIScreenManager& screens = *UIScreenManager::Instance();
  // Not linked yet: the player is sent to the account tab with the login on top, and the line
  // stays, neither completed nor snoozed. A click after linking passes this block and completes
  // the call.
  if (ctaType == CTA::EmailLink && !SaveData::Instance().accountLinkedEmail) {
    screens.BackToRoot();
    if (auto* settings = screens.Show<UITabbedWindow>("SocialScreen")) settings->ShowTabIndex(SETTINGS_ACCOUNT_TAB);
    screens.Show("LoginScreen");
    return;
  }
  if (UICTAController::IsAlive()) {
    // The reward animation waits 10 seconds after a friend invite and 2 after the others.
    UICTAController::Instance()->MarkCTAComplete(ctaType, ctaType == CTA::InviteFriend ? 10.0f : 2.0f);
  }
  AcceptedAction(ctaType);
  CleanupAndDestroy();
}

void UICTALine::DismissAction() {
  if (UICTAController::IsAlive()) UICTAController::Instance()->SuspendCTA(ctaType);
  CleanupAndDestroy();
}

// The reference goes first, so that the refresh already sizes the column without this line. The
// object is destroyed last, since `ctaType` is still read from it above.
void UICTALine::CleanupAndDestroy() {
  if (UICTAController::IsAlive()) UICTAController::Instance()->RemoveCTALineRef(ctaType);
  Destroy(Object());
}
