#include <gtest/gtest.h>

#include <memory>

#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/RipTideBossScript.h"
#include "chests_bosses/bosses/VezeBossScript.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Label.h"
#include "engine/core/Paths.h"
#include "engine/data/Enum.h"
#include "engine/data/Terms.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "game/SettingsManager.h"
#include "mining/MainSceneObjects.h"
#include "mining/WallFraming.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "presentation/audio/AudioManager.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class EveryFightTest : public FightFixture, public testing::WithParamInterface<BossType> {};

/// Every fight shows its bars only after the controller has announced it, plays its own music, and hands back a
/// win once however often it is ended, and in whatever order.
TEST_P(EveryFightTest, ShowsItsBarsAFrameLaterAndEndsOnceHoweverOftenItIsEnded) {
  int completions = 0;
  bool won = false;
  Bosses().OnBossCompleted += {Bosses(), [&](BossType, bool success) {
                                 ++completions;
                                 won = success;
                               }};
  BossScript* fight = BossControllerNew::SummonBoss(GetParam(), true);
  ASSERT_TRUE(fight);
  EXPECT_EQ(fight->BossDataObj->BossType, GetParam());
  if (GetParam() != BossType::BoleMole) {
    EXPECT_NE(fight->BossDataObj->BossPrefabNew, "Bosses/BoleMole") << "a fight of its own";
  }
  EXPECT_TRUE(Sounds::Has(fight->BossBackgroundMusic)) << "music of its own: " << fight->BossBackgroundMusic;
  EXPECT_EQ(fight->TimerWidget(), nullptr) << "no bars inside the start";
  Frames::Step(2);
  ASSERT_NE(fight->TimerWidget(), nullptr);
  // What to do stays in sight for as long as the fight runs, once the boss's opening words have gone: upright in the
  // header's place, sideways under the clock.
  Frames::RunFor(12);
  for (const bool landscape : {false, true}) {
    SCOPED_TRACE(landscape ? "sideways" : "upright");
    Canvases::SetScreenSize(landscape ? Vec2(960, 540) : Vec2(540, 960));
    Frames::Run(3);
    const UIBossTimer& bars = *fight->TimerWidget();
    const Label* aim = landscape ? bars.aimText.Get() : bars.aimStripText.Get();
    ASSERT_NE(aim, nullptr);
    EXPECT_TRUE(aim->Object().ActiveInHierarchy());
    EXPECT_NE(aim->Text().find(' '), std::string::npos) << "words, not a term's name: " << aim->Text();
    const Label* other = landscape ? bars.aimStripText.Get() : bars.aimText.Get();
    EXPECT_FALSE(other && other->Object().ActiveInHierarchy()) << "in one place at a time";
  }
  Canvases::SetScreenSize({540, 960});
  fight->EndBossSuccess();
  fight->EndBossSuccess();
  fight->EndBossFailure();
  Frames::RunFor(6);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(won);
  EXPECT_FALSE(Bosses().BossActive());
  EXPECT_EQ(Time::TimeScale(), 1);
}

/// A fight's piece as the player sees it: the box that takes its taps, and the picture drawn on it, in window pixels
/// from the bottom left.
std::vector<std::pair<std::string, Rect>> PiecesOnScreen(const Camera& camera, Vec2 screen) {
  std::vector<std::pair<std::string, Rect>> pieces;
  const auto shown = [&](const GameObject& object, Vec3 at, Vec2 half) {
    Vec2 low(camera.WorldToScreenPoint(at - Vec3(half, 0), screen));
    Vec2 high(camera.WorldToScreenPoint(at + Vec3(half, 0), screen));
    pieces.emplace_back(object.Name(), Rect::FromCorners(glm::min(low, high), glm::max(low, high)));
  };
  for (const Collider* piece : World::Get().FindAll<Collider>()) {
    if (!piece->Enabled() || piece->size.x >= 8) continue;  // the backdrop is meant to overflow
    const GameObject& object = piece->Object();
    const Vec3 at = object.GetTransform().Position();
    shown(object, at + piece->center,
          piece->shape == Collider::Shape::Sphere ? Vec2(piece->radius) : Vec2(piece->size) / 2.0f);
    if (const auto* picture = object.GetComponent<SpriteRenderer>(); picture && picture->Enabled()) {
      shown(object, at, picture->Size() * Vec2(object.GetTransform().LossyScale()) / 2.0f);
    }
  }
  return pieces;
}

bool Within(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.Max().x <= outer.Max().x + 1 &&
         inner.Max().y <= outer.Max().y + 1;
}

