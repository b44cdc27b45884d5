#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Tracked.h"
#include "foundation/FEntity.h"

class Archive;

/// An icon shown once an effect's value reaches `value`.
struct ValueIcon {
  float value = 0;
  Picture icon;

  void Describe(Archive& archive);
};

/// A timed change to one player stat, shown in the HUD while it runs.
class StatusEffectEntity : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "STATUS/"; }
  bool GenerateEnumShortcuts() const override { return true; }

  /// The stat it changes, by name.
  std::string statToModify;
  /// The modifier's value unless the giver says otherwise.
  float statusValueFloat = 0;
  Picture statusIcon;
  bool hasSpriteForValues = false;
  std::vector<ValueIcon> valueIcons;
  bool disableTimerDisplay = false;

  void Describe(Archive& archive);

  // The named accessors, one for each entry of the tables.
#include "content/StatusEffectEntityAccessors.inc"
};
