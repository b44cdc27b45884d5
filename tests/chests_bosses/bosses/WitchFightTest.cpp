/*
 * Plays the witch's fight: she shows a sequence of orbs, the player taps it back, and a right
 * answer opens her to a few hits before she flees to another biome, while a wrong one sends her
 * off at once. The tests read the wanted order from the fight and press the colliders directly, so
 * they can answer rightly or wrongly at will. They then check how long she hides, what she says
 * meanwhile and which biomes she may flee to.
 */
#include <algorithm>

#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/BossManagerData.h"
#include "chests_bosses/bosses/WitchBoss.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/RecordsController.h"
#include "mining/BiomeData.h"
#include "mining/BlockSaveData.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class WitchFightTest : public FightFixture {
 protected:
  WitchBoss& Summon() {
    auto* fight = dynamic_cast<WitchBoss*>(BossControllerNew::SummonBoss(BossType::Witch, true));
    EXPECT_TRUE(fight) << "the witch has a fight of her own";
    return *fight;
  }

  static void Tap(Component& on) { on.Object().GetComponent<Collider>()->OnPointerDown({}); }
  static void TapWitch(WitchBoss& fight) { fight.Witch()->GetComponent<Collider>()->OnPointerDown({}); }

  /// Waits for the sequence, then taps it back.
  static void RepeatSequence(WitchBoss& fight) {
    for (int frame = 0; frame < 60 * 15 && !fight.TargetsClickable(); ++frame) Frames::Step();
    ASSERT_TRUE(fight.TargetsClickable());
    // Loops over a copy, because a tap is handled at once and may change the fight's own order
    // while the loop is still running.
    for (const int id : std::vector<int>(fight.m_targetOrder)) Tap(*fight.m_targetDict.at(id));
  }
};

TEST_F(WitchFightTest, ARightSequenceOpensHerToFiveTapsAndThenSheFleesToAListedBiomeWithALongerSequence) {
  WitchBoss& fight = Summon();
  RepeatSequence(fight);
  EXPECT_EQ(fight.m_targetOrder.size(), 4U);
  ASSERT_TRUE(fight.m_isVulnerable);
  // The won round says what it opened: her health falls only to taps on her.
  const auto told = [] {
    // Searches all chat boxes for a phrase from her line, since others may be open as well.
    return std::ranges::any_of(World::Get().FindAll<UIChatBoxInstance>(), [](const UIChatBoxInstance* chat) {
      return chat->PreparedText().find("tap me") != std::string::npos;
    });
  };
  EXPECT_TRUE(told());
  // Two taps more than a window allows: of the seven, only five lower her health.
  for (int hit = 0; hit < 7; ++hit) TapWitch(fight);
  EXPECT_EQ(fight.CurrentBossHealth, fight.TotalBossHealth - WitchBoss::HitsPerPhase) << "five taps a window at most";
  // She leaves a short while after the last hit, not with it, so the time has to run before she
  // counts as hidden.
  Frames::RunFor(WitchBoss::FleeAfterHits + 0.1);
  ASSERT_TRUE(fight.m_hiddenPhase);
  ASSERT_TRUE(fight.m_targetBiome);
  const auto candidates = WitchBoss::FleeCandidates();
  EXPECT_NE(std::ranges::find(candidates, fight.m_targetBiome), candidates.end());
  EXPECT_FALSE(fight.TargetsClickable());

  // Reaching her biome ends the hiding, and a new sequence follows.
  fight.OnBiomePortalTapped(*fight.m_targetBiome);
  EXPECT_FALSE(fight.m_hiddenPhase);
  RepeatSequence(fight);
  EXPECT_EQ(fight.m_targetOrder.size(), 5U) << "every finished window adds a step";
  bool won = false;
  Bosses().OnBossCompleted += {Bosses(), [&won](BossType, bool success) { won = success; }};
  // The win handler is added before these taps, because the fifth of them empties her health and
  // ends the fight.
  for (int hit = 0; hit < WitchBoss::HitsPerPhase; ++hit) TapWitch(fight);
  EXPECT_FALSE(fight.m_hiddenPhase) << "the hit that empties her health wins instead of sending her off";
  Frames::RunFor(3);
  EXPECT_TRUE(won);
}

