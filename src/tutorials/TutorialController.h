#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

class BiomeData;
class TutorialEntity;
enum class TutorialType : int32_t;

/// What the rest of the game knows of the tutorials: which are complete, where a restarted player resumes, and the
/// gates that keep features shut until the player has come far enough. Completion is the only thing saved; a
/// tutorial's step lives in its overlay and starts over after a restart.
class TutorialController : public SingletonBehaviour<TutorialController> {
 public:
  /// Raised by every `MarkTutorialComplete`, also for a tutorial that was complete already.
  Event<> OnTutorialStateChange;

  static void MarkTutorialComplete(const TutorialEntity* tutorial);
  /// The tutorial is still to be done. False for none.
  static bool IsTutorialEnabled(const TutorialEntity* tutorial);
  /// The same for the tutorial that stands for that number; false when none does.
  static bool IsTutorialEnabled(TutorialType type);
  /// Every tutorial of the order is complete.
  bool IsFTEComplete() const;
  /// Shows the first incomplete tutorial of the order, if it has an overlay, and nothing after it.
  void CheckForIncompleteFTE();
  /// For a tutorial that waits on something: shows the first incomplete tutorial before `tutorial` in the order and
  /// says whether it did, in which case the caller gives way.
  static bool CheckAndCreateIncompleteTutBefore(const TutorialEntity* tutorial);
  /// Shows the overlay of that tutorial of the chain, replacing the one shown when its script says so (all but the
  /// first one's).
  static void CreateTutorial(const TutorialEntity* tutorial);
  void _DebugMarkFTEComplete();

  // The gates.

  static bool ShouldOpenNormalChests();
  static bool FurnaceEnabled();
  static bool ShouldShowPPSBoost();
  static bool ChestDiscoveryEnabled();
  static bool BossEnabled();
  static bool SkillTreeEnabled();
  /// The term that says what is left before the skill tree opens: the lessons it waits on that are not done yet.
  static const char* SkillTreeShutReason();

  /// The place in the biome order of the furthest main-chain biome unlocked; 0 for the plains alone.
  static int TopBiomeOrder();
  /// The top biome is `biome` or one after it. False for none.
  static bool ReachedBiome(const BiomeData* biome);
  /// The top biome comes after `biome`. False for none.
  static bool PastBiome(const BiomeData* biome);
  /// Past the plains, or prestiged, or ascended.
  static bool HasProgressed();

 protected:
  void Start() override;
};
