/*
 * Draws the active hiding places from the event seed, puts a scroll holder into a screen when it
 * is shown, and pays out when one is tapped. `Setup` links the draw and the screen watch to their
 * events. `ScreenShown` adds a holder for every listed place of the screen, active or not. Each
 * holder's `ScrollHiddenHelper` then decides for itself whether its scroll shows, from the season,
 * the draw and the found list in the save. A tap adds the place to that list, which the popup and
 * the event screen count.
 */
#include "events/scrolls/ScrollEventController.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Archive.h"
#include "engine/data/Terms.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Routine.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "events/ui/UIEventPopups.h"
#include "foundation/Random.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/RecordsController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "presentation/audio/AudioManager.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

void ScrollEventData::Describe(Archive& archive) { archive("placementIDs", placementIDs); }

// The controller.

std::vector<std::string>& ScrollEventController::placementsFound() { return SaveData::Instance().scrollsFound; }

void ScrollEventController::Setup() {
  if (const Ref<EventController> events = EventController::Instance()) {
    // Removing the handler before adding it keeps repeated calls from subscribing it twice.
    events->OnSpecialEventUpdate -= {this, &ScrollEventController::AuditPlacementSpots};
    events->OnSpecialEventUpdate += {this, &ScrollEventController::AuditPlacementSpots};
  }
  // The draw runs once straight away, because the season may already be active and no update need
  // follow.
  AuditPlacementSpots();
  ScrollHidingPlaces::Watch();
}

void ScrollEventController::OnDestroy() {
  if (EventController::IsAlive()) {
    EventController::Instance()->OnSpecialEventUpdate -= {this, &ScrollEventController::AuditPlacementSpots};
  }
  SingletonBehaviour::OnDestroy();
}

void ScrollEventController::AuditPlacementSpots() {
  const EventController* events = EventController::IsAlive() ? EventController::Instance().Get() : nullptr;
  // Any active season passes here; the helpers test for the scroll season themselves. Without a
  // season the previous draw is left as it was.
  if (!events || !events->ACTIVE_SEASON) return;
  placementIDsActivated.clear();
  const ScrollEventData* data = ScrollEventData::Instance();
  if (!data) return;
  // The shuffle works on a copy, so each draw starts from the authored order. Shuffling the shared
  // list in place would make the result depend on how often this had run.
  std::vector<std::string> shuffled = data->placementIDs;
  Shuffle(shuffled, events->CurrentEventSeed());
  for (const std::string& id : shuffled) {
    // A list shorter than the limit is simply taken whole.
    if (static_cast<int32_t>(placementIDsActivated.size()) >= amountOfScrollsToActivate) break;
    placementIDsActivated.push_back(id);
  }
}

// Walks from the back, swapping each last open slot with a drawn one. For three entries it draws
// from 3 and settles index 2, then draws from 2 and settles index 1. Lists of zero or one entry
// draw nothing. Changing the number or order of draws would move the active places for a given
// seed.
void ScrollEventController::Shuffle(std::vector<std::string>& list, int32_t seed) {
  Random random(seed);
  auto n = static_cast<int32_t>(list.size());
  while (n > 1) {
    const int32_t k = random.Next(n);
    --n;
    std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
  }
}

// The place is stored at most once, while the record rises on every call. The record is raised
// before the comparison, so the scroll that reaches the required number unlocks the achievement
// itself.
void ScrollEventController::EarnScrollPlacement(const std::string& scrollPlacementId) {
  auto& found = placementsFound();
  if (std::ranges::find(found, scrollPlacementId) == found.end()) found.push_back(scrollPlacementId);
  RecordsController::IncrementRecord(Record::ScrollsFound);
  const AchievementManagerData* named = AchievementManagerData::Instance();
  const AchievementEntity* scrolls = named ? named->scrollsAchievement.Get() : nullptr;
  if (scrolls && RecordsController::GetIntRecord(Record::ScrollsFound) >= named->scrollsForAchievement)
    scrolls->Unlock();
}

bool ScrollEventController::IsActivated(const std::string& id) const {
  return std::ranges::find(placementIDsActivated, id) != placementIDsActivated.end();
}

// A hidden scroll.

void ScrollHiddenHelper::Awake() {
  if (scroll) scroll->SetActive(false);
}

void ScrollHiddenHelper::Start() { StartRoutine(Begin()); }

