#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"
#include "pickaxes/effects/SonoAudioTracks.h"

class BlockData;
class SaveData;
class BiomeData;
class PickaxeData;
class SeasonEntity;
struct Sprite;

/// Answers every question about pickaxes and makes every change to them: which is equipped, which are owned and at
/// which level, and how hard each hits. One per main scene.
///
/// A pickaxe's level runs from 1 to the prestige level plus one. At the top level it hits with its own base damage;
/// below the top, with its share of the strongest pickaxe the prestige level offers, shrinking tenfold a level.
/// Vanity pickaxes have no stats of their own: they borrow those of the best-levelled owned pickaxe.
class PickaxeController : public SingletonBehaviour<PickaxeController> {
 public:
  /// Levels above this glow, and their pictures start again from 1.
  static constexpr int32_t pickaxeGlowStart = 9;
  /// The level at which each crit step begins; entry 0 is never read.
  static constexpr std::array<int32_t, 11> critLevelMap{1, 2, 5, 10, 20, 40, 60, 80, 100, 200, 500};
  static constexpr float pickaxeGlowMaxAlpha = 0.5f;
  static constexpr float pickaxeGlowAniDuration = 1.5f;

  Event<> PickaxeUpgraded;
  Event<> PickaxeSwitched;

  static std::vector<PickaxeData*> GetAllPickaxeDatas();
  /// The pickaxes of a season, or of a biome, in list order; empty when it has none.
  static const std::vector<PickaxeData*>& GetAllPickaxeDatasForSeason(const SeasonEntity* season);
  static const std::vector<PickaxeData*>& GetAllPickaxeDatasForBiome(const BiomeData* biome);
  /// None for an unknown id.
  static PickaxeData* GetPickaxe(const std::string& id);
  static PickaxeData* WoodPickaxe();

  // The equipped pickaxe.

  /// The saved one; the wood pickaxe, written back, when the save names none that exists.
  static PickaxeData* ActivePickaxe();
  static void SetActivePickaxe(PickaxeData& pickaxe);
  /// False, changing nothing, for a locked or coming-soon pickaxe; else equips it and works the hit table out again.
  static bool setActivePickaxe(PickaxeData& pickaxe);

  // Levels.

  /// The saved level, its record made when missing; a vanity pickaxe's is capped at the top level.
  static int32_t GetLevel(const PickaxeData& pickaxe, bool includePrestigeLimitsForVanity = true);
  static bool IsUnlocked(const PickaxeData& pickaxe);
  static bool IsLocked(const PickaxeData& pickaxe) { return !IsUnlocked(pickaxe); }
  static bool IsMaxLevel(const PickaxeData& pickaxe);
  /// A drawn pickaxe is never bought or upgraded: it stands at the level of the best-levelled owned pickaxe, whose
  /// stats it borrows, so that it digs as hard as that one. Raises every drawn pickaxe that is below it.
  static void KeepDrawnPickaxesInStep();
  static bool IsUpgradableNow(const PickaxeData& pickaxe);
  static bool IsUpgradableToLevel(const PickaxeData& pickaxe, int32_t level);
  /// A vanity pickaxe rises only while the pickaxe it borrows from is above it.
  static bool VanityPickUpgradeCheck(const PickaxeData& pickaxe);

  // Stats.

  static double GetDamage(const PickaxeData& pickaxe);
  static double _getDamage(const PickaxeData& pickaxe, int32_t level);
  /// A critical rating r, a chance of r / (r + 100).
  static float GetCritChance(const PickaxeData& pickaxe);
  static float _getCritChance(const PickaxeData& pickaxe, int32_t level);
  static int32_t GetStrRank(const PickaxeData& pickaxe);
  static int32_t _getStrRank(const PickaxeData& pickaxe, int32_t level);
  /// The crit step of a level: 0 at level 1, 10 from level 500.
  static int CritStep(int32_t level);
  /// The owned pickaxe (not vanity) of the highest strength rank; the wood pickaxe when none ranks above 0.
  static PickaxeData* GetBestPickaxe();
  /// The damage of `GetBestPickaxe`, whichever pickaxe is equipped; 0 without pickaxes.
  static double GetMaxDamage();
  /// The strongest pickaxe the content offers at the current prestige level, owned or not.
  static PickaxeData* GetStrongestCorePickaxe();
  /// Stores the strongest core pickaxe again; after a biome change and after a prestige.
  void UpdateStrongestCorePickaxe();
  /// The pickaxe a vanity pickaxe borrows its stats from, with `level` clamped to that pickaxe's level.
  static const PickaxeData& BorrowedStats(const PickaxeData& pickaxe, int32_t& level);

  // Prices. A pickaxe is bought with blocks of its purchase block, and levelled with the same block at the same price
  // a level; the runic block means runic dust, and only such pickaxes can also be levelled with picks.

  static const BlockData* GetPurchaseBlock(const PickaxeData& pickaxe);
  static int32_t GetBlockCost(const PickaxeData& pickaxe);
  static bool IsRunicBlock(const BlockData* block);
  /// The player holds the block price of one level (or of the purchase).
  static bool IsAffordable(const PickaxeData& pickaxe);
  static bool CanUpgradeWithPicks(const PickaxeData& pickaxe);
  /// The picks price of the level after `level`; infinite for a pickaxe that picks cannot level.
  static double PickUpgradeCost(const PickaxeData& pickaxe);
  static double PickUpgradeCost(const PickaxeData& pickaxe, int32_t level);

