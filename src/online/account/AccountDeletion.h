#pragma once

#include <string>

#include "engine/core/Callback.h"

/// Deletes the player's backend account on request, and with it the account this phone's device id logs in to (a
/// different one when the phone was linked by e-mail), then wipes every local trace of the identity and starts the
/// game afresh. Taps are blocked while it works.
///
/// Once the main account is gone the flow always ends in the wipe. From then on nothing is written, neither the save
/// nor the platform's slots, until the fresh start: however the last popup is closed, the reset follows.
class AccountDeletion {
 public:
  static inline const std::string CLICK_BLOCK = "AccountDeletion";

  /// Asks the player to confirm; yes runs `Delete`.
  static void Confirm();
  static void Delete();

 private:
  static void DeleteMainPlayer();
  static void DeleteLoggedInPlayer(Callback<> onDeleted, Callback<> onFailed);
  static void DeleteDevicePlayer();
  static void LoginDevicePlayer(Callback<> onLoggedIn, Callback<> onNoAccount);
  static void WipeAndRestart();
  static void Fail();
  static void ShowFailure();
  static void BlockTaps(bool block);
};
