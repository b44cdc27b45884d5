/*
 * Plays the potion effects in virtual time: a bottle that is drunk, tossed and removed, the thrown
 * glass by itself, and a screen effect with a set lifetime. The intro clip's event starts the
 * bottle's run, which swaps the full bottle for the empty one and ends with the whole object gone.
 * The content and the effects are registered before each test spawns one.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/scene/GameObject.h"
#include "presentation/potions/Potion.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

class PotionTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    PotionEffects::Register();
  }
  TemporaryDataDirectory folder;
};

// No frame draws here: the intro clip's event alone must start the drinking.
TEST_F(PotionTest, ABottleIsDrunkAfterItsIntroTossesItsGlassAndGoesFiveSecondsLater) {
  const Ref<GameObject> bottle = *PotionEffects::Spawn("Abilities/PotionLuck/PotionLuck");
  const Ref<GameObject> full = *bottle->Find("FullBottle");
  const Ref<GameObject> empty = *bottle->Find("EmptyBottle");
  Frames::RunFor(1.5);
  EXPECT_TRUE(full->ActiveSelf());
  EXPECT_FALSE(empty->ActiveSelf());
  // The toss falls between 1.5 and 2.0 s. The later stops are at 6.6 s, with the bottle still
  // there, and 7.0 s, with it gone, which brackets five seconds after the toss.
  Frames::RunFor(0.5);
  EXPECT_FALSE(full->ActiveSelf()) << "the toss comes a second after the intro's end";
  EXPECT_TRUE(empty->ActiveSelf());
  const float thrownFrom = empty->GetTransform().Position().y;
  Frames::RunFor(0.3);
  EXPECT_GT(empty->GetTransform().Position().y, thrownFrom) << "the glass is thrown upwards first";
  Frames::RunFor(3);
  EXPECT_TRUE(empty->GetComponent<PotionEmpty>()->hasBroken) << "it has fallen to the floor";
  Frames::RunFor(1.3);
  EXPECT_TRUE(bottle);
  Frames::RunFor(0.4);
  EXPECT_FALSE(bottle);
}

TEST_F(PotionTest, TheGlassStopsSpinningAtItsFirstTouchAndGoesQuietOnceBroken) {
  const Ref<GameObject> bottle = *PotionEffects::Spawn("Abilities/PotionCrit/PotionCrit");
  GameObject& empty = *bottle->Find("EmptyBottle");
  // Switched on by hand, the glass skips the intro and the toss.
  empty.SetActive(true);
  Frames::Step();
  auto& glass = *empty.GetComponent<PotionEmpty>();
  const float shrinking = empty.GetTransform().LocalScale().x;
  Frames::Step();
  EXPECT_LT(empty.GetTransform().LocalScale().x, shrinking);
  glass.TriggerEntered("Shelf");
  EXPECT_TRUE(glass.hasHit);
  const float held = empty.GetTransform().LocalScale().x;
  Frames::Run(5);
  EXPECT_EQ(empty.GetTransform().LocalScale().x, held);
  glass.TriggerEntered(std::string(PotionEmpty::FloorName));
  glass.TriggerEntered("Lamp");
  EXPECT_TRUE(glass.hasBroken);
  // The name is that of the first touch: neither the floor nor the lamp replaces it.
  EXPECT_EQ(glass.colliderName, "Shelf") << "nothing registers after the break";
}

TEST_F(PotionTest, AScreenEffectLastsTheTimeItWasGiven) {
  const Ref<GameObject> effect = *PotionEffects::Spawn("Abilities/PotionPPS/PPSBoostEffect", 2);
  Frames::RunFor(1.9);
  EXPECT_TRUE(effect);
  Frames::RunFor(0.2);
  EXPECT_FALSE(effect);
}

}  // namespace
