/*
 * Enters one animator state 200 times and checks that its behaviour sets the integer parameter to
 * 2, 3 and 4 and to nothing else.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/GameObject.h"
#include "presentation/animation/AnimationHelper.h"
#include "tests/support/Frames.h"

namespace {

TEST(AnimationStateHelper, EnteringItsStateRollsTheParameterFromTheLeastToTheMostBothIncluded) {
  Frames::UseVirtualClock();
  auto& animator = GameObject::Create("Mob").AddComponent<Animator>();
  animator.AddState({"Pick", std::make_shared<Clip>(Clip{.name = "Pick", .loop = true})});
  animator.AddStateBehaviour("Pick", AnimationStateHelper::Make("Variant", 2, 4));
  std::set<int> rolled;
  // If the three values are equally likely, missing one in 200 entries has a chance of about 3 *
  // (2/3)^200, practically nil.
  for (int entry = 0; entry < 200; ++entry) {
    animator.Play("Pick");
    rolled.insert(animator.Integer("Variant"));
  }
  EXPECT_EQ(rolled, (std::set<int>{2, 3, 4}));
}

}  // namespace
