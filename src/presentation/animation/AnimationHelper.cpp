/*
 * Plays animator states by name, by luck-weighted choice or from a random starting point, and
 * passes animation events on to listeners. PlayRandomAnimation refreshes the weights from the
 * current luck, draws a clip and plays it through PlayAnimation. The state helper at the end sets
 * a random integer parameter whenever its state is entered.
 */
#include "presentation/animation/AnimationHelper.h"

#include <algorithm>
#include <memory>

#include "engine/core/Chance.h"
#include "engine/scene/GameObject.h"
#include "presentation/LuckWeights.h"

void AnimationHelper::Awake() {
  // A reference assigned beforehand wins over the object's own animator.
  if (!animationRef) {
    if (auto* own = Object().GetComponent<Animator>()) animationRef = *own;
  }
}

void AnimationHelper::PlayAnimation(const std::string& animationName) {
  if (!animationRef) return;
  // StopAnimations may have disabled the animator. An unknown state name still enables it, so it
  // carries on with the state it had.
  animationRef->SetEnabled(true);
  if (animationRef->HasState(animationName)) animationRef->Play(animationName);
}

void AnimationHelper::PlayAnimationBlend(const std::string& animationName) {
  if (!animationRef) return;
  animationRef->SetEnabled(true);
  if (animationRef->HasState(animationName)) animationRef->Play(animationName, 0.3f);
}

void AnimationHelper::StopAnimations() {
  // A disabled animator holds every clip where it is.
  if (animationRef) animationRef->SetEnabled(false);
}

// Must run before GetRandomClip, which reads the stored weights and does not compute them.
void AnimationHelper::CalculateWeights() {
  const float luck = CurrentLuck();
  TotalWeight = 0;
  for (WeightedAnimationClip& clip : WeightedAnimationClips) {
    clip.CalculatedWeight = LuckWeight(clip.BaseWeight, clip.LuckWeight, luck);
    TotalWeight += clip.CalculatedWeight;
  }
}

const AnimationHelper::WeightedAnimationClip* AnimationHelper::GetRandomClip() {
  std::vector<int32_t> weights;
  for (const WeightedAnimationClip& clip : WeightedAnimationClips) weights.push_back(clip.CalculatedWeight);
  const int picked = PickWeighted(weights);
  // Points into the clip list, so it is valid only until that list changes.
  return picked < 0 ? nullptr : &WeightedAnimationClips[static_cast<size_t>(picked)];
}

void AnimationHelper::PlayRandomAnimation() {
  if (!animationRef) return;
  CalculateWeights();
  if (const WeightedAnimationClip* clip = GetRandomClip()) PlayAnimation(clip->AnimationClipObject);
}

void AnimationHelper::AddRandomOffset() {
  // With no current state there is no time to move. Otherwise a random position keeps objects with
  // the same clip from moving in step.
  if (animationRef && !animationRef->CurrentStateName().empty()) {
    animationRef->SetNormalizedTime(Chance::Cosmetic().Value());
  }
}

void AnimationHelper::OnAnimationEvent(int index) {
  // An index without a listener slot is ignored.
  if (index >= 0 && static_cast<size_t>(index) < OnAnimationEvents.size())
    OnAnimationEvents[static_cast<size_t>(index)]();
}

std::shared_ptr<AnimationStateHelper> AnimationStateHelper::Make(std::string parameter, int minimum, int maximum) {
  auto helper = std::make_shared<AnimationStateHelper>();
  helper->AnimationVariableString = std::move(parameter);
  helper->MinAnimationValue = minimum;
  helper->MaxAnimationValue = maximum;
  return helper;
}

void AnimationStateHelper::OnStateEnter(Animator& animator, int /*layer*/) {
  // The upper bound is exclusive, hence the + 1: 1 to 3 becomes Range(1, 4) and can give 3. A
  // maximum below the minimum is raised to it, so 5 and 2 give 5.
  animator.SetInteger(AnimationVariableString,
                      Chance::Cosmetic().Range(MinAnimationValue, std::max(MinAnimationValue, MaxAnimationValue) + 1));
}
