#include <gtest/gtest.h>

#include "chests_bosses/bosses/BoleMoleBossScript.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/TextLayout.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/ChatBoxController.h"

namespace {

TEST(BossBarsLayout, TheBlockSyncPullTabMakesWayForAFightUprightAndSidewaysAndComesBackAfterIt) {
  MainGame game;
  GameObject* pull = GameObject::FindAnywhere("BlockSyncPull");
  ASSERT_TRUE(pull);
  BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
  ASSERT_TRUE(fight);
  // The bars grow in as the fight starts.
  Frames::RunFor(2);
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(390, 844), Vec2i(1280, 720)}) {
    SCOPED_TRACE(size.x);
    Input::Resize(size);
    Input::NextFrame();
    Frames::Run(3);
    Canvases::UpdateLayout();
    EXPECT_FALSE(pull->ActiveInHierarchy()) << "the fight has the wall to itself";
  }
  fight->EndBossFailure();
  fight->CleanUpBoss();
  Frames::Run(3);
  EXPECT_TRUE(pull->ActiveInHierarchy());
}

/// Once the win is said nothing is left over the bars' captions: no sparkle under the time left, and no trail of
/// health still catching up over the emptied bar.
TEST(BossBarsLayout, AtTheWinNothingStaysOverTheBarsCaptions) {
  MainGame game;
  const Ref<BossScript> fight = *BossControllerNew::SummonBoss(BossType::BoleMole, true);
  Frames::RunFor(fight->TotalBossTimer / 2);
  UIBossTimer* bars = fight->TimerWidget();
  ASSERT_TRUE(bars);
  EXPECT_TRUE(bars->sparkler->ActiveSelf()) << "riding the bar while the fight runs";

  fight->CurrentBossHealth = 0;
  fight->RaiseOnBossHealthDamageEvent();
  fight->EndBossSuccess();
  Frames::Step();
  ASSERT_TRUE(bars->IsShowingWin());
  EXPECT_EQ(bars->healthBarDamage->FillAmount(), 0) << "the trail is where the health is";
  EXPECT_EQ(bars->healthBar->FillAmount(), 0);
  Frames::RunFor(0.5);
  ASSERT_TRUE(fight);
  EXPECT_FALSE(bars->sparkler->ActiveSelf());
}

/// The health and the time left are written across their bars, so each bar's fill keeps to a strip along its foot and
/// the words stand above it on the dark track, where they read however bright the fill (white on the time's light
/// blue would not). Upright and sideways alike.
TEST(BossBarsLayout, TheBarsWordsStandOnTheDarkTrackAboveTheirFills) {
  MainGame game;
  BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
  ASSERT_TRUE(fight);
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(960, 540)}) {
    SCOPED_TRACE(size.x);
    Input::Resize(size);
    Input::NextFrame();
    Frames::RunFor(2);
    Canvases::UpdateLayout();
    UIBossTimer& bars = *fight->TimerWidget();
    for (Label* caption : {&*bars.healthCaption, &*bars.timeCaption}) {
      SCOPED_TRACE(caption->Text());
      GameObject& bar = *caption->Object().Parent();
      // Corners run bottom left, top left, top right, bottom right; y runs up.
      const float wordsFoot = RectOf(caption->Object()).WorldCorners()[0].y;
      for (const char* layer : {"Fill", "Trail"}) {
        GameObject* fill = bar.Find(layer);
        ASSERT_TRUE(fill);
        EXPECT_LE(RectOf(*fill).WorldCorners()[1].y, wordsFoot + 0.5f) << layer << " reaches up behind the words";
      }
      EXPECT_GE(Theme::Contrast(caption->Style().color, bar.GetComponent<Image>()->GetColor()),
                Theme::LeastTextContrast);
    }
  }
  fight->EndBossFailure();
  fight->CleanUpBoss();
  Frames::Run(3);
}

