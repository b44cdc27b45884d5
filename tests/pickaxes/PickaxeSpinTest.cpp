/*
 * Plays the pickaxe's spins on a virtual clock and checks what happens at which moment: when it is
 * frozen, when it repaints, when it is swapped and when callbacks fire. The fixture registers
 * content and templates, puts the wood pickaxe into the world and counts upgrade events. A test
 * starts a spin, moves the clock to just before and just after a cue, and compares the state on
 * both sides. The static script instance stands for the pickaxe in play and is replaced during a
 * switch, so it is looked up again after time has passed. The last tests look at the built mesh
 * and at the positions of parts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "content/ContentLoader.h"
#include "engine/anim/Clip.h"
#include "engine/art/Ramp.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Tracked.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "mining/MainSceneObjects.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/effects/PickaxeUpgradeParticleEffect.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/particles/Hologram.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

class PickaxeSpinTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    MainSceneObjects::RegisterTemplates();
    GameData::Instance();
    // Every pickaxe gets its saved entry before the controller prepares them.
    for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) pickaxe->GetPickaxeSaveData(true);
    PickaxeController::InitSaveDatas();
    // The subscription is tied to a listener object, not to the fixture, since the event needs an
    // owner it can follow.
    PickaxeController::Instance()->PickaxeUpgraded += {upgrades, [this] { ++upgraded; }};
    wood = PickaxeController::WoodPickaxe();
    // Needs the content and the templates from above, as it builds the pickaxe's object from them.
    PickaxeGO_Controller::pickaxeGameObjectSwap(*wood, Vec3(0));
    Frames::Step();
  }

  // Looked up at each call, because a switch replaces the instance and a kept reference would
  // still mean the old one.
  PickaxeScript& Pickaxe() { return *PickaxeScript::Instance; }

  /// A second pickaxe, unlocked, to switch to.
  PickaxeData& Another() {
    // Takes the first pickaxe in the list that is not wood and unlocks it without a bump. Calling
    // it again gives the same one.
    for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
      if (pickaxe != wood) {
        PickaxeController::Instance()->UnlockPickaxe(*pickaxe, false);
        return *pickaxe;
      }
    }
    // A reference cannot be empty, so a list with nothing but wood has to end the test here.
    throw std::runtime_error("only one pickaxe");
  }

  TemporaryDataDirectory folder;
  PickaxeData* wood = nullptr;
  Ref<GameObject> upgrades = GameObject::Create("Listener");
  int upgraded = 0;
};

TEST_F(PickaxeSpinTest, AnUpgradeSpinsFrozenAndRepaintsBetweenItsTwoTurns) {
  Pickaxe().UpgradeSpin();
  EXPECT_TRUE(Pickaxe().IsFrozen());
  EXPECT_FALSE(PickaxeScript::ShouldTrackSwinging);
  EXPECT_TRUE(PickaxeGO_Controller::isSwitchingPickaxe);
  // The checks stand at 2.5, 3.1 and 4.6 seconds: before the repaint, just after it, and when the
  // second turn is over and control has been given back.
  Frames::RunFor(2.5);
  EXPECT_EQ(upgraded, 0) << "the new picture shows after the first turn";
  Frames::RunFor(0.6);
  EXPECT_EQ(upgraded, 1);
  Frames::RunFor(1.5);
  EXPECT_FALSE(Pickaxe().IsFrozen());
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);
  EXPECT_FALSE(PickaxeGO_Controller::isSwitchingPickaxe);
  // After whole turns the pickaxe must stand upright again, with no angle left over that would add
  // up with further upgrades.
  EXPECT_NEAR(Pickaxe().Object().GetTransform().LocalEulerAngles().z, 0, 1e-3);
}

TEST_F(PickaxeSpinTest, AnUpgradeSetsOffSparksInThePickaxesShapeThatScatterAndGo) {
  // Has to come before the spin, which makes its effect from this template.
  PickaxeUpgradeParticleEffect::RegisterTemplate();
  Pickaxe().UpgradeSpin();
  Frames::RunFor(0.3);
  GameObject* effect = GameObject::FindAnywhere("PickaxeUpgradeEffect");
  ASSERT_NE(effect, nullptr);
  const auto& sparks = *effect->GetComponentInChildren<HologramControlScript>();
  ASSERT_TRUE(sparks.SourceMeshObject);
  EXPECT_GT(sparks.SourceMeshObject->Positions().size(), 10U);
  EXPECT_LE(sparks.SourceMeshObject->Positions().size(), PickaxeUpgradeParticleEffect::MaxSparks);
  // The sparks are centred on the picture and not on the pickaxe's root, so they lie over the
  // shape they copy.
  EXPECT_EQ(effect->GetTransform().Position(), Pickaxe().Object().Find("Graphic")->GetTransform().Position());
  // At 5.8 seconds the effect still exists and has spread; at 8.3 seconds it must be gone.
  Frames::RunFor(5.5);
  EXPECT_GT(sparks.GatherScale, 6) << "scattering";
  Frames::RunFor(2.5);
  // Searched for by name again, because the pointer from above may not be used once the object is
  // destroyed.
  EXPECT_EQ(GameObject::FindAnywhere("PickaxeUpgradeEffect"), nullptr);
}

TEST_F(PickaxeSpinTest, WithUpgradeEffectsOffAnUpgradeOnlyRepaints) {
  SaveData::Instance().isPickUpgradeFXDisabled = true;
  Pickaxe().UpgradeSpin();
  // No frame runs between the call and this check, so the repaint happens within the call itself.
  EXPECT_EQ(upgraded, 1);
  EXPECT_FALSE(Pickaxe().IsFrozen());
}

TEST_F(PickaxeSpinTest, TheEquippedPickaxeRepaintsOnAnUpgradeAskedToAndOnAnUnlockBump) {
  int repainted = 0;
  // Owns the subscription below, which therefore ends with this test.
  Tracked listening;
  Pickaxe().TextureUpdateEvent += {listening, [&repainted] { ++repainted; }};
  // Leaves room above the current level for the two upgrades.
  SaveData::Instance().prestigeLevel = 5;
  const Ref<PickaxeController> controller = PickaxeController::Instance();
  controller->UpgradePickaxe(*wood, 1, false);
  EXPECT_EQ(repainted, 0) << "the upgrade spin repaints later";
  // The last argument asks for the repaint at once, without waiting for a spin.
  controller->UpgradePickaxe(*wood, 1, true);
  EXPECT_EQ(repainted, 1);
  controller->UnlockPickaxe(*wood, true);
  EXPECT_EQ(repainted, 2);
  // The helper has already unlocked this pickaxe quietly; the bump then raises one that is not
  // equipped, so the object in play must not repaint.
  controller->UnlockPickaxe(Another(), true);
  EXPECT_EQ(repainted, 2) << "only the equipped pickaxe's object";
}

// While the screens wait on it, the old pickaxe rises a little and the new one drops in from there: neither leaves
// the open wall for its top, under the cards read while playing, so the wall never looks empty.
TEST_F(PickaxeSpinTest, ABoughtPickaxeTakesTheOldOnesPlaceInSightAndIsFrozenUntilItSettles) {
  PickaxeData& next = Another();
  // Kept so the test can tell when the instance has become another object.
  const Ref<PickaxeScript> old = PickaxeScript::Instance;
  const float rest = old->GetTransform().Position().y;
  float highest = rest;
  const auto runFor = [&highest](double seconds) {
    // Goes frame by frame so the highest point is not missed between two checks. Adding 0.5 before
    // the cut rounds to the nearest frame: 3.4 seconds is 204 frames even if the product comes out
    // as 203.99.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
      Frames::Step();
      // Follows whichever pickaxe is in play, first the old one rising and then the new one coming
      // down.
      highest = std::max(highest, PickaxeScript::Instance->GetTransform().Position().y);
    }
  };
  old->UnlockSpinOut(next);
  EXPECT_TRUE(old->IsFrozen());
  // The exchange falls between 3.4 and 3.7 seconds, and the new pickaxe must be free by 8.9
  // seconds.
  runFor(3.4);
  EXPECT_EQ(PickaxeScript::Instance.Get(), old.Get()) << "the old one is still turning away";
  runFor(0.3);
  ASSERT_NE(PickaxeScript::Instance.Get(), old.Get());
  EXPECT_EQ(Pickaxe().Pickaxe(), &next);
  EXPECT_TRUE(Pickaxe().IsFrozen());
  runFor(5.2);
  EXPECT_FALSE(Pickaxe().IsFrozen());
  EXPECT_GT(highest, rest) << "it rises";
  EXPECT_LT(highest - rest, MainSceneObjects::PickaxeHeight / 2) << "but stays in the open wall";
  EXPECT_NEAR(Pickaxe().GetTransform().Position().y, rest, 1e-3f) << "and the new one settles in the old one's place";
}

TEST_F(PickaxeSpinTest, ThePrestigeShowShakesTheCameraCallsBackAtItsPearlAndLetsThePickaxePlayOn) {
  // The shake needs a main camera, so one is made and registered before the show starts.
  auto& camera = GameObject::Create("MainCamera").AddComponent<CameraComponent>();
  auto& cameras = camera.Object().AddComponent<CameraController>();
  cameras.CameraDefinitions = {{CameraController::CameraType::Main, camera}};
  cameras.Register();
  int called = 0;
  Tracked listening;
  Pickaxe().PrestigeSpin({listening, [&called] { ++called; }});
  EXPECT_FALSE(PickaxeScript::ShouldTrackSwinging);
  // For the length of the show the pickaxe hangs under a holder that turns it, and it must be
  // without a parent again afterwards.
  ASSERT_TRUE(Pickaxe().Object().Parent());
  EXPECT_TRUE(Pickaxe().Object().Parent()->GetComponent<PrestigeAnimationHandler>()) << "the show's holder turns it";
  Frames::RunFor(0.5);
  EXPECT_EQ(CameraShaker::Default()->ActiveShakes(), 0) << "the ground shakes once the spin is under way";
  // The checks stand at 0.5, 1.8 and 2.2 seconds: no shake yet, then one shake without the
  // callback, then the callback and control given back.
  Frames::RunFor(1.3);
  EXPECT_EQ(CameraShaker::Default()->ActiveShakes(), 1);
  EXPECT_EQ(called, 0);
  Frames::RunFor(0.4);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);
  EXPECT_FALSE(Pickaxe().IsFrozen());
  EXPECT_FALSE(Pickaxe().Object().Parent()) << "handed back to the scene";
  // One more frame, after which the holder must have left the world.
  Frames::Step();
  EXPECT_FALSE(World::Get().FindFirst<PrestigeAnimationHandler>());
}

TEST_F(PickaxeSpinTest, ThePrestigeSpinUpMadeAheadPlaysAndIsNotKeptForTheNextPrestige) {
  GameObject::Create("AudioManager").AddComponent<AudioManager>();
  Frames::Run(2);  // the sound pool
  // Called before the spin and with the audio manager in place, so the sound is ready when the
  // show begins.
  PickaxeScript::PreparePrestigeSpin();
  Tracked listening;
  Pickaxe().PrestigeSpin({listening, [] {}});
  Frames::Step();
  // A weak pointer, so the test does not keep the clip alive itself and can see when the last
  // owner lets go.
  std::weak_ptr<const AudioClip> spinUp;
  for (AudioPoolChildScript* child : World::Get().FindAll<AudioPoolChildScript>()) {
    if (child->Source().Clip() && child->Source().Clip()->Name() == "prestigespinup") spinUp = child->Source().Clip();
  }
  ASSERT_FALSE(spinUp.expired()) << "heard as the spin starts";
  // The owning pointer made here is gone when the statement ends, so it cannot hold the clip
  // during the check below. The half second leaves time after the clip's end for the player to
  // drop it.
  Frames::RunFor(spinUp.lock()->Length() + 0.5);
  EXPECT_TRUE(spinUp.expired());
}

TEST_F(PickaxeSpinTest, ThePrestigeShowPlaysTheClipThePickaxeDataNames) {
  PickaxeControllerData& config = *PickaxeControllerData::Instance();
  auto quick = std::make_shared<Clip>();
  quick->name = "QuickPrestige";
  // This event is the cue for the callback, so with it at 0.5 seconds nothing has been called at
  // 0.4 and one call has been made at 0.6.
  quick->events = {{0.5f, "PrestigePearlStart"}};
  config.prestigeAnimationClip = quick;
  int called = 0;
  Tracked listening;
  Pickaxe().PrestigeSpin({listening, [&called] { ++called; }});
  Frames::RunFor(0.4);
  EXPECT_EQ(called, 0);
  Frames::RunFor(0.2);
  EXPECT_EQ(called, 1);
  // The data is shared, so the usual clip is put back for whoever uses it next.
  config.prestigeAnimationClip = PickaxeControllerData::PrestigeClip();
}

TEST_F(PickaxeSpinTest, TheSlabHasAHardInkEdgeOneBoxWide) {
  const auto* renderer = Pickaxe().Object().Find("Graphic")->GetComponent<MeshRenderer>();
  ASSERT_TRUE(renderer && renderer->GetMesh());
  const Mesh& mesh = *renderer->GetMesh();
  // Each box picks its colour from the palette, a row from the bottom, by the v of its uvs.
  const TextureSource texture = renderer->SharedMaterial()->GetTexture("mainTexture");
  const TexturePtr* palette = std::get_if<TexturePtr>(&texture);
  ASSERT_TRUE(palette && *palette);
  const Bitmap& rowsOfColour = (*palette)->Pixels();
  const auto colourOf = [&](size_t vertex) {
    // The v coordinate counts rows from the bottom while the bitmap counts them from the top. With
    // 8 rows, v 0.3 gives row 2 from the bottom, which is row 5 in the bitmap.
    const int fromBottom = static_cast<int>(mesh.Uvs()[vertex].y * static_cast<float>(rowsOfColour.Height()));
    return rowsOfColour.At(0, rowsOfColour.Height() - 1 - fromBottom);
  };
  // Each box is 24 corners of one colour; rows of boxes share their bottom.
  std::map<int, std::map<int, bool>> rows;
  size_t inkBoxes = 0, boxes = 0;
  // Steps one box at a time and takes only full groups of 24 corners.
  for (size_t first = 0; first + 24 <= mesh.Positions().size(); first += 24, ++boxes) {
    Vec3 low = mesh.Positions()[first];
    // The lowest corner on each axis stands for the box's place in the grid.
    for (size_t i = first; i < first + 24; ++i) low = glm::min(low, mesh.Positions()[i]);
    const bool isInk = colourOf(first) == INK;
    inkBoxes += isInk ? 1 : 0;
    // Positions are rounded to thousandths so that boxes of one row share a key despite tiny float
    // differences: 0.1249999 and 0.125 both become 125. The inner map is sorted by x, so its first
    // and last entries are the row's two ends.
    rows[static_cast<int>(std::lround(low.y * 1000))][static_cast<int>(std::lround(low.x * 1000))] = isInk;
  }
  ASSERT_GT(boxes, 0U);
  for (const auto& [row, columns] : rows) {
    EXPECT_TRUE(columns.begin()->second) << "the left end of row " << row;
    EXPECT_TRUE(columns.rbegin()->second) << "the right end of row " << row;
  }
  // Fewer than half of the boxes may be ink. A wide outline would pass the checks of the ends but
  // not this one.
  EXPECT_LT(inkBoxes * 2, boxes) << "a thin rim, not the picture's own wide outline";
}

// The framing stands a pickaxe lower or higher by its slab's stand-off: what its power hangs over the head (the glass
// pickaxe's pane) moves with the slab, or it would stay where the head was and stand over the panels the fit keeps
// clear.
TEST_F(PickaxeSpinTest, AStandOffMovesWhatThePowerHangsOverTheHeadWithTheSlab) {
  // Must come before the swap, which builds the glass pickaxe together with what its power hangs
  // on it.
  PickaxePowerTemplates::Register();
  PickaxeData* glass = PickaxeControllerData::Instance()->glassPickaxe.Get();
  ASSERT_TRUE(glass);
  PickaxeController::Instance()->UnlockPickaxe(*glass, false);
  PickaxeGO_Controller::pickaxeGameObjectSwap(*glass, Vec3(0));
  Frames::Step();
  GameObject* pane = nullptr;
  // The pane sits somewhere under one of the pickaxe's children, so each child's own tree is
  // searched for it.
  for (GameObject* part : Pickaxe().Object().Children()) {
    if (GameObject* found = part->Find("GlassPane")) pane = found;
  }
  GameObject* slab = Pickaxe().Object().Find("Graphic");
  ASSERT_TRUE(pane && slab);
  // Both heights are taken before the move, so the checks compare the shift alone and not where
  // the parts happen to stand.
  const float paneAt = pane->GetTransform().Position().y, slabAt = slab->GetTransform().Position().y;
  Pickaxe().SetStandOff(-0.6f);
  EXPECT_NEAR(slab->GetTransform().Position().y - slabAt, -0.6f, 1e-4f);
  EXPECT_NEAR(pane->GetTransform().Position().y - paneAt, -0.6f, 1e-4f);
  // The stand-off is a place and not a step: setting zero after -0.6 brings the pane back to where
  // it began.
  Pickaxe().SetStandOff(0);
  EXPECT_NEAR(pane->GetTransform().Position().y, paneAt, 1e-4f);
}

}  // namespace
