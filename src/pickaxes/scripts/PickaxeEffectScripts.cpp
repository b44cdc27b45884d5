/*
 * Turns script names into components on a game object. A fixed table pairs each name with a
 * function that adds the component; the entries share one template, except the torch and the wand,
 * whose own functions also add helper components and connect them. Has, Attach and Names all read
 * this table, so one new entry makes a script known to all three. Apart from the table, the fields
 * of a wiring row are tied here to their archive keys.
 */
#include "pickaxes/scripts/PickaxeEffectScripts.h"

#include <algorithm>
#include <array>

#include "engine/data/Archive.h"
#include "engine/scene/GameObject.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeHelpers.h"
#include "pickaxes/scripts/BreakingPickaxeScripts.h"
#include "pickaxes/scripts/BurstPickaxeScripts.h"
#include "pickaxes/scripts/CelestialPickaxeScripts.h"
#include "pickaxes/scripts/ChainPickaxeScripts.h"
#include "pickaxes/scripts/ForcingPickaxeScripts.h"
#include "pickaxes/scripts/GlitchAndDayPickaxeScripts.h"
#include "pickaxes/scripts/LaserPickaxeScripts.h"
#include "pickaxes/scripts/LookPickaxeScripts.h"
#include "pickaxes/scripts/LuckPickaxeScripts.h"
#include "pickaxes/scripts/PencilPickaxeScript.h"
#include "pickaxes/scripts/RewardPickaxeScripts.h"
#include "pickaxes/scripts/ShowPickaxeScripts.h"
#include "pickaxes/scripts/SonoPickaxeScripts.h"
#include "pickaxes/scripts/SummonPickaxeScripts.h"
#include "pickaxes/scripts/TimePickaxeScripts.h"
#include "pickaxes/scripts/WandAndBonePickaxeScripts.h"
#include "pickaxes/scripts/WorldPickaxeScripts.h"
#include "presentation/helpers/GameHelpers.h"