/// A boss's chat speaks over neither the bars that say how the fight goes nor the arena below them (the witch's orbs
/// stand close under her bars): upright it takes the header's place. Turning the phone sideways and back in a fight
/// leaves no menu open over it.
TEST(BossBarsLayout, UprightTheChatStandsInTheHeaderAboveTheBarsAndATurnMidFightOpensNoMenuOverIt) {
  MainGame game;
  BossScript* fight = BossControllerNew::SummonBoss(BossType::Bunny, true);
  ASSERT_TRUE(fight);
  Frames::RunFor(2);
  ASSERT_TRUE(fight->TimerWidget() && fight->TimerWidget()->rootTransform);
  UIChatBoxInstance* chat = ChatBoxController::PlayChat("BunnyGreeting");
  ASSERT_TRUE(chat);
  Frames::Run(2);
  Canvases::UpdateLayout();
  const auto bars = RectOf(*fight->TimerWidget()->rootTransform).WorldCorners();
  const auto box = RectOf(*chat->box).WorldCorners();
  // Corners run bottom left, top left, top right, bottom right; y runs up.
  EXPECT_GE(box[0].y, bars[1].y) << "the box's bottom is no lower than the bars' top";
  EXPECT_LE(box[1].y, Canvases::ScreenSize().y) << "the box stays on the screen";
  // Over the header whole: none of its counters or buttons pokes out beside or below the box.
  const float scale = std::min(Canvases::ScreenSize().x, Canvases::ScreenSize().y) / 540;
  EXPECT_LE(box[0].x, 0.5f);
  EXPECT_GE(box[2].x, Canvases::ScreenSize().x - 0.5f);
  EXPECT_LE(box[0].y, Canvases::ScreenSize().y - Theme::HeaderHeight * scale + 0.5f);

  // The game looks at the screen's shape now and then, not every frame.
  Input::Resize({960, 540});
  Input::NextFrame();
  Frames::RunFor(2);
  Input::Resize({540, 960});
  Input::NextFrame();
  Frames::RunFor(2);
  EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen("InventoryMenu")) << "no menu over the fight";
  fight->EndBossFailure();
  fight->CleanUpBoss();
  Frames::Run(3);
}

/// A boss's chat is part of the fight: sideways it stands in the menus' column, and a menu opened there (the map, to
/// follow the witch) covers it as it covers the wall, out of sight and of the way of taps, until the menu closes.
/// Away from a fight a character's chat speaks over the menus.
TEST(BossBarsLayout, AMenuOpenedOverAFightCoversTheBossesChatAndOnlyThere) {
  MainGame game;
  Input::Resize({960, 540});
  Input::NextFrame();
  Frames::RunFor(2);
  UIScreenManager& screens = *UIScreenManager::Instance();
  BossScript* fight = BossControllerNew::SummonBoss(BossType::Bunny, true);
  ASSERT_TRUE(fight);
  Frames::RunFor(2);
  const auto seen = [](const UIChatBoxInstance& chat) {
    const auto* group = chat.box->GetComponent<CanvasGroup>();
    return !group || (group->Alpha() > 0 && group->BlocksRaycasts());
  };
  Ref<UIChatBoxInstance> chat = ChatBoxController::PlayChat("BunnyGreeting");
  ASSERT_TRUE(chat);
  Frames::Run(2);
  EXPECT_TRUE(seen(*chat));
  screens.Show("BiomeScreen");
  Frames::Run(2);
  ASSERT_TRUE(chat);
  EXPECT_FALSE(seen(*chat)) << "the map covers the chat";
  screens.Remove(*screens.GetActiveScreen("BiomeScreen"));
  Frames::Run(2);
  ASSERT_TRUE(chat);
  EXPECT_TRUE(seen(*chat)) << "and gives it back when it closes";
  fight->EndBossFailure();
  fight->CleanUpBoss();
  Frames::RunFor(3);
  screens.BackToRoot();
  Frames::Run(2);

  chat = ChatBoxController::PlayChat("BunnyGreeting");
  ASSERT_TRUE(chat);
  screens.Show("BiomeScreen");
  Frames::Run(2);
  ASSERT_TRUE(chat);
  EXPECT_TRUE(seen(*chat)) << "no fight, nothing to cover";
}

