/*
 * Tells the loader which content classes exist and what each is based on, then lets the families
 * register, then ties each configuration class to a resource path and a function that loads it.
 * `ContentLoader::RegisterContent` runs this before it registers the content registry, because
 * `LoadFolder` reads just the kinds and families that are known by then. A new content class or
 * configuration class needs its own line here before data can use it.
 */
#include "content/ContentKinds.h"

#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/StatusEffectEntity.h"
#include "abilities/kinds/Beast.h"
#include "abilities/kinds/BlockDiscovery.h"
#include "abilities/kinds/Bucket.h"
#include "abilities/kinds/BufferAndReload.h"
#include "abilities/kinds/Drill.h"
#include "abilities/kinds/EnchantSpell.h"
#include "abilities/kinds/FrostAura.h"
#include "abilities/kinds/GasCompressor.h"
#include "abilities/kinds/HotPotato.h"
#include "abilities/kinds/MagicAnvil.h"
#include "abilities/kinds/MobAbilities.h"
#include "abilities/kinds/PotionAbilities.h"
#include "abilities/kinds/StatusEffectStrength.h"
#include "abilities/kinds/TNT.h"
#include "abilities/kinds/Teleport.h"
#include "abilities/kinds/TimeAbility.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "activities/FurnaceEntity.h"
#include "activities/MythicalMachinePPSItem.h"
#include "activities/fishing/AquaticController.h"
#include "activities/machines/MythicalManagerData.h"
#include "activities/vorore/VororeData.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/BossManagerData.h"
#include "chests_bosses/BossPPSItem.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/MobData.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ChestMemory.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "content/ContentLoader.h"
#include "content/Families.h"
#include "engine/core/Paths.h"
#include "events/SeasonEntity.h"
#include "events/buff/BuffEventController.h"
#include "events/dailyrewards/DailyRewardEntity.h"
#include "events/goals/SeasonalGoalData.h"
#include "events/missions/GoalData.h"
#include "events/scrolls/ScrollEventController.h"
#include "events/teams/TeamDefinition.h"
#include "game/GameManagerData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/effects/BiomeLook.h"
#include "mining/inventory/CommonData.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/creator/CustomPickaxeDisplay.h"
#include "pickaxes/creator/PickaxeCreatorControllerData.h"
#include "progression/AchievementEntity.h"
#include "progression/SkillEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "tutorials/TutorialEntity.h"

namespace {

// Two names are at work: `T::Path()` is the key under which the resources store knows the asset,
// and the class name selects the configuration inside `data/config`. For `MobManagerData` the
// loader is asked for the name "MobManagerData" in that folder.
template <class T>
void RegisterConfig() {
  // Taken from the type itself, so renaming a configuration class also changes the name that is
  // looked for in the data.
  const std::string name = TypeName<T>();
  // The name is captured by copy: the store keeps the function after this call has returned, when
  // the local string is gone.
  Resources::RegisterAsset<T>(T::Path(),
                              [name] { return ContentLoader::LoadConfig<T>(Paths::Asset("data/config"), name); });
}

}  // namespace

