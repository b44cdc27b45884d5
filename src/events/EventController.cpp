/*
 * Drives seasonal events from a saved schedule of runs. A received schedule is parsed, trimmed and
 * stored; a pass over it then picks the running, next and last ended run, and `SetupEvent` makes
 * the running one current and switches blocks and bosses to match. A periodic check repeats the
 * pass when a run ends or the next one starts. An extension stored in the save takes precedence
 * over the schedule while it is active. Schedule, `last` and extension are meant to share one
 * payload object, so that a changed end time shows in all of them.
 */
#include "events/EventController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "activities/garden/GardenController.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/data/Archive.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "events/SeasonManager.h"
#include "events/goals/SeasonalGoalData.h"
#include "events/ui/UIEventPopups.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/store/GearStoreItem.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "online/servertime/PFServerTime.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "platform/QuorvelCoreData.h"
#include "presentation/audio/AudioManager.h"
#include "progression/AchievementEntity.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/GUI_imagePulse.h"

namespace {

/// Unix seconds by the server's estimate, or by the device while the server has not answered.
int64_t Now() {
  return PFServerTime::TimeInitalized() ? PFServerTime::CurrentEstimatedServerUnixTime()
                                        : static_cast<int64_t>(std::floor(Clock::Utc()));
}

// Negative spans become 0 and very long ones stop at the largest int32, so the narrowing cast
// cannot wrap.
int32_t ClampToInt(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

/// A dotted version of 2 to 4 non-negative numbers; none for anything else.
std::optional<std::vector<int64_t>> ParseVersion(const std::string& text) {
  std::vector<int64_t> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // Nine digits at most keep `stoll` within range. The empty check refuses doubled and trailing
    // dots: "1.2." yields a third, empty part and so no version.
    if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return {};
    parts.push_back(std::stoll(part));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return {};
  return parts;
}

std::unique_ptr<EventPayloadBundle> ParseBundle(const std::string& text) {
  // Text without a brace is turned away before the parser sees it. Here and on a parse error the
  // result is null, which callers take as "no schedule received".
  if (text.find('{') == std::string::npos) return nullptr;
  try {
    auto bundle = std::make_unique<EventPayloadBundle>();
    FromJson(text, *bundle, JsonOptions{.strict = false}, "EventPayload");
    // Null entries are dropped here because the loops over the list dereference its entries
    // without checking.
    std::erase(bundle->eventPayloadList, nullptr);
    return bundle;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

// Payloads.

namespace EventPayloads {

std::string GetUniqueID(const EventPayload& payload) {
  return payload.eventName + "-" + std::to_string(payload.eventMonthYear);
}

std::string GetSaveDataID(const EventPayload& payload) {
  const SeasonEntity* season = GetEvent(payload);
  return season ? season->id + std::to_string(payload.eventMonthYear) : std::string();
}

bool IsMet(const AppVersionRequirement& requirement, const std::string& appVersion) {
  // Equal strings pass before any parsing, so a version that `ParseVersion` would refuse, such as
  // "7", still meets itself.
  if (appVersion == requirement.minAppVersion) return true;
  if (appVersion.empty() || requirement.minAppVersion.empty()) return false;
  // Parts are compared as numbers, so 1.10 meets a requirement of 1.9 although it would sort lower
  // as text.
  const auto have = ParseVersion(appVersion);
  const auto need = ParseVersion(requirement.minAppVersion);
  if (!have || !need) return false;
  // An absent part counts lower than any present one, so 1.2 stands below 1.2.0.
  return !std::lexicographical_compare(have->begin(), have->end(), need->begin(), need->end());
}

const SeasonEntity* GetEvent(const EventPayload& payload) {
  // A payload without a version requirement passes here, whereas `IsValid` rejects it. Finding a
  // season therefore does not mean that the scheduler would choose the run.
  if (payload.minAppVersion && !IsMet(*payload.minAppVersion, QuorvelCoreData::Get().AppVersion)) return nullptr;
  return SeasonManagerData::GetSeasonEntityForServerCode(payload.eventName);
}

bool IsValid(const EventPayload& payload) {
  return payload.minAppVersion && IsMet(*payload.minAppVersion, QuorvelCoreData::Get().AppVersion);
}

bool IsActive(const EventPayload& payload) {
  const int64_t now = Now();
  return payload.eventStart <= now && now < payload.eventEnd;
}

int64_t GetSecondsToStart(const EventPayload& payload) { return payload.eventStart - Now(); }

}  // namespace EventPayloads

// Written out rather than left to `std::hash`, whose values may differ between standard libraries.
// Unsigned arithmetic makes the overflow wrap in a defined way, and reading bytes as unsigned char
// keeps those above 0x7f from being sign-extended.
int32_t StableStringHash(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

// The controller.

void EventController::Setup() {
  SeasonManager::Instance();
  // Comes before the schedule pass, which takes `last` and `recentEventPayloads` from the list:
  // they must point at the joined object, not at the separate copy that was loaded.
  RejoinExtension();
  SetupExtendedEvent(SaveData::Instance().eventOverride);
  ProcessEventPayload(PFVersionCheck::isNewEvent);
}

void EventController::RejoinExtension() {
  // A save keeps the extension and its schedule entry as two copies; after a load they are one run again.
  SaveData& save = SaveData::Instance();
  if (!save.eventOverride || !save.specialEventPayloadBundle) return;
  const std::string id = EventPayloads::GetUniqueID(*save.eventOverride);
  for (auto& entry : save.specialEventPayloadBundle->eventPayloadList) {
    // Both the id and the start must match. On a match the stored extension replaces the
    // schedule's entry, so its later end wins over the end the schedule gave.
    if (EventPayloads::GetUniqueID(*entry) == id && entry->eventStart == save.eventOverride->eventStart) {
      entry = save.eventOverride;
    }
  }
}

void EventController::ApplyReceivedSchedule(const std::string& text) {
  SaveData& save = SaveData::Instance();
  // Cleared first, so text that cannot be parsed leaves no new-event flag behind from an earlier
  // schedule.
  PFVersionCheck::isNewEvent = false;
  // Must run before the received text is examined. Both calls set `LatestBundle`, and this order
  // leaves it holding the received schedule, or the stored one when the text does not parse.
  const SeasonEntity* before = GetSpecialEventFromEventPayload(save.specialEventPayloadBundle.get());
  const SeasonEntity* after = GetSpecialEventFromStringFormat(text);
  // This compares seasons, not runs. A new run of the same season does not raise the flag here;
  // `SetupEvent` recognises it later by its unique id.
  if (after && after != before) PFVersionCheck::isNewEvent = true;
  auto bundle = ParseBundle(text);
  // Unreadable text leaves the stored schedule as it was.
  if (!bundle) return;
  const int64_t now = Now();
  std::vector<std::shared_ptr<EventPayload>> kept;
  std::shared_ptr<EventPayload> lastEnded;
  for (const auto& payload : bundle->eventPayloadList) {
    const bool once = std::ranges::find(kept, payload) == kept.end();
    if (now < payload->eventEnd && once) kept.push_back(payload);
    // Later entries overwrite earlier ones, so of several ended runs the one furthest down the
    // list is kept, whatever its end time.
    if (payload->eventEnd <= now) lastEnded = payload;
  }
  if (kept.size() > 3) {
    // The three that start first; equal starts keep the server's order.
    std::vector<std::pair<size_t, std::shared_ptr<EventPayload>>> order;
    // The index is paired with the run because `std::ranges::sort` is not stable; it settles ties
    // between equal starts.
    for (size_t i = 0; i < kept.size(); ++i) order.emplace_back(i, kept[i]);
    std::ranges::sort(order, [](const auto& a, const auto& b) {
      return a.second->eventStart != b.second->eventStart ? a.second->eventStart < b.second->eventStart
                                                          : a.first < b.first;
    });
    kept.clear();
    for (size_t i = 0; i < 3; ++i) kept.push_back(order[i].second);
  }
  // The last ended run stays, so that it can still be re-opened after the next start; a schedule of ended runs only
  // stays as it came.
  if (!kept.empty()) {
    // The ended run does not count towards the three. With A ended, B running and C, D and E to
    // come in that order, the stored list becomes A, B, C, D.
    if (lastEnded) kept.insert(kept.begin(), lastEnded);
    bundle->eventPayloadList = std::move(kept);
  }
  save.specialEventPayloadBundle = std::move(bundle);
  // The new bundle holds freshly parsed objects, so an extension has to be joined to its entry
  // again.
  RejoinExtension();
}

void EventController::ProcessEventPayload(bool isNewEvent) {
  SaveData& save = SaveData::Instance();
  // While an extension is active the schedule is not consulted, and `next`, `last` and
  // `recentEventPayloads` keep their earlier values.
  if (IsEventOverriden()) {
    SetupEvent(save.eventOverride, false);
    return;
  }
  const EventPayloadBundle* bundle = save.specialEventPayloadBundle.get();
  if (!bundle) return;
  const int64_t now = Now();
  // Copies the pointers, not the payloads: the entries remain those of the saved schedule.
  recentEventPayloads = bundle->eventPayloadList;
  std::shared_ptr<EventPayload> running, upcoming, ended;
  for (const auto& payload : bundle->eventPayloadList) {
    const bool valid = EventPayloads::IsValid(*payload);
    // The first valid running entry in list order wins. An upcoming run must be valid too and is
    // chosen by earliest start, while an ended run is taken without a version check.
    if (payload->eventStart <= now && now < payload->eventEnd && valid && !running) running = payload;
    if (payload->eventEnd <= now) ended = payload;
    if (now < payload->eventStart && valid && (!upcoming || payload->eventStart < upcoming->eventStart)) {
      upcoming = payload;
    }
  }
  // Set before `SetupEvent`, whose closing notification may lead listeners to ask for the next or
  // last run.
  next = upcoming;
  last = ended;
  // With nothing running this passes null, which switches the previous season off.
  SetupEvent(running, isNewEvent);
  if (next) OnSpecialEventComingSoon();
}

void EventController::SetupEvent(const std::shared_ptr<EventPayload>& newEvent, bool isNewEvent) {
  SaveData& save = SaveData::Instance();
  active = newEvent;
  const SeasonEntity* season = newEvent ? EventPayloads::GetEvent(*newEvent) : nullptr;
  bool isNew = isNewEvent;
  // The saved id tells a restart within the same run from a new run, so restarting the game does
  // not reset progress. It can make a run new even when the caller passed false.
  if (season) isNew = isNew || EventPayloads::GetUniqueID(*newEvent) != save.lastEventUniqueId;
  if (!newEvent) {
    ACTIVE_SEASON = nullptr;
  } else {
    if (isNew) {
      // Fires while `ACTIVE_SEASON` still holds the previous value, though `active` is already the
      // new run.
      OnSpecialEventNew();
      if (season) {
        ResetSeason(*season);
        if (const SeasonalGoalData* goals = SeasonalGoalManagerData::GetData(season, newEvent->isShortVersionOfEvent)) {
          goals->WhenSeasonalNewActivation();
        }
      }
    }
    // A run whose season cannot be resolved leaves `active` set and `ACTIVE_SEASON` null, which is
    // why other methods test both.
    ACTIVE_SEASON = season;
    // Stored after the comparison above. A run without a resolved season does not overwrite the id
    // of the last one that had a season.
    if (season) save.lastEventUniqueId = EventPayloads::GetUniqueID(*newEvent);
  }
  // Blocks and bosses are updated for a null season as well, since that is how the previous
  // season's content is withdrawn. The update event comes last so that listeners find the switch
  // complete.
  SetupSeasonalBlocks(ACTIVE_SEASON);
  SetupBossList(ACTIVE_SEASON, newEvent && newEvent->isShortVersionOfEvent);
  OnSpecialEventUpdate();
}

void EventController::ResetSeason(const SeasonEntity& season) {
  SaveData& save = SaveData::Instance();
  // Seasons are compared by address, so `season` must be the shared entity itself and not a copy
  // of it.
  if (&season == SeasonEntity::EggHuntSeasonEntity()) {
    save.easterUIEggsCollected.clear();
  } else if (&season == SeasonEntity::AquaticSeasonEntity() || &season == SeasonEntity::NetherAquaticSeasonEntity()) {
    save.fishRodLevels.clear();
  } else if (&season == SeasonEntity::GardenSeasonEntity()) {
    GardenController::ResetAll();
  } else if (&season == SeasonEntity::ScrollSeasonEntity()) {
    // The scrolls found belong to one run of the scroll hunt.
    save.scrollsFound.clear();
  }
  BlockLevelManager::ResetBlockQuantitiesInSpecialEvent(season);
}

void EventController::SetupSeasonalBlocks(const SeasonEntity* season) {
  if (BlockLevelManager::IsAlive()) {
    // Removed before it may be added again below, so that repeated setups do not leave the handler
    // subscribed twice and count one break twice.
    BlockLevelManager::Instance()->OnBlockBreak -= {this, &EventController::CheckEventBlockBreak};
  }
  const bool winter = season && season == SeasonEntity::WinterSeasonEntity();
  const BlockData* candy = BlockManagerData::Instance()->WinterCandy.Get();
  if (candy && BiomeController::IsAlive()) {
    // The candy only falls in the tundra while winter lasts; a season that ends while the game runs takes it along.
    const BiomeData* tundra = BiomeManagerData::Instance()->tundraBiome.Get();
    if (winter) {
      BlockLevelManager::EnableBlockFromBiome(tundra, candy);
    } else {
      BlockLevelManager::DisableBlockFromBiome(tundra, candy);
    }
  }
  // A biome adds its seasonal rows when its tables are built, so the wall being mined is rebuilt for the season now;
  // the others are rebuilt when the player travels to them. The block on the wall stays until it breaks.
  if (Biome* current = BiomeController::CurrentBiome()) current->RefreshBiome();
  const bool watchesBreaks =
      winter ||
      (season && (season == SeasonEntity::HarvestSeasonEntity() || season == SeasonEntity::SpookySeasonEntity()));
  if (watchesBreaks) BlockLevelManager::Instance()->OnBlockBreak += {this, &EventController::CheckEventBlockBreak};
}

void EventController::SetupBossList(const SeasonEntity* season, bool isShortVersionOfEvent) {
  const Ref<BossControllerNew> bosses = BossControllerNew::Instance();
  if (!bosses) return;
  if (season) {
    // Emptied first, so a season without a rotation of its own does not inherit the list of the
    // season before it.
    bosses->EventOverrideBossRotationList.clear();
    const SeasonalGoalData* goals = SeasonalGoalManagerData::GetData(season, isShortVersionOfEvent);
    if (goals && goals->hasBossRotation) bosses->EventOverrideBossRotationList = goals->bossRotation;
  }
  bosses->UpdateBossList();
}

void EventController::CheckEventBlockBreak(const BlockData* broken) {
  if (!broken || ACTIVE_SEASON != SeasonEntity::WinterSeasonEntity()) return;
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  if (broken == blocks.snow.Get() && GameData::IsAlive()) {
    GameData& game = *GameData::Instance();
    const PPSItem* snowflake = PPSItemManagerData::Instance()->snowflake.Get();
    // A draw below the current chance wins: at a chance of 0.02, a draw of 0.01 awards the
    // snowflake and 0.5 does not.
    if (snowflake && ResourceManager::rand().NextDouble() < game.SNOWFLAKE_CHANCE_SNOWFLAKEPPS) {
      AudioManager::Play(AudioLabel::ChestItemSpecial, 0);
      // The pulse is optional display; the item is awarded below whether or not it exists.
      if (ResourceManager::imagePulse) {
        ResourceManager::imagePulse->ShowIndicatorSprite(kit::PictureOf(snowflake->itemSprite.Name()), 1,
                                                         snowflake->NameLocalized());
      }
      GameData::AwardUnlockableSeasonalItem(*snowflake);
      GameData::recalculateDropChance(ItemType::SeasonalItem, snowflake, game.SNOWFLAKE_CHANCE_SNOWFLAKEPPS,
                                      game.BASE_SNOWFLAKE_CHANCE_SNOWFLAKEPPS);
    }
  }
  // Needs both the candy block and the candy pickaxe in use at the moment of the break.
  if (broken == blocks.WinterCandy.Get() &&
      PickaxeControllerData::Is(PickaxeController::ActivePickaxe(), &PickaxeControllerData::candyPickaxe)) {
    AchievementEntity::Achievement_EventWinterCandy()->Unlock();
  }
}

void EventController::OnDestroy() {
  // The handler holds a pointer to this controller and must go before the controller does. The
  // manager may already have been destroyed, hence the check.
  if (BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->OnBlockBreak -= {this, &EventController::CheckEventBlockBreak};
  }
}

void EventController::EventExpireCheck() {
  if (ACTIVE_SEASON && active) {
    // Nothing happens while time is left. At the end second the count is 0 and the run is closed.
    if (SecondsTillEventExpires() > 0) return;
    // Closed explicitly because the pass below returns early when there is no stored schedule,
    // which would leave the ended season on.
    SetupEvent(nullptr, false);
  } else if (!next || EventPayloads::GetSecondsToStart(*next) > 0) {
    return;
  }
  ProcessEventPayload(false);
}

int32_t EventController::SecondsTillEventExpires() const {
  if (!ACTIVE_SEASON || !active) return -1;
  // A run past its end reports 0, keeping -1 for "no run".
  return ClampToInt(active->eventEnd - Now());
}

int32_t EventController::SecondsTillNextEvent() const {
  if (!next) return -1;
  const int64_t left = next->eventStart - Now();
  // The starting second itself gives 0; one second later the answer is -1.
  return left < 0 ? -1 : ClampToInt(left);
}

int32_t EventController::CurrentEventSeed() const {
  if (!active) return 0;
  return StableStringHash(EventPayloads::GetUniqueID(*active) + GameData::playfabID);
}

bool EventController::IsEventOverriden() const {
  const EventPayload* override = SaveData::Instance().eventOverride.get();
  // `override` is special only in certain positions of a declaration, so it is legal as a variable
  // name here.
  return override && EventPayloads::IsActive(*override);
}

void EventController::SetupExtendedEvent(const std::shared_ptr<EventPayload>& payload) {
  // A payload that is absent or not active leaves the stored extension untouched rather than
  // clearing it.
  if (payload && EventPayloads::IsActive(*payload)) SaveData::Instance().eventOverride = payload;
}

bool EventController::ExtendEndedEvent(int64_t secondsToExtend) {
  // `active` may equal `last`, so a run that has been re-opened can be extended again while it is
  // on.
  if (!last || (ACTIVE_SEASON && active && active != last)) return false;
  // The entry is the stored schedule's own, so the schedule, the last run and the extension stay one.
  const std::shared_ptr<EventPayload> entry = last;
  // Counts from now, not from the old end: 3600 gives one hour from this moment however long ago
  // the run ended. This must precede `SetupExtendedEvent`, which ignores a run that is not active.
  entry->eventEnd = static_cast<int64_t>(std::floor(Clock::Utc())) + secondsToExtend;
  SetupExtendedEvent(entry);
  // Passing false keeps the player's progress as long as the saved id still names this run; if
  // another run has been set up since, the id differs and the run is treated as new.
  SetupEvent(entry, false);
  return true;
}

bool EventController::CheckForEventExpireModal() {
  if (!ACTIVE_SEASON || !active || !TutorialController::ShouldOpenNormalChests()) return false;
  const int64_t now = Now();
  if (now >= active->eventEnd) return false;
  // With 216000 seconds left the quotient is 2.5 and the count is 2; 302400 seconds give 3.5 and a
  // count of 4. Half a day rounds to 0, which is below the range for a reminder.
  const double days = RoundToEven(static_cast<double>(active->eventEnd - now) / 86400.0);
  SaveData& save = SaveData::Instance();
  if (days < 1 || days > 5 || static_cast<int32_t>(days) == save.eventExpiringModalDayShown) return false;
  // Remembered so that a later check with the same count stays quiet: after a reminder at 3 days,
  // the next comes when the count reaches 2.
  save.eventExpiringModalDayShown = static_cast<int32_t>(days);
  UIEventExpiringModal::CreateModal(ACTIVE_SEASON, static_cast<int32_t>(days));
  return true;
}

bool EventController::CheckToAutoshowCurrentEventPopup() {
  if (TutorialController::IsTutorialEnabled(TutorialType::FTE1_swing) ||
      TutorialController::IsTutorialEnabled(TutorialType::FTE2_buy) || !ACTIVE_SEASON || !active) {
    return false;
  }
  // Keyed by run and not by season, so a later run of the same season is introduced again.
  const std::string id = EventPayloads::GetUniqueID(*active);
  if (id.empty() ||
      std::ranges::find(SaveData::Instance().eventPopupsSeen, id) != SaveData::Instance().eventPopupsSeen.end()) {
    return false;
  }
  // Unasked, it waits its turn behind a popup already up, such as the daily reward; asked for, it opens at once.
  const Ref<UIScreenManager> screens = UIScreenManager::Instance();
  if (!screens) return false;
  // The callback runs when the popup's turn comes, by which time the active run may have changed.
  // Capturing the shared pointer keeps the queued run alive and shows that one.
  screens->QueueModal(UIPopupQueueData(UIEventInfoPopup::ScreenNameFor(*ACTIVE_SEASON),
                                       Callback<UIScreen&>::Unowned([payload = active](UIScreen& shown) {
                                         if (auto* popup = dynamic_cast<UIEventInfoPopup*>(&shown)) {
                                           popup->SetupPopup(payload);
                                         }
                                       })),
                      false);
  return true;
}

void EventController::ShowCurrentEventPopup() {
  // Tutorials and the list of seen popups are not consulted here, unlike in the automatic version.
  if (!ACTIVE_SEASON || !active) return;
  const Ref<UIScreenManager> screens = UIScreenManager::Instance();
  if (!screens) return;
  if (auto* popup = screens->Show<UIEventInfoPopup>(UIEventInfoPopup::ScreenNameFor(*ACTIVE_SEASON))) {
    popup->SetupPopup(active);
  }
}

const SeasonEntity* EventController::GetSpecialEventFromEventPayload(const EventPayloadBundle* bundle) {
  // Updated on each call, including a null bundle, which clears it. The list is copied but its
  // payloads are shared with the source.
  LatestBundle = bundle ? std::make_shared<const EventPayloadBundle>(*bundle) : nullptr;
  if (!bundle) return nullptr;
  for (const auto& payload : bundle->eventPayloadList) {
    // The first active entry decides: if its season cannot be resolved the answer is null, and
    // later entries are not tried.
    if (EventPayloads::IsActive(*payload)) return EventPayloads::GetEvent(*payload);
  }
  return nullptr;
}

const SeasonEntity* EventController::GetSpecialEventFromStringFormat(const std::string& text) {
  const auto bundle = ParseBundle(text);
  // Text that does not parse returns before `LatestBundle` is touched, so the previous one stays.
  return bundle ? GetSpecialEventFromEventPayload(bundle.get()) : nullptr;
}
