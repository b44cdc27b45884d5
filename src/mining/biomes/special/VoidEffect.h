#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/data/Enum.h"
#include "engine/scene/Component.h"

class BlockData;
class ScreenFilter;

/// The void's three phases, in the order they are tested.
ENUM(VoidState, int32_t, Sigmoid, Null, Lux)

/// One phase of the void: owning enough of one block adds another block to the void's drops.
struct VoidStateDefinition {
  VoidState voidState = VoidState::Sigmoid;
  /// The banner's icon, a picture id.
  std::string phaseSprite;
  const BlockData* blockDataRequirement = nullptr;
  const BlockData* blockDataToAward = nullptr;
  /// The banner's subtitle.
  std::string termKey;

  /// The player owns at least `required` of the requirement block.
  bool HasMetRequirements(int32_t required) const;
};

/// The void biome's rules, on its effect object, so they hold exactly while the void is current. Three fixed blocks
/// never drop while the player is there; each phase's award block drops exactly while its own requirement is met; a
/// new phase is announced; the view darkens at the edges.
class VoidEffect : public Component {
 public:
  static constexpr const char* TEMPLATE = "Biomes/Effects/VoidEffect";

  std::vector<VoidStateDefinition> voidStates;
  VoidState currentState = VoidState::Sigmoid;

  /// Re-evaluates the phase and the award blocks; announces the phase when it changed or when forced.
  void CheckBiomeStatus(bool forceShowState);
  void RefreshDictionary();
  void ShowVoidState(const VoidStateDefinition& definition);
  /// What was announced last, for the banner and for tests.
  const std::string& LastAnnouncement() const { return lastAnnouncement; }

  static void Build(GameObject& root);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnBlockBreak(const BlockData*) { CheckBiomeStatus(false); }
  /// The violet dusk at the view's edges, at the highest graphics quality only; the old film is the camera effect's.
  void SetDusk(bool on);
  /// Puts the dusk back to suit the graphics quality chosen now.
  void ShowDusk() { SetDusk(true); }
  static std::vector<const BlockData*> FixedBlocks();

  std::map<VoidState, const VoidStateDefinition*> voidStateLookup;
  Ref<ScreenFilter> dusk;
  std::string lastAnnouncement;
};
