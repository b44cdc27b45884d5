#include <gtest/gtest.h>

#include <set>
#include <vector>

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
  // The pictures are held for the test: one that nothing holds may be let go and another made at its address.
  std::vector<decltype(kit::PictureOf(""))> held;
  std::set<const Sprite*> firsts;
  for (const PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    if (!pickaxe->isCustomPickaxe && !pickaxe->pickaxeLevelSprites.empty()) {
      held.push_back(kit::PictureOf(pickaxe->pickaxeLevelSprites.front().Name()));
      firsts.insert(held.back().get());
    }
  }
  std::set<const Sprite*> shown;
  for (int made = 0; made < 12; ++made) {
    GameObject& object = GameObject::Create("Sample");
    Image& image = object.AddComponent<Image>();
    image.SetSprite(kit::PictureOf("ui/lock"));
    object.AddComponent<RandomPickaxeImage>();
    EXPECT_TRUE(firsts.contains(image.GetSprite().get())) << "a pickaxe's own first picture";
    shown.insert(image.GetSprite().get());
  }
  EXPECT_GT(shown.size(), 1U) << "not the same pickaxe every time";
}

}  // namespace
