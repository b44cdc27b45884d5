/*
 * Checks the rules for a pickaxe's level, damage, critical chance, glow and locked text by calling
 * the controller directly, without a scene. The fixture registers the game's content and prepares
 * the saved pickaxe entries; a test then sets the prestige and levels in the save and compares
 * results with numbers worked out by hand. Prestige drives much of this: the top level is one
 * above it, and it decides which core pickaxe is the strongest, which in turn scales damage below
 * the top level. That strongest pickaxe is cached by the controller, so the order of prestige
 * changes and calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "events/SeasonEntity.h"
#include "mining/BiomeData.h"
#include "mining/BlockSaveData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "progression/AchievementEntity.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

class PickaxeControllerTest : public testing::Test {
 protected:
  // Runs after the members below are built, so the content is already registered when the saved
  // entries are made.
  void SetUp() override { PickaxeController::InitSaveDatas(); }

  // Writes the level straight into the save, past the controller and its upper limit, so a test
  // can set up levels that an unlock would not give.
  static void SetLevel(PickaxeData& pickaxe, int32_t level) { pickaxe.GetPickaxeSaveData(true)->level = level; }
  static void SetPrestige(int32_t level) { SaveData::Instance().prestigeLevel = level; }

  /// Content must be registered before the pickaxes below are read.
  struct Content {
    Content() {
      Frames::UseVirtualClock();
      ContentLoader::RegisterContent();
    }
  };

  // The order of these members matters, as they are built from top to bottom: first the data
  // folder, then the content, and last the references, which follow pointers into that content.
  TemporaryDataDirectory folder;
  Content content;
  PickaxeData& wood = *PickaxeData::OakWoodPickaxe();
  PickaxeData& clay = *PickaxeData::ClayPickaxe();
  PickaxeData& flower = *PickaxeData::FlowerPickaxe();
};

TEST_F(PickaxeControllerTest, DamageIsTheBaseAtTheTopLevelAndShrinksTenfoldALevelBelowIt) {
  // Prestige 3 makes 4 the top level, so the cases below are the top, one level under it and three
  // levels under it.
  SetPrestige(3);
  const PickaxeData& top = *PickaxeController::GetStrongestCorePickaxe();
  // Below the top, damage starts from clay's part of the strongest core pickaxe's base, times 0.9,
  // times the wood base. Each level below then takes a tenth: 0.1 at level 3 and 0.001 at level 1.
  // The 0.9 is widened from a float because that differs slightly from the double 0.9, and the
  // comparison allows almost no difference.
  const double share = clay.baseDamage / top.baseDamage * static_cast<double>(0.9f) * wood.baseDamage;
  struct Case {
    int32_t level;
    double damage;
  };
  for (const Case c : {Case{4, clay.baseDamage}, Case{3, share * 0.1}, Case{1, share * 0.001}}) {
    EXPECT_DOUBLE_EQ(PickaxeController::_getDamage(clay, c.level), c.damage) << "level " << c.level;
  }
}

TEST_F(PickaxeControllerTest, CritStepsStartAtLevelTwoAndEndAtFiveHundred) {
  struct Case {
    int32_t level;
    int step;
  };
  // The cases sit on both sides of a step: level 4 still counts 1 and level 5 counts 2, level 499
  // counts 9 and level 500 counts 10. Beyond that the count stays at 10.
  for (const Case c :
       {Case{1, 0}, Case{2, 1}, Case{4, 1}, Case{5, 2}, Case{19, 3}, Case{499, 9}, Case{500, 10}, Case{9000, 10}}) {
    EXPECT_EQ(PickaxeController::CritStep(c.level), c.step) << "level " << c.level;
  }
  // Level 5 is step 2, so the scalar is added twice to the base chance.
  EXPECT_FLOAT_EQ(PickaxeController::_getCritChance(clay, 5), clay.critChance + 2 * clay.critChanceScalar);
}

TEST_F(PickaxeControllerTest, UnlockingRaisesToTheBestOwnedLevelButNeverPastTheTop) {
  SetPrestige(1);
  const Ref<PickaxeController> controller = PickaxeController::Instance();
  // An older save may hold a level above today's top.
  SetLevel(clay, 6);
  // The best owned level is 6, but prestige 1 caps the top at 2, so the flower pickaxe gets 2.
  controller->UnlockPickaxe(flower, true);
  EXPECT_EQ(PickaxeController::GetLevel(flower), PickaxeData::maxLevel());
  EXPECT_EQ(PickaxeData::maxLevel(), 2);
}

TEST_F(PickaxeControllerTest, UnlockingAgainNeverLowersAnOwnedLevel) {
  // A top well above the levels used here, so the upper limit plays no part in the results.
  SetPrestige(6);
  const Ref<PickaxeController> controller = PickaxeController::Instance();
  PickaxeData& vanity = *PickaxeData::AntiChronosPickaxe();
  ASSERT_TRUE(vanity.isVanity);
  // The vanity pickaxe stands at 5 and the best of the others at 2. Unlocking it again must keep
  // the 5 and not replace it with 2.
  SetLevel(vanity, 5);
  SetLevel(clay, 2);
  controller->UnlockPickaxe(vanity, true);
  EXPECT_EQ(vanity.CurrentLevel(), 5) << "the vanity pickaxe stood above every other owned level";
  controller->UnlockPickaxe(wood, true);
  // Wood takes clay's 2 and not the vanity pickaxe's 5, so a vanity level does not lift the
  // others.
  EXPECT_EQ(wood.CurrentLevel(), 2);
}

TEST_F(PickaxeControllerTest, APrestigeInTheSameBiomeRefreshesTheStrongestCorePickaxe) {
  const Ref<PickaxeController> controller = PickaxeController::Instance();
  // This call works the answer out from the current prestige, while the damage uses the one the
  // controller remembered. The two can differ until the controller is told of a prestige.
  const PickaxeData* before = PickaxeController::GetStrongestCorePickaxe();
  SetPrestige(20);
  const PickaxeData* after = PickaxeController::GetStrongestCorePickaxe();
  ASSERT_NE(before, after) << "a high prestige opens stronger biomes' pickaxes";
  const auto woodDamageWith = [&](const PickaxeData& top) {
    // At prestige 20 the top level is 21, so wood at level 1 is twenty levels below it and loses a
    // factor of ten for each.
    return wood.baseDamage / top.baseDamage * static_cast<double>(0.9f) * std::pow(0.1, 20) * wood.baseDamage;
  };
  EXPECT_DOUBLE_EQ(PickaxeController::_getDamage(wood, 1), woodDamageWith(*before)) << "still the cached pickaxe";
  // Refreshes the remembered pickaxe even though the biome has not changed. Without it the damage
  // would still be scaled by the weaker one.
  controller->OnPrestige();
  EXPECT_DOUBLE_EQ(PickaxeController::_getDamage(wood, 1), woodDamageWith(*after));
}

TEST_F(PickaxeControllerTest, OwningEveryCorePickaxeEarnsItsAchievementOnTheLastUnlock) {
  const Ref<PickaxeController> controller = PickaxeController::Instance();
  const AchievementEntity& allCore = *AchievementEntity::Achievement_AllCorePickaxe();
  const std::vector<PickaxeData*> core = {PickaxeData::GoldPickaxe(), PickaxeData::IronPickaxe(),
                                          PickaxeData::StonePickaxe(), PickaxeData::DiamondPickaxe(),
                                          PickaxeData::RubyPickaxe()};
  // Stops one short of the end, so the last pickaxe is left for the unlock that must earn the
  // achievement.
  for (size_t i = 0; i + 1 < core.size(); ++i) controller->UnlockPickaxe(*core[i], false);
  EXPECT_FALSE(allCore.IsUnlocked()) << "one core pickaxe is still locked";
  controller->UnlockPickaxe(*core.back(), false);
  EXPECT_TRUE(allCore.IsUnlocked());
}

TEST_F(PickaxeControllerTest, GlowTiersFollowEveryNineLevelsAndPicturesWrap) {
  EXPECT_EQ(PickaxeController::GlowColorForLevel(9), Color::White);
  EXPECT_NE(PickaxeController::GlowColorForLevel(10), Color::White);
  // Levels 10 and 18 are the first and last of one tier, so they share a colour; 19 opens the next
  // tier.
  EXPECT_EQ(PickaxeController::GlowColorForLevel(10), PickaxeController::GlowColorForLevel(18));
  EXPECT_NE(PickaxeController::GlowColorForLevel(18), PickaxeController::GlowColorForLevel(19));
  // Nine pictures serve every tier, and the count starts at 1: level 9 shows picture 9, level 10
  // starts over at 1, 18 shows 9 and 19 shows 1.
  for (const auto [level, picture] : {std::pair{9, 9}, {10, 1}, {18, 9}, {19, 1}}) {
    EXPECT_EQ(PickaxeController::GetWrapAroundLevelForGlow(level), picture) << "level " << level;
  }
}

TEST_F(PickaxeControllerTest, ALockedPickaxeSaysHowItIsFoundByTheFirstWayThatFits) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  BiomeSaveData plains;
  plains.id = BiomeData::Plain()->id;
  plains.unlocked = true;
  // Replaces an entry that may already exist for this biome, where a plain insert would leave the
  // old one in place.
  SaveData::Instance().biomeSaveDatas.insert_or_assign(plains.id, plains);
  const auto says = [](const char* term) { return Terms::Get(term); };
  const auto unlockFirst = [](const BiomeData& biome) {
    return Terms::Get("UI_POPUP/PICKAXE_LOCKED_BIOME", {{"NAME", biome.NameLocalized()}});
  };
  PickaxeData& cactus = *PickaxeData::CactusPickaxe();
  PickaxeData& jade = *PickaxeData::JadePickaxe();
  PickaxeData& acid = *PickaxeData::AcidPickaxe();

  EXPECT_EQ(clay.lockedInfoTranslated(), says("UI_POPUP/PICKAXE_LOCKED_STORE")) << "its biome is open";
  EXPECT_EQ(cactus.lockedInfoTranslated(), unlockFirst(*BiomeData::Desert()));
  // Makes sure the biome's name was really put into the text, which comparing two results of the
  // same lookup would not show.
  EXPECT_NE(cactus.lockedInfoTranslated().find(BiomeData::Desert()->NameLocalized()), std::string::npos);
  EXPECT_EQ(jade.lockedInfoTranslated(), says("UI_POPUP/PICKAXE_LOCKED_PRESTIGE")) << "a prestige biome not reached";
  // Exactly the required prestige counts as reached. The biome itself is still locked, so the text
  // moves on to naming it.
  SetPrestige(jade.biomeAffinity->PrestigeRequiredToUnlock);
  EXPECT_EQ(jade.lockedInfoTranslated(), unlockFirst(*jade.biomeAffinity.Get())) << "reached, but still locked";
  EXPECT_EQ(PickaxeData::BroomPickaxe()->lockedInfoTranslated(), says("UI_POPUP/PICKAXE_LOCKED_BOSS"));
  EXPECT_EQ(acid.lockedInfoTranslated(), says("UI_POPUP/PICKAXE_LOCKED_CHEST"));
  // With both ways open the text names the store and the chest together.
  acid.isPurchasable = true;
  EXPECT_EQ(acid.lockedInfoTranslated(), says("UI_POPUP/PICKAXE_LOCKED_STORE_OR_CHEST"));

  // A season's pickaxe outside its season says what the season says.
  SeasonEntity& season = *SeasonEntity::AquaticSeasonEntity();
  season.lockedInfoForPickaxe = TermKey("UI_POPUP/COMING_SOON_BODY_PICKAXE");
  clay.isSeasonal = true;
  clay.seasonEntity = ContentRef<SeasonEntity>(season.id);
  EXPECT_EQ(clay.lockedInfoTranslated(), says("UI_POPUP/COMING_SOON_BODY_PICKAXE"));
  // With the season and the store both taken away, nothing is left to say and the text is empty.
  clay.isSeasonal = false;
  clay.isPurchasable = false;
  EXPECT_EQ(clay.lockedInfoTranslated(), "") << "no way fits";
  // The pickaxe's own text comes before every other.
  cactus.hasCustomLockedInfoTerm = true;
  // The desert is still locked, so without this text the biome message from above would be shown.
  cactus.customLockedInfoTerm = TermKey("UI_POPUP/PICKAXE_LOCKED_CHEST");
  EXPECT_EQ(cactus.lockedInfoTranslated(), says("UI_POPUP/PICKAXE_LOCKED_CHEST"));
}

}  // namespace