// Waits a frame before the first check, which gives `AddScroll` time to fill in the id and the
// scroll. `hasInit` keeps `OnEnable` from checking before then; later enables check again at once.
Routine ScrollHiddenHelper::Begin() {
  co_await Wait::NextFrame();
  if (const Ref<EventController> events = EventController::Instance()) {
    events->OnSpecialEventUpdate -= {this, &ScrollHiddenHelper::CheckToSeeIfShown};
    events->OnSpecialEventUpdate += {this, &ScrollHiddenHelper::CheckToSeeIfShown};
  }
  hasInit = true;
  CheckToSeeIfShown();
}

void ScrollHiddenHelper::OnEnable() {
  if (hasInit) CheckToSeeIfShown();
}

void ScrollHiddenHelper::OnDestroy() {
  if (GameLogic::IsLoadingScene || !EventController::IsAlive()) return;
  EventController::Instance()->OnSpecialEventUpdate -= {this, &ScrollHiddenHelper::CheckToSeeIfShown};
}

void ScrollHiddenHelper::CheckToSeeIfShown() {
  const EventController* events = EventController::IsAlive() ? EventController::Instance().Get() : nullptr;
  const auto& found = ScrollEventController::placementsFound();
  // All four conditions must hold: the scroll season is running, the place is not found yet, the
  // tutorial allows normal chests, and the place is in the current draw.
  const bool show = events && events->ACTIVE_SEASON == SeasonEntity::ScrollSeasonEntity() &&
                    std::ranges::find(found, scrollId) == found.end() && TutorialController::ShouldOpenNormalChests() &&
                    ScrollEventController::Instance()->IsActivated(scrollId);
  if (scroll) scroll->SetActive(show);
}

void ScrollHiddenHelper::WhenTapScroll() {
  if (!scroll || !scroll->ActiveInHierarchy()) return;
  // The canvas and its group are looked up on the first tap and kept for later ones.
  if (!canvasTarget) {
    if (Canvas* canvas = Object().GetComponentInParent<Canvas>()) canvasTarget = *canvas;
  }
  if (!canvasGroup) {
    if (CanvasGroup* group = Object().GetComponentInParent<CanvasGroup>()) canvasGroup = *group;
  }
  // A disabled canvas or a fully transparent group means the player cannot see the scroll, so the
  // tap is ignored.
  if (canvasTarget && !canvasTarget->Enabled()) return;
  if (canvasGroup && canvasGroup->Alpha() <= 0) return;
  if (const BlockData* block = BlockManagerData::Instance()->Scroll.Get())
    GameData::AddBlockToInventory(*block, 1, false, 1);
  // Comes before the popup so that its count includes this scroll: with four places found earlier,
  // it says five.
  ScrollEventController::EarnScrollPlacement(scrollId);
  AudioManager::Play(AudioManager::ClipOrNone("scroll_found"), 0);
  UIScreenManager::Instance()->CheckBackToRoot();
  if (auto* popup = UIScreenManager::Instance()->Show<UISimplePopup>("UIScrollFind")) {
    popup->SetupPopup("UI_POPUP/SCROLL_FIND_TITLE", "", false, nullptr, nullptr);
    kit::Literal(std::to_string(ScrollEventController::placementsFound().size()) + " " +
                 Terms::Get("UI_POPUP/SCROLLS_FOUND"))
        .ShowOn(popup->messageText());
  }
  // Removes the whole holder, not just the picture. The next showing of the screen adds a new
  // holder for this id, which stays hidden because the id is now in the found list.
  Destroy(Object());
}

// Where the scrolls hide.

namespace {

void ScreenShown(const std::string& name) {
  // The season first: out of it the scrolls' table is not even read, and a screen opens without that wait.
  const EventController* events = EventController::IsAlive() ? EventController::Instance().Get() : nullptr;
  if (!events || events->ACTIVE_SEASON != SeasonEntity::ScrollSeasonEntity()) return;
  const ScrollEventData* data = ScrollEventData::Instance();
  if (!data) return;
  UIScreen* screen = nullptr;
  for (const std::string& id : data->placementIDs) {
    if (ScrollHidingPlaces::ScreenOf(id) != name) continue;
    // The screen is fetched only once a place matches, so screens without places cost no lookup.
    if (!screen && !(screen = UIScreenManager::Instance()->GetActiveScreen(name))) return;
    const auto helpers = screen->Object().GetComponentsInChildren<ScrollHiddenHelper>(true);
    // A screen can be shown again with its holders still in it. Skipping ids that already have one
    // prevents two scrolls on the same spot.
    if (std::ranges::any_of(helpers, [&](const ScrollHiddenHelper* each) { return each->scrollId == id; })) continue;
    const auto* frame = screen->Object().GetComponent<kit::Framed>();
    // A framed screen takes the scroll inside its body; others take it directly on their root.
    ScrollHidingPlaces::AddScroll(frame ? frame->Body() : screen->Object(), id);
  }
}

}  // namespace

