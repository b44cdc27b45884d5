#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"
#include "progression/artifacts/ArtifactData.h"

struct ArtifactSaveData;

/// The artifacts the player holds and the slots they are placed in. A placed artifact's stats count, all summed under
/// the one origin "artifact"; the rest only wait in the list. The save keeps each artifact's seed and power (and, in
/// `state`, the slot it sits in, counted from 1, or 0 for none); everything else is rolled again from them.
class ArtifactController : public SingletonBehaviour<ArtifactController> {
 public:
  static constexpr const char* StatOrigin = "artifact";

  /// Raised after an artifact was added, placed or taken out, or a slot was bought.
  static inline Event<> OnArtifactsChanged;

  /// A new artifact of that power with freshly rolled stats; not yet held.
  static ArtifactData GenerateNewArtifact(int32_t powerLevel);
  /// Keeps the artifact, unplaced and marked new. False, with nothing kept, once the list is full.
  bool AddNewArtifact(const ArtifactData& artifact);

  /// The held artifacts, in the order they were found.
  static std::vector<ArtifactSaveData>& m_artifacts();
  static bool IsFull();

  static int32_t SlotCount();
  static int32_t MaxSlots();
  /// The index of the artifact in `slot` (counted from 1), or -1 for an empty slot.
  static int32_t ArtifactInSlot(int32_t slot);
  /// Places the held artifact `index` into `slot`, sending whatever sat there back to the list. False for an index
  /// or slot that does not exist.
  bool PlaceArtifact(size_t index, int32_t slot);
  /// Places it into the first empty slot, or into the last slot when all are taken.
  bool PlaceArtifact(size_t index);
  bool RemoveArtifact(size_t index);
  /// Opens one more slot for ender pearls. False, with nothing paid, at the last slot or when the pearls are short.
  bool BuySlot();

  /// Sets the summed stats of the placed artifacts again.
  static void ApplyStats(bool updatePPS);

 protected:
  void Awake() override;
};
