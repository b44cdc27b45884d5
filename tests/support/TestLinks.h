#pragma once

#include "ui/about/LinkSettings.h"

/// Gives every link an address, the shipped game leaving most of them empty, so that a check can see which one a
/// button opens.
inline void UseTestLinks() {
  LinkSettings links = LinkSettings::Get();
  const auto give = [](std::string& address, const char* page) {
    if (address.empty()) address = std::string("https://example.org/") + page;
  };
  give(links.SupportURL, "support");
  give(links.DiscordURL, "community");
  give(links.LarkspinURL, "other-game");
  give(links.UpdateURL, "download");
  give(links.PrivacyURL, "privacy");
  give(links.TermsURL, "terms");
  give(links.StoreURL, "store/tunnelmancer");
  LinkSettings::Replace(std::move(links));
}
