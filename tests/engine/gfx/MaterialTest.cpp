/*
 * Checks that slots hold one shared material until a slot asks for its own copy, and that values
 * are read by name and type with the shader's defaults behind them. The first case follows one
 * Material through two slots: shared, split off in the first slot, then shared again.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Material.h"

namespace {

TEST(Material, ASharedMaterialChangesForAllUntilOneTakesAnInstance) {
  const auto shared = std::make_shared<Material>("Unlit");
  MaterialSlot first(shared), second(shared);
  shared->SetColor("color", Color::Hex(0xff0000));
  EXPECT_EQ(second.Current()->GetColor("color"), Color::Hex(0xff0000));

  Material& own = first.Instance();
  EXPECT_EQ(&own, &first.Instance()) << "the copy is made once";
  own.SetColor("color", Color::Hex(0x00ff00));
  EXPECT_EQ(shared->GetColor("color"), Color::Hex(0xff0000));
  EXPECT_EQ(second.Current(), shared);

  shared->SetFloat("later", 2);
  EXPECT_FALSE(first.Current()->Has("later")) << "an instance no longer follows the shared material";

  // Setting the shared material drops the slot's copy with its green, so the colour reads red
  // again.
  first.SetShared(shared);
  EXPECT_FALSE(first.HasInstance());
  EXPECT_EQ(first.Current()->GetColor("color"), Color::Hex(0xff0000));
  EXPECT_NE(&first.Instance(), shared.get()) << "a new instance after going back to the shared one";
}

TEST(Material, ReadsTheShadersDefaultsAndRejectsUnknownShaders) {
  Material vignette("Filter/Vignette");
  EXPECT_FLOAT_EQ(vignette.GetFloat("intensity"), 0.5f);
  EXPECT_EQ(vignette.GetColor("color"), Color::Black);
  vignette.SetFloat("intensity", 0.9f);
  // The float 0.9 stored just before does not survive a colour under the same name, so the read
  // falls back to the shader's 0.5.
  vignette.SetColor("intensity", Color::White);
  EXPECT_FLOAT_EQ(vignette.GetFloat("intensity"), 0.5f) << "a value of another type counts as not set";
  EXPECT_EQ(Material("Unlit").GetVector("textureTransform"), Vec4(0, 0, 1, 1));

  EXPECT_THROW(Material("Standard"), std::invalid_argument);
  EXPECT_THROW(MaterialSlot().Instance(), std::logic_error);
}

}  // namespace
