#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "foundation/ScriptableSingleton.h"
#include "foundation/SingletonBehaviour.h"

class Archive;
class BlockData;
enum class Record : int32_t;

/// The five parts of the fishing rod, by the numbers the save keys them with.
ENUM(FishRodPart, int32_t, Rod, Reel, Hook, Speed, Luck)

/// A part's level that a fish needs before it can bite.
struct FishDropPair {
  FishRodPart part = FishRodPart::Rod;
  int32_t levelRequired = 0;

  void Describe(Archive& archive);
};

/// A fish of the season's table and what the rod needs to reach it.
struct FishDropRequirement {
  ContentRef<BlockData> fishBlockData;
  std::vector<FishDropPair> listFishDropPairs;

  /// Every part is at its level; a fish with no needs always bites.
  bool CanDrop() const;
  void Describe(Archive& archive);
};

/// The pictures of one part, a stage each.
struct RodGraphicLevel {
  FishRodPart fishRodPart = FishRodPart::Rod;
  std::vector<Picture> fishRodGraphics;

  void Describe(Archive& archive);
};

/// A season's fishing: its fish in dex order, what each needs, and the rod's pictures.
class AquaticData : public ScriptableSingleton<AquaticData> {
 public:
  std::vector<FishRodPart> fishRodParts;
  std::vector<RodGraphicLevel> rodGraphics;
  std::map<FishRodPart, RodGraphicLevel> rodGraphicDictionary;
  std::vector<ContentRef<BlockData>> aquaticBlockDatas;
  std::vector<FishDropRequirement> FishDropRequirements;
  /// The price of a cast, and the blocks a catch pays its experience in.
  ContentRef<BlockData> castCurrency, upgradeCurrency, blockDataExperience;
  Record recordForFishCaught{};

  void Describe(Archive& archive);

 protected:
  void OnInit() override;
};

/// The nether aquatic season's fishing, with the same fields.
class NetherAquaticData : public AquaticData {
 public:
  static NetherAquaticData* Instance();
};

/// What a catch brings.
struct FishReward {
  const BlockData* fishBlockData = nullptr;
  int32_t FishExpEarned = 0;
};

/// The fishing rod of the aquatic seasons: five parts levelled with the season's coins, a cast that waits less as
/// Speed rises, and a fish drawn from those the rod can reach. Levels live in the save and clear with each season.
class AquaticController : public SingletonBehaviour<AquaticController> {
 public:
  Event<> OnFishingRodPartUpgraded;

  static inline const std::map<FishRodPart, float> partBaseCost = {{FishRodPart::Rod, 20},
                                                                   {FishRodPart::Reel, 15},
                                                                   {FishRodPart::Hook, 5},
                                                                   {FishRodPart::Speed, 3},
                                                                   {FishRodPart::Luck, 10}};
  static inline const std::vector<int32_t> graphicThresholds = {5, 10, 20, 50, 150, 200, 300, 400, 500};

  /// The nether table while the nether season runs, the aquatic one otherwise.
  static AquaticData* aquaticDataToUse();
  static int32_t GetLevelOfPart(FishRodPart part);
  static int32_t GetTotalLevelOfRod();
  /// base x 1.15^level in single precision, truncated; the level counts up to 100.
  static int32_t GetCostForPartAndLevel(FishRodPart part, int32_t level);
  /// Adds a level; the row has taken the price already.
  void UpgradePart(FishRodPart part);
  static int32_t GetSecondsToWait();
  static int32_t GetGraphicIndexLevelForPart(FishRodPart part, int32_t level);
  static int32_t GetFishExpForRodLevel();
  /// A fish the rod can reach, drawn evenly, and the experience; counts the catch in `recordToIncrement`.
  static FishReward GetRandomFishReward(Record recordToIncrement);
};
