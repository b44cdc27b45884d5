#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/data/Enum.h"
#include "foundation/FEntity.h"
#include "foundation/ScriptableSingleton.h"
#include "tutorials/TutorialScript.h"

class Archive;

/// The numbers that old saves gave the tutorials. They never change; new saves keep ids instead.
ENUM(TutorialType, int32_t, FTE1_swing, FTE2_buy, FTE3_skill, FTE4_questchest, FTE5_ability, PickaxeUnlock, BiomeUnlock,
     PickaxeUpgrade, FurnaceFTE, FTE6_pickstore, FTE7_cheststore, FTE8_explorebiomes, FTE9_desertunlock,
     FTE9_furnaceunlock, FTE9_skilltreeunlock, FTE9_runicgift, ArtifactMenuSeen, FTE10_boss, FTE11_fire,
     FTE12_furancePointer)

/// One tutorial. Its id is what the save lists once the tutorial is complete.
class TutorialEntity : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "TUTORIALS/"; }

  /// It stands for `tutorialType` of old saves.
  bool hasOldEnumForCompatibility = false;
  TutorialType tutorialType = TutorialType::FTE1_swing;
  /// Its overlay, for the tutorials that show one.
  TutorialScript overlay;

  /// The tutorial whose overlay is made from that template; none when no tutorial's is.
  static const TutorialEntity* WithOverlay(std::string_view templateName);

  /// Complete: the save lists its id.
  bool IsUnlocked() const;
  /// For debug tools; none of the three tells the listeners of `TutorialController`.
  void SetAsUnlock() const;
  void SetAsLock() const;
  void SetState(bool unlocked) const;

  void Describe(Archive& archive);
};

/// Every tutorial, the order a restarted player resumes in, and a name for each.
class TutorialManagerData : public ScriptableSingleton<TutorialManagerData> {
 public:
  std::vector<ContentRef<TutorialEntity>> tutorialsInOrder;
  std::vector<ContentRef<TutorialEntity>> tutorialEntities;
  /// The template of a finger for screens that point outside a tutorial.
  std::string fingerTemplate = "UI/Tutorials/UIFTEFinger";
  /// What the tutorials point at, by the names of the objects on screen: the bar's buttons and a few controls.
  OrderedMap<std::string, std::string> targets;

  ContentRef<TutorialEntity> FTE1_swing, FTE2_buy, FTE3_skill, FTE4_questchest, FTE5_ability, PickaxeUnlock,
      BiomeUnlock, PickaxeUpgrade, FurnaceFTE, FTE6_pickstore, FTE7_cheststore, FTE8_explorebiomes, FTE9_desertunlock,
      FTE9_furnaceunlock, FTE9_skilltreeunlock, FTE9_runicgift, ArtifactMenuSeen, FTE10_boss, FTE11_fire,
      FTE12_furancePointer;

  /// The first of `tutorialEntities` that stands for that old number; none when none does.
  const TutorialEntity* GetTutorialEntityForOldEnum(TutorialType type) const;
  /// Refills `tutorialEntities` with every tutorial the registry knows, in its order.
  void PopulateTutorialEntity();

  void Describe(Archive& archive);
};