/// Upright the wall is narrow and its top holds the fight's bars; sideways it is short and near, beside the menus.
/// Either way everything of a fight the player taps or catches stands whole on the wall, clear of the bars, with the
/// camera framed as the main scene frames it; and the boss's words, while they last, stand over no piece of it.
TEST_P(EveryFightTest, EitherWayEveryTappablePieceLiesWholeOnTheWallClearOfTheBarsAndTheWords) {
  GameObject& eye = GameObject::Create(std::string(CameraComponent::mainName));
  eye.GetTransform().SetPosition(Vec3(0, 0, -MainSceneObjects::CameraDistance));
  eye.AddComponent<CameraComponent>().Settings().fieldOfView = 60;
  eye.AddComponent<WallFraming>();
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540)}) {
    const bool landscape = screen.x > screen.y;
    SCOPED_TRACE(landscape ? "sideways" : "upright");
    Input::Resize(Vec2i(screen));
    Canvases::SetScreenSize(screen);
    BossScript* fight = BossControllerNew::SummonBoss(GetParam(), true);
    ASSERT_TRUE(fight);
    // The wall's part of the window: under the header and over the menu bar upright, right of the menus sideways.
    const Rect wall =
        landscape ? Rect{screen.x * Theme::LandscapeMenuShare, 0, screen.x * (1 - Theme::LandscapeMenuShare), screen.y}
                  : Rect{0, Theme::MenuBarHeight, screen.x, screen.y - Theme::MenuBarHeight - Theme::HeaderHeight};
    int seen = 0;
    for (double second = 0; second < 12; second += 0.5) {
      Frames::RunFor(0.5);
      const Camera camera = CameraComponent::Main()->Placed();
      const auto pieces = PiecesOnScreen(camera, screen);
      for (const UIChatBoxInstance* words : World::Get().FindAll<UIChatBoxInstance>()) {
        if (!words->box) continue;
        const Rect box = kit::ScreenRectOf(RectOf(*words->box));
        for (const auto& [name, at] : pieces) {
          EXPECT_TRUE(box.Intersection(at).IsEmpty()) << "the words stand over " << name << " at " << second << " s";
        }
      }
      if (second < 2) continue;           // the bars pop up meanwhile
      if (!Bosses().BossActive()) break;  // an unattended fight may be over already
      const UIBossTimer* bars = fight->TimerWidget();
      ASSERT_TRUE(bars && bars->rootTransform);
      const Rect panel = kit::ScreenRectOf(RectOf(*bars->rootTransform));
      for (const auto& [name, at] : pieces) {
        EXPECT_TRUE(Within(at, wall)) << name << " from " << at.x << ", " << at.y << " to " << at.Max().x << ", "
                                      << at.Max().y;
        EXPECT_TRUE(panel.Intersection(at).width < 2 || panel.Intersection(at).height < 2)
            << name << " under the bars at " << second << " s, from " << at.x << ", " << at.y << " to " << at.Max().x
            << ", " << at.Max().y << "; the bars' foot at " << panel.y;
        ++seen;
      }
    }
    // The paper fight is played on cards of the interface, laid out by its own board.
    if (GetParam() != BossType::Paper) EXPECT_GT(seen, 0);
    if (Bosses().BossActive()) fight->EndBossSuccess();
    Frames::RunFor(6);
    ASSERT_FALSE(Bosses().BossActive());
  }
}

/// However a fight ends, mid-play, won or lost, it ends by the one shared clean-up: its music stops and its bars go.
TEST_P(EveryFightTest, EndedMidPlayWonOrLostItsMusicStopsAndItsBarsGo) {
  GameObject::Create("AudioManager").AddComponent<AudioManager>();
  Frames::Run(2);  // its pool of sources is made as it starts
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "won" : "lost");
    BossScript* fight = BossControllerNew::SummonBoss(GetParam(), true);
    ASSERT_TRUE(fight);
    auto music = Sounds::Clip(fight->BossBackgroundMusic);
    const auto playing = [&music] {
      int sources = 0;
      for (AudioPoolChildScript* child : World::Get().FindAll<AudioPoolChildScript>(true)) {
        sources += child->Source().Clip() == music && child->Source().IsPlaying() ? 1 : 0;
      }
      return sources;
    };
    const auto bars = [] { return World::Get().FindAll<UIBossTimer>(true).size(); };
    Frames::RunFor(3);
    ASSERT_EQ(playing(), 1) << "its music plays while it is on";
    ASSERT_GT(bars(), 0U);
    if (win) {
      fight->EndBossSuccess();
    } else {
      fight->EndBossFailure();
    }
    Frames::RunFor(8);
    ASSERT_FALSE(Bosses().BossActive());
    EXPECT_EQ(playing(), 0);
    EXPECT_EQ(bars(), 0U);
    // A tune of a few bars is kept as every short sound is; a longer one goes.
    const bool isLong = music->Length() > Sounds::LONG_SOUND_SECONDS;
    const std::weak_ptr<const AudioClip> played = music;
    music.reset();
    if (isLong) EXPECT_TRUE(played.expired()) << "its music is not kept for the next fight";
  }
}

