#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/Routine.h"

/// The player's declared age, asked once per installation and kept in the device's preferences, never in the save.
/// It grows by a year on each anniversary of the day it was given, by the game clock. Until an age is given, the
/// player counts as under age.
class AgeGate {
 public:
  static constexpr std::string_view AGE_KEY = "AgeGateDeclaredAge_V1";
  static constexpr std::string_view CAPTURED_KEY = "AgeGateCapturedUtc_V1";
  static constexpr std::string_view STORE_SAYS_CHILD_KEY = "AgeGateStoreSaysChild_V1";
  static constexpr int32_t CHILD_AGE_THRESHOLD = 13;
  static constexpr int32_t MIN_AGE = 1;
  static constexpr int32_t MAX_AGE = 65;
  /// The last second of the year 9999.
  static constexpr int64_t MAX_UNIX_SECONDS = 253'402'300'799;

  /// An age was declared.
  static bool IsResolved();
  /// Declared, or the question could not be asked in this run.
  static bool IsSettled();
  static void MarkCouldNotAsk();
  static int32_t DeclaredAgeAtCapture();
  /// 0 until declared.
  static int32_t CurrentAge();
  static bool IsUnderAge();
  static bool IsKnownChild();
  static bool StoreSaysChild();
  static void RecordStoreSignal(bool isChild);
  /// Ignores ages below 1 and caps at 65.
  static void Record(int32_t declaredAge);
  /// Nothing in the game calls it yet.
  static void DebugClear();
  /// Whole years from the capture to now; 0 when the capture cannot be read.
  static int32_t WholeYearsSinceCapture();

 private:
  static inline bool s_couldNotAsk = false;
};

/// The app store's answer to whether the player is a child, recorded with the age gate.
class StoreAgeSignal {
 public:
  static constexpr double TIMEOUT_SECONDS = 30;
  static inline bool IsSettled = false;
  /// Asks, and waits for the answer for at most 30 s of real time.
  static Routine Resolve();
};

/// The platform's privacy-consent dialog.
class ConsentPrompt {
 public:
  static constexpr double TIMEOUT_SECONDS = 30;
  static inline bool ConsentNotRequired = false;
  static inline bool IsSettled = false;
  static Routine Resolve(bool underAgeOfConsent);
};
