#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/ScrollView.h"
#include "engine/input/Input.h"
#include "engine/text/TextLayout.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/Frames.h"
#include "ui/UITabArrowIndicator.h"
#include "ui/behaviours/UIScrollSlider.h"
#include "ui/kit/ActionInSight.h"
#include "ui/kit/Bar.h"
#include "ui/kit/FloatingWord.h"
#include "ui/kit/FoldOnScroll.h"
#include "ui/kit/FoldingLeadIn.h"
#include "ui/kit/Framed.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/InView.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/MenuBar.h"
#include "ui/kit/OneTextSize.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Room.h"
#include "ui/kit/RoomUnderList.h"
#include "ui/kit/Stack.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Toast.h"
#include "ui/widgets/UITextCountdownHelper.h"

namespace {

using kit::Literal;

/// Screen rectangles, y up, from an object's world corners.
Rect ScreenRect(GameObject& object) {
  const auto corners = RectOf(object).WorldCorners();
  return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
}

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float SLACK = 0.5f;
  return a.x + a.width > b.x + SLACK && b.x + b.width > a.x + SLACK && a.y + a.height > b.y + SLACK &&
         b.y + b.height > a.y + SLACK;
}

bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float SLACK = 0.5f;
  return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
         inner.x + inner.width <= outer.x + outer.width + SLACK &&
         inner.y + inner.height <= outer.y + outer.height + SLACK;
}

/// Every pair of parts that a layout placed side by side overlaps nowhere, and each lies inside its group, except
/// a scrolling content, which runs past its view by design.
void ExpectNoOverlap(GameObject& object, std::vector<std::string>& faults, const std::string& path = "") {
  std::vector<GameObject*> laid;
  if (object.GetComponent<LinearLayoutGroup>()) {
    for (GameObject* child : object.Children()) {
      const auto* element = child->GetComponent<LayoutElement>();
      if (child->ActiveInHierarchy() && !(element && element->IgnoreLayout())) laid.push_back(child);
    }
  }
  for (size_t a = 0; a < laid.size(); ++a) {
    if (!Inside(ScreenRect(*laid[a]), ScreenRect(object)) && object.Name() != "Content") {
      faults.push_back(fmt::format("{}/{} sticks out of its group", path, laid[a]->Name()));
    }
    for (size_t b = a + 1; b < laid.size(); ++b) {
      if (Overlap(ScreenRect(*laid[a]), ScreenRect(*laid[b]))) {
        faults.push_back(fmt::format("{}: {} overlaps {}", path, laid[a]->Name(), laid[b]->Name()));
      }
    }
  }
  for (GameObject* child : object.Children()) {
    if (child->ActiveInHierarchy()) ExpectNoOverlap(*child, faults, path + "/" + child->Name());
  }
}

class Popup : public kit::Framed {};

/// A menu and a popup over it, the way screens will build them.
GameObject& BuildScreen() {
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto area = kit::MenuArea(canvas);
  auto header = area.Column();
  header.Amount(Literal("1,284,905 picks"), Tone::Picks);
  header.Caption(Literal("3.42K pps"));
  area.Column().TabStrip({Literal("Pickaxes"), Literal("Gear"), Literal("Furnace")});
  auto list = area.Column().Scroll();
  for (int row = 0; row < 8; ++row) {
    auto& line = list.ListRow("blocks/stone", Literal("Copper Boots of the Deep"), Literal("+12 pps"));
    line.Trailing().PriceButton({}, nullptr).SetPrice("blocks/dirt", Literal("1.2K"));
  }
  list.EmptyNote(Literal("No artifacts yet. Beat a boss to find one."));
  kit::BuildMenuBar(area.Object(), kit::MainMenus());

  auto& popup = kit::Popup<Popup>(kit::MakePart(canvas, "Welcome"), Literal("Welcome back!"));
  auto body = kit::Column(popup.Body());
  body.Body(Literal("You kept digging for 7h 12m while you were away from the mine"));
  auto cells = body.Grid();
  for (int cell = 0; cell < 6; ++cell) cells.IconCell("blocks/stone").SetCount(Literal("412"));
  body.Bar(Tone::Energy).SetValue(0.5f);
  auto buttons = body.Row();
  buttons.Button(Literal("Later"), nullptr, Tone::Card);
  buttons.PriceButton(Literal("Refill"), nullptr).SetPrice("blocks/stone", Literal("240"));
  return canvas;
}

class KitLayoutTest : public testing::TestWithParam<Vec2> {};

TEST_P(KitLayoutTest, ScreensLayOutWithoutOverlapAndMenusKeepToTheirShare) {
  Frames::UseVirtualClock();
  const Vec2 screen = GetParam();
  Canvases::SetScreenSize(screen);
  GameObject& canvas = BuildScreen();
  Frames::Run(30);
  std::vector<std::string> faults;
  ExpectNoOverlap(canvas, faults);
  EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));

  const Rect area = ScreenRect(*canvas.Find("MenuArea"));
  const float share = screen.x > screen.y ? Theme::LandscapeMenuShare : 1.0f;
  EXPECT_NEAR(area.width, screen.x * share, 1);
  EXPECT_NEAR(area.height, screen.y, 1);
  const Rect window = ScreenRect(*canvas.Find("Welcome/Window"));
  EXPECT_TRUE(Inside(window, Rect::FromCorners(Vec2(0), screen)));
  // Sideways a popup stands over the wall, clear of the menu it came from.
  if (screen.x > screen.y) EXPECT_GE(window.x, area.x + area.width - 0.5f);
  // Every control stays big enough for a thumb, at the reference scale.
  const float scale = canvas.GetComponent<Canvas>()->ScaleFactor();
  for (auto* button : canvas.GetComponentsInChildren<Button>()) {
    const Rect rect = ScreenRect(button->Object());
    EXPECT_GE(std::min(rect.width, rect.height) / scale, Selectable::MinimumTarget - 0.5f) << button->Object().Name();
  }
  // Text keeps its size in pixels either way: never under the smallest size for a screen whose short side is 540
  // pixels, in proportion.
  for (auto* label : canvas.GetComponentsInChildren<Label>()) {
    EXPECT_GE(label->Laid().size * scale, Theme::SmallestText * std::min(screen.x, screen.y) / 540 - 0.5f)
        << label->Object().Name() << " at " << screen.x << "x" << screen.y;
  }
}

// Sideways a popup stands beside the menus only where there are menus: the loading screen's question stands in the
// middle of the screen, and moves beside the menu column once one is built.
TEST(KitTest, SidewaysAPopupStandsInTheMiddleWhereNoMenuColumnIsBesideIt) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  kit::Popup<Popup>(kit::MakePart(canvas, "Question"), Literal("Before you dig"));
  Frames::Run(5);
  const Rect alone = ScreenRect(*canvas.Find("Question/Window"));
  EXPECT_NEAR(alone.Center().x, 480, 1);
  GameObject& menus = kit::MakeCanvas("Menus");
  kit::MenuArea(menus);
  Frames::Run(5);
  EXPECT_GE(ScreenRect(*canvas.Find("Question/Window")).x, 960 * Theme::LandscapeMenuShare - 0.5f);
}

TEST(KitTest, APopupTallerThanAShortScreenScrollsItsBodyAndKeepsItsButtonsInSight) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto& popup = kit::Popup<Popup>(kit::MakePart(canvas, "Rules"), Literal("How it works"));
  auto body = kit::Column(popup.Body());
  for (int line = 0; line < 14; ++line) body.Body(Literal(fmt::format("Rule {}: dig, then dig some more.", line)));
  auto& ok = body.Button(Literal("Got it"), nullptr, Tone::Go);
  auto choices = body.Row();
  auto& later = choices.Button(Literal("Later"), nullptr, Tone::Card);
  auto& never = choices.Button(Literal("Never"), nullptr, Tone::Card);
  // A button shown only now and then, such as an advert's, stands with the others when it shows.
  auto& advert = body.Button(Literal("Watch an advert"), nullptr, Tone::Card);
  advert.Object().SetActive(false);
  Frames::RunFor(0.5);
  const Rect window = ScreenRect(*canvas.Find("Rules/Window"));
  EXPECT_TRUE(Inside(window, Rect::FromCorners(Vec2(Theme::Margin - 1), Vec2(960, 540) - Vec2(Theme::Margin - 1))));
  GameObject* bodyView = canvas.Find("Rules/Window/BodyView");
  ASSERT_NE(bodyView, nullptr);
  const Rect view = ScreenRect(*bodyView);
  EXPECT_LT(view.height, ScreenRect(popup.Body()).height) << "the rules scroll";
  // The buttons that end the body stand below its view, in order, inside the window whichever way it is scrolled.
  for (const float scrolled : {1.0f, 0.0f}) {
    bodyView->GetComponent<ScrollView>()->SetNormalizedPosition({0, scrolled});
    Frames::Run(2);
    const Rect shownView = ScreenRect(*bodyView);
    for (const Button* button : {&ok, &later, &never}) {
      const Rect shown = ScreenRect(button->Object());
      EXPECT_TRUE(Inside(shown, window)) << button->Object().Name() << " at " << scrolled;
      EXPECT_LE(shown.y + shown.height, shownView.y + 0.5f) << "below the view, at " << scrolled;
    }
    EXPECT_GT(ScreenRect(ok.Object()).y, ScreenRect(later.Object()).y) << "the buttons keep their order";
    EXPECT_FALSE(Overlap(ScreenRect(later.Object()), ScreenRect(never.Object())));
  }
  EXPECT_EQ(advert.Object().Parent(), ok.Object().Parent());
}

TEST(KitTest, APopupsViewGrowsWithItsTextAndStopsWhereTheScreenDoes) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto& popup = kit::Popup<Popup>(kit::MakePart(canvas, "News"), Literal("News"));
  auto body = kit::Column(popup.Body());
  body.Body(Literal("One line."));
  Frames::RunFor(0.5);
  GameObject& view = *canvas.Find("News/Window/BodyView");
  const auto height = [&view] { return ScreenRect(view).height; };
  const auto fitted = [&popup] { return std::max(Selectable::MinimumTarget, ScreenRect(popup.Body()).height + 5); };
  const float one = height();
  EXPECT_NEAR(one, fitted(), 0.5f)
      << "as tall as the text, with a little room under it, and a finger's height at least";
  for (int line = 0; line < 4; ++line) body.Body(Literal(fmt::format("More news, part {}.", line)));
  Frames::Run(3);
  EXPECT_NEAR(height(), fitted(), 0.5f);
  EXPECT_GT(height(), one);
  GameObject& slider = *canvas.Find("News/Window/BodyView/ScrollSlider");
  EXPECT_FALSE(slider.ActiveSelf()) << "a body that shows whole has nothing to scroll";
  for (int line = 0; line < 60; ++line) body.Body(Literal(fmt::format("Even more news, part {}.", line)));
  Frames::Run(3);
  EXPECT_LT(height(), ScreenRect(popup.Body()).height) << "a body taller than the screen scrolls";
  EXPECT_TRUE(slider.ActiveSelf()) << "and says so";
  EXPECT_FALSE(Overlap(ScreenRect(slider), ScreenRect(popup.Body()))) << "the body makes room for the slider";
  const Rect window = ScreenRect(*canvas.Find("News/Window"));
  EXPECT_TRUE(Inside(window, Rect::FromCorners(Vec2(Theme::Margin - 1), Vec2(540, 960) - Vec2(Theme::Margin - 1))));
}

TEST(KitTest, ATallPopupThatIsAListOfButtonsScrollsAllButTheLastFew) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto& popup = kit::Popup<Popup>(kit::MakePart(canvas, "Choices"), Literal("Pick one"));
  auto body = kit::Column(popup.Body());
  for (int choice = 0; choice < 12; ++choice) body.Button(Literal(fmt::format("Choice {}", choice)), nullptr);
  Frames::RunFor(0.5);
  EXPECT_EQ(canvas.Find("Choices/Window/Foot")->ChildCount(), 3);
  EXPECT_EQ(popup.Body().ChildCount(), 9);
}

TEST(KitTest, APopupThatFitsKeepsItsButtonsInItsBody) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto& popup = kit::Popup<Popup>(kit::MakePart(canvas, "Short"), Literal("Short"));
  auto body = kit::Column(popup.Body());
  body.Body(Literal("One line."));
  auto& ok = body.Button(Literal("OK"), nullptr, Tone::Go);
  Frames::RunFor(0.5);
  EXPECT_EQ(ok.Object().Parent(), &popup.Body());
}

// A popup a little too tall for a short screen, such as a season's introduction with its large picture, shows all its
// text: the picture gives up height in whole steps, down to an icon's size, before any text would scroll out of sight,
// and takes it back when the screen is tall again.
TEST(KitTest, APopupALittleTooTallForAShortScreenShrinksItsPictureRatherThanHideItsText) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  kit::MenuArea(kit::MakeCanvas("Menus"));
  auto& popup = kit::Popup<Popup>(kit::MakePart(canvas, "Intro"), Literal("A season"));
  auto body = kit::Column(popup.Body());
  constexpr float FULL = Theme::IconSize * 2.5f;
  Image& picture = body.Picture("", FULL);
  for (int line = 0; line < 2; ++line) {
    body.Body(Literal("A new season in the mine! Work through the track and finish the side goals."), Tone::Text);
  }
  body.Amount(Literal("10 days left"), Tone::Picks);
  Label& last = body.Caption(Literal("Tap the season's button at the top of the screen to see your goals."));
  auto& go = body.Button(Literal("Let's go!"), nullptr);
  Frames::RunFor(0.5);
  const float shrunk = ScreenRect(picture.Object()).height;
  EXPECT_LT(shrunk, FULL - 1) << "the picture gave way";
  EXPECT_GE(shrunk, Theme::IconSize - 0.5f);
  EXPECT_NEAR(std::fmod(FULL - shrunk, Theme::IconSize / 2), 0, 0.5f) << "in whole steps";
  const Rect view = ScreenRect(*canvas.Find("Intro/Window/BodyView"));
  EXPECT_TRUE(Inside(ScreenRect(last.Object()), view)) << "the last line shows whole";
  EXPECT_TRUE(Inside(ScreenRect(go.Object()), ScreenRect(*canvas.Find("Intro/Window"))));
  Canvases::SetScreenSize({540, 960});
  Frames::Run(4);
  EXPECT_NEAR(ScreenRect(picture.Object()).height, FULL, 0.5f);
}

// A popup that comes up while the player may still be tapping the wall, as a fight's win does, keeps its buttons off
// the wall's middle: sideways over the menus' column, upright at the foot of the screen.
TEST(KitTest, APopupKeptClearOfPlayStandsOverTheMenusSidewaysAndAtTheFootUpright) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  kit::MenuArea(kit::MakeCanvas("Menus"));
  auto& popup = kit::Popup<Popup>(kit::MakePart(canvas, "Win"), Literal("Boss beaten!"));
  popup.KeepClearOfPlay();
  auto body = kit::Column(popup.Body());
  body.Picture("", Theme::IconSize * 2);
  body.Heading(Literal("A cup for the win"));
  auto& keep = body.Button(Literal("Keep it"), nullptr);
  Frames::RunFor(0.5);
  const Rect column = Rect::FromCorners(Vec2(0), Vec2(960 * Theme::LandscapeMenuShare, 540));
  EXPECT_TRUE(Inside(ScreenRect(*canvas.Find("Win/Window")), column)) << "sideways over the menus";
  Canvases::SetScreenSize({540, 960});
  Frames::Run(4);
  const Rect window = ScreenRect(*canvas.Find("Win/Window"));
  EXPECT_NEAR(window.y, Theme::Margin, 1) << "upright at the foot";
  EXPECT_LT(ScreenRect(keep.Object()).y + ScreenRect(keep.Object()).height, 960 * 0.2f) << "its button low down";
}

/// A toast, such as the reason a shut tab gives, stays on the screen and, sideways, clear of the menus' column
/// that it came from: the column stands over its left part otherwise. One about what a menu did stands over the menu.
TEST(KitTest, AToastStandsOnTheScreenAndSidewaysBesideTheMenus) {
  Frames::UseVirtualClock();
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540)}) {
    SCOPED_TRACE(screen.x);
    Canvases::SetScreenSize(screen);
    GameObject& canvas = kit::MakeCanvas("Screen");
    kit::Stack menu = kit::MenuArea(canvas);
    kit::Toast& toast = kit::ShowToast(canvas, Literal("The furnace lights up once you open the Desert."));
    Frames::RunFor(0.3);
    const Rect shown = ScreenRect(toast.Object());
    EXPECT_TRUE(Inside(shown, Rect::FromCorners(Vec2(0), screen)));
    if (screen.x > screen.y) EXPECT_GE(shown.x, screen.x * Theme::LandscapeMenuShare);
    // About what a menu did (a pickaxe bought in the store), sideways it stands over the menu's column instead.
    kit::Toast& aboutMenu = kit::ShowToast(canvas, Literal("Your new pickaxe is in the items."), &menu.Object());
    Frames::RunFor(0.3);
    const Rect overMenu = ScreenRect(aboutMenu.Object());
    EXPECT_TRUE(Inside(overMenu, screen.x > screen.y ? ScreenRect(menu.Object()) : Rect::FromCorners(Vec2(0), screen)));
    // Told to keep clear of where it stood (the row of what was just bought), it stands elsewhere on the screen.
    kit::Toast& clear = kit::ShowToast(canvas, Literal("Your new gear digs for you now!"), nullptr, {shown});
    Frames::RunFor(0.3);
    const Rect moved = ScreenRect(clear.Object());
    EXPECT_TRUE(moved.Intersection(shown).IsEmpty());
    EXPECT_TRUE(Inside(moved, Rect::FromCorners(Vec2(0), screen)));
    // Turned while it shows, it fits and stands within the new shape from the first frame.
    const Vec2 turned(screen.y, screen.x);
    Canvases::SetScreenSize(turned);
    Frames::Step();
    EXPECT_TRUE(Inside(ScreenRect(clear.Object()), Rect::FromCorners(Vec2(0), turned)));
    Canvases::SetScreenSize(screen);
    Destroy(canvas);
    Frames::Step();
  }
}

