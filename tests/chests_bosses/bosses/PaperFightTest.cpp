/*
 * Summons the Paper boss and checks its drawing round from both sides: right shapes drain the boss
 * to zero and win, wrong ones use up the pencils and then time on the clock. Each test waits
 * through the shared helper until the drawing is open, then hands ready-made matches straight to
 * OnDrawing, so gesture recognition itself plays no part in the results.
 */
#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/PaperBossScript.h"
#include "engine/canvas/GestureRecognizer.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "game/RecordsController.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class PaperFightTest : public FightFixture {
 protected:
  PaperBossScript& SummonAndShowShapes() {
    auto* fight = dynamic_cast<PaperBossScript*>(BossControllerNew::SummonBoss(BossType::Paper, true));
    EXPECT_TRUE(fight) << "Paper has a fight of its own";
    // The wait stops after 60 * 15 = 900 frames, so a fight that never opens its drawing fails the
    // next expectation instead of hanging the run.
    for (int frame = 0; frame < 60 * 15 && !fight->DrawingOpen(); ++frame) Frames::Step();
    EXPECT_TRUE(fight->DrawingOpen());
    // Paper's opening words sit where the shapes come, so they come once it has spoken, with the clock held.
    EXPECT_FALSE(GameObject::FindAnywhere(ChatBoxController::ChatBoxPrefabName)) << "the words are gone";
    EXPECT_GT(fight->CurrentBossTimer, fight->TotalBossTimer - 4) << "no more than the cards took";
    return *fight;
  }

  static GestureMatch Drawn(GesturePatternPtr pattern) { return {.pattern = std::move(pattern), .score = 0.1f}; }
};

TEST_F(PaperFightTest, ABeginnerDrawsThreeShapesOfThirtyHealthAndAVeteranFiveOfFiftyOnSmallerCardsInOneRow) {
  struct Case {
    int wins, shapes, health;
    float cardWidth;
  };
  // The two win counts lie on either side of the step in difficulty: 3 wins still gives the
  // beginner's round, 4 gives the veteran's. Each shape is worth ten health in both, 30 / 3 and 50
  // / 5.
  for (const Case c : {Case{3, 3, 30, 84}, Case{4, 5, 50, 50}}) {
    SCOPED_TRACE(c.wins);
    RecordsController::SetRecord(Record::BossPaperWins, c.wins);
    PaperBossScript& fight = SummonAndShowShapes();
    EXPECT_EQ(fight.TotalBossHealth, c.health) << "the shape round sets the health, whatever the definition says";
    // The loop below draws from this local copy, so it reaches every shape whatever a drawing does
    // to the fight's own list.
    const std::vector<GesturePatternPtr> shapes = fight.ShapesLeft();
    ASSERT_EQ(static_cast<int>(shapes.size()), c.shapes);
    ASSERT_EQ(static_cast<int>(fight.CurrentGesturesSpawned.size()), c.shapes);
    const float firstRow = RectOf(*fight.CurrentGesturesSpawned.front()).WorldCorners()[1].y;
    for (const Ref<GameObject>& card : fight.CurrentGesturesSpawned) {
      EXPECT_FLOAT_EQ(RectOf(*card).Size().x, c.cardWidth);
      EXPECT_FLOAT_EQ(RectOf(*card).WorldCorners()[1].y, firstRow) << "every card of the round in the one row";
    }
    // Each pair is compared once: 3 pairs for three shapes, 10 for five.
    for (size_t i = 0; i < shapes.size(); ++i) {
      for (size_t j = 0; j < i; ++j) EXPECT_NE(shapes[i]->name, shapes[j]->name) << "no shape twice";
    }
    bool won = false;
    Bosses().OnBossCompleted += {Bosses(), [&won](BossType, bool success) { won = success; }};
    for (const GesturePatternPtr& shape : shapes) fight.OnDrawing(Drawn(shape));
    EXPECT_EQ(fight.CurrentBossHealth, 0);
    Frames::RunFor(3);
    EXPECT_TRUE(won);
  }
}

TEST_F(PaperFightTest, WrongDrawingsBreakThePencilsFromTheLastAndTheLastOneCostsTime) {
  PaperBossScript& fight = SummonAndShowShapes();
  const std::vector<Image*> pencils = {fight.PencilStrokes[0].Get(), fight.PencilStrokes[1].Get(),
                                       fight.PencilStrokes[2].Get()};
  const float clock = fight.CurrentBossTimer;
  // An empty match carries no pattern, which makes it a wrong drawing.
  fight.OnDrawing({});
  EXPECT_EQ(fight.StrokesRemain, 2);
  EXPECT_EQ(pencils[2]->GetColor(), Color(0, 0, 0, 1));
  EXPECT_EQ(pencils[0]->GetColor(), Color(1, 1, 1, 1));
  fight.OnDrawing({});
  fight.OnDrawing({});
  EXPECT_EQ(fight.StrokesRemain, 0);
  // No frame is stepped between the three drawings, so the whole drop comes from the one that
  // broke the last pencil.
  EXPECT_NEAR(clock - fight.CurrentBossTimer, PaperBossScript::OutOfPencilsCost, 0.2f);
  fight.StrikeOnePencilStroke();
  EXPECT_EQ(fight.StrokesRemain, 0) << "a strike with no pencil left is ignored";
  Frames::RunFor(1.2);
  EXPECT_EQ(fight.StrokesRemain, 3) << "fresh pencils";
  EXPECT_EQ(fight.CurrentBossHealth, fight.TotalBossHealth) << "no wrong drawing hurts the boss";
}

}  // namespace
