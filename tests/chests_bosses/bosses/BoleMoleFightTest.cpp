#include <algorithm>
#include <functional>
#include <vector>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BoleMoleBossScript.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Paths.h"
#include "engine/core/Ray.h"
#include "engine/data/Terms.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/GameBalance.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "progression/AchievementEntity.h"
#include "tests/chests_bosses/BossAndMobFixture.h"
#include "tutorials/TutorialEntity.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/legacy/mainGUI.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class BoleMoleFightTest : public BossAndMobFixture {
 protected:
  void SetUp() override {
    BossAndMobFixture::SetUp();
    UIScreenManager::CreateSingleton();
    UITextInfoModal::RegisterTemplates();
    Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UISimplePopup::DefaultScreen, BuildSimplePopup);
    Terms::LoadFolder(Paths::Asset("data/text"));
    StatusEffectController::CreateSingleton();
    Frames::Step();
  }
  static bool Blocked() { return UIScreenManager::Instance()->ClickBlockerActive(); }
};

/// Taps every mole that is up, as a quick player would.
void TapEveryMole(BoleMoleBossScript& fight) {
  for (const Ref<GameObject>& mole : fight.ActiveChildMoles) {
    if (!mole || mole->IsDoomed()) continue;
    if (auto* collider = mole->GetComponent<Collider>(); collider && collider->Enabled()) collider->OnPointerDown({});
  }
}

TEST_F(BoleMoleFightTest, APlayerWhoTapsTheMolesWinsAndTheWaitBegins) {
  SaveData::Instance().bossBlocks = GameBalance::gameBalance().BossBlockRequirement;
  Bosses().ResetTimer();
  ASSERT_TRUE(Bosses().BossIsReady());
  Bosses().SummonBoss();
  auto* fight = dynamic_cast<BoleMoleBossScript*>(Bosses().GetCurrentBoss());
  ASSERT_TRUE(fight);
  EXPECT_TRUE(Bosses().BossActive());
  EXPECT_GE(fight->DefinedSpawnLocations.size(), 9u);
  EXPECT_EQ(SaveData::Instance().bossBlocks, 0);
  EXPECT_TRUE(Blocked()) << "a fight keeps taps off the menus";

  bool won = false;
  Bosses().OnBossCompleted += {Bosses(), [&won](BossType, bool success) { won = success; }};
  for (int frame = 0; frame < 60 * 40 && Bosses().BossActive(); ++frame) {
    if (frame % 20 == 0 && Bosses().GetCurrentBoss()) TapEveryMole(*fight);
    Frames::Step();
  }
  EXPECT_TRUE(won);
  EXPECT_TRUE(AchievementEntity::Achievement_BoleCompleteAll()->IsUnlocked()) << "every mole was tapped";
  EXPECT_FALSE(Bosses().BossActive());
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossWins), 1);
  EXPECT_EQ(SaveData::Instance().bossTimerRemaining, GameBalance::gameBalance().BossTimerBase);
  EXPECT_EQ(SaveData::Instance().bossSummons, 1);
  EXPECT_TRUE(
      StatusEffectController::Instance()->IsStatusEffectActive(*StatusEffectEntity::StatusEffect_BossPPSBoost()));
}