// The order of the kinds matters to the loader, which walks them in the order of registration.
// Within one content file the entries are therefore added to the registry kind by kind in this
// order, not in the order in which the file lists them. When two entries of a file clash over an
// id, the kind further down is the one reported as coming too late.
void RegisterContentKinds() {
  using ContentLoader::RegisterKind;
  // The second type is the base of the first. Each base other than `FEntity` is registered above
  // the kinds that build on it; keep to this when adding a kind.
  RegisterKind<PPSItem, FEntity>();
  RegisterKind<BossPPSItem, PPSItem>();
  RegisterKind<MythicalMachinePPSItem, PPSItem>();
  RegisterKind<PPSEquipmentData, FEntity>();
  // Ids are shared by all kinds, not counted per kind: a block and a biome that were both called
  // "plain" would stop the load with an error, even when they stand in different files.
  RegisterKind<BlockData, FEntity>();
  RegisterKind<RunicBlockData, BlockData>();
  RegisterKind<ArtifactBlockData, BlockData>();
  RegisterKind<AscensionBlockData, BlockData>();
  RegisterKind<BiomeData, FEntity>();
  RegisterKind<PlainBiomeData, BiomeData>();
  RegisterKind<TundraBiomeData, BiomeData>();
  RegisterKind<RududozeBiomeData, BiomeData>();
  RegisterKind<SunBiomeData, BiomeData>();
  RegisterKind<BlightedBiomeData, BiomeData>();
  RegisterKind<PickaxeData, FEntity>();
  RegisterKind<CustomPickaxeData, PickaxeData>();
  // The ability kinds form a flat group: each one below names `AbilityEntity` itself as its base.
  // That holds for `MainBeastAbilityEntity` too, which is not based on `BeastAbilityEntity`.
  RegisterKind<AbilityEntity, FEntity>();
  RegisterKind<DrillAbilityEntity, AbilityEntity>();
  RegisterKind<TNTAbilityEntity, AbilityEntity>();
  RegisterKind<BuffAbilityEntity, AbilityEntity>();
  RegisterKind<TimeAbilityEntity, AbilityEntity>();
  RegisterKind<FrostAuraAbilityEntity, AbilityEntity>();
  RegisterKind<StatusEffectStrengthAbilityEntity, AbilityEntity>();
  RegisterKind<ExpandingExplosionAbilityEntity, AbilityEntity>();
  RegisterKind<GasCompressorEntity, AbilityEntity>();
  RegisterKind<BucketAbilityEntity, AbilityEntity>();
  RegisterKind<EnchantSpellEntity, AbilityEntity>();
  RegisterKind<BlockDiscoveryAbilityEntity, AbilityEntity>();
  RegisterKind<BlockRandomizerAbilityEntity, AbilityEntity>();
  RegisterKind<LightningStrikeAbilityEntity, AbilityEntity>();
  RegisterKind<SnowballAbilityEntity, AbilityEntity>();
  RegisterKind<MobDiscoveryAbilityEntity, AbilityEntity>();
  RegisterKind<TeleportAbilityEntity, AbilityEntity>();
  RegisterKind<BeastAbilityEntity, AbilityEntity>();
  RegisterKind<MainBeastAbilityEntity, AbilityEntity>();
  RegisterKind<ReloadAbilityEntity, AbilityEntity>();
  RegisterKind<ReloadShortAbilityEntity, AbilityEntity>();
  RegisterKind<AllStatPotionAbilityEntity, AbilityEntity>();
  RegisterKind<LuckPotionAbilityEntity, AbilityEntity>();
  RegisterKind<PotionCritAbilityEntity, AbilityEntity>();
  RegisterKind<DamageBoostAbilityEntity, AbilityEntity>();
  RegisterKind<PPSBoostAbilityEntity, AbilityEntity>();
  RegisterKind<AbilitySlotEntity, FEntity>();
  RegisterKind<StatusEffectEntity, FEntity>();
  RegisterKind<ChestEntity, FEntity>();
  RegisterKind<ChestSlotEntity, FEntity>();
  RegisterKind<ChestMemoryEntity, FEntity>();
  // `MobManagerData::GetAllMobData` collects the registered entries of this type, so a mob defined
  // as content shows up there without being named in `mobDataList`.
  RegisterKind<MobData, FEntity>();
  RegisterKind<BossData, FEntity>();
  RegisterKind<SeasonEntity, FEntity>();
  RegisterKind<BlockGroupEntity, FEntity>();
  RegisterKind<DailyRewardEntity, FEntity>();
  RegisterKind<BlockDailyRewardEntity, DailyRewardEntity>();
  RegisterKind<ChestDailyRewardEntity, DailyRewardEntity>();
  RegisterKind<RareBlockDailyRewardEntity, DailyRewardEntity>();
  RegisterKind<FurnaceEntity, FEntity>();
  RegisterKind<FurnaceAutoSlotEntity, FEntity>();
  RegisterKind<AchievementEntity, FEntity>();
  RegisterKind<SkillTreeEntity, FEntity>();
  // The one chain here with three steps above `FEntity`: the five special skills at its end build
  // on `AscensionSkillEntity`, which builds on `SkillEntity`. The middle class has to stay between
  // the two.
  RegisterKind<SkillEntity, FEntity>();
  RegisterKind<AscensionSkillEntity, SkillEntity>();
  RegisterKind<AddedChestSlotAscensionSkillEntity, AscensionSkillEntity>();
  RegisterKind<AscensionAbilitySlotSkillEntity, AscensionSkillEntity>();
  RegisterKind<MasterOfTheMarketAscensionSkillEntity, AscensionSkillEntity>();
  RegisterKind<MasterofRoadsandPortalsAscensionSkillEntity, AscensionSkillEntity>();
  RegisterKind<PearlCollectorAscensionSkillEntity, AscensionSkillEntity>();
  RegisterKind<TutorialEntity, FEntity>();
  // Families are not entries but make them. They expand after the plain entries of every file are
  // in the registry, so the entries they make can refer to any kind above, and an id they make
  // must not be taken by a plain entry.
  RegisterFamilies();

  // From here on come configurations, one object for each class. They are loaded from
  // `data/config` through `LoadConfig`, not from `data/content` through `LoadFolder`, and so take
  // no part in the shared ids or in the order of kinds above.
  RegisterConfig<PPSItemManagerData>();
  RegisterConfig<PPSEquipmentManagerData>();
  RegisterConfig<BlockManagerData>();
  RegisterConfig<CommonData>();
  RegisterConfig<BiomeManagerData>();
  RegisterConfig<BiomeEffectData>();
  RegisterConfig<PickaxeControllerData>();
  RegisterConfig<PickaxeCreatorControllerData>();
  RegisterConfig<CustomPickaxeDisplayManagerData>();
  RegisterConfig<SkillControllerManagerData>();
  RegisterConfig<AbilityManagerData>();
  RegisterConfig<StatusEffectManagerData>();
  RegisterConfig<MobManagerData>();
  RegisterConfig<MythicalManagerData>();
  RegisterConfig<AquaticData>();
  RegisterConfig<VororeData>();
  // Registered by hand because its key is put together from `DEFAULT_PATH` and the class name,
  // while `RegisterConfig` takes the key from `T::Path()`. Both the key and the name passed to
  // `LoadConfig` are literals here, so a renamed class needs both changed as well.
  Resources::RegisterAsset<NetherAquaticData>(std::string(NetherAquaticData::DEFAULT_PATH) + "NetherAquaticData", [] {
    return ContentLoader::LoadConfig<NetherAquaticData>(Paths::Asset("data/config"), "NetherAquaticData");
  });
  RegisterConfig<BossManagerData>();
  RegisterConfig<ChestManagerData>();
  RegisterConfig<ChestMemoryManagerData>();
  RegisterConfig<DailyRewardManagerData>();
  RegisterConfig<SeasonalGoalManagerData>();
  RegisterConfig<GoalDataSO>();
  RegisterConfig<BuffEventControllerData>();
  RegisterConfig<ScrollEventData>();
  RegisterConfig<EventTeamConfigScriptableObject>();
  RegisterConfig<TutorialManagerData>();
  RegisterConfig<AchievementManagerData>();
  RegisterConfig<GameManagerData>();
}
