/*
 * Answers what level a skill has and what its next one costs by reading the current save at each
 * call, and names the configuration fields for the archive. The questions without an argument go
 * through GetSkillTreeSkillSaveData, while the other overload of IsUnlocked looks straight into
 * the save it is given.
 */
#include "progression/SkillEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/data/Archive.h"
#include "mining/BlockData.h"
#include "save/SaveData.h"

void SkillStatBonus::Describe(Archive& archive) {
  archive("stat", stat);
  archive("perLevel", perLevel);
}

void SkillTreeEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("legacyTree", legacyTree);
  archive("icon", icon);
}

void SkillEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("icon", icon);
  archive("descriptionTerm", descriptionTerm);
  archive("costBlock", costBlock);
  archive("cost", cost);
  archive("costGrowth", costGrowth);
  archive("maxLevel", maxLevel);
  archive("prerequisites", prerequisites);
  archive("skillType", skillType);
  archive("stats", stats);
  archive("tree", tree);
  archive("row", row);
  archive("column", column);
}

bool SkillEntity::IsUnlocked() const { return Level() > 0; }

bool SkillEntity::IsUnlocked(const SaveData& save) const {
  const auto found = save.skillTreeSkillSaveDatas.find(id);
  return found != save.skillTreeSkillSaveDatas.end() && found->second.level > 0;
}

int32_t SkillEntity::Level() const {
  const SkillTreeSkillSaveData* record = GetSkillTreeSkillSaveData(false);
  return record ? static_cast<int32_t>(record->level) : 0;
}

SkillTreeSkillSaveData* SkillEntity::GetSkillTreeSkillSaveData(bool create) const {
  auto& records = SaveData::Instance().skillTreeSkillSaveDatas;
  if (const auto found = records.find(id); found != records.end()) return &found->second;
  if (!create) return nullptr;
  // Reached only with `create` set. The new record starts at level 0, so the skill still counts as
  // locked until a caller raises it.
  SkillTreeSkillSaveData& made = records[id];
  made.id = id;
  made.level = 0;
  return &made;
}

int32_t SkillEntity::CostOfNextLevel() const {
  // With cost 10, costGrowth 1.5 and level 2 this is 10 * 2.25 = 22.5, so 22. The power is taken
  // in double before Saturate brings it to int32_t.
  return std::max(1, Saturate<int32_t>(cost * std::pow(static_cast<double>(costGrowth), Level())));
}
