#include <gtest/gtest.h>

#include <limits>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "engine/art/Art.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BlockManagerData.h"
#include "pickaxes/scripts/LuckPickaxeScripts.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/achievements/AchievementManagerData.h"
#include "tests/pickaxes/scripts/ThemedPickaxeBed.h"

namespace {

class LuckPickaxeScriptsTest : public testing::Test {
 protected:
  static const StatusEffectManagerData& Effects() { return *StatusEffectManagerData::Instance(); }
  static float SecondsLeft(const ContentRef<StatusEffectEntity>& effect) {
    auto& running = StatusEffectController::CurrentInUseStatusEffects();
    const auto found = running.find(effect->id);
    return found == running.end() ? 0 : found->second.durationRemaining;
  }
  static void SetSeason(const SeasonEntity* season) { EventController::Instance()->ACTIVE_SEASON = season; }
  static BlockLevelManager& Wall() { return *BlockLevelManager::Instance(); }

  ThemedPickaxeBed bed;
};

// The pot of gold gives ten minutes of luck in any season, a second power resets rather than adds to it, and only
// while the lucky season runs does every block broken pay a clover instead.
TEST_F(LuckPickaxeScriptsTest, ThePotOfGoldGivesLuckAndInTheLuckySeasonClovers) {
  const auto& luck = Effects().potOfGoldLuckStatusEffectEntity;
  ThemedPickaxeBed::Hold("potofgoldpickaxe");
  ThemedPickaxeBed::Fire();
  EXPECT_FLOAT_EQ(SecondsLeft(luck), 600);
  EXPECT_TRUE(Wall().BlockTransformations.empty()) << "no clovers outside the lucky season";
  ThemedPickaxeBed::End();
  Frames::RunFor(5);
  ASSERT_LT(SecondsLeft(luck), 600);

  SetSeason(SeasonEntity::LuckySeasonEntity());
  ThemedPickaxeBed::Fire();
  EXPECT_FLOAT_EQ(SecondsLeft(luck), 600);
  ASSERT_EQ(Wall().BlockTransformations.size(), 1U);
  EXPECT_EQ(Wall().BlockTransformations.back()->blockData, BlockManagerData::Instance()->Clover.Get());
  Wall().BlockTransformations.clear();
  Wall().BlockChange();
  EXPECT_EQ(Wall().BlockTransformations.size(), 1U) << "each break of the power pays a clover";
  ThemedPickaxeBed::End();
  EXPECT_TRUE(Wall().BlockTransformations.empty());
  Wall().BlockChange();
  EXPECT_TRUE(Wall().BlockTransformations.empty()) << "no clovers after the end";

  // Destroyed in the middle of its power, it leaves no clover waiting either.
  PickaxePowerController::ResetCoolDown();
  ThemedPickaxeBed::Fire();
  Destroy(*PickaxeScript::PickaxeInScene);
  Frames::Step();
  Wall().BlockChange();
  EXPECT_TRUE(Wall().BlockTransformations.empty());
}

// The pumpkin's night holds the pickaxe still and dims the scene; only the spooky season adds its candy.
TEST_F(LuckPickaxeScriptsTest, ThePumpkinsNightPaysSpookyCandyOnlyInTheSpookySeason) {
  ThemedPickaxeBed::Hold("pumpkinpickaxe");
  ThemedPickaxeBed::Fire();
  EXPECT_FALSE(PickaxeScript::ShouldTrackSwinging);
  EXPECT_TRUE(Wall().BlockTransformations.empty());
  ThemedPickaxeBed::End();
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);

  SetSeason(SeasonEntity::SpookySeasonEntity());
  ThemedPickaxeBed::Fire();
  ASSERT_EQ(Wall().BlockTransformations.size(), 1U);
  EXPECT_EQ(Wall().BlockTransformations.back()->blockData, BlockManagerData::Instance()->SpookyCandy.Get());
  ThemedPickaxeBed::End();
  EXPECT_TRUE(Wall().BlockTransformations.empty());
}

// The pumpkin's moon and fog rise into view with the night and fade with it; by day neither is anywhere over the wall,
// not even the fog bank resting low under it, which a tall screen shows at the wall's foot.
TEST_F(LuckPickaxeScriptsTest, ThePumpkinsMoonAndFogAreSeenOnlyThroughItsNight) {
  auto& pumpkin = ThemedPickaxeBed::Held<PumpkinPickaxeScript>("pumpkinpickaxe");
  Frames::RunFor(0.5);
  ASSERT_TRUE(pumpkin.moonPicture && pumpkin.fogPicture);
  EXPECT_EQ(pumpkin.moonPicture->Tint().a, 0) << "no moon by day";
  EXPECT_EQ(pumpkin.fogPicture->Tint().a, 0) << "no fog by day";
  ThemedPickaxeBed::Fire();
  Frames::RunFor(1.5);
  EXPECT_EQ(pumpkin.moonPicture->Tint().a, 1) << "the moon of the night";
  EXPECT_NEAR(pumpkin.fogPicture->Tint().a, pumpkin.fogAlpha, 1e-4) << "the fog of the night";
  ThemedPickaxeBed::End();
  Frames::RunFor(1.5);
  EXPECT_EQ(pumpkin.moonPicture->Tint().a, 0) << "gone with the night";
  EXPECT_EQ(pumpkin.fogPicture->Tint().a, 0) << "the fog gone with it";
}

