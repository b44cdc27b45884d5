#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "abilities/AbilitySaveData.h"
#include "content/ContentRef.h"
#include "content/ValueIcon.h"
#include "engine/core/Tracked.h"
#include "foundation/FDelayAsset.h"
#include "foundation/FEntity.h"
#include "game/Stat.h"

class Archive;

/// A timed change to one player stat, shown in the HUD while it runs.
class StatusEffectEntity : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "STATUS/"; }
  bool GenerateEnumShortcuts() const override { return true; }

  /// The stat it changes.
  Stat statToModify = Stat::Luck;
  /// The modifier's value unless the giver says otherwise.
  float statusValueFloat = 0;
  Picture statusIcon;
  bool hasSpriteForValues = false;
  /// The icons shown once the effect's value reaches each threshold.
  std::vector<ValueIcon> valueIcons;
  bool disableTimerDisplay = false;
  /// The template of what shows in the scene while the effect runs; empty for none.
  FDelayAssetGameObject statusPrefab;
  /// This definition answers to an old id of old saves.
  bool hasStatusSourceEnumForCompatibility = false;
  StatusSource statusSourceEnumForCompatibility = StatusSource::SolarPickaxe;

  void Describe(Archive& archive);

  // The named accessors, one for each entry of the tables.
#include "content/StatusEffectEntityAccessors.inc"
};