/// The big pickaxe would stand over the fight's targets: it is away from the fight's start to its end, also when
/// another pickaxe is equipped meanwhile, and back once the fight lets go of the wall.
TEST_P(EveryFightTest, ThePickaxeIsAwayForTheWholeFightWhicheverIsEquippedAndBackAfterIt) {
  MainSceneObjects::RegisterTemplates();
  GameData::Instance();
  for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) pickaxe->GetPickaxeSaveData(true);
  PickaxeController::InitSaveDatas();
  PickaxeData& wood = *PickaxeController::WoodPickaxe();
  PickaxeGO_Controller::pickaxeGameObjectSwap(wood, Vec3(0));
  Frames::Step();
  const auto drawn = [] {
    int on = 0;
    for (const RendererComponent* renderer :
         PickaxeScript::Instance->Object().GetComponentsInChildren<RendererComponent>()) {
      on += renderer->Enabled() ? 1 : 0;
    }
    return on;
  };
  const int shown = drawn();
  ASSERT_GT(shown, 0);

  BossScript* fight = BossControllerNew::SummonBoss(GetParam(), true);
  ASSERT_TRUE(fight);
  Frames::Step();
  EXPECT_EQ(drawn(), 0) << "away as the fight starts";
  PickaxeData* other = nullptr;
  for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    if (pickaxe != &wood && !pickaxe->isCustomPickaxe) other = pickaxe;
  }
  ASSERT_TRUE(other);
  PickaxeController::Instance()->UnlockPickaxe(*other, false);
  PickaxeGO_Controller::pickaxeGameObjectSwap(*other, Vec3(0));
  EXPECT_EQ(drawn(), 0) << "a pickaxe equipped during the fight comes away before it is drawn";
  Frames::RunFor(2);
  EXPECT_EQ(drawn(), 0);

  fight->EndBossSuccess();
  Frames::RunFor(6);
  ASSERT_FALSE(Bosses().BossActive());
  EXPECT_GT(drawn(), 0) << "back once the fight is over";
}

/// Any boss the backend's schedule may name, seasonal looks included, can be fought: it has its data, a fight's
/// template and a trophy it counts towards.
TEST_F(EveryFightTest, EveryBossTypeHasItsDataAndAFightToPlay) {
  for (const BossType type : EnumMembers<BossType>()) {
    SCOPED_TRACE(EnumName(type));
    const BossData* data = BossControllerNew::GetBossData(type);
    ASSERT_TRUE(data);
    EXPECT_TRUE(Resources::HasTemplate(data->BossPrefabNew)) << data->BossPrefabNew;
    EXPECT_TRUE(data->HasTrophy);
    EXPECT_FALSE(data->localizedName.empty());
  }
}

struct ThrowTimer {
  BossType boss;
  const char* timer;
};

class FightTimerTest : public FightFixture, public testing::WithParamInterface<ThrowTimer> {};

/// The bolt and ball fights keep their throws on a timer shared by name, which outlives the fight: torn down mid-play,
/// each stops it, and neither may be called by it again (the sanitizers see a call into a fight that is gone).
TEST_P(FightTimerTest, AFightTornDownMidPlayIsNeverCalledByItsThrowTimer) {
  const ThrowTimer c = GetParam();
  BossScript* fight = BossControllerNew::SummonBoss(c.boss, true);
  ASSERT_TRUE(fight);
  for (int frame = 0; frame < 60 * 10 && !TimerController::IsRunning(c.timer); ++frame) Frames::Step();
  ASSERT_TRUE(TimerController::IsRunning(c.timer));
  Destroy(fight->Object().Root());
  Frames::RunFor(12);  // a dozen throws' worth of ticks, none of which may reach the fight
  EXPECT_FALSE(TimerController::IsRunning(c.timer));
}

INSTANTIATE_TEST_SUITE_P(ThrowFights, FightTimerTest,
                         testing::Values(ThrowTimer{BossType::VEZE, VezeBossScript::vezeTimer},
                                         ThrowTimer{BossType::Riptide, RipTideBossScript::ripTideTimer}),
                         [](const testing::TestParamInfo<ThrowTimer>& info) {
                           return std::string(EnumName(info.param.boss));
                         });

INSTANTIATE_TEST_SUITE_P(OwnFights, EveryFightTest,
                         testing::Values(BossType::BoleMole, BossType::Sono, BossType::Rududoze, BossType::GORG,
                                         BossType::FrankPie, BossType::Larkspin, BossType::LarkspinSnow,
                                         BossType::Chronos, BossType::Bunny, BossType::Riptide, BossType::Paper,
                                         BossType::VEZE, BossType::Witch),
                         [](const testing::TestParamInfo<BossType>& info) {
                           return std::string(EnumName(info.param));
                         });

}  // namespace
