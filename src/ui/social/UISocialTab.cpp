#include "ui/social/UISocialTab.h"

#include <memory>

#include "economy/inbox/ui/UIInboxScreen.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "events/dailyrewards/ui/UIDailyRewards.h"
#include "events/ui/UISeasonalScreens.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "online/leaderboards/ui/UILeaderboardScreen.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "platform/gameservice/SocialPlatform.h"
#include "platform/social/SocialInvites.h"
#include "platform/social/UIDiscordLinkPopup.h"
#include "platform/social/UIFriendInvitePickaxePopup.h"
#include "presentation/helpers/GameHelpers.h"
#include "presentation/helpers/RelayHelpers.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/achievements/ui/UIAchievementsScreen.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/about/LinkSettings.h"
#include "ui/about/UIAboutScreen.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/changelog/UIChangelogScreen.h"
#include "ui/hud/UIAlertPip.h"
#include "ui/kit/ActionInSight.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/PopupViewController.h"

namespace {

constexpr float NO_DAILY_SECONDS = 2.5f;

UIScreenManager& Screens() { return *UIScreenManager::Instance(); }

/// The menu that holds this tab, where a page opened from it returns when closed.
constexpr const char* MORE_MENU = "SocialScreen";

/// A page shown from this menu closes back to it.
void ReturnsToTheMenu(const std::string& name) {
  if (UIScreen* shown = Screens().GetActiveScreen(name)) shown->returnsTo = MORE_MENU;
}

void ShowFromRoot(const std::string& name) { Screens().ShowInPlaceOfMenu(name); }

/// The page that an action has just brought up in place of the menu closes back to it.
void ShownPageReturnsToTheMenu() {
  UIScreen* shown = Screens().GetActiveScreen();
  if (shown && !shown->IsHud() && !shown->isRootScreen && !shown->StaysBesideTheWall()) shown->returnsTo = MORE_MENU;
}

/// The inbox, with the same dot as the header's mailbox.
void BuildInboxButton(kit::Stack card, UISocialTab& tab) {
  Button& inbox = card.Button("SOCIAL/Inbox", {tab, &UISocialTab::InboxAction}, Tone::Picks, "ui/inbox");
  inbox.Object().SetName("SocialInbox");
  kit::Badge& dot = kit::AddBadge(inbox.Object());
  dot.SetCount(-1);
  dot.Object().SetActive(false);
  inbox.Object().AddComponent<UIAlertPip>().targetGO = dot.Object();
}

/// Wide enough for the copy button's picture and word, and no wider, so that the id beside it has the room.
constexpr float COPY_BUTTON_WIDTH = 150;

void Named(Button& button, std::string_view name) { button.Object().SetName(std::string(name)); }

}  // namespace

void UISocialTab::OnEnable() {
  // The menus can be built before any save is loaded; the tab then shows as it was built.
  if (!SaveData::HasInstance()) return;
  const bool chestsOpen = TutorialController::ShouldOpenNormalChests();
  if (DailyButton) DailyButton->SetActive(chestsOpen);
  if (playerIdRoot) playerIdRoot->SetActive(!GameData::playfabID.empty());
  if (PlayerIDFieldToSet) kit::Literal(GameData::playfabID).ShowOn(*PlayerIDFieldToSet);
  SetupSeasonalRow();
}

void UISocialTab::SetupSeasonalRow() {
  if (!SaveData::HasInstance()) return;
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  const bool shown = season && TutorialController::ShouldOpenNormalChests();
  if (SeasonalButton) SeasonalButton->SetActive(shown);
  if (!shown) return;
  if (seasonalButtonLabel) kit::Words(season->NameKey()).ShowOn(*seasonalButtonLabel);
  if (!season->seasonIcon.IsSet()) return;
  for (const Ref<Image>& icon : seasonalIcons) {
    if (icon) icon->SetSprite(kit::PictureOf(season->seasonIcon.Name()));
  }
}

// The platform's views open over the game; here they are screens of the game, which the return to the root would
// close again, so the menu goes first.
void UISocialTab::AchievementAction() {
  Screens().BackToRoot();
  if (SocialPlatformBase* platform = AchievementManager::Platform()) platform->ViewAchievements(false);
  ReturnsToTheMenu(UIAchievementsScreen::ScreenName);
}