/// Sideways a fight closes the page beside the wall, whose share the boss's card takes: a map left under the card would
/// still answer taps there. The fight keeps the wall to itself through a turn upright and back, and once it is over
/// (lost, here) the map comes back on the tab it was on, not the items.
TEST(BossBarsLayout, SidewaysAFightClosesThePageBesideTheWallAndItComesBackAfterIt) {
  MainGame game;
  Input::Resize({1280, 720});
  Input::NextFrame();
  Frames::RunFor(2);
  UIScreenManager& screens = *UIScreenManager::Instance();
  screens.Show("BiomeScreen");
  Frames::Run(30);
  auto* map = dynamic_cast<UITabbedWindow*>(screens.GetActiveScreen("BiomeScreen"));
  ASSERT_TRUE(map);
  map->ShowTabIndex(1);
  Frames::Run(2);
  BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
  ASSERT_TRUE(fight);
  Frames::RunFor(2);
  EXPECT_FALSE(screens.GetActiveScreen("BiomeScreen")) << "no map under the boss's card";
  EXPECT_FALSE(UIHUDController::Instance->mapHighlight->HighlightOn()) << "nor a mark on the Map button";
  EXPECT_TRUE(fight->TimerWidget()->sideBackdrop->ActiveSelf());

  Input::Resize({540, 960});
  Input::NextFrame();
  Frames::RunFor(2);
  EXPECT_FALSE(fight->TimerWidget()->sideBackdrop->ActiveSelf()) << "the boss's card gives the wall its screen";
  Input::Resize({1280, 720});
  Input::NextFrame();
  Frames::RunFor(2);
  EXPECT_FALSE(screens.GetActiveScreen("InventoryMenu")) << "no menu opens under the fight";
  EXPECT_TRUE(fight->TimerWidget()->sideBackdrop->ActiveSelf());

  fight->EndBossFailure();
  fight->CleanUpBoss();
  Frames::RunFor(2);
  // The loss is told first; once it is answered, the map comes back.
  auto* told = dynamic_cast<UISimplePopup*>(screens.GetActiveScreen(UISimplePopup::DefaultScreen));
  ASSERT_TRUE(told);
  told->OnOkayButton();
  Frames::RunFor(2);
  EXPECT_FALSE(screens.GetActiveScreen("InventoryMenu")) << "the share does not jump to the items";
  auto* back = dynamic_cast<UITabbedWindow*>(screens.GetActiveScreen("BiomeScreen"));
  ASSERT_TRUE(back) << "the map fills the share again";
  EXPECT_EQ(back->LastIndex(), 1) << "on the tab it was on";
  EXPECT_TRUE(UIHUDController::Instance->mapHighlight->HighlightOn());
}

/// Sideways the header is a single line: the boss's card and its backdrop meet it, leaving no empty strip between.
TEST(BossBarsLayout, SidewaysTheBossesCardMeetsTheOneLineHeader) {
  MainGame game;
  Input::Resize({1280, 720});
  Input::NextFrame();
  Frames::RunFor(2);
  BossScript* fight = BossControllerNew::SummonBoss(BossType::GORG, true);
  ASSERT_TRUE(fight);
  Frames::RunFor(2);
  Canvases::UpdateLayout();
  GameObject* header = GameObject::FindAnywhere("Header");
  ASSERT_TRUE(header);
  UIBossTimer& widget = *fight->TimerWidget();
  ASSERT_TRUE(widget.sideBackdrop->ActiveInHierarchy());
  const float headerBottom = RectOf(*header).WorldCorners()[0].y;
  EXPECT_NEAR(RectOf(*widget.sideBackdrop).WorldCorners()[1].y, headerBottom, 1);
  const float cardTop = RectOf(*widget.rootTransform).WorldCorners()[1].y;
  EXPECT_LT(cardTop, headerBottom);
  EXPECT_GT(cardTop, headerBottom - 30) << "the card stands a gap below the header";
  fight->EndBossFailure();
  fight->CleanUpBoss();
  Frames::Run(3);
}

