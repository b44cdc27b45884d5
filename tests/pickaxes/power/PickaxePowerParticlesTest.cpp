/*
 * Tests the script that answers a power state with either particle flames or a full-screen flash.
 * The tests build a small power object, set the script's fields, step one frame so that it starts,
 * and then set the controller's state by hand, with no breaks or meter involved. Which effect
 * appears depends on the script's flags, the saved graphics quality and whether there are emitters
 * at all.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/power/PickaxePowerParticles.h"
#include "presentation/screen/ScreenFlash.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

namespace Power = PickaxePowerController;

/// A power object with one emitter under "Fire" and a script driving it, set up by the test before its first frame.
class PowerParticlesTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    Power::ResetForNewGame();
  }
  PickaxePowerParticleScript& Make(bool withEmitter = true) {
    GameObject& root = GameObject::Create("Power");
    GameObject& fire = GameObject::Create("Fire", &root);
    if (withEmitter) {
      auto& made = GameObject::Create("Flames", &fire).AddComponent<ParticleEmitter>();
      // The emitter stays off by itself, so flames seen later can only have been lit by the
      // script.
      made.SetPlayOnStart(false);
      emitter = made;
    }
    auto& script = root.AddComponent<PickaxePowerParticleScript>();
    script.StateTrigger = {PowerState::Active};
    script.particleSystemParent = fire;
    // The fields may still be changed by the caller, as long as that happens before the next
    // frame.
    return script;
  }
  static float FlashAlpha() { return ScreenFlash::Showing().a; }

  TemporaryDataDirectory folder;
  Ref<ParticleEmitter> emitter;
};

TEST_F(PowerParticlesTest, FlamesBurnWhileTheStateIsListedAndGoOutAtAnyOther) {
  Make();
  Frames::Step();
  EXPECT_FALSE(emitter->IsEmitting());
  Power::SetState(PowerState::Active);
  Frames::Step();
  EXPECT_TRUE(emitter->IsEmitting());
  Power::SetState(PowerState::End);
  Frames::Step();
  EXPECT_FALSE(emitter->IsEmitting());
  EXPECT_EQ(FlashAlpha(), 0) << "emitters were wanted, so nothing flashes";
}

TEST_F(PowerParticlesTest, TheFlashComesInOverHalfASecondHoldsAndLeavesNoColourBehind) {
  Make().FadeGUIOverload = true;
  Frames::Step();
  Power::SetState(PowerState::Active);
  Frames::RunFor(0.25);
  // Half of the half-second fade-in has passed, so the alpha is near 0.5. At 0.75 seconds the
  // flash holds at 1, and by 1.55 seconds it is gone.
  EXPECT_NEAR(FlashAlpha(), 0.5f, 0.05f);
  Frames::RunFor(0.5);
  EXPECT_FLOAT_EQ(FlashAlpha(), 1);
  EXPECT_EQ(ScreenFlash::Showing().r, 1);
  EXPECT_FALSE(emitter->IsEmitting()) << "the flash stands in for the emitters";
  Frames::RunFor(0.8);
  EXPECT_EQ(FlashAlpha(), 0);
}

TEST_F(PowerParticlesTest, TheFlashKeepsToRealTimeWhenTheWorldIsSlowed) {
  Make().FadeGUIOverload = true;
  Frames::Step();
  Time::SetTimeScale(0.1);
  Power::SetState(PowerState::Active);
  Frames::RunFor(0.75);
  // At a tenth of the speed only 0.075 seconds of world time have passed, which would leave the
  // flash at about 0.15 if it followed that clock.
  EXPECT_FLOAT_EQ(FlashAlpha(), 1);
  Frames::RunFor(0.8);
  EXPECT_EQ(FlashAlpha(), 0) << "slowed time must not keep the wall hidden behind the flash";
  // The time scale is shared with the tests that follow, so it goes back to normal.
  Time::SetTimeScale(1);
}

// One row of the table: the saved quality and the two script flags go in, and what should appear
// comes out.
struct QualityCase {
  int quality;
  bool fadeOnLow, disableOnLow;
  bool burns, flashes;
};

class PowerParticlesQuality : public PowerParticlesTest, public testing::WithParamInterface<QualityCase> {};

TEST_P(PowerParticlesQuality, LowerQualitiesFlashOrStayDarkAsAuthored) {
  const QualityCase& c = GetParam();
  SaveData::Instance().gfxQualitySetting = c.quality;
  auto& script = Make();
  script.FadeGUIOnLowQuality = c.fadeOnLow;
  script.DisableLevelUpOnLowQuality = c.disableOnLow;
  script.DelayEffectInSeconds = 0.2f;
  Frames::Step();
  Power::SetState(PowerState::Active);
  Frames::RunFor(0.1);
  EXPECT_FALSE(emitter->IsEmitting()) << "the effect waits its delay";
  EXPECT_EQ(FlashAlpha(), 0);
  // Now 0.4 seconds after the state change and 0.2 past the delay, long enough for a flash to have
  // visible alpha.
  Frames::RunFor(0.3);
  EXPECT_EQ(emitter->IsEmitting(), c.burns);
  EXPECT_EQ(FlashAlpha() > 0, c.flashes);
}

// Quality 2 burns whatever the flags say. At 1 the fade flag swaps the flames for the flash, while
// the disable flag has no effect. At 0 the disable flag leaves the screen dark, and without it the
// flames burn.
INSTANTIATE_TEST_SUITE_P(Table, PowerParticlesQuality,
                         testing::Values(QualityCase{2, true, true, true, false},
                                         QualityCase{1, true, false, false, true},
                                         QualityCase{1, false, true, true, false},
                                         QualityCase{0, false, true, false, false},
                                         QualityCase{0, false, false, true, false}));

TEST_F(PowerParticlesTest, AParentWithoutEmittersNeverListensSoNeverFlashes) {
  // The flash is asked for outright, yet the missing emitters win. Half a second is when it would
  // have reached full strength.
  Make(false).FadeGUIOverload = true;
  Frames::Step();
  Power::SetState(PowerState::Active);
  Frames::RunFor(0.5);
  EXPECT_EQ(FlashAlpha(), 0);
}

}  // namespace
