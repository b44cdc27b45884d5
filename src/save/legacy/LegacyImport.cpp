// The import of an old save record into a new save: the record is upgraded in place first, then mapped field by
// field and feature by feature. Nothing is loaded or written here; the caller decides what becomes of the result.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "activities/FurnaceEntity.h"
#include "activities/machines/MythicalBlockController.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ChestMemory.h"
#include "engine/core/TypeName.h"
#include "engine/data/Archive.h"
#include "engine/data/DataError.h"
#include "events/SeasonEntity.h"
#include "events/dailyrewards/DailyRewardEntity.h"
#include "foundation/FEntityManager.h"
#include "foundation/ItemDefinition.h"
#include "foundation/ItemManager.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "progression/SkillEntity.h"
#include "save/SaveData.h"
#include "save/legacy/EncryptPrefs.h"
#include "save/legacy/LegacyMigrations.h"
#include "tutorials/TutorialEntity.h"

namespace {

// 100-nanosecond steps from 1601 to 1970.
constexpr int64_t WINDOWS_EPOCH_OFFSET = 116'444'736'000'000'000;

/// Unix seconds of a file time written in decimal; none when the text is no number.
std::optional<int64_t> FileTimeSeconds(const std::optional<std::string>& text) {
  // Both an absent field and a text that does not parse end as no value, so the caller keeps
  // whatever date the new save already has.
  if (!text) return std::nullopt;
  int64_t ticks = 0;
  // The parse has to consume the whole text: "123x" stops before the x and is refused, as are an
  // empty text and a number too large for 64 bits.
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), ticks);
  if (error != std::errc() || end != text->data() + text->size() || text->empty()) return std::nullopt;
  // The subtraction happens in double, which near these magnitudes is exact to about 16 ticks, far
  // finer than the second it is rounded to. For example 116444736015000000 ticks lie 15000000
  // after 1970, which is 1.5 seconds and rounds to 2.
  return static_cast<int64_t>(std::llround((static_cast<double>(ticks) - WINDOWS_EPOCH_OFFSET) / 1e7));
}

// Moves the list out of the record, so a field can be taken with its contents once; a later read
// finds it present but emptied. An absent list gives an empty one, which lets callers loop without
// a check.
template <class T>
std::vector<T> TakeList(LegacyArray<T>& list) {
  return list ? std::move(*list) : std::vector<T>{};
}

// Reads one element from an array that may be absent or shorter than its siblings; the missing
// element reads as zero, false or the type's other default. Used where arrays run in parallel and
// a short one is acceptable.
template <class T>
T ValueAt(const LegacyArray<T>& list, size_t index) {
  return list && index < list->size() ? (*list)[index] : T{};
}

/// The id of the definition a content reference names; empty when it names none.
template <class T>
std::string IdOf(const ContentRef<T>& ref) {
  const T* entity = ref.Get();
  return entity ? entity->id : std::string();
}

// Turns an old block number into today's definition in two steps, number to id and id to entity. A
// number with no id gives null, and callers must check for it before they use the result.
const BlockData* LegacyBlock(int32_t legacyNumber) {
  const std::string& id = LegacyContent::BlockId(legacyNumber);
  return id.empty() ? nullptr : FEntityManager::Get<BlockData>(id);
}

// The same two steps for pickaxes: null stands for a number that no longer names a pickaxe, and
// callers skip it or fall back.
const PickaxeData* LegacyPickaxeData(int32_t legacyNumber) {
  const std::string& id = LegacyContent::PickaxeId(legacyNumber);
  return id.empty() ? nullptr : FEntityManager::Get<PickaxeData>(id);
}

/// Adds under a key that must be new: a second record of one key means the old save contradicts itself.
template <class Map, class Value>
void Add(Map& map, std::string key, Value value) {
  // An existing entry is never overwritten; the import stops with an error instead. Maps that may
  // already hold defaults therefore have to be cleared before they are filled through here, and
  // lists where repeats are acceptable use insert_or_assign or try_emplace.
  if (!map.try_emplace(key, std::move(value)).second)
    throw DataError("the old save holds \"" + key + "\" twice in its " + TypeName<Value>() + "s");
}

// Reads a JSON text that was stored inside a field of the record. An absent or empty text leaves
// the target untouched, the same outcome as a text that fails to read.
template <class T>
void ParsePayload(const std::optional<std::string>& text, std::unique_ptr<T>& target) {
  if (!text || text->empty()) return;
  try {
    // Parsing goes into a fresh object that replaces the target once it has read completely, so a
    // failure halfway cannot leave a partly filled payload behind.
    auto parsed = std::make_unique<T>();
    FromJson(*text, *parsed, JsonOptions::Save(), "old payload");
    target = std::move(parsed);
  } catch (const std::exception&) {
    // A payload that does not read leaves the default, as the old game did.
  }
}

// Copies the three typed lists of records into maps. When one key occurs twice, the later entry
// replaces the earlier one instead of raising an error.
void ImportRecords(EncryptPrefs& record, SaveData& save) {
  for (const auto& entry : TakeList(record.RecordIntList))
    save.recordIntDictionary.insert_or_assign(entry.rEnum, entry.rDat);
  for (const auto& entry : TakeList(record.RecordDoubleList))
    save.recordDoubleDictionary.insert_or_assign(entry.rEnum, entry.rDat);
  for (const auto& entry : TakeList(record.RecordStringList))
    save.recordStringDictionary.insert_or_assign(entry.rEnum, entry.rDat);
}

