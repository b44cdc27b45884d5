#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/TextLayout.h"
#include "tests/engine/text/PaintText.h"

namespace {

// Lays a paragraph out the way a popup would and saves what it looks like, to be looked at by eye after a change to
// rasterising or layout.
TEST(TextPicture, APopupParagraphIsPaintedIntoAPicture) {
  const float scale = 2;
  const Vec2 box(250, 200);
  TextStyle style{.size = 20, .color = Color::Hex(0xf6f1e4), .align = TextAlign::Center, .anchor = TextAnchor::Middle};
  const std::string text =
      "<b><size=150%><color=#ffc83d>Welcome back!</color></size></b>\n"
      "You kept digging for <b>7h 12m</b> and found <color=#3fb96b>+88.6M picks</color> \xE2\x9B\x8F\xEF\xB8\x8F "
      "\xF0\x9F\x92\x8E\n<i>Slanted</i>, <alpha=#80>faded</alpha>, <size=50%>small</size> and a "
      "<link=more>link</link>.";
  const TextLayout layout = LayoutText(text, style, box, scale);

  Bitmap canvas(ToInt(box.x * scale), ToInt((box.y + 80) * scale), Color::Hex(0x232038).ToPixel());
  PaintText(canvas, layout, scale);
  TextStyle outlined = style;
  outlined.weight = FontWeight::Bold;
  outlined.size = 28;
  outlined.outlineWidth = 2;
  outlined.outlineColor = Color::Hex(0x14121f);
  PaintText(canvas, LayoutText("+1.2K", outlined, {box.x, 60}, scale), scale, {0, box.y * scale});
  // The smallest text the game shows, on a window at its reference size.
  const TextStyle small{.size = 16, .color = Color::Hex(0xaaa4c8), .align = TextAlign::Center};
  PaintText(canvas, LayoutText("3.42K pps <b>1,284,905</b> picks", small, {box.x * scale, 20}), 1,
            {0, (box.y + 60) * scale});
  const auto file = std::filesystem::path(testing::TempDir()) / "paragraph.png";
  canvas.SavePng(file);
  RecordProperty("picture", file.string());

  ASSERT_GE(layout.lines.size(), 4u);
  EXPECT_FALSE(layout.overflowed);
  // Centred in the box both ways.
  EXPECT_NEAR(layout.lines.front().top, (box.y - layout.extent.y) / 2, 0.01);
  EXPECT_NEAR(layout.lines.front().left + layout.lines.front().width / 2, box.x / 2, 0.01);
}

}  // namespace
