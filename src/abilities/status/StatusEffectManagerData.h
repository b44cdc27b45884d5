#pragma once

#include <vector>

#include "abilities/AbilitySaveData.h"
#include "content/ContentRef.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class StatusEffectEntity;

/// Every status effect, in the HUD's order, and the effects that code names.
class StatusEffectManagerData : public ScriptableSingleton<StatusEffectManagerData> {
 public:
  std::vector<ContentRef<StatusEffectEntity>> allStatusEffectEntities;
  ContentRef<StatusEffectEntity> cryoStatusEffectEntity, overheatStatusEffectEntity, adViewPPSBoostStatusEffectEntity,
      adViewPPSBoostEliteStatusEffectEntity, lumpOfCoalStatusEffectEntity, giftDovuzStatusEffectEntity,
      lunarPickaxeStatusEffectEntity, solarPickaxeStatusEffectEntity, potOfGoldLuckStatusEffectEntity,
      bossPPSBoostStatusEffectEntity, ocelotCritBuffStatusEffectEntity;

  /// The first effect that answers to an old id, for converting old saves; none without one.
  StatusEffectEntity* GetStatusEffectEntityForOldEnum(StatusSource source) const;

  void Describe(Archive& archive);
};
