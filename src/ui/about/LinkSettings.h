#pragma once

#include <string>

class Archive;

/// The addresses that the game's buttons open outside the game: the support page, the players' chat server, the
/// store page of the maker's other game, the page of the newest version, the privacy policy and the terms of service,
/// the game's own store page, its pages on the social networks, the store pages of the maker's other games and what
/// sharing needs. Read from data/config/LinkSettings.json; an address left empty there is a page this version of the
/// game has none for, and a button that would open it says so.
struct LinkSettings {
  std::string SupportURL;
  std::string DiscordURL;
  std::string LarkspinURL;
  /// Where a newer version of the game can be fetched.
  std::string UpdateURL;
  /// Opened from the age question, before anything else has loaded.
  std::string PrivacyURL;
  std::string TermsURL;
  /// This game's page in the phone's store, where a player leaves a review.
  std::string StoreURL;
  std::string FacebookURL;
  std::string TwitterURL;
  std::string InstagramURL;
  std::string RedditURL;
  std::string BrewdashURL;
  std::string FusewrightURL;
  /// Store pages on a desktop game store.
  std::string FusewrightSteamURL;
  std::string VantorksSteamURL;
  /// The game's web page, the message of an invitation.
  std::string WebURL;
  /// A short link to the game's store pages, the message of a shared picture.
  std::string OneLink;
  /// The social network's post composer, and the game's account there.
  std::string ShareComposerURL;
  std::string ShareAccount;

  void Describe(Archive& archive);

  /// Read once, on first use; a missing or damaged file is logged and leaves every address empty.
  static const LinkSettings& Get();
  /// Puts other addresses in place of those read, for a build or a check that has its own.
  static void Replace(LinkSettings settings);
  /// Opens `url` outside the game. An empty address opens nothing and tells the player that this version has no such
  /// page. A link the device cannot open (a malformed one, or a desktop with nothing that
  /// opens links) is logged, and the player is shown its address, so a tap never goes unanswered. With
  /// `overQuestions` that message stands over a question the game is waiting on. False when the link did not open.
  static bool OpenURL(const std::string& url, bool overQuestions = false);
  /// Asks first whether to leave the game; the link opens only on yes. A tap beside the question lets it be. With
  /// `overQuestions`, the prompt stands over a question the game is waiting on, such as the age question at start.
  static void ShowURLWithConfirmPrompt(const std::string& url, bool overQuestions = false);
};
