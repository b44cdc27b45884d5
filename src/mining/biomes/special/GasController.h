#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/ScriptableSingleton.h"
#include "foundation/SingletonBehaviour.h"

class BiomeController;
class BlockData;
class GameObject;

/// The gases a biome can offer the gas compressor: each one's look on the wall and its compressor icon.
class GasControllerData : public ScriptableSingleton<GasControllerData> {
 public:
  struct GasItem {
    const BlockData* blockData = nullptr;
    /// The template of the gas's look, drifting over the wall while it is present.
    std::string GasPrefab;
    /// A picture id.
    std::string GasCompressorAbilityIcon;
  };

  std::vector<GasItem> GasItemDefinition;
  std::string emptyGasCompressorIcon;

  /// None for a block that is no gas.
  const GasItem* GetGasForBlockIndex(const BlockData* blockData) const;
  /// Registers the data, filled from the named blocks on first use.
  static void Register();

 protected:
  void OnInit() override;

 private:
  std::map<const BlockData*, const GasItem*> blockToGasItems;
};

/// Keeps the gas that a biome offers to the gas compressor. The sun makes hydrogen present when its heat starts; the
/// gas goes at the next change of biome or when the compressor takes it. Lives across scene loads, and follows the
/// biome controller of whichever main scene is loaded, so a reload does not leave gas behind.
class GasController : public M8::SingletonBehaviour<GasController> {
 public:
  /// The kind of gas present, a gas block.
  const BlockData* CurrentGasBlock = nullptr;
  bool HasGasToUse = false;
  /// The gas's look, while it is present.
  Ref<GameObject> gasGameObjectSpawned;

  /// Makes `blockData` the gas present; any gas already there is removed first, and so is everything when `force`.
  void SetGasPresent(const BlockData* blockData, bool force);
  void RemoveGas();
  /// Gas is present and its kind is known.
  bool HasGasPresent() const { return HasGasToUse && CurrentGasBlock; }
  /// Takes the gas: returns its kind and marks none present.
  /// Nothing in the game calls it yet.
  const BlockData* ConsumeGas();
  /// A change of biome blows the gas away.
  void CheckBiomeChange();

 protected:
  void OnInstanceInit() override;
  void Update() override;

 private:
  /// Subscribes to the loaded scene's biome controller when it is not the one followed already.
  void FollowBiomeController();

  Ref<BiomeController> followed;
};
