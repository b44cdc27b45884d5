/*
 * Plans the phone's local reminders from the current state of the game. PublishLocalNotifications
 * cancels what was planned, then gathers payloads from the Add functions, each of which reads one
 * part of the game and adds nothing when its setting is off or its system is absent.
 * ScheduleNotification resolves each payload's texts and hands it to the phone with its fire time.
 * The number passed on is limited, so the order of gathering is also the order of priority. Apart
 * from that, the controller registers the push token with the backend after a login.
 */
#include "platform/notifications/NotificationController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilitySaveData.h"
#include "activities/ActivitySaveData.h"
#include "activities/furnace/FurnaceController.h"
#include "activities/furnace/FurnaceManager.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/ChestSaveData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/Terms.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "foundation/RandomExtensions.h"
#include "game/GameBalance.h"
#include "online/account/PFAuthController.h"
#include "online/servertime/PFServerTime.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "platform/notifications/EmojiList.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "services/phone/LocalNotifications.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"

namespace {

using Payloads = std::vector<NotificationPayload>;

constexpr const char* PRODUCT_NAME = "Tunnelmancer";
// Shorter delays are dropped in ScheduleNotification; this also catches zero and negative ones
// from timers that have already run out.
constexpr int32_t SHORTEST_DELAY = 5;
/// Green, as 0xRRGGBBAA.
constexpr uint32_t COLOUR = 0x00ff00ff;
constexpr int64_t ONE_DAY = 86'400;
/// Events further off than about a month are not announced yet.
constexpr int64_t FURTHEST_EVENT = 2'630'000;

/// A missing term reads as empty here, so that a reminder without a text is dropped rather than shown as its key.
std::string Translate(const std::string& key) { return Terms::Has(key) ? Terms::Get(key) : std::string(); }

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The search goes on behind the inserted text, so a value that contains the marker itself cannot
// loop forever. The marker must not be empty.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

/// Delays are summed in 64 bits and only then kept in the payload's 32.
int32_t Seconds(int64_t seconds) {
  // A plain cast could wrap a long delay to a negative one; 3,000,000,000 is kept as 2,147,483,647
  // instead.
  return static_cast<int32_t>(
      std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

/// A whole number from `low` to `high`, both included.
int64_t Between(int32_t low, int32_t high) { return RandomExtensions::Rand().Next(low, high + 1); }

// Carries the key only; ScheduleNotification translates it, and drops the payload when the term is
// missing.
NotificationPayload Key(const std::string& key, int64_t delay, bool repeats = false) {
  return {.textKey = key, .delaySeconds = Seconds(delay), .repeats = repeats};
}

// For a text that is already translated, because a parameter was filled in or one of several
// variants was picked.
NotificationPayload Direct(const std::string& text, int64_t delay, bool repeats = false) {
  return {.useDirectText = true, .textDirect = text, .delaySeconds = Seconds(delay), .repeats = repeats};
}

// The name is given bare: "CHEST" replaces "{[CHEST]}". An empty text stays empty, so a missing
// term is still dropped later.
std::string WithParameter(std::string text, std::string_view name, const std::string& value) {
  ReplaceAll(text, std::string("{[") + std::string(name) + "]}", value);
  return text;
}

// A chest whose timer runs gets its ready message and up to four reminders in random order. Only
// when none runs is the player told, after 30 s, of an active chest. Free chests are looked at in
// either case.
void AddChests(Payloads& list) {
  if (!SaveData::Instance().chestNotifEnabled || !ChestController::IsAlive()) return;
  const ChestController& chests = *ChestController::Instance();
  const ChestData* running = nullptr;
  for (const auto& slot : chests.chestDatas()) {
    if (slot->Record().isUnlocked && slot->State() == ChestState::Timer && slot->TimeLeft() > 0) {
      running = slot.get();
      // The first running slot is enough; further ones would add their own set of reminders.
      break;
    }
  }
  if (running) {
    const int64_t left = running->TimeLeft();
    const ChestEntity* chest = running->chestEntity();
    const std::string name = chest ? Translate(chest->NameKey()) : std::string();
    // The 15 s put the message safely past the moment the timer ends.
    list.push_back(Direct(WithParameter(Translate("NOTIFY/CHEST_READY_0"), "CHEST", name), left + 15));
    std::vector<std::string> reminders;
    for (int i = 1; i <= 4; ++i) {
      std::string text = Translate("NOTIFY/CHEST_READY_" + std::to_string(i));
      if (!text.empty()) reminders.push_back(WithParameter(std::move(text), "CHEST", name));
    }
    ListExtensions::Shuffle(reminders);
    for (size_t i = 0; i < reminders.size(); ++i) {
      if (i == 0) {
        list.push_back(Direct(reminders[i], left + 7200));
      } else {
        // Between 22 and just under 26 hours, drawn anew for each reminder and multiplied by its
        // index. With an hour left, reminder 0 fires after 10,800 s, and reminder 2 with a spacing
        // of 80,000 after 170,800 s. The ranges for indexes 1 to 3 do not overlap, so the
        // reminders keep their order.
        const int64_t spacing = Between(79'200, 93'599);
        // A repeating payload uses its own delay as its period, so this one comes back after the
        // same span again.
        list.push_back(Direct(reminders[i], static_cast<int64_t>(i) * spacing + left + 7200, true));
      }
    }
  } else if (std::any_of(chests.chestDatas().begin(), chests.chestDatas().end(),
                         [](const auto& slot) { return slot->State() == ChestState::Active; })) {
    list.push_back(Key("NOTIFY/CHEST_FORGET", 30));
  }
  for (const auto& free : chests.freeChests()) {
    if (free->State() == ChestState::Timer && free->TimeLeft() > 0) {
      list.push_back(Key("NOTIFY/CHEST_FREE", static_cast<int64_t>(free->TimeLeft()) + 15));
    } else if (free->State() == ChestState::Ready) {
      // Already waiting to be opened, so there is no timer to follow: a fixed quarter of an hour.
      list.push_back(Key("NOTIFY/CHEST_FREE", 900));
    }
  }
}

void AddSubscriberDrip(Payloads& list) {
  if (!EliteSubController::IsSubscribed()) return;
  const double now = Clock::Utc();
  const auto seconds = static_cast<int64_t>(std::floor(EliteSubController::GetNextDripTime(now) - now));
  // The drip time less now, rounded down to whole seconds; a drip that is due within 2 s gets no
  // message.
  if (seconds >= 2) list.push_back(Key("NOTIFY/ELITE_RUNIC", seconds + 15));
}

void AddBackgroundProduction(Payloads& list) {
  if (!SaveData::Instance().hopperNotifEnabled) return;
  list.push_back(Key("NOTIFY/MAX_BACKGROUND",
                     static_cast<int64_t>(GameBalance::gameBalance().MaxBackgroundProductionSeconds) + 15, true));
}

// Sends one message for all cooldowns together, timed by the longest. With an ability at 120 s and
// the pickaxe power at 300 s, it fires after 315 s, when both are ready.
void AddAbilities(Payloads& list) {
  if (!SaveData::Instance().abilityNotifEnabled) return;
  int64_t longest = 0;
  if (AbilityController::IsAlive()) {
    for (auto& [slot, equip] : AbilityController::Instance()->GetAbilitySlotEquips()) {
      const Ability* ability = equip.abilityEquipped.Get();
      if (ability && ability->IsUnlocked() && ability->CurrentAbilityState() == AbilityState::OnCoolDown) {
        longest = std::max<int64_t>(longest, ability->CoolDown());
      }
    }
  }
  if (PickaxePowerController::CurrentPowerState() == PowerState::Cooldown) {
    longest = std::max(longest, static_cast<int64_t>(PickaxePowerController::CurrentCooldown()));
  }
  // Still below 1 when nothing is cooling down.
  if (longest < 1) return;
  const std::string text = Translate("NOTIFY/ABILITY_" + std::to_string(Between(0, 3)));
  if (!text.empty()) list.push_back(Direct(EmojiList::Emojify(text), longest + 15));
}

// Each furnace with at least a minute of work left gets its own message, so several jobs take up
// several places of the limit.
void AddFurnaces(Payloads& list) {
  if (!SaveData::Instance().furnaceNotifEnabled || !FurnaceManager::IsAlive()) return;
  const FurnaceManager& furnaces = *FurnaceManager::Instance();
  if (!furnaces.IsAnyFurnaceActive()) return;
  for (const Ref<FurnaceController>& furnace : furnaces.furnaceControllers()) {
    if (!furnace) continue;
    const FurnaceOperationSaveData* job = furnace->furnaceOperationSaveData();
    if (!job || !(job->RemainingCraftTime >= 60)) continue;
    list.push_back(Key("NOTIFY/FURNACE_DONE", static_cast<int64_t>(job->RemainingCraftTime) + 5));
  }
}

// Wants the boss tutorial reached as well as the setting, and a summon timer that is still
// running; the text is one of three at random.
void AddBoss(Payloads& list) {
  if (!SaveData::Instance().bossNotifEnabled || !TutorialController::BossEnabled()) return;
  const int64_t wait = BossControllerNew::bossSummonTimerRemaining();
  if (wait <= 0) return;
  const std::string text = Translate("NOTIFY/BOSS_" + std::to_string(Between(1, 3)));
  if (!text.empty()) list.push_back(Direct(EmojiList::Emojify(text), wait + 15));
}

void AddSeasonalEvent(Payloads& list) {
  if (!EventController::IsAlive()) return;
  const EventController& events = *EventController::Instance();
  const SeasonEntity* season = events.ACTIVE_SEASON;
  if (!season) return;
  const int32_t snowmon = SaveData::Instance().snowmonVisitTimer;
  if (season->eventEnum == SpecialEvent::Winter && snowmon > 0) {
    list.push_back(Key("NOTIFY/SNOWMON", static_cast<int64_t>(snowmon) + 15));
  }
  // Pots matter only while the garden season is the active one.
  if (season == SeasonEntity::GardenSeasonEntity()) {
    for (const GardenPotState& pot : SaveData::Instance().gardenPotStates) {
      // Pots with 30 s or less left are passed over, and the loop ends at the first that has more:
      // one message stands for the whole garden.
      if (pot.secondsLeftOfLevel < 31) continue;
      list.push_back(Key("SEASONAL_GARDEN_EVENT/GARDEN_PLANT_ATTENTION" + std::to_string(Between(1, 4)),
                         static_cast<int64_t>(pot.secondsLeftOfLevel) + 10));
      break;
    }
  }
  // With 7,200 s left, the first message fires after 7,215 s and the second after 93,600 s. The
  // second then repeats every 93,600 s, since its delay is also its period.
  const int64_t left = events.SecondsTillEventExpires();
  list.push_back(Key("NOTIFY/EVENT_COMPLETE_1", left + 15));
  list.push_back(Key("NOTIFY/EVENT_COMPLETE_2", left + ONE_DAY, true));
}

void AddUpcomingEvents(Payloads& list) {
  const auto bundle = EventController::LatestBundle;
  if (!bundle || bundle->eventPayloadList.empty()) return;
  // Event starts are server times, so the server's estimated clock is preferred; the device's
  // clock stands in until that one is known.
  const int64_t now = PFServerTime::TimeInitalized() ? PFServerTime::CurrentEstimatedServerUnixTime()
                                                     : static_cast<int64_t>(std::floor(Clock::Utc()));
  for (const auto& payload : bundle->eventPayloadList) {
    // Events that have begun are skipped here; AddSeasonalEvent speaks for the active one.
    if (!payload || payload->eventStart <= now || payload->eventStart - now > FURTHEST_EVENT) continue;
    const SeasonEntity* season = EventPayloads::GetEvent(*payload);
    if (!season) continue;
    const int64_t until = payload->eventStart - now;
    const std::string name = Translate(season->NameKey());
    if (until > ONE_DAY) {
      // Fires 10 s after the point one day before the start. For an event 90,000 s away that is
      // 3,610 s from now, with the message for its start at 90,060 s. As the event is more than a
      // day off, the delay is at least 11 s and passes the shortest allowed.
      list.push_back(Direct(WithParameter(Translate("NOTIFY/EVENT_ONEDAY_1"), "EVENT", name), until - 86'390));
    }
    list.push_back(Direct(
        WithParameter(Translate("NOTIFY/EVENT_BEGUN_" + std::to_string(Between(1, 2))), "EVENT", name), until + 60));
  }
}

void AddAdBoost(Payloads& list) {
  const int32_t boost = SaveData::Instance().boostSecondsRemaining;
  // Subscribers get no message about the boost running out, nor does a boost with under 30 s left.
  if (!EliteSubController::IsSubscribed() && boost >= 30) {
    list.push_back(Key("NOTIFY/BOOST", static_cast<int64_t>(boost) + 25));
  }
}

void AddFirstTimeReminders(Payloads& list) {
  // Only while this tutorial step is enabled. The delays are 23.5, 47.5 and 71.5 hours, half an
  // hour short of whole days, and the last one repeats.
  if (!TutorialController::IsTutorialEnabled(TutorialType::FTE7_cheststore)) return;
  list.push_back(Key("NOTIFY/TUT_1", 84'600));
  list.push_back(Key("NOTIFY/TUT_2", 171'000));
  list.push_back(Key("NOTIFY/TUT_3", 257'400, true));
}

void AddComeBackReminders(Payloads& list) {
  std::vector<std::string> texts;
  for (int i = 0; i <= 13; ++i) {
    std::string text = Translate("NOTIFY/STALE_" + std::to_string(i));
    // The numbered texts may have gaps; a missing or blank one is left out rather than ending the
    // search.
    if (!IsBlank(text)) texts.push_back(std::move(text));
  }
  // Three different texts are needed below, and indexing a shorter list would read past its end.
  if (texts.size() < 3) return;
  ListExtensions::Shuffle(texts);
  for (int64_t i = 0; i < 3; ++i) {
    const int64_t jitter = Between(-3600, 3599);
    // Falls 3, 7 and 11 days from now, each moved by up to an hour either way. Each repeats with
    // its own delay, so the three do not keep a common rhythm.
    list.push_back(Direct(texts[static_cast<size_t>(i)], 259'200 + i * 345'600 + jitter, true));
  }
}

/// Passes payloads in order until `passed` reaches the limit; each one counts, also when it is then dropped.
void Pass(const Payloads& list, int& passed) {
  for (const NotificationPayload& payload : list) {
    if (passed >= NotificationController::NotificationCountLimit) return;
    ++passed;
    NotificationController::ScheduleNotification(payload);
  }
}

}  // namespace

// A doomed instance stops before it touches the login event or the channel.
void NotificationController::Awake() {
  SingletonBehaviour::Awake();
  if (IsDoomed()) return;
  Object().KeepAcrossScenes();
  // Removing first keeps the handler on the event once, however often this runs.
  PFAuthController::OnLoginEvent -= {this, &NotificationController::RegisterPushWithPlayFab};
  PFAuthController::OnLoginEvent += {this, &NotificationController::RegisterPushWithPlayFab};
  if (LocalNotifications::IsInstalled()) {
    // ScheduleNotification sends on this same channel id, so the two must stay equal.
    LocalNotifications::Get().RegisterChannel({.id = ChannelId,
                                               .name = "Tunnelmancer Channel",
                                               .description = "Tunnelmancer notifications",
                                               .importance = 4});
  }
}

void NotificationController::OnDestroy() {
  PFAuthController::OnLoginEvent -= {this, &NotificationController::RegisterPushWithPlayFab};
}

bool NotificationController::HavePushPermissions() {
  return LocalNotifications::IsInstalled() && LocalNotifications::Get().Enabled();
}

bool NotificationController::MayOfferReminders() {
  const Ref<TutorialController> tutorials = TutorialController::Instance();
  return HavePushPermissions() && tutorials && tutorials->IsFTEComplete();
}

void NotificationController::ClearAllNotifications() {
  if (LocalNotifications::IsInstalled()) LocalNotifications::Get().CancelAll();
}

// Starts by cancelling, since the lists are built afresh from the current state and a second call
// would otherwise double every reminder. Without permission or a save it returns before that, and
// leaves the planned ones alone. Come-back reminders get only the places that the game's own
// messages leave free.
void NotificationController::PublishLocalNotifications() {
  if (!HavePushPermissions() || !SaveData::HasInstance()) return;
  ClearAllNotifications();
  int passed = 0;
  Pass(GetNotifications(), passed);
  if (passed < NotificationCountLimit) Pass(GetStaleNotifications(), passed);
}

// Called in order of priority: when the limit is reached, the payloads from the end of this list
// are the ones lost. The texts and some delays are partly random, so two calls can differ.
std::vector<NotificationPayload> NotificationController::GetNotifications() {
  Payloads list;
  AddChests(list);
  AddSubscriberDrip(list);
  AddBackgroundProduction(list);
  AddAbilities(list);
  AddFurnaces(list);
  AddBoss(list);
  AddSeasonalEvent(list);
  AddUpcomingEvents(list);
  AddAdBoost(list);
  return list;
}

// The tutorial's reminders come first and so get the remaining places before the general ones.
std::vector<NotificationPayload> NotificationController::GetStaleNotifications() {
  Payloads list;
  AddFirstTimeReminders(list);
  AddComeBackReminders(list);
  return list;
}

// Direct texts win, and a blank one falls back to its key. A title that is still blank becomes the
// product's name, but a payload without a text is dropped.
void NotificationController::ScheduleNotification(const NotificationPayload& payload) {
  std::string title = payload.useDirectText ? payload.titleDirect : std::string();
  if (IsBlank(title) && !IsBlank(payload.titleKey)) title = Translate(payload.titleKey);
  std::string text = payload.useDirectText ? payload.textDirect : std::string();
  if (IsBlank(text) && !IsBlank(payload.textKey)) text = Translate(payload.textKey);
  if (IsBlank(title)) title = PRODUCT_NAME;
  title = EmojiList::Emojify(title);
  text = EmojiList::Emojify(text);
  // Checked after the emoji are filled in, because a text made only of unknown markers is empty by
  // now.
  if (IsBlank(text) || payload.delaySeconds < SHORTEST_DELAY || !LocalNotifications::IsInstalled()) return;
  // Read once, so that the fire time lies exactly the delay after the scheduled time.
  const double now = Clock::Utc();
  LocalNotifications::Get().Send(
      {.channel = ChannelId,
       .title = title,
       .text = text,
       .scheduledAt = now,
       .fireTime = now + payload.delaySeconds,
       .repeatSeconds = payload.repeats ? std::optional<int64_t>(payload.delaySeconds) : std::nullopt,
       .colour = COLOUR,
       .smallIcon = "mobilesmall",
       .largeIcon = "app_icon"});
}

// Runs at each login and does nothing once the save says the token is registered. After an error
// that flag stays false, so the next login tries again.
void NotificationController::RegisterPushWithPlayFab() {
  if (pushToken.empty() || !SaveData::HasInstance() || SaveData::Instance().pushTokenRegistered ||
      InsidePFRegisterFlow || !Backend::IsInstalled() || !Backend::Get().IsLoggedIn()) {
    return;
  }
  // Set before the call, so that a login during the request does not send a second one, and an
  // answer that comes at once can still clear it.
  InsidePFRegisterFlow = true;
  Backend::Get().RegisterPushToken(pushToken,
                                   {this,
                                    [this](const Done&) {
                                      InsidePFRegisterFlow = false;
                                      // Asked again because the save may have gone while the
                                      // backend was answering.
                                      if (SaveData::HasInstance()) SaveData::Instance().pushTokenRegistered = true;
                                    }},
                                   {this, [this](const BackendError&) { InsidePFRegisterFlow = false; }});
}