/// Sideways the boss's words take the column beside the wall from whatever of the fight stands above them (the header
/// while the witch's bars are still to come, her card once they are up) down to the menu bar, with no empty strip
/// between. The line stands at the box's foot as tall as it will be once typed, so it neither grows nor moves as the
/// box's top follows the card, and the speaker fills the room above it.
TEST(BossBarsLayout, SidewaysTheWordsFillTheColumnUnderTheHeaderOrTheCardWithTheirLineAtTheFoot) {
  MainGame game;
  Input::Resize({1280, 720});
  Input::NextFrame();
  Frames::RunFor(2);
  BossScript* fight = BossControllerNew::SummonBoss(BossType::Witch, true);
  ASSERT_TRUE(fight);
  std::vector<UIChatBoxInstance*> words;
  for (int frame = 0; frame < 60 && words.empty(); ++frame) {
    Frames::Step();
    words = World::Get().FindAll<UIChatBoxInstance>();
  }
  ASSERT_EQ(words.size(), 1U) << "she speaks as the fight opens";
  Ref<UIChatBoxInstance> chat = *words.front();
  Frames::Run(3);
  GameObject* header = GameObject::FindAnywhere("Header");
  ASSERT_TRUE(header);
  const float scale = Canvases::ScreenSize().y / 540;
  const float gap = Theme::Gap * scale;
  // Corners run bottom left, top left, top right, bottom right; y runs up.
  const auto check = [&](float above, const char* what) {
    SCOPED_TRACE(what);
    Canvases::UpdateLayout();
    const Rect box = kit::ScreenRectOf(RectOf(*chat->box));
    const Rect line = kit::ScreenRectOf(RectOf(chat->text->Object()));
    const Rect speaker = kit::ScreenRectOf(RectOf(chat->icon->Object()));
    EXPECT_NEAR(box.Max().y, above - gap, 1) << "a gap under " << what << ", no more";
    EXPECT_NEAR(box.y, (Theme::MenuBarHeight + Theme::Gap) * scale, 1) << "down to the menu bar";
    EXPECT_LE(box.Max().x, Canvases::ScreenSize().x * Theme::LandscapeMenuShare) << "within the column";
    EXPECT_NEAR(line.y, box.y + Theme::Inset * scale, 1) << "the line at the foot";
    const TextStyle& style = chat->text->Style();
    const float whole = MeasureText(chat->PreparedText(), style, line.width / scale, scale).y;
    EXPECT_GE(line.height + 0.5f, whole * scale) << "room for the whole line";
    EXPECT_GE(speaker.y, line.Max().y) << "the speaker above the line";
    EXPECT_GT(speaker.height, Theme::IconSize * scale) << "and larger than beside it";
    return line;
  };
  ASSERT_FALSE(fight->TimerWidget() && fight->TimerWidget()->BarsShown()) << "her bars come after her first words";
  const Rect before = check(RectOf(*header).WorldCorners()[0].y, "the header");
  // Her bars come two seconds in, and grow for a second and a half; her line is said again under them.
  Frames::RunFor(3.7);
  ASSERT_TRUE(fight->TimerWidget() && fight->TimerWidget()->BarsShown());
  chat = *ChatBoxController::PlayChat("WitchChallenge");
  Frames::Run(3);
  const Rect after = check(RectOf(*fight->TimerWidget()->rootTransform).WorldCorners()[0].y, "her card");
  EXPECT_NEAR(after.y, before.y, 0.5f) << "the line stays put";
  EXPECT_NEAR(after.height, before.height, 0.5f);
  // Her portrait under the card gives the words its room while they last, rather than show round the box's foot.
  const Ref<Image> portrait = fight->TimerWidget()->sidePortrait;
  ASSERT_TRUE(portrait);
  EXPECT_FALSE(portrait->Object().ActiveInHierarchy()) << "hidden while she speaks";
  chat->RemoveSelf();
  Frames::Run(3);
  EXPECT_TRUE(portrait->Object().ActiveInHierarchy()) << "and back once the words are gone";
  fight->EndBossFailure();
  fight->CleanUpBoss();
  Frames::Run(3);
}