TEST_F(BoleMoleFightTest, AWideScreenOpensTheOuterHolesAndAnUprightOneOnlyTheMiddleNine) {
  struct Case {
    Vec2i screen;
    size_t holes;
  };
  for (const Case& c : {Case{{540, 960}, 9}, Case{{960, 540}, 15}}) {
    Input::Resize(c.screen);
    Input::NextFrame();
    Canvases::SetScreenSize(Vec2(c.screen));
    SaveData::Instance().bossBlocks = GameBalance::gameBalance().BossBlockRequirement;
    Bosses().ResetTimer();
    Bosses().SummonBoss();
    auto* fight = dynamic_cast<BoleMoleBossScript*>(Bosses().GetCurrentBoss());
    ASSERT_TRUE(fight);
    Frames::Run(2);  // the bars come a frame after the start, and the moles with them
    EXPECT_EQ(fight->AvailableSpawnLocations.size(), c.holes) << c.screen.x;
    EXPECT_EQ(fight->CurrentMounds.size(), c.holes) << c.screen.x;
    for (const Ref<GameObject>& mound : fight->CurrentMounds)
      EXPECT_GT(mound->Find("MoundDust")->GetComponent<ParticleEmitter>()->System().Count(), 0) << "earth thrown up";
    // The upright phone's grid stays where it was: the middle three columns.
    for (size_t hole = 0; hole < 9; ++hole) EXPECT_LT(std::abs(fight->DefinedSpawnLocations[hole].x), 2.f);
    // Sideways the fight closes the menus, and the boss's card takes their empty side instead.
    const UIBossTimer* bars = fight->TimerWidget();
    ASSERT_TRUE(bars && bars->sideBackdrop);
    EXPECT_EQ(bars->sideBackdrop->ActiveSelf(), c.holes == 15) << c.screen.x;
    if (c.holes == 15) {
      // The boss's portrait stands between the card and the menu bar, on the short side.
      Frames::Step();
      const auto portrait = RectOf(bars->sidePortrait->Object()).WorldCorners();
      const auto side = RectOf(*bars->sideBackdrop).WorldCorners();
      const auto card = RectOf(*bars->rootTransform).WorldCorners();
      EXPECT_GE(portrait[0].y, side[0].y - 0.5f) << "above the menu bar";
      EXPECT_LE(portrait[1].y, card[0].y + 0.5f) << "below the card";
      EXPECT_GT(portrait[1].y - portrait[0].y, 0);
    }
    fight->EndBossFailure();
    Frames::Step(3);
    ASSERT_FALSE(Bosses().BossActive());
  }
}

/// Turns the screen to `size`, as the window does.
void Turn(Vec2i size) {
  Input::Resize(size);
  Input::NextFrame();
  Canvases::SetScreenSize(Vec2(size));
}

TEST_F(BoleMoleFightTest, AfterATurnTheHolesAndTheMolesUpAreThoseOfTheNewScreen) {
  Turn({540, 960});
  SaveData::Instance().bossBlocks = GameBalance::gameBalance().BossBlockRequirement;
  Bosses().ResetTimer();
  Bosses().SummonBoss();
  auto* fight = dynamic_cast<BoleMoleBossScript*>(Bosses().GetCurrentBoss());
  ASSERT_TRUE(fight);
  Frames::Run(2);
  ASSERT_EQ(fight->CurrentMounds.size(), 9u);
  const auto molesUp = [&] {
    std::vector<Vec3> holes;
    for (const Ref<GameObject>& mole : fight->ActiveChildMoles) {
      if (mole && !mole->IsDoomed()) holes.push_back(mole->GetComponent<MoleChildScript>()->parentTransform);
    }
    return holes;
  };
  // Every hole is either free or under a mole that is up, and only the holes of the screen as it now stands.
  const auto expectHoles = [&](size_t count, const char* screen) {
    const std::vector<Vec3> up = molesUp();
    EXPECT_EQ(fight->CurrentMounds.size(), count) << screen;
    EXPECT_EQ(fight->AvailableSpawnLocations.size() + up.size(), count) << screen;
    for (const Vec3& hole : up) {
      EXPECT_TRUE(std::find(fight->AvailableSpawnLocations.begin(), fight->AvailableSpawnLocations.end(), hole) ==
                  fight->AvailableSpawnLocations.end())
          << screen << ": a hole under a mole is not free";
      if (count == 9) EXPECT_LT(std::abs(hole.x), 2.f) << screen << ": a mole in an outer hole";
    }
  };

  Turn({960, 540});
  Frames::Step();
  expectHoles(15, "sideways");
  // Moles come up in the outer holes, then the screen turns upright with some of them still up.
  for (int frame = 0; frame < 600; ++frame) {
    Frames::Step();
    const std::vector<Vec3> up = molesUp();
    if (std::any_of(up.begin(), up.end(), [](Vec3 hole) { return std::abs(hole.x) > 2; })) break;
  }
  const bool missedBefore = fight->hasMissedAnyMoles;
  Turn({540, 960});
  Frames::Step();
  expectHoles(9, "upright");
  EXPECT_EQ(fight->hasMissedAnyMoles, missedBefore) << "a mole that left the screen with its hole was no miss";
  for (int frame = 0; frame < 300; ++frame) Frames::Step();
  expectHoles(9, "upright, later");
}

