#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SingletonBehaviour.h"

/// One reminder to plan, before its texts are translated.
struct NotificationPayload {
  /// Term keys, read when the direct texts are blank.
  std::string titleKey;
  std::string textKey;
  /// Take the direct texts, already translated.
  bool useDirectText = false;
  std::string titleDirect;
  std::string textDirect;
  /// From planning to the first showing; under 5 s it is dropped.
  int32_t delaySeconds = 0;
  /// Shown again every `delaySeconds`.
  bool repeats = false;
};

/// Reminds the player, while the game is in the background, of what has finished or is waiting: a chest on its timer,
/// the free chests, the subscriber's drip, full background production, cooldowns, furnaces, the boss, seasonal
/// events and the ad boost; and, for a player who stays away, first-time and come-back reminders. The whole list is
/// planned anew each time the game goes to the background and cancelled when it starts or comes back, so at most one
/// generation is ever planned. Every reminder is titled with the game's name. Lives for the whole run.
class NotificationController : public SingletonBehaviour<NotificationController> {
 public:
  static constexpr int NotificationCountLimit = 50;
  static inline const std::string ChannelId = "tunnelmancer_id";

  /// The device's push token; nothing on this desktop obtains one, so the registration never runs.
  std::string pushToken;
  /// A push registration is on its way.
  bool InsidePFRegisterFlow = false;

  /// Cancels everything, then plans the main list and, while fewer than 50 were passed, the stale list.
  void PublishLocalNotifications();
  /// Cancels every planned notification, those already shown with them, in one write of the list.
  static void ClearAllNotifications();
  /// The player lets the game notify.
  static bool HavePushPermissions();
  /// The player may be asked whether to be reminded: the game may notify, and the tutorials no longer lead the way
  /// (they have popups of their own to show). False while there is no tutorial controller.
  static bool MayOfferReminders();

  static std::vector<NotificationPayload> GetNotifications();
  static std::vector<NotificationPayload> GetStaleNotifications();
  /// Translates, titles and plans one; drops it when its text is blank or it comes in under 5 s.
  static void ScheduleNotification(const NotificationPayload& payload);

  /// Registers the push token with the backend once, after a login.
  void RegisterPushWithPlayFab();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
