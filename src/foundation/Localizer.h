#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/Enum.h"

class AbilityEntity;
class BiomeData;
class BlockData;
class ChestEntity;
class SeasonEntity;

/// The term keys of the game's enumerations, so that no screen spells one by hand: each enumeration has a folder,
/// and a member's key is that folder followed by its name in capitals (`Biomes::Desert` is "BIOMES/DESERT"). Also the
/// parameter names and joining terms that texts share.
namespace Localizer {

inline constexpr const char* EMPTY_TERM = "UI_MAIN/COMMON_EMPTY";
inline constexpr const char* NUM_KEY = "NUM";
inline constexpr const char* ITEM_KEY = "ITEM";
inline constexpr const char* DATE_KEY = "DATE";
inline constexpr const char* PLATFORM_KEY = "PLATFORM";
inline constexpr const char* EMAIL_KEY = "EMAIL";
/// Joins the names "ONE" and "TWO"; the three-name term adds "THREE".
inline constexpr const char* TWO_COMBO_TERM = "UI_MAIN/PARAM_TWOKEY";
inline constexpr const char* THREE_COMBO_TERM = "UI_MAIN/PARAM_THREEKEY";
inline constexpr const char* ONE_KEY = "ONE";
inline constexpr const char* TWO_KEY = "TWO";
inline constexpr const char* THREE_KEY = "THREE";
/// A gear name made of two or three terms.
inline constexpr const char* GEAR_TWO_COMBO_TERM = "GEAR/PARAM_GEAR_TWOKEY";
inline constexpr const char* GEAR_THREE_COMBO_TERM = "GEAR/PARAM_GEAR_THREEKEY";

namespace internal {
const std::string& TermKey(std::type_index enumeration, int64_t value);
}

/// The value's term key; empty for an enumeration without a folder or a number that names no member. The same
/// number in two enumerations gives two keys.
template <NamedEnum Enum>
const std::string& GetTermKey(Enum enumToMap) {
  return internal::TermKey(typeid(Enum), static_cast<int64_t>(enumToMap));
}

/// The term key of a member of an old save's enumeration (a `LegacyMember`), such as "PICKAXES/TORCH".
template <class LegacyValue>
  requires requires { LegacyValue::enumeration; }
const std::string& GetTermKey(const LegacyValue& member) {
  return internal::TermKey(typeid(LegacyValue), member.value);
}

/// The text of the value's term, its parameters left as they are. A missing term is reported as every other is.
std::string GetLocalString(std::string_view termKey);
template <NamedEnum Enum>
std::string GetLocalString(Enum enumToMap) {
  return GetLocalString(GetTermKey(enumToMap));
}

}  // namespace Localizer

/// One reward subject of mixed kind, named by the first subject whose flag is set.
/// Nothing in the game uses it yet.
struct ItemLocalization {
  bool IsBlock = false;
  const BlockData* blockData = nullptr;
  bool IsAbility = false;
  const AbilityEntity* abilityEntity = nullptr;
  bool IsCollectionOfAbilities = false;
  std::vector<const AbilityEntity*> abilityEntities;
  bool IsBiome = false;
  const BiomeData* biomeData = nullptr;
  bool IsChest = false;
  const ChestEntity* chestEntity = nullptr;
  bool IsEvent = false;
  const SeasonEntity* seasonEntity = nullptr;

  /// The localised name of the block, ability, biome, season or chest, the first flagged in that order; empty when
  /// none is flagged. A collection of abilities is not named here.
  std::string GetItemName() const;
};
