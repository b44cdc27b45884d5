#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"

/// Plays named clips on its object's animator for controls and animation events, picks one at random with weights
/// that grow with luck, and relays animation events to authored events. Does nothing without an animator.
class AnimationHelper : public Component {
 public:
  /// A candidate of `PlayRandomAnimation`.
  struct WeightedAnimationClip {
    int32_t BaseWeight = 0;
    int32_t LuckWeight = 0;
    /// Worked out before each pick.
    int32_t CalculatedWeight = 0;
    /// The animator state to play.
    std::string AnimationClipObject;
  };

  /// The animator it drives; its own object's when not set before it awakes.
  Ref<Animator> animationRef;
  Event<> OnAnimationCompleteEvent;
  std::vector<Event<>> OnAnimationEvents;
  std::vector<WeightedAnimationClip> WeightedAnimationClips;
  int32_t TotalWeight = 0;

  /// Plays the clip from its start and stops the others.
  void PlayAnimation(const std::string& animationName);
  /// Blends the clip in over 0.3 s.
  /// Nothing in the game calls it yet.
  void PlayAnimationBlend(const std::string& animationName);
  void StopAnimations();
  void PlayRandomAnimation();
  /// Starts the clip at a random point, so that copies of one animation run out of step.
  /// Nothing in the game calls it yet.
  void AddRandomOffset();
  void OnAnimationComplete() { OnAnimationCompleteEvent(); }
  /// An index past the list does nothing.
  /// Nothing in the game calls it yet.
  void OnAnimationEvent(int index);

  void CalculateWeights();
  /// None when every weight is 0.
  const WeightedAnimationClip* GetRandomClip();

 protected:
  void Awake() override;
};

/// Rolls a whole-number parameter of the animator as it enters its state, from `MinAnimationValue` to
/// `MaxAnimationValue` both included, so that the state goes on to one of several variants.
///
///     animator.AddStateBehaviour("Pick", AnimationStateHelper::Make("Variant", 0, 2));
class AnimationStateHelper : public Animator::StateBehaviour {
 public:
  std::string AnimationVariableString;
  int MinAnimationValue = 0, MaxAnimationValue = 0;

  static std::shared_ptr<AnimationStateHelper> Make(std::string parameter, int minimum, int maximum);

  void OnStateEnter(Animator& animator, int layer) override;
};
