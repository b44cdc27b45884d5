/*
 * Checks the mob-calling ability and the snowball together: with no mobs the snowball refuses and
 * stays ready, then a call fills the wall and one throw must count exactly one hit. What a call
 * brings is a weighted draw over the shared mob list, so the fixture makes it predictable by
 * rewriting the weights and puts them back when it is destroyed.
 */
#include <gtest/gtest.h>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/MobAbilities.h"
#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "engine/scene/World.h"
#include "game/RecordsController.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "tests/support/MainGame.h"

namespace {

class MobAbilitiesTest : public testing::Test {
 protected:
  template <class T>
  static T& Unlocked(const ContentRef<AbilityEntity>& entity) {
    // The controller hands out the base class; the cast proves that the content built the kind of
    // ability the test asks for.
    auto* ability = dynamic_cast<T*>(AbilityController::Instance()->GetAbilityForEntity(entity.Get()));
    EXPECT_TRUE(ability);
    ability->UnlockAbility();
    return *ability;
  }
  static size_t MobsOnScreen() { return World::Get().FindAll<MobGameObject>().size(); }
  /// Lets only `kind` be drawn (0 lets nothing be), until the test ends.
  void OnlyDraw(const MobData* kind) {
    for (const ContentRef<MobData>& ref : MobManagerData::Instance()->mobDataList) {
      // The old weight is saved before it is overwritten. Call this once a test: a second call
      // would save the altered weights too, and as the destructor writes them back in order, those
      // would win.
      weights.emplace_back(ref.Get(), ref->BaseMobWeight);
      // With a single weight above zero the draw has one possible outcome, so the 3 could be any
      // positive number.
      ref->BaseMobWeight = ref.Get() == kind ? 3 : 0;
    }
  }
  // Runs before the members are destroyed, so the game is still up while the weights are put back
  // for the tests that follow.
  ~MobAbilitiesTest() override {
    for (auto [kind, weight] : weights) kind->BaseMobWeight = weight;
  }
  MainGame game;
  std::vector<std::pair<MobData*, int32_t>> weights;
};

TEST_F(MobAbilitiesTest, MobCallSummonsAGroupThatTheSnowballsThenHit) {
  ASSERT_EQ(MobsOnScreen(), 0U);
  auto& snowball = Unlocked<SnowballAbility>(AbilityManagerData::Instance()->snowballAbility);
  std::string failure;
  // The lambda writes to a local by reference, so `failure` has to outlive every activation that
  // may fail in this test.
  snowball.OnAbilityActivateFail += Callback<std::string>::Unowned([&failure](std::string term) { failure = term; });
  EXPECT_FALSE(snowball.ActivateAbility(false, false));
  EXPECT_EQ(failure, SnowballAbility::NO_MOBS_TERM);
  EXPECT_EQ(snowball.CurrentAbilityState(), AbilityState::Ready) << "nothing to hit, nothing spent";

  // A group's unseen leader would take the one throw of the first level, so the call brings plain creeps.
  OnlyDraw(MobManagerData::Instance()->mobDataList.front().Get());
  auto& call = Unlocked<MobDiscoveryAbility>(AbilityManagerData::Instance()->mobDiscoveryAbility);
  AbilityController::Instance()->ActivateAbility(&call, false, false);
  Frames::RunFor(1);
  ASSERT_GE(MobsOnScreen(), static_cast<size_t>(MobDiscoveryAbility::GROUP));

  // Ten hits before this one: the eleventh earns the achievement.
  RecordsController::SetRecord(Record::SnowballMobHit, 10);
  const AchievementEntity& hits = *AchievementManagerData::Instance()->snowBallCreepsAbilityAchievement.Get();
  ASSERT_FALSE(hits.IsUnlocked());
  const int32_t hitsBefore = RecordsController::GetIntRecord(Record::SnowballMobHit);
  EXPECT_TRUE(snowball.ActivateAbility(false, false));
  Frames::RunFor(2);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::SnowballMobHit), hitsBefore + 1)
      << "one mob hit at the first level";
  EXPECT_TRUE(hits.IsUnlocked());
}

TEST_F(MobAbilitiesTest, AKindOfNoWeightIsNeverCalled) {
  OnlyDraw(nullptr);
  EXPECT_EQ(MobDiscoveryAbility::RollRandomMob(), nullptr) << "no weight at all draws nothing";
  MobData* only = MobManagerData::Instance()->mobDataList.back().Get();
  // Raised by hand after everything was set to zero; its real weight is already among the saved
  // ones and comes back with the rest.
  only->BaseMobWeight = 3;
  for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(MobDiscoveryAbility::RollRandomMob(), only);
}

}  // namespace
