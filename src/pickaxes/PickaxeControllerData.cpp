#include "pickaxes/PickaxeControllerData.h"

#include "engine/data/Archive.h"
#include "mining/BiomeData.h"
#include "pickaxes/PickaxeData.h"

void PickaxeControllerData::Describe(Archive& archive) {
  archive("pickaxeList", pickaxeList);
  archive("woodPickaxe", woodPickaxe);
  archive("rainBowPickaxe", rainBowPickaxe);
  archive("xmasTreePickaxe", xmasTreePickaxe);
  archive("firePickaxe", firePickaxe);
  archive("chestPickaxe", chestPickaxe);
  archive("torchPickaxe", torchPickaxe);
  archive("baseBiomeData", baseBiomeData);
  archive("pickaxeGlowTiers", pickaxeGlowTiers);
}

void PickaxeControllerData::OnInit() {
  pickaxeDataDictionary.clear();
  pickaxeBiomeDataDictionary.clear();
  for (PickaxeData* pickaxe : Pickaxes()) {
    pickaxeDataDictionary.emplace(pickaxe->id, pickaxe);
    if (const BiomeData* biome = pickaxe->biomeAffinity.Get()) pickaxeBiomeDataDictionary[biome].push_back(pickaxe);
  }
}

std::vector<PickaxeData*> PickaxeControllerData::Pickaxes() const {
  std::vector<PickaxeData*> pickaxes;
  pickaxes.reserve(pickaxeList.size());
  for (const auto& entry : pickaxeList) {
    if (PickaxeData* pickaxe = entry.Get()) pickaxes.push_back(pickaxe);
  }
  return pickaxes;
}

Color PickaxeControllerData::GlowTier(size_t tier) const {
  if (tier >= pickaxeGlowTiers.size()) return Color::White;
  return Color::Parse(pickaxeGlowTiers[tier]).value_or(Color::White);
}
