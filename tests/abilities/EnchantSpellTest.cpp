#include <gtest/gtest.h>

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
    game.BlockAddedEvent += {game, [&paid](const BlockData&, int64_t amount) { paid += amount; }};
    BlockLevelManager::Instance()->BlockLevelHit(-1, false, "", true, false);
    Frames::Step(2);
    game.BlockAddedEvent.Clear();
    return paid;
  }
  static bool EffectAlive() { return World::Get().FindFirst<EnchantSpellInit>() != nullptr; }

  MainGame game;
};

TEST_F(EnchantSpellTest, TheEnchantedBlockPaysItsExtraBlocksAndTheNextOneDoesNot) {
  const int64_t plain = BreakOne();
  EnchantSpell& spell = Spell();
  AbilityController::Instance()->ActivateAbility(&spell, false, false);
  Frames::Step(2);
  ASSERT_TRUE(EffectAlive());
  EXPECT_TRUE(spell.IsCurrentlyEnchanted);
  EXPECT_EQ(BreakOne(), plain + 4) << "four extra blocks at the first level";
  EXPECT_FALSE(spell.IsCurrentlyEnchanted);
  Frames::Step(2);
  EXPECT_FALSE(EffectAlive());
  EXPECT_EQ(BreakOne(), plain);
}

TEST_F(EnchantSpellTest, ATemplatesOwnEnchantPaysItsOwnCountUnderItsOwnName) {
  const int64_t plain = BreakOne();
  GameObject& maker = GameObject::Create("Maker");
  auto& helper = maker.AddComponent<BlockEnchantHelper>();
  helper.amountOfBlocksToAdd = 7;
  helper.WhenActivated();
  Frames::Step(2);
  const auto& origins = StatController::GetStatModifiers(Stat::BlockWallBlockAdder);
  EXPECT_TRUE(origins.contains("blockEnchantHelper"));
  EXPECT_EQ(BreakOne(), plain + 7);
  EXPECT_FALSE(StatController::GetStatModifiers(Stat::BlockWallBlockAdder).contains("blockEnchantHelper"));
}

// The motes round the shield are left out at the low setting; the shield itself shows at every one.
TEST_F(EnchantSpellTest, TheShieldsMotesRiseAboveTheLowGraphicsSettingOnly) {
  for (const auto& [quality, motes] : {std::pair{0, false}, {1, true}, {2, true}}) {
    SaveData::Instance().gfxQualitySetting = quality;
    GameObject& effect = *Resources::Instantiate(EnchantSpellInit::TEMPLATE);
    Frames::Step(2);
    GameObject& shield = *effect.Find("Shield");
    EXPECT_TRUE(shield.ActiveInHierarchy()) << quality;
    EXPECT_EQ(shield.Find("Motes")->GetComponent<ParticleEmitter>()->IsEmitting(), motes) << quality;
    Destroy(effect);
    Frames::Step();
  }
}

}  // namespace
