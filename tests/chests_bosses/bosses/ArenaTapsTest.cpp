#include <gtest/gtest.h>

#include <vector>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/data/Enum.h"
#include "engine/input/Input.h"
#include "foundation/ResourceManager.h"
#include "game/RecordsController.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/TapClickArea.h"
#include "progression/ProgressionSaveData.h"
#include "progression/skills/SkillController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"
#include "tutorials/TutorialEntity.h"

namespace {

/// Marks every lesson done and takes away the first one's overlay, so that the wall takes its taps itself.
void PassTheLessons() {
  for (const ContentRef<TutorialEntity>& tutorial : TutorialManagerData::Instance()->tutorialEntities) {
    if (const TutorialEntity* entity = tutorial.Get()) entity->SetAsUnlock();
  }
  if (GameObject* shown = GameObject::FindAnywhere("FTETutorial_1")) Destroy(*shown);
  Frames::Step();
}

double Digs() { return RecordsController::GetDoubleRecord(Record::LifetimeTouches); }

void Press(Vec2 window) {
  Input::PressFinger(0, window);
  Input::NextFrame();
  Frames::Step();
}

void Release(Vec2 window) {
  Input::ReleaseFinger(0, window);
  Input::NextFrame();
  Frames::Step();
}

/// Spots over the wall's part of the screen, between the header and the bar, that a player aiming at a fight might
/// hit: on its targets, between them and on its empty edges.
std::vector<Vec2> SpotsOverTheWall(Vec2i size) {
  const bool sideways = size.x > size.y;
  const float left = sideways ? 0.42f : 0.04f;
  std::vector<Vec2> spots;
  for (float y = 0.2f; y <= 0.85f; y += 0.13f) {
    for (float x = left; x <= 0.97f; x += (0.97f - left) / 5) spots.emplace_back(x * size.x, y * size.y);
  }
  return spots;
}

struct ArenaCase {
  BossType boss;
  Vec2i size;
  /// The first lesson's overlay is up, which lets a tap beside its finger dig.
  bool firstLesson;
};

class ArenaTapsTest : public testing::TestWithParam<ArenaCase> {};

/// While a fight holds the wall its taps are the fight's alone: a miss between its targets or a tap on its empty
/// edges digs nothing behind it, in the first lessons (whose tap area lets a tap beside the finger dig) as later.
TEST_P(ArenaTapsTest, NoTapOverTheArenaDigsTheWallBehindIt) {
  const ArenaCase c = GetParam();
  MainGame game;
  if (!c.firstLesson) PassTheLessons();
  Input::Resize(c.size);
  Input::NextFrame();
  Frames::Run(3);
  const Vec2 wall(0.7f * c.size.x, 0.6f * c.size.y);
  const double before = Digs();
  Press(wall);
  Release(wall);
  ASSERT_GT(Digs(), before) << "a tap on the wall digs before the fight";

  BossScript* fight = BossControllerNew::SummonBoss(c.boss, true);
  ASSERT_TRUE(fight);
  Frames::RunFor(2);
  const double atStart = Digs();
  for (const Vec2& spot : SpotsOverTheWall(c.size)) {
    Press(spot);
    Release(spot);
    Frames::Run(4);
  }
  EXPECT_EQ(Digs(), atStart);
  if (BossControllerNew::Instance()->BossActive()) {
    fight->EndBossFailure();
    fight->CleanUpBoss();
  }
  Frames::Run(3);
}

INSTANTIATE_TEST_SUITE_P(Fights, ArenaTapsTest,
                         testing::Values(ArenaCase{BossType::BoleMole, {540, 960}, true},
                                         ArenaCase{BossType::BoleMole, {960, 540}, true},
                                         ArenaCase{BossType::BoleMole, {960, 540}, false},
                                         ArenaCase{BossType::Sono, {540, 960}, false},
                                         ArenaCase{BossType::Witch, {960, 540}, false}),
                         [](const testing::TestParamInfo<ArenaCase>& info) {
                           return std::string(EnumName(info.param.boss)) +
                                  (info.param.size.x > info.param.size.y ? "Sideways" : "Upright") +
                                  (info.param.firstLesson ? "InTheFirstLesson" : "");
                         });

/// A finger held on the wall as a fight begins keeps no tap-and-hold digging going behind the arena.
TEST(ArenaTaps, AFingerHeldOnTheWallAsAFightBeginsStopsDigging) {
  MainGame game;
  PassTheLessons();
  Input::Resize({540, 960});
  Input::NextFrame();
  Frames::Run(3);
  const SkillEntity* hold = SkillControllerManagerData::Instance()->TapAndHoldEnable();
  ASSERT_TRUE(hold);
  SaveData::Instance().skillTreeSkillSaveDatas[hold->id] = {.id = hold->id, .level = 1};
  ASSERT_TRUE(SkillController::IsSkillUnlocked(*hold));
  const Vec2 wall(378, 576);
  Press(wall);
  Frames::RunFor(1);
  const double held = Digs();
  Frames::RunFor(1);
  ASSERT_GT(Digs(), held) << "holding digs on its own";
  BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
  ASSERT_TRUE(fight);
  Frames::Step();
  const double atStart = Digs();
  Frames::RunFor(2);
  EXPECT_EQ(Digs(), atStart);
  Release(wall);
  fight->EndBossFailure();
  fight->CleanUpBoss();
  Frames::Run(3);
}

/// Blocks go on breaking behind a fight (the idle digging does not stop), but their pieces do not fly out over it.
TEST(ArenaTaps, BlocksBrokenBehindAFightThrowNoPiecesOverTheArena) {
  MainGame game;
  PassTheLessons();
  BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
  ASSERT_TRUE(fight);
  Frames::RunFor(2);
  const size_t idle = ResourceManager::BlockExplosionPool.size();
  const double broken = RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken);
  BlockLevelManager::BreakBlocks(2, 0, false, "", false);
  Frames::Run(3);
  EXPECT_GT(RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken), broken);
  EXPECT_EQ(ResourceManager::BlockExplosionPool.size(), idle) << "no burst taken from the pool";
  fight->EndBossFailure();
  fight->CleanUpBoss();
  Frames::Run(3);
  BlockLevelManager::BreakBlocks(1, 0, false, "", false);
  Frames::Run(3);
  EXPECT_LT(ResourceManager::BlockExplosionPool.size(), idle) << "the wall's bursts are back after the fight";
}

}  // namespace
