#include "ui/about/UIAboutScreen.h"

#include <algorithm>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/data/Dates.h"
#include "engine/data/Terms.h"
#include "engine/scene/Resources.h"
#include "online/servertime/PFServerTime.h"
#include "platform/QuorvelCoreData.h"
#include "platform/RUVDataSO.h"
#include "ui/about/LinkSettings.h"
#include "ui/about/TextAssets.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/UITextClickHandler.h"

namespace {

/// The earliest year the about text may name.
constexpr int FIRST_YEAR = 2021;
/// Long pages are read a little smaller than the theme's body text, and never under its smallest size.
constexpr float PAGE_FONT_SIZE = Theme::SmallestText + 2;

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

void ShowPage(Label& label, const std::string& text) {
  TextStyle style = label.Style();
  style.size = PAGE_FONT_SIZE;
  style.align = TextAlign::Left;
  label.SetStyle(style);
  label.SetText(text);
}

/// A page over the menu area, between the header and the menu bar: the scrolling text and a row of buttons.
template <class T>
kit::Stack BuildPage(GameObject& root, const char* titleTerm, T*& screen) {
  screen = &kit::Page<T>(root, titleTerm);
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen->Body());
  auto scroll = body.Scroll();
  screen->mainText = scroll.Body(kit::Literal(""), Tone::Text);
  // An authored page may carry links, which a tap opens once the player agrees.
  screen->mainText->Object().template AddComponent<UITextClickHandler>();
  return body;
}

}  // namespace

std::string UIAboutScreen::BuildBlock() {
  const RUVDataSO& build = RUVDataSO::Get();
  std::string block = "Build " + RUVDataSO::BuildNumberOrPlatform();
  if (!IsBlank(build.CommitHashShort)) block += "\nCommit " + build.CommitHashShort;
  if (!IsBlank(build.plexaBuildVersion)) block += "\nPlexa " + build.plexaBuildVersion;
  if (!IsBlank(build.xcodeBuildVersion)) block += "\nXCode " + build.xcodeBuildVersion;
  return block;
}

int UIAboutScreen::CurrentYear() {
  const double now = PFServerTime::TimeInitalized() ? static_cast<double>(PFServerTime::PFUnixTime()) : Clock::Utc();
  return std::max(FIRST_YEAR, UtcDate(now).year);
}

std::string UIAboutScreen::FillPlaceholders(std::string text, int year) {
  ReplaceAll(text, "XversionstringX", QuorvelCoreData::Get().AppVersion);
  ReplaceAll(text, "XbuildstringX", BuildBlock());
  ReplaceAll(text, "XyearX", std::to_string(year));
  // The page's links go where the link settings say.
  ReplaceAll(text, "XsupportlinkX", LinkSettings::Get().SupportURL);
  ReplaceAll(text, "XcommunitylinkX", LinkSettings::Get().DiscordURL);
  return text;
}

void UIAboutScreen::Init() {
  if (mainText) ShowPage(*mainText, FillPlaceholders(TextAssets::Load(TextPath), CurrentYear()));
}

void UIAboutScreen::ContantUsAction() { LinkSettings::OpenURL(LinkSettings::Get().SupportURL); }

void UIAboutScreen::RegisterTemplate() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + ScreenName, [](GameObject& root) {
    UIAboutScreen* screen = nullptr;
    auto body = BuildPage(root, "ABOUT/Title", screen);
    body.Button("ABOUT/ContactUs", {screen, &UIAboutScreen::ContantUsAction}, Tone::Go);
  });
}

void UIFAQScreen::Init() {
  if (mainText) ShowPage(*mainText, FillButtonNames(TextAssets::Load(TextPath)));
}

std::string UIFAQScreen::FillButtonNames(std::string text) {
  // The answers name the page's buttons by their captions, so that the two never drift apart.
  ReplaceAll(text, "XcontactX", "<b>" + Terms::Get("ABOUT/ContactUs") + "</b>");
  ReplaceAll(text, "XfeedbackX", "<b>" + Terms::Get("ABOUT/Feedback") + "</b>");
  return text;
}

void UIFAQScreen::FeedbackAction() { LinkSettings::OpenURL(LinkSettings::Get().DiscordURL); }

void UIFAQScreen::ContantUsAction() { LinkSettings::OpenURL(LinkSettings::Get().SupportURL); }

void UIFAQScreen::RegisterTemplate() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + ScreenName, [](GameObject& root) {
    UIFAQScreen* screen = nullptr;
    auto body = BuildPage(root, "ABOUT/FAQTitle", screen);
    auto buttons = body.Row();
    buttons.Button("ABOUT/Feedback", {screen, &UIFAQScreen::FeedbackAction}, Tone::Energy);
    buttons.Button("ABOUT/ContactUs", {screen, &UIFAQScreen::ContantUsAction}, Tone::Go);
  });
}
