#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "content/ContentRef.h"
#include "engine/anim/Clip.h"
#include "engine/core/Color.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class BiomeData;
class PickaxeData;
class SeasonEntity;

/// Every pickaxe in the order of every pickaxe list, what a locked pickaxe says about getting it, the pickaxes that
/// code names, and the glow colours of levels above nine.
class PickaxeControllerData : public ScriptableSingleton<PickaxeControllerData> {
 public:
  /// What a locked pickaxe says about getting it, by the way it is found (see `PickaxeData::lockedInfoTranslated`).
  /// The biome's text puts the biome's name in place of "{[NAME]}".
  TermKey pickaxeInfoTermForStoreBought, pickaxeInfoTermForStoreBoughtOrChest, pickaxeInfoTermForBosses,
      pickaxeInfoTermForBiome, pickaxeInfoTermForFuturePrestige, pickaxeInfoTermForChestDrop;
  /// In `sortOrderIndex` order.
  std::vector<ContentRef<PickaxeData>> pickaxeList;
  /// The starting pickaxe: always owned, the fallback of every lookup and the unit of damage below the top level.
  ContentRef<PickaxeData> woodPickaxe;
  /// The pickaxes that the rest of the game singles out.
  ContentRef<PickaxeData> rainBowPickaxe, timePickaxe, friendInvitePickaxe, retroPickaxe, firePickaxe,
      antiChronosPickaxe, unstablePickaxe, cloverWandPickaxe, creepPickaxe, vodaPickaxe, runicPickaxe, endstonePickaxe,
      enderiumPickaxe, fusewrightPickaxe, larkspinPickaxe, xmasTreePickaxe, glitchPickaxe, glassPickaxe, moltenPickaxe,
      chestPickaxe, coffeePickaxe, torchPickaxe, tridentPickaxe, megaTridentPickaxe, magicWandPickaxe, candyPickaxe,
      paintBrushPickaxe;
  /// The biome of pickaxes that name none.
  ContentRef<BiomeData> baseBiomeData;
  /// Glow colours by glow tier, as "#rrggbb"; never empty.
  std::vector<std::string> pickaxeGlowTiers;
  /// The pickaxe's prestige show, played on a holder the pickaxe hangs from; its events shake the ground, play the
  /// spin-up and call the prestige at the pearl moment.
  ClipPtr prestigeAnimationClip = PrestigeClip();

  /// The list's pickaxes by id, by season and by biome, each in list order; built at load.
  std::unordered_map<std::string, PickaxeData*> pickaxeDataDictionary;
  std::unordered_map<const SeasonEntity*, std::vector<PickaxeData*>> pickaxeSeasonDataDictionary;
  std::unordered_map<const BiomeData*, std::vector<PickaxeData*>> pickaxeBiomeDataDictionary;

  /// The pickaxes of the list that exist, in order.
  std::vector<PickaxeData*> Pickaxes() const;
  /// Tier `tier` of the glow colours; white when there are none.
  Color GlowTier(size_t tier) const;
  /// Whether `pickaxe` is the one `named` refers to; false for none.
  static bool Is(const PickaxeData* pickaxe, ContentRef<PickaxeData> PickaxeControllerData::* named);

  void Describe(Archive& archive);
  /// The prestige show as the game ships it.
  static ClipPtr PrestigeClip();

 protected:
  void OnInit() override;
};