namespace {

// The name is a view that owns no text; the table fills it with string literals, which live as
// long as the program. The function is a plain pointer, so the table can be built at compile time.
struct Entry {
  std::string_view name;
  Component& (*attach)(GameObject&);
};

template <class Script>
Component& Add(GameObject& object) {
  // The new script is returned as its base, so this compiles only for types that derive from
  // Component. Each instantiation has the one signature that Entry::attach expects.
  return object.AddComponent<Script>();
}

/// The torch, with the roll that may set it alight on a tap or a swing, and its flame that goes out under water and
/// on the moon and burns again anywhere else.
Component& AddTorch(GameObject& object) {
  auto& torch = object.AddComponent<TorchPickaxeScript>();
  auto& chance = object.AddComponent<RandomChanceEventHelper>();
  // The helper decides when to fire and the torch only reacts, so without this subscription a
  // successful roll would not reach CatchFire.
  chance.EventToFire += {torch, &TorchPickaxeScript::CatchFire};
  // The torch gets the helper in return, so the two know each other: the torch can reach the roll,
  // and the roll calls the torch.
  torch.catchFire = chance;
  auto& switcher = object.AddComponent<BiomeSwitchHelper>();
  // The biome entries are made once, while the script is being attached. If the controller isn't
  // alive at that moment, the switcher keeps only its default event.
  if (BiomeController::IsAlive()) {
    for (const auto& [data, biome] : BiomeController::Instance()->BiomeCollection()) {
      // Each Ocean or Moon biome gets an entry of its own. A collection of five biomes with one of
      // each type adds two entries, and the other three are left to the default event.
      if (!data || (data->biomeType != Biomes::Ocean && data->biomeType != Biomes::Moon)) continue;
      // This reference holds only until the next emplace_back may move the vector's elements, so
      // the entry is filled in completely within this pass.
      auto& entry = switcher.BiomeEvents.emplace_back();
      entry.biomeDataLocation = data;
      entry.OnBiomeSwitched += {torch, &TorchPickaxeScript::PutOutFlame};
    }
  }
  // Set outside the check above, so the way to relight the flame is there even when no biome entry
  // could be made.
  switcher.DefaultBiomeEvent += {torch, &TorchPickaxeScript::RelightFlame};
  // Of the three components added, the caller gets the torch, the one whose name was asked for.
  return torch;
}

/// The wand, with the draw of its power by weight.
Component& AddWand(GameObject& object) {
  auto& wand = object.AddComponent<MagicWandScript>();
  // The draw sits on the same object as the wand and is handed over here; adding MagicWandScript
  // through the plain template would leave powerDraw unassigned by this code.
  wand.powerDraw = object.AddComponent<RandomEventHelper>();
  return wand;
}

/// Every script, by the name the wiring uses.
constexpr std::array SCRIPTS{
    Entry{"ChestPickaxeScript", &Add<ChestPickaxeScript>},
    Entry{"FirePickaxeScript", &Add<FirePickaxeScript>},
    Entry{"EnderChestPickaxeScript", &Add<EnderChestPickaxeScript>},
    Entry{"BWPickaxeEffect", &Add<BWPickaxeEffect>},
    Entry{"PotOfGoldPickaxeScript", &Add<PotOfGoldPickaxeScript>},
    Entry{"PumpkinPickaxeScript", &Add<PumpkinPickaxeScript>},
    Entry{"PapaDovuzPickaxeScript", &Add<PapaDovuzPickaxeScript>},
    Entry{"glassPickaxe", &Add<glassPickaxe>},
    Entry{"XmasTreePickaxeScript", &Add<XmasTreePickaxeScript>},
    Entry{"RunicPickaxeScript", &Add<RunicPickaxeScript>},
    Entry{"RadioactivePickaxeScript", &Add<RadioactivePickaxeScript>},
    Entry{"WinterBerryPickaxeScript", &Add<WinterBerryPickaxeScript>},
    Entry{"TransportPickaxeScript", &Add<TransportPickaxeScript>},
    Entry{"TridentPickaxeEffect", &Add<TridentPickaxeEffect>},
    Entry{"VodaPickaxeScript", &Add<VodaPickaxeScript>},
    Entry{"FusewrightPickaxeScript", &Add<FusewrightPickaxeScript>},
    Entry{"TorchPickaxeScript", &AddTorch},
    Entry{"SpookyLanternPickaxeScript", &Add<SpookyLanternPickaxeScript>},
    Entry{"MainLaserPickaxeScript", &Add<MainLaserPickaxeScript>},
    Entry{"LunarPickaxeScript", &Add<LunarPickaxeScript>},
    Entry{"SolarPickaxeScript", &Add<SolarPickaxeScript>},
    Entry{"TurbinePickaxeScript", &Add<TurbinePickaxeScript>},
    Entry{"CopperShardPickaxeScript", &Add<CopperShardPickaxeScript>},
    Entry{"GlitchPickaxeScript", &Add<GlitchPickaxeScript>},
    Entry{"CircadianPickaxeScript", &Add<CircadianPickaxeScript>},
    Entry{"MythicHammerScript", &Add<MythicHammerScript>},
    Entry{"MoltenPickaxeScript", &Add<MoltenPickaxeScript>},
    Entry{"TimePickaxeScript", &Add<TimePickaxeScript>},
    Entry{"UnstablePickaxeScript", &Add<UnstablePickaxeScript>},
    Entry{"BonePickaxePower", &Add<BonePickaxePower>},
    Entry{"MagicWandScript", &AddWand},
    Entry{"CreepPickaxeScript", &Add<CreepPickaxeScript>},
    Entry{"GingerbreadPickaxeScript", &Add<GingerbreadPickaxeScript>},
    Entry{"BunnyPickaxeScript", &Add<BunnyPickaxeScript>},
    Entry{"CheesePickaxeScript", &Add<CheesePickaxeScript>},
    Entry{"AsteroidPickaxeScript", &Add<AsteroidPickaxeScript>},
    Entry{"HeartPickaxeScript", &Add<HeartPickaxeScript>},
    Entry{"HarvestDinnerPickaxeScript", &Add<HarvestDinnerPickaxeScript>},
    Entry{"LarkspinPickaxeScript", &Add<LarkspinPickaxeScript>},
    Entry{"ScarecrowPickaxeScript", &Add<ScarecrowPickaxeScript>},
    Entry{"TumbleweedPickaxeScript", &Add<TumbleweedPickaxeScript>},
    Entry{"ExponentialBlockBreakEffect", &Add<ExponentialBlockBreakEffect>},
    Entry{"DivinePickaxeScript", &Add<DivinePickaxeScript>},
    Entry{"CursedPickaxeScript", &Add<CursedPickaxeScript>},
    Entry{"CoralPickaxeScript", &Add<CoralPickaxeScript>},
    Entry{"LeafPickaxeScript", &Add<LeafPickaxeScript>},
    Entry{"SonoPickaxeScript", &Add<SonoPickaxeScript>},
    Entry{"SonoChronPickaxeScript", &Add<SonoChronPickaxeScript>},
    Entry{"PencilPickaxeScript", &Add<PencilPickaxeScript>},
    Entry{"RainbowPickaxeScript", &Add<RainbowPickaxeScript>},
    Entry{"RainbowPickaxePowerScript", &Add<RainbowPickaxePowerScript>},
    Entry{"RetroPickaxeScript", &Add<RetroPickaxeScript>},
    Entry{"RockShieldPickaxeScript", &Add<RockShieldPickaxeScript>},
    Entry{"ChestPickaxe", &Add<ChestPickaxe>},
    Entry{"PinataPickaxeScript", &Add<PinataPickaxeScript>},
    Entry{"FlameHammerScript", &Add<FlameHammerScript>},
    Entry{"GlowstonePickaxeScript", &Add<GlowstonePickaxeScript>},
    Entry{"LightningPickaxeScript", &Add<LightningPickaxeScript>},
    Entry{"FlowerPickaxeParticleScript", &Add<FlowerPickaxeParticleScript>},
    Entry{"FireworkEffectScript", &Add<FireworkEffectScript>},
    Entry{"PaintbrushScript", &Add<PaintbrushScript>},
    Entry{"AlienPickaxeEffectScript", &Add<AlienPickaxeEffectScript>},
};

// Compares whole names and minds their case: "glassPickaxe" is found, "GlassPickaxe" is not, and
// "ChestPickaxe" and "ChestPickaxeScript" are separate entries. If a name stood in the table
// twice, the first entry would win. The pointer stays valid because the table is never destroyed
// while the program runs.
const Entry* Find(std::string_view name) {
  const auto found = std::ranges::find(SCRIPTS, name, &Entry::name);
  return found == SCRIPTS.end() ? nullptr : &*found;
}

}  // namespace

// Lets a name be checked without an object and without adding anything.
bool PickaxeEffectScripts::Has(std::string_view name) { return Find(name) != nullptr; }

// An unknown name gives null and leaves the object as it was. No check is made for a script
// already attached, so each call with a known name asks the object for another component.
Component* PickaxeEffectScripts::Attach(std::string_view name, GameObject& object) {
  const Entry* entry = Find(name);
  return entry ? &entry->attach(object) : nullptr;
}

// Returns copies in the table's order, which the caller may sort or change without touching the
// table.
std::vector<std::string> PickaxeEffectScripts::Names() {
  std::vector<std::string> names;
  for (const Entry& entry : SCRIPTS) names.emplace_back(entry.name);
  return names;
}

// The quoted keys are the names used in the archive, apart from the C++ members: a member can be
// renamed freely, but a changed key no longer matches data written with the old one. The first key
// is plain "template", while its member needs the underscore because the word is reserved in C++.
void PickaxeWiringRow::Describe(Archive& archive) {
  archive("template", template_);
  archive("power", power);
  archive("powerTemplate", powerTemplate);
  archive("spawnUnderRenderer", spawnUnderRenderer);
  archive("scripts", scripts);
  archive("powerScripts", powerScripts);
}
