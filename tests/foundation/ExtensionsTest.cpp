/*
 * Checks free helper functions that format counts and account names, remap numbers, test layer
 * bits and days, find objects by path, and edit rectangles. The rectangle tests set a few terms
 * one after another and then compare them all, so a helper that disturbs a neighbouring term is
 * caught.
 */
#include <gtest/gtest.h>

#include "foundation/Extensions.h"
#include "tests/support/Frames.h"

namespace {

using TextTweenExtensions::CountModeFormatter;

TEST(Extensions, CountsRoundHalvesToEven) {
  struct Case {
    float value, total;
    CountModeFormatter mode;
    std::string text;
  };
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The last case
  // casts 9 to the mode, which no format answers to, and expects empty text.
  const Case cases[] = {
      {2.5f, 0, CountModeFormatter::SimpleCount, "2"},
      {3.5f, 0, CountModeFormatter::SimpleCount, "4"},
      {-2.5f, 0, CountModeFormatter::SimpleCount, "-2"},
      {7.4f, 10, CountModeFormatter::StartValueOutOfEndValue, "7 / 10"},
      {49.6f, 0, CountModeFormatter::PercentCount, "50%"},
      {1, 0, static_cast<CountModeFormatter>(9), ""},
  };
  for (const Case& test : cases)
    EXPECT_EQ(TextTweenExtensions::FormatCount(test.value, test.total, test.mode), test.text);
}

TEST(Extensions, AccountTextsAreTrimmedAndCutAtAZeroWidthSpace) {
  // The bytes E2 80 8B are the zero-width space. What follows it is dropped and the outer blanks
  // are trimmed, while a space inside a name stays, as the next case shows.
  EXPECT_EQ(ExtensionMethods::FormatStringForPlayfab("  name\xE2\x80\x8Bjunk "), "name");
  EXPECT_EQ(ExtensionMethods::FormatStringForPlayfab(" plain name\t"), "plain name");
}

TEST(Extensions, RemapsMasksAndDays) {
  // The source range is empty, so there is nothing to divide by, and the target's lower end comes
  // back.
  EXPECT_EQ(MathExtensions::Remap(5, 0, 0, 10, 20), 10);
  // 15 lies beyond the source range: Remap holds the result at 1, while LinearRemap runs on to
  // 1.5.
  EXPECT_EQ(MathExtensions::Remap(15, 0, 10, 0, 1), 1);
  EXPECT_EQ(MathExtensions::LinearRemap(15, 0, 10, 0, 1), 1.5f);
  // Layer 33 is taken modulo 32, so bit 1 decides.
  EXPECT_TRUE(PlexaExtensions::Contains(0b10, 33));
  EXPECT_FALSE(PlexaExtensions::Contains(0b01, 33));
  // A whole multiple of 86400, 19676 days. The first pair is two minutes apart but on either side
  // of it, so closeness in time does not make the same day.
  constexpr double MIDNIGHT = 1'700'006'400;
  EXPECT_FALSE(DateTimeExtensions::SameDay(MIDNIGHT - 60, MIDNIGHT + 60));
  EXPECT_TRUE(DateTimeExtensions::SameDay(MIDNIGHT + 60, MIDNIGHT + 3600));
}

TEST(Extensions, ObjectsByPathAndChildName) {
  Frames::UseVirtualClock();
  GameObject& root = GameObject::Create("Root");
  GameObject& panel = GameObjectExtensions::GetOrAddChild(root, "Panel");
  EXPECT_EQ(&GameObjectExtensions::GetOrAddChild(root, "Panel"), &panel);
  EXPECT_EQ(GameObjectExtensions::GetGameObjectPath(GameObjectExtensions::GetOrAddChild(panel, "Title")),
            "Root/Panel/Title");
  EXPECT_TRUE(GameObjectExtensions::Destroy(&panel));
  // The object is already destroyed by the call above, so the second call reports false, just as
  // null does.
  EXPECT_FALSE(GameObjectExtensions::Destroy(&panel));
  EXPECT_FALSE(GameObjectExtensions::Destroy(nullptr));
}

TEST(Extensions, EachInsetMovesOneEdgeOfAStretchedRectangle) {
  Frames::UseVirtualClock();
  RectTransform& rect = RectOf(GameObject::Create("Panel"));
  rect.SetAnchors(Vec2(0), Vec2(1));
  using namespace RectTransformExtensions;
  SetLeft(rect, 10);
  SetTop(rect, 20);
  SetRight(rect, 30);
  SetBottom(rect, 40);
  // Left and bottom go into the minimum as given; right 30 and top 20 change sign on their way
  // into the maximum.
  EXPECT_EQ(rect.OffsetMin(), Vec2(10, 40));
  EXPECT_EQ(rect.OffsetMax(), Vec2(-30, -20)) << "right and top stand in from the far edges";
  SetLeft(rect, 0);
  EXPECT_EQ(rect.OffsetMin(), Vec2(0, 40)) << "the other edges stay";
  EXPECT_EQ(rect.OffsetMax(), Vec2(-30, -20));
}

TEST(Extensions, PositionSizeAndAnchorsEachChangeOnlyTheirOwnTerms) {
  Frames::UseVirtualClock();
  RectTransform& rect = RectOf(GameObject::Create("Panel"));
  using namespace RectTransformExtensions;
  SetPosAndSize(rect, 5, 6, 70, 80);
  SetPosX(rect, 15);
  SetHeight(rect, 90);
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(15, 6));
  EXPECT_EQ(rect.SizeDelta(), Vec2(70, 90));
  // The order is left, top, right, bottom, so the minimum takes the first and the last: 0.1 and
  // 0.4.
  SetAnchorOffset(rect, 0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_EQ(rect.AnchorMin(), Vec2(0.1f, 0.4f));
  EXPECT_EQ(rect.AnchorMax(), Vec2(1 - 0.3f, 1 - 0.2f)) << "right and top are taken from the far edges";
  SetTopAnchorOffset(rect, 0);
  EXPECT_EQ(rect.AnchorMax(), Vec2(1 - 0.3f, 1));

  // The anchors are stretched over the parent, and the position and size left from the steps above
  // are cleared, so the rectangle fills the parent exactly.
  SetStretchAnchorAll(rect);
  EXPECT_EQ(rect.Pivot(), Vec2(0.5f));
  EXPECT_EQ(rect.AnchorMin(), Vec2(0));
  EXPECT_EQ(rect.AnchorMax(), Vec2(1));
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(0));
  EXPECT_EQ(rect.SizeDelta(), Vec2(0));
  SetLeftTopRightBottom(rect, 1, 2, 3, 4);
  EXPECT_EQ(rect.OffsetMin(), Vec2(1, 4));
  EXPECT_EQ(rect.OffsetMax(), Vec2(-3, -2));
}

TEST(Extensions, ACameraDrawsALayerWhileItsBitIsSetModuloThirtyTwo) {
  Camera camera;
  using namespace PlexaExtensions;
  SetLayerRendered(camera, 4, false);
  EXPECT_FALSE(IsLayerRendered(camera, 4));
  EXPECT_FALSE(IsLayerRendered(camera, 36));
  EXPECT_TRUE(IsLayerRendered(camera, 5)) << "the other layers stay";
  // 36 modulo 32 is 4, so this puts back the bit cleared at the start. The full mask below shows
  // that no other bit was lost.
  SetLayerRendered(camera, 36, true);
  EXPECT_EQ(camera.layerMask, 0xffffffffu);
}

}  // namespace
