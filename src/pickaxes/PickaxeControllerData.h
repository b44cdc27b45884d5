#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Color.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class BiomeData;
class PickaxeData;

/// Every pickaxe in the order of every pickaxe list, the pickaxes that code names, and the glow colours of levels
/// above nine.
class PickaxeControllerData : public ScriptableSingleton<PickaxeControllerData> {
 public:
  /// In `sortOrderIndex` order.
  std::vector<ContentRef<PickaxeData>> pickaxeList;
  /// The starting pickaxe: always owned, the fallback of every lookup and the unit of damage below the top level.
  ContentRef<PickaxeData> woodPickaxe;
  ContentRef<PickaxeData> rainBowPickaxe, xmasTreePickaxe, firePickaxe, chestPickaxe, torchPickaxe;
  /// The biome of pickaxes that name none.
  ContentRef<BiomeData> baseBiomeData;
  /// Glow colours by glow tier, as "#rrggbb"; never empty.
  std::vector<std::string> pickaxeGlowTiers;

  /// The list's pickaxes by id, and by biome; built at load.
  std::unordered_map<std::string, PickaxeData*> pickaxeDataDictionary;
  std::unordered_map<const BiomeData*, std::vector<PickaxeData*>> pickaxeBiomeDataDictionary;

  /// The pickaxes of the list that exist, in order.
  std::vector<PickaxeData*> Pickaxes() const;
  /// Tier `tier` of the glow colours; white when there are none.
  Color GlowTier(size_t tier) const;

  void Describe(Archive& archive);

 protected:
  void OnInit() override;
};