// A row too narrow for its time left beside its lead (a featured pickaxe's, sideways) puts the time on a line of its
// own under the lead, whole, rather than break it between its parts or let it run on under the button beside them;
// given the room again, the time goes back beside the lead.
TEST(KitTest, ATimeLeftInANarrowRowKeepsClearOfTheButtonBesideIt) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& page = kit::MakePart(canvas, "Page");
  RectOf(page).SetAnchors(Vec2(0), Vec2(0.27f, 1));
  auto rows = kit::Column(page).Scroll();
  kit::ListRow& row = rows.ListRow("blocks/stone", Literal("Celtic Staff Pickaxe"), Literal(""));
  row.Subtitle().Object().SetActive(false);
  UITextCountdownHelper& countdown = row.Texts().Countdown(Literal("Ends in"));
  countdown.SetTimeRemaining(((24 + 13) * 60 + 50) * 60);
  Button& see = row.Trailing().Button(Literal("See"), nullptr);
  kit::Fix(see.Object(), {120, -1}, {0, 0});
  Frames::Run(4);
  Label& time = *countdown.TimerTextComponent;
  ASSERT_FALSE(time.Text().empty());
  const Rect room = ScreenRect(time.Object());
  const float drawn = MeasureText(time.Text(), time.Style(), RectOf(time.Object()).Size().x).x;
  EXPECT_LE(drawn, RectOf(time.Object()).Size().x + 0.5f) << "the words keep to the time's room";
  EXPECT_FALSE(Overlap(room, ScreenRect(see.Object()))) << "the room keeps clear of the button";
  const float line = MeasureText(time.Text(), time.Style(), 1e4f).y;
  EXPECT_LE(room.height, line + 1) << "on one line: " << time.Text();
  const Rect lead = ScreenRect(*row.Texts().Object().Find("Countdown/Lead"));
  EXPECT_LE(room.y + room.height, lead.y + 0.5f) << "under the lead";
  RectOf(page).SetAnchors(Vec2(0), Vec2(1, 1));
  Frames::Run(4);
  const Rect wide = ScreenRect(time.Object()), besideLead = ScreenRect(*row.Texts().Object().Find("Countdown/Lead"));
  EXPECT_NEAR(wide.Center().y, besideLead.Center().y, 1) << "with room, beside the lead again";
  EXPECT_GT(wide.x, besideLead.x + besideLead.width - 0.5f);
  Destroy(canvas);
  Frames::Step();
}

// A time left lines up as the texts round it do: centred under a popup's centred heading, in a popup's own body as
// in a column of the kit's, and from the left in a row's texts beside its picture. What is measured is the words as
// drawn, not the labels' rooms, which may reach across the whole line whatever their words do.
TEST(KitTest, ATimeLeftLinesUpAsTheTextsRoundIt) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& page = kit::MakePart(canvas, "Page");
  RectOf(page).Fill();
  auto column = kit::Column(page);
  Label& heading = column.Heading(Literal("Celtic Staff Pickaxe"));
  UITextCountdownHelper& centred = column.Countdown(Literal("Ends in"));
  centred.SetTimeRemaining(((24 + 5) * 60 + 1) * 60 + 5);
  kit::ListRow& row = column.ListRow("blocks/stone", Literal("Featured pickaxe"), Literal(""));
  UITextCountdownHelper& left = row.Texts().Countdown(Literal("Ends in"));
  left.SetTimeRemaining(60);
  auto& popup = kit::Popup<Popup>(kit::MakePart(canvas, "Offer"), Literal("Featured pickaxe"));
  auto body = kit::Column(popup.Body());
  Label& popupHeading = body.Heading(Literal("Celtic Staff Pickaxe"));
  UITextCountdownHelper& inPopup = body.Countdown(Literal("Ends in"));
  inPopup.SetTimeRemaining(((24 + 3) * 60 + 11) * 60 + 4);
  // The popup has come to its full size.
  Frames::RunFor(1);
  const auto drawn = [](GameObject& part) {
    const Label& label = *part.GetComponent<Label>();
    const Rect room = ScreenRect(part);
    const float width = MeasureText(label.Text(), label.Style(), room.width).x;
    const float x = label.Style().align == TextAlign::Left     ? room.x
                    : label.Style().align == TextAlign::Center ? room.Center().x - width / 2
                                                               : room.x + room.width - width;
    return std::pair{x, x + width};
  };
  const auto words = [&](GameObject& line) {
    return std::pair{drawn(*line.Find("Lead")).first, drawn(*line.Find("Time")).second};
  };
  const auto middle = [](std::pair<float, float> span) { return (span.first + span.second) / 2; };
  EXPECT_NEAR(middle(words(*centred.Object().Parent())), middle(drawn(heading.Object())), 2)
      << "centred under the heading";
  EXPECT_NEAR(middle(words(*inPopup.Object().Parent())), middle(drawn(popupHeading.Object())), 2)
      << "centred under the popup's heading";
  EXPECT_NEAR(words(*left.Object().Parent()).first, ScreenRect(row.Title().Object()).x, 1)
      << "from the left, under the row's title";
  Destroy(canvas);
  Frames::Step();
}

// Upright, a store's list fills its page, and every place on the page lies over some row's words: the list gives up a
// band at its foot for the toast while it shows, so that the rows there scroll rather than lie under it, and has it
// back once the toast has gone.
TEST(KitTest, AToastAboutAFullListStandsInABandTheListGivesUp) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& page = kit::MakePart(canvas, "Page");
  RectOf(page).Fill();
  auto column = kit::Column(page);
  column.Caption(Literal("Store"));
  auto rows = column.Scroll();
  for (int index = 0; index < 14; ++index) {
    rows.ListRow("blocks/stone", Literal(fmt::format("Clay Boots {}", index)), Literal("+1.1 PPS"))
        .Trailing()
        .PriceButton({}, nullptr)
        .SetPrice("blocks/dirt", Literal("0 / 12"));
  }
  Frames::Run(4);
  GameObject& view = *rows.Object().Parent();
  const Rect before = ScreenRect(view);
  kit::Toast& toast = kit::ShowToast(canvas, Literal("Your new gear digs for you now!\nTap anywhere to go on."), &page);
  Frames::RunFor(0.3);
  const Rect shown = ScreenRect(toast.Object()), list = ScreenRect(view);
  EXPECT_TRUE(Inside(shown, Rect::FromCorners(Vec2(0), Vec2(540, 960))));
  EXPECT_FALSE(Overlap(shown, list)) << "over the list's rows";
  EXPECT_LT(list.height, before.height - shown.height + 0.5f) << "the list gave up a band";
  EXPECT_GE(shown.y, before.y - 0.5f) << "where the list stood";
  Frames::RunFor(kit::Toast::Seconds + 1);
  EXPECT_NEAR(ScreenRect(view).height, before.height, 0.5f) << "the list has its room back";
  Destroy(canvas);
  Frames::Step();
}

/// A toast about a thing tapped (a block's name) stands just above it, or below it at the top of the screen, and never
/// runs off the side the thing is near.
TEST(KitTest, AToastBesideAThingStandsNextToItWithinTheScreen) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  const struct {
    Vec2 anchor;
    bool above;
    /// A heading just below it, as under a menu's tab, so that the room above, under the header, tempts the toast.
    bool headingBelow = false;
  } cases[] = {{{0.05f, 0.5f}, true}, {{0.95f, 0.3f}, true}, {{0.5f, 0.98f}, false}, {{0.5f, 0.86f}, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anchor.y);
    GameObject& canvas = kit::MakeCanvas("Screen");
    GameObject& thing = kit::MakePart(canvas, "Thing");
    RectOf(thing).Place(c.anchor, Vec2(40, 40));
    if (c.headingBelow) {
      Label& heading = kit::MakeLabel(canvas, "Heading", Literal("Plains"), Theme::Text(TextRole::Title));
      RectOf(heading.Object()).Place(c.anchor - Vec2(0, 0.06f), Vec2(520, 60));
    }
    kit::Toast& toast = kit::ShowToastBeside(canvas, Literal("Cornflower: 3 held"), RectOf(thing));
    Frames::RunFor(0.3);
    const Rect shown = ScreenRect(toast.Object());
    const Rect near = ScreenRect(thing);
    EXPECT_TRUE(Inside(shown, Rect::FromCorners(Vec2(0), Vec2(540, 960))));
    // The header stands over every screen: a toast under it would be hidden.
    const float scale = canvas.GetComponent<Canvas>()->ScaleFactor();
    EXPECT_LE(shown.y + shown.height, 960 - Theme::HeaderHeight * scale + 0.5f) << "under the header";
    if (c.headingBelow) {
      // Anywhere clear of the header and the thing.
    } else if (c.above) {
      EXPECT_GE(shown.y, near.y + near.height);
      EXPECT_LE(shown.y, near.y + near.height + 20);
    } else {
      EXPECT_LE(shown.y + shown.height, near.y);
    }
    EXPECT_LT(std::abs(shown.x + shown.width / 2 - (near.x + near.width / 2)), 540 / 2) << "on the thing's side";
    Destroy(canvas);
    Frames::Step();
  }
}

/// A cell tapped in a grid (a block in the items) has its name right against the cell: not off past another row or
/// the heading and the row under it, where it reads as about them, whatever empty room lies farther down. Sideways, low
/// in the menus' column, the name stands over the menu bar, never under it.
TEST(KitTest, AToastAboutACellStandsByItsRowOffTheHeadingsAndNeverUnderTheMenuBar) {
  Frames::UseVirtualClock();
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540)}) {
    SCOPED_TRACE(screen.x);
    Canvases::SetScreenSize(screen);
    const bool sideways = screen.x > screen.y;
    GameObject& canvas = kit::MakeCanvas("Screen");
    const float across = sideways ? 0.2f : 0.5f, top = sideways ? 0.42f : 0.6f, step = 100 / screen.y;
    const auto cell = [&canvas](Vec2 at) -> GameObject& {
      GameObject& part = kit::MakePart(canvas, "Cell");
      RectOf(part).Place(at, Vec2(80, 80));
      RectOf(kit::MakePicture(part, "blocks/dirt").Object()).Fill();
      return part;
    };
    std::vector<Label*> headings;
    const auto heading = [&](const char* words, float y) {
      Label& label = kit::MakeLabel(canvas, "Heading", Literal(words), Theme::Text(TextRole::Heading));
      RectOf(label.Object()).Place({across, y}, Vec2(sideways ? 360 : 520, 36));
      headings.push_back(&label);
    };
    heading("Plains", top + step * 0.7f);
    std::vector<GameObject*> row;
    for (int index = -2; index <= 2; ++index) row.push_back(&cell({across + index * 90 / screen.x, top}));
    heading("Boss souls", top - step * 0.7f);
    GameObject& soul = cell({across, top - step * 1.4f});
    if (sideways) {
      GameObject& column = kit::MakePart(canvas, "Column");
      RectOf(column).SetAnchorMin(Vec2(0));
      RectOf(column).SetAnchorMax({Theme::LandscapeMenuShare, 0});
      RectOf(column).SetPivot(Vec2(0));
      RectOf(column).SetSizeDelta(Vec2(0));
      kit::BuildMenuBar(column, kit::MainMenus());
    }
    Frames::Run(3);
    kit::Toast& toast = kit::ShowNoteByTheTap(canvas, Literal("Cornflower: 264 held"), RectOf(*row[3]));
    Frames::RunFor(0.3);
    const Rect shown = ScreenRect(toast.Object()), tapped = ScreenRect(*row[3]);
    const float gap = std::max(shown.y - (tapped.y + tapped.height), tapped.y - (shown.y + shown.height));
    EXPECT_GE(gap, 0) << "over the cell tapped";
    EXPECT_LE(gap, 0.2f * screen.y) << "strayed from the cell tapped";
    EXPECT_GE(shown.y + shown.height, ScreenRect(soul).y) << "below the next row";
    // Over the other cells' pictures if need be, but off the headings round the row: it reads as about its cell, and
    // they stay readable.
    for (Label* title : headings) {
      const Rect box = ScreenRect(title->Object());
      const float scale = canvas.GetComponent<Canvas>()->ScaleFactor();
      for (const TextLine& line : title->Laid().lines) {
        const Rect letters{box.x + line.left * scale, box.y, line.width * scale, box.height};
        // Its rounded ends may graze them.
        const float graze = 4 * scale;
        const Rect body{shown.x + graze, shown.y + graze, shown.width - 2 * graze, shown.height - 2 * graze};
        EXPECT_FALSE(Overlap(body, letters)) << "over " << title->Text();
      }
    }
    if (sideways) {
      const float bar = Theme::MenuBarHeight * canvas.GetComponent<Canvas>()->ScaleFactor();
      EXPECT_GE(shown.y, bar - 0.5f) << "under the menu bar";
    }
    Destroy(canvas);
    Frames::Step();
  }
}

// A toast about a cell of a grid of cells (a day's reward, a block to buy) stands right by that cell, over the
// pictures of the cells beside it if need be, rather than off the whole grid past the popup's title or button: what it
// keeps readable of every other cell is its count. Both about a cell of the top row and one of the bottom row, upright
// and sideways.
TEST(KitTest, AToastAboutACellOfAGridStandsByItClearOfTheOtherCellsCounts) {
  Frames::UseVirtualClock();
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540)}) {
    for (const int tappedRow : {0, 1}) {
      SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " row " << tappedRow);
      Canvases::SetScreenSize(screen);
      GameObject& canvas = kit::MakeCanvas("Screen");
      GameObject& area = kit::MakePart(canvas, "Grid");
      RectOf(area).Place(Vec2(0.5f), Vec2(4 * 90, 2 * 104));
      // A popup's title above the grid and its button below, as round the days of the daily reward.
      Label& title = kit::MakeLabel(canvas, "Title", Literal("Daily reward"), Theme::Text(TextRole::Title));
      RectOf(title.Object()).Place({0.5f, 0.5f + 140 / screen.y}, Vec2(360, 44));
      GameObject& below = kit::MakePart(canvas, "Below");
      RectOf(below).Place({0.5f, 0.5f - 140 / screen.y}, Vec2(360, 60));
      Button& collect = kit::Row(below).Button(Literal("Collect"), nullptr, Tone::Go);
      auto rows = kit::Column(area);
      std::vector<kit::IconCell*> cells;
      for (int row = 0; row < 2; ++row) {
        auto line = rows.Row();
        for (int column = 0; column < 4; ++column) {
          kit::IconCell& cell = line.IconCell("blocks/dirt");
          cell.SetCount(Literal(fmt::format("Day {}", row * 4 + column + 1)));
          cells.push_back(&cell);
        }
      }
      Frames::Run(3);
      kit::IconCell& tapped = *cells[tappedRow * 4 + 1];
      kit::Toast& toast = kit::ShowToastBeside(canvas, Literal("Day 2: 60 Clay"), RectOf(tapped.Object()));
      Frames::RunFor(0.3);
      const Rect shown = ScreenRect(toast.Object()), at = ScreenRect(tapped.Object());
      const float apart = std::max(shown.y - (at.y + at.height), at.y - (shown.y + shown.height));
      EXPECT_LT(apart, at.height / 2) << "by its cell";
      EXPECT_FALSE(Overlap(shown, ScreenRect(title.Object())));
      EXPECT_FALSE(Overlap(shown, ScreenRect(collect.Object())));
      for (const kit::IconCell* cell : cells) {
        EXPECT_FALSE(Overlap(shown, ScreenRect(cell->Count().Object()))) << cell->Count().Text();
      }
      Destroy(canvas);
      Frames::Step();
    }
  }
}

/// Where every place near the thing would hide what must stay in sight (a lesson's words over the wall, round the
/// thing its finger points at), the toast stands in free room farther off rather than over them.
TEST(KitTest, AToastWithNoFreeRoomNearItsThingStandsInFreeRoomElsewhere) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& thing = kit::MakePart(canvas, "Thing");
  RectOf(thing).Place(Vec2(0.85f, 0.86f), Vec2(60, 40));
  Frames::Run(2);
  // The whole upper half of the screen, under the header, the thing within it.
  const Rect words{0, 430, 540, 430};
  kit::Toast& toast =
      kit::ShowToastBeside(canvas, Literal("First tap where the finger points."), RectOf(thing), {words});
  Frames::RunFor(0.3);
  const Rect shown = ScreenRect(toast.Object());
  EXPECT_FALSE(Overlap(shown, words));
  EXPECT_TRUE(Inside(shown, Rect::FromCorners(Vec2(0), Vec2(540, 960))));
  Destroy(canvas);
  Frames::Step();
}

/// A word floating over the wall when a toast comes (a lesson's instruction, round the thing its finger points at)
/// was there first: the toast stands off it, on another canvas or its own. One faded out, under a menu, holds no
/// room.
TEST(KitTest, AToastKeepsOffTheWordsFloatingOverTheWall) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  for (const bool faded : {false, true}) {
    SCOPED_TRACE(faded);
    GameObject& lesson = kit::MakeCanvas("Lesson");
    GameObject& column = kit::MakePart(lesson, "Messages");
    RectOf(column).Fill();
    column.AddComponent<CanvasGroup>().SetAlpha(faded ? 0 : 1);
    GameObject& word = kit::MakePart(column, "Words");
    // Across the screen, from just under the thing's line down past where the toast would stand first.
    RectOf(word).Place(Vec2(0.5f, 0.52f), Vec2(520, 120));
    kit::FloatingWord::On(word.AddComponent<CanvasGroup>());
    GameObject& canvas = kit::MakeCanvas("Screen");
    GameObject& thing = kit::MakePart(canvas, "Thing");
    RectOf(thing).Place(Vec2(0.5f, 0.62f), Vec2(60, 40));
    Frames::Run(2);
    kit::Toast& toast = kit::ShowToastBeside(canvas, Literal("First tap where the finger points."), RectOf(thing));
    Frames::RunFor(0.3);
    const Rect shown = ScreenRect(toast.Object());
    EXPECT_NE(Overlap(shown, ScreenRect(word)), !faded);
    EXPECT_TRUE(Inside(shown, Rect::FromCorners(Vec2(0), Vec2(540, 960))));
    Destroy(canvas);
    Destroy(lesson);
    Frames::Step();
  }
}

