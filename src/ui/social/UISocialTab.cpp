#include "ui/social/UISocialTab.h"

#include "economy/inbox/ui/UIInboxScreen.h"
#include "engine/canvas/Controls.h"
#include "ui/UIScreenManager.h"
#include "ui/about/LinkSettings.h"
#include "ui/about/UIAboutScreen.h"
#include "ui/changelog/UIChangelogScreen.h"
#include "ui/hud/UIAlertPip.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Stack.h"

namespace {

void ShowScreen(const std::string& name) { UIScreenManager::Instance()->Show(name); }

/// The inbox, with the same dot as the header's mailbox.
void BuildInboxButton(kit::Stack card) {
  Button& inbox = card.Button("SOCIAL/Inbox", Callback<>::Unowned([] { ShowScreen(UIInboxScreen::ScreenName); }),
                              Tone::Picks, "ui/inbox");
  inbox.Object().SetName("SocialInbox");
  kit::Badge& dot = kit::AddBadge(inbox.Object());
  dot.SetCount(-1);
  dot.Object().SetActive(false);
  inbox.Object().AddComponent<UIAlertPip>().targetGO = dot.Object();
}

}  // namespace

void BuildSocialTab(GameObject& panel) {
  // It scrolls: a window turned sideways is too short for all of it.
  auto column = kit::Column(panel).Scroll();
  BuildInboxButton(column.Card());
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
}