/// A creature that floats at the top of the wall, or a boss who stands high on it (Chronos's bells), stands beside the
/// boss's bars upright, not behind them, and over the middle of the wall sideways, where the bars are beside the wall.
struct CreatureCase {
  BossType type;
  const char* creature;
};

class CreatureBesideTheBars : public testing::TestWithParam<CreatureCase> {};

TEST_P(CreatureBesideTheBars, NoBarsOverTheCreatureEitherWay) {
  MainGame game;
  BossScript* fight = BossControllerNew::SummonBoss(GetParam().type, true);
  ASSERT_TRUE(fight);
  for (const Vec2i& size : {Vec2i(720, 1280), Vec2i(1280, 720), Vec2i(720, 1280)}) {
    SCOPED_TRACE(size.x);
    Input::Resize(size);
    Input::NextFrame();
    Frames::RunFor(2);
    Canvases::UpdateLayout();
    GameObject* creature = fight->Object().Find(GetParam().creature);
    ASSERT_TRUE(creature);
    const SpriteRenderer& picture = *creature->GetComponent<SpriteRenderer>();
    const Vec3 at = creature->GetTransform().Position();
    const Vec2 half = picture.Size() / 2.0f;
    const Camera camera = CameraComponent::Main()->Placed();
    const Vec2 surface(Input::ScreenSize());
    const Vec3 low = camera.WorldToScreenPoint(at - Vec3(half, 0), surface);
    const Vec3 high = camera.WorldToScreenPoint(at + Vec3(half, 0), surface);
    const auto bars = RectOf(*fight->TimerWidget()->rootTransform).WorldCorners();
    // Corners run bottom left, top left, top right, bottom right; y runs up.
    const bool overlap = low.x < bars[2].x && bars[0].x < high.x && low.y < bars[1].y && bars[0].y < high.y;
    EXPECT_FALSE(overlap) << "creature " << low.x << "," << low.y << " to " << high.x << "," << high.y << "; bars "
                          << bars[0].x << "," << bars[0].y << " to " << bars[2].x << "," << bars[2].y;
    EXPECT_GE(low.x, 0);
    EXPECT_LE(high.x, surface.x);
  }
  fight->EndBossFailure();
  fight->CleanUpBoss();
  Frames::Run(3);
}

INSTANTIATE_TEST_SUITE_P(Fights, CreatureBesideTheBars,
                         testing::Values(CreatureCase{BossType::Paper, "Paper"}, CreatureCase{BossType::Sono, "Sono"},
                                         CreatureCase{BossType::Chronos, "Chronos/Face"}),
                         [](const testing::TestParamInfo<CreatureCase>& info) {
                           const std::string_view path = info.param.creature;
                           return std::string(path.substr(0, path.find('/')));
                         });