/// Sideways a toast about a thing in the menus' column stays in the column, however long its words, and one about a
/// thing on the wall stays over the wall: neither stands across the edge between them.
TEST(KitTest, ASidewaysToastKeepsToTheSideOfTheThingItIsAbout) {
  Frames::UseVirtualClock();
  const Vec2 screen(1280, 720);
  Canvases::SetScreenSize(screen);
  const float edge = screen.x * Theme::LandscapeMenuShare;
  for (const Vec2& anchor : {Vec2(0.3f, 0.25f), Vec2(0.05f, 0.6f), Vec2(0.7f, 0.5f), Vec2(0.45f, 0.3f)}) {
    SCOPED_TRACE(anchor.x);
    GameObject& canvas = kit::MakeCanvas("Screen");
    kit::MenuArea(canvas);
    GameObject& thing = kit::MakePart(canvas, "Thing");
    RectOf(thing).Place(anchor, Vec2(80, 80));
    kit::Toast& toast =
        kit::ShowToastBeside(canvas, Literal("Fragments of Frost: 1 held, from the Boss souls"), RectOf(thing));
    Frames::RunFor(0.3);
    const Rect shown = ScreenRect(toast.Object());
    EXPECT_TRUE(Inside(shown, Rect::FromCorners(Vec2(0), screen)));
    if (ScreenRect(thing).Center().x < edge) {
      EXPECT_LE(shown.x + shown.width, edge + 0.5f) << "out over the wall";
    } else {
      EXPECT_GE(shown.x, edge - 0.5f) << "over the menus";
    }
    EXPECT_FALSE(Overlap(shown, ScreenRect(thing)));
    Destroy(canvas);
    Frames::Step();
  }
}

/// A toast about a tab (why it is shut) leaves the screen's title, the tabs and the headings readable, keeps the
/// screen's margins both ways up, and goes as soon as the screen it explains closes.
TEST(KitTest, AToastLeavesTitlesTabsAndHeadingsReadableAndGoesWithItsScreen) {
  Frames::UseVirtualClock();
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540)}) {
    SCOPED_TRACE(screen.x);
    Canvases::SetScreenSize(screen);
    GameObject& canvas = kit::MakeCanvas("Screen");
    GameObject& menu = kit::MakePart(canvas, "Menu");
    RectOf(menu).Fill();
    kit::Stack area = kit::MenuArea(menu);
    Label& title = area.Title(Literal("Hero"));
    kit::TabStrip& tabs = area.TabStrip({Literal("Abilities"), Literal("Skills"), Literal("Artifacts")});
    Label& heading = area.Heading(Literal("Equipped"));
    Frames::Run(3);
    kit::Toast& toast = kit::ShowToastBeside(
        canvas, Literal("Skills open once you have fought the first boss and opened your first chests."),
        RectOf(tabs.Tab(1).Object()));
    Frames::RunFor(0.3);
    const Rect shown = ScreenRect(toast.Object());
    for (GameObject* readable : {&title.Object(), &tabs.Object(), &heading.Object()}) {
      EXPECT_FALSE(Overlap(shown, ScreenRect(*readable))) << readable->Name();
    }
    const float margin = Theme::Margin * canvas.GetComponent<Canvas>()->ScaleFactor() - 1;
    EXPECT_TRUE(Inside(shown, Rect::FromCorners(Vec2(margin), screen - Vec2(margin))));
    Ref<GameObject> shownToast = toast.Object();
    menu.SetActive(false);
    Frames::Step();
    Frames::Step();
    EXPECT_FALSE(shownToast) << "it went with its screen";
    Destroy(canvas);
    Frames::Step();
  }
}

// A bubble moved off a card on the wall goes the shortest way that clears every card and keeps the margins; where no
// way does, the margins alone place it.
TEST(KitTest, ABoxKeptWithinTheMarginsTakesTheShortestWayOffTheCardsInItsWay) {
  const Rect area{0, 0, 1000, 600};
  const float margin = 10;
  const Rect goal{700, 400, 280, 100};
  const struct {
    const char* what;
    Rect box;
    std::vector<Rect> cards;
    Rect expected;
  } cases[] = {
      {"clear already", {100, 100, 200, 50}, {goal}, {100, 100, 200, 50}},
      {"past the edge, then clear", {-50, 100, 200, 50}, {goal}, {10, 100, 200, 50}},
      // Under the card's left end: a step left is shorter than one up or down.
      {"under the card's end", {640, 450, 100, 30}, {goal}, {590, 450, 100, 30}},
      // Left lies on a second card: up, past the first one, is the way.
      {"between two cards", {640, 450, 100, 30}, {goal, {450, 380, 180, 160}}, {640, 510, 100, 30}},
      {"no way clears", {100, 100, 980, 50}, {{0, 0, 1000, 600}}, {10, 100, 980, 50}},
  };
  for (const auto& c : cases) {
    const Rect kept = kit::KeepWithinMargins(c.box, area, margin, c.cards);
    EXPECT_FLOAT_EQ(kept.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(kept.y, c.expected.y) << c.what;
  }
}

// A lesson's card sized for the phone, in a menu turned sideways: it takes the room the menu leaves within the margin
// rather than hang over its edge, moves no more than that takes, and has its own size and place back once there is
// room again.
TEST(KitTest, ABoxKeptInsideItsParentTakesWhatRoomItLeavesAndGrowsBackWithIt) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& menu = kit::MakePart(canvas, "Menu");
  RectOf(menu).Place({0, 0}, {384, 300}, {0, 0});
  RectOf(menu).SetPivot({0, 0});
  GameObject& card = kit::MakePart(menu, "Card");
  kit::KeptInside::Place(card, {0.5f, 0.55f}, {440, 380});
  GameObject& foot = kit::MakePart(menu, "Foot");
  kit::KeptInside::Place(foot, {0.5f, 0}, {200, 50}, {0, -30}, 8);
  Frames::Run(2);
  const Rect area = ScreenRect(menu);
  EXPECT_FLOAT_EQ(ScreenRect(card).width, 384 - 2 * 10);
  EXPECT_FLOAT_EQ(ScreenRect(card).height, 300 - 2 * 10);
  EXPECT_TRUE(Inside(ScreenRect(card), {area.x + 10, area.y + 10, area.width - 20, area.height - 20}));
  EXPECT_FLOAT_EQ(ScreenRect(foot).width, 200) << "a box that fits keeps its size";
  EXPECT_FLOAT_EQ(ScreenRect(foot).y, area.y + 8) << "and only comes in off the edge";
  EXPECT_FLOAT_EQ(ScreenRect(foot).Center().x, area.Center().x);

  RectOf(menu).SetSizeDelta({540, 900});
  Frames::Run(2);
  const Rect wide = ScreenRect(menu);
  EXPECT_FLOAT_EQ(ScreenRect(card).width, 440);
  EXPECT_FLOAT_EQ(ScreenRect(card).height, 380);
  EXPECT_NEAR(ScreenRect(card).y + 0.55f * 380, wide.y + 0.55f * wide.height, 0.5f) << "at its own place again";
}

// A label floating up the wall keeps off every panel and within the wall all the way: where a card lies in its way it
// starts lower, under the card, or off the card it would start on; where nothing leaves it the whole rise, it rises
// only as far as the room goes.
TEST(KitTest, ALabelRisingOnTheWallStartsWhereItsWayIsClearOrRisesOnlyAsFarAsTheRoomGoes) {
  const Rect area{0, 100, 600, 800};
  const float margin = 5, rise = 200;
  const Rect card{100, 700, 300, 100};
  // Up to just under the label's start at 600.
  const Rect floor{0, 100, 600, 495};
  // A wall full of small panels beside the way, found before the two in it: the card comes after all of them from
  // the lowest up.
  std::vector<Rect> crowded;
  for (int beside = 0; beside < 70; ++beside) crowded.push_back({500, 100 + 5.0f * beside, 20, 4});
  crowded.push_back({100, 300, 300, 50});
  crowded.push_back(card);
  const struct {
    const char* what;
    Rect box;
    std::vector<Rect> panels;
    std::optional<kit::Rising> expected;
  } cases[] = {
      {"clear already", {450, 500, 80, 40}, {card}, kit::Rising{{450, 500, 80, 40}, 200}},
      {"under a card", {200, 600, 80, 40}, {card}, kit::Rising{{200, 455, 80, 40}, 200}},
      // A panel beside its way is no panel in it, and one lower down leaves the start under the card as it was.
      {"under a card, beside another, over a third",
       {200, 600, 80, 40},
       {card, {450, 550, 100, 100}, {100, 300, 300, 50}},
       kit::Rising{{200, 455, 80, 40}, 200}},
      {"under a card, among many beside it", {200, 600, 80, 40}, crowded, kit::Rising{{200, 455, 80, 40}, 200}},
      // Lower would be on the floor, and over the card the area's top is as near: it stays, and stops short.
      {"under a card, on a floor", {200, 600, 80, 40}, {card, floor}, kit::Rising{{200, 600, 80, 40}, 55}},
      {"on a card", {200, 720, 80, 40}, {card}, kit::Rising{{200, 455, 80, 40}, 200}},
      {"on a card low on the wall", {200, 170, 80, 40}, {{100, 150, 300, 100}}, kit::Rising{{200, 255, 80, 40}, 200}},
      {"no room anywhere", {200, 500, 80, 40}, {{0, 100, 600, 800}}, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<kit::Rising> way = kit::RiseClear(c.box, rise, area, margin, c.panels);
    ASSERT_EQ(way.has_value(), c.expected.has_value()) << c.what;
    if (!way) continue;
    EXPECT_FLOAT_EQ(way->start.x, c.expected->start.x) << c.what;
    EXPECT_FLOAT_EQ(way->start.y, c.expected->start.y) << c.what;
    EXPECT_FLOAT_EQ(way->rise, c.expected->rise) << c.what;
  }
}

// A toast about a control keeps off the control's whole line and what stands round it: "Copied" beside a Copy button
// at the foot of a screen, where the only room near it is over the button of the panel above or the bar below,
// stands over the words of its own row, up to the button, leaving the button above and the Copy button in sight;
// and a block's name leaves the other blocks of its row in a grid in sight.
TEST(KitTest, AToastAboutAControlKeepsOffTheLineItStandsIn) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  // Near the foot of the screen, as the id's row stands at the end of a scrolled page, with a button over it.
  const auto along = [&canvas](const char* name, float y) {
    GameObject& part = kit::MakePart(canvas, name);
    RectOf(part).SetAnchors({0, 0}, {1, 0});
    RectOf(part).SetPivot({0.5f, 0});
    RectOf(part).SetAnchoredPosition({0, y});
    RectOf(part).SetSizeDelta({-2 * Theme::Margin, 64});
    return kit::Row(part);
  };
  Button& other = along("Other", 150).Button(Literal("Our other game"), nullptr, Tone::Card);
  kit::Stack id = along("Id", 70);
  kit::Stack named = id.Column();
  Label& what = named.Caption(Literal("Your player ID, for support"), Tone::Text);
  Label& value = named.Caption(Literal("0C13023ED5019E44"));
  Button& copy = id.Button(Literal("Copy"), nullptr, Tone::Edge);
  GameObject& blocks = kit::MakePart(canvas, "Blocks");
  RectOf(blocks).SetAnchors({0, 0.4f}, {1, 0.9f});
  kit::Stack grid = kit::Column(blocks).Grid();
  std::vector<kit::IconCell*> cells;
  for (int block = 0; block < 15; ++block) cells.push_back(&grid.IconCell("blocks/dirt"));
  Frames::Run(3);

  const auto shown = [&](RectTransform& near) {
    kit::Toast& toast = kit::ShowToastBeside(canvas, Literal("Copied."), near);
    Frames::RunFor(0.3);
    return ScreenRect(toast.Object());
  };
  const Rect copied = shown(RectOf(copy.Object()));
  for (GameObject* clear : {&other.Object(), &copy.Object()}) EXPECT_FALSE(Overlap(copied, ScreenRect(*clear)));
  EXPECT_TRUE(Inside(copied, ScreenRect(id.Object()))) << "in its own row";
  EXPECT_TRUE(Overlap(copied, ScreenRect(what.Object())) && Overlap(copied, ScreenRect(value.Object())))
      << "over its words, for its moment";
  // The middle cell of the grid's second row: its neighbours either side stay in sight.
  kit::IconCell& middle = *cells.at(7);
  const Rect cell = ScreenRect(middle.Object());
  const Rect told = shown(RectOf(middle.Object()));
  for (const kit::IconCell* other : cells) {
    const Rect at = ScreenRect(other->Object());
    if (at.y < cell.y + cell.height && cell.y < at.y + at.height) EXPECT_FALSE(Overlap(told, at)) << "in its row";
  }
  Destroy(canvas);
  Frames::Step();
}

// A toast keeps off every price, button and picture round what raised it, a price the player cannot pay yet as much
// as one they can, and where no free room is near it stands over a plain line of text instead. The layouts are those
// of a gear row whose neighbour's price is greyed (the store) and of a row whose neighbour shows a picture (the
// furnace's souls, a slot), both ways up.
TEST(KitTest, AToastKeepsOffThePricesButtonsAndPicturesRoundIt) {
  Frames::UseVirtualClock();
  const struct {
    const char* what;
    Vec2 screen;
    bool picture;
  } cases[] = {
      {"a greyed price below", {540, 960}, false},
      {"a picture below", {540, 960}, true},
      {"a greyed price below, sideways", {1280, 720}, false},
      {"a picture below, sideways", {1280, 720}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Canvases::SetScreenSize(c.screen);
    GameObject& canvas = kit::MakeCanvas("Screen");
    const float across = c.screen.x > c.screen.y ? 0.25f : 0.7f;
    const auto placed = [&canvas](const char* name, Vec2 at, Vec2 size) -> GameObject& {
      GameObject& part = kit::MakePart(canvas, name);
      RectOf(part).Place(at, size);
      return part;
    };
    Button& price = kit::Row(placed("Price", {across, 0.62f}, {190, 60})).Button(Literal("11"), nullptr, Tone::Go);
    GameObject& next = placed("Next", {across, 0.52f}, c.picture ? Vec2(60, 60) : Vec2(190, 60));
    GameObject* neighbour = nullptr;
    if (c.picture) {
      neighbour = &kit::MakePicture(next, "blocks/dirt").Object();
      RectOf(*neighbour).Fill();
    } else {
      Button& greyed = kit::Row(next).Button(Literal("15"), nullptr, Tone::Go);
      greyed.SetInteractable(false);
      neighbour = &greyed.Object();
    }
    Label& plain =
        kit::MakeLabel(placed("Words", {across, 0.72f}, {300, 40}), "Text",
                       Literal("Hoppers gather the blocks while you are away."), Theme::Text(TextRole::Body));
    RectOf(plain.Object()).Fill();
    Frames::Run(3);
    kit::Toast& toast = kit::ShowToastBeside(canvas, Literal("11 more Clay to buy this"), RectOf(price.Object()));
    Frames::RunFor(0.3);
    // Its rounded ends may graze what stands beside it.
    const float graze = 4 * canvas.GetComponent<Canvas>()->ScaleFactor();
    const Rect outer = ScreenRect(toast.Object());
    const Rect shown{outer.x + graze, outer.y + graze, outer.width - 2 * graze, outer.height - 2 * graze};
    EXPECT_FALSE(Overlap(shown, ScreenRect(*neighbour))) << "over its neighbour";
    EXPECT_FALSE(Overlap(shown, ScreenRect(price.Object())));
    EXPECT_LT(std::abs(shown.y - ScreenRect(price.Object()).y), c.screen.y * 0.25f) << "near what it is about";
    Destroy(canvas);
    Frames::Step();
  }
}

// A toast about the button at the end of a row of a list, such as a place's Unlock on the map or a piece's price in
// the gear store, stands in that row and leaves every other row's button in sight: the rows lie close, and above or
// below it the toast would cover the next place's Travel or Here. It never hides the row's picture, nor, on a button
// wide enough for its words, the row's name: either says which row it speaks of. The layouts are the map's as the game
// lays it out: upright with the row high on the list, and sideways with the row at the foot of the menus' column,
// over the menu bar, where only the row above is left.
TEST(KitTest, AToastAboutARowsButtonStandsInItsRowClearOfTheOtherRows) {
  Frames::UseVirtualClock();
  const struct {
    const char* what;
    Vec2 screen;
    /// The list's sides and top, as shares of the screen from the bottom left, and the room between its foot and the
    /// menu bar, in window pixels.
    float left, right, top, aboveBar;
    /// The rows' buttons, none for a row without one; the one tapped is the Unlock.
    std::vector<const char*> buttons;
    /// The tapped button's width, none for its own; and whether the toast's words fit on it.
    float width;
    bool onIt;
  } cases[] = {
      {"upright", {540, 960}, 0, 1, 0.7f, 21, {"Here", "Unlock", nullptr, nullptr}, 0, false},
      {"sideways", {1280, 720}, 0, Theme::LandscapeMenuShare, 0.65f, 35, {"Here", "Unlock"}, 0, false},
      {"upright, a price", {540, 960}, 0, 1, 0.7f, 21, {"Here", "Unlock", nullptr}, 190, true},
      {"sideways, a price", {1280, 720}, 0, Theme::LandscapeMenuShare, 0.65f, 35, {"Here", "Unlock"}, 164, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Canvases::SetScreenSize(c.screen);
    GameObject& canvas = kit::MakeCanvas("Screen");
    kit::Stack area = kit::MenuArea(canvas);
    area.Space();
    kit::MenuBar& bar = kit::BuildMenuBar(area.Object(), kit::MainMenus());
    Frames::Run(2);
    const Rect foot = ScreenRect(bar.Object());
    GameObject& list = kit::MakePart(canvas, "List");
    RectOf(list).SetAnchors({c.left, (foot.y + foot.height + c.aboveBar) / c.screen.y}, {c.right, c.top});
    RectOf(list).SetSizeDelta({-2 * Theme::Margin, 0});
    // The list's heading just above it, which the toast would not cover either.
    Label& heading = kit::MakeLabel(canvas, "Heading", Literal("Where to dig next"), Theme::Text(TextRole::Heading));
    RectOf(heading.Object()).Place({(c.left + c.right) / 2, c.top + 0.03f}, Vec2(300, 30));
    kit::Stack rows = kit::Column(list);
    std::vector<std::pair<const char*, GameObject*>> buttons;
    Button* unlock = nullptr;
    kit::ListRow* itsRow = nullptr;
    for (const char* button : c.buttons) {
      kit::ListRow& row =
          rows.ListRow("blocks/snow", Literal("Cave"), Literal("Unlock for 350 Snow: you have 8 / 350"));
      if (!button) continue;
      Button& made = row.Trailing().Button(Literal(button), nullptr, Tone::Card);
      if (std::string_view(button) == "Unlock") {
        unlock = &made;
        itsRow = &row;
        if (c.width > 0) kit::Fix(made.Object(), {c.width, Theme::ButtonHeight + Theme::Lip}, {0, 0});
        continue;
      }
      buttons.emplace_back(button, &made.Object());
    }
    ASSERT_NE(unlock, nullptr);
    Frames::Run(3);
    kit::Toast& toast = kit::ShowToastBeside(canvas, Literal("342 more Snow to unlock this"), RectOf(unlock->Object()));
    Frames::RunFor(0.3);
    const Rect shown = ScreenRect(toast.Object());
    for (const auto& [caption, button] : buttons) EXPECT_FALSE(Overlap(shown, ScreenRect(*button))) << caption;
    EXPECT_TRUE(Inside(shown, ScreenRect(itsRow->Object()))) << "in its own row";
    const float graze = 4 * canvas.GetComponent<Canvas>()->ScaleFactor();
    const Rect body{shown.x + graze, shown.y + graze, shown.width - 2 * graze, shown.height - 2 * graze};
    EXPECT_FALSE(Overlap(body, ScreenRect(itsRow->Picture().Object()))) << "over its picture";
    EXPECT_EQ(Overlap(body, ScreenRect(itsRow->Title().Object())), !c.onIt) << "over its name";
    EXPECT_EQ(Overlap(shown, ScreenRect(unlock->Object())), c.onIt) << "on the button it is about";
    Destroy(canvas);
    Frames::Step();
  }
}

// Sideways a shut tab's reason would run from the menus' column over the wall, where the goal's card stands: the toast
// keeps off the card, as it keeps off the tabs.
TEST(KitTest, AToastKeepsOffTheCardsOnTheWall) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({1280, 720});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& menu = kit::MakePart(canvas, "Menu");
  RectOf(menu).SetAnchors({0, 0}, {Theme::LandscapeMenuShare, 1});
  kit::Stack area = kit::MenuArea(menu);
  kit::TabStrip& tabs = area.TabStrip({Literal("Blocks"), Literal("Pickaxes"), Literal("Gear"), Literal("Furnace")});
  area.Heading(Literal("Plains"));
  Frames::Run(3);
  const Rect tab = ScreenRect(tabs.Tab(3).Object());
  GameObject& card = kit::MakePart(canvas, "Goal");
  RectOf(card).SetAnchors({0, 0}, {0, 0});
  RectOf(card).SetPivot({0, 0});
  const float scale = canvas.GetComponent<Canvas>()->ScaleFactor();
  RectOf(card).SetAnchoredPosition(Vec2(tab.x + tab.width + 40, tab.y - 40) / scale);
  RectOf(card).SetSizeDelta(Vec2(300, 100) / scale);
  card.AddComponent<Image>();
  card.AddComponent<kit::KeptInSight>();
  Frames::Step();
  kit::Toast& toast = kit::ShowToastBeside(canvas, Literal("The furnace lights up once you open the Desert."),
                                           RectOf(tabs.Tab(3).Object()));
  Frames::RunFor(0.3);
  const Rect shown = ScreenRect(toast.Object());
  EXPECT_FALSE(Overlap(shown, ScreenRect(card)));
  EXPECT_FALSE(Overlap(shown, tab));
  EXPECT_TRUE(Inside(shown, Rect{0, 0, 1280, 720}));
  Destroy(canvas);
  Frames::Step();
}

INSTANTIATE_TEST_SUITE_P(Screens, KitLayoutTest,
                         testing::Values(Vec2(540, 960), Vec2(390, 844), Vec2(960, 540), Vec2(1280, 720)));

TEST(KitTest, ASliderIsFilledFromTheTracksLeftEndToTheMiddleOfItsKnob) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  ::Slider& slider = kit::Column(canvas).Slider(nullptr);
  GameObject& part = slider.Object();
  for (const float value : {0.0f, 0.3f, 1.0f}) {
    slider.SetValue(value);
    Frames::Run(2);
    const Rect track = ScreenRect(*part.Find("Track"));
    const Rect start = ScreenRect(*part.Find("Track/FillStart"));
    const Rect fill = ScreenRect(*part.Find("Track/FillArea/Fill"));
    const Rect knob = ScreenRect(*part.Find("KnobArea/Handle"));
    EXPECT_NEAR(track.x, ScreenRect(part).x, 0.5f) << "the track runs the slider's width";
    EXPECT_NEAR(start.x, track.x, 0.5f) << value;
    EXPECT_GE(start.x + start.width, fill.x) << value << ": no gap between the start and the rest";
    // Where the start's round end meets the fill's round start, a square piece keeps the track from showing.
    const Rect join = ScreenRect(*part.Find("Track/FillJoin"));
    EXPECT_LE(join.x, fill.x - 1) << value;
    EXPECT_GE(join.x + join.width, start.x + start.width) << value;
    EXPECT_GE(join.x, start.x + Theme::BarHeight / 2) << value << ": clear of the start's own round left end";
    EXPECT_EQ(part.Find("Track/FillJoin")->GetComponent<Image>()->GetSprite(), nullptr) << "square, not rounded";
    EXPECT_NEAR(fill.x + fill.width, knob.x + knob.width / 2, 0.5f) << value << ": the fill ends under the knob";
  }
}

