#include "ui/about/LinkSettings.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/Files.h"
#include "services/phone/Links.h"
#include "ui/UISimplePopup.h"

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

const LinkSettings& LinkSettings::Get() {
  static const LinkSettings settings = [] {
    LinkSettings read{"https://example.org/support",  "https://example.org/community", "https://example.org/other-game",
                      "https://example.org/download", "https://example.org/privacy",   "https://example.org/terms"};
    try {
      FromJson(ReadFile(Paths::Asset("data/config/LinkSettings.json")), read, JsonOptions::Content(),
               "LinkSettings.json");
    } catch (const std::exception& error) {
      Log::Error("the link settings could not be read: {}", error.what());
    }
    return read;
  }();
  return settings;
}

bool LinkSettings::OpenURL(const std::string& url, bool overQuestions) {
  if (Links::Open(url)) return true;
  Log::Warning("could not open the link '{}'", url);
  UISimplePopup* popup = UISimplePopup::CreatePopupWithParam("UI_POPUP/EXTERNAL_LINK_FAILED_TITLE",
                                                             "UI_POPUP/EXTERNAL_LINK_FAILED", "URL", url, true);
  if (popup && overQuestions) UISimplePopup::RaiseToAlertLayer(*popup);
  return false;
}

void LinkSettings::ShowURLWithConfirmPrompt(const std::string& url, bool overQuestions) {
  UISimplePopup::CreatePopup_TwoButton(
      {.titleTerm = "UI_POPUP/EXTERNAL_LINK_TITLE",
       .messageTerm = "UI_POPUP/EXTERNAL_LINK_MSG",
       .CallbackFn = Callback<>::Unowned([url, overQuestions] { OpenURL(url, overQuestions); }),
       .yesTerm = "UI_POPUP/EXTERNAL_LINK_OPEN",
       .showInstantly = true,
       .p_allowBGCancel = true,
       .aboveTutorials = overQuestions});
}
