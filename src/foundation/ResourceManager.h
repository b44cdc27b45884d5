#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Tracked.h"
#include "engine/gfx/Sprite.h"
#include "foundation/Random.h"
#include "foundation/Rarity.h"

class GameObject;
class GUI_imagePulse;
class GUI_pointsHUD;
class InventoryPop;
class PopupViewController;
class RainEffect;
class mainGUI;

/// The sounds that screens and effects play by name; each has its clip in the resources store.
enum class AudioLabel : int32_t {
  GenericError,
  CheerfulPopup,
  FlyBy,
  DetailPopup,
  TabClick,
  TabSmallClick,
  GUISnap,
  GUISlam,
  InsufficientFunds,
  SwitchPick,
  PreUpgradePick,
  UpgradePick,
  ChestOpen,
  ChestClose,
  ChestItem,
  ChestItemSpecial,
  ChestItemPickaxe,
  ChestMenu,
  ChestBigEnter,
  ChestRareItem,
  ChestInstantUnlock,
  OnFire,
  LevelUp,
  LevelUp2,
  LevelOut,
  LevelFail,
  BiomeUnlock,
  PPSGearBuy,
  IAPBuy,
  TorchFire,
  BoneSwitch,
  BoneAward,
  Tutorial,
  EnchantBlockBreak,
  CheeseFinding,
  IdlePPSIconIntro,
  IdllPPSSpinUp,
  IdlePPSMerge,
  ItemToInventory,
  PrestigeRunicMax,
  RunicSFX,
  CritActivate,
  UpgradeAbility,
  RefreshCooldowns,
  PickaxePowerReady,
  FurnaceStart,
  FurnaceStartCauldren,
  FurnaceComplete,
  FurnaceCompleteAtomic,
  FurnaceDupe,
  FurnaceBoost,
  SkillPointUnlock,
  SkillUnlocked,
  ChestStartUnlock,
  FurnaceRollClick,
  FurnaceRollDing,
  DetailPopupDown,
  DetailPopupAlt,
  BuffAdded,
  PickSinkBuy,
  FuranceDoubleDupe,
};

/// What many screens and effects share: the labelled sounds, small textures, the colours of rarities, skills and
/// chances, the main scene's shared objects, the general random generator and the pool of block explosions. `Init`
/// fills it when the main scene starts; readers use the fields directly.
class ResourceManager {
 public:
  static constexpr int AUDIO_LABEL_COUNT = 61;
  static constexpr std::array<const char*, AUDIO_LABEL_COUNT> AUDIO_PATHS{
      "Audio/gui/genericerror",
      "Audio/gui/cheerfulpopup",
      "Audio/gui/flyby",
      "Audio/gui/detailpopup",
      "Audio/gui/click",
      "Audio/gui/clicksmall",
      "Audio/gui/snap",
      "Audio/gui/gui-slam",
      "Audio/gui/hurt",
      "Audio/Pickaxe/switchpick",
      "Audio/Pickaxe/preupgrade",
      "Audio/Pickaxe/upgrade",
      "Audio/chest/chestopen",
      "Audio/chest/chestclosed",
      "Audio/chest/chestitem",
      "Audio/chest/chestitemspecial",
      "Audio/chest/chestitempickaxe",
      "Audio/gui/chestmenu",
      "Audio/chest/chestbigenter",
      "Audio/chest/rareitemchest",
      "Audio/chest/chest_lockpicked",
      "Audio/Pickaxe/onFire",
      "Audio/Pickaxe/levelup",
      "Audio/Pickaxe/levelup2",
      "Audio/Pickaxe/levelout",
      "Audio/Pickaxe/fail",
      "Audio/Biome/biomeunlock",
      "Audio/gui/ppsgear",
      "Audio/gui/inapppurchase",
      "Audio/Pickaxe/torchfire",
      "Audio/Pickaxe/bark1",
      "Audio/Pickaxe/howl1_short",
      "Audio/gui/TutorialNotification",
      "Audio/Spell/EnchantBlockBreakAudioEffect",
      "Audio/Blocks/find_cheese",
      "Audio/gui/OfflinePicksButtonFadeIn",
      "Audio/gui/OfflineSpinUp",
      "Audio/gui/OfflinePicksMergeEffect",
      "Audio/gui/InventoryStash",
      "Audio/PrestigeAndRunic/RunicMaxAudioEffect",
      "Audio/PrestigeAndRunic/RunicPrestigePopup",
      "Audio/Potion/PotionActiveEffect",
      "Audio/gui/AbilityUpgrade",
      "Audio/gui/CooldownRefresh",
      "Audio/gui/PickaxePowerReady",
      "Audio/Furnace/flame-spurt",
      "Audio/Furnace/cauldrenboil",
      "Audio/Furnace/blacksmith-clink",
      "Audio/Furnace/reactor-clink",
      "Audio/Furnace/furnace-duplicate",
      "Audio/Furnace/furnace-boost",
      "Audio/gui/SkillPointPurchase",
      "Audio/gui/SkillPointLockedIn",
      "Audio/chest/chest_startunlock",
      "Audio/Furnace/flick",
      "Audio/Furnace/ding",
      "Audio/gui/detailpopup_down",
      "Audio/gui/detailpopup_old",
      "Audio/gui/buffAdded",
      "Audio/Furnace/blacksmith-bang",
      "Audio/Furnace/furnace-double-dupe",
  };
  static constexpr std::array<const char*, 3> CRITICAL_HIT_PATHS{"Audio/Blocks/CritHit1", "Audio/Blocks/CritHit2",
                                                                 "Audio/Blocks/CritHit3"};
  static constexpr int32_t MAX_BLOCKEXPLOSION_POOL_SIZE = 28;