TEST(KitTest, TheDiscStaysRoundWhenStretchedLarge) {
  // Drawn large with smooth sampling, any edge pixel the circle touches becomes a flat band along that side.
  const Bitmap pixels = Theme::Disc()->Pixels();
  const int last = pixels.Width() - 1;
  for (int i = 0; i <= last; ++i) {
    EXPECT_EQ(pixels.At(i, 0).a, 0) << i;
    EXPECT_EQ(pixels.At(i, last).a, 0) << i;
    EXPECT_EQ(pixels.At(0, i).a, 0) << i;
    EXPECT_EQ(pixels.At(last, i).a, 0) << i;
  }
  EXPECT_EQ(pixels.At(last / 2, last / 2).a, 255);
  EXPECT_GT(pixels.At(last / 2, 1).a, 0) << "the circle reaches the margin";
}

TEST(KitTest, EveryTextToneReadsOnEverySurfaceAndEveryButtonFace) {
  for (const Tone text : Theme::TextTones) {
    for (const Tone surface : Theme::Surfaces) {
      EXPECT_GE(Theme::Contrast(Theme::Of(text), Theme::Of(surface)), Theme::LeastTextContrast)
          << "tone " << static_cast<int>(text) << " on " << static_cast<int>(surface);
    }
  }
  // Built as screens build them: a button of each tone, and a price that can and cannot be paid.
  Frames::UseVirtualClock();
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto column = kit::Column(canvas);
  const auto expectReadable = [](GameObject& part, const char* what) {
    const Color face = part.GetComponent<Image>()->GetColor();
    for (Label* label : part.GetComponentsInChildren<Label>(true)) {
      EXPECT_GE(Theme::Contrast(label->Style().color, face), Theme::LeastTextContrast)
          << what << ": " << label->Object().Name();
    }
  };
  for (int tone = 0; tone <= static_cast<int>(Tone::Energy); ++tone) {
    auto& button = column.Button(Literal("Go"), nullptr, static_cast<Tone>(tone));
    expectReadable(button.Object(), "a button");
  }
  auto& price = column.PriceButton(Literal("Buy"), nullptr);
  price.SetPrice("blocks/stone", Literal("240"));
  for (const bool affordable : {true, false}) {
    price.SetAffordable(affordable);
    expectReadable(price.Object(), affordable ? "a price to pay" : "a price out of reach");
  }
  // Out of reach, the price says so in the warning's red, lifted to read on the quiet face.
  const Color shortPrice = price.Amount().Style().color;
  EXPECT_EQ(shortPrice, Theme::Unaffordable(Tone::Edge));
  EXPECT_GT(shortPrice.r, shortPrice.g);
  EXPECT_GT(shortPrice.r, shortPrice.b);
  EXPECT_GE(Theme::Text(TextRole::Caption).size, Theme::SmallestText);
  // A colour that means something, such as the deep purple of a rarity, is lifted until it reads, and keeps its hue.
  const Color purple = Color::Hex(0x811ce7), lifted = Theme::ReadableOn(purple, Tone::Card);
  EXPECT_GE(Theme::Contrast(lifted, Theme::Of(Tone::Card)), Theme::LeastTextContrast);
  EXPECT_GT(lifted.b, lifted.g);
  EXPECT_EQ(Theme::ReadableOn(Theme::Of(Tone::Picks), Tone::Card), Theme::Of(Tone::Picks)) << "left as it is";
}

TEST(KitTest, ALabelGivenAnotherToneDrawsThatToneAndStillReads) {
  // A caption is built muted; a screen that later names a tone for it (a ready chest, a countdown, a stat's name)
  // must draw that tone, not the tone darkened by the muted one.
  Frames::UseVirtualClock();
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto column = kit::Column(canvas);
  Label& caption = column.Caption(Literal("Open!"));
  const Color common = Color::Hex(0x518ccf);
  struct Case {
    Color color;
    const char* what;
  };
  std::vector<Case> cases;
  for (const Tone tone : Theme::TextTones) cases.push_back({Theme::Of(tone), "a text tone"});
  cases.push_back({Theme::ReadableOn(common, Tone::Card), "a rarity lifted for a card"});
  for (const Case& c : cases) {
    caption.SetTextColor(c.color);
    Frames::Step();
    std::vector<LocalQuad> quads;
    caption.Build(quads);
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads.front().color, c.color) << c.what;
    for (const Tone surface : Theme::Surfaces) {
      EXPECT_GE(Theme::Contrast(quads.front().color, Theme::Of(surface)), Theme::LeastTextContrast)
          << c.what << " on " << static_cast<int>(surface);
    }
  }
}

TEST(KitTest, ABarShowsAnyProgressAsMoreThanADot) {
  struct Case {
    float value;
    bool strip;
    float width;
  };
  // A track 200 wide and 22 tall leaves 194 x 16 inside; a strip under a text is 8 tall.
  const Case cases[] = {
      {0, false, 0},         {0.5f, false, 97}, {1, false, 194}, {0.01f, false, 16},
      {0.08f, true, 15.52f}, {0.01f, true, 8},  {2, true, 194},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(kit::Bar::FillWidth(200, 22, c.value, c.strip), c.width, 1e-3)
        << c.value << (c.strip ? " as a strip" : "");
  }
  // Inside a bar too narrow for the least fill, the fill keeps to the track.
  EXPECT_NEAR(kit::Bar::FillWidth(12, 22, 0.1f, false), 6, 1e-3);

  // Built and laid out, a bar at a twelfth of its 900 reads as a short bar under its text.
  Frames::UseVirtualClock();
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto column = kit::Column(canvas);
  kit::Bar& bar = column.Bar(Tone::Picks);
  bar.SetText(Literal("73 / 900"));
  bar.SetValue(73.0f / 900);
  Frames::Run(3);
  const Image* fill = bar.Object().Find("Fill")->GetComponent<Image>();
  EXPECT_GE(RectOf(fill->Object()).Size().x, RectOf(fill->Object()).Size().y);
  EXPECT_GE(RectOf(fill->Object()).Size().y, 8);
}

TEST(KitTest, APriceButtonIsGreenOnlyWhileItCanBePaid) {
  Frames::UseVirtualClock();
  GameObject& canvas = kit::MakeCanvas("Screen");
  int picks = 100;
  auto& price = kit::Column(canvas).PriceButton({}, nullptr);
  price.SetPrice("blocks/stone", Literal("240"));
  price.SetCanPay([&picks] { return picks >= 240; });
  const auto faceColor = [&price] { return price.Object().GetComponent<Image>()->GetColor(); };
  Frames::Step();
  EXPECT_FALSE(price.IsAffordable());
  EXPECT_NE(faceColor(), Theme::Of(Tone::Go));
  picks = 240;
  Frames::Step();
  EXPECT_TRUE(price.IsAffordable());
  EXPECT_EQ(faceColor(), Theme::Of(Tone::Go));
  price.SetAffordable(false);
  Frames::Step();
  EXPECT_NE(faceColor(), Theme::Of(Tone::Go));
  int clicks = 0;
  price.OnClick += Callback<>::Unowned([&clicks] { ++clicks; });
  price.GetButton().Press();
  EXPECT_EQ(clicks, 1) << "a price that cannot be paid still answers, so the screen can say what is missing";
}

TEST(KitTest, APriceButtonShowsItsCurrencyWhenItHasOneAndOnlyThen) {
  Frames::UseVirtualClock();
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto& price = kit::Column(canvas).PriceButton({}, nullptr);
  Image* currency = nullptr;
  for (Image* image : price.Object().GetComponentsInChildren<Image>(true)) {
    if (image->Object().Name() == "Currency") currency = image;
  }
  ASSERT_TRUE(currency);
  const auto shown = [currency] {
    return currency->Object().ActiveInHierarchy() && currency->GetSprite() && currency->GetColor().a > 0;
  };
  // Built without one, as a store row is, then given its block; then bought out, and offered again.
  price.SetPrice("blocks/stone", Literal("240"));
  Frames::Step();
  EXPECT_TRUE(shown()) << "the block it is paid in";
  price.SetPrice({}, Literal("Bought"));
  Frames::Step();
  EXPECT_FALSE(currency->Object().ActiveInHierarchy()) << "the words alone, in the middle";
  price.SetPrice("blocks/dirt", Literal("12"));
  Frames::Step();
  EXPECT_TRUE(shown());
}

TEST(KitTest, AButtonThatTakesNoTapsIsQuietAndGetsItsToneBackWhenItDoesAgain) {
  Frames::UseVirtualClock();
  GameObject& canvas = kit::MakeCanvas("Screen");
  Button& button = kit::Column(canvas).Button(Literal("Unlock"), nullptr, Tone::Go);
  const auto faceColor = [&button] { return button.Object().GetComponent<Image>()->GetColor(); };
  Frames::Step();
  EXPECT_EQ(faceColor(), Theme::Of(Tone::Go));
  button.SetInteractable(false);
  Frames::Step();
  EXPECT_NE(faceColor(), Theme::Of(Tone::Go)) << "a button that cannot be pressed must not read as a go";
  button.SetInteractable(true);
  Frames::Step();
  EXPECT_EQ(faceColor(), Theme::Of(Tone::Go));
  button.SetInteractable(false);
  Frames::Step();
  button.Object().GetComponent<Image>()->SetColor(Theme::Of(Tone::Runic));
  button.SetInteractable(true);
  Frames::Step();
  EXPECT_EQ(faceColor(), Theme::Of(Tone::Runic)) << "what the screen painted meanwhile stays";
}

TEST(KitTest, AButtonAloneAtARowsEndReadsAtItsCaptionsOwnSizeWhereTheRowHasRoom) {
  // An artifact's "Place" beside its name and details: the row has room, so the button takes it.
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto column = kit::Column(canvas);
  kit::ListRow& row = column.ListRow("ui/plus", Literal("Stone idol, power 3"), Literal("Common: +2.2 chests"));
  Button& place = row.Trailing().Button(Literal("Place"), nullptr, Tone::Go);
  Frames::Run(3);
  Label& caption = *place.Object().Find("Caption")->GetComponent<Label>();
  EXPECT_NEAR(caption.Laid().size, Theme::Text(TextRole::Heading).size, 0.5f) << "not shrunk to the floor";
  EXPECT_FALSE(caption.Laid().overflowed);
}

TEST(KitTest, ButtonsSideBySideInARowKeepOneCaptionSizeWhenOneMustShrink) {
  // A narrow row of quantities: "Maximum" has to shrink to fit its button, and the others with it.
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto row = kit::Column(kit::MakePart(canvas, "Quantities")).Row();
  RectOf(*row.Object().Parent()).Place(Vec2(0.5f), Vec2(300, 200));
  std::vector<Label*> captions;
  for (const char* caption : {"x1", "x25", "Maximum"}) {
    captions.push_back(
        row.Button(Literal(caption), nullptr, Tone::Card).Object().Find("Caption")->GetComponent<Label>());
  }
  Frames::Run(4);
  EXPECT_LT(captions.back()->Laid().size, Theme::Text(TextRole::Heading).size - 0.5f) << "the long one shrinks";
  for (Label* caption : captions) {
    EXPECT_NEAR(caption->Laid().size, captions.back()->Laid().size, 0.01f) << caption->Text();
  }
}

// A button beside a named price, as collecting beside new missions for runic dust in the menus' column sideways: the
// row shares what it lacks, so that the button's words are not squeezed to the floor beside the price's at full size;
// one caption size along the row, the figure whole at its own, and room given back where the row has it.
TEST(KitTest, AButtonBesideANamedPriceSharesOneCaptionSizeAndThePriceKeepsItsFigure) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto row = kit::Column(kit::MakePart(canvas, "Missions")).Row();
  Button& collect = row.Button(Literal("Collect"), nullptr, Tone::Go, "blocks/dirt");
  kit::PriceButton& price = row.PriceButton(Literal("New missions"), nullptr);
  price.SetPrice("blocks/stone", Literal("5"));
  Label& words = *collect.Object().Find("Caption")->GetComponent<Label>();
  Label& priceWords = *price.Object().Find("Caption")->GetComponent<Label>();
  const float full = Theme::Text(TextRole::Heading).size;
  for (const float width : {364.0f, 500.0f}) {
    SCOPED_TRACE(width);
    RectOf(*row.Object().Parent()).Place(Vec2(0.5f), Vec2(width, 200));
    Frames::Run(6);
    EXPECT_NEAR(words.Laid().size, priceWords.Laid().size, 0.01f) << "one size along the row";
    EXPECT_GT(words.Laid().size, Theme::SmallestText + 1) << "not squeezed to the floor";
    if (width > 400) EXPECT_NEAR(words.Laid().size, full, 0.01f) << "at full size where the row allows";
    EXPECT_FALSE(words.Laid().overflowed);
    EXPECT_FALSE(priceWords.Laid().overflowed);
    EXPECT_EQ(priceWords.Laid().lines.size(), 1u) << "the price's words stay on the figure's line";
    EXPECT_FLOAT_EQ(price.Amount().Laid().size, Theme::Text(TextRole::Number).size) << "the figure whole";
    EXPECT_TRUE(Inside(ScreenRect(price.Amount().Object()), ScreenRect(price.Object())));
  }
  Destroy(canvas);
  Frames::Step();
}

TEST(KitTest, SidewaysAPagesTitleKeepsAGapFromItsCloseButtonWhereItsMarginsNarrow) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto area = kit::MenuArea(canvas);
  GameObject& root = kit::MakePart(area.Object(), "Picker");
  auto& page = kit::Page<Popup>(root, Literal("Pick a block to craft"));
  kit::BetweenBars(*root.Find("Window"));
  Frames::Run(4);
  const Rect title = ScreenRect(page.Title().Object());
  const Rect close = ScreenRect(*root.Find("Window/Close"));
  EXPECT_LE(title.x + title.width, close.x - Theme::Gap + 0.5f);
  EXPECT_FALSE(page.Title().Laid().overflowed);
}

