/*
 * Checks two effects that follow a pickaxe's level: which of its level parts is shown, and the
 * pulsing glow on its material. The first needs only a helper with parts made by hand. The second
 * needs registered content, save data and the shared pulse in place before the glow script is
 * made, and it reads the result back from the renderer's material.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/ContentLoader.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "pickaxes/effects/PickaxeLevelObjects.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "ui/legacy/mainGUI.h"

namespace {

TEST(PickaxeLevelGameObjectHelperTest, ShowsThePartOfThePictureLevelAndFallsBackToTheFirst) {
  Frames::UseVirtualClock();
  GameObject& root = GameObject::Create("Pickaxe");
  auto& helper = root.AddComponent<PickaxeLevelGameObjectHelper>();
  GameObject* parts[3];
  for (int i = 0; i < 3; ++i) {
    parts[i] = &GameObject::Create("Level", &root);
    // The parts stand for levels 1, 5 and 9.
    helper.LevelGameObjectDefinitions.push_back({1 + 4 * i, *parts[i]});
  }
  struct Case {
    int32_t level;
    int shown;
  };
  for (const Case c :
       {Case{5, 1}, Case{14, 1}, Case{9, 2}, Case{18, 2}, Case{1, 0}, Case{2, 0}, Case{4, 0}, Case{6, 0}, Case{8, 0}}) {
    // Level 14 shows the part for 5 and level 18 the part for 9, nine levels on. Levels 6 and 8
    // match no part and show the first, not the nearest below.
    helper.ShowLevel(PickaxeController::GetWrapAroundLevelForGlow(c.level));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(parts[i]->ActiveSelf(), i == c.shown) << "level " << c.level << " part " << i;
  }
}

class PickaxeGlowTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    PickaxeController::InitSaveDatas();
    PickaxeController::Instance();
    // The shared pulse of the older layer, which the screens' glowing pictures follow too.
    GameObject::Create("GUI").AddComponent<mainGUI>();
    // The GUI object has to exist by now, since this call looks it up for the pulse.
    ResourceManager::FindGUI();
    GameObject& object = GameObject::Create("Pickaxe");
    renderer = object.AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>("Lit/Glow"));
    glow = object.AddComponent<PickaxeGlowScript>();
    glow->baseRenderers.push_back(renderer);
  }

  float Strength() const { return renderer->SharedMaterial()->GetFloat(glow->textureStrengthName); }

  // Members are built before SetUp runs, so the temporary folder is in place before any save data
  // is set up.
  TemporaryDataDirectory folder;
  Ref<MeshRenderer> renderer;
  Ref<PickaxeGlowScript> glow;
};

TEST_F(PickaxeGlowTest, NoGlowAtLevelNineAndAPulseBetweenNothingAndHalfPastIt) {
  PickaxeData& equipped = *PickaxeController::ActivePickaxe();
  equipped.GetPickaxeSaveData(true)->level = 9;
  Frames::Step();
  EXPECT_FALSE(glow->glowEnabled);
  Frames::RunFor(1);
  EXPECT_EQ(Strength(), 0);

  equipped.GetPickaxeSaveData(true)->level = 10;
  // The level is written straight into the save data, so the upgrade has to be signalled for the
  // glow to turn on.
  PickaxeController::Instance()->SignalPickaxeUpgradeEvent();
  EXPECT_TRUE(glow->glowEnabled);
  EXPECT_EQ(renderer->SharedMaterial()->GetColor(glow->textureColorName), PickaxeController::GlowColorForLevel(10));
  // Each extreme starts at the opposite end, so the first frames replace both.
  float lowest = 1, highest = 0;
  for (int frame = 0; frame < 200; ++frame) {
    Frames::Step();
    lowest = std::min(lowest, Strength());
    highest = std::max(highest, Strength());
  }
  EXPECT_LT(lowest, 0.02f);
  EXPECT_NEAR(highest, PickaxeController::pickaxeGlowMaxAlpha, 0.02f);
  EXPECT_FLOAT_EQ(Strength(), ResourceManager::mainGUI->GlowAlphaLerp()) << "in step with the screens' glow";
}

}  // namespace