void UISocialTab::LeaderboardAction() {
  Screens().BackToRoot();
  if (SocialPlatformBase* platform = AchievementManager::Platform()) platform->ViewLeaderboards(false);
  ReturnsToTheMenu(UILeaderboardScreen::ScreenName);
}

void UISocialTab::InviteAction() {
  const PickaxeData* pickaxe = PickaxeControllerData::Instance()->friendInvitePickaxe.Get();
  if (pickaxe && pickaxe->IsLocked()) {
    Screens().BackToRoot();
    UIFriendInvitePickaxePopup::ShowPrompt(nullptr);
    ReturnsToTheMenu(UIFriendInvitePickaxePopup::ScreenName);
  } else {
    // The invitation goes to the clipboard and a note says so over the menu, which stays.
    SocialInvitesController::ShowFriendInvite();
  }
}

void UISocialTab::ShareProgressAction() { SocialEvent::TwitterShare(); }

void UISocialTab::ShareScreenshotAction() {
  // The wall, not this menu: the picture is taken once the menu has gone.
  Screens().BackToRoot();
  World::Get().After(0.2, Callback<>::Unowned([] {
                       SocialEvent::ShareScreenshot("Check out my mine in Tunnelmancer!",
                                                    SocialEvent::shareType::Other);
                       // The word on where the picture went closes back to the menu; a tap too soon after the last
                       // picture takes none, and the menu is back at once.
                       if (UIScreen* answer = Screens().GetActiveScreen(UISimplePopup::DefaultScreen)) {
                         answer->returnsTo = MORE_MENU;
                       } else {
                         Screens().Show(MORE_MENU);
                       }
                     }));
}

void UISocialTab::InboxAction() { ShowFromRoot(UIInboxScreen::ScreenName); }

void UISocialTab::ChangelogAction() { ShowFromRoot(UIChangelogScreen::ScreenName); }

void UISocialTab::AboutAction() { ShowFromRoot(UIAboutScreen::ScreenName); }

void UISocialTab::EventBadgeAction() { ShowFromRoot(UISeasonalBadgeScreen::ScreenName); }

void UISocialTab::DiscordLinkAction() { ShowFromRoot(UIDiscordLinkPopup::ScreenName); }

void UISocialTab::SeasonalAction() {
  Screens().BackToRoot();
  if (EventController::IsAlive()) EventController::Instance()->ShowCurrentEventPopup();
  ShownPageReturnsToTheMenu();
}

void UISocialTab::DailyAction() {
  if (TutorialController::ShouldOpenNormalChests()) {
    Screens().BackToRoot();
    UIDailyRewards::ShowDailyReward(true);
    ShownPageReturnsToTheMenu();
    return;
  }
  if (ResourceManager::PopupViewController) {
    ResourceManager::PopupViewController->ShowPopup(std::make_shared<FlybyPopup>(
        Terms::Get("UI_POPUP/TUT_NO_DAILY_TITLE"), Terms::Get("UI_POPUP/TUT_NO_DAILY_CONTENT"), NO_DAILY_SECONDS));
  }
}

void UISocialTab::FAQAction() { ShowFromRoot(UIFAQScreen::ScreenName); }

void UISocialTab::LarkspinAction() { LinkSettings::OpenURL(LinkSettings::Get().LarkspinURL); }