/// The old extra artifact slots came from the skill tree or the ender shop; each unlocked one stays open. Runs after
/// the plain fields, whose slot count it may raise.
void ImportArtifactSlots(EncryptPrefs& record, SaveData& save) {
  // Counts distinct slots, not list entries: it grows only when an id was newly inserted, so a
  // slot listed twice counts once.
  int32_t extraSlots = 0;
  for (const auto& slot : TakeList(record.ArtifactAdditionalSlots)) {
    if (!slot.IsUnlocked) continue;
    // The id is built from the enumeration's name in lower case, so renaming a member of that
    // enumeration would change the ids produced here.
    std::string id = "artifactslot_" + std::string(EnumName(slot.originSlot));
    // The parameter is an unsigned char because tolower has undefined behaviour for negative
    // values, which a plain char can hold.
    std::ranges::transform(id, id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (save.artifactSlotSaveDatas.try_emplace(id, ArtifactSlotSaveData{.id = id}).second) ++extraSlots;
  }
  // The count raises the slot number but never lowers it. With 1 slot in the plain fields and 2
  // unlocked extras the result is 2; with 3 slots and the same extras it stays 3.
  save.artifactSlots = std::max(save.artifactSlots, extraSlots);
}

// Joins parallel arrays into one entry per artifact, in the old order. The array of create ids
// sets the number of artifacts; without it there are none.
void ImportArtifacts(EncryptPrefs& record, SaveData& save) {
  if (!record.artifactCreateId) return;
  for (size_t i = 0; i < record.artifactCreateId->size(); ++i) {
    // Power and state are required for each artifact, and a missing one stops the import. The lock
    // flag, the new flag and the seed may be missing and then take their defaults through ValueAt.
    if (!record.artifactPower || !record.artifactState || record.artifactPower->size() <= i ||
        record.artifactState->size() <= i)
      throw DataError("the old save's artifacts are cut short");
    ArtifactSaveData artifact;
    artifact.createVersion = (*record.artifactCreateId)[i];
    artifact.isLocked = ValueAt(record.artifactLocked, i);
    artifact.isNew = ValueAt(record.artifactNew, i);
    artifact.power = (*record.artifactPower)[i];
    artifact.seed = ValueAt(record.artifactSeeds, i);
    artifact.state = (*record.artifactState)[i];
    save.artifactSaveDatas.push_back(std::move(artifact));
  }
}

// Marks tutorials as completed by the length of the old array; its values are not read. An array
// of 5 entries covers the old numbers 0 to 4.
void ImportTutorials(EncryptPrefs& record, SaveData& save) {
  if (!record.tutorialsCompleted) return;
  const TutorialManagerData* tutorials = TutorialManagerData::Instance();
  if (!tutorials) return;
  // Every tutorial the old numbering knew is done, whatever the old flag said: the old game did the same.
  for (size_t t = 0; t < record.tutorialsCompleted->size(); ++t) {
    const auto type = static_cast<TutorialType>(t);
    // The index is only a candidate number, so positions that are no member of the enumeration are
    // passed over before the lookup.
    if (!IsEnumMember(type)) continue;
    const TutorialEntity* tutorial = tutorials->GetTutorialEntityForOldEnum(type);
    // Two old numbers may lead to the same tutorial, and the completed list should name it once.
    if (tutorial && std::ranges::find(save.tutorialsCompleted, tutorial->id) == save.tutorialsCompleted.end())
      save.tutorialsCompleted.push_back(tutorial->id);
  }
}

// Files the badges under a text key. Badges that have no such key yet get one here, written into
// the record's badge first so that the copy in the save carries it too.
void ImportBadges(EncryptPrefs& record, SaveData& save) {
  if (!record.eventBadges) return;
  for (EventBadgeSaveData& badge : *record.eventBadges) {
    if (badge.uniqueEventId.empty()) {
      // The season is looked up by its id when the badge has one, and by the old event number
      // otherwise.
      const SeasonEntity* season = !badge._seasonEntityID.empty()
                                       ? FEntityManager::Get<SeasonEntity>(badge._seasonEntityID)
                                       : SeasonManagerData::GetSeasonEntityForOldEnum(badge.specialEvent);
      // The key is the season's id followed directly by the badge's number: a season "abc" with
      // number 7 gives "abc7", and a badge whose season is not found gives just "7".
      badge.uniqueEventId = (season ? season->id : std::string()) + std::to_string(badge.uniqueId);
    }
    // If two badges end up with the same key, the later one in the record stays.
    save.eventBadgeSaveDatas.insert_or_assign(badge.uniqueEventId, badge);
  }
}

// Builds one record per season from two arrays indexed by the old event number. The array of
// opened chests decides whether and how far the loop runs; defeated mobs are read beside it and
// count as zero where their array is shorter.
void ImportSeasons(EncryptPrefs& record, SaveData& save) {
  if (!record.eventChestsOpened) return;
  // Starts at 1, so the entry for event number 0 is not imported.
  for (size_t e = 1; e < record.eventChestsOpened->size(); ++e) {
    const auto event = static_cast<SpecialEvent>(e);
    if (!IsEnumMember(event)) continue;
    const SeasonEntity* season = SeasonManagerData::GetSeasonEntityForOldEnum(event);
    if (!season) continue;
    // Two event numbers that lead to one season would collide here and stop the import.
    Add(save.eventSaveDatas, season->id,
        SeasonSaveData{.seasonID = season->id,
                       .seasonChestsOpened = (*record.eventChestsOpened)[e],
                       .seasonMobsDefeated = ValueAt(record.eventMobsDefeated, e)});
  }
}

// The array index is the old block number. The active inventory sets the range, and the broken and
// total counts are read beside it with zero for missing entries; if the active inventory is
// absent, those counts are not imported either.
void ImportBlocks(EncryptPrefs& record, SaveData& save) {
  if (!record.activeBlockInventory) return;
  for (size_t b = 0; b < record.activeBlockInventory->size(); ++b) {
    if (!IsEnumMember(static_cast<BlockIndex>(b))) continue;
    const BlockData* block = LegacyBlock(static_cast<int32_t>(b));
    // Numbers without a definition today are dropped together with their amounts, and the import
    // goes on.
    if (!block) continue;
    BlockSaveData data;
    data.id = block->id;
    data.amount = (*record.activeBlockInventory)[b];
    data.broken = ValueAt(record.totalBlocksBrokenArray, b);
    data.total = ValueAt(record.totalBlockInventoryLong, b);
    Add(save.blockSaveDatas, block->id, std::move(data));
  }
}

// Carries over opened chests, chest counters, the timed slots, the free slot and the unlocked ore
// rarities. The chest definitions come first because both the counts and the slots resolve old
// chest sizes through them.
void ImportChests(EncryptPrefs& record, SaveData& save) {
  const ChestManagerData* chests = ChestManagerData::Instance();
  // Without the chest definitions nothing of this function runs, including the counters and
  // rarities further down that do not need them.
  if (!chests) return;
  // Checks the number before the lookup, so a size outside the enumeration yields null and the
  // entry is skipped.
  const auto chestFor = [&](int32_t size) -> const ChestEntity* {
    const auto chestSize = static_cast<ChestSize>(size);
    return IsEnumMember(chestSize) ? chests->GetChestEntityForOldEnum(chestSize) : nullptr;
  };
  if (record.specificChestsOpened) {
    for (size_t c = 0; c < record.specificChestsOpened->size(); ++c) {
      if (const ChestEntity* chest = chestFor(static_cast<int32_t>(c)))
        Add(save.chestSaveDatas, chest->id,
            ChestSaveData{.id = chest->id, .amountOpened = (*record.specificChestsOpened)[c]});
    }
  }
  // The counters have a definition table of their own; if that is absent, they alone are left out
  // and the slots are still imported.
  if (const ChestMemoryManagerData* memories = ChestMemoryManagerData::Instance(); memories && record.chestMemory) {
    for (size_t m = 0; m < record.chestMemory->size(); ++m) {
      const auto index = static_cast<ChestMemoryIndex>(m);
      const ChestMemoryEntity* counter =
          IsEnumMember(index) ? memories->GetChestMemoryEntityForOldEnum(index) : nullptr;
      if (counter)
        Add(save.chestMemorySaveDatas, counter->id,
            ChestMemorySaveData{.id = counter->id, .count = (*record.chestMemory)[m]});
    }
  }
  // Entries the new save may already hold have to go first, since Add refuses a key that is
  // present. It also means that the slots below come from the old record and the current
  // definitions alone.
  save.chestSlotSaveDatas.clear();
  if (record.chestTimers) {
    // The position in the old timer array picks the slot, so the order of these four must stay as
    // it is. A slot that is not defined has an empty id here and gets no record.
    const std::string slots[] = {IdOf(chests->firstChestSlot), IdOf(chests->secondChestSlot),
                                 IdOf(chests->thirdChestSlot), IdOf(chests->fourthChestSlot)};
    // Timers beyond the fourth have no slot to go to and are ignored.
    for (size_t i = 0; i < record.chestTimers->size() && i < std::size(slots); ++i) {
      const int32_t time = (*record.chestTimers)[i];
      ChestSlotSaveData slot;
      slot.slotID = slots[i];
      slot.timeLeft = time;
      // The old timer doubles as a state: 0 means ready, -1 active and -2 empty, and other values
      // are seconds or similar units still to run. A timer of 3600 therefore becomes Timer with
      // 3600 left, while timeLeft keeps the raw number even for the negative markers.
      slot.chestState = time == 0    ? ChestState::Ready
                        : time == -1 ? ChestState::Active
                        : time == -2 ? ChestState::Empty
                                     : ChestState::Timer;
      // An empty slot keeps no chest, even if the old size array still holds a number for it. An
      // occupied slot whose size is missing or unknown keeps its state but gets no chest id.
      if (slot.chestState != ChestState::Empty && record.chestSizes && i < record.chestSizes->size()) {
        if (const ChestEntity* chest = chestFor((*record.chestSizes)[i])) slot.chestID = chest->id;
      }
      if (!slot.slotID.empty()) Add(save.chestSlotSaveDatas, slot.slotID, std::move(slot));
    }
  }
  // The free slot has a timer array of its own, of which the first entry counts. It gets a record
  // even without an old timer, then with the default state.
  ChestSlotSaveData free;
  free.slotID = IdOf(chests->freeFirstChestSlot);
  if (record.freeChestTimers && !record.freeChestTimers->empty()) {
    free.timeLeft = record.freeChestTimers->front();
    // A negative time matches neither test, so the state stays at its default while timeLeft keeps
    // the negative value.
    if (free.timeLeft > 0) free.chestState = ChestState::Timer;
    if (free.timeLeft == 0) free.chestState = ChestState::Ready;
  }
  Add(save.chestSlotSaveDatas, free.slotID, std::move(free));
  // The old form is one flag per rarity; the new form lists the rarities whose flag is set, in
  // ascending order.
  if (record.vororeUnlocked) {
    for (size_t s = 0; s < record.vororeUnlocked->size(); ++s) {
      const auto rarity = static_cast<VorOreRarity>(s);
      if (IsEnumMember(rarity) && (*record.vororeUnlocked)[s]) save.vororeUnlocked.push_back(rarity);
    }
  }
}

// Translates each effect's old source into the id of its definition. The id is written into the
// data as well as used as the key, so the two agree.
void ImportStatusEffects(EncryptPrefs& record, SaveData& save) {
  const StatusEffectManagerData* effects = StatusEffectManagerData::Instance();
  if (!effects || !record.StatusEffects) return;
  for (StatusEffectData& data : *record.StatusEffects) {
    const StatusEffectEntity* effect = effects->GetStatusEffectEntityForOldEnum(data.statusSource);
    // Effects whose source has no definition today are dropped.
    if (!effect) continue;
    data.id = effect->id;
    // Several entries for one effect are not merged: the last one in the record remains.
    save.statusEffects.insert_or_assign(effect->id, data);
  }
}

/// What three abilities kept of their own in fields of the old record.
void AddAbilityState(const EncryptPrefs& record, AbilityType type, AbilityEntitySaveData& data) {
  // The short keys here and below are part of the save format, and whatever reads the ability's
  // state has to use the same spelling.
  if (type == AbilityType::GasCompressor) {
    data.boolDictionary.insert_or_assign("bgc", record.hasGasCompressed);
    data.floatDictionary.insert_or_assign("gfp", record.currentGasCompressorCharge);
    const BlockData* block = LegacyBlock(static_cast<int32_t>(record.currentGasCompressorBlockType));
    const BlockManagerData* blocks = BlockManagerData::Instance();
    // Dirt is not written as a gas block, so for it the key stays absent. If the block definitions
    // are not loaded, dirt cannot be recognised and any block found is written.
    if (block && (!blocks || block != blocks->dirt.Get())) data.stringDictionary.insert_or_assign("gbID", block->id);
  } else if (type == AbilityType::LightningStrike) {
    data.intDictionary.insert_or_assign("s", record.AnvilStackCount);
  } else if (type == AbilityType::Bucket) {
    constexpr const char* CONTENTS[] = {"empty", "water", "lava", "radiation"};
    const int32_t state = record.BucketState.value;
    // The old state is an index into the names above, for example 2 gives "lava". A number outside
    // 0 to 3 writes no entry.
    if (state >= 0 && state < 4) data.stringDictionary.insert_or_assign("bucket", CONTENTS[state]);
  }
}

// Works in three steps whose order matters: first the owned abilities, then the ones equipped in
// slots, then the history of use. The save's ability data must already exist, since it is
// dereferenced without a check.
void ImportAbilities(EncryptPrefs& record, SaveData& save) {
  const AbilityManagerData* abilities = AbilityManagerData::Instance();
  if (!abilities) return;
  AbilitySaveData& saved = *save.abilitySaveData;
  for (const auto& container : TakeList(record.AbilityContainers)) {
    const AbilityEntity* ability = abilities->GetAbilityEntityForEnum(container.abilityType);
    if (!ability) continue;
    AbilityEntitySaveData data;
    data.abilityID = ability->id;
    data.rawLevel = container.level;
    data.quantity = container.quantity;
    data.usages = container.usages;
    data.isNew = container.isNew;
    AddAbilityState(record, container.abilityType, data);
    // A second container for the same ability replaces the first one completely, including the
    // state added to it.
    saved.abilityEntitySaveDatas.insert_or_assign(ability->id, std::move(data));
  }
  // Holds the ids of the additional slots the player had, in the order of the record. The old save
  // says which extra slots exist but not which ability sat in which one; positions 3 and 4 take
  // them from the front.
  std::vector<std::string> extraSlots;
  for (const auto& slot : TakeList(record.AbilityAdditionalSlots)) {
    if (slot.originSlot == AbilityOriginSlot::EnderShop) extraSlots.push_back(IdOf(abilities->enderShopAbilitySlot));
    if (slot.originSlot == AbilityOriginSlot::SkillTree) extraSlots.push_back(IdOf(abilities->skillAbilitySlot));
  }
  if (record.AbilitiesEquipped) {
    for (size_t q = 0; q < record.AbilitiesEquipped->size(); ++q) {
      const AbilityEntity* ability = abilities->GetAbilityEntityForEnum((*record.AbilitiesEquipped)[q]);
      // This check comes before a slot is taken, so an unknown ability uses none up. If position 3
      // holds no known ability, the one at position 4 gets the first extra slot.
      if (!ability) continue;
      std::string slot;
      // Positions 0 to 2 go to the default slots by index. If fewer default slots are defined, the
      // surplus position finds no slot and its ability stays unequipped.
      if (q < 3 && q < abilities->defaultAbilitySlotEntities.size()) {
        slot = IdOf(abilities->defaultAbilitySlotEntities[q]);
      } else if ((q == 3 || q == 4) && !extraSlots.empty()) {
        // Taking the id off the front keeps two abilities from being put into one list entry.
        slot = extraSlots.front();
        extraSlots.erase(extraSlots.begin());
      }
      if (!slot.empty()) saved.EquipAbilityEntity(ability, slot);
    }
  }
  // Replays the old list from front to back, so the abilities are reported in the order in which
  // the record kept them.
  for (const AbilityType type : TakeList(record.lastAbilitiesUsed)) {
    if (const AbilityEntity* ability = abilities->GetAbilityEntityForEnum(type)) saved.AddAbilityUsed(*ability);
  }
}

// Imports the levels of single skills and then the prestige of whole trees. Each half needs its
// own array and its own definitions, and the first half missing does not stop the second.
void ImportSkills(EncryptPrefs& record, SaveData& save) {
  const auto* skills = FEntityManager::GetAllItemsOfType<SkillEntity>();
  if (record.skillLevels && skills) {
    // The loop covers the old enumeration and not the array, so a known skill beyond the end of
    // the array still gets a record, with level 0.
    for (size_t v = 0; v < LegacyEnumerations::Count(LegacyEnumeration::SkillType); ++v) {
      // The old skill numbers are matched through the names the game still has.
      const auto type =
          ParseEnum<SkillType>(LegacyEnumerations::Name(LegacyEnumeration::SkillType, static_cast<int32_t>(v)));
      // A skill without an old number has the type None; it was no old skill.
      if (!type || *type == SkillType::None) continue;
      // Skills are searched by type in the list of entities, and the first match is used.
      const auto found = std::ranges::find_if(
          *skills, [&](const FEntity* entity) { return static_cast<const SkillEntity*>(entity)->skillType == *type; });
      if (found == skills->end()) continue;
      SkillTreeSkillSaveData data;
      data.id = (*found)->id;
      data.level = ValueAt(record.skillLevels, v);
      Add(save.skillTreeSkillSaveDatas, data.id, std::move(data));
    }
  }
  const auto* trees = FEntityManager::GetAllItemsOfType<SkillTreeEntity>();
  // Leaves the function here because the trees are its last part; the skills above are already in
  // the save.
  if (!record.skillTreePrestigeLevels || !trees) return;
  // As with the skills, the old enumeration sets the range: a tree that has no stored prestige
  // gets a record with a count of 0.
  for (size_t v = 0; v < LegacyEnumerations::Count(LegacyEnumeration::SkillTree); ++v) {
    // A tree's old number is the number of its legacy tree.
    const auto found = std::ranges::find_if(*trees, [&](const FEntity* entity) {
      return static_cast<size_t>(static_cast<const SkillTreeEntity*>(entity)->legacyTree) == v;
    });
    if (found == trees->end()) continue;
    Add(save.skillTreeSaveDatas, (*found)->id,
        SkillTreeSaveData{.id = (*found)->id, .transcendCount = ValueAt(record.skillTreePrestigeLevels, v)});
  }
}

// The old record knew one furnace, so its fields go to the primary one. If that furnace is not
// defined, boost and queue are both dropped.
void ImportFurnace(EncryptPrefs& record, SaveData& save) {
  const FurnaceEntity* primary = FEntityManager::Get<FurnaceEntity>(LegacyContent::PrimaryFurnaceId());
  if (!primary) return;
  FurnaceSaveData furnace;
  furnace.furnaceID = primary->id;
  furnace.furnaceBoostTime = record.furnaceBoostTime;
  furnace.furnaceBoostLevel = static_cast<FurnaceBoostLevel>(record.furnaceBoostLevel);
  // An operation is created only for a furnace that was running; otherwise the pointer stays empty
  // and the old queue numbers are not carried over.
  if (record.furnaceWasActive) {
    auto operation = std::make_unique<FurnaceOperationSaveData>();
    operation->CraftQueueTotalSize = record.furnaceQueueTotal;
    operation->RemainingCraftTime = static_cast<float>(record.furnaceRemainingSecondsOnOp);
    operation->RemainingBlocksToCraft = record.furnaceQueueCount;
    operation->IsActive = true;
    // The time per block comes from today's definition, while the remaining time comes from the
    // record. If the block is unknown, the operation is kept without a block id and with the
    // default total time.
    if (const BlockData* block = LegacyBlock(static_cast<int32_t>(record.furnaceBlock))) {
      operation->furnaceBlockID = block->id;
      operation->TotalBlockCraftTime = block->FurnaceConvertDuration();
    }
    furnace.furnaceOperationSaveData = std::move(operation);
  }
  Add(save.furnaceSaveDatas, furnace.furnaceID, std::move(furnace));
}

// Walks today's biomes and looks up what the old arrays hold for each one's old type. Biomes
// without an old type are left out of the import.
void ImportBiomes(EncryptPrefs& record, SaveData& save) {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  if (!record.biomesUnlocked || !biomes) return;
  // A working list of the unlocked old types that no biome has claimed yet.
  std::vector<Biomes> unlocked;
  for (size_t t = 0; t < record.biomesUnlocked->size(); ++t) {
    const auto biome = static_cast<Biomes>(t);
    if (IsEnumMember(biome) && (*record.biomesUnlocked)[t]) unlocked.push_back(biome);
  }
  for (const auto& ref : biomes->biomeDataCollection) {
    const BiomeData* biome = ref.Get();
    if (!biome || !biome->hasBiomeTypeForBackwardsCompatibility) continue;
    const auto t = static_cast<size_t>(biome->biomeType);
    const bool first = ValueAt(record.biomesFirstTimeUnlocked, t);
    const int32_t times = ValueAt(record.biomesTimeUnlocked, t);
    BiomeSaveData data;
    data.id = biome->id;
    // A stored count wins. Without one, the first-time flag alone counts as a single unlock: 3
    // stays 3, 0 with the flag set gives 1, and 0 without it gives 0.
    data.unlockedAmount = times >= 1 ? times : first ? 1 : 0;
    const auto at = std::ranges::find(unlocked, biome->biomeType);
    data.unlocked = at != unlocked.end();
    // The type is used up by its first biome. If two biomes in the collection share an old type,
    // the earlier one is unlocked and the later one is not, though both get the same
    // unlockedAmount.
    if (data.unlocked) unlocked.erase(at);
    Add(save.biomeSaveDatas, biome->id, std::move(data));
    // When several biomes share the active type, the last one in the collection becomes the active
    // biome.
    if (biome->biomeType == record.activeBiome) save.activeBiomeID = biome->id;
  }
  // The save must leave here with a place to be in, so an active biome that was not found is
  // replaced by the plains.
  if (save.activeBiomeID.empty()) save.activeBiomeID = IdOf(biomes->plainsBiome);
}

// Chooses the active pickaxe first, independently of the list of owned ones, and then rebuilds
// that list from the old arrays.
void ImportPickaxes(EncryptPrefs& record, SaveData& save) {
  const PickaxeData* active = LegacyPickaxeData(record.activePickaxe.value);
  const PickaxeControllerData* pickaxes = PickaxeControllerData::Instance();
  if (active) {
    save.activePickaxeID = active->id;
  } else if (pickaxes) {
    save.activePickaxeID = IdOf(pickaxes->woodPickaxe);
  }
  // Cleared before the early return below, so a record without levels ends with no owned pickaxes
  // and not with the defaults of a new save.
  save.pickaxeSaveDatas.clear();
  if (!record.pickaxeLevels) return;
  for (size_t p = 0; p < record.pickaxeLevels->size(); ++p) {
    // A level alone does not make a pickaxe owned: its unlock flag must be set too, and a flag
    // missing from a short array counts as not set.
    const PickaxeData* pickaxe =
        ValueAt(record.pickAxesUnlocked, p) ? LegacyPickaxeData(static_cast<int32_t>(p)) : nullptr;
    if (!pickaxe) continue;
    // Index access accepts an entry that exists, so two old numbers that lead to one pickaxe do
    // not stop the import; the higher number overwrites the lower.
    PickaxeSaveData& data = save.pickaxeSaveDatas[pickaxe->id];
    data.id = pickaxe->id;
    data.level = (*record.pickaxeLevels)[p];
    data.isFavorited = record.FavoritePickaxes &&
                       std::ranges::find(*record.FavoritePickaxes, LegacyPickaxe{static_cast<int32_t>(p)}) !=
                           record.FavoritePickaxes->end();
  }
}

// Replaces outdated item ids inside the record. This has to happen before MergePPSItems uses the
// ids as keys, or an item would be filed under a name that is no longer in use.
void RenamePPSItems(EncryptPrefs& record) {
  if (!record.ppsItems) return;
  for (PPSItemSaveData& item : *record.ppsItems) {
    if (const std::string* renamed = LegacyContent::RenamedPPSItem(item.itemId)) item.itemId = *renamed;
  }
}

/// The machines' levels and the relics' levels, before any other PPS item: they win over the record's own list.
void ImportMachinesAndRelics(EncryptPrefs& record, SaveData& save) {
  const PPSItemManagerData* items = PPSItemManagerData::Instance();
  if (!items) return;
  // Starts from the machine definitions and searches the old list for each one's type, so old
  // entries without a machine today are ignored.
  if (record.mythicalItems) {
    for (const auto& ref : items->mythicalPPSItems) {
      const PPSItem* machine = ref.Get();
      MythicalPPSItemType type{};
      if (!machine || !MythicalBlockController::TypeOf(*machine, type)) continue;
      const auto entry = std::ranges::find_if(*record.mythicalItems, [&](const auto& e) { return e.Type == type; });
      // A machine at level 0 or below gets no record here, which leaves the id free for an entry
      // from the record's own list later on.
      if (entry == record.mythicalItems->end() || entry->Level < 1) continue;
      save.ppsItems.try_emplace(machine->id, PPSItemSaveData{.itemId = machine->id, .level = entry->Level});
    }
  }
  if (!record.legacyRelicLevels) return;
  // The index in the old level array selects the relic, so this order is fixed.
  const ContentRef<PPSItem>* relics[] = {&items->legacyRelic1, &items->legacyRelic2, &items->legacyRelic3,
                                         &items->legacyRelic4};
  for (size_t i = 0; i < record.legacyRelicLevels->size() && i < std::size(relics); ++i) {
    const PPSItem* relic = relics[i]->Get();
    // Relics have no minimum level, unlike the machines: a stored 0 creates a record as well, and
    // that record then keeps MergePPSItems from adding another for the same id.
    if (relic)
      Add(save.ppsItems, relic->id, PPSItemSaveData{.itemId = relic->id, .level = (*record.legacyRelicLevels)[i]});
  }
}

/// One old array of levels or flags, indexed by an old enumeration, into PPS item records: the first candidate that
/// carries an index that is owned gets it.
template <class Value, class Number>
void ImportFamily(const LegacyArray<Value>& owned, const std::vector<ContentRef<PPSItem>>& candidates, Number number,
                  std::vector<PPSItemSaveData>& list) {
  if (!owned) return;
  // Holds the old indices that are owned and not yet assigned. From levels 0, 3, 0, 5 it becomes 1
  // and 3.
  std::vector<size_t> wanted;
  for (size_t i = 0; i < owned->size(); ++i)
    if ((*owned)[i] > 0) wanted.push_back(i);
  // A candidate is asked for its old number and receives the level stored at that index. With the
  // levels above, an item numbered 3 gets level 5 and only index 1 stays open; a flag gives level
  // 1.
  for (const auto& ref : candidates) {
    const PPSItem* item = ref.Get();
    const std::optional<size_t> value = item ? number(*item) : std::nullopt;
    const auto at = value ? std::ranges::find(wanted, *value) : wanted.end();
    if (at == wanted.end()) continue;
    list.push_back(PPSItemSaveData{.itemId = item->id, .level = static_cast<int32_t>((*owned)[*at])});
    // Erasing comes after the level was read, because it invalidates the iterator. It also ensures
    // that one index yields one item even if several candidates carry its number.
    wanted.erase(at);
  }
}

// Converts the separate level arrays into ordinary item records and appends them to the record's
// own list. MergePPSItems moves that list into the save, so this must run before it.
void ImportPPSFamilies(EncryptPrefs& record) {
  const PPSItemManagerData* items = PPSItemManagerData::Instance();
  if (!items) return;
  // The families append to this list, so it has to exist even if the old save had none.
  if (!record.ppsItems) record.ppsItems.emplace();
  // Companions and chest treasures still carry the numbers the old saves gave them; the other families' old numbers
  // are kept beside the content, in the order of the old enumerations.
  const auto numbered = [](LegacyItemFamily family, bool (*inFamily)(const PPSItem&)) {
    // The returned function captures its two values by copy, because it is used after this outer
    // call has ended. An item's old number is its position in the family's list of ids; an item
    // outside the family, or not listed, has none.
    return [family, inFamily](const PPSItem& item) -> std::optional<size_t> {
      if (!inFamily(item)) return std::nullopt;
      const std::vector<std::string>& ids = LegacyContent::PPSItemIds(family);
      const auto at = std::ranges::find(ids, item.id);
      return at == ids.end() ? std::nullopt : std::optional(static_cast<size_t>(at - ids.begin()));
    };
  };
  ImportFamily(record.biomeItems, items->biomeItems,
               numbered(LegacyItemFamily::BiomeItem, [](const PPSItem& item) { return item.isBiomeItem; }),
               *record.ppsItems);
  // The seasonal treasures of old are seasonal items now, and are found among them.
  ImportFamily(record.seasonalTreasures, items->seasonalItems,
               numbered(LegacyItemFamily::SeasonalTreasure, [](const PPSItem& item) { return item.IsSeasonal; }),
               *record.ppsItems);
  // This searches the same candidates as the treasures but tests another flag and another list of
  // numbers. If an item matched both, the treasure's record would come first and win in the merge.
  ImportFamily(record.seasonalItemLevels, items->seasonalItems,
               numbered(LegacyItemFamily::SeasonalItem, [](const PPSItem& item) { return item.isSeasonalItem; }),
               *record.ppsItems);
  // Here the old number is read from the item itself. The enumeration check keeps an item with an
  // invalid number from matching an index by accident.
  ImportFamily(
      record.ppsCompanionLevels, items->companionPPSItems,
      [](const PPSItem& item) {
        return item.isCompanion && IsEnumMember(item.companion) ? std::optional(static_cast<size_t>(item.companion))
                                                                : std::nullopt;
      },
      *record.ppsItems);
  ImportFamily(record.bossPPSItemLevels, items->bossPPSItems,
               numbered(LegacyItemFamily::BossItem, [](const PPSItem& item) { return item.isBossItem; }),
               *record.ppsItems);
  ImportFamily(record.rareKeyLevels, items->rareKeys,
               numbered(LegacyItemFamily::RareKey, [](const PPSItem& item) { return item.isRareKey; }),
               *record.ppsItems);
  ImportFamily(
      record.chestTreasures, items->chestTreasures,
      [](const PPSItem& item) {
        return item.isChestTreasure && IsEnumMember(item.chestTreasure)
                   ? std::optional(static_cast<size_t>(item.chestTreasure))
                   : std::nullopt;
      },
      *record.ppsItems);
}

// The first record for an id stays. Machines and relics are already in the save, followed by the
// record's own entries and then the families appended by ImportPPSFamilies, so precedence runs in
// that order.
void MergePPSItems(EncryptPrefs& record, SaveData& save) {
  for (PPSItemSaveData& item : TakeList(record.ppsItems)) save.ppsItems.try_emplace(item.itemId, std::move(item));
}

/// The old sixteen-day cycle of rewards: chests most days, a rare block on three, runic blocks on the eighth.
void FillDailyReward(const EncryptPrefs& record, int32_t day, const DailyRewardManagerData& types,
                     const ChestManagerData& chests, const BlockManagerData& blocks, DailyRewardItemSaveData& item) {
  // A chest reward sets type, content and quantity together; the cases below differ only in which
  // chest they name.
  const auto chest = [&](const ContentRef<ChestEntity>& which) {
    item.typeID = IdOf(types.dailyRewardTypeChest);
    item.contentID = IdOf(which);
    item.quantity = 1;
  };
  // Days count from 0, so case 7 is the eighth day. Days without a case of their own give an iron
  // chest.
  switch (day) {
    case 3:
    case 13:
      return chest(chests.silverChestEntity);
    case 11:
    case 14:
      return chest(chests.goldChestEntity);
    case 15:
      return chest(chests.diamondChestEntity);
    case 7:
      item.typeID = IdOf(types.dailyRewardTypeBlock);
      item.contentID = IdOf(blocks.Runic);
      item.quantity = 5;
      return;
    case 5:
    case 8:
    case 10: {
      item.typeID = IdOf(types.dailyRewardTypeRandomRareBlock);
      // The old array holds the blocks already drawn for the three rare-block days: day 5 uses
      // entry 0, day 8 entry 1 and day 10 entry 2.
      const size_t entry = day == 5 ? 0 : day == 8 ? 1 : 2;
      // With no drawn blocks the reward keeps its type but names no block. A list that has some
      // entries but not the one needed is treated as damaged: with 2 entries, day 10 asks for
      // entry 2 and the import stops.
      if (!record.lastGemRewardArray || record.lastGemRewardArray->empty()) return;
      if (entry >= record.lastGemRewardArray->size())
        throw DataError("the old save's rare block rewards are cut short");
      const int32_t legacyBlock = (*record.lastGemRewardArray)[entry];
      // Numbers below 1 or outside the enumeration name no block, and the content is left unset.
      if (legacyBlock < 1 || !IsEnumMember(static_cast<BlockIndex>(legacyBlock))) return;
      if (const BlockData* block = LegacyBlock(legacyBlock)) item.contentID = block->id;
      return;
    }
    default:
      return chest(chests.ironChestEntity);
  }
}

// Rebuilds the reward calendar, which the old record did not store as such, from the day counter
// and the fixed cycle in FillDailyReward. The result replaces the save's daily data as a whole.
void ImportDailyRewards(EncryptPrefs& record, SaveData& save) {
  auto daily = std::make_unique<DailyRewardSaveData>();
  daily->maxRewardStreak = record.maxRewardStreak;
  daily->daysRewardedStreak = record.daysRewardedStreak;
  daily->lastDailyDayRewarded = record.lastDailyDayRewarded;
  // The running day counter is reduced to a position in the sixteen-day cycle. A counter of 20
  // gives 4, so days 0 to 3 are marked as claimed; a counter of 16 gives 0 and the cycle starts
  // with none claimed.
  daily->lastDayIndexClaimed = record.lastDailyDayRewarded % 16;
  const DailyRewardManagerData* types = DailyRewardManagerData::Instance();
  const ChestManagerData* chests = ChestManagerData::Instance();
  const BlockManagerData* blocks = BlockManagerData::Instance();
  for (int32_t day = 0; day < 16; ++day) {
    DailyRewardItemSaveData item;
    item.dayIndex = day;
    item.isClaimed = day < daily->lastDayIndexClaimed;
    // All three definition tables are needed to describe a reward. If one is absent, the sixteen
    // entries are still created, with day and claimed flag but no content.
    if (types && chests && blocks) FillDailyReward(record, day, *types, *chests, *blocks, item);
    daily->dailyRewardItemSaveDatas.push_back(std::move(item));
  }
  save.dailyRewardSaveData = std::move(daily);
}

// Finds a biome by its old type. The first match in the collection is returned, and null if there
// is no match or the biomes are not loaded.
const BiomeData* BiomeOfOldNumber(Biomes type) {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  if (!biomes) return nullptr;
  for (const auto& ref : biomes->biomeDataCollection) {
    if (const BiomeData* biome = ref.Get(); biome && biome->IsOfType(type)) return biome;
  }
  return nullptr;
}

// Keys the timers by biome id. A timer that already names its biome by id is looked up by that;
// the old number is used only when the id is empty.
void ImportBiomeTimers(EncryptPrefs& record, SaveData& save) {
  for (BiomeTimer& timer : TakeList(record.biomeTimers)) {
    const BiomeData* biome =
        timer.biomeDataId.empty() ? BiomeOfOldNumber(timer.biome) : FEntityManager::Get<BiomeData>(timer.biomeDataId);
    // The first timer for a biome stays and later ones are skipped, as are timers whose biome does
    // not exist any more.
    if (!biome || save.biomeDurations.contains(biome->id)) continue;
    // The id is stored in the timer before it is moved, so that timers found by number also carry
    // it afterwards.
    timer.biomeDataId = biome->id;
    save.biomeDurations.try_emplace(biome->id, std::move(timer));
  }
}

// Copies the fields that need no lookup in the game's definitions. Lists are moved out of the
// record, so a step that still wants to read one of them there must run earlier.
void ImportPlainFields(EncryptPrefs& r, SaveData& s) {
  s.teamSelectedRecords = TakeList(r.teamSelectedRecords);
  s.currentPicks = r.currentPicks;
  ParsePayload(r.bossQueueList, s.bossPayload);
  ParsePayload(r.specialEventList, s.specialEventPayloadBundle);
  s.updateRequired = r.updateRequired;
  s.skillPointsPremiumPurchase = r.skillPointsPremiumPurchase;
  s.skillPointsEarned = r.skillPointsEarned;
  s.skillPointsPending = r.skillPointsPending;
  s.missionGoals = TakeList(r.missionGoals);
  // The old record's own time type is converted to Unix time here, as for the other dates in this
  // function.
  s.statsPushed = r.statsPushed.UnixTime();
  s.segmentsChecked = r.segmentsChecked.UnixTime();
  // Assigned only when present, so the new save's value survives otherwise. The other optional
  // texts in this function become empty when the record lacks them.
  if (r.firstAppVersion) s.firstAppVersion = *r.firstAppVersion;
  // A plain assignment, which would undo the raise made by ImportArtifactSlots if it ran after it.
  s.artifactSlots = r.artifactSlots;
  s.chestFcycle = r.chestFcycle;
  s.chestShuffleSeed = r.chestShuffleSeed;
  s.chestDiscoverIndex = r.chestDiscoverIndex;
  s.chestDiscoverProgress = r.chestDiscoverProgress;
  s.InstallAd = r.InstallAd.value_or("");
  s.InstallSource = r.InstallSource.value_or("");
  s.subLastDrawDate = r.subLastDrawDate.UnixTime();
  s.accountLinkedEmail = r.accountSyncedEmail;
  s.subRenewalDismissed = r.subRenewalDismissed;
  // The old game carried the flag over as it stood, though the names say the opposite.
  s.blockBreakDisabled = r.blockBreakEnabled;
  s.zellCodesPromptShown = r.zellCodesPromptShown;
  s.lastPushDayOfTheYear = r.lastPushDayOfTheYear;
  s.pushDismissCount = r.pushDismissCount;
  s.rateDisabled = r.rateDisabled;
  s.lastRatePopUpDayOfTheYear = r.lastRatePopUpDayOfTheYear;
  s.discoveryLastProcTime = r.discoveryLastProcTime.UnixTime();
  s.achievementPopup = r.achievementPopup;
  s.tutorialRunicClaimed = r.tutorialRunicClaimed;
  s.user_guid = r.user_guid.value_or("");
  s.achievementAuth = r.achievementAuth;
  s.timeTravelCount = r.timeTravelCount;
  s.bossOverride = std::move(r.bossOverride);
  s.enderPearls = r.enderPearls;
  s.enderPearlHash = r.enderPearlHash.value_or("");
  s.runic = r.runicDust;
  s.runicHash = r.runicHash.value_or("");
  s.artifactDustHash = r.artDustHash.value_or("");
  s.artifactDust = r.artDust;
  s.pushNotifcationsEnabled = r.pushNotifcationsEnabled;
  s.chestNotifEnabled = r.chestNotifEnabled;
  s.hopperNotifEnabled = r.hopperNotifEnabled;
  s.bossNotifEnabled = r.bossNotifEnabled;
  s.abilityNotifEnabled = r.abilityNotifEnabled;
  s.furnaceNotifEnabled = r.furnaceNotifEnabled;
  s.gfxQualitySetting = r.gfxQualitySetting;
  s.eventOverride = std::move(r.eventOverride);
  s.ratePopupStatus = r.ratePopupStatus;
  s.enderPearlsFromEnderChestPickaxe = r.enderPearlsFromEnderChestPickaxe;
  s.enderChestsFromEnderChestPickaxe = r.enderChestsFromEnderChestPickaxe;
  s.lastPurchaseDateUnix = r.lastPurchaseDateUnix;
  s.adCostItemsWatched = TakeList(r.adCostItemsWatched);
  s.lastBossSeasonId = r.lastBossSeasonId;
  s.teamSaveData = r.teamSaveData;
  s.batterySaverEnabled = r.batterySaverEnabled;
  s.vibrateCreepEnabled = r.vibrateCreepEnabled;
  s.isPickSwingDisabled = r.isPickSwingDisabled;
  s.isPickUpgradeFXDisabled = r.isPickUpgradeFXDisabled;
  s.teamSelectionPopupRunicPromotionClaimed = TakeList(r.teamSelectionPopupRunicPromotionClaimed);
  s.currentSpecialOffers = TakeList(r.currentSpecialOffers);
  s.lastBossSeasonEndTime = r.lastBossSeasonEndTime;
  s.HasEnteredPencilSecretCode = r.HasEnteredPencilSecretCode;
  s.HasCollectedRunicFromDark = r.HasCollectedRunicFromDark;
  s.HasCollectedEnderFromDark = r.HasCollectedEnderFromDark;
  s.SpecialZellCodesEntered = TakeList(r.SpecialZELLCodesEntered);
  s.pushNotifPermRequested = r.pushNotifPermRequested;
  s.pushTokenRegistered = r.pushTokenRegistered;
  s.pushIOSDialogPrompted = r.pushIOSDialogPrompted;
  s.segments = TakeList(r.segments);
  s.bossSummons = r.bossSummons;
  s.bossBlocks = r.bossBlocks;
  s.bossTimerRemaining = r.bossTimerRemaining;
  s.vibrateEnabled = r.vibrate;
  s.rawPPS = r.picksPS;
  s.lastSeasonalBossName = r.lastSeasonalBossName.value_or("");
  s.lastSeasonalBossActive = r.lastSeasonalBossActive;
  // The pick sync data is a separate object that the new save must already own, since these lines
  // write through the pointer.
  s.pickSyncSaveData->pickSinkLastBlockEmpty = r.pickSinkLastBlockEmpty.UnixTime();
  s.pickSyncSaveData->pickSyncPicks = r.pickSyncPicks;
  s.pickSyncSaveData->pickSinkBlocksLeft = r.pickSinkBlocksLeft;
  s.pickSyncSaveData->pickSinkFreeRefills = r.pickSinkFreeRefills;
  s.vSyncEnabled = r.vSyncEnabled;
  s.SonosTracksListenedTo = TakeList(r.SonosTracksListenedTo);
  s.lastAppVersionIOSRatePrompted = r.lastAppVersionIOSRatePrompted.value_or("");
  s.boostSecondsRemaining = r.boostSecondsRemaining;
  s.pickFeatureHighlightNextPrompt = r.pickFeatureHighlightNextPrompt;
  s.BossSeasonKills = r.BossSeasonKills;
  s.pickaxeFeaturesPurchased = TakeList(r.pickaxeFeaturesPurchased);
  s.BossSecretCodes = TakeList(r.BossSecretCodes);
  s.eventPopupsSeen = TakeList(r.eventPopupsSeen);
  s.offersPurchased = TakeList(r.offersPurchased);
  s.VersionPopupsSeen = TakeList(r.VersionPopupsSeen);
  s.RunicBuildUpForPickaxeExplosion = r.RunicBuildUpForPickaxeExplosion;
  s.audioEnabled = r.audioEnabled;
  s.audioBlockBreakDisabled = r.audioBlockBreakDisabled;
  s.runicMachineLastDay = r.runicMachineLastDay;
  s.runicMachineWatchCount = r.runicMachineWatchCount;
  s.checkedForContraptionUpdatePopup = r.checkedForContraptionUpdatePopup;
  s.offerWallEligible = r.offerWallEligible;
  s.customID = r.customID.value_or("");
}

// A second group of direct copies. It also moves the garden pots into the save, where
// MigrateFromEncryptPrefs later completes them.
void ImportLaterFields(EncryptPrefs& r, SaveData& s) {
  s.buffStatusEffect = std::move(r.buffStatusEffect);
  s.unixLastTimeSelectedATeam = r.unixLastSelectedTeamTime;
  s.friendPickaxeInviteProgress = r.friendPickaxeInviteProgress;
  s.specialOfferNextPrompt = r.specialOfferNextPrompt;
  s.eventExpiringModalDayShown = r.eventExpiringModalDayShown;
  s.lastEventUniqueId = r.lastEventUniqueId.value_or("");
  s.CTASeenEventSpecialOffers = TakeList(r.CTASeenEventSpecialOffers);
  s.lastTabSelectedHeart = r.lastTabSelectedHeart;
  s.hasSeenGardenInfoPopup = r.hasSeenGardenInfoPopup;
  s.hasSeenSunOverheatPopup = r.hasSeenSunOverheatPopup;
  s.mergePickaxeLevel = r.mergePickaxeLevel;
  s.mergePickaxeBlockCount = r.mergePickaxeBlockCount;
  s.IsLuckyPortalPending = r.isLuckyPortalPending;
  s.luckyPortalCurrentHealthRemaining = r.luckyPortalCurrentHealthRemaining;
  s.bossRushBestTimeLeaderboardId = r.bossRushBestTimeLeaderboardId;
  s.localInboxRewards = TakeList(r.localInboxRewards);
  s.gardenPotStates = TakeList(r.gardenPotStates);
  s.previousSubscriber = r.previousSubscriber;
}

}  // namespace