  static const char* AudioPath(AudioLabel label) { return AUDIO_PATHS.at(static_cast<size_t>(label)); }

  static inline const std::string skillOrangeHex = "#FFA400";
  static inline const std::string skillGreenHex = "#00D000";
  static inline const std::string skillBlueHex = "#89DBCE";
  static inline const std::string skillPinkHex = "#E600FF";
  static inline const std::string chanceLow = "#CBA400";
  static inline const std::string chanceMid = "#518CCF";
  static inline const std::string chanceMid2 = "#F77800";
  static inline const std::string chanceHigh = "#811CE7";
  static inline const std::string chanceHighest = "#E02E34";
  static inline const Color darkred{0.95f, 0, 0, 1};
  static inline const Color transColor{0, 0, 0, 0};

  // Set by Init.
  static inline Color strColor, critColor, powColor;
  static inline Color qualityCommon, qualityRare, qualityEpic, qualityLegendary;
  static inline Color seasonalColor;
  static inline Color skillOrange, skillGreen, skillBlue, skillPink, skillGray, trackedQuestColor;
  static inline TexturePtr black30Pixel, black40Pixel, black60Pixel, black80Pixel, black85Pixel, black95Pixel;
  static inline TexturePtr white65Pixel, white95Pixel;
  static inline TexturePtr buttonTexture, smallButtonTexture, scrollThumb;
  static inline SpritePtr runicIcon, runicPileIcon, offerIcon;
  static inline Ref<GameObject> Quad_ScreenBlock;
  /// The immediate-mode layer on "GUI" and "GUI_popup"; found by `FindGUI`.
  static inline Ref<::mainGUI> mainGUI;
  static inline Ref<GUI_pointsHUD> pointsHUD;
  static inline Ref<GUI_imagePulse> imagePulse;
  static inline Ref<::InventoryPop> inventoryPop;
  static inline Ref<::PopupViewController> PopupViewController;
  /// The main camera's rain, switched off until a pickaxe brings it.
  static inline std::vector<Ref<RainEffect>> rainEffects;
  static inline Ref<GameObject> GemParticleSystem;
  /// Made by the change to the ocean biome and cleared by its effect.
  static inline Ref<GameObject> OceanBiomeEffect;
  /// The explosions ready to use. The block-break effect puts each one back when it ends.
  static inline std::vector<Ref<GameObject>> BlockExplosionPool;

  /// Fills everything; a second call replaces what the first made, leaving the old explosions outside the pool.
  static void Init();
  /// Finds the main scene's shared objects again.
  static void FindGUI();

  /// The shared general-purpose generator.
  static StandardRandom& rand();
  /// Certain from 1 on without drawing; else true when `chance` reaches a uniform draw in [0, 1).
  static bool RollForChance(double chance);
  /// White for a value outside the four rarities.
  static Color GetColorForRarity(Rarity rarity);
  /// One of the three critical-hit sounds, at random, at once.
  static void PlayCriticalHit();
  /// Takes the first ready explosion out of the pool; none when it is empty.
  static GameObject* blockExplosionFromPool();

 private:
  static void FillExplosionPool();
  static void SetColors();
  static void MakeTextures();
};