TEST_F(BoleMoleFightTest, AWinBoostsTheBaseIncomeAndFromFourBlocksABreakTheWholeIncomeForHalfAnHour) {
  auto& effects = *StatusEffectController::Instance();
  const StatusEffectEntity& flat = *StatusEffectEntity::StatusEffect_BossPPSBoost();
  const StatusEffectEntity& share = *StatusEffectEntity::StatusEffect_BossPPSPercentBoost();
  BossControllerNew::ProcessEpicVictoryStatusEffect();
  EXPECT_TRUE(effects.IsStatusEffectActive(flat));
  EXPECT_FLOAT_EQ(StatusEffectController::CurrentInUseStatusEffects().at(flat.id).durationRemaining, 1800);

  StatController::UpdatePlayerStat(Stat::BlockAdder, "test", 4, true);
  BossControllerNew::ProcessEpicVictoryStatusEffect();
  Frames::Step(70);
  EXPECT_FALSE(effects.IsStatusEffectActive(flat)) << "the next win's boost replaces the last";
  EXPECT_TRUE(effects.IsStatusEffectActive(share));
}

TEST_F(BoleMoleFightTest, TapsBesideTheMolesStopBeforeTheWallAndTheMolesStillTakeTheirs) {
  // The wall's tap area, where the main scene puts it.
  GameObject& wall = GameObject::Create("TapArea");
  wall.GetTransform().SetPosition(Vec3(0, 0.3f, 0));
  wall.AddComponent<Collider>().size = Vec3(6.4f, 8.4f, 0.2f);
  const auto first = [](Vec3 at) {
    const auto hit = Physics::Raycast(Ray{.origin = Vec3(at.x, at.y, -10)});
    return hit ? hit->collider->Object().Name() : std::string();
  };
  // Right of the upright grid's holes and the moles that rise from them, on the wall.
  const Vec3 beside(2.9f, -1.3f, 0);
  EXPECT_EQ(first(beside), "TapArea");
  BossScript* summoned = BossControllerNew::SummonBoss(BossType::BoleMole, true);
  ASSERT_TRUE(summoned);
  auto* fight = dynamic_cast<BoleMoleBossScript*>(summoned);
  ASSERT_TRUE(fight) << typeid(*summoned).name();
  Frames::RunFor(1.6);
  EXPECT_EQ(first(beside), "ClickBlocker") << "beside the holes";
  ASSERT_FALSE(fight->ActiveChildMoles.empty());
  const Vec3 mole = fight->ActiveChildMoles.front()->GetTransform().Position();
  EXPECT_NE(first(mole), "ClickBlocker");
  EXPECT_NE(first(mole), "TapArea");
}

TEST_F(BoleMoleFightTest, RunningOutOfTimeLosesAndARepeatedEndingIsHarmless) {
  BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
  ASSERT_TRUE(fight);
  bool lost = false;
  int endings = 0;
  Bosses().OnBossCompleted += {Bosses(), [&](BossType, bool success) {
                                 lost = !success;
                                 ++endings;
                               }};
  Frames::Step(2);
  const Ref<UIBossTimer> bars = *fight->TimerWidget();
  // Just past the clock's end the loss is said over the arena, where a win would be.
  Frames::RunFor(fight->TotalBossTimer + 0.2);
  ASSERT_TRUE(bars);
  EXPECT_TRUE(bars->IsShowingLoss());
  EXPECT_FALSE(lost) << "the fight is still clearing away";
  EXPECT_EQ(bars->winText->Text(), "Time's up! Bole the Mole got away.");
  Frames::RunFor(3);
  EXPECT_TRUE(lost);
  EXPECT_EQ(endings, 1);
  // Then the player is told what brings the boss back, rather than left to wonder.
  auto* told = dynamic_cast<UISimplePopup*>(UIScreenManager::Instance()->GetActiveScreen());
  ASSERT_TRUE(told);
  EXPECT_EQ(told->titleText().Text(), "Bole the Mole got away");
  // A newcomer in the boss lesson fills a bar of ten.
  EXPECT_EQ(told->messageText().Text(), "Break 10 blocks to call Bole the Mole back and try again.");
  EXPECT_FALSE(Bosses().BossActive());
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(SaveData::Instance().bossTimerRemaining, 0) << "a lost fight leaves no wait";
  EXPECT_FALSE(TimerController::IsRunning("BoleMoleTimer"));
  Frames::RunFor(2);  // the round timer must reach no fight that is gone
  told->OnOkayButton();
  Frames::RunFor(1);
  EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen(UISimplePopup::DefaultScreen));
}

