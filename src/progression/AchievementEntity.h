#pragma once

#include <string>
#include <string_view>

#include "content/ContentRef.h"
#include "engine/core/Tracked.h"
#include "foundation/FEntity.h"

class Archive;

/// An achievement, also reported to the platform's game service under its own ids.
class AchievementEntity : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "ACHIEVEMENTS/"; }
  bool GenerateEnumShortcuts() const override { return true; }
  /// Grants the achievement through the achievement manager; granting it again does nothing.
  void Unlock() const;
  /// Earned in the current save.
  bool IsUnlocked() const;

  std::string googlePlayId;
  std::string appleId;
  Picture icon;
  TermKey descriptionTerm;

  void Describe(Archive& archive);

  // The named accessors, one for each entry of the tables.
#include "content/AchievementEntityAccessors.inc"
};