TEST(KitTest, APriceButtonSwitchedOffIsQuietEvenWhenItCouldPay) {
  // A one-off bought out ("Bought") or a thing maxed: nothing a tap can do, so nothing may read as a go.
  Frames::UseVirtualClock();
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto& price = kit::Column(canvas).PriceButton({}, nullptr);
  price.SetPrice("blocks/stone", Literal("240"));
  price.SetAffordable(true);
  const auto faceColor = [&price] { return price.Object().GetComponent<Image>()->GetColor(); };
  const auto figures = [&price] { return price.Amount().Style().color; };
  Frames::Step();
  ASSERT_EQ(faceColor(), Theme::Of(Tone::Go));
  const Color unaffordableFace = [&] {
    price.SetAffordable(false);
    Frames::Step();
    return faceColor();
  }();
  price.SetAffordable(true);
  price.GetButton().SetInteractable(false);
  Frames::Step();
  EXPECT_EQ(faceColor(), Theme::Of(Tone::Card)) << "drawn as every kit button that takes no taps";
  EXPECT_EQ(figures(), Theme::Of(Tone::Muted));
  EXPECT_NE(faceColor(), unaffordableFace) << "passive, not a price still to be paid";
  price.GetButton().SetInteractable(true);
  Frames::Step();
  EXPECT_EQ(faceColor(), Theme::Of(Tone::Go)) << "switched on again, it shows what it can pay";
}

struct Tabs {
  GameObject& canvas = kit::MakeCanvas("Screen");
  kit::Stack area = kit::MenuArea(canvas);
  kit::TabStrip& strip = area.TabStrip({Literal("A"), Literal("B"), Literal("C")});
  std::vector<int> changes;

  Tabs() {
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({540, 960});
    strip.OnTabChanged += Callback<int>::Unowned([this](int tab) { changes.push_back(tab); });
    Frames::Run(2);
  }
  void Frame() {
    Input::NextFrame();
    Frames::Step();
  }
  void Key(std::string_view key) {
    Input::PressKey(key);
    Frame();
    Input::ReleaseKey(key);
    Frame();
  }
  /// A finger drawn across the middle of the screen by `dx` window pixels.
  void Swipe(float dx, float dy = 0) {
    Input::PressFinger(0, {270, 600});
    Frame();
    Input::MoveFinger(0, {270 + dx / 2, 600 + dy / 2});
    Frame();
    Input::ReleaseFinger(0, {270 + dx, 600 + dy});
    Frame();
  }
};

// Something out of reach, such as a shut tab, reads quieter than its neighbours, never below the floor of contrast.
TEST(KitTest, ADimmedWordIsQuieterThanItsToneAndStillReads) {
  for (const Tone text : Theme::TextTones) {
    for (const Tone surface : Theme::Surfaces) {
      const float dimmed = Theme::Contrast(Theme::Dimmed(text, surface), Theme::Of(surface));
      EXPECT_GE(dimmed, Theme::LeastTextContrast) << static_cast<int>(text) << " on " << static_cast<int>(surface);
      EXPECT_LE(dimmed, Theme::Contrast(Theme::Of(text), Theme::Of(surface)));
    }
  }
}

// A shut tab looks shut at a glance, not only when tapped: it loses its face, its caption goes quieter (and still
// reads on what it stands on), and a padlock sits on its corner; opened again it looks like its neighbours.
TEST(KitTest, AShutTabSinksIntoTheStripWithAPadlockUntilItOpens) {
  Tabs tabs;
  tabs.strip.SetTabOpen(2, false, "Opens later");
  tabs.Frame();
  const auto captionOf = [&tabs](int tab) {
    return tabs.strip.Object().Find("Tab" + std::to_string(tab) + "/Caption")->GetComponent<Label>()->Style().color;
  };
  const auto faceOf = [&tabs](int tab) { return tabs.strip.Tab(tab).Object().GetComponent<Image>()->GetColor(); };
  EXPECT_EQ(faceOf(2), Theme::Of(Tone::Panel)) << "the same colour as the strip under it";
  EXPECT_NE(faceOf(2), faceOf(1));
  EXPECT_GE(Theme::Contrast(captionOf(2), faceOf(2)), Theme::LeastTextContrast) << "the shut tab still reads";
  EXPECT_LT(Theme::Contrast(captionOf(2), faceOf(2)), Theme::Contrast(captionOf(1), faceOf(1))) << "quieter";
  ASSERT_NE(tabs.strip.Lock(2), nullptr);
  EXPECT_TRUE(tabs.strip.Lock(2)->ActiveInHierarchy());
  EXPECT_EQ(tabs.strip.Lock(1), nullptr);
  // The padlock stands over the tab's top right corner, where it hides no word of a one-line caption.
  const Rect lock = ScreenRect(*tabs.strip.Lock(2)), tab = ScreenRect(tabs.strip.Tab(2).Object());
  EXPECT_GT(lock.Center().x, tab.Center().x);
  EXPECT_GT(lock.Center().y, tab.Center().y);

  // Tapped, it says why it is shut; the words go with the page they were said over once another tab is chosen.
  tabs.strip.Tab(2).OnClick();
  tabs.Frame();
  ASSERT_NE(tabs.canvas.GetComponentInChildren<kit::Toast>(), nullptr);
  tabs.strip.Tab(1).OnClick();
  tabs.Frame();
  tabs.Frame();
  EXPECT_EQ(tabs.canvas.GetComponentInChildren<kit::Toast>(), nullptr) << "still saying why the tab is shut";
  tabs.strip.Tab(0).OnClick();

  tabs.strip.SetTabOpen(2, true);
  tabs.Frame();
  EXPECT_EQ(faceOf(2), faceOf(1));
  EXPECT_EQ(captionOf(2), captionOf(1));
  EXPECT_FALSE(tabs.strip.Lock(2)->ActiveSelf());
}

TEST(KitTest, ATabStripTurnsByKeyAndSwipeUpToItsEnds) {
  Tabs tabs;
  tabs.Key("right");
  tabs.Key("right");
  tabs.Key("right");  // past the last tab
  EXPECT_EQ(tabs.changes, (std::vector<int>{1, 2}));
  tabs.Swipe(-200);  // finger to the left: the next tab, of which there is none
  EXPECT_EQ(tabs.strip.Current(), 2);
  tabs.Swipe(200);
  EXPECT_EQ(tabs.strip.Current(), 1);
  tabs.Swipe(60);        // too short
  tabs.Swipe(120, 100);  // more down than across
  EXPECT_EQ(tabs.strip.Current(), 1);
  tabs.strip.SetTabShown(0, false);
  tabs.Key("left");  // a hidden tab stops it
  EXPECT_EQ(tabs.strip.Current(), 1);
  tabs.strip.Tab(2).Press();
  EXPECT_EQ(tabs.changes, (std::vector<int>{1, 2, 1, 2}));
}

TEST(KitTest, TheMarkerSlidesUnderTheChosenTabAndTintsItsFaceOnly) {
  Tabs tabs;
  const auto centre = [](GameObject& object) { return ScreenRect(object).Center().x; };
  const auto face = [&tabs](int tab) { return tabs.strip.Tab(tab).Object().GetComponent<Image>()->GetColor(); };
  GameObject& marker = *tabs.area.Object().Find("Tabs/TabMarker");
  Frames::RunFor(0.5);
  EXPECT_NEAR(centre(marker), centre(tabs.strip.Tab(0).Object()), 1);
  EXPECT_EQ(face(0), UITabArrowIndicator::HighlightColor());
  tabs.strip.Tab(2).Press();
  Frames::RunFor(0.1);
  const float midway = centre(marker);
  EXPECT_GT(midway, centre(tabs.strip.Tab(0).Object()) + 1) << "it slides rather than jumps";
  EXPECT_LT(midway, centre(tabs.strip.Tab(2).Object()) - 1);
  Frames::RunFor(0.5);
  EXPECT_NEAR(centre(marker), centre(tabs.strip.Tab(2).Object()), 1);
  EXPECT_EQ(face(2), UITabArrowIndicator::HighlightColor());
  EXPECT_EQ(face(0), Theme::Of(Tone::Card));
  EXPECT_EQ(face(1), Theme::Of(Tone::Card));
  // Turned sideways and back, the row is laid out anew and the marker keeps to its tab.
  for (const Vec2& screen : {Vec2(960, 540), Vec2(540, 960)}) {
    Canvases::SetScreenSize(screen);
    Frames::RunFor(0.2);
    EXPECT_NEAR(centre(marker), centre(tabs.strip.Tab(2).Object()), 1) << screen.x;
  }
  tabs.strip.SetTabShown(1, false);
  EXPECT_FALSE(tabs.strip.Tab(1).Object().ActiveSelf());
  tabs.strip.SetTabShown(1, true);
  EXPECT_TRUE(tabs.strip.Tab(1).Object().ActiveSelf());
}

// The marker hangs from the chosen face's lower edge, with no gap between them, and spans the edge's straight part,
// so that it reads as that tab's lip; on a strip of two rows it follows the tab to its row.
TEST(KitTest, TheMarkerHangsFromTheChosenFaceOnEitherRow) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto column = kit::Column(kit::MakePart(canvas, "Column"));
  // Too narrow for the five captions on one line even at the floor.
  RectOf(column.Object()).Place(Vec2(0.5f), Vec2(240, 200));
  kit::TabStrip& strip =
      column.TabStrip({Literal("Mining"), Literal("Fortune"), Literal("Treasure"), Literal("Power"), Literal("Idle")});
  Frames::Run(4);
  ASSERT_EQ(strip.Object().GetComponent<kit::TabRows>()->Rows(), 2);
  GameObject& marker = *strip.Object().Find("TabMarker");
  for (const int tab : {0, 4}) {
    strip.Show(tab);
    Frames::RunFor(0.5);
    const Rect face = ScreenRect(strip.Tab(tab).Object());
    const Rect lip = ScreenRect(marker);
    EXPECT_GE(lip.y + lip.height, face.y) << "touches the face of tab " << tab;
    EXPECT_LE(lip.y + lip.height, face.y + 2) << "and tucks only a pixel under it";
    EXPECT_LT(lip.y, face.y - 2) << "showing below it";
    EXPECT_NEAR(lip.Center().x, face.Center().x, 1);
    EXPECT_NEAR(lip.width, face.width - 2 * Theme::Corner, 1) << "the straight part of its lower edge";
  }
  Destroy(canvas);
  Frames::Step();
}

// Sideways the menus' column leaves a strip of five tabs less room than their captions need at full size: every line
// of that short column is a line of the list under it, so they keep to one row and their captions shrink as one, no
// lower than the floor; only a column too narrow for that takes two rows. A column with room for the words whole but
// not for the room beside them at ease keeps one row at full size: the room beside gives way, never a word, and the
// long names get the larger shares. A wide column gives its tabs their ease. This holds on screens whose text floor is
// a whole pixel size and on screens where it falls between two, and the captions keep one size throughout.
TEST(KitTest, ATabStripShortOfRoomKeepsEveryCaptionWholeOnOneLineAndOneSize) {
  Frames::UseVirtualClock();
  for (const Vec2& screen : {Vec2(960, 540), Vec2(1280, 720)}) {
    Canvases::SetScreenSize(screen);
    GameObject& canvas = kit::MakeCanvas("Screen");
    auto column = kit::Column(kit::MakePart(canvas, "Column"));
    RectOf(column.Object()).Place(Vec2(0.5f), Vec2(342, 200));
    kit::TabStrip& strip = column.TabStrip(
        {Literal("Mining"), Literal("Fortune"), Literal("Treasure"), Literal("Power"), Literal("Idle")});
    const kit::TabRows& rows = *strip.Object().GetComponent<kit::TabRows>();
    Frames::Run(4);
    const float built = strip.Tab(0).Object().Find("Caption")->GetComponent<Label>()->Style().size;
    const auto check = [&](const char* where) {
      std::vector<std::string> faults;
      ExpectNoOverlap(column.Object(), faults);
      EXPECT_TRUE(faults.empty()) << where << ": " << fmt::format("{}", fmt::join(faults, "\n"));
      const float size = strip.Tab(0).Object().Find("Caption")->GetComponent<Label>()->Laid().size;
      for (int tab = 0; tab < strip.Count(); ++tab) {
        Label& caption = *strip.Tab(tab).Object().Find("Caption")->GetComponent<Label>();
        const TextLayout& laid = caption.Laid();
        // One set: a long name shrunk to fit does not stand smaller than its neighbours.
        EXPECT_FLOAT_EQ(laid.size, size) << caption.Text() << " " << where << " at " << screen.x;
        EXPECT_EQ(laid.lines.size(), 1u) << caption.Text() << " is broken " << where << " at " << screen.x;
        EXPECT_FALSE(laid.overflowed) << caption.Text() << " " << where;
        EXPECT_GE(laid.size, Theme::SmallestText - 0.01f) << caption.Text() << " " << where;
        EXPECT_TRUE(Inside(ScreenRect(caption.Object()), ScreenRect(strip.Tab(tab).Object())));
      }
      return size;
    };
    EXPECT_LT(check("in the narrow column"), built - 0.5f) << "shrunk to one line at " << screen.x;
    EXPECT_EQ(rows.Rows(), 1) << screen.x;
    EXPECT_NEAR(ScreenRect(strip.Tab(4).Object()).y, ScreenRect(strip.Tab(0).Object()).y, 0.5f) << "one line";

    RectOf(column.Object()).Place(Vec2(0.5f), Vec2(240, 200));
    Frames::Run(4);
    check("in a column too narrow for one line");
    EXPECT_EQ(rows.Rows(), 2) << screen.x;
    EXPECT_LT(ScreenRect(strip.Tab(3).Object()).y, ScreenRect(strip.Tab(2).Object()).y) << "a second row, below";

    // Room for every word whole with a sliver beside it, but not for the room at ease.
    float whole = 2 * kit::TabRows::Pad + kit::TabRows::Spacing * static_cast<float>(strip.Count() - 1);
    float ease = whole;
    for (int tab = 0; tab < strip.Count(); ++tab) {
      const auto& room = *strip.Tab(tab).Object().GetComponent<kit::TabRoom>();
      whole += room.WholeWidth();
      ease += room.PreferredWidth();
    }
    ASSERT_LT(whole + 4, ease);
    RectOf(column.Object()).Place(Vec2(0.5f), Vec2((whole + ease) / 2, 200));
    Frames::Run(4);
    EXPECT_NEAR(check("in a column a little short"), built, 0.51f) << screen.x;
    EXPECT_EQ(rows.Rows(), 1) << screen.x;
    const float narrow = ScreenRect(strip.Tab(2).Object()).width;
    EXPECT_GT(narrow, ScreenRect(strip.Tab(4).Object()).width + 10) << "\"Treasure\" has more room than \"Idle\"";

    RectOf(column.Object()).Place(Vec2(0.5f), Vec2(ease + 60, 200));
    Frames::Run(4);
    check("in the wide column");
    EXPECT_EQ(rows.Rows(), 1) << screen.x;
    EXPECT_GT(ScreenRect(strip.Tab(2).Object()).width, narrow + 4) << "a wide strip gives its tabs their ease";
    Destroy(canvas);
    Frames::Step();
  }
}

TEST(KitTest, ADragAlongASliderMovesTheSliderAndLeavesTheTabs) {
  Tabs tabs;
  ::Slider& slider = tabs.area.Slider(nullptr);
  tabs.strip.Show(1);
  Frames::Run(2);
  const Rect track = ScreenRect(slider.Object());
  const float y = 960 - (track.y + track.height / 2);
  Input::PressFinger(0, {track.x + 30, y});
  tabs.Frame();
  Input::MoveFinger(0, {track.x + 200, y});
  tabs.Frame();
  Input::ReleaseFinger(0, {track.x + 400, y});
  tabs.Frame();
  EXPECT_GT(slider.Value(), 0.5f);
  EXPECT_EQ(tabs.strip.Current(), 1) << "a swipe to the right would have brought the first tab back";
}

TEST(KitTest, ADragOverAPopupStandingOverTheTabsLeavesTheTabs) {
  Tabs tabs;
  tabs.strip.Show(1);
  GameObject& popup = kit::MakeCanvas("Popup", 100);
  GameObject& cover = kit::MakePart(popup, "Cover");
  cover.AddComponent<Image>();
  RectOf(cover).Fill();
  Frames::Run(2);
  tabs.Swipe(200);
  EXPECT_EQ(tabs.strip.Current(), 1);
  tabs.Swipe(-200);
  EXPECT_EQ(tabs.strip.Current(), 1);
  Destroy(popup);
  Frames::Step();
  tabs.Swipe(200);
  EXPECT_EQ(tabs.strip.Current(), 0) << "with the popup gone, the same drag turns the tabs";
}

TEST(KitTest, TheArrowKeysLeaveTheTabsUnderAPopup) {
  Tabs tabs;
  GameObject& popup = kit::MakeCanvas("Popup", 100);
  GameObject& cover = kit::MakePart(popup, "Cover");
  cover.AddComponent<Image>();
  RectOf(cover).Fill();
  Frames::Run(2);
  tabs.Key("right");
  EXPECT_EQ(tabs.strip.Current(), 0);
  Destroy(popup);
  Frames::Step();
  tabs.Key("right");
  EXPECT_EQ(tabs.strip.Current(), 1) << "with the popup gone, the key turns the tabs";
}

TEST(KitTest, ATabShowsOnlyItsOwnPanel) {
  Tabs tabs;
  GameObject& first = kit::MakePart(tabs.area.Object(), "First");
  GameObject& second = kit::MakePart(tabs.area.Object(), "Second");
  tabs.strip.SetPanel(0, first);
  tabs.strip.SetPanel(1, second);
  EXPECT_TRUE(first.ActiveSelf());
  EXPECT_FALSE(second.ActiveSelf());
  tabs.strip.Show(1);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_TRUE(second.ActiveSelf());
  tabs.strip.Show(7);
  EXPECT_EQ(tabs.strip.Current(), 1);
}

TEST(KitTest, APopupEasesInAndOutAndRestsClosed) {
  Frames::UseVirtualClock();
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto& popup = kit::Popup<Popup>(kit::MakePart(canvas, "Welcome"), Literal("Welcome back!"));
  int closed = 0;
  popup.OnClosed += Callback<>::Unowned([&closed] { ++closed; });
  Frames::Run(2);
  EXPECT_EQ(popup.GetAnimator().CurrentStateName(), "Intro");
  EXPECT_LT(canvas.Find("Welcome/Window")->GetTransform().LocalScale().x, 1);
  Frames::RunFor(0.5);
  EXPECT_EQ(popup.GetAnimator().CurrentStateName(), "Idle");
  popup.CloseButton().Press();
  popup.Close();
  Frames::RunFor(0.5);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popup.Object().ActiveSelf());
  popup.Open();
  Frames::RunFor(0.5);
  EXPECT_TRUE(popup.Object().ActiveSelf());
  EXPECT_EQ(popup.GetAnimator().CurrentStateName(), "Idle");
}