  // Listing.

  /// Hidden until its reveal achievement is earned, when it has one; else as authored.
  static bool GetIsHidden(const PickaxeData& pickaxe);
  /// The authored biome, or the base biome for a pickaxe that names none.
  static const BiomeData* GetBiomeAffinity(const PickaxeData& pickaxe);
  static bool IsPrestigePickaxe(const PickaxeData& pickaxe);
  /// A prestige pickaxe whose prestige biome the current prestige level has opened.
  static bool IsPrestigeValid(const PickaxeData& pickaxe);
  /// The pickaxes `save` owns: its records above level 0. The cloud save orders saves by it, the current one or not.
  static int32_t AmountOfPickaxesUnlocked(const SaveData& save);
  static bool AllBiomePickaxesUnlocked();
  static bool AllStorePickaxesUnlocked();
  static bool AllNormalChestPickaxesUnlocked();
  /// Every seasonal pickaxe of the running season that chests may give is owned; true while no season runs.
  static bool AllCurrentSeasonalChestPickaxesUnlocked();
  static bool IsFavorited(const PickaxeData& pickaxe);
  /// Nothing for a locked pickaxe.
  static void FavoritePickaxe(const PickaxeData& pickaxe);
  static void UnFavoritePickaxe(const PickaxeData& pickaxe);
  /// In the save's order; empty when none is favourited.
  static std::vector<PickaxeData*> GetFavoritedPickaxes();

  // Texts.

  /// The strength rank and the critical rating as the screens print them; a vanity pickaxe's are its lender's, green.
  struct StrAndCrit {
    std::string str, crit;
  };
  static StrAndCrit GetStrAndCritStrings(const PickaxeData& pickaxe);
  static StrAndCrit GetNextLvlStrAndCritStrings(const PickaxeData& pickaxe);
  static StrAndCrit _getStrCritStrings(const PickaxeData& pickaxe, int32_t level);
  /// The rating rounded to two places, printed with at most one.
  static std::string _getCritString(const PickaxeData& pickaxe, int32_t level);
  /// The art id of the pickaxe's power icon; empty without a power.
  static std::string GetPowIconPicture(const PickaxeData& pickaxe);

  // Changes.

  /// Makes sure the save has the wood pickaxe, owned.
  static void InitSaveDatas();
  /// The sono pickaxe's soundtracks heard so far, saved; each once.
  static std::vector<SonoAudioTracks>& SonosTracksHeard();
  /// Grants the music achievement once all three soundtracks were heard.
  static void CheckSonosAchievement();
  /// Owns the pickaxe, at the level of the best-levelled owned pickaxe with `prestigeBump`. A level is never
  /// lowered, nor raised past the top level.
  void UnlockPickaxe(PickaxeData& pickaxe, bool prestigeBump);
  /// Nothing unless the pickaxe can be upgraded now.
  void UpgradePickaxe(PickaxeData& pickaxe, int32_t numOfLevels, bool updateTextureNow);
  /// Adds levels without a check.
  static void UpgradePickaxeLevel(PickaxeData& pickaxe, int32_t numOfLevels);
  /// The ascension's reset: every pickaxe but the vanity and boss ones is locked again, at level 0.
  static void ResetAllNonVanityPickaxeLevels();
  /// Sets one level on every pickaxe but the vanity ones and those bought and upgraded with runic dust. Nothing in
  /// the game calls it; it is kept for support.
  static void ResetAllPickaxeLevelsToLevel(int32_t level);
  void SignalPickaxeUpgradeEvent() { PickaxeUpgraded(); }
  void SignalPickaxeSwitchEvent() { PickaxeSwitched(); }
  /// A prestige raised every pickaxe's top level and may have opened a stronger biome's pickaxes.
  void OnPrestige();

  // Pictures.

  /// The picture the pickaxe shows at its level; a stand-in when its recipe is missing, so that a pickaxe always shows.
  static std::shared_ptr<const Sprite> GetPickaxeSprite(const PickaxeData& pickaxe, bool gui);
  /// The art id of that picture.
  static std::string GetPickaxePicture(const PickaxeData& pickaxe, bool gui);
  /// The same for a given level, such as that of another save.
  static std::string GetPickaxePictureForLevel(const PickaxeData& pickaxe, int32_t level, bool gui);
  /// Levels past nine show pictures 1 to 9 again.
  static int32_t GetWrapAroundLevelForGlow(int32_t level);
  static bool HasGlow(const PickaxeData& pickaxe) { return GetLevel(pickaxe) > pickaxeGlowStart; }
  /// White up to level 9; then a tier a nine levels, wrapping round the configured tiers.
  static Color GetGlowColor(const PickaxeData& pickaxe);
  static Color GlowColorForLevel(int32_t level);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// The highest level among the owned pickaxes that are not vanity.
  static int32_t _getMaxLevelPickaxeLevel();
  static PickaxeData* StrongestCore();

  PickaxeData* pickaxeStrTopRank = nullptr;
};
