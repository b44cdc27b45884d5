/*
 * Builds one table from enumeration type and number to term key, and answers the header's typed
 * lookups from it. The table is filled on the first lookup, with current enumerations taken from
 * their compiled member lists and old-save ones from name lists in the data. A separate part picks
 * the localised name of a mixed reward subject by its flags.
 */
#include "foundation/Localizer.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "abilities/AbilityEntity.h"
#include "abilities/AbilitySaveData.h"
#include "chests_bosses/ChestEntity.h"
#include "engine/data/Terms.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "foundation/Rarity.h"
#include "game/PPSItem.h"
#include "game/Stat.h"
#include "game/Struts.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockSaveData.h"
#include "progression/SkillEntity.h"
#include "progression/trophies/TrophyController.h"
#include "save/legacy/LegacyValues.h"

namespace {

using Key = std::pair<std::type_index, int64_t>;
using Lookup = std::map<Key, std::string>;

std::string TermOf(std::string_view prefix, std::string_view name) {
  std::string term(prefix);
  // The cast to unsigned char matters: `toupper` is undefined for a negative `char`. The prefix is
  // copied unchanged, so it must already be in capitals.
  for (const char c : name) term += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return term;
}

template <NamedEnum Enum>
void AddFolder(Lookup& lookup, std::string_view prefix) {
  std::vector<Enum> members(EnumMembers<Enum>().begin(), EnumMembers<Enum>().end());
  // Members never share a value here, so any sort gives one order.
  std::sort(members.begin(), members.end());
  for (const Enum member : members) {
    const Key key{typeid(Enum), static_cast<int64_t>(member)};
    // `emplace` refuses a key already present, so two members with one value, or a folder added
    // twice, end in the throw rather than one silently hiding the other.
    if (!lookup.emplace(key, TermOf(prefix, EnumName(member))).second) {
      throw std::logic_error("two members share the term key of " + std::string(EnumName(member)));
    }
  }
}

/// The members of an old save's enumeration, named in the data rather than in the code.
template <LegacyEnumeration E>
void AddLegacyFolder(Lookup& lookup, std::string_view prefix) {
  const std::vector<std::string>& members = LegacyEnumerations::Members(E);
  // A member's number is its position in the list: the third name gets 2. Reordering the data
  // would therefore give old values other terms. The type in the key must match the `typeid` that
  // `GetTermKey` takes from a `LegacyMember`.
  for (size_t i = 0; i < members.size(); ++i)
    lookup.emplace(Key{typeid(LegacyMember<E>), static_cast<int64_t>(i)}, TermOf(prefix, members[i]));
}

/// Built once, on first use, in the order of the folders below.
const Lookup& EnumKeyLookup() {
  // If the lambda throws, the static stays unbuilt and the next lookup runs it again.
  static const Lookup lookup = [] {
    Lookup built;
    AddFolder<BlockIndex>(built, "BLOCKS/");
    AddLegacyFolder<LegacyEnumeration::Pickaxe>(built, "PICKAXES/");
    AddFolder<PPSEquipment>(built, "GEAR/GEAR_");
    AddFolder<Rarity>(built, "RARITY/");
    AddFolder<Biomes>(built, "BIOMES/");
    AddLegacyFolder<LegacyEnumeration::BiomeItem>(built, "ITEMS/BIOMEITEM_");
    AddFolder<ChestTreasure>(built, "ITEMS/TREASURE_");
    AddFolder<PPSCompanion>(built, "ITEMS/COMPANION_");
    AddLegacyFolder<LegacyEnumeration::SeasonalItem>(built, "ITEMS/SEASONAL_");
    // Has the same prefix as the folder above, which is no clash: only the pair of type and number
    // must be unique, and two numbers may lead to equal terms.
    AddLegacyFolder<LegacyEnumeration::SeasonalTreasure>(built, "ITEMS/SEASONAL_");
    AddFolder<SpecialEvent>(built, "EVENTS/");
    AddFolder<SkillType>(built, "SKILL/");
    AddFolder<SkillTree>(built, "SKILL/TREE_");
    AddFolder<Stat>(built, "STAT/");
    AddFolder<AbilityStatType>(built, "ABILITY/STAT_");
    AddFolder<AbilityType>(built, "ABILITY/ABILITY_");
    AddFolder<StorePowerups>(built, "GEAR/POWERUP_");
    AddFolder<UIDropChance>(built, "CHEST_OPEN/DROP_CHANCE_");
    AddFolder<TrophyType>(built, "TROPHY/");
    AddFolder<Struts::BossPPSItem>(built, "BOSS_ITEMS/");
    AddFolder<StatusSource>(built, "STATUS/");
    return built;
  }();
  return lookup;
}

std::string NameOf(const FEntity* subject) { return subject ? subject->NameLocalized() : std::string(); }

}  // namespace

const std::string& Localizer::internal::TermKey(std::type_index enumeration, int64_t value) {
  // The function returns a reference, so the empty result needs a string that outlives the call.
  static const std::string NONE;
  const auto found = EnumKeyLookup().find({enumeration, value});
  return found == EnumKeyLookup().end() ? NONE : found->second;
}

std::string Localizer::GetLocalString(std::string_view termKey) { return Terms::Get(termKey); }

std::string ItemLocalization::GetItemName() const {
  // The flag decides, not the pointer: with `IsBlock` set and `blockData` null the result is
  // empty, even if `IsBiome` is set with a valid biome.
  if (IsBlock) return NameOf(blockData);
  if (IsAbility) return NameOf(abilityEntity);
  if (IsBiome) return NameOf(biomeData);
  if (IsEvent) return NameOf(seasonEntity);
  if (IsChest) return NameOf(chestEntity);
  return {};
}