struct LossCase {
  const char* how;
  std::function<BossScript*()> summon;
  const char* title;
  const char* message;
};

/// What a lost fight says comes next depends on how it was called: the boss bar's fight comes back once the bar is
/// full again, one that something else called up may turn up again, and a lost rush opens again after its cooldown.
/// A fight lost other than to the clock says only that the boss got away.
TEST_F(BoleMoleFightTest, ALostFightSaysWhatBringsItBack) {
  for (const ContentRef<TutorialEntity>& tutorial : TutorialManagerData::Instance()->tutorialEntities) {
    if (const TutorialEntity* entity = tutorial.Get()) entity->SetAsUnlock();
  }
  const std::vector<LossCase> cases = {
      {"rotation", [] { return BossControllerNew::SummonBoss(BossType::Sono, true); }, "Sono got away",
       "Break 100 blocks to call Sono back and try again."},
      {"called up", [] { return BossControllerNew::SummonBossOutsideRotation(BossType::Bunny); }, "The Bunny got away",
       "Dig on: The Bunny may turn up again."},
      {"rush",
       [] {
         Bosses().StartBossRush(0, false);
         return Bosses().GetCurrentBoss();
       },
       "Rush lost", "The clock ran out on FrankPie. Another rush opens in 10 minutes."},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(c.how);
    BossScript* fight = c.summon();
    ASSERT_TRUE(fight);
    Frames::Step(2);
    const Ref<UIBossTimer> bars = *fight->TimerWidget();
    fight->EndBossFailure();
    Frames::Step();
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->winText->Text(), fight->BossDataObj->localizedName + " got away!") << "the clock was not out";
    fight->CleanUpBoss();
    Frames::Step(2);
    auto* told = dynamic_cast<UISimplePopup*>(UIScreenManager::Instance()->GetActiveScreen());
    ASSERT_TRUE(told);
    EXPECT_EQ(told->titleText().Text(), c.title);
    EXPECT_EQ(told->messageText().Text(), c.message);
    told->OnOkayButton();
    Frames::RunFor(1);
  }
}

TEST_F(BoleMoleFightTest, ABossWithoutAFightOfItsOwnGetsTheDefaultFight) {
  // A type that no definition describes, as a newer backend might send.
  const auto unknown = static_cast<BossType>(99);
  BossScript* fight = BossControllerNew::SummonBoss(unknown, true);
  ASSERT_TRUE(fight) << "an unknown boss from the backend falls back on the default fight";
  EXPECT_TRUE(Bosses().BossActive());
  fight->EndBossFailure();
  Frames::Step(3);
  ASSERT_FALSE(Bosses().BossActive());

  // A known boss whose own fight is missing is fought in the default one, and still as itself.
  BossData& witch = *BossControllerNew::GetBossData(BossType::Witch);
  const std::string own = std::exchange(witch.BossPrefabNew, "Bosses/NoSuchFight");
  fight = BossControllerNew::SummonBoss(BossType::Witch, true);
  witch.BossPrefabNew = own;
  ASSERT_TRUE(fight);
  EXPECT_EQ(fight->BossDataObj, &witch);
  fight->EndBossFailure();
  Frames::Step(3);

  // With no fight to be had at all, nothing is left holding the screen.
  BossData& mole = *BossControllerNew::GetBossData(BossType::BoleMole);
  const std::string moleFight = std::exchange(mole.BossPrefabNew, "Bosses/NoSuchFight");
  fight = BossControllerNew::SummonBoss(unknown, true);
  mole.BossPrefabNew = moleFight;
  EXPECT_EQ(fight, nullptr);
  EXPECT_FALSE(Bosses().BossActive());
  EXPECT_FALSE(Blocked());
  EXPECT_FALSE(mainGUI::GetGUIState(mainGUI::GUIState::BossEvent));
}

