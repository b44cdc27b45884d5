#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

class BlockData;
class SeasonEntity;
struct AppVersionRequirement;
struct EventPayload;
struct EventPayloadBundle;

/// Reading of one scheduled run of an event. The schedule names a season by its server code, in any letter case.
namespace EventPayloads {
/// The season's code, "-" and the run number: what keys every per-run list.
std::string GetUniqueID(const EventPayload& payload);
/// The season's id followed by the run number; empty when the season is unknown.
std::string GetSaveDataID(const EventPayload& payload);
/// The season it runs, or none when the name matches none or the app is too old for it.
const SeasonEntity* GetEvent(const EventPayload& payload);
/// It names an app version that this one meets; one without a version is never chosen.
bool IsValid(const EventPayload& payload);
/// From its start, inclusive, to its end, exclusive, by the server's clock (the device's while that is unknown).
bool IsActive(const EventPayload& payload);
int64_t GetSecondsToStart(const EventPayload& payload);
/// Whether this app's version is at least the requirement's: 2 to 4 numeric parts, compared from the left.
bool IsMet(const AppVersionRequirement& requirement, const std::string& appVersion);
}  // namespace EventPayloads

/// Runs at most one seasonal event at a time from the schedule that the version check brings: keeps the schedule in
/// the save, picks the active, the next and the last run by the server's clock, switches a season's content on and
/// off, checks every second whether the active run ended or the next began, and can re-open the last ended run.
class EventController : public SingletonBehaviour<EventController> {
 public:
  Event<> OnSpecialEventUpdate;
  Event<> OnSpecialEventNew;
  Event<> OnSpecialEventComingSoon;

  /// The running season and its run; none between events.
  const SeasonEntity* ACTIVE_SEASON = nullptr;
  const EventPayload* ActiveSeasonPayload() const { return active.get(); }
  const EventPayload* NextUpcomingEvent() const { return next.get(); }
  const EventPayload* LastSeasonPayload() const { return last.get(); }
  /// The stored schedule's runs, as the last pass found them.
  std::vector<std::shared_ptr<EventPayload>> recentEventPayloads;
  /// The last schedule handed to `GetSpecialEventFromEventPayload`: a copy of its list, so that it outlives the
  /// schedule it came from (a received schedule replaces the stored one).
  static inline std::shared_ptr<const EventPayloadBundle> LatestBundle;

  /// The start-up pass: the stored extension, then the schedule.
  void Setup();
  /// Stores a schedule the version check received: the runs still to come or running, the three earliest of them;
  /// a schedule of only ended runs is kept whole so that the last one can be re-opened. Sets whether a new season
  /// began.
  static void ApplyReceivedSchedule(const std::string& text);
  void ProcessEventPayload(bool isNewEvent);
  /// Makes `newEvent` (or none) the running event and switches the season's content: a new run's resets and gift,
  /// the seasonal blocks and the season's bosses.
  void SetupEvent(const std::shared_ptr<EventPayload>& newEvent, bool isNewEvent);
  /// Once a second: ends the active run at its end and starts the next at its start.
  void EventExpireCheck();
  /// A wall break while the winter season runs: the snowflake's chance on snow, and the candy pickaxe on candy.
  void CheckEventBlockBreak(const BlockData* broken);

  /// Seconds the active run has left; -1 without one.
  int32_t SecondsTillEventExpires() const;
  /// Seconds until the next run; -1 without one or once it began.
  /// Nothing in the game calls it yet.
  int32_t SecondsTillNextEvent() const;
  /// A hash of the run and the player, the same on every device; 0 without a run.
  /// Nothing in the game calls it yet.
  int32_t CurrentEventSeed() const;
  bool IsEventOverriden() const;
  /// Makes `payload` itself the extension while it runs.
  void SetupExtendedEvent(const std::shared_ptr<EventPayload>& payload);
  /// Re-opens the last ended run for `secondsToExtend` from now, by the device's clock. Refused (false) while
  /// another run is on: it would count as new again and take both runs' progress.
  bool ExtendEndedEvent(int64_t secondsToExtend);
  /// Nothing in the game calls it yet.
  void ResetEventData() { SetupEvent(nullptr, false); }
  /// The bosses that come round: while `season` runs, its goals' own order when it has one; then the rotation is
  /// built again.
  void SetupBossList(const SeasonEntity* season, bool isShortVersionOfEvent);

  /// The whole days the active run has left, halves to even, when the reminder should say so now: 1 to 5 and not
  /// the count last reminded of. Remembers the count, opens the reminder and answers true; false when there is
  /// nothing to remind.
  bool CheckForEventExpireModal();
  /// Queues the running season's introduction when it is due: once per run, after the first two tutorials.
  bool CheckToAutoshowCurrentEventPopup();
  /// Shows the running season's introduction now.
  void ShowCurrentEventPopup();

  static const SeasonEntity* GetSpecialEventFromEventPayload(const EventPayloadBundle* bundle);
  static const SeasonEntity* GetSpecialEventFromStringFormat(const std::string& text);

 protected:
  void OnDestroy() override;

 private:
  static void RejoinExtension();
  void ResetSeason(const SeasonEntity& season);
  /// The winter candy in the tundra and the break check, for the seasons that have them.
  void SetupSeasonalBlocks(const SeasonEntity* season);

  std::shared_ptr<EventPayload> active, next, last;
};

/// The stable 32-bit hash behind the event seed (FNV-1a over the text's bytes).
int32_t StableStringHash(const std::string& text);
