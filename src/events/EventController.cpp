#include "events/EventController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/data/Archive.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "online/servertime/PFServerTime.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "platform/QuorvelCoreData.h"
#include "save/SaveData.h"

namespace {

/// Unix seconds by the server's estimate, or by the device while the server has not answered.
int64_t Now() {
  return PFServerTime::TimeInitalized() ? PFServerTime::CurrentEstimatedServerUnixTime()
                                        : static_cast<int64_t>(std::floor(Clock::Utc()));
}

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
    if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return {};
    parts.push_back(std::stoll(part));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return {};
  return parts;
}

std::unique_ptr<EventPayloadBundle> ParseBundle(const std::string& text) {
  if (text.find('{') == std::string::npos) return nullptr;
  try {
    auto bundle = std::make_unique<EventPayloadBundle>();
    FromJson(text, *bundle, JsonOptions{.strict = false}, "EventPayload");
    return bundle;
  } catch (const std::exception&) {
    return nullptr;
  }
}

EventPayload Copy(const EventPayload& payload) {
  EventPayload copy;
  copy.eventName = payload.eventName;
  copy.seasonID = payload.seasonID;
  copy.eventMonthYear = payload.eventMonthYear;
  copy.eventStart = payload.eventStart;
  copy.eventEnd = payload.eventEnd;
  copy.isShortVersionOfEvent = payload.isShortVersionOfEvent;
  if (payload.minAppVersion) copy.minAppVersion = std::make_unique<AppVersionRequirement>(*payload.minAppVersion);
  return copy;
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
  if (appVersion == requirement.minAppVersion) return true;
  if (appVersion.empty() || requirement.minAppVersion.empty()) return false;
  const auto have = ParseVersion(appVersion);
  const auto need = ParseVersion(requirement.minAppVersion);
  if (!have || !need) return false;
  // An absent part counts lower than any present one, so 1.2 stands below 1.2.0.
  return !std::lexicographical_compare(have->begin(), have->end(), need->begin(), need->end());
}

const SeasonEntity* GetEvent(const EventPayload& payload) {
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
  SetupExtendedEvent(SaveData::Instance().eventOverride.get());
  ProcessEventPayload(PFVersionCheck::isNewEvent);
}

void EventController::ApplyReceivedSchedule(const std::string& text) {
  SaveData& save = SaveData::Instance();
  PFVersionCheck::isNewEvent = false;
  const SeasonEntity* before = GetSpecialEventFromEventPayload(save.specialEventPayloadBundle.get());
  const SeasonEntity* after = GetSpecialEventFromStringFormat(text);
  if (after && after != before) PFVersionCheck::isNewEvent = true;
  auto bundle = ParseBundle(text);
  if (!bundle) return;
  const int64_t now = Now();
  std::vector<EventPayload> kept;
  for (const EventPayload& payload : bundle->eventPayloadList) {
    if (now < payload.eventEnd) kept.push_back(Copy(payload));
  }
  if (kept.size() > 3) {
    // The three that start first; equal starts keep the server's order.
    std::vector<size_t> order(kept.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return kept[a].eventStart != kept[b].eventStart ? kept[a].eventStart < kept[b].eventStart : a < b;
    });
    std::vector<EventPayload> first;
    for (size_t i = 0; i < 3; ++i) first.push_back(std::move(kept[order[i]]));
    kept = std::move(first);
  }
  if (!kept.empty()) bundle->eventPayloadList = std::move(kept);
  // A schedule of ended runs only stays as it came, so that the last of them can still be re-opened.
  if (Instance()) Instance()->active = Instance()->next = Instance()->last = nullptr;
  save.specialEventPayloadBundle = std::move(bundle);
}

void EventController::ProcessEventPayload(bool isNewEvent) {
  if (IsEventOverriden()) {
    SetupEvent(SaveData::Instance().eventOverride.get(), false);
    return;
  }
  EventPayloadBundle* bundle = SaveData::Instance().specialEventPayloadBundle.get();
  if (!bundle) return;
  const int64_t now = Now();
  recentEventPayloads.clear();
  const EventPayload* running = nullptr;
  const EventPayload* upcoming = nullptr;
  EventPayload* ended = nullptr;
  for (EventPayload& payload : bundle->eventPayloadList) {
    recentEventPayloads.push_back(Copy(payload));
    const bool valid = EventPayloads::IsValid(payload);
    if (payload.eventStart <= now && now < payload.eventEnd && valid && !running) running = &payload;
    if (payload.eventEnd <= now) ended = &payload;
    if (now < payload.eventStart && valid && (!upcoming || payload.eventStart < upcoming->eventStart)) {
      upcoming = &payload;
    }
  }
  next = upcoming;
  last = ended;
  SetupEvent(running, isNewEvent);
  if (next) OnSpecialEventComingSoon();
}

