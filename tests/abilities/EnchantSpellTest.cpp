/*
 * Checks that an enchant makes one block pay more and is used up by breaking that block. The extra
 * blocks are a stat modifier filed under the name of its origin, which is added on activation and
 * removed by the break; the spell and the helper component both work this way. Payouts are
 * compared with a plain break measured first in the same game. The other two tests look at the
 * visible side: the shield with its motes, which depend on the graphics setting, and the sparkles
 * on the flying cubes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/EnchantSpell.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/particles/BlockBreakEffect.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"

namespace {

class EnchantSpellTest : public testing::Test {
 protected:
  static EnchantSpell& Spell() {
    auto* spell = dynamic_cast<EnchantSpell*>(
        AbilityController::Instance()->GetAbilityForEntity(AbilityManagerData::Instance()->enchantAbility.Get()));
    EXPECT_TRUE(spell);
    spell->UnlockAbility();
    return *spell;
  }
  /// Breaks the block being dug and gives the blocks it paid.
  static int64_t BreakOne() {
    int64_t paid = 0;
    GameData& game = *GameData::Instance();
    // The handler adds to a local of this function, so the event is cleared before returning. That
    // drops the other handlers on it too.
    game.BlockAddedEvent += {game, [&paid](const BlockData&, int64_t amount) { paid += amount; }};
    BlockLevelManager::Instance()->BlockLevelHit(-1, false, "", true, false);
    // The handler stays on through these two frames, so blocks credited shortly after the hit are
    // counted as well.
    Frames::Step(2);
    game.BlockAddedEvent.Clear();
    return paid;
  }
  static bool EffectAlive() { return World::Get().FindFirst<EnchantSpellInit>() != nullptr; }

  MainGame game;
};

TEST_F(EnchantSpellTest, TheEnchantedBlockPaysItsExtraBlocksAndTheNextOneDoesNot) {
  // Measured before the enchant, so the test rests on the difference and not on what a block
  // happens to pay: a plain 1 would become 5.
  const int64_t plain = BreakOne();
  EnchantSpell& spell = Spell();
  AbilityController::Instance()->ActivateAbility(&spell, false, false);
  Frames::Step(2);
  ASSERT_TRUE(EffectAlive());
  EXPECT_TRUE(spell.IsCurrentlyEnchanted);
  EXPECT_EQ(BreakOne(), plain + 4) << "four extra blocks at the first level";
  // The break ends the enchant at once, while the effect's object is given two more frames to go.
  EXPECT_FALSE(spell.IsCurrentlyEnchanted);
  Frames::Step(2);
  EXPECT_FALSE(EffectAlive());
  // Back to the plain amount, which shows that the modifier was removed and did not merely lose
  // its effect on screen.
  EXPECT_EQ(BreakOne(), plain);
}

TEST_F(EnchantSpellTest, ATemplatesOwnEnchantPaysItsOwnCountUnderItsOwnName) {
  const int64_t plain = BreakOne();
  GameObject& maker = GameObject::Create("Maker");
  auto& helper = maker.AddComponent<BlockEnchantHelper>();
  // Differs from the spell's 4, so the payout shows which of the two counts was used.
  helper.amountOfBlocksToAdd = 7;
  helper.WhenActivated();
  Frames::Step(2);
  const auto& origins = StatController::GetStatModifiers(Stat::BlockWallBlockAdder);
  EXPECT_TRUE(origins.contains("blockEnchantHelper"));
  EXPECT_EQ(BreakOne(), plain + 7);
  // Looked up afresh after the break: the entry itself has to be gone, since one left behind would
  // pay out on later blocks too.
  EXPECT_FALSE(StatController::GetStatModifiers(Stat::BlockWallBlockAdder).contains("blockEnchantHelper"));
}

// The motes round the shield are left out at the low setting; the shield itself shows at every one.
TEST_F(EnchantSpellTest, TheShieldsMotesRiseAboveTheLowGraphicsSettingOnly) {
  for (const auto& [quality, motes] : {std::pair{0, false}, {1, true}, {2, true}}) {
    // Set before the effect is created, so that the new effect starts under this setting.
    SaveData::Instance().gfxQualitySetting = quality;
    // Made straight from its template, without casting the spell, so no enchant is involved.
    GameObject& effect = *Resources::Instantiate(EnchantSpellInit::TEMPLATE);
    Frames::Step(2);
    GameObject& shield = *effect.Find("Shield");
    EXPECT_TRUE(shield.ActiveInHierarchy()) << quality;
    // Asks whether the emitter is emitting; the motes' object may well be there at the low
    // setting.
    EXPECT_EQ(shield.Find("Motes")->GetComponent<ParticleEmitter>()->IsEmitting(), motes) << quality;
    // Destroyed and followed by a frame, so that the next round begins without this shield.
    Destroy(effect);
    Frames::Step();
  }
}

// The cubes of the enchanted block sparkle as they fly, and those of the next block do not: the enchant ends with the
// break that shows them.
TEST_F(EnchantSpellTest, TheEnchantedBlocksCubesSparkleAndTheNextBlocksDoNot) {
  SaveData::Instance().gfxQualitySetting = 2;
  const auto breakAndCountSparkles = [] {
    BlockLevelManager::Instance()->BlockLevelHit(-1, false, "", true, false);
    Frames::Run(2);
    return std::ranges::count_if(World::Get().FindAll<ParticleEmitter>(), [](const ParticleEmitter* emitter) {
      const GameObject* parent = emitter->Object().Parent();
      // A sparkle is recognised by its place: an emitter whose parent is one of the flying cubes.
      // Emitters without a parent, or under other objects, are left out.
      return parent && parent->GetComponent<SingleCubeExplosionScript>();
    });
  };
  EnchantSpell& spell = Spell();
  AbilityController::Instance()->ActivateAbility(&spell, false, false);
  Frames::Run(2);
  EXPECT_GT(breakAndCountSparkles(), 0);
  // The count covers the whole world, so the sparkling cubes of the first break must be gone
  // before the second is counted.
  Frames::RunFor(3);
  EXPECT_EQ(breakAndCountSparkles(), 0);
}

}  // namespace