void ScrollHidingPlaces::Watch() {
  const Ref<UIScreenManager> screens = UIScreenManager::Instance();
  if (!screens) return;
  screens->OnScreenShow -= &ScreenShown;
  screens->OnScreenShow += &ScreenShown;
}

// Takes the part before the slash: "StoreScreen/1" gives "StoreScreen". An id without a slash is
// returned whole, since `substr` then runs to the end.
std::string ScrollHidingPlaces::ScreenOf(const std::string& id) { return id.substr(0, id.find('/')); }

ScrollHiddenHelper& ScrollHidingPlaces::AddScroll(GameObject& parent, const std::string& id) {
  GameObject& holder = kit::MakePart(parent, "HiddenScroll");
  // The holder stretches over its whole parent, so it must stay out of the parent's layout or it
  // would take a slot among the real content.
  holder.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectTransform& holderRect = RectOf(holder);
  holderRect.SetAnchors(Vec2(0), Vec2(1));
  holderRect.SetSizeDelta(Vec2(0));
  auto& helper = holder.AddComponent<ScrollHiddenHelper>();
  helper.scrollId = id;
  // The spot after the "/" picks a corner or an edge of what holds it.
  static constexpr Vec2 SPOTS[] = {{0.04f, 0.04f}, {0.96f, 0.5f}, {0.04f, 0.96f}, {0.5f, 0.03f}, {0.96f, 0.96f}};
  const size_t slash = id.find('/');
  // A missing slash or a spot that is not a number gives 0, the first entry.
  const int spot = slash == std::string::npos ? 0 : std::atoi(id.c_str() + slash + 1);
  // The remainder keeps every number inside the table: spot 1 gives {0.96, 0.5}, spot 7 wraps to
  // index 2, {0.04, 0.96}, and a negative one becomes 0.
  const Vec2 at = SPOTS[static_cast<size_t>(std::max(0, spot)) % std::size(SPOTS)];
  GameObject& root = kit::MakePart(holder, "Scroll");
  RectTransform& rect = RectOf(root);
  // Both anchors sit on one point, so the size below is the scroll's own size and does not grow
  // with the parent.
  rect.SetAnchors(at, at);
  rect.SetSizeDelta(Vec2(36));
  rect.SetAnchoredPosition(Vec2(0));
  Image& image = root.AddComponent<Image>();
  ShowPicture(image, "events/scroll_hidden");
  auto& button = root.AddComponent<Button>();
  button.OnClick += {helper, &ScrollHiddenHelper::WhenTapScroll};
  helper.scroll = root;
  // Starts hidden; the helper's first check, a frame after its start, shows it if the place
  // qualifies.
  root.SetActive(false);
  return helper;
}

// The event screen.

void UIScrollEventScreen::Show() {
  UIScreen::Show();
  // Written on every showing, so scrolls found since the last visit are counted.
  if (countText) {
    kit::Words("SCROLL_EVENT/FOUND", {{"NUM", std::to_string(ScrollEventController::placementsFound().size())}})
        .ShowOn(*countText);
  }
}

namespace {

void BuildScrollEventScreen(GameObject& root) {
  auto& screen = kit::Page<UIScrollEventScreen>(root, "SCROLL_EVENT/TITLE");
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen.Body());
  auto card = body.Card();
  card.Picture("blocks/scroll", Theme::IconSize * 2);
  // Left blank here; `Show` fills in the number.
  screen.countText = card.Heading(kit::Literal(""));
  card.Body("SCROLL_EVENT/BODY", Tone::Text);
  body.Space();
}

}  // namespace

// The second name must match the one `WhenTapScroll` asks the screen manager for.
void RegisterScrollTemplates() {
  const std::string& at = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(at + UIScrollEventScreen::ScreenName, BuildScrollEventScreen);
  Resources::RegisterTemplate(at + "UIScrollFind", BuildSimplePopup);
}