/// The opacity each named graphic is drawn at, as the canvases place it this frame.
float DrawnAlpha(std::string_view name) {
  float alpha = -1;
  Canvases::Walk([&](const PlacedGraphic& placed) {
    if (placed.graphic->Object().Name() == name) alpha = placed.alpha;
  });
  return alpha;
}

TEST(KitTest, APopupCoversWhatLiesUnderItFromItsFirstLaidOutFrameWhateverFadeItsContentsPlay) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto& popup = kit::Popup<Popup>(kit::MakePart(canvas, "News"), Literal("A season"));
  kit::Column(popup.Body()).Body(Literal("Words that fade in")).Object().SetName("Words");
  // An announcement that fades its own window in, slowly.
  CanvasGroup& fade = canvas.Find("News/Window")->AddComponent<CanvasGroup>();
  fade.SetAlpha(0.1f);
  Frames::Step();
  EXPECT_EQ(DrawnAlpha("Face"), 0) << "nothing is drawn while it is laid out";
  Frames::Run(2);
  EXPECT_EQ(popup.GetAnimator().CurrentStateName(), "Intro");
  EXPECT_FLOAT_EQ(DrawnAlpha("Face"), 1) << "its face is opaque while it still grows into place";
  EXPECT_NEAR(DrawnAlpha("Words"), 0.1f, 1e-4f) << "and its words fade as they were asked to";
  popup.Close();
  Frames::RunFor(0.5);
  EXPECT_FALSE(popup.Object().ActiveSelf());
  popup.Open();
  Frames::Step();
  EXPECT_FLOAT_EQ(DrawnAlpha("Face"), 1) << "opened again, laid out already, it covers at once";
}

}  // namespace

namespace {

TEST(KitTest, AScrollSliderFollowsItsListMovesItAndHidesItsHandleWhileAllFits) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  RectOf(canvas).Fill();
  auto list = kit::Column(canvas).Scroll();
  UIScrollSlider& link = list.ScrollSlider();
  link.Activate();
  Frames::Step();
  const auto& parts = list.Object().Parent()->Children();
  EXPECT_EQ(std::ranges::count_if(parts, [](const GameObject* part) { return part->Name() == "ScrollSlider"; }), 1)
      << "it takes the place of the slider that shows only while the rows run past the view";
  Canvases::UpdateLayout();
  link.UpdateData();
  EXPECT_FALSE(link.handleImage->Enabled()) << "an empty list fits";

  for (int row = 0; row < 40; ++row) list.Heading(Literal(fmt::format("Row {}", row)));
  Frames::Step();
  Canvases::UpdateLayout();
  link.UpdateData();
  EXPECT_TRUE(link.handleImage->Enabled());
  EXPECT_FLOAT_EQ(link.targetSlider->NormalizedValue(), 1) << "a list starts at its top";

  // A press at the foot of the track takes the list to its end.
  const Rect track = ScreenRect(link.targetSlider->Object());
  CanvasFixture::Tap(CanvasFixture::Window(Vec2(track.x + track.width / 2, track.y + 1)));
  EXPECT_NEAR(link.targetSlider->NormalizedValue(), 0, 0.01f);
  EXPECT_NEAR(link.scrollRect->NormalizedPosition().y, 0, 0.01f);
  link.scrollRect->SetNormalizedPosition(Vec2(0, 0.5f));
  Frames::Step();
  EXPECT_NEAR(link.targetSlider->NormalizedValue(), 0.5f, 1e-3);
}

// A card that scrolls above a button kept under it, in a list that asks only for its rows or in one that takes the
// room there is: in a window tall enough it wears no slider; in a short one (a page turned sideways) it ends above the
// button with a slider down its edge that says it goes on, its rows making way for the slider, and its lines fading
// out at the foot, rather than a line cut there reading as running on under the button, until it is scrolled to its
// end; it gives the slider up when the window grows again.
class ListSliderTest : public testing::TestWithParam<bool> {};

TEST_P(ListSliderTest, AListAboveAButtonWearsASliderBesideItsRowsOnlyWhileTheyDoNotFit) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& window = kit::MakePart(canvas, "Window");
  auto column = kit::Column(window);
  auto rows = GetParam() ? column.FittedScroll() : column.Scroll();
  auto card = rows.Card();
  for (int line = 0; line < 6; ++line) card.Body(Literal(fmt::format("Line {} of what the card says", line)));
  Button& button = column.Button(Literal("Go"), {});
  GameObject& scroll = *rows.Object().Parent();
  GameObject* found = scroll.Find("ScrollSlider");
  ASSERT_TRUE(found) << "the card has a slider to show";
  GameObject& slider = *found;
  GameObject* fade = scroll.Find("FootFade");
  ASSERT_TRUE(fade);
  for (const float height : {800.0f, 260.0f, 800.0f}) {
    SCOPED_TRACE(height);
    RectOf(window).Place(Vec2(0.5f), Vec2(400, height));
    Frames::Run(4);
    Canvases::UpdateLayout();
    const bool short_ = height < 400;
    EXPECT_EQ(slider.ActiveInHierarchy(), short_);
    EXPECT_FALSE(Overlap(ScreenRect(scroll), ScreenRect(button.Object()))) << "the card ends above the button";
    EXPECT_TRUE(Inside(ScreenRect(button.Object()), ScreenRect(window)));
    EXPECT_EQ(fade->ActiveInHierarchy(), short_);
    if (short_) {
      EXPECT_FALSE(Overlap(ScreenRect(card.Object()), ScreenRect(slider))) << "the rows make way for the slider";
      EXPECT_TRUE(Inside(ScreenRect(slider), ScreenRect(scroll)));
      const Rect foot = ScreenRect(*fade), view = ScreenRect(scroll);
      EXPECT_NEAR(foot.y, view.y, 1) << "the fade lies along the view's foot";
      EXPECT_FALSE(Overlap(foot, ScreenRect(slider))) << "and keeps off the slider";
      auto* scrolling = scroll.GetComponent<ScrollView>();
      scrolling->SetNormalizedPosition(Vec2(0, 0));
      Frames::Run(2);
      EXPECT_FALSE(fade->ActiveInHierarchy()) << "at the end nothing is left below to fade";
      scrolling->SetNormalizedPosition(Vec2(0, 1));
      Frames::Run(2);
      EXPECT_TRUE(fade->ActiveInHierarchy());
    } else {
      EXPECT_NEAR(ScreenRect(card.Object()).width, ScreenRect(scroll).width, 1) << "the rows take the whole width";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, ListSliderTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fitted" : "Filling"; });

// Sideways a list's header folds once the list is scrolled down and comes back at its top; a drag on the header
// scrolls the list. Upright it never folds.
TEST(KitTest, SidewaysTheHeaderOverAListFoldsWhileTheListIsScrolledDown) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  RectOf(canvas).Fill();
  auto page = kit::Column(canvas);
  auto header = page.Card();
  header.Heading(Literal("What the season is"));
  auto list = page.Scroll();
  for (int row = 0; row < 40; ++row) list.Heading(Literal(fmt::format("Row {}", row)));
  GameObject& view = *list.Object().Parent();
  view.AddComponent<kit::FoldOnScroll>().Add(header.Object());
  ScrollView& scroll = *view.GetComponent<ScrollView>();
  const auto scrollTo = [&](float y) {
    scroll.SetNormalizedPosition({0, y});
    Frames::Run(2);
  };
  Frames::Run(2);
  EXPECT_TRUE(header.Object().ActiveSelf());
  scrollTo(0.5f);
  EXPECT_FALSE(header.Object().ActiveSelf());
  scrollTo(1);
  EXPECT_TRUE(header.Object().ActiveSelf());

  // A drag up on the header moves the list and folds it.
  const Rect at = ScreenRect(header.Object());
  const Vec2 from = CanvasFixture::Window(Vec2(at.x + at.width / 2, at.y + at.height / 2));
  CanvasFixture::Press(from);
  for (int step = 1; step <= 4; ++step) {
    CanvasFixture::Move(from - Vec2(0, 50.0f * static_cast<float>(step)));
    Frames::Step();
  }
  CanvasFixture::Release(from - Vec2(0, 200));
  Frames::Run(2);
  EXPECT_LT(scroll.NormalizedPosition().y, 1);
  EXPECT_FALSE(header.Object().ActiveSelf());

  Canvases::SetScreenSize({540, 960});
  scrollTo(0.5f);
  EXPECT_TRUE(header.Object().ActiveSelf()) << "upright there is room for both";
}

// Short of room for its rows at rest, a list folds the parts that are only read, the farthest first and only as many
// as it needs; one the player acts on (the page's way to buy) stays at rest, folds only while the list is scrolled
// down, and once brought back part way down for a lesson or a refusal stays until the player scrolls on.
TEST(KitTest, SidewaysAListFoldsAtRestOnlyThePartsThatHoldNoControl) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  RectOf(canvas).Fill();
  auto page = kit::Column(canvas);
  auto buy = page.Card();
  for (int line = 0; line < 4; ++line) buy.Heading(Literal(fmt::format("Price line {}", line)));
  ::Button& button = buy.Button(Literal("Buy"), {});
  auto note = page.Card();
  for (int line = 0; line < 4; ++line) note.Heading(Literal(fmt::format("Note line {}", line)));
  auto about = page.Card();
  about.Heading(Literal("About the rows"));
  auto list = page.Scroll();
  for (int row = 0; row < 40; ++row) list.Heading(Literal(fmt::format("Row {}", row)));
  GameObject& view = *list.Object().Parent();
  auto& fold = view.AddComponent<kit::FoldOnScroll>();
  fold.Add(buy.Object());
  fold.Add(note.Object());
  fold.Add(about.Object());
  fold.KeepRowsAtRest(7);
  ScrollView& scroll = *view.GetComponent<ScrollView>();
  const auto scrollTo = [&](float y) {
    scroll.SetNormalizedPosition({0, y});
    Frames::Run(3);
  };
  Frames::Run(4);
  EXPECT_TRUE(buy.Object().ActiveSelf()) << "the part with a button stays at rest";
  EXPECT_FALSE(note.Object().ActiveSelf()) << "a part that is only read folds for the rows";
  EXPECT_TRUE(about.Object().ActiveSelf()) << "the rows have their room without folding the nearest";
  scrollTo(0.5f);
  EXPECT_FALSE(buy.Object().ActiveSelf());
  scrollTo(1);
  EXPECT_TRUE(buy.Object().ActiveSelf()) << "back at the top";

  scrollTo(0.5f);
  ASSERT_FALSE(buy.Object().ActiveSelf());
  kit::FoldOnScroll::RevealHolder(button.Object());
  Frames::Run(3);
  EXPECT_TRUE(buy.Object().ActiveSelf()) << "brought back part way down, it stays";
}

// A line that only says what a card of rows is for stands at the head of the list itself: sideways it folds at rest
// where the card would not show whole with it, and stays folded from one frame to the next once the card fits; a
// scroll leaves it as it stood rather than pull the rows up under the finger; a card with room keeps it, and upright
// it is always there.
TEST(KitTest, SidewaysALineAtTheHeadOfAListFoldsAtRestAndScrollsAwayWithItsRows) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& window = kit::MakePart(canvas, "Window");
  auto list = kit::Column(window).Scroll();
  auto card = list.Card();
  Label& hint = card.Body(Literal("Finish all three for a prize"));
  for (int line = 0; line < 3; ++line) card.Heading(Literal(fmt::format("Mission {}", line)));
  GameObject& view = *list.Object().Parent();
  auto& fold = view.AddComponent<kit::FoldOnScroll>();
  fold.Add(hint.Object());
  fold.KeepRowsAtRest(1);
  const auto settle = [&](float height) {
    RectOf(window).Place(Vec2(0.5f), Vec2(400, height));
    Frames::Run(4);
    Canvases::UpdateLayout();
  };
  settle(500);
  ASSERT_TRUE(hint.Object().ActiveSelf());
  const float whole = ScreenRect(card.Object()).height, line = ScreenRect(hint.Object()).height;
  // What the window gives its edges besides the list.
  const float around = 500 - ScreenRect(view).height;

  settle(around + whole - line / 2);
  EXPECT_FALSE(hint.Object().ActiveSelf()) << "the card shows whole only without it";
  for (int frame = 0; frame < 4; ++frame) {
    Frames::Step();
    EXPECT_FALSE(hint.Object().ActiveSelf()) << "frame " << frame << ": the card fits now, the line stays folded";
  }
  settle(around + whole + line);
  EXPECT_TRUE(hint.Object().ActiveSelf()) << "room for the card with it";

  // Too low for the card either way: the line folds at rest and a scroll down and back leaves it so.
  settle(around + whole / 2);
  ASSERT_FALSE(hint.Object().ActiveSelf());
  ScrollView& scroll = *view.GetComponent<ScrollView>();
  for (const float y : {0.3f, 1.0f}) {
    scroll.SetNormalizedPosition({0, y});
    Frames::Run(3);
    EXPECT_FALSE(hint.Object().ActiveSelf()) << y;
  }
  Canvases::SetScreenSize({540, 960});
  Frames::Run(3);
  EXPECT_TRUE(hint.Object().ActiveSelf()) << "upright it always shows";
}

// A list that opens on a row far down (the place being mined) opens with its header in sight: only the player's
// scroll from there folds it.
TEST(KitTest, SidewaysAListOpenedOnARowFarDownKeepsItsHeaderUntilScrolledOn) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  RectOf(canvas).Fill();
  auto page = kit::Column(canvas);
  auto header = page.Card();
  header.Heading(Literal("Where to dig next"));
  auto list = page.Scroll();
  std::vector<GameObject*> rows;
  for (int row = 0; row < 40; ++row) rows.push_back(&list.Heading(Literal(fmt::format("Row {}", row))).Object());
  GameObject& view = *list.Object().Parent();
  view.AddComponent<kit::FoldOnScroll>().Add(header.Object());
  Frames::Run(2);
  kit::OpenWithInView({rows[30]});
  Frames::Run(kit::OpensWithInView::SETTLE_FRAMES + 2);
  ScrollView& scroll = *view.GetComponent<ScrollView>();
  ASSERT_LT(scroll.NormalizedPosition().y, 0.5f) << "it opened far down";
  EXPECT_TRUE(header.Object().ActiveSelf());
  scroll.SetNormalizedPosition({0, scroll.NormalizedPosition().y - 0.2f});
  Frames::Run(2);
  EXPECT_FALSE(header.Object().ActiveSelf());
}

// A page's tabs stay put while its list scrolls, both ways: sideways the part between the page's tabs and the list
// folds, but neither strip of tabs, the menu's or the page's, nor a part above one (which would move it as it went)
// is taken; the tabs' rectangles are those they had with the list at its top.
TEST(KitTest, SidewaysAListScrollsUnderTabsThatStayPut) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  RectOf(canvas).Fill();
  auto menu = kit::Column(canvas);
  kit::TabStrip& menuTabs = menu.TabStrip({Literal("Gear"), Literal("Pickaxes")});
  auto page = menu.Column();
  kit::Fix(page.Object(), {-1, -1}, {1, 1});
  auto aboveTabs = page.Card();
  aboveTabs.Heading(Literal("Over the trees"));
  kit::TabStrip& pageTabs = page.TabStrip({Literal("Mining"), Literal("Idle")});
  auto underTabs = page.Card();
  underTabs.Heading(Literal("Points"));
  auto list = page.Scroll();
  for (int row = 0; row < 40; ++row) list.Heading(Literal(fmt::format("Row {}", row)));
  GameObject& view = *list.Object().Parent();
  auto& fold = view.AddComponent<kit::FoldOnScroll>();
  for (GameObject* part : {&menuTabs.Object(), &aboveTabs.Object(), &pageTabs.Object(), &underTabs.Object()})
    fold.Add(*part);
  ScrollView& scroll = *view.GetComponent<ScrollView>();
  Frames::Run(2);
  const Rect menuAt = ScreenRect(menuTabs.Object()), pageAt = ScreenRect(pageTabs.Object());
  const Rect aboveAt = ScreenRect(aboveTabs.Object());
  scroll.SetNormalizedPosition({0, 0.5f});
  Frames::Run(2);
  EXPECT_FALSE(underTabs.Object().ActiveSelf()) << "the part under the tabs folds for the rows";
  EXPECT_TRUE(aboveTabs.Object().ActiveSelf());
  EXPECT_EQ(ScreenRect(menuTabs.Object()), menuAt);
  EXPECT_EQ(ScreenRect(pageTabs.Object()), pageAt);
  EXPECT_EQ(ScreenRect(aboveTabs.Object()), aboveAt);
  scroll.SetNormalizedPosition({0, 1});
  Frames::Run(2);
  EXPECT_TRUE(underTabs.Object().ActiveSelf());
}

}  // namespace

namespace {

/// A page as the menus build theirs, in a window whose title sits above it: a card standing over a list of rows. The
/// window is `height` tall; the card alone asks most of what a short one has.
struct CardOverList {
  GameObject* window = nullptr;
  GameObject* page = nullptr;
  GameObject* card = nullptr;
  GameObject* list = nullptr;
  std::vector<GameObject*> rows;

  CardOverList(GameObject& canvas, float height) {
    window = &kit::MakePart(canvas, "Window");
    RectOf(*window).Place(Vec2(0.5f), Vec2(384, height));
    auto& column = window->AddComponent<VerticalLayoutGroup>();
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(true, false);
    kit::Fix(kit::MakePart(*window, "Title"), {-1, 60}, {1, 0});
    page = &kit::MakePart(*window, "Page");
    kit::Fix(*page, {-1, -1}, {1, 1});
    auto content = kit::Column(*page);
    card = &kit::MakePart(*page, "Card");
    kit::Fix(*card, {-1, 200}, {1, 0});
    auto scroll = content.Scroll();
    list = scroll.Object().Parent();
    for (int row = 0; row < 12; ++row) rows.push_back(&scroll.Heading(Literal(fmt::format("Row {}", row))).Object());
  }
};

}  // namespace

