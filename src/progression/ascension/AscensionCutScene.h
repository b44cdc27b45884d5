#pragma once

#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "presentation/animation/AnimationAction.h"

class CameraTransitionHelper;
class GameObject;

/// The ascension as the player sees it: taps and abilities are held off, the wall wipes away to the heavens, where the
/// crystal rises among the stars, the screen goes dark, the run starts again behind the dark, the light comes back on
/// the heavens, the fresh tunnel wipes in, and Chronos has a word, which depends on how many times the player has
/// ascended before. The steps run one after another; when they are over, or the scene is cut short, every step is
/// cleaned up, the screen's fade is cleared and taps are let through again.
class AscensionCutScene : public Component {
 public:
  /// Starts the scene unless one is playing. The ascension itself happens in its leading steps.
  static void Play();
  static bool Playing() { return static_cast<bool>(playing); }

  std::vector<AnimationActionConfig> leadingSteps, closingSteps;
  /// Chosen by the ascensions before this one: the first, the next few, and every one after.
  std::array<std::vector<AnimationActionConfig>, 3> middleSteps;
  /// The ascensions before this one from which the second and the third middle list are chosen.
  static constexpr int64_t FEW_ASCENSIONS = 1, MANY_ASCENSIONS = 4;

  static size_t MiddleFor(int64_t ascensionsBefore);

  /// The heavens' template: a night sky far from the wall, with a camera of its own that takes the wall's place.
  static constexpr const char* HEAVENS_TEMPLATE = "Prefabs/AscensionHeavens";
  /// The layer only the heavens' camera draws.
  static constexpr int HEAVENS_LAYER = 24;
  /// How long the heavens show before the dark, and again once the light is back.
  static constexpr float HEAVENS_SECONDS = 2, HEAVENS_AFTER_SECONDS = 1;
  /// Hands the screen to the heavens and back; it goes with the scene.
  Ref<CameraTransitionHelper> heavens;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Run();
  void Finish();

  std::vector<AnimationActionConfig> steps;
  bool finished = false;
  static inline Ref<AscensionCutScene> playing;
};

/// The heavens the ascension passes through.
void BuildAscensionHeavens(GameObject& root);
