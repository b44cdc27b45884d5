#pragma once

#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"

/// The e-mail address this phone's account is linked to, as the settings screen shows it, and the way out of that
/// link. The address is read from the backend once and kept for the run; any change of the link drops it.
class EmailSyncManager {
 public:
  /// Raised whenever the e-mail link may have changed.
  static inline Event<> OnEmailUpdate;

  /// Drops the kept address and tells the listeners.
  static void EmailUpdated();
  /// The linked address, or none: not linked, not logged in, offline or a failed read.
  static void FetchLinkedEmail(Callback<std::optional<std::string>> onDone);
  /// Leaves the e-mail account: forgets the login and the custom id, and logs in again with the device id.
  static void Logout();

 private:
  static inline std::optional<std::string> cachedEmail;
};
