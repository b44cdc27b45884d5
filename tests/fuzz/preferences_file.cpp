// Feeds arbitrary bytes to the device's preferences file, as the game reads it at start, and lets the features that
// keep their choices there read them: the age gate and the display settings. Whatever the file held, every question
// has an answer, and what the store writes back reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/data/Preferences.h"
#include "online/cloudsave/PFCloudSave.h"
#include "platform/AgeGate.h"
#include "platform/ResolutionController.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

void AskTheFeatures() {
  const int32_t age = AgeGate::CurrentAge();
  if (AgeGate::IsResolved() && age < AgeGate::DeclaredAgeAtCapture()) __builtin_trap();
  if (AgeGate::WholeYearsSinceCapture() < 0) __builtin_trap();
  (void)AgeGate::IsUnderAge();
  (void)AgeGate::IsKnownChild();
  ResolutionController::RefreshAllFromPlayerPrefs();
  (void)PFCloudSave::PersistedSyncedCloudSha();
}

/// Every kind of value under a key agrees between two stores.
bool SameUnder(const Preferences& one, const Preferences& other, const char* key) {
  const float before = one.GetFloat(key), after = other.GetFloat(key);
  const bool sameFloat = before == after || (before != before && after != after);
  return one.Has(key) == other.Has(key) && one.GetInt(key) == other.GetInt(key) &&
         one.GetString(key) == other.GetString(key) && sameFloat;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput::QuietLog();
  static const bool ready = [] {
    Clock::UseVirtual(1'800'000'000);
    Paths::SetDataDirectory(FuzzInput::Folder());
    return true;
  }();
  (void)ready;
  const auto file = FuzzInput::Folder() / "preferences.json";
  FuzzInput::WriteFile(file, FuzzInput::Text(data, size));
  Preferences& read = Preferences::Shared();
  read = Preferences(file);
  const char* const keys[] = {AgeGate::AGE_KEY.data(),
                              AgeGate::CAPTURED_KEY.data(),
                              AgeGate::STORE_SAYS_CHILD_KEY.data(),
                              ResolutionController::ResolutionSettingString.data(),
                              ResolutionController::OrientationSettingString.data(),
                              ResolutionController::FullScreenSettingString.data(),
                              ""};
  for (const char* key : keys) {
    // A key the store lacks gives the fallback, whatever kind is asked for.
    if (!read.Has(key) && (read.GetInt(key, 7) != 7 || read.GetFloat(key, 7) != 7 || read.GetString(key, "7") != "7")) {
      __builtin_trap();
    }
  }
  AskTheFeatures();
  read.SetInt("fuzz-mark", 1);
  if (!read.Save()) return 0;
  const Preferences again(file);
  if (again.GetInt("fuzz-mark") != 1) __builtin_trap();
  for (const char* key : keys) {
    if (!SameUnder(read, again, key)) __builtin_trap();
  }
  return 0;
}