// Sideways a menu's window is short: a card over a list took nearly all of it, and the list, held to its least height,
// ran out of the window's bottom, so its last rows could never be dragged into sight. The card folds into the top of
// the list and the page scrolls as one, down to its last row; upright, with room again, the card stands above the list
// as it was built.
TEST(KitTest, ACardOverAListFoldsIntoItInAShortWindowSoEveryRowCanBeReached) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  CardOverList page(canvas, 320);
  Frames::Run(4);
  const Rect window = ScreenRect(*page.window);
  ScrollView& scroll = *page.list->GetComponent<ScrollView>();
  EXPECT_EQ(page.card->Parent(), &scroll.Content()->Object());
  EXPECT_TRUE(Inside(ScreenRect(*page.list), window)) << "the list keeps within its window";
  scroll.SetNormalizedPosition({0, 0});
  Frames::Run(2);
  EXPECT_TRUE(Inside(ScreenRect(*page.rows.back()), ScreenRect(*page.list))) << "the last row comes into view";

  // A screen that fills its list again clears its rows, not the card folded in among them.
  GameObject& rows = scroll.Content()->Object();
  EXPECT_EQ(kit::Rows(rows).size(), page.rows.size());
  for (GameObject* row : kit::Rows(rows)) DestroyImmediate(*row);
  page.rows = {&kit::Stack(rows).Heading(Literal("Row again")).Object()};
  Frames::Run(2);
  ASSERT_EQ(page.card->Parent(), &rows);
  EXPECT_EQ(page.card->SiblingIndex(), 0);

  RectOf(*page.window).Place(Vec2(0.5f), Vec2(384, 800));
  Frames::Run(4);
  EXPECT_EQ(page.card->Parent(), page.page);
  EXPECT_EQ(page.card->SiblingIndex(), 0);
  EXPECT_LT(ScreenRect(*page.list).y + ScreenRect(*page.list).height, ScreenRect(*page.card).y + 0.5f)
      << "the list lies below the card again";
}

// The page's main action between the card and the list (a pickaxe's upgrade) must not scroll away with the card in a
// short window: it stands under the list, whole in the window, and goes back between them when there is room.
TEST(KitTest, APartThatStaysInSightStandsUnderTheListWhileTheCardAboveFoldsIntoIt) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  CardOverList page(canvas, 320);
  GameObject& action = kit::MakePart(*page.page, "Action");
  kit::Fix(action, {-1, 90}, {1, 0});
  action.AddComponent<kit::StaysInSight>();
  action.SetSiblingIndex(page.list->SiblingIndex());
  Frames::Run(4);
  ScrollView& scroll = *page.list->GetComponent<ScrollView>();
  ASSERT_EQ(page.card->Parent(), &scroll.Content()->Object());
  EXPECT_EQ(action.Parent(), page.page);
  EXPECT_EQ(action.SiblingIndex(), page.list->SiblingIndex() + 1) << "under the list";
  EXPECT_TRUE(Inside(ScreenRect(action), ScreenRect(*page.window))) << "whole in the window";
  EXPECT_EQ(kit::Rows(scroll.Content()->Object()).size(), page.rows.size());

  RectOf(*page.window).Place(Vec2(0.5f), Vec2(384, 800));
  Frames::Run(4);
  EXPECT_EQ(page.card->Parent(), page.page);
  EXPECT_EQ(page.card->SiblingIndex(), 0);
  EXPECT_EQ(action.SiblingIndex(), 1) << "back between the card and the list";
  EXPECT_EQ(page.list->SiblingIndex(), 2);
}

// A page whose main action is built among its list's rows (inviting a friend): in a window too short to show it with
// the list at its top, it stands under the list, whole and in the window; with room again it goes back to its place
// among the rows; in a window so short that the rows would keep less than the action's height, it stays among them;
// and it goes back while the list is hidden, so that it hides with it.
TEST(KitTest, AMainActionAmongTheRowsStandsUnderTheListWhileTheListWouldCutIt) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& window = kit::MakePart(canvas, "Window");
  auto column = kit::Column(window);
  auto rows = column.Scroll();
  for (int row = 0; row < 4; ++row)
    kit::Fix(kit::MakePart(rows.Object(), fmt::format("Row {}", row)), {-1, 60}, {1, 0});
  auto action = rows.Row();
  action.Button(Literal("Invite"), {});
  const int place = action.Object().SiblingIndex();
  for (int row = 0; row < 4; ++row)
    kit::Fix(kit::MakePart(rows.Object(), fmt::format("Later {}", row)), {-1, 60}, {1, 0});
  kit::ActionInSight::Keep(action.Object());
  GameObject& list = *rows.Object().Parent();
  for (const float height : {260.0f, 900.0f, 100.0f, 260.0f}) {
    SCOPED_TRACE(height);
    RectOf(window).Place(Vec2(0.5f), Vec2(400, height));
    Frames::Run(4);
    Canvases::UpdateLayout();
    if (height > 200 && height < 400) {
      EXPECT_EQ(action.Object().Parent(), &window) << "pinned under the list";
      EXPECT_TRUE(Inside(ScreenRect(action.Object()), ScreenRect(window)));
      EXPECT_FALSE(Overlap(ScreenRect(action.Object()), ScreenRect(list)));
    } else {
      EXPECT_EQ(action.Object().Parent(), &rows.Object()) << "back among the rows";
      EXPECT_EQ(action.Object().SiblingIndex(), place);
    }
  }
  list.SetActive(false);
  EXPECT_FALSE(action.Object().ActiveInHierarchy()) << "hidden with its list";
}

// Where the parts above the list have folded into it (an event's header and tabs, sideways), the rows have only the
// view under them: an action pinned under the list would leave the rows no more than a cut heading, so it stays
// among them, and the page scrolls as one.
TEST(KitTest, AMainActionStaysAmongTheRowsWhenTheFoldedPartsAboveLeaveThemTooLittle) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& window = kit::MakePart(canvas, "Window");
  RectOf(window).Place(Vec2(0.5f), Vec2(400, 300));
  auto column = kit::Column(window);
  GameObject& header = kit::MakePart(column.Object(), "Header");
  kit::Fix(header, {-1, 190}, {1, 0});
  auto rows = column.Scroll();
  for (int row = 0; row < 6; ++row)
    kit::Fix(kit::MakePart(rows.Object(), fmt::format("Row {}", row)), {-1, 60}, {1, 0});
  auto action = rows.Row();
  action.Button(Literal("Collect"), {});
  kit::ActionInSight::Keep(action.Object());
  GameObject& list = *rows.Object().Parent();
  Frames::Run(6);
  Canvases::UpdateLayout();
  ASSERT_TRUE(list.GetComponent<kit::FoldingLeadIn>()->Folded());
  EXPECT_EQ(action.Object().Parent(), &rows.Object()) << "among the rows";
  Destroy(canvas);
  Frames::Step();
}

// When rows of a list left part way down go or shrink (missions collected), the list comes to rest with a whole line
// at its top, the rows inside a card counting as lines; rows that grow (one opened under the finger) and a list
// scrolled by the player alone stay where they were left.
TEST(KitTest, AListWhoseRowsChangeComesToRestOnAWholeLine) {
  struct Case {
    const char* what;
    bool inCard;
    float changedHeight;  // Of the second half of the lines; none hides them.
    bool staysCut;
  };
  for (const Case& test : {Case{"lines go", false, 0, false}, Case{"lines of a card shrink", true, 25, false},
                           Case{"lines grow", false, 75, true}, Case{"left as it was", false, 40, true}}) {
    SCOPED_TRACE(test.what);
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({540, 960});
    GameObject& canvas = kit::MakeCanvas("Screen");
    GameObject& window = kit::MakePart(canvas, "Window");
    RectOf(window).Place(Vec2(0.5f), Vec2(400, 300));
    auto rows = kit::Column(window).Scroll();
    auto lines = test.inCard ? rows.Card() : rows;
    std::vector<GameObject*> made;
    for (int line = 0; line < 16; ++line) {
      made.push_back(&kit::MakePart(lines.Object(), fmt::format("Line {}", line)));
      kit::Fix(*made.back(), {-1, 40}, {1, 0});
    }
    Frames::Run(4);
    ScrollView& scroll = *window.Find("Scroll")->GetComponent<ScrollView>();
    RectTransform& content = *scroll.Content();
    // Part way down, with the top line cut.
    content.SetAnchoredPosition(Vec2(0, 217));
    Frames::Run(2);
    for (size_t line = made.size() / 2; line < made.size(); ++line) {
      if (test.changedHeight <= 0) {
        made[line]->SetActive(false);
      } else {
        kit::Fix(*made[line], {-1, test.changedHeight}, {1, 0});
      }
    }
    Frames::Run(90);
    Canvases::UpdateLayout();
    const Rect view = ScreenRect(*window.Find("Scroll"));
    const float top = view.y + view.height;
    bool cut = false;
    for (GameObject* line : made) {
      if (!line->ActiveSelf()) continue;
      const Rect shown = ScreenRect(*line);
      cut = cut || (shown.y + shown.height > top + 0.5f && shown.y < top - 0.5f);
    }
    EXPECT_EQ(cut, test.staysCut) << "the top line is cut";
  }
}

// A list opened on a row far down (the biome being mined) brings it into view with a whole line over it, not the row
// above cut at the top, while there is room past it; the last row is brought whole into view all the same.
TEST(KitTest, AListBroughtToARowBelowRestsWithAWholeLineAtItsTop) {
  // Views of several heights, so that the row over the target would fall across the top edge in some of them.
  for (const float height : {200.0f, 225.0f, 250.0f, 275.0f}) {
    SCOPED_TRACE(height);
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({960, 540});
    GameObject& canvas = kit::MakeCanvas("Screen");
    GameObject& window = kit::MakePart(canvas, "Window");
    RectOf(window).Place(Vec2(0.5f), Vec2(400, height));
    auto rows = kit::Column(window).Scroll();
    std::vector<GameObject*> made;
    for (int row = 0; row < 12; ++row) {
      made.push_back(&kit::MakePart(rows.Object(), fmt::format("Row {}", row)));
      kit::Fix(*made.back(), {-1, 70}, {1, 0});
    }
    Frames::Run(4);
    const Rect view = ScreenRect(*window.Find("Scroll"));
    for (const size_t target : {size_t{6}, made.size() - 1}) {
      SCOPED_TRACE(target);
      kit::ScrollIntoView(*made[target]);
      Canvases::UpdateLayout();
      EXPECT_TRUE(Inside(ScreenRect(*made[target]), view)) << "the row is whole in view";
      bool cut = false;
      for (GameObject* row : made) {
        const Rect shown = ScreenRect(*row);
        cut = cut || (shown.y + shown.height > view.y + view.height + 0.5f && shown.y < view.y + view.height - 0.5f);
      }
      if (target != made.size() - 1) EXPECT_FALSE(cut) << "the line at the top is cut";
    }
  }
}

TEST(KitTest, AButtonInARowShortOfRoomKeepsItsCaptionWholeAndAtTheFloorOrAbove) {
  // The store's rows: a short name over a long line of words, ending in a button the kit sized by its caption.
  Frames::UseVirtualClock();
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto list = kit::Column(kit::MakePart(canvas, "List"));
  RectOf(list.Object()).Place(Vec2(0.5f), Vec2(500, 700));
  std::vector<Button*> buttons;
  for (const char* caption : {"Watch", "Not sold here"}) {
    kit::ListRow& row =
        list.ListRow("blocks/stone", Literal("100"), Literal("Runic dust, and more: every day for a long while"));
    buttons.push_back(&row.Trailing().Button(Literal(caption), nullptr, Tone::Energy));
  }
  // A button fixed wider than its caption keeps its own width.
  kit::ListRow& fixed = list.ListRow("blocks/stone", Literal("Starter"), Literal("Runic dust, and more: every day"));
  Button& see = fixed.Trailing().Button(Literal("See"), nullptr, Tone::Runic);
  kit::Fix(see.Object(), {120, -1}, {0, 0});
  Frames::Run(4);
  for (Button* button : buttons) {
    Label& caption = *button->Object().Find("Caption")->GetComponent<Label>();
    const TextLayout& laid = caption.Laid();
    // Two lines at a larger size are fine; a column of tiny letters or a cut word is not.
    EXPECT_LE(laid.lines.size(), 2u) << caption.Text() << " is stacked in a column";
    EXPECT_FALSE(laid.overflowed) << caption.Text() << " is cut off";
    EXPECT_GE(laid.size, Theme::SmallestText - 0.01f) << caption.Text() << " is under the floor";
  }
  EXPECT_GE(ScreenRect(see.Object()).width, 120 - 0.5f);
  // Buttons side by side stay even, whatever their captions.
  auto pair = list.Row();
  Button& cancel = pair.Button(Literal("x1"), nullptr, Tone::Card);
  Button& open = pair.Button(Literal("Open the link"), nullptr, Tone::Go);
  Frames::Run(4);
  EXPECT_NEAR(ScreenRect(cancel.Object()).width, ScreenRect(open.Object()).width, 0.5f);
  std::vector<std::string> faults;
  ExpectNoOverlap(list.Object(), faults);
  // Sideways the menus' column is narrow: a pair of long captions takes two lines each and stays inside its card.
  auto narrow = kit::Column(kit::MakePart(canvas, "Narrow"));
  RectOf(narrow.Object()).Place(Vec2(0.5f), Vec2(330, 200));
  auto friends = narrow.Card().Row();
  friends.Button(Literal("Invite a friend"), nullptr, Tone::Energy, "blocks/stone");
  friends.Button(Literal("Share progress"), nullptr, Tone::Card);
  // Five counts in the same column: each share is narrower than "Max" and its insets, which give way before the word
  // would break.
  auto counts = narrow.Row();
  Button* most = nullptr;
  Button* least = nullptr;
  for (const char* caption : {"x1", "x5", "x10", "x25", "Max"}) {
    most = &counts.Button(Literal(caption), nullptr, Tone::Card);
    if (!least) least = most;
  }
  Frames::Run(6);
  ExpectNoOverlap(narrow.Object(), faults);
  EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
  Label& max = *most->Object().Find("Caption")->GetComponent<Label>();
  EXPECT_EQ(max.Laid().lines.size(), 1u) << "\"Max\" is broken";
  EXPECT_FALSE(max.Laid().overflowed);
  EXPECT_GE(max.Laid().size, Theme::SmallestText - 0.01f);
  EXPECT_NEAR(ScreenRect(most->Object()).width, ScreenRect(counts.Object().Child(0)).width, 0.5f)
      << "the counts stay even";
  // A short caption that becomes the long word is measured anew, and its insets give way to it in turn.
  Label& first = *least->Object().Find("Caption")->GetComponent<Label>();
  first.SetText("Max");
  Frames::Run(6);
  EXPECT_EQ(first.Laid().lines.size(), 1u) << "\"Max\" is broken where \"x1\" stood";
  EXPECT_FALSE(first.Laid().overflowed);
}

// Sideways the offers' rows have a short name, a long subtitle and a wide button. The picture's square keeps its
// upright size there (narrowed, its pixel art would drop to half its scale), and a name that would break in two beside
// the button gets the line to itself, with the button under it.
TEST(KitTest, ANarrowRowKeepsItsPictureSquareAndItsShortNameOnOneLine) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto list = kit::Column(kit::MakePart(canvas, "List"));
  RectOf(list.Object()).Place(Vec2(0.5f), Vec2(342, 600));
  kit::ListRow& row =
      list.ListRow("blocks/stone", Literal("Starter bundle"), Literal("800 runic dust + 1 Grand Diamond Chest"));
  kit::Fix(row.Trailing().Button(Literal("Not sold here"), nullptr, Tone::Card).Object(), {160, Theme::ButtonHeight},
           {0, 0});
  Frames::Run(12);
  const float square = Theme::RowHeight - 20;
  EXPECT_NEAR(ScreenRect(*row.Picture().Object().Parent()).width, square, 0.5f);
  EXPECT_EQ(row.Title().Laid().lines.size(), 1u) << "the name is broken";
  const Rect controls = ScreenRect(row.Trailing().Object());
  EXPECT_TRUE(Inside(controls, ScreenRect(row.Object())));
  EXPECT_TRUE(row.Title().Object().Parent()->GetComponent<kit::RowTextsRoom>()->Wrapped());
  EXPECT_LE(controls.y + controls.height, ScreenRect(row.Subtitle().Object()).y + 0.5f) << "under the texts";

  // Upright the same row has room for all three side by side.
  RectOf(list.Object()).Place(Vec2(0.5f), Vec2(500, 600));
  Frames::Run(6);
  EXPECT_NEAR(ScreenRect(*row.Picture().Object().Parent()).width, square, 0.5f);
  EXPECT_FALSE(row.Title().Object().Parent()->GetComponent<kit::RowTextsRoom>()->Wrapped());
  EXPECT_EQ(row.Title().Laid().lines.size(), 1u);
}

// Sideways a short name beside a wide button leaves the subtitle a narrow column: one that would take more than two
// lines there (what unlocks a place) puts the button under the texts, which then take the row's width. Upright the
// row keeps its button beside them.
TEST(KitTest, ASubtitleSqueezedIntoMoreThanTwoLinesPutsTheButtonUnderIt) {
  Frames::UseVirtualClock();
  for (const Vec2& screen : {Vec2(960, 540), Vec2(540, 960)}) {
    const bool sideways = screen.x > screen.y;
    SCOPED_TRACE(sideways ? "sideways" : "upright");
    Canvases::SetScreenSize(screen);
    GameObject& canvas = kit::MakeCanvas("Screen");
    auto list = kit::Column(kit::MakePart(canvas, "List"));
    RectOf(list.Object()).Place(Vec2(0.5f), Vec2(sideways ? 342 : 500, 500));
    kit::ListRow& row =
        list.ListRow("blocks/sand", Literal("Desert"), Literal("Unlock for 900 Dirt: you have 42 / 900"));
    kit::ListRow& plain = list.ListRow("blocks/dirt", Literal("Plains"), Literal("You are digging here"));
    for (kit::ListRow* each : {&row, &plain}) each->Trailing().Button(Literal("Unlock"), nullptr, Tone::Card);
    Frames::Run(8);
    const auto wrapped = [](kit::ListRow& of) {
      return of.Title().Object().Parent()->GetComponent<kit::RowTextsRoom>()->Wrapped();
    };
    EXPECT_EQ(wrapped(row), sideways);
    EXPECT_FALSE(wrapped(plain)) << "a subtitle of two lines keeps its button beside it";
    EXPECT_LE(row.Subtitle().Laid().lines.size(), 2u);
    std::vector<std::string> faults;
    ExpectNoOverlap(list.Object(), faults);
    EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
    Destroy(canvas);
    Frames::Run(1);
  }
}

