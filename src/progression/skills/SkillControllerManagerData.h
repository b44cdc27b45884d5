#pragma once

#include <vector>

#include "content/ContentRef.h"
#include "foundation/ScriptableSingleton.h"
#include "progression/SkillEntity.h"

class Archive;

/// The skill trees in the order the skill tab shows them (the fifth, index 4, is the idle tree), and the skills that
/// other features name. From data/config/SkillControllerManagerData.json; the skills themselves are content.
class SkillControllerManagerData : public ScriptableSingleton<SkillControllerManagerData> {
 public:
  static constexpr size_t IDLE_TREE = 4;

  std::vector<ContentRef<SkillTreeEntity>> skillTrees;
  /// Every skill of the trees and of the ascension, in content order; filled when the file is read.
  std::vector<const SkillEntity*> allSkills;

  /// The first skill of that kind, or none.
  const SkillEntity* GetSkillEntityForSkillType(SkillType value) const;
  /// The skills of `tree`, top row first, left to right.
  std::vector<const SkillEntity*> SkillsOfTree(const SkillTreeEntity& tree) const;
  /// The skill where a tree starts: its top row's middle.
  const SkillEntity* GetTopMiddleSkill(const SkillTreeEntity& tree) const;

  // The skills that open a feature or change a price.
  const SkillEntity* CritUnlocked() const { return GetSkillEntityForSkillType(SkillType::CritUnlocked); }
  const SkillEntity* TapAndHoldEnable() const { return GetSkillEntityForSkillType(SkillType::TapAndHoldEnable); }
  const SkillEntity* StoreDiscount() const { return GetSkillEntityForSkillType(SkillType::StoreDiscount); }
  const SkillEntity* ChestRareGuarantee() const { return GetSkillEntityForSkillType(SkillType::ChestRareGuarantee); }
  const SkillEntity* AbilitySwapEnable() const { return GetSkillEntityForSkillType(SkillType::AbilitySwapEnable); }
  const SkillEntity* FurnaceDuping() const { return GetSkillEntityForSkillType(SkillType::FurnaceDuping); }
  const SkillEntity* FurnaceDupeMultiplier() const {
    return GetSkillEntityForSkillType(SkillType::FurnaceDupeMultiplier);
  }

  void Describe(Archive& archive);

 protected:
  void OnInit() override;
};