// Builds a new save and returns it to the caller, who owns it. The record is used up on the way:
// its lists are moved out and some entries rewritten, so it is not fit for a second import. A
// DataError from any step passes through to the caller, and the partly filled save is released
// with it.
std::unique_ptr<SaveData> SaveData::MigrateFromEncryptPrefs(EncryptPrefs& record) {
  auto save = std::make_unique<SaveData>();
  // The upgrade has to come first, because the steps below read the record in its newest form. It
  // receives the new save as well.
  LegacyMigrations::NewVersionMigrationsForEncryptPrefs(record, *save);
  RenamePPSItems(record);
  ImportRecords(record, *save);
  // One old value feeds both prestige fields, so they start out equal.
  save->prestigeLevel = record.prestigeLevel;
  save->prestigeAmount = record.prestigeLevel;
  save->isBetaSave = record.isBetaSave;
  ImportArtifacts(record, *save);
  // Must precede MergePPSItems, which does not replace an id that is already in the save.
  ImportMachinesAndRelics(record, *save);
  ImportTutorials(record, *save);
  ImportBadges(record, *save);
  for (const std::string& id : TakeList(record.unclaimedInventory)) {
    // Ids without an item definition are dropped; the others become new item objects made from
    // their definition.
    if (const ItemDefinition* item = ItemManager::GetItem(id))
      save->unclaimedInventoryItemBase.push_back(item->CreateItemBaseFromDefinition());
  }
  ImportBlocks(record, *save);
  ImportSeasons(record, *save);
  if (record.tempQuestTrackingList) {
    const std::vector<bool>& tracked = *record.tempQuestTrackingList;
    // The three flags are identified by position, and each is read only if the list reaches that
    // far. A shorter list leaves the remaining flags at the save's defaults.
    if (tracked.size() > 0) save->chestQuestTracked = tracked[0];
    if (tracked.size() > 1) save->bossQuestTracked = tracked[1];
    if (tracked.size() > 2) save->seasonalBossQuestTracked = tracked[2];
  }
  ImportChests(record, *save);
  // Both dates are assigned only if their text could be read, so a missing or damaged one leaves
  // the new save's own value.
  if (const auto first = FileTimeSeconds(record.firstLaunch)) save->firstLaunchDate = *first;
  if (const auto last = FileTimeSeconds(record.lastSaveTime)) save->lastSaveTime = *last;
  ImportDailyRewards(record, *save);
  ImportStatusEffects(record, *save);
  ImportPlainFields(record, *save);
  ImportArtifactSlots(record, *save);
  ImportBiomeTimers(record, *save);
  for (const std::string& gesture : TakeList(record.PencilGesturesUnlocked))
    save->PencilGestureUnlockedRegular.insert_or_assign(gesture, true);
  for (const std::string& gesture : TakeList(record.DarkPencilGesturesUnlocked))
    save->PencilGestureUnlockedDark.insert_or_assign(gesture, true);
  ImportLaterFields(record, *save);
  // Removes what the new save may hold, so that the result comes from the record. Among entries of
  // one type, the first is kept.
  save->CTAData.clear();
  for (ConditionalCTAData& cta : TakeList(record.CTAList)) save->CTAData.try_emplace(cta.ctaType, std::move(cta));
  save->audioVolume = record.audioVolume;
  ImportAbilities(record, *save);
  save->onFireCoolDown = record.onFireCoolDown;
  save->snowmonVisitTimer = record.snowmonVisitTimer;
  save->bossRushTimer = record.bossRushTimer;
  save->bossRushLosses = record.bossRushLosses;
  save->SolarPickaxeCharges = record.SolarPickaxeCharges;
  save->LunarPickaxeCharges = record.LunarPickaxeCharges;
  // The defaults are cleared only if the old array has entries; an absent or empty one leaves them
  // in place. Set flags then become a list of locations, with the index as the location's number.
  if (record.easterUIEggsCollected && !record.easterUIEggsCollected->empty()) {
    save->easterUIEggsCollected.clear();
    for (size_t i = 0; i < record.easterUIEggsCollected->size(); ++i) {
      const auto egg = static_cast<EasterEggUILocations>(i);
      if ((*record.easterUIEggsCollected)[i] && IsEnumMember(egg)) save->easterUIEggsCollected.push_back(egg);
    }
  }
  ImportSkills(record, *save);
  // Appends to the record's item list, so it has to stay between RenamePPSItems above and
  // MergePPSItems below.
  ImportPPSFamilies(record);
  // Works on the pots already in the save, so it must follow ImportLaterFields, which puts them
  // there. Each pot keeps its old block number and gains the id of the block; if the block is
  // unknown, the id stays as it was.
  for (GardenPotState& pot : save->gardenPotStates) {
    if (const BlockData* block = LegacyBlock(static_cast<int32_t>(pot.blockIndex))) pot.blockDataID = block->id;
  }
  // The record names the candy by block number and the save by id; an unknown number leaves the
  // save's value unchanged.
  if (const BlockData* candy = LegacyBlock(static_cast<int32_t>(record.lastSpookyCandyInChest)))
    save->lastSpookyCandyInChest = candy->id;
  save->platformID = record.platformID.value;
  ImportFurnace(record, *save);
  ImportBiomes(record, *save);
  ImportPickaxes(record, *save);
  // Comes after every step that writes item records, because whatever is already in the save takes
  // precedence over the list merged here.
  MergePPSItems(record, *save);
  // Runs on the filled save, after the last import step.
  save->MigrateBuffCurrencyGoalProgress();
  return save;
}
