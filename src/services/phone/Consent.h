#pragma once

/// The platform's privacy-consent dialog. This desktop gathers no data that needs consent, so the answer comes at once:
/// done, and no consent required.
namespace Consent {

/// Starts the dialog; false when it cannot be shown.
bool Start(bool underAgeOfConsent);
bool IsDone();
bool IsConsentNotRequired();
bool IsPrivacyOptionsRequired();
void ShowPrivacyOptions();

}  // namespace Consent