TEST_F(BoleMoleFightTest, TheBarsFollowTheFightAndGoWithIt) {
  BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
  ASSERT_TRUE(fight);
  EXPECT_FALSE(fight->TimerWidget()) << "the bars wait a frame, for the controller to announce the fight";
  Frames::Step();
  UIBossTimer* bars = fight->TimerWidget();
  ASSERT_TRUE(bars);
  const Ref<UIBossTimer> kept = *bars;
  EXPECT_EQ(bars->CurrentBoss(), fight);
  EXPECT_FALSE(bars->bossName->Text().empty());

  Frames::RunFor(fight->TotalBossTimer / 2);
  EXPECT_NEAR(bars->timerBar->FillAmount(), 0.5f, 0.05f);
  EXPECT_NEAR(RectOf(*bars->sparkler).AnchorMin().x, 0.5f, 0.05f);

  // Three hits within the trail's delay: the bar follows each at once, the trail waits and then catches up.
  const int full = fight->TotalBossHealth;
  for (int hit = 0; hit < 3; ++hit) {
    fight->CurrentBossHealth -= full / 10;
    fight->RaiseOnBossHealthDamageEvent();
    Frames::RunFor(0.35);
    EXPECT_NEAR(bars->healthBar->FillAmount(), 1 - 0.1f * (hit + 1), 0.01f);
    if (hit == 0) EXPECT_EQ(bars->healthBarDamage->FillAmount(), 1) << "the trail waits";
    if (hit == 1) {
      EXPECT_LT(bars->healthBarDamage->FillAmount(), 1) << "the trail started 0.6 s after the first hit";
      EXPECT_GE(bars->healthBarDamage->FillAmount(), 0.9f) << "toward the value of that moment";
    }
  }
  Frames::RunFor(1);
  EXPECT_NEAR(bars->healthBarDamage->FillAmount(), 0.7f, 0.01f);

  // Two time losses half a second apart: the trail holds until a second after the second.
  fight->OnPlayerTakeDamage();
  Frames::RunFor(0.5);
  fight->OnPlayerTakeDamage();
  Frames::RunFor(0.9);
  EXPECT_TRUE(bars->IsShowingTimeDamage());
  Frames::RunFor(0.2);
  EXPECT_FALSE(bars->IsShowingTimeDamage());

  fight->EndBossFailure();
  Frames::RunFor(2);
  EXPECT_FALSE(kept) << "the bars go with the fight";
}

TEST_F(BoleMoleFightTest, TheTimeBarStopsAtTheWinWhileTheWinIsSaid) {
  const Ref<BossScript> fight = *BossControllerNew::SummonBoss(BossType::BoleMole, true);
  Frames::Step();
  UIBossTimer* bars = fight->TimerWidget();
  ASSERT_TRUE(bars);
  Frames::RunFor(fight->TotalBossTimer / 4);
  fight->EndBossSuccess();
  Frames::Step();
  const float left = fight->CurrentBossTimer;
  const float fill = bars->timerBar->FillAmount();
  const std::string caption = bars->timeCaption->Text();
  Frames::RunFor(1);
  ASSERT_TRUE(fight) << "the win is still being said";
  EXPECT_TRUE(bars->IsShowingWin());
  EXPECT_EQ(fight->CurrentBossTimer, left);
  EXPECT_EQ(bars->timerBar->FillAmount(), fill);
  EXPECT_EQ(bars->timeCaption->Text(), caption);
}

TEST_F(BoleMoleFightTest, AnEmptyRotationSummonsNothing) {
  SaveData::Instance().bossBlocks = GameBalance::gameBalance().BossBlockRequirement;
  Bosses().BossRotationList.clear();
  Bosses().SummonBoss();
  EXPECT_FALSE(Bosses().BossActive());
  EXPECT_EQ(Bosses().GetCurrentBoss(), nullptr);
}

TEST_F(BoleMoleFightTest, TheWaitCountsDownOnceAStepAndNeverBelowZero) {
  int changes = 0;
  Bosses().OnBossSummonTimerChange += {Bosses(), [&changes] { ++changes; }};
  Bosses().SetTimer(100);
  EXPECT_EQ(SaveData::Instance().bossTimerRemaining, 99);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(BossControllerNew::GetSummonTimerString(), "00:01:39");
  Bosses().SetTimer(-5);
  EXPECT_EQ(SaveData::Instance().bossTimerRemaining, 0);
}

}  // namespace
