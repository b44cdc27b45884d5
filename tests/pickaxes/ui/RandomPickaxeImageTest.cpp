#include <gtest/gtest.h>

#include <set>

#include "content/ContentLoader.h"
#include "engine/canvas/Image.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/ui/RandomPickaxeImage.h"
#include "tests/support/Frames.h"
#include "ui/kit/Parts.h"

namespace {

TEST(RandomPickaxeImageTest, ShowsTheFirstPictureOfAPickaxeChosenAtRandomWhenMade) {
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  // Held, not just remembered by address: the art store redraws a picture that nobody holds in the place of another,
  // and draws it anew when it is asked for again.
  std::set<SpritePtr> firsts;
  for (const PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    if (pickaxe->isCustomPickaxe || pickaxe->pickaxeLevelSprites.empty()) continue;
    if (const Picture* first = pickaxe->GetSpriteForLevel(1, true)) firsts.insert(kit::PictureOf(first->Name()));
  }
  std::set<const Sprite*> shown;
  for (int made = 0; made < 12; ++made) {
    GameObject& object = GameObject::Create("Sample");
    Image& image = object.AddComponent<Image>();
    image.SetSprite(kit::PictureOf("ui/lock"));
    object.AddComponent<RandomPickaxeImage>();
    EXPECT_TRUE(firsts.contains(image.GetSprite())) << "a pickaxe's own first picture";
    shown.insert(image.GetSprite().get());
  }
  EXPECT_GT(shown.size(), 1U) << "not the same pickaxe every time";
}

}  // namespace
