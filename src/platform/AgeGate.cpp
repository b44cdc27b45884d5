/*
 * Derives the player's current age from a declared age and its capture time, both kept in
 * preferences and read afresh on each call. A separate preference holds the store's child answer,
 * which the under-age and known-child checks combine with the declared age. Two routines poll
 * their service once a frame until an answer or a deadline, and set their own `IsSettled` on every
 * path, so a waiter is not held up by silence.
 */
#include "platform/AgeGate.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/data/Preferences.h"
#include "engine/scene/Time.h"
#include "foundation/QuorvelTime.h"
#include "services/phone/AgeSignal.h"
#include "services/phone/Consent.h"

namespace {

std::chrono::year_month_day DateOf(int64_t unixSeconds) {
  return std::chrono::year_month_day(
      std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(unixSeconds))));
}

}  // namespace

bool AgeGate::IsResolved() { return DeclaredAgeAtCapture() > 0; }

bool AgeGate::IsSettled() { return IsResolved() || s_couldNotAsk; }

void AgeGate::MarkCouldNotAsk() { s_couldNotAsk = true; }

int32_t AgeGate::DeclaredAgeAtCapture() {
  // Only `Record` writes the age, so a value beyond its range comes from a damaged file.
  return std::clamp(Preferences::Shared().GetInt(AGE_KEY, 0), 0, MAX_AGE);
}

int32_t AgeGate::CurrentAge() { return IsResolved() ? DeclaredAgeAtCapture() + WholeYearsSinceCapture() : 0; }

// With no declared age this is true whatever the store says, while `IsKnownChild` then follows the
// store alone. A declared 12 becomes 13 after one anniversary, and from then on the store's answer
// decides.
bool AgeGate::IsUnderAge() {
  if (IsResolved() && CurrentAge() >= CHILD_AGE_THRESHOLD) return StoreSaysChild();
  return true;
}

bool AgeGate::IsKnownChild() {
  if (IsResolved() && CurrentAge() < CHILD_AGE_THRESHOLD) return true;
  return StoreSaysChild();
}

bool AgeGate::StoreSaysChild() { return Preferences::Shared().GetInt(STORE_SAYS_CHILD_KEY, 0) == 1; }

void AgeGate::RecordStoreSignal(bool isChild) {
  Preferences::Shared().SetInt(STORE_SAYS_CHILD_KEY, isChild ? 1 : 0);
  Preferences::Shared().Save();
}

// Age and capture time are written together because the years are counted from that moment. A
// declared 80 is kept as 65, yet `CurrentAge` still grows past the cap, to 67 after two years.
void AgeGate::Record(int32_t declaredAge) {
  if (declaredAge < MIN_AGE) return;
  Preferences& preferences = Preferences::Shared();
  preferences.SetInt(AGE_KEY, std::min(declaredAge, MAX_AGE));
  preferences.SetString(CAPTURED_KEY, std::to_string(QuorvelTime::CurrentUnixTime()));
  preferences.Save();
}

void AgeGate::DebugClear() {
  Preferences& preferences = Preferences::Shared();
  preferences.Delete(AGE_KEY);
  preferences.Delete(CAPTURED_KEY);
  preferences.Delete(STORE_SAYS_CHILD_KEY);
  preferences.Save();
}

int32_t AgeGate::WholeYearsSinceCapture() {
  const std::string text = Preferences::Shared().GetString(CAPTURED_KEY);
  int64_t captured = 0;
  try {
    size_t used = 0;
    captured = std::stoll(text, &used);
    // `stoll` stops at the first non-digit, so "123abc" would pass as 123 without this check;
    // empty text throws instead.
    if (used != text.size()) return 0;
  } catch (const std::exception&) {
    return 0;
  }
  if (captured < 0 || captured > MAX_UNIX_SECONDS) return 0;
  const int64_t now = static_cast<int64_t>(QuorvelTime::CurrentTimeUtc());
  // A clock set back before the capture adds no years.
  if (now <= captured) return 0;
  const auto from = DateOf(captured);
  const auto to = DateOf(now);
  int years = static_cast<int>(to.year()) - static_cast<int>(from.year());
  // Captured on 15 June 2024 and read on 14 June 2026, the years differ by 2, less 1 for the
  // anniversary not yet reached.
  if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day())) --years;
  return std::max(0, years);
}

Routine StoreAgeSignal::Resolve() {
  const double started = Time::RealTime();
  if (!AgeSignal::Start()) {
    IsSettled = true;
    co_return;
  }
  AgeSignal::State state = AgeSignal::GetState();
  while (state == AgeSignal::State::Pending && Time::RealTime() - started < TIMEOUT_SECONDS) {
    co_await Wait::NextFrame();
    state = AgeSignal::GetState();
  }
  // No signal, or none in time, leaves an earlier answer as it was.
  if (state == AgeSignal::State::Child) AgeGate::RecordStoreSignal(true);
  if (state == AgeSignal::State::NotChild) AgeGate::RecordStoreSignal(false);
  IsSettled = true;
}

Routine ConsentPrompt::Resolve(bool underAgeOfConsent) {
  if (!Consent::Start(underAgeOfConsent)) {
    IsSettled = true;
    co_return;
  }
  const double started = Time::RealTime();
  while (!Consent::IsDone() && Time::RealTime() - started < TIMEOUT_SECONDS) co_await Wait::NextFrame();
  // After a timeout `ConsentNotRequired` keeps its earlier value, initially false.
  if (Consent::IsDone()) ConsentNotRequired = Consent::IsConsentNotRequired();
  IsSettled = true;
}