/// Upright the mole's bars stand over the top of the wall and its holes below them, on a tall phone and on a squarer
/// one, where the bars would otherwise grow with the width over the top row of holes.
TEST(BossBarsLayout, UprightTheMolesBarsStandAboveTheHighestMole) {
  MainGame game;
  for (const Vec2i& size : {Vec2i(720, 1280), Vec2i(800, 1280), Vec2i(900, 1280)}) {
    SCOPED_TRACE(size.x);
    Input::Resize(size);
    Input::NextFrame();
    Frames::RunFor(2);
    BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
    ASSERT_TRUE(fight);
    Frames::RunFor(2);
    Canvases::UpdateLayout();
    const auto* mole = dynamic_cast<const BoleMoleBossScript*>(fight);
    ASSERT_TRUE(mole && !mole->DefinedSpawnLocations.empty());
    float highest = mole->DefinedSpawnLocations.front().y;
    for (const Vec3& hole : mole->DefinedSpawnLocations) highest = std::max(highest, hole.y);
    // A mole up in its hole reaches half its size above the hole.
    const Vec3 top(0, highest + 0.75f, mole->DefinedSpawnLocations.front().z);
    const Camera camera = CameraComponent::Main()->Placed();
    const float moleTop = camera.WorldToScreenPoint(top, Vec2(Input::ScreenSize())).y;
    const float barsBottom = RectOf(*fight->TimerWidget()->rootTransform).WorldCorners()[0].y;
    EXPECT_GT(barsBottom, moleTop) << "y runs up: the bars end above the highest mole";
    fight->EndBossFailure();
    fight->CleanUpBoss();
    Frames::Run(3);
  }
}

/// The time bar's sparkle rides on the end of the bar and passes its middle halfway through a fight, where the caption
/// says how long is left: nothing may draw over the caption's figures there, upright or sideways.
struct HalfwayCase {
  BossType type;
  Vec2i size;
};

class TimeLeftHalfway : public testing::TestWithParam<HalfwayCase> {};

TEST_P(TimeLeftHalfway, NothingDrawsOverTheTimeLeft) {
  MainGame game;
  Input::Resize(GetParam().size);
  Input::NextFrame();
  Frames::RunFor(2);
  BossScript* fight = BossControllerNew::SummonBoss(GetParam().type, true);
  ASSERT_TRUE(fight);
  Frames::RunFor(2);
  UIBossTimer* widget = fight->TimerWidget();
  ASSERT_TRUE(widget && widget->timeCaption && widget->sparkler);
  fight->CurrentBossTimer = fight->TotalBossTimer / 2;
  Frames::Run(3);
  Canvases::UpdateLayout();

  const Graphic* caption = widget->timeCaption.Get();
  const auto corners = RectOf(caption->Object()).WorldCorners();
  const float left = corners[0].x, bottom = corners[0].y, right = corners[2].x, top = corners[2].y;
  const Canvas* captionCanvas = nullptr;
  Canvases::Walk([&](const PlacedGraphic& placed) {
    if (placed.graphic == caption) captionCanvas = placed.sortingCanvas;
  });
  bool pastCaption = false, sparkleSeen = false;
  std::vector<std::string> over;
  Canvases::Walk([&](const PlacedGraphic& placed) {
    if (placed.graphic == caption) pastCaption = true;
    if (&placed.graphic->Object() == widget->sparkler.Get()) sparkleSeen = true;
    // Only the bars' own canvas: the screens and fades over the whole game have their own rules.
    if (!pastCaption || placed.graphic == caption || placed.sortingCanvas != captionCanvas) return;
    const auto box = placed.graphic->Rect().WorldCorners();
    if (box[2].x > left && box[0].x < right && box[2].y > bottom && box[0].y < top)
      over.push_back(placed.graphic->Object().Name());
  });
  EXPECT_TRUE(sparkleSeen) << "the sparkle still shows on the bar";
  EXPECT_TRUE(over.empty()) << "drawn over the time left: " << testing::PrintToString(over);
  fight->EndBossFailure();
  fight->CleanUpBoss();
  Frames::Run(3);
}

INSTANTIATE_TEST_SUITE_P(Fights, TimeLeftHalfway,
                         testing::Values(HalfwayCase{BossType::FrankPie, {540, 960}},
                                         HalfwayCase{BossType::FrankPie, {960, 540}},
                                         HalfwayCase{BossType::VEZEHeart, {540, 960}},
                                         HalfwayCase{BossType::VEZEHeart, {960, 540}}));

}  // namespace
