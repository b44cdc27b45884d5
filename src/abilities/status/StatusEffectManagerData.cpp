/*
 * Looks up effects by their old enum id and lists the fields for the archive. The lookup walks
 * `allStatusEffectEntities`, so an effect held only in a named field is not found by it.
 */
#include "abilities/status/StatusEffectManagerData.h"

#include "abilities/StatusEffectEntity.h"
#include "engine/data/Archive.h"

StatusEffectEntity* StatusEffectManagerData::GetStatusEffectEntityForOldEnum(StatusSource source) const {
  for (const auto& ref : allStatusEffectEntities) {
    StatusEffectEntity* entity = ref.Get();
    // The flag is tested along with the enum because an entity without an old id still holds some
    // enum value, which could match by chance. Empty references are passed over.
    if (entity && entity->hasStatusSourceEnumForCompatibility && entity->statusSourceEnumForCompatibility == source) {
      return entity;
    }
  }
  return nullptr;
}

void StatusEffectManagerData::Describe(Archive& archive) {
  // Each reference goes in under its field's own name.
  archive("allStatusEffectEntities", allStatusEffectEntities);
  archive("cryoStatusEffectEntity", cryoStatusEffectEntity);
  archive("overheatStatusEffectEntity", overheatStatusEffectEntity);
  archive("adViewPPSBoostStatusEffectEntity", adViewPPSBoostStatusEffectEntity);
  archive("adViewPPSBoostEliteStatusEffectEntity", adViewPPSBoostEliteStatusEffectEntity);
  archive("lumpOfCoalStatusEffectEntity", lumpOfCoalStatusEffectEntity);
  archive("giftDovuzStatusEffectEntity", giftDovuzStatusEffectEntity);
  archive("lunarPickaxeStatusEffectEntity", lunarPickaxeStatusEffectEntity);
  archive("solarPickaxeStatusEffectEntity", solarPickaxeStatusEffectEntity);
  archive("potOfGoldLuckStatusEffectEntity", potOfGoldLuckStatusEffectEntity);
  archive("bossPPSBoostStatusEffectEntity", bossPPSBoostStatusEffectEntity);
  archive("ocelotCritBuffStatusEffectEntity", ocelotCritBuffStatusEffectEntity);
}
