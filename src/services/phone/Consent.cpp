/*
 * Gives fixed answers and keeps no state; the age flag is ignored.
 */
#include "services/phone/Consent.h"

bool Consent::Start(bool) { return true; }

bool Consent::IsDone() { return true; }

bool Consent::IsConsentNotRequired() { return true; }

bool Consent::IsPrivacyOptionsRequired() { return false; }

void Consent::ShowPrivacyOptions() {}
