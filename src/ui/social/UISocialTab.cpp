#include "ui/social/UISocialTab.h"

#include "engine/canvas/Controls.h"
#include "ui/UIScreenManager.h"
#include "ui/about/LinkSettings.h"
#include "ui/about/UIAboutScreen.h"
#include "ui/changelog/UIChangelogScreen.h"
#include "ui/kit/Stack.h"

namespace {

void ShowScreen(const std::string& name) { UIScreenManager::Instance()->Show(name); }

}  // namespace

void BuildSocialTab(GameObject& panel) {
  auto column = kit::Column(panel);
  auto pages = column.Card();
  pages.Heading("SOCIAL/AboutTheGame");
  pages.Button("SOCIAL/About", Callback<>::Unowned([] { ShowScreen(UIAboutScreen::ScreenName); }), Tone::Edge);
  pages.Button("SOCIAL/FAQ", Callback<>::Unowned([] { ShowScreen(UIFAQScreen::ScreenName); }), Tone::Edge);
  pages.Button("SOCIAL/Changelog", Callback<>::Unowned([] { ShowScreen(UIChangelogScreen::ScreenName); }), Tone::Edge);
  auto links = column.Card();
  links.Heading("SOCIAL/Community");
  links.Body("SOCIAL/CommunityBody");
  links.Button("SOCIAL/JoinChat", Callback<>::Unowned([] { LinkSettings::OpenURL(LinkSettings::Get().DiscordURL); }),
               Tone::Energy);
  links.Button("SOCIAL/Support", Callback<>::Unowned([] { LinkSettings::OpenURL(LinkSettings::Get().SupportURL); }),
               Tone::Go);
  links.Button("SOCIAL/OtherGame", Callback<>::Unowned([] { LinkSettings::OpenURL(LinkSettings::Get().LarkspinURL); }),
               Tone::Edge);
  column.Space();
}
