#pragma once

#include <string>

class Archive;

/// The addresses that the game's buttons open outside the game: the support page, the players' chat server, the
/// store page of the maker's other game, the page of the newest version, the privacy policy and the terms of service.
/// Read from data/config/LinkSettings.json.
struct LinkSettings {
  std::string SupportURL;
  std::string DiscordURL;
  std::string LarkspinURL;
  /// Where a newer version of the game can be fetched.
  std::string UpdateURL;
  /// Opened from the age question, before anything else has loaded.
  std::string PrivacyURL;
  std::string TermsURL;

  void Describe(Archive& archive);

  /// Read once, on first use; a missing or damaged file is logged and leaves the defaults.
  static const LinkSettings& Get();
  /// Opens `url` outside the game; a blank or malformed one is logged and opens nothing.
  static void OpenURL(const std::string& url);
};
