/*
 * Keeps one shared set of addresses and opens them, telling the player when one cannot open. `Get`
 * and `Replace` work on the same object behind `Current`, so a replacement shows through
 * references handed out earlier. `ShowURLWithConfirmPrompt` passes a yes on to `OpenURL`, which
 * reports failures itself.
 */
#include "ui/about/LinkSettings.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/Files.h"
#include "services/phone/Links.h"
#include "ui/UISimplePopup.h"

// The strings are the keys of the JSON fields, so changing one changes the file's format too.
void LinkSettings::Describe(Archive& archive) {
  archive("SupportURL", SupportURL);
  archive("DiscordURL", DiscordURL);
  archive("LarkspinURL", LarkspinURL);
  archive("UpdateURL", UpdateURL);
  archive("PrivacyURL", PrivacyURL);
  archive("TermsURL", TermsURL);
  archive("StoreURL", StoreURL);
  archive("FacebookURL", FacebookURL);
  archive("TwitterURL", TwitterURL);
  archive("InstagramURL", InstagramURL);
  archive("RedditURL", RedditURL);
  archive("BrewdashURL", BrewdashURL);
  archive("FusewrightURL", FusewrightURL);
  archive("FusewrightSteamURL", FusewrightSteamURL);
  archive("VantorksSteamURL", VantorksSteamURL);
  archive("WebURL", WebURL);
  archive("OneLink", OneLink);
  archive("ShareComposerURL", ShareComposerURL);
  archive("ShareAccount", ShareAccount);
}

namespace {

LinkSettings& Current() {
  static LinkSettings settings = [] {
    LinkSettings read;
    try {
      FromJson(ReadFile(Paths::Asset("data/config/LinkSettings.json")), read, JsonOptions::Content(),
               "LinkSettings.json");
    } catch (const std::exception& error) {
      // Ending the failure here lets the static finish its initialisation; an escaping exception
      // would make each later call read the file again.
      Log::Error("the link settings could not be read: {}", error.what());
    }
    return read;
  }();
  return settings;
}

}  // namespace

const LinkSettings& LinkSettings::Get() { return Current(); }

// Even as the first call this reads the file and then overwrites the result, so a later `Get`
// keeps the replacement.
void LinkSettings::Replace(LinkSettings settings) { Current() = std::move(settings); }

bool LinkSettings::OpenURL(const std::string& url, bool overQuestions) {
  if (url.empty()) {
    // A page this version has no address for: the player hears so in plain words, rather than nothing at all.
    UISimplePopup* popup =
        UISimplePopup::CreatePopup("UI_POPUP/EXTERNAL_LINK_NONE_TITLE", "UI_POPUP/EXTERNAL_LINK_NONE");
    if (popup && overQuestions) UISimplePopup::RaiseToAlertLayer(*popup);
    return false;
  }
  if (Links::Open(url)) return true;
  Log::Warning("could not open the link '{}'", url);
  // The last argument asks for the error sound, which the popup for an empty address goes without.
  UISimplePopup* popup = UISimplePopup::CreatePopupWithParam("UI_POPUP/EXTERNAL_LINK_FAILED_TITLE",
                                                             "UI_POPUP/EXTERNAL_LINK_FAILED", "URL", url, true);
  if (popup && overQuestions) UISimplePopup::RaiseToAlertLayer(*popup);
  return false;
}

void LinkSettings::ShowURLWithConfirmPrompt(const std::string& url, bool overQuestions) {
  // Nothing would open: no question about leaving the game.
  if (url.empty()) {
    // Called for its popup alone: an empty address returns before any attempt to open.
    OpenURL(url, overQuestions);
    return;
  }
  // The callback holds its own copy of `url`, because the answer comes after this function has
  // returned. No cancel action is given, so a no opens nothing. `overQuestions` raises both this
  // question and any failure message after it.
  UISimplePopup::CreatePopup_TwoButton(
      {.titleTerm = "UI_POPUP/EXTERNAL_LINK_TITLE",
       .messageTerm = "UI_POPUP/EXTERNAL_LINK_MSG",
       .CallbackFn = Callback<>::Unowned([url, overQuestions] { OpenURL(url, overQuestions); }),
       .yesTerm = "UI_POPUP/EXTERNAL_LINK_OPEN",
       .showInstantly = true,
       .p_allowBGCancel = true,
       .aboveTutorials = overQuestions});
}