// Papa Dovuz hands out exactly one present per call, the gift or the coal, about as often each.
TEST_F(LuckPickaxeScriptsTest, PapaDovuzGivesTheGiftOrTheCoalAtEvenOdds) {
  auto& dovuz = ThemedPickaxeBed::Held<PapaDovuzPickaxeScript>("papadovuzpickaxe");
  StatusEffectController& effects = *StatusEffectController::Instance();
  int gifts = 0;
  for (int call = 0; call < 400; ++call) {
    effects.ResetData();
    dovuz.ApplyPapaDovuzStatusEffect();
    const bool gift = SecondsLeft(Effects().giftDovuzStatusEffectEntity) == 1500;
    const bool coal = SecondsLeft(Effects().lumpOfCoalStatusEffectEntity) == 1200;
    ASSERT_NE(gift, coal);
    gifts += gift;
  }
  EXPECT_NEAR(gifts, 200, 40);
}

// The glass shatters two seconds in and pays the blocks of ten glass breaks and its achievement, even when the power
// ends first; its pane is whole again five seconds after the end.
TEST_F(LuckPickaxeScriptsTest, TheGlassPaysTenGlassBlocksAndMendsFiveSecondsAfterTheEnd) {
  const BlockData& glass = *BlockManagerData::Instance()->glass.Get();
  auto& script = ThemedPickaxeBed::Held<glassPickaxe>("glasspickaxe");
  const int64_t before = GameData::GetInventoryCount(glass);
  ThemedPickaxeBed::Fire();
  Frames::RunFor(1);
  ThemedPickaxeBed::End();
  Frames::RunFor(1.5);
  EXPECT_GE(GameData::GetInventoryCount(glass) - before, 10);
  EXPECT_EQ(script.defaultGlassMaterial->GetSprite(), Art::Get(script.glassBreakTexture));
  Frames::RunFor(2);
  EXPECT_TRUE(
      AchievementManager::IsAchievementEarned(*AchievementManagerData::Instance()->glassSwingAchievement.Get()));
  Frames::RunFor(1.6);
  EXPECT_EQ(script.defaultGlassMaterial->GetSprite(), Art::Get(script.defaultGlassTexture));
}

// Papa Dovuz falls only as fast as the player taps: each tap speeds him by a hundredth, each 0.3 s slows him by as
// much, never below standing still. Landing pays five minutes of picks and makes every hit break its block until the
// end; an end before the landing pays nothing.
TEST_F(LuckPickaxeScriptsTest, TheTreesFallFollowsTheTapsAndItsLandingPaysAndBreaksUntilTheEnd) {
  auto& tree = ThemedPickaxeBed::Held<XmasTreePickaxeScript>("xmastreepickaxe");
  GameData& game = *GameData::Instance();
  const float damage = StatController::Get(Stat::ActiveDamage);
  const Transform& trunk = tree.XmasTreeMainObject->GetTransform();
  const Vec3 rest = trunk.LocalPosition();
  ThemedPickaxeBed::Fire();
  Frames::RunFor(1);
  EXPECT_FLOAT_EQ(tree.FallSpeed(), 0) << "the fall stands still without taps";
  EXPECT_NE(trunk.LocalPosition(), rest) << "the tree trembles while he is up there";
  EXPECT_LE(std::abs(trunk.LocalPosition().x - rest.x), XmasTreePickaxeScript::TREE_SHAKE);
  for (int tap = 0; tap < 5; ++tap) tree.OnHit(*tree.PapaDovuzRenderer);
  EXPECT_NEAR(tree.FallSpeed(), 0.05f, 1e-5f);
  Frames::RunFor(0.31);
  EXPECT_NEAR(tree.FallSpeed(), 0.04f, 1e-5f);
  Frames::RunFor(3);
  EXPECT_FLOAT_EQ(tree.FallSpeed(), 0);

  game.picksPS = 12;
  const double picks = game.currentPicks();
  tree.OnCompleteOfDovuzAnimation();
  Frames::Step();
  EXPECT_EQ(trunk.LocalPosition(), rest) << "and stands still once he has landed";
  EXPECT_EQ(StatController::Get(Stat::ActiveDamage), std::numeric_limits<float>::infinity());
  Frames::RunFor(1.5);
  EXPECT_NEAR(game.currentPicks() - picks, 12 * 300, 60);
  ThemedPickaxeBed::End();
  EXPECT_FLOAT_EQ(StatController::Get(Stat::ActiveDamage), damage);
}

// The rolling label climbs from the tens up to a six-digit reward, and over the top six digits of a larger one.
TEST_F(LuckPickaxeScriptsTest, TheTreesRewardLabelRollsFromTheRightDigit) {
  for (const auto& [digits, first] : {std::pair{1, 1}, {6, 1}, {7, 1}, {9, 3}}) {
    EXPECT_EQ(XmasTreePickaxeScript::FirstRolledDigit(digits), first) << digits;
  }
}

}  // namespace