void BuildSocialTab(GameObject& panel) {
  UISocialTab& tab = panel.AddComponent<UISocialTab>();
  // It scrolls: a window turned sideways is too short for all of it.
  auto column = kit::Column(panel).Scroll();
  auto play = column.Card();
  BuildInboxButton(play, tab);
  Button& daily = play.Button("SOCIAL/Daily", {tab, &UISocialTab::DailyAction}, Tone::Go, "ui/gift");
  Named(daily, "SocialDaily");
  tab.DailyButton = daily.Object();
  auto season = play.Row();
  season.Object().SetName("SeasonalRow");
  Button& seasonButton = season.Button(kit::Literal(""), {tab, &UISocialTab::SeasonalAction}, Tone::Runic, "ui/star");
  Named(seasonButton, "SocialSeason");
  tab.seasonalButtonLabel = seasonButton.Object().GetComponentInChildren<Label>(true);
  for (GameObject* child : seasonButton.Object().Children()) {
    if (auto* picture = child->GetComponent<Image>()) tab.seasonalIcons.emplace_back(*picture);
  }
  Named(season.Button("SOCIAL/EventBadges", {tab, &UISocialTab::EventBadgeAction}, Tone::Edge), "SocialBadges");
  tab.SeasonalButton = season.Object();
  season.Object().SetActive(false);

  auto friends = column.Card();
  friends.Heading("SOCIAL/Friends");
  auto shares = friends.Row();
  Named(shares.Button("SOCIAL/Invite", {tab, &UISocialTab::InviteAction}, Tone::Energy, "ui/cta_invitefriend"),
        "SocialInvite");
  Named(shares.Button("SOCIAL/ShareProgress", {tab, &UISocialTab::ShareProgressAction}, Tone::Edge), "ShareProgress");
  // Inviting a friend is what this page is for: where the page is too short to show it at once, it waits under the
  // list.
  kit::ActionInSight::Keep(shares.Object());
  Named(friends.Button("SOCIAL/SharePicture", {tab, &UISocialTab::ShareScreenshotAction}, Tone::Edge), "SharePicture");
  auto boards = friends.Row();
  Named(boards.Button("SOCIAL/Achievements", {tab, &UISocialTab::AchievementAction}, Tone::Picks, "ui/trophy"),
        "SocialAchievements");
  Named(boards.Button("SOCIAL/Leaderboards", {tab, &UISocialTab::LeaderboardAction}, Tone::Picks, "ui/star"),
        "SocialLeaderboards");

  auto pages = column.Card();
  pages.Heading("SOCIAL/AboutTheGame");
  Named(pages.Button("SOCIAL/About", {tab, &UISocialTab::AboutAction}, Tone::Edge), "SocialAbout");
  Named(pages.Button("SOCIAL/FAQ", {tab, &UISocialTab::FAQAction}, Tone::Edge), "SocialFAQ");
  Named(pages.Button("SOCIAL/Changelog", {tab, &UISocialTab::ChangelogAction}, Tone::Edge), "SocialChangelog");

  auto links = column.Card();
  links.Heading("SOCIAL/Community");
  links.Body("SOCIAL/CommunityBody");
  Named(links.Button("SOCIAL/JoinChat", {tab, &UISocialTab::DiscordLinkAction}, Tone::Energy), "SocialChat");
  auto& support = links.Object().AddComponent<UIOpenURL>();
  Named(links.Button("SOCIAL/Support", {support, &UIOpenURL::OpenSupportURL}, Tone::Go), "SocialSupport");
  Named(links.Button("SOCIAL/OtherGame", {tab, &UISocialTab::LarkspinAction}, Tone::Edge), "SocialLarkspin");
  auto id = column.Row();
  id.Object().SetName("PlayerIdRow");
  // The id says what it is, and what it is for, over its own line.
  auto named = id.Column();
  named.Caption("SOCIAL/PlayerId", Tone::Text);
  tab.PlayerIDFieldToSet = named.Caption(kit::Literal(""), Tone::Muted);
  tab.playerIdRoot = id.Object();
  // Support asks for the id, so it is a tap away from the clipboard, with a word that it went there.
  auto& copier = id.Object().AddComponent<CopyToClipboardHelper>();
  copier.TextToCopyFrom = *tab.PlayerIDFieldToSet;
  Button& copy = id.Button("SOCIAL/CopyId", {copier, &CopyToClipboardHelper::CopyToClipboardFromTextComponent},
                           Tone::Edge, "ui/creator_copy");
  // The word that it went there stands beside the button, not over the tabs at the top.
  copy.OnClick += Callback<>(
      copy, [&copy] { kit::ShowToastBeside(copy.Object().Root(), "SOCIAL/IdCopied", RectOf(copy.Object())); });
  kit::Fix(copy.Object(), {COPY_BUTTON_WIDTH, Theme::ButtonHeight + Theme::Lip}, {0, 0});
  Named(copy, "CopyPlayerId");
}