TEST(KitTest, OneCrowdedRowTakesItsControlsUnderItsNameAndTheOthersKeepTheirLineAndPriceWidth) {
  // Sideways the gear store's column: most rows end in a price alone, one in a question and a price. The skills'
  // rows, with a description across the row under the line, wrap the same way.
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({1280, 720});
  GameObject& canvas = kit::MakeCanvas("Screen");
  for (const bool described : {false, true}) {
    SCOPED_TRACE(described ? "described rows" : "rows");
    auto list = kit::Column(kit::MakePart(canvas, described ? "DescribedList" : "List"));
    RectOf(list.Object()).Place(Vec2(0.5f), Vec2(456, 700));
    std::vector<kit::ListRow*> rows;
    for (const char* name : {"Topaz Leggings", "Stone Lizard Carving", "Battery"}) {
      kit::ListRow& row = described ? list.DescribedRow("blocks/stone", Literal(name), Literal("+12.5 PPS"))
                                    : list.ListRow("blocks/stone", Literal(name), Literal("+12.5 PPS"));
      rows.push_back(&row);
    }
    kit::Fix(rows[1]->Trailing().Button(Literal("?"), nullptr, Tone::Energy).Object(), {64, Theme::ButtonHeight},
             {0, 0});
    for (kit::ListRow* row : rows) {
      kit::PriceButton& price = row->Trailing().PriceButton({}, nullptr);
      price.SetPrice("blocks/dirt", Literal("75 / 209"));
      kit::Fix(price.Object(), {190, Theme::ButtonHeight}, {0, 0});
      price.Object().GetComponent<LayoutElement>()->SetMinWidth(150);
    }
    Frames::Run(8);
    const auto wrapped = [](kit::ListRow& row) {
      return row.Title().Object().Parent()->GetComponent<kit::RowTextsRoom>()->Wrapped();
    };
    ASSERT_TRUE(wrapped(*rows[1])) << "the crowded row has no room for its name beside two controls";
    EXPECT_FALSE(wrapped(*rows[0]));
    EXPECT_FALSE(wrapped(*rows[2]));
    EXPECT_LT(ScreenRect(rows[0]->Object()).height, ScreenRect(rows[1]->Object()).height * 0.75f);
    const Rect crowded = ScreenRect(rows[1]->Trailing().Object());
    for (kit::ListRow* row : rows) {
      const Rect controls = ScreenRect(row->Trailing().Object());
      EXPECT_TRUE(Inside(controls, ScreenRect(row->Object())));
      EXPECT_FALSE(Overlap(controls, ScreenRect(row->Title().Object())));
      EXPECT_NEAR(controls.x + controls.width, crowded.x + crowded.width, 0.5f) << "one right edge down the list";
      EXPECT_NEAR(ScreenRect(*row->Trailing().Object().Children().back()).width,
                  ScreenRect(*rows[0]->Trailing().Object().Children().back()).width, 0.5f)
          << "one width of price down the list";
    }
    std::vector<std::string> faults;
    ExpectNoOverlap(list.Object(), faults);
    EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
    Destroy(list.Object());
    Frames::Run(1);
  }
}

// A control put under the name costs its row a control's height and leaves its price out of line with the list's
// others: a name that breaks in two beside its control keeps it there, either way up (a long pickaxe's name beside
// its wide price upright), and only a name that takes more lines puts it under.
TEST(KitTest, ANameThatBreaksInTwoBesideItsControlKeepsTheControlOnItsLine) {
  Frames::UseVirtualClock();
  for (const Vec2& screen : {Vec2(960, 540), Vec2(540, 960)}) {
    const bool sideways = screen.x > screen.y;
    SCOPED_TRACE(sideways ? "sideways" : "upright");
    Canvases::SetScreenSize(screen);
    GameObject& canvas = kit::MakeCanvas("Screen");
    auto list = kit::Column(kit::MakePart(canvas, "List"));
    RectOf(list.Object()).Place(Vec2(0.5f), Vec2(342, 500));
    std::vector<kit::ListRow*> rows;
    for (const char* name : {"Tap and Hold", "Tap and Hold and Tap Again and Hold"}) {
      kit::ListRow& row = list.ListRow("blocks/stone", Literal(name), Literal("Level 0 / 5"));
      row.Trailing().PriceButton({}, nullptr).SetPrice("blocks/dirt", Literal("3"));
      rows.push_back(&row);
    }
    Frames::Run(8);
    const auto wrapped = [](kit::ListRow& row) {
      return row.Title().Object().Parent()->GetComponent<kit::RowTextsRoom>()->Wrapped();
    };
    EXPECT_FALSE(wrapped(*rows[0]));
    EXPECT_TRUE(wrapped(*rows[1])) << "a name of more than two lines puts its control under it";
    const float line = Layout::Sizes(rows[0]->Subtitle().Object(), 1).preferred;
    EXPECT_GT(ScreenRect(rows[0]->Title().Object()).height, line * 1.5f) << "the name takes two lines";
    EXPECT_LT(ScreenRect(rows[0]->Object()).height, ScreenRect(rows[1]->Object()).height * 0.8f);
    std::vector<std::string> faults;
    ExpectNoOverlap(list.Object(), faults);
    EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
    Destroy(canvas);
    Frames::Run(1);
  }
}

// Sideways the store's rows stand in the menus' column: a price keeps its figures at their own size there, whole on
// its button, and the name beside it gives way instead, as does the face's inset round the figures.
TEST(KitTest, APriceInANarrowRowKeepsItsFiguresAtTheirOwnSize) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto list = kit::Column(kit::MakePart(canvas, "List"));
  RectOf(list.Object()).Place(Vec2(0.5f), Vec2(364, 500));
  std::vector<std::pair<kit::ListRow*, kit::PriceButton*>> rows;
  for (const auto& [name, amount] : {std::pair{"Stone Lizard Carving", "1300"}, std::pair{"Battery", "4840"},
                                     std::pair{"Topaz Boots", "75 / 156"}}) {
    kit::ListRow& row = list.ListRow("blocks/stone", Literal(name), Literal("+87 PPS"));
    kit::PriceButton& price = row.Trailing().PriceButton({}, nullptr);
    price.SetPrice("blocks/dirt", Literal(amount));
    rows.emplace_back(&row, &price);
  }
  Frames::Run(6);
  for (const auto& [row, price] : rows) {
    SCOPED_TRACE(price->Amount().Text());
    EXPECT_FLOAT_EQ(price->Amount().Laid().size, Theme::Text(TextRole::Number).size) << "shrunk";
    EXPECT_FALSE(price->Amount().Laid().overflowed);
    EXPECT_TRUE(Inside(ScreenRect(price->Amount().Object()), ScreenRect(price->Object())));
    EXPECT_FALSE(row->Title().Laid().overflowed) << "the name whole";
  }
  std::vector<std::string> faults;
  ExpectNoOverlap(list.Object(), faults);
  EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
  Destroy(canvas);
  Frames::Step();
}

TEST(KitTest, ANarrowRowNarrowsItsTrailingControlBeforeItBreaksAShortName) {
  // Sideways the menus' column leaves a row some 340 units; the gear store's rows end in a wide price.
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({960, 540});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto list = kit::Column(kit::MakePart(canvas, "List"));
  RectOf(list.Object()).Place(Vec2(0.5f), Vec2(342, 500));
  std::vector<kit::ListRow*> rows;
  for (const char* name : {"Wood Axe", "Clay Chestplate"}) {
    kit::ListRow& row = list.ListRow("blocks/stone", Literal(name), Literal("+1.1 PPS"));
    kit::PriceButton& price = row.Trailing().PriceButton({}, nullptr);
    price.SetPrice("blocks/dirt", Literal("0/12"));
    kit::Fix(price.Object(), {190, Theme::ButtonHeight}, {0, 0});
    price.Object().GetComponent<LayoutElement>()->SetMinWidth(110);
    rows.push_back(&row);
  }
  Frames::Run(4);
  std::vector<std::string> faults;
  ExpectNoOverlap(list.Object(), faults);
  EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
  // Its longest word alone, as the name asked for before, is some 55 units. The name has its room, or all the row
  // leaves once the price has narrowed to its least.
  const float title = ScreenRect(rows[0]->Title().Object()).width;
  // The price's least is what its figures need, as it was fixed or wider.
  const float least = Layout::Sizes(rows[0]->Trailing().Object().Child(0), 0).min;
  EXPECT_GE(least, 110);
  EXPECT_TRUE(title >= kit::RowTextsRoom::Least - 0.5f ||
              ScreenRect(rows[0]->Trailing().Object()).width <= least + 0.5f)
      << "a short name keeps its line: " << title;
  EXPECT_GT(title, 55 + 0.5f) << "more than the name's longest word";
  EXPECT_EQ(rows[0]->Title().Laid().lines.size(), 1u) << "the short name is broken";
  // The longer name has no room beside even the narrowed price: that row alone puts its price under its name, and
  // the prices still end at one right edge down the list.
  const Rect short_ = ScreenRect(rows[0]->Trailing().Object()), long_ = ScreenRect(rows[1]->Trailing().Object());
  EXPECT_NEAR(short_.x + short_.width, long_.x + long_.width, 0.5f) << "the trailing controls line up down the list";

  RectOf(list.Object()).Place(Vec2(0.5f), Vec2(500, 500));
  Frames::Run(4);
  EXPECT_GT(ScreenRect(rows[0]->Trailing().Object()).width, 190 - 0.5f) << "a wide row leaves them at their ease";

  // Turned sideways with the list open, narrower than the name's room and both controls at their ease.
  kit::Fix(rows[0]->Trailing().Button(Literal("i"), nullptr, Tone::Card).Object(), {64, Theme::ButtonHeight}, {0, 0});
  RectOf(list.Object()).Place(Vec2(0.5f), Vec2(342, 500));
  Frames::Run(6);
  faults.clear();
  ExpectNoOverlap(list.Object(), faults);
  EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));

  // The pickaxe store's rows: a price of what is held over what is asked beside the question button leaves the name
  // less than its longest word. The controls go under the name, inside the row, and come back beside it when the
  // list widens again.
  GameObject& trailing = rows[1]->Trailing().Object();
  kit::Fix(rows[1]->Trailing().Button(Literal("i"), nullptr, Tone::Card).Object(), {64, Theme::ButtonHeight}, {0, 0});
  trailing.GetComponentInChildren<kit::PriceButton>()->SetPrice("blocks/dirt", Literal("695/6346"));
  Frames::Run(6);
  const Rect row = ScreenRect(rows[1]->Object());
  const Rect controls = ScreenRect(trailing);
  EXPECT_TRUE(Inside(row, ScreenRect(list.Object()))) << "the row keeps inside the list";
  EXPECT_TRUE(Inside(controls, row)) << "the controls keep inside the row";
  EXPECT_LE(controls.y + controls.height, ScreenRect(rows[1]->Title().Object()).y + 0.5f) << "under the name";
  EXPECT_FALSE(Overlap(controls, ScreenRect(rows[1]->Picture().Object())));
  EXPECT_FALSE(rows[1]->Title().Laid().overflowed);
  // A row with room for its controls beside its name keeps them there, at the same right edge: one crowded row does
  // not double the height of every other.
  const Rect first = ScreenRect(rows[0]->Trailing().Object());
  EXPECT_TRUE(Inside(first, ScreenRect(rows[0]->Object())));
  EXPECT_FALSE(Overlap(first, ScreenRect(rows[0]->Title().Object())));
  EXPECT_NEAR(first.x + first.width, controls.x + controls.width, 0.5f);
  // A name whose longest word alone is wider than what a short price leaves it, on a screen whose text floor falls
  // between two whole pixel sizes.
  Canvases::SetScreenSize({1280, 720});
  kit::ListRow& sandstone = list.ListRow("blocks/stone", Literal(""), Literal(""));
  kit::Fix(sandstone.Trailing().Button(Literal(""), nullptr, Tone::Card, "ui/info").Object(), {64, Theme::ButtonHeight},
           {0, 0});
  kit::PriceButton& short_price = sandstone.Trailing().PriceButton({}, nullptr);
  short_price.SetPrice("blocks/dirt", Literal("0/72"));
  kit::Fix(short_price.Object(), {164, Theme::ButtonHeight}, {0, 0});
  short_price.Object().GetComponent<LayoutElement>()->SetMinWidth(110);
  Frames::Run(3);
  Literal("Sandstone Pickaxe").ShowOn(sandstone.Title());
  sandstone.Subtitle().SetText("Strength 5   Crit 5");
  Frames::Run(6);
  EXPECT_FALSE(sandstone.Title().Laid().overflowed)
      << "\"Sandstone\" is broken: " << ScreenRect(sandstone.Title().Object()).width << " of "
      << WidestWord("Sandstone", sandstone.Title().Style());
  RectOf(list.Object()).Place(Vec2(0.5f), Vec2(500, 500));
  Frames::Run(6);
  faults.clear();
  ExpectNoOverlap(list.Object(), faults);
  EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
  EXPECT_NEAR(ScreenRect(trailing).y + ScreenRect(trailing).height / 2,
              ScreenRect(rows[1]->Object()).y + ScreenRect(rows[1]->Object()).height / 2, 1)
      << "beside the name again, down the middle of the row";
}

namespace {

// A set of prices that follows a countdown keeps the smallest size it took while its buttons keep their size: a
// shorter value ("798 K" after "798.3 K") does not grow back, and a wider one shrinks the whole set; wider buttons
// start again from what the prices need there.
TEST(KitTest, ASteadySetOfPricesKeepsOneSizeAsItsFiguresChange) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  auto row = kit::Row(kit::MakePart(canvas, "Skips"));
  RectOf(row.Object()).Place(Vec2(0.5f), Vec2(300, Theme::ButtonHeight));
  auto& sizes = row.Object().AddComponent<kit::OneTextSize>();
  sizes.KeepSteady();
  ::Button& runic = row.Button(Literal("10"), nullptr, Tone::Runic, "ui/runic");
  ::Button& picks = row.Button(Literal("799.5 K"), nullptr, Tone::Picks, "ui/picks");
  kit::Fix(runic.Object(), {110, Theme::ButtonHeight}, {0, 0});
  kit::Fix(picks.Object(), {140, Theme::ButtonHeight}, {0, 0});
  Label& fixed = *runic.Object().GetComponentInChildren<Label>();
  Label& price = *picks.Object().GetComponentInChildren<Label>();
  sizes.Add(fixed);
  sizes.Add(price);
  Frames::Run(4);
  const float first = price.Laid().size;
  ASSERT_LT(first, Theme::Text(TextRole::Heading).size) << "the test needs a price that shrinks";
  ASSERT_GT(first, Theme::SmallestText) << "and one above the floor";
  for (const char* value : {"799.2 K", "798 K", "797.7 K", "9,999", "888.8 K"}) {
    price.SetText(value);
    Frames::Run(2);
    EXPECT_LE(price.Laid().size, first) << value;
    EXPECT_FALSE(price.Laid().overflowed) << value;
    EXPECT_EQ(fixed.Laid().size, price.Laid().size) << "one size for the set at " << value;
  }
  const float steady = price.Laid().size;
  price.SetText("798 K");
  Frames::Run(2);
  EXPECT_EQ(price.Laid().size, steady) << "a shorter value keeps the size";
  kit::Fix(picks.Object(), {300, Theme::ButtonHeight}, {0, 0});
  RectOf(row.Object()).Place(Vec2(0.5f), Vec2(460, Theme::ButtonHeight));
  Frames::Run(4);
  EXPECT_GT(price.Laid().size, steady) << "a wider button starts again";
  Destroy(canvas);
  Frames::Step();
}

}  // namespace

namespace {

// However long the frame in which a popup first shows takes, it is not drawn before its body has been laid out: an
// empty box would show for a frame. A popup made after the frame's layout is not drawn in that frame either.
TEST(KitTest, APopupIsFirstDrawnLaidOutWhateverItsFirstFramesTake) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  Frames::Run(5);
  for (const double first : {1.0 / 60, 0.25}) {
    SCOPED_TRACE(first);
    GameObject& root = kit::MakePart(canvas, "News");
    auto& popup = kit::Popup<Popup>(root, Literal("A season"));
    auto body = kit::Column(popup.Body());
    for (int line = 0; line < 6; ++line) body.Body(Literal(fmt::format("Line {} of what the season brings", line)));
    body.Body(Literal("The last line")).Object().SetName("Words");
    EXPECT_EQ(DrawnAlpha("Face"), 0) << "made between frames, before any layout";
    EXPECT_EQ(DrawnAlpha("Words"), 0);
    Frames::Step(first);
    EXPECT_EQ(DrawnAlpha("Face"), 0) << "its first frame lays it out";
    EXPECT_EQ(DrawnAlpha("Words"), 0);
    Frames::Step();
    EXPECT_FLOAT_EQ(DrawnAlpha("Face"), 1);
    const float laid = RectOf(*popup.Body().Parent()).Size().y;
    Frames::RunFor(1);
    EXPECT_NEAR(RectOf(*popup.Body().Parent()).Size().y, laid, 1) << "drawn first with the body's whole height";
    DestroyImmediate(root);
    Frames::Step();
  }
}

// Room a panel made under one of its lines for a lesson's words stands, empty, while the panel is open, so that its
// lines do not move under the finger from step to step; once the lesson is over it goes, and the lines under it come
// back up to where they stood.
TEST(KitTest, RoomLeftStandingForALessonGoesWhenTheLessonEnds) {
  Frames::UseVirtualClock();
  Canvases::SetScreenSize({540, 960});
  GameObject& canvas = kit::MakeCanvas("Screen");
  GameObject& page = kit::MakePart(canvas, "Page");
  RectOf(page).Fill();
  auto column = kit::Column(page);
  Label& buy = column.Heading(Literal("Buy a point"));
  Label& next = column.Body(Literal("Hoppers"));
  Frames::Run(2);
  const float before = ScreenRect(next.Object()).y;
  ASSERT_FALSE(kit::RoomUnderList::MakeUnder(buy.Object(), 80).IsEmpty());
  kit::RoomUnderList::LeaveStanding(buy.Object());
  Frames::Run(2);
  EXPECT_LT(ScreenRect(next.Object()).y, before - 70) << "the room stands between the two";
  kit::RoomUnderList::TakeAwayStanding();
  Frames::Run(2);
  EXPECT_EQ(kit::RoomUnderList::Under(buy.Object()), nullptr);
  EXPECT_NEAR(ScreenRect(next.Object()).y, before, 0.5f) << "the line under it is back where it stood";
  Destroy(canvas);
  Frames::Step();
}

}  // namespace
