/*
 * Loads the configured pickaxe list and the individually named pickaxes from an archive, and
 * builds lookup tables over the list by id, season and biome. The tables are derived data:
 * `OnInit` fills them from `pickaxeList`, so `Describe` must have loaded that list first, and a
 * later change to it shows in them only after another `OnInit`. The remaining functions build the
 * shared prestige animation and answer small questions from the loaded fields.
 */
#include "pickaxes/PickaxeControllerData.h"

#include <memory>

#include "engine/data/Archive.h"
#include "engine/scene/GameObject.h"
#include "events/SeasonEntity.h"
#include "mining/BiomeData.h"
#include "pickaxes/PickaxeData.h"

// Each string is the key the archive knows the field by, so a member can be renamed freely, but a
// changed key no longer matches data stored under the old one.
void PickaxeControllerData::Describe(Archive& archive) {
  archive("pickaxeInfoTermForStoreBought", pickaxeInfoTermForStoreBought);
  archive("pickaxeInfoTermForStoreBoughtOrChest", pickaxeInfoTermForStoreBoughtOrChest);
  archive("pickaxeInfoTermForBosses", pickaxeInfoTermForBosses);
  archive("pickaxeInfoTermForBiome", pickaxeInfoTermForBiome);
  archive("pickaxeInfoTermForFuturePrestige", pickaxeInfoTermForFuturePrestige);
  archive("pickaxeInfoTermForChestDrop", pickaxeInfoTermForChestDrop);
  archive("pickaxeList", pickaxeList);
  archive("woodPickaxe", woodPickaxe);
  archive("rainBowPickaxe", rainBowPickaxe);
  archive("timePickaxe", timePickaxe);
  archive("friendInvitePickaxe", friendInvitePickaxe);
  archive("retroPickaxe", retroPickaxe);
  archive("firePickaxe", firePickaxe);
  archive("antiChronosPickaxe", antiChronosPickaxe);
  archive("unstablePickaxe", unstablePickaxe);
  archive("cloverWandPickaxe", cloverWandPickaxe);
  archive("creepPickaxe", creepPickaxe);
  archive("vodaPickaxe", vodaPickaxe);
  archive("runicPickaxe", runicPickaxe);
  archive("endstonePickaxe", endstonePickaxe);
  archive("enderiumPickaxe", enderiumPickaxe);
  archive("fusewrightPickaxe", fusewrightPickaxe);
  archive("larkspinPickaxe", larkspinPickaxe);
  archive("xmasTreePickaxe", xmasTreePickaxe);
  archive("glitchPickaxe", glitchPickaxe);
  archive("glassPickaxe", glassPickaxe);
  archive("moltenPickaxe", moltenPickaxe);
  archive("chestPickaxe", chestPickaxe);
  archive("coffeePickaxe", coffeePickaxe);
  archive("torchPickaxe", torchPickaxe);
  archive("tridentPickaxe", tridentPickaxe);
  archive("megaTridentPickaxe", megaTridentPickaxe);
  archive("magicWandPickaxe", magicWandPickaxe);
  archive("candyPickaxe", candyPickaxe);
  archive("paintBrushPickaxe", paintBrushPickaxe);
  archive("baseBiomeData", baseBiomeData);
  archive("pickaxeGlowTiers", pickaxeGlowTiers);
}

ClipPtr PickaxeControllerData::PrestigeClip() {
  // Built on the first call and shared by all later ones, so the property is registered once,
  // before any track that names it can be played.
  static const ClipPtr made = [] {
    // A turn about the holder's upright, which a pickaxe's own clips never need.
    Clip::RegisterProperty("turnUpright", [](GameObject& object, float degrees) {
      // Sets all three angles, so any local tilt about the other two axes is zeroed while this
      // property is driven.
      object.GetTransform().SetLocalEulerAngles(Vec3(0, degrees, 0));
    });
    auto clip = std::make_shared<Clip>();
    clip->name = "PrestigeSpin";
    // The pickaxe winds up through three turns, turning from the tap that started it, the ground shaking soon after,
    // and the pearl comes at the top of the spin: brisk, since the portal that follows takes its own time.
    clip->tracks = {{"", "turnUpright", Curve{{0, 0, Ease::InQuad}, {2, 1080}}}};
    clip->events = {
        {0, "PrestigeAnimationPrestigeSpinUp"}, {0.6f, "PrestigeAnimationStartShake"}, {2, "PrestigePearlStart"}};
    return ClipPtr(std::move(clip));
  }();
  return made;
}

// Clearing first lets this run again without doubling the season and biome lists.
void PickaxeControllerData::OnInit() {
  pickaxeDataDictionary.clear();
  pickaxeSeasonDataDictionary.clear();
  pickaxeBiomeDataDictionary.clear();
  for (PickaxeData* pickaxe : Pickaxes()) {
    // `emplace` keeps the first pickaxe of a repeated id, though the lists below still receive
    // both.
    pickaxeDataDictionary.emplace(pickaxe->id, pickaxe);
    if (pickaxe->isSeasonal) pickaxeSeasonDataDictionary[pickaxe->seasonEntity.Get()].push_back(pickaxe);
    if (const BiomeData* biome = pickaxe->biomeAffinity.Get()) pickaxeBiomeDataDictionary[biome].push_back(pickaxe);
  }
}

std::vector<PickaxeData*> PickaxeControllerData::Pickaxes() const {
  std::vector<PickaxeData*> pickaxes;
  pickaxes.reserve(pickaxeList.size());
  for (const auto& entry : pickaxeList) {
    // Entries that resolve to nothing are dropped, so callers need no null check, but positions
    // may differ from those in `pickaxeList`.
    if (PickaxeData* pickaxe = entry.Get()) pickaxes.push_back(pickaxe);
  }
  return pickaxes;
}

// Tiers count from 0: with three configured, tier 3 is already white, as is a tier whose text does
// not parse.
Color PickaxeControllerData::GlowTier(size_t tier) const {
  if (tier >= pickaxeGlowTiers.size()) return Color::White;
  return Color::Parse(pickaxeGlowTiers[tier]).value_or(Color::White);
}

// Compares identity, not ids. `named` selects which configured field to test; an unset one matches
// nothing, since a null `pickaxe` is rejected first.
bool PickaxeControllerData::Is(const PickaxeData* pickaxe, ContentRef<PickaxeData> PickaxeControllerData::* named) {
  const PickaxeControllerData* config = Instance();
  return pickaxe && config && (config->*named).Get() == pickaxe;
}