TEST_F(WitchFightTest, AWrongOrbSendsHerOffAndWithNowhereListedSheHidesWhereSheIsAndIsFoundAtOnce) {
  // With an empty list there is no biome to look for her in, so the hiding has to end by itself.
  BossManagerData::Instance()->witchWhiteList.clear();
  WitchBoss& fight = Summon();
  for (int frame = 0; frame < 60 * 15 && !fight.TargetsClickable(); ++frame) Frames::Step();
  // The orbs have ids 0 to 3, and the next id round the circle is sure to differ from the right
  // one: after 3 comes 0.
  const int wrong = (fight.m_targetOrder.front() + 1) % 4;
  Tap(*fight.m_targetDict.at(wrong));
  EXPECT_TRUE(fight.m_hiddenPhase);
  // The phase counts finished windows, so a mistake does not bring the longer sequence closer.
  EXPECT_EQ(fight.m_phase, 0) << "a wrong tap finishes no window";
  TapWitch(fight);
  EXPECT_EQ(fight.CurrentBossHealth, fight.TotalBossHealth) << "she cannot be hit while she is off";
  Frames::RunFor(WitchBoss::EscapeSeconds + 1.2);
  EXPECT_FALSE(fight.m_hiddenPhase);
}

/// Her hint tells the way to her only while she hides: a player who reaches her biome before she speaks hears nothing
/// of it, and one who reaches it while she speaks sees the hint go, as the fight goes on there.
TEST_F(WitchFightTest, HerHintOfWhereSheHidesShowsOnlyWhileSheHides) {
  SaveData::Instance().biomeSaveDatas["desert"].unlocked = true;
  const auto hint = []() -> UIChatBoxInstance* {
    for (UIChatBoxInstance* chat : World::Get().FindAll<UIChatBoxInstance>()) {
      if (chat->PreparedText().find("Open the map") != std::string::npos) return chat;
    }
    return nullptr;
  };
  // The quick player arrives half a second after she has fled, before she speaks; the slow one
  // arrives after a second and a half, while the hint is showing.
  for (const bool quick : {true, false}) {
    WitchBoss& fight = Summon();
    for (int frame = 0; frame < 60 * 15 && !fight.TargetsClickable(); ++frame) Frames::Step();
    Tap(*fight.m_targetDict.at((fight.m_targetOrder.front() + 1) % 4));
    ASSERT_TRUE(fight.m_hiddenPhase);
    ASSERT_TRUE(fight.m_targetBiome);
    // The map answers once she has fled; she speaks a second later.
    Frames::RunFor(WitchBoss::EscapeSeconds + (quick ? 0.5 : 1.5));
    EXPECT_EQ(hint() != nullptr, !quick) << (quick ? "quick" : "slow");
    fight.OnBiomePortalTapped(*fight.m_targetBiome);
    // For the quick player this second runs past the moment she would have spoken, 0.5 + 1 against
    // 1, so a hint that came late would be caught.
    Frames::RunFor(1);
    EXPECT_FALSE(fight.m_hiddenPhase);
    EXPECT_FALSE(hint()) << (quick ? "quick" : "slow");
    // The first fight is ended and cleared away, with time to finish, so that the next pass can
    // summon her afresh.
    fight.EndBossFailure();
    fight.CleanUpBoss();
    Frames::RunFor(3);
  }
}

TEST_F(WitchFightTest, TheFleeListHoldsThePlainsAndOnlyUnlockedBiomesCount) {
  const auto candidates = WitchBoss::FleeCandidates();
  ASSERT_EQ(candidates.size(), 1U) << "a newcomer has only the plains";
  EXPECT_EQ(candidates.front()->id, "plain");
  // The desert is on the flee list all along but counts only once unlocked, which raises the
  // candidates from 1 to 2.
  SaveData::Instance().biomeSaveDatas["desert"].unlocked = true;
  EXPECT_EQ(WitchBoss::FleeCandidates().size(), 2U);
}

}  // namespace
