/*
 * Checks that play earns achievements, through three tables of cases run by one parameterised
 * test. For each case a new game is built, a preparation may bring the save to the brink of the
 * goal, the achievement must still be locked, and the play then takes the step that unlocks it.
 * The helpers turn recurring situations, such as a chest, an arrival or an order of glass, into
 * such cases or into steps of them. Two tests at the end walk the content itself, covering the
 * arrival achievements of biomes and the collections of seasons.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/BlockDiscovery.h"
#include "abilities/kinds/HotPotato.h"
#include "abilities/kinds/MagicAnvil.h"
#include "activities/FurnaceEntity.h"
#include "activities/furnace/FurnaceController.h"
#include "activities/furnace/FurnaceManager.h"
#include "activities/vorore/VororeData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/MobData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "engine/core/Clock.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "events/SeasonEntity.h"
#include "events/SeasonManager.h"
#include "events/scrolls/ScrollEventController.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "game/items/PPSItemManager.h"
#include "game/store/GearStoreItem.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/BlockSaveData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/special/BlightedBiome.h"
#include "mining/wall/Block.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "progression/AchievementEntity.h"
#include "progression/SkillEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "progression/artifacts/ArtifactController.h"
#include "progression/artifacts/ArtifactData.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/prestige/PrestigeManagerData.h"
#include "progression/skills/SkillController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "progression/trophies/TrophyController.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"

namespace {

// The ways the game grants the achievements of records, picks per second, collections and chests. Each case readies a
// save in a running game, checks that the achievement is not yet earned, then plays the step that earns it.

const BlockManagerData& Blocks() { return *BlockManagerData::Instance(); }
const PPSItemManagerData& Items() { return *PPSItemManagerData::Instance(); }

/// Blocks broken on the wall.
void Break(const ContentRef<BlockData>& block, int64_t count) {
  // The count is passed both as the amount to add and as the later argument that BuyFromTheStore
  // leaves at 0 when it only stocks up.
  GameData::AddBlockToInventory(*block.Get(), count, true, count, false);
}

/// Long enough for the game's check of the records, every 30 seconds once the first minute is over.
void LetTheRecordsBeChecked() { Frames::Run(150, 0.5); }

// Writes the level straight into the save and so bypasses IncrementItem, the award that
// ArmourSet's play relies on to earn the achievement.
void Own(const PPSItem& item) { item.GetPPSItemSaveData(true)->level = 1; }

/// Every piece of a set but the last; the last is returned.
const PPSItem& OwnAllButTheLast(const std::vector<ContentRef<PPSItem>>& set) {
  // Written as piece + 1 because the size is unsigned and size() - 1 would wrap round on an empty
  // set. The set must still hold at least one piece for back() to be valid. Of four pieces, 0 to 2
  // become owned and 3 is returned.
  for (size_t piece = 0; piece + 1 < set.size(); ++piece) Own(*set[piece].Get());
  return *set.back().Get();
}

/// A chest opening that pays `drops`.
void OpenChest(ChestDrops drops) {
  // Overwrites whatever chest the caller named, so an opening through this helper is of the iron
  // chest. The drops come by value, and an empty ChestDrops serves where only the opening itself
  // matters.
  drops.chestEntity = FEntityManager::Get<ChestEntity>("ironchest");
  GameData::Instance()->handleChestDrops(drops);
}

/// Buys one level through the gear store's row for the item.
void BuyFromTheStore(ItemType kind, const PPSItem& item) {
  PPSItemModel* model = PPSItemManager::Instance()->ModelFor(item);
  GameData::AddBlockToInventory(*item.blockDataCost.Get(), 1'000'000, false, 0, false);
  GearStoreItem row(kind, model);
  // These checks tell a row that is not on sale, or that offers another item, from a purchase that
  // fails. A failed ASSERT leaves only this helper: the test body goes on and reports the
  // achievement as locked too.
  ASSERT_FALSE(row.skipped) << item.id << " is on sale";
  ASSERT_EQ(row.ppsItemModel->ppsItem, &item) << row.ppsItemModel->ppsItem->id << " is on sale instead";
  ASSERT_TRUE(row.AttemptPurchase(false));
}

// One row of the tables below. The test calls prepare, checks that the achievement is locked,
// calls play and checks that it is unlocked. Both functions are called without a test for
// emptiness, and an empty std::function throws, so a case without preparation uses Nothing().
struct GrantCase {
  // Becomes the last part of the test's name, so within a table it must be unique and made of
  // letters, digits or underscores only.
  std::string name;
  std::function<void()> prepare;
  std::function<void()> play;
  std::string achievement;
};

// GoogleTest finds this by its name and the argument's type and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const GrantCase& grant, std::ostream* out) { *out << grant.name; }

std::function<void()> Nothing() {
  return [] {};
}

/// An armour set completed by an award of its last piece, as a chest or a reward gives it.
GrantCase ArmourSet(std::string name, std::vector<ContentRef<PPSItem>> PPSItemManagerData::* set,
                    std::string achievement) {
  // The cases are built when the tests are registered, before any MainGame exists. The set is
  // therefore passed as a pointer to a member and looked up through Items() only when the play
  // runs.
  return {name, Nothing(), [set] { PPSItemManager::IncrementItem(OwnAllButTheLast(Items().*set), 1, false); },
          achievement};
}

/// A pickaxe won from a chest.
GrantCase ChestPickaxe(std::string pickaxe, std::string achievement) {
  // Captured by value, because the play runs long after this function has returned. The id is
  // resolved inside it, once the game and its content are there.
  return {pickaxe, Nothing(),
          [pickaxe] {
            ChestDrops drops;
            drops.genPickaxe = FEntityManager::Get<PickaxeData>(pickaxe);
            ASSERT_NE(drops.genPickaxe, nullptr) << pickaxe;
            OpenChest(drops);
          },
          achievement};
}

class AchievementGrants : public testing::TestWithParam<GrantCase> {
 protected:
  // GoogleTest builds a new fixture object for every case, so each one runs in a game built for it
  // alone.
  MainGame game;
};

TEST_P(AchievementGrants, ThePlayThatReachesTheGoalEarnsTheAchievement) {
  const GrantCase& grant = GetParam();
  const AchievementEntity* achievement = FEntityManager::Get<AchievementEntity>(grant.achievement);
  ASSERT_NE(achievement, nullptr) << grant.achievement;
  grant.prepare();
  // Without this check a preparation that goes too far, or an achievement granted from the start,
  // would let the case pass without its play having done anything.
  ASSERT_FALSE(achievement->IsUnlocked()) << "earned before its goal was reached";
  grant.play();
  EXPECT_TRUE(achievement->IsUnlocked());
}

// The seven cases down to the books feed the records and wait for the periodic check; the ones
// after them are earned by a purchase, an award or a chest, with no wait.
INSTANTIATE_TEST_SUITE_P(
    Table, AchievementGrants,
    testing::Values(GrantCase{"Picks", Nothing(),
                              [] {
                                GameData::Instance()->EarnPicks(100);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_picksonehundred"},
                    GrantCase{"Swings", Nothing(),
                              [] {
                                RecordsController::AddToRecord(Record::LifetimeTrueSwings, 500.0);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_truepicks500"},
                    GrantCase{"Cheese", Nothing(),
                              [] {
                                Break(Blocks().Cheese, 1);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_findcheese"},
                    GrantCase{"Bedrock", Nothing(),
                              [] {
                                Break(Blocks().Bedrock, 1);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_minebedrock"},
                    // The hundredth block counts, and so do blocks spent since: it is what was ever found.
                    GrantCase{"Lapis",
                              [] {
                                // The 99 blocks are found, taken away again and checked, which
                                // must not be enough. The play then adds one, so a single block is
                                // held but the hundredth has been found.
                                Break(Blocks().Lapis, 99);
                                GameData::RemoveBlockFromInventory(*Blocks().Lapis.Get(), 99);
                                // The check runs in the preparation too; otherwise the achievement
                                // could be locked at this point just because nothing had looked at
                                // the record yet.
                                LetTheRecordsBeChecked();
                              },
                              [] {
                                Break(Blocks().Lapis, 1);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_collectlapis100"},
                    GrantCase{"EndStone", [] { Break(Blocks().endStone, 99); },
                              [] {
                                Break(Blocks().endStone, 1);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_collectendstone100"},
                    // The books must all be held at once.
                    GrantCase{"Books",
                              [] {
                                // Three of the four books are at hand when the first check runs;
                                // the play brings the fourth.
                                Break(Blocks().Book, 1);
                                Break(Blocks().CursedBook, 1);
                                Break(Blocks().MagicalBook, 1);
                                LetTheRecordsBeChecked();
                              },
                              [] {
                                Break(Blocks().EnchantedBook, 1);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_allbooks"},
                    // With the clay boots before them in their chain owned, the store offers the cloth boots.
                    GrantCase{"ClothFromTheStore",
                              [] {
                                Own(*FEntityManager::Get<PPSItem>("clay_boots"));
                                for (const auto& piece : Items().allClothArmor) {
                                  if (piece.Get() != Items().clothBoots.Get()) Own(*piece.Get());
                                }
                              },
                              [] { BuyFromTheStore(ItemType::Equipment, *Items().clothBoots.Get()); },
                              "achievement_allarmorcloth"},
                    ArmourSet("Leather", &PPSItemManagerData::allLeatherArmor, "achievement_allarmorleather"),
                    ArmourSet("Chain", &PPSItemManagerData::allChainArmor, "achievement_allarmorchain"),
                    ArmourSet("Iron", &PPSItemManagerData::allIronArmor, "achievement_allarmoriron"),
                    ArmourSet("Gold", &PPSItemManagerData::allGoldArmor, "achievement_allarmorgold"),
                    ArmourSet("Diamond", &PPSItemManagerData::allDiamondArmor, "achievement_allarmordiamond"),
                    ArmourSet("Emerald", &PPSItemManagerData::allEmeraldArmor, "achievement_allarmoremerald"),
                    ArmourSet("Ruby", &PPSItemManagerData::allRubyArmor, "achievement_allarmorruby"),
                    GrantCase{"StoreDiscount",
                              [] {
                                const SkillEntity& discount = *SkillControllerManagerData::Instance()->StoreDiscount();
                                // Each prerequisite gets level 1 and the save gets ten points to
                                // spend, so the only thing left between the player and the
                                // discount is the purchase.
                                for (const auto& before : discount.prerequisites) {
                                  before.Get()->GetSkillTreeSkillSaveData(true)->level = 1;
                                }
                                SaveData::Instance().skillPointsPending = 10;
                              },
                              [] {
                                ASSERT_TRUE(SkillController::Instance()->BuySkill(
                                    *SkillControllerManagerData::Instance()->StoreDiscount()));
                              },
                              "achievement_purchaseitemdiscount"},
                    GrantCase{"PowerCell",
                              [] {
                                // The prestige level and the cell's own biome are set up first,
                                // because the store row built in the play must not be skipped.
                                SaveData::Instance().prestigeLevel = 4;
                                BiomeController::Instance()->UnlockBiome(*Items().powerCell.Get()->biomeData.Get());
                              },
                              [] { BuyFromTheStore(ItemType::BiomeSpecific, *Items().powerCell.Get()); },
                              "achievement_interstellar"},
                    // Found on the wall, counted at the next reckoning of the income, here a chest's.
                    GrantCase{"SpongeAndStarfish",
                              [] {
                                // No records check follows, so both finds stay uncounted until the
                                // chest is opened.
                                Break(Blocks().Sponge, 1);
                                Break(Blocks().Starfishshard, 1);
                              },
                              [] { OpenChest({}); }, "achievement_collectspongeandstarfish"},
                    GrantCase{"FirstChest", Nothing(), [] { OpenChest({}); }, "achievement_chest1"},
                    GrantCase{"TNTInAChest", Nothing(),
                              [] {
                                ChestDrops drops;
                                drops.genChestTreasure = Items().tnt.Get();
                                OpenChest(drops);
                              },
                              "achievement_nearmiss"},
                    ChestPickaxe("stonepickaxe", "achievement_pickaxestone"),
                    ChestPickaxe("ironpickaxe", "achievement_pickaxeiron"),
                    ChestPickaxe("goldpickaxe", "achievement_pickaxegold"),
                    ChestPickaxe("diamondpickaxe", "achievement_pickaxediamond"),
                    ChestPickaxe("emeraldpickaxe", "achievement_pickaxeemerald"),
                    ChestPickaxe("rubypickaxe", "achievement_pickaxeruby"),
                    ChestPickaxe("pumpkinpickaxe", "achievement_pickaxepumpkin"),
                    ChestPickaxe("firepickaxe", "achievement_pickaxefire")),
    [](const testing::TestParamInfo<GrantCase>& info) { return info.param.name; });

/// A biome unlocked beforehand, then set foot in.
GrantCase Arrival(std::string biome, std::string achievement) {
  // Unlocking sits in the preparation, so the check between the two steps also shows that an
  // unlocked biome earns nothing until it is entered.
  return {biome, [biome] { BiomeController::Instance()->UnlockBiome(*FEntityManager::Get<BiomeData>(biome)); },
          [biome] {
            BiomeController& biomes = *BiomeController::Instance();
            Biome* arrival = biomes.GetBiome(FEntityManager::Get<BiomeData>(biome));
            ASSERT_NE(arrival, nullptr) << biome;
            biomes.TravelTo(*arrival);
            Frames::Run(3);
          },
          achievement};
}

// Unlocks the ability on each call and hands back the controller's own object, so helpers can call
// it again instead of keeping a reference. The entity must have an ability in the controller, as
// the result is dereferenced at once.
Ability& AbilityOf(const ContentRef<AbilityEntity>& entity) {
  Ability& ability = *AbilityController::Instance()->GetAbilityForEntity(entity.Get());
  ability.UnlockAbility();
  return ability;
}

/// Fires the ability through the bar's controller and lets it play out.
void Fire(const ContentRef<AbilityEntity>& entity) {
  Ability& ability = AbilityOf(entity);
  // Clears the wait left by an earlier use, which lets PotatoIn and the baked potato case fire a
  // second time at once.
  ability.ResetCoolDown();
  AbilityController::Instance()->ActivateAbility(&ability, false, false);
  Frames::RunFor(3);
}

const ContentRef<AbilityEntity>& HotPotato() { return AbilityManagerData::Instance()->potatoAbility; }

/// The hot potato fired and left to go off untapped.
void FireThePotatoAndLetItGoOff() {
  Ability& potato = AbilityOf(HotPotato());
  potato.SetLevel(1);
  Fire(HotPotato());
  // Fire has already run 3 s. Another full duration and 3 s more carry the potato past its end, so
  // a second one can be put up afterwards.
  Frames::RunFor(potato.TotalDuration() + 3);
}

/// The potato that is up, tapped `taps` times, each once the grow of the tap before has settled.
void TapThePotato(int taps) {
  // The cast to a reference throws if the ability is of another kind, so a mismatch ends the test
  // instead of passing unnoticed.
  auto& potato = dynamic_cast<ExpandingExplosionAbility&>(AbilityOf(HotPotato()));
  ASSERT_TRUE(potato.potato) << "no potato is up";
  ExpandingObject& spud = *potato.potato;
  // The wait comes before the tap, so the function may return with the last growth still running;
  // a caller that needs its result steps on, as the baked potato case does for 1.5 s.
  for (int tap = 0; tap < taps; ++tap) {
    while (spud.IsCurrentlyScaling) Frames::Step();
    spud.Tapped({});
  }
}

/// A hot potato gone off untapped at home, then one fired in `biome`: it turns to a bed there as soon as it is up.
GrantCase PotatoIn(std::string name, std::string biome) {
  return {name,
          [biome] {
            // The first potato goes off where no bed results, so the locked check shows that an
            // explosion alone is not enough. Only then does the player travel, so that the second
            // one comes up in the given biome.
            FireThePotatoAndLetItGoOff();
            BiomeController& biomes = *BiomeController::Instance();
            const BiomeData* data = FEntityManager::Get<BiomeData>(biome);
            ASSERT_NE(data, nullptr) << biome;
            biomes.UnlockBiome(*data);
            biomes.TravelTo(*biomes.GetBiome(data));
            Frames::Run(3);
          },
          [] {
            Fire(HotPotato());
            // Three seconds after firing the potato must still be in use: the achievement belongs
            // to the change into a bed, not to the potato's end.
            ASSERT_TRUE(AbilityOf(HotPotato()).CurrentAbilityState() == AbilityState::InUse) << "it is still up";
          },
          "achievement_abilityexplodebed"};
}

/// A mob beaten `before` times already, then once more.
GrantCase Beaten(std::string name, std::string mob, int32_t before, std::string achievement) {
  // The tracker update counts one defeat on top of the record set here: 9 ocelots become 10, 49
  // creeps become 50, and the hydra goes from 0 to 1. The mob's own data names the record to use.
  return {name,
          [mob, before] { RecordsController::SetRecord(FEntityManager::Get<MobData>(mob)->recordForDefeat, before); },
          [mob] { MobControllerNew::Instance()->UpdateMobTrackers(*FEntityManager::Get<MobData>(mob)); }, achievement};
}

/// Every ascension skill bought to `level` (its top when negative), but the last of them one level short; the play
/// buys that level with crystals.
GrantCase AscensionSkills(std::string name, int32_t level, std::string achievement) {
  // Collects the ascension skills anew at each call, in the order of allSkills. The preparation
  // and the play both take back() as the skill left short, which works only while that order stays
  // the same.
  auto skills = [] {
    std::vector<const SkillEntity*> all;
    for (const SkillEntity* skill : SkillControllerManagerData::Instance()->allSkills) {
      if (dynamic_cast<const AscensionSkillEntity*>(skill)) all.push_back(skill);
    }
    return all;
  };
  auto target = [level](const SkillEntity& skill) { return level < 0 ? skill.maxLevel : level; };
  return {name,
          [skills, target] {
            const auto all = skills();
            ASSERT_FALSE(all.empty());
            // All skills are first raised to their target, then the last is put one below it. For
            // a level of 1 that leaves the last skill at 0; for a negative level each skill's own
            // maximum is the target, and the last stops one short of that.
            for (const SkillEntity* skill : all) skill->GetSkillTreeSkillSaveData(true)->level = target(*skill);
            all.back()->GetSkillTreeSkillSaveData(true)->level = target(*all.back()) - 1;
            AscensionController::AwardAscensionCrystals(1'000'000);
          },
          [skills] { ASSERT_TRUE(SkillController::Instance()->BuySkill(*skills().back())); }, achievement};
}

/// An ascension from the lowest prestige that allows one, after `before` ascensions.
GrantCase Ascend(std::string name, int64_t before, std::string achievement) {
  return {name,
          [before] {
            // Both levels are set directly. With before at 1, the ascension in the play is the
            // second, and the prestige level is exactly the one the data requires.
            AscensionController::SetLevel(before);
            PrestigeController::SetLevel(PrestigeManagerData::Get().PrestigesToAscend);
          },
          [] { ASSERT_TRUE(AscensionController::ExecuteAscension()); }, achievement};
}

/// An artifact of the highest rarity and the given power, as a chest hands it over.
ArtifactData TopArtifact(int32_t power) {
  // Rarities are indices into the weights, so the highest is the size less one; five weights would
  // make it 4. The table must not be empty, or no roll could match.
  const auto top = static_cast<int32_t>(ArtifactManagerData::Get().rarityWeights.size()) - 1;
  // Tries seeds 1, 2, 3 and so on until one rolls the top rarity. The loop has no other end, so
  // that rarity must be one a roll can give.
  for (int32_t seed = 1;; ++seed) {
    ArtifactData artifact = ArtifactData::Roll(seed, power);
    if (artifact.rarity == top) return artifact;
  }
}

const PPSItem& Item(const std::string& id) { return *FEntityManager::Get<PPSItem>(id); }

// The achievements of abilities, mobs, biomes, the ascension and the rest, each earned by the step that earns it.
INSTANTIATE_TEST_SUITE_P(
    More, AchievementGrants,
    testing::Values(
        GrantCase{"TNT", Nothing(), [] { Fire(AbilityManagerData::Instance()->tntAbility); }, "achievement_abilitytnt"},
        PotatoIn("PotatoInTheNether", "nether"), PotatoIn("PotatoInTheEnd", "theend"),
        // The fuse burns down on a bedrock block that the wall holds.
        GrantCase{"TNTOnBedrock", Nothing(),
                  [] {
                    // The bedrock goes up before the TNT is fired, because the case turns on which
                    // block the wall holds when the fuse ends.
                    BiomeController::CurrentBiome()->SetNextBlock(std::make_shared<Block>(Blocks().Bedrock.Get(), 1e9));
                    Fire(AbilityManagerData::Instance()->tntAbility);
                  },
                  "achievement_abilitytntonbedrock"},
        // Neither a potato that went off untapped nor the 112th tap on the next bakes one: the 113th does.
        GrantCase{"BakedPotato",
                  [] {
                    FireThePotatoAndLetItGoOff();
                    Fire(HotPotato());
                    TapThePotato(112);
                  },
                  [] {
                    TapThePotato(1);
                    Frames::RunFor(1.5);
                  },
                  "achievement_abilitybakedpotato"},
        // The five hundredth use counts: the check once ran before the use was.
        GrantCase{"Drill", [] { AbilityOf(AbilityManagerData::Instance()->drillAbility).SetUsages(499); },
                  [] { Fire(AbilityManagerData::Instance()->drillAbility); }, "achievement_abilitydrilluse500"},
        Beaten("Hydra", "mobdata_hydra_parent", 0, "achievement_hydrasofunusualsize"),
        Beaten("TenOcelots", "mobdata_ocelot", 9, "achievement_phygsandmoasnotincluded"),
        Beaten("FiftyCreeps", "mobdata_creep", 49, "achievement_creep50"),
        Arrival("deepcaverns", "achievement_deeperanddarker"), Arrival("blightedplanet", "achievement_blightfall"),
        Arrival("wasteland", "achievement_meltdown"), Arrival("warpedwoods", "achievement_theendofpart6"),
        Arrival("sky", "achievement_weveallseenit"), Arrival("rududozelair", "achievement_didyouknowrududozesmadeof"),
        Arrival("cave", "achievement_biomeunlockcave"),
        // Every other biome that has an arrival achievement is already behind the player.
        GrantCase{"EveryBiome",
                  [] {
                    for (const FEntity* entry : *FEntityManager::GetAllItemsOfType<BiomeData>()) {
                      const auto& biome = static_cast<const BiomeData&>(*entry);
                      const AchievementEntity* arrival = biome.achievementForBiomeUnlock.Get();
                      // Unlocked directly, without a journey. The moon is left out, so its arrival
                      // is the single one missing when the play begins.
                      if (biome.hasAchievementForDiscoveringBiome && arrival && biome.id != "moon") arrival->Unlock();
                    }
                    BiomeController::Instance()->UnlockBiome(*FEntityManager::Get<BiomeData>("moon"));
                  },
                  [] {
                    BiomeController& biomes = *BiomeController::Instance();
                    biomes.TravelTo(*biomes.GetBiome(FEntityManager::Get<BiomeData>("moon")));
                    Frames::Run(3);
                  },
                  "achievement_worldtraveller"},
        Ascend("FirstAscension", 0, "achievement_ascension"),
        Ascend("SecondAscension", 1, "achievement_ididntexpectiteither"),
        AscensionSkills("EveryAscensionSkill", 1, "achievement_deckedout"),
        AscensionSkills("EveryAscensionSkillMastered", -1, "achievement_masterofmastery"),
        GrantCase{"Throne", [] { AscensionController::AwardAscensionCrystals(1'000); },
                  [] {
                    ASSERT_TRUE(SkillController::Instance()->BuySkill(
                        *AscensionSkillEntity::AscensionSkill_ThroneOfAscension()));
                  },
                  "achievement_enthroned"},
        GrantCase{"PrestigeEight", [] { PrestigeController::SetLevel(7); },
                  [] {
                    // The level is raised before the event, so that listeners find 8 already in
                    // place. The preparation sets 7 without raising the event.
                    PrestigeController::SetLevel(8);
                    PrestigeController::PrestigeEvent();
                  },
                  "achievement_prestige8"},
        GrantCase{"AsteroidKey", Nothing(), [] { PPSItemManager::IncrementItem(Item("pps_asteroidkey"), 1, false); },
                  "achievement_craftasteroidkey"},
        GrantCase{"CeremonialRobes", Nothing(),
                  [] { PPSItemManager::IncrementItem(Item("pps_biome_ceremonialrobes"), 1, false); },
                  "achievement_regalrobes"},
        GrantCase{"ChargedGunpowder", [] { Break(ContentRef<BlockData>("gunpowdercharged"), 99); },
                  [] {
                    Break(ContentRef<BlockData>("gunpowdercharged"), 1);
                    LetTheRecordsBeChecked();
                  },
                  "achievement_betterthanguns"},
        GrantCase{"EighthScroll", [] { RecordsController::SetRecord(Record::ScrollsFound, 7); },
                  [] { ScrollEventController::EarnScrollPlacement("scroll_test"); },
                  "achievement_unlockinfinityscroll"},
        GrantCase{"StrongestArtifact",
                  [] { ASSERT_TRUE(ArtifactController::Instance()->AddNewArtifact(TopArtifact(24))); },
                  [] { ASSERT_TRUE(ArtifactController::Instance()->AddNewArtifact(TopArtifact(25))); },
                  "achievement_legendaryartifact25"},
        // A day away, paid on return; half a day earns nothing.
        GrantCase{"ADayAway",
                  [] {
                    Own(*Items().ppsItemForTutorial.Get());
                    // Being away pays only if there is an income, so an item is owned and the
                    // picks per second are worked out anew before the game is paused.
                    GameData::Instance()->updatePPS();
                    // The clock moves between pause and resume, which makes the time count as
                    // absence rather than play. 43,200 s are twelve hours, and the play repeats
                    // the steps with 86,400 s, a full day.
                    World::Get().Pause();
                    Clock::Advance(43'200);
                    World::Get().Resume();
                    Frames::RunFor(1.5);
                  },
                  [] {
                    World::Get().Pause();
                    Clock::Advance(86'400);
                    World::Get().Resume();
                    Frames::RunFor(1.5);
                  },
                  "achievement_idlerthanidle"},
        GrantCase{"HundredthChest", [] { RecordsController::SetRecord(Record::ChestsOpened, 99); },
                  [] { OpenChest({}); }, "achievement_chest100"},
        GrantCase{"MillionBlocks", Nothing(),
                  [] {
                    Break(Blocks().Lapis, 1'000'000);
                    LetTheRecordsBeChecked();
                  },
                  "achievement_blocksonemillion"},
        GrantCase{"HundredBillionPicks", Nothing(),
                  [] {
                    GameData::Instance()->EarnPicks(1e11);
                    LetTheRecordsBeChecked();
                  },
                  "achievement_picksonehundredbillion"},
        GrantCase{"TenThousandSwings", Nothing(),
                  [] {
                    RecordsController::AddToRecord(Record::LifetimeTrueSwings, 10'000.0);
                    LetTheRecordsBeChecked();
                  },
                  "achievement_truepicks10000"}),
    [](const testing::TestParamInfo<GrantCase>& info) { return info.param.name; });

/// Arrived in the blighted planet, whose purity the play then raises.
BlightedBiome& TheBlightedPlanet() {
  BiomeController& biomes = *BiomeController::Instance();
  const auto* planet = FEntityManager::Get<BiomeData>("blightedplanet");
  biomes.UnlockBiome(*planet);
  biomes.TravelTo(*biomes.GetBiome(planet));
  Frames::Run(3);
  // The cast holds only after the journey, when the current biome is the blighted one; on another
  // kind of biome it throws.
  return dynamic_cast<BlightedBiome&>(*BiomeController::CurrentBiome());
}

/// A VorOre built of three blocks, each at hand with the badges it costs.
GrantCase VorOre(std::string name, std::string top, std::string middle, std::string base, std::string achievement) {
  return {name, Nothing(),
          [top, middle, base] {
            Break(Blocks().PapaDovuzBadge, VororeData::BADGE_PRICE);
            // Goes slot by slot, so a block named twice is given twice: the case built of
            // wintercandy, toycave and toycave gets one of the first and two of the second.
            for (const std::string* id : {&top, &middle, &base}) Break(ContentRef<BlockData>(*id), 1);
            // The return type is spelt out because a lambda otherwise returns by value, and the
            // block would be a copy, not the content's own entity.
            const auto block = [](const std::string& id) -> const BlockData& {
              return *FEntityManager::Get<BlockData>(id);
            };
            ASSERT_TRUE(BuildVorOre(block(top), block(middle), block(base)).paid);
          },
          achievement};
}

/// Starts a glass order in each furnace given, with the sand and coal it needs.
void SmeltGlass(size_t furnaces) {
  const auto& all = FurnaceManager::Instance()->furnaceControllers();
  // Stops before the loop if fewer furnaces exist than asked for, as the loop indexes them from 0
  // upwards.
  ASSERT_GE(all.size(), furnaces);
  const BlockData& glass = *FEntityManager::Get<BlockData>("glass");
  for (size_t i = 0; i < furnaces; ++i) {
    Break(ContentRef<BlockData>("sand"), 4);
    Break(ContentRef<BlockData>("coal"), 1);
    ASSERT_TRUE(all[i]->ConvertNum(&glass, 1)) << all[i]->furnaceEntity->id;
  }
}

/// A rare block of the plains' wall.
const BlockData& RareBlock() {
  // Takes the first block flagged as rare in the content's order. The function returns a reference
  // and has no value for finding none, so it throws, which GoogleTest reports as a failure of the
  // running test.
  for (const FEntity* entry : *FEntityManager::GetAllItemsOfType<BlockData>()) {
    const auto& block = static_cast<const BlockData&>(*entry);
    if (block.isRareBlock) return block;
  }
  throw std::logic_error("the content has no rare block");
}

BlockDiscoveryAbility& Discovery() {
  return dynamic_cast<BlockDiscoveryAbility&>(AbilityOf(AbilityManagerData::Instance()->blockDiscoveryAbility));
}

// The achievements that features grant at their own moment.
INSTANTIATE_TEST_SUITE_P(
    Features, AchievementGrants,
    testing::Values(
        GrantCase{"CriticalChance", Nothing(),
                  [] { StatController::UpdatePlayerStat(Stat::CriticalChance, "test", 300, false); },
                  "achievement_plusultra"},
        GrantCase{"PickaxePower", Nothing(), [] { PickaxePowerController::SetState(PowerState::Active); },
                  "achievement_onfire"},
        GrantCase{"FireworkPower",
                  [] {
                    PickaxeData& fireworks = *PickaxeData::FireworkPickaxe();
                    // The pickaxe must be unlocked and in use before its power is switched on: the
                    // same switch in the case above, made without this step, is there for a
                    // different achievement.
                    PickaxeController::Instance()->UnlockPickaxe(fireworks, false);
                    PickaxeController::SetActivePickaxe(fireworks);
                    Frames::Run(3);
                  },
                  [] { PickaxePowerController::SetState(PowerState::Active); }, "achievement_fireworks"},
        GrantCase{"Purity", [] { TheBlightedPlanet().SetPurityValue(0.9F); },
                  [] { dynamic_cast<BlightedBiome&>(*BiomeController::CurrentBiome()).SetPurityValue(1); },
                  "achievement_cleanasawhistle"},
        GrantCase{"MaxedTrophy",
                  [] {
                    const TrophyData& bunny = TrophyController::Get(TrophyType::Bunny);
                    // One win short of the last level's requirement; the win in the play closes
                    // the gap. Taking the number from the trophy's data keeps the case right if
                    // the requirement changes.
                    RecordsController::SetRecord(bunny.WinRecord, bunny.Levels.back().WinRequirement - 1);
                  },
                  [] {
                    TrophyController::Instance()->BossWinCompleted(*BossControllerNew::GetBossData(BossType::Bunny));
                    Frames::Run(10);
                  },
                  "achievement_trophyhunter"},
        GrantCase{
            "FirstCreep", Nothing(),
            [] { MobControllerNew::Instance()->UpdateMobTrackers(*FEntityManager::Get<MobData>("mobdata_creep")); },
            "achievement_creep1"},
        VorOre("LegendaryVorOre", "wintercandy", "toycave", "toycave", "achievement_eventwintervororebuilder"),
        VorOre("PearlVorOre", "duskstone", "dawnstone", "pearl", "achievement_eventwinterrememberpearl"),
        GrantCase{"FiveThousandSmelts", [] { RecordsController::SetRecord(Record::FurnaceCrafts, 4'999); },
                  [] {
                    SmeltGlass(1);
                    // SmeltGlass fills furnaces from the first on, so front() is the one that was
                    // just given its order. Completing it raises the record from 4,999 to 5,000.
                    FurnaceManager::Instance()->furnaceControllers().front()->CompleteCurrentOperation(1);
                  },
                  "achievement_furnacecraft5000"},
        GrantCase{"EveryFurnaceWorking", Nothing(),
                  [] {
                    SmeltGlass(FurnaceManager::Instance()->furnaceControllers().size());
                    Frames::RunFor(2);
                  },
                  "achievement_furnacetorio"},
        GrantCase{"FourPotions", Nothing(),
                  [] {
                    const AbilityManagerData& abilities = *AbilityManagerData::Instance();
                    for (const auto* potion : {&abilities.luckPotionAbility, &abilities.critChancePotionAbility,
                                               &abilities.ppsBoostPotion, &abilities.potionOfStrengthAbility}) {
                      // The potions are started one after another with no frame between them. Fire
                      // would let 3 s pass after each, and here all four should be in effect at
                      // the same moment.
                      Ability& ability = AbilityOf(*potion);
                      ability.ResetCoolDown();
                      AbilityController::Instance()->ActivateAbility(&ability, false, false);
                    }
                    Frames::Step();
                  },
                  "achievement_abilityallpotionsuse"},
        GrantCase{"FirstDupe", [] { RecordsController::SetRecord(Record::FurnaceDupes, 1); },
                  [] {
                    // The dupe already stands in the record; completing a smelt gives the game the
                    // occasion to grant the achievement for it.
                    SmeltGlass(1);
                    FurnaceManager::Instance()->furnaceControllers().front()->CompleteCurrentOperation(1);
                  },
                  "achievement_furnaceatomicdupe"},
        // A pile of a thousand asks first; confirmed, its one fall breaks them all.
        GrantCase{"ThousandAnvils",
                  [] {
                    Ability& anvil = AbilityOf(AbilityManagerData::Instance()->anvilAbility);
                    AbilityController::Instance()->EquipAbility(&anvil, nullptr, "abilityslot2");
                    anvil.SetStackableUsageLevel(LightningStrikeAbility::ACHIEVEMENT_FROM);
                  },
                  [] {
                    // Activated directly rather than through Fire, as the ability first opens a
                    // confirmation. The frames let that screen come up, and it is asserted before
                    // its button is pressed; the 8 s after that leave time for the fall.
                    AbilityOf(AbilityManagerData::Instance()->anvilAbility).ActivateAbility(false, false);
                    Frames::Run(3);
                    UIScreen* asked =
                        UIScreenManager::Instance()->GetActiveScreenInStack(LightningStrikeAbility::CONFIRM_SCREEN);
                    ASSERT_NE(asked, nullptr);
                    asked->Object().GetComponent<UISimplePopup>()->OnOkayButton();
                    Frames::RunFor(8);
                  },
                  "achievement_abilityanvil1000"},
        // A plain block put on the wall earns nothing; a rare one does.
        GrantCase{"RareBlockDiscovered",
                  [] {
                    Discovery().StartEffectForBlock(*Blocks().clay.Get());
                    Frames::RunFor(0.5);
                  },
                  [] {
                    Discovery().StartEffectForBlock(RareBlock());
                    Frames::RunFor(0.5);
                  },
                  "achievement_abilityfindrareblock"},
        GrantCase{"RareBlockEnchanted",
                  [] { BiomeController::CurrentBiome()->SetNextBlock(std::make_shared<Block>(&RareBlock(), 1e9)); },
                  [] {
                    AbilityController::Instance()->ActivateAbility(
                        &AbilityOf(AbilityManagerData::Instance()->enchantAbility), false, false);
                    Frames::Step(2);
                  },
                  "achievement_multiplyrareblockenchant"},
        GrantCase{"CritPotionCrits", [] { RecordsController::SetRecord(Record::CritPotionCrits, 10'000); },
                  [] { Fire(AbilityManagerData::Instance()->critChancePotionAbility); },
                  "achievement_abilitycritpotion10000"}),
    [](const testing::TestParamInfo<GrantCase>& info) { return info.param.name; });

// Every biome with an arrival achievement can be reached and earns it on arrival, the last one the traveller's too.
TEST(EveryAchievementOfItsKind, EachBiomeWithAnArrivalAchievementGrantsItOnArrival) {
  // One game serves all the biomes here, unlike in the tables, because the traveller's achievement
  // depends on the arrivals adding up.
  MainGame game;
  BiomeController& biomes = *BiomeController::Instance();
  std::vector<const BiomeData*> arrivals;
  for (const FEntity* entry : *FEntityManager::GetAllItemsOfType<BiomeData>()) {
    const auto& biome = static_cast<const BiomeData&>(*entry);
    if (biome.hasAchievementForDiscoveringBiome && biome.achievementForBiomeUnlock.Get()) arrivals.push_back(&biome);
  }
  // Guards the loop: with no or few biomes in the list the checks inside it would hardly run and
  // the test would say little.
  ASSERT_GE(arrivals.size(), 20u);
  const AchievementEntity& traveller = *AchievementEntity::Achievement_WorldTraveller();
  for (const BiomeData* biome : arrivals) {
    // Asked before each journey, the last included, so the traveller's achievement may not come
    // before the final arrival.
    EXPECT_FALSE(traveller.IsUnlocked()) << "before " << biome->id;
    biomes.UnlockBiome(*biome);
    Biome* place = biomes.GetBiome(biome);
    ASSERT_NE(place, nullptr) << biome->id;
    biomes.TravelTo(*place);
    Frames::Run(3);
    EXPECT_TRUE(biome->achievementForBiomeUnlock.Get()->IsUnlocked()) << biome->id;
  }
  EXPECT_TRUE(traveller.IsUnlocked());
}

// Every season with a collection achievement grants it once its items and pickaxes are all the player's.
TEST(EveryAchievementOfItsKind, EachSeasonsCollectionGrantsItsAchievement) {
  MainGame game;
  int seasons = 0;
  for (const SeasonEntity* season : SeasonManagerData::seasonEntities()) {
    const AchievementEntity* collection = season->achievementEntityForUnlockingItems.Get();
    // Both the flag and the achievement itself are needed, so a season with only one of them is
    // passed over and not counted.
    if (!season->hasAchievementForUnlockingAllItems || !collection) continue;
    ++seasons;
    EXPECT_FALSE(collection->IsUnlocked()) << season->id;
    for (PPSItemModel* item : PPSItemManager::Instance()->GetSeasonalItemsForSeason(season)) {
      item->ppsItem->GetPPSItemSaveData(true)->level = 1;
    }
    // A season may count its items alone. For the others the pickaxes have to be unlocked too
    // before the check.
    if (!season->onlyCountPPSItemsForAchievement) {
      for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatasForSeason(season)) {
        PickaxeController::Instance()->UnlockPickaxe(*pickaxe, false);
      }
    }
    // The levels were written straight into the save, so the check is called by hand.
    SeasonManager::CheckForAchievements();
    EXPECT_TRUE(collection->IsUnlocked()) << season->id;
  }
  // The count shows that the loop did not skip seasons it should have tested; a new season with a
  // collection has to be added to it.
  EXPECT_EQ(seasons, 4);
}

}  // namespace