void EventController::SetupEvent(const EventPayload* newEvent, bool isNewEvent) {
  SaveData& save = SaveData::Instance();
  active = newEvent;
  const SeasonEntity* season = newEvent ? EventPayloads::GetEvent(*newEvent) : nullptr;
  bool isNew = isNewEvent;
  if (season) isNew = isNew || EventPayloads::GetUniqueID(*newEvent) != save.lastEventUniqueId;
  if (!newEvent) {
    ACTIVE_SEASON = nullptr;
  } else {
    if (isNew) {
      OnSpecialEventNew();
      if (season) ResetSeason(*season);
      // TODO(events): the season's goal data gives its starting blocks (hasStartingCurrencyToGift)
    }
    ACTIVE_SEASON = season;
    if (season) save.lastEventUniqueId = EventPayloads::GetUniqueID(*newEvent);
  }
  // TODO(events): the winter candy in the tundra and the seasonal block-break check for the running season
  // TODO(events): the season's boss rotation from its goal data, then BossControllerNew::UpdateBossList
  OnSpecialEventUpdate();
}

void EventController::ResetSeason(const SeasonEntity& season) {
  SaveData& save = SaveData::Instance();
  if (&season == SeasonEntity::EggHuntSeasonEntity()) {
    save.easterUIEggsCollected.clear();
  } else if (&season == SeasonEntity::AquaticSeasonEntity() || &season == SeasonEntity::NetherAquaticSeasonEntity()) {
    save.fishRodLevels.clear();
  } else if (&season == SeasonEntity::GardenSeasonEntity()) {
    // TODO(activities): GardenController::ResetAll
  } else if (&season == SeasonEntity::ScrollSeasonEntity()) {
    // TODO(events): ScrollEventController's placementsFound starts empty
  }
  // The season's own blocks start from nothing each run.
  for (const auto& ref : BlockManagerData::Instance()->blockDataCollection) {
    const BlockData* block = ref.Get();
    if (!block || !block->IsSeasonal) continue;
    const bool ofThisSeason = std::any_of(block->seasonEntities.begin(), block->seasonEntities.end(),
                                          [&](const auto& each) { return each.Get() == &season; });
    if (!ofThisSeason) continue;
    if (auto found = save.blockSaveDatas.find(block->id); found != save.blockSaveDatas.end()) {
      found->second.amount = 0;
    }
  }
}

void EventController::EventExpireCheck() {
  if (ACTIVE_SEASON && active) {
    if (SecondsTillEventExpires() > 0) return;
    SetupEvent(nullptr, false);
  } else if (!next || EventPayloads::GetSecondsToStart(*next) > 0) {
    return;
  }
  ProcessEventPayload(false);
}

int32_t EventController::SecondsTillEventExpires() const {
  if (!ACTIVE_SEASON || !active) return -1;
  return ClampToInt(active->eventEnd - Now());
}

int32_t EventController::SecondsTillNextEvent() const {
  if (!next) return -1;
  const int64_t left = next->eventStart - Now();
  return left < 0 ? -1 : ClampToInt(left);
}

int32_t EventController::CurrentEventSeed() const {
  if (!active) return 0;
  return StableStringHash(EventPayloads::GetUniqueID(*active) + GameData::playfabID);
}

bool EventController::IsEventOverriden() const {
  const EventPayload* override = SaveData::Instance().eventOverride.get();
  return override && EventPayloads::IsActive(*override);
}

void EventController::SetupExtendedEvent(const EventPayload* payload) {
  if (!payload || !EventPayloads::IsActive(*payload)) return;
  auto& stored = SaveData::Instance().eventOverride;
  if (stored.get() != payload) stored = std::make_unique<EventPayload>(Copy(*payload));
}

void EventController::ExtendEndedEvent(int64_t secondsToExtend) {
  if (!last) return;
  // The stored schedule's entry changes with the extension, so the schedule and the extension agree.
  EventPayload& entry = *last;
  entry.eventEnd = static_cast<int64_t>(std::floor(Clock::Utc())) + secondsToExtend;
  SetupExtendedEvent(&entry);
  SetupEvent(&entry, false);
}

const SeasonEntity* EventController::GetSpecialEventFromEventPayload(const EventPayloadBundle* bundle) {
  LatestBundle = bundle;
  if (!bundle) return nullptr;
  for (const EventPayload& payload : bundle->eventPayloadList) {
    if (EventPayloads::IsActive(payload)) return EventPayloads::GetEvent(payload);
  }
  return nullptr;
}

const SeasonEntity* EventController::GetSpecialEventFromStringFormat(const std::string& text) {
  // The parsed schedule only lives for the question; the latest one kept is the stored schedule.
  const auto bundle = ParseBundle(text);
  const SeasonEntity* season = bundle ? GetSpecialEventFromEventPayload(bundle.get()) : nullptr;
  LatestBundle = SaveData::Instance().specialEventPayloadBundle.get();
  return season;
}
