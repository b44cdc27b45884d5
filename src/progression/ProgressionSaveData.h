#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"
#include "save/FObscured.h"

// The saved state of achievements, skills and artifacts.

/// An achievement's state on a platform's service.
struct AchievementPlatformSaveData {
  bool unlocked = false;

  void Describe(Archive& archive) { archive("unlocked", unlocked); }
};

/// One achievement, in `SaveData.achievementSaveDatas`.
struct AchievementSaveData {
  std::string id;
  bool earned = false;
  /// By platform name; an entry may be null in older saves.
  OrderedMap<std::string, std::unique_ptr<AchievementPlatformSaveData>> platformSaveData;

  void Describe(Archive& archive) {
    archive("id", id);
    archive("earned", earned);
    archive("platformSaveData", platformSaveData);
  }
};

/// One skill, in `SaveData.skillTreeSkillSaveDatas`.
struct SkillTreeSkillSaveData {
  std::string id;
  FObscuredInt level;

  void Describe(Archive& archive) {
    archive("id", id);
    archive("level", level);
  }
};

/// One skill tree, in `SaveData.skillTreeSaveDatas`.
struct SkillTreeSaveData {
  std::string id;
  int32_t transcendCount = 0;

  void Describe(Archive& archive) {
    archive("id", id);
    archive("transcendCount", transcendCount);
  }
};

/// One owned artifact.
struct ArtifactSaveData {
  int32_t createVersion = 0;
  bool isNew = false;
  bool isLocked = false;
  int32_t seed = 0;
  int32_t power = 0;
  int32_t state = 0;
  std::string customName;

  void Describe(Archive& archive) {
    archive("createVersion", createVersion);
    archive("isNew", isNew);
    archive("isLocked", isLocked);
    archive("seed", seed);
    archive("power", power);
    archive("state", state);
    archive("customName", customName);
  }
};

/// One bought artifact slot.
struct ArtifactSlotSaveData {
  std::string id;

  void Describe(Archive& archive) { archive("id", id); }
};
