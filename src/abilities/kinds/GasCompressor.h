#pragma once

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"

class BlockData;

/// Fills a tank with the gas a biome offers, a share of it each use; a full tank pays out gas blocks and starts over.
/// It works only while gas is present. The fill, and the kind of gas in the tank, stay in the save.
class GasCompressor : public Ability {
 public:
  bool IsProgressBarAbility() const override { return true; }
  bool ActivateAbility(bool force, bool fromAutoCast) override;

  /// The gas in the tank, by its block; none for an empty tank.
  const BlockData* currentBlockDataFilledWith() const;
  void SetCurrentBlockDataFilledWith(const BlockData* block);
};

class GasCompressorEntity : public AbilityKindEntity<GasCompressor> {};
