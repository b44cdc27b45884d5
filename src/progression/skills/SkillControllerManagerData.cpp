/*
 * Gathers the skill entities from the loaded content once and answers lookups by scanning that
 * list. The pointers are borrowed from the entity manager, so the results stay valid only as long
 * as its entities do.
 */
#include "progression/skills/SkillControllerManagerData.h"

#include <algorithm>
#include <tuple>

#include "engine/data/Archive.h"
#include "foundation/FEntityManager.h"

void SkillControllerManagerData::Describe(Archive& archive) { archive("skillTrees", skillTrees); }

void SkillControllerManagerData::OnInit() {
  // Emptied first so that a second run doesn't list each skill twice.
  allSkills.clear();
  if (const auto* all = FEntityManager::GetAllItemsOfType<SkillEntity>()) {
    for (const FEntity* entry : *all) allSkills.push_back(static_cast<const SkillEntity*>(entry));
  }
}

const SkillEntity* SkillControllerManagerData::GetSkillEntityForSkillType(SkillType value) const {
  if (value == SkillType::None) return nullptr;
  for (const SkillEntity* skill : allSkills) {
    if (skill->skillType == value) return skill;
  }
  return nullptr;
}

std::vector<const SkillEntity*> SkillControllerManagerData::SkillsOfTree(const SkillTreeEntity& tree) const {
  std::vector<const SkillEntity*> skills;
  for (const SkillEntity* skill : allSkills) {
    // Compares addresses, so `tree` must be the very entity the skills refer to; a copy of it
    // would match nothing.
    if (skill->tree.Get() == &tree) skills.push_back(skill);
  }
  // Two skills never share a place; the id only keeps the order strict should content get that wrong.
  std::sort(skills.begin(), skills.end(), [](const SkillEntity* a, const SkillEntity* b) {
    return std::tie(a->row, a->column, a->id) < std::tie(b->row, b->column, b->id);
  });
  return skills;
}

const SkillEntity* SkillControllerManagerData::GetTopMiddleSkill(const SkillTreeEntity& tree) const {
  for (const SkillEntity* skill : SkillsOfTree(tree)) {
    // Columns count from 0, so 1 is the middle of three.
    if (skill->row == 0 && skill->column == 1) return skill;
  }
  return nullptr;
}
