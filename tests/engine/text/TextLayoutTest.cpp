#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "engine/text/LineFit.h"
#include "engine/text/Markup.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "tests/engine/text/PaintText.h"

namespace {

constexpr Vec2 FREE{Unbounded, Unbounded};

float Width(std::string_view text, const TextStyle& style = {}) { return MeasureText(text, style).x; }

// The visible text of each line.
std::vector<std::string> Lines(std::string_view text, const TextLayout& layout) {
  const std::u32string codes = Markup::Parse(text).codes;
  std::vector<std::string> lines;
  for (const TextLine& line : layout.lines)
    lines.push_back(Utf8::Encode(codes.substr(line.first, line.end - line.first)));
  return lines;
}

TEST(TextLayout, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
  const TextStyle style;
  const float twoWords = Width("dig deeper");
  struct Case {
    std::string_view text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"dig deeper now", twoWords, {"dig deeper", "now"}},
      {"dig   deeper now", Width("dig   deeper"), {"dig   deeper", "now"}},
      {"deeper dig now", Width("deeper dig") - 1, {"deeper", "dig now"}},
      {"dig\n\ndeeper\n", Unbounded, {"dig", "", "deeper", ""}},
      {"dig deeper now", Unbounded, {"dig deeper now"}},
      {"", 100, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(c.text, LayoutText(c.text, style, {c.width, Unbounded})), c.lines) << c.text;
  }

  const TextLayout broken = LayoutText("unbreakable", style, {Width("unbre"), Unbounded});
  const std::vector<std::string> pieces = Lines("unbreakable", broken);
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], "unbre");
  for (const TextLine& line : broken.lines) EXPECT_LE(line.width, Width("unbre") + 1e-3);

  TextStyle oneLine;
  oneLine.wrap = false;
  const TextLayout unwrapped = LayoutText("dig deeper now", oneLine, {twoWords, Unbounded});
  EXPECT_EQ(unwrapped.lines.size(), 1u);
  EXPECT_TRUE(unwrapped.overflowed);
}

// The quick answer for a counter's one short line agrees with laying the text out: a text it passes takes one line as
// tall as any other, and one that ends past its box, or that it cannot tell about, is left to the measure.
TEST(TextLayout, ALineThatFitsIsToldApartFromOneThatBreaksWithoutLayingItOut) {
  struct Case {
    std::string_view text;
    float width;
    bool fits;
    TextStyle style{};
  };
  const float counter = Width("1,234,567 picks");
  const Case cases[] = {
      {"1,234,567 picks", counter, true},
      {"1,234,567 picks", counter - 1, false},
      {"1,234,567 picks", counter * 0.6f, false},
      {"dig deeper now", Width("dig deeper now") + 5, true},
      {"dig deeper now", Width("dig deeper"), false},
      {"dig\ttabbed", Width("dig\ttabbed"), true},
      {"wide words", Width("wide words", {.wordSpacing = 80}), true, {.wordSpacing = 80}},
      {"wide words", Width("wide words"), false, {.wordSpacing = 80}},
      {"at scale", Width("at scale", {.size = 31}), true, {.size = 31}},
      // Not plain ASCII on one line: left to the measure.
      {"two\nlines", Unbounded, false},
      {"<b>bold</b>", Unbounded, false},
      {"caf\u00e9", Unbounded, false},
      {"", Unbounded, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitsOnOneLine(c.text, c.style, c.width), c.fits) << c.text << " in " << c.width;
    if (c.fits) {
      EXPECT_EQ(LayoutText(c.text, c.style, {c.width, Unbounded}).lines.size(), 1u) << c.text;
      EXPECT_EQ(MeasureText(c.text, c.style, c.width).y, MeasureText("0", c.style, c.width).y) << c.text;
    }
  }
  EXPECT_EQ(LayoutText("dig deeper now", {}, {Width("dig deeper"), Unbounded}).lines.size(), 2u);
}

// Short plain lines, most of what the layout asks about, are measured without being laid out, in a wrapping box that
// holds them too; the answers must be those of the laid-out text to the last bit, and a wrapping box as wide as the
// widest word must hold every word whole.
TEST(TextLayout, APlainLineMeasuresAsItIsLaidOutAndItsWidestWordFitsItsBox) {
  const TextStyle styles[] = {{},
                              {.weight = FontWeight::Bold, .size = 22},
                              {.size = 16, .wordSpacing = 40},
                              {.size = 38, .wordSpacing = -60},
                              {.size = 20, .lineSpacing = 1.3f, .wrap = false},
                              {.size = 18, .rich = false}};
  const std::string_view texts[] = {"AVATAR To Ty", "dig deeper  ", "  lead",
                                    "\ttabbed",     "a\rb",         "3 picks",
                                    "35.9 K",       "a<b",          "Watch an advert: double it",
                                    "   "};
  for (const TextStyle& style : styles) {
    for (const float scale : {1.0f, 1.5f, 2.25f}) {
      for (const std::string_view text : texts) {
        const TextLayout laid = LayoutText(text, style, FREE, scale);
        ASSERT_EQ(laid.lines.size(), 1u) << text;
        const Vec2 measured = MeasureText(text, style, Unbounded, scale);
        EXPECT_EQ(measured.x, laid.extent.x) << text << " at " << scale;
        EXPECT_EQ(measured.y, laid.extent.y) << text << " at " << scale;
        if (!style.wrap) continue;
        // So in a box it just fits, and in one a letter too narrow, where it breaks or cuts a word.
        for (const float width : {laid.extent.x, laid.extent.x - 1}) {
          const TextLayout boxed = LayoutText(text, style, {width, Unbounded}, scale);
          const Vec2 inBox = MeasureText(text, style, width, scale);
          EXPECT_EQ(inBox.x, boxed.extent.x) << text << " in " << width << " at " << scale;
          EXPECT_EQ(inBox.y, boxed.extent.y) << text << " in " << width << " at " << scale;
        }
        const float widest = WidestWord(text, style, scale);
        EXPECT_FALSE(LayoutText(text, style, {widest + 1e-3f, Unbounded}, scale).overflowed) << text;
      }
    }
  }
}

TEST(TextLayout, ANumberStaysOnOneLineWithTheWordAfterIt) {
  const TextStyle style;
  struct Case {
    std::string_view text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // A box too narrow for the number and its suffix keeps them whole rather than leave the suffix alone.
      {"35.9 K", Width("35.9 "), {"35.9 K"}},
      {"Buy 1.2 B", Width("Buy 1.2"), {"Buy", "1.2 B"}},
      {"dig 3 picks now", Width("dig 3"), {"dig", "3 picks", "now"}},
      // Only a single blank after a figure binds; a word before a number still breaks from it.
      {"picks 35", Width("picks"), {"picks", "35"}},
      {"1 h  2 m", Width("1 h  2"), {"1 h ", "2 m"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(c.text, LayoutText(c.text, style, {c.width, Unbounded})), c.lines) << c.text;
  }
  EXPECT_FLOAT_EQ(WidestWord("Buy 35.9 K", style), Width("35.9 K"));
  // Sized to fit, a number and its suffix shrink together onto one line.
  const TextLayout price = LayoutText("35.9 K", {.autoSize = true, .minSize = 8, .maxSize = 80}, {60, 200});
  EXPECT_EQ(price.lines.size(), 1u);
  EXPECT_LE(price.extent.x, 60);
}

TEST(TextLayout, AlignsEachLineInTheBox) {
  const float word = Width("picks"), wide = Width("picks picks");
  const Vec2 box(wide + 10, 200);
  struct Case {
    TextAlign align;
    TextAnchor anchor;
    float left;  // of the second, shorter line
    float topShare;
  };
  const Case cases[] = {
      {TextAlign::Left, TextAnchor::Top, 0, 0},
      {TextAlign::Center, TextAnchor::Middle, (box.x - word) / 2, 0.5f},
      {TextAlign::Right, TextAnchor::Bottom, box.x - word, 1},
  };
  for (const Case& c : cases) {
    const TextLayout layout = LayoutText("picks picks picks", {.align = c.align, .anchor = c.anchor}, box);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_NEAR(layout.lines[1].left, c.left, 1e-3);
    EXPECT_NEAR(layout.lines[1].width, word, 1e-3);
    EXPECT_NEAR(layout.lines[0].top, (box.y - layout.extent.y) * c.topShare, 1e-3);
    EXPECT_GT(layout.lines[1].top, layout.lines[0].top);
  }
  // With no width, lines line up with the longest one.
  const TextLayout free = LayoutText("picks picks\npicks", {.align = TextAlign::Right}, FREE);
  EXPECT_NEAR(free.lines[1].left + free.lines[1].width, wide, 1e-3);
}

TEST(TextLayout, LineSpacingSpreadsBaselines) {
  const TextLayout single = LayoutText("a\nb", {}, FREE);
  const TextLayout spread = LayoutText("a\nb", {.lineSpacing = 1.5f}, FREE);
  const float step = single.lines[1].baseline - single.lines[0].baseline;
  EXPECT_GT(step, 0);
  EXPECT_NEAR(spread.lines[1].baseline - spread.lines[0].baseline, step * 1.5f, 1e-3);
}

TEST(TextLayout, LinesStandFarEnoughApartForDescentersToClearTheLineBelow) {
  const TextStyle style;  // 24 units to the em
  const TextLayout one = LayoutText("dig", style, FREE);
  const TextLayout two = LayoutText("gypsum\nblock", style, FREE);
  ASSERT_EQ(two.lines.size(), 2u);
  // A text of one line takes no more room than the font gives it.
  EXPECT_NEAR(one.extent.y, one.lines[0].height, 1e-3);
  EXPECT_NEAR(two.lines[0].height, one.lines[0].height, 1e-3);
  EXPECT_NEAR(two.lines[0].baseline, one.lines[0].baseline, 1e-3);
  // The next line's baseline lies at least 1.15 em lower, the room going between the lines, not under the last.
  const float step = two.lines[1].baseline - two.lines[0].baseline;
  EXPECT_GE(step, 1.15f * style.size - 1e-3);
  EXPECT_NEAR(two.extent.y - two.lines[1].baseline, one.extent.y - one.lines[0].baseline, 1e-3);
}

TEST(TextLayout, WordSpacingMovesOnlyTheBlanks) {
  const TextStyle plain{.size = 50};
  TextStyle close = plain;
  close.wordSpacing = -8;
  EXPECT_NEAR(Width("1 : 56", close), Width("1 : 56", plain) - 2 * 0.08f * 50, 0.05f);
  EXPECT_EQ(Width("1:56", close), Width("1:56", plain));
  close.wordSpacing = -10000;
  EXPECT_NEAR(Width("a b", close), Width("ab", plain), 0.5f) << "a blank never takes less than no room";
}

TEST(TextLayout, AutoSizePicksTheLargestSizeThatFits) {
  const std::string text = "Welcome back, miner";
  const Vec2 box(200, 60);
  for (float scale : {1.0f, 2.0f}) {
    TextStyle style{.autoSize = true, .minSize = 10, .maxSize = 80};
    const TextLayout layout = LayoutText(text, style, box, scale);
    EXPECT_FALSE(layout.overflowed);
    // Fits the box, with every line ending between words.
    const auto fits = [&](float size) {
      const TextLayout plain = LayoutText(text, {.size = size}, box, scale);
      std::string joined;
      for (const std::string& line : Lines(text, plain)) joined += (joined.empty() ? "" : " ") + line;
      return !plain.overflowed && joined == text;
    };
    EXPECT_TRUE(fits(layout.size)) << scale;
    EXPECT_FALSE(fits(layout.size + 1 / scale)) << scale;
    EXPECT_EQ(std::round(layout.size * scale), layout.size * scale);
  }
  // Nothing fits: the smallest size, reported as overflowing.
  const TextLayout crammed = LayoutText(text, {.autoSize = true, .minSize = 16, .maxSize = 30}, {40, 10});
  EXPECT_EQ(crammed.size, 16);
  EXPECT_TRUE(crammed.overflowed);
  // A word is never broken to make a larger size fit.
  const TextLayout word = LayoutText("Unbreakable", {.autoSize = true, .minSize = 8, .maxSize = 80}, {100, Unbounded});
  EXPECT_EQ(word.lines.size(), 1u);
  EXPECT_LE(word.extent.x, 100);
}

TEST(TextLayout, MarkupColoursTheLettersAndEmojiKeepTheirOwn) {
  Font& main = Fonts::Get(Fonts::Default, FontWeight::Regular);
  ASSERT_EQ(main.GlyphIndex(U'\U0001F48E'), 0u) << "the test needs a code point that only the emoji font has";
  const TextStyle style{.color = Color::Hex(0x202020)};
  const TextLayout layout = LayoutText("A<color=red>B</color><alpha=#80>C\xF0\x9F\x92\x8E", style, FREE);
  ASSERT_EQ(layout.quads.size(), 4u);
  EXPECT_EQ(layout.quads[0].color, style.color);
  EXPECT_EQ(layout.quads[1].color, Color::Hex(0xff0000));
  EXPECT_NEAR(layout.quads[2].color.a, 128 / 255.0f, 1e-6);
  const GlyphQuad& emoji = layout.quads[3];
  EXPECT_EQ(emoji.color.r, 1);
  EXPECT_NEAR(emoji.color.a, 128 / 255.0f, 1e-6);
  // Every font keeps its glyphs in the one atlas, so that a text of letters and emoji draws at once.
  EXPECT_EQ(emoji.texture, layout.quads[0].texture);
  // The strike is shrunk to the text: about an em tall, not the size it is stored at.
  const float height = emoji.corners[3].y - emoji.corners[0].y;
  EXPECT_GT(height, style.size * 0.7f);
  EXPECT_LT(height, style.size * 1.4f);
  const Bitmap& pixels = emoji.texture->Pixels();
  const PixelRect area{ToInt(emoji.texels.x), ToInt(emoji.texels.y), ToInt(emoji.texels.width),
                       ToInt(emoji.texels.height)};
  const Pixel middle = pixels.At(area.x + area.width / 2, area.y + area.height / 2);
  EXPECT_FALSE(middle.r == middle.g && middle.g == middle.b) << "an emoji keeps its colours";
}

TEST(TextLayout, GlyphsLandOnWholePixelsAtAnyScale) {
  for (float scale : {1.0f, 1.5f, 2.25f}) {
    const TextLayout layout = LayoutText("Tunnels <b>deep</b>", {.size = 17}, FREE, scale);
    EXPECT_EQ(layout.size * scale, std::round(17 * scale));
    for (const GlyphQuad& quad : layout.quads) {
      const Vec2 pixel = quad.corners[0] * scale;
      EXPECT_NEAR(pixel.x, std::round(pixel.x), 1e-3) << scale;
      EXPECT_NEAR(pixel.y, std::round(pixel.y), 1e-3) << scale;
      const Vec2 texels = quad.texels.Size();
      EXPECT_NEAR((quad.corners[2].x - quad.corners[3].x) * scale, texels.x, 1e-3) << "drawn at its real size";
    }
  }
}

// A letter far larger than the atlas keeps pictures of, asked for in markup or by a huge scale, is drawn from a
// smaller picture stretched to its size: it stands where a letter of its size stands, and nothing runs out of memory.
TEST(TextLayout, LettersBeyondTheLargestPictureAreStretchedToTheirSize) {
  const auto height = [](const TextLayout& layout) {
    const GlyphQuad& quad = layout.quads.at(0);
    return quad.corners[2].y - quad.corners[0].y;
  };
  const float small = height(LayoutText("H", {.size = 100}, FREE));
  EXPECT_NEAR(height(LayoutText("H", {.size = 1000}, FREE)), small * 10, small * 0.2f);
  EXPECT_NEAR(height(LayoutText("H", {.size = 100}, FREE, 10)), small, small * 0.02f) << "units, not pixels";
  const TextLayout giant = LayoutText("<size=1000000000%>H</size>", {}, FREE);
  EXPECT_GT(height(giant), 1e8f);
}

TEST(TextLayout, ItalicLeansAndBoldUsesTheBoldFace) {
  const TextLayout upright = LayoutText("l", {}, FREE);
  const TextLayout slanted = LayoutText("<i>l</i>", {}, FREE);
  const GlyphQuad& a = upright.quads.at(0);
  const GlyphQuad& b = slanted.quads.at(0);
  EXPECT_EQ(a.corners[0].x, a.corners[3].x);
  EXPECT_GT(b.corners[0].x, b.corners[3].x);
  EXPECT_GT(Width("<b>mmmm</b>"), Width("mmmm"));
  EXPECT_EQ(Width("<b>mmmm</b>"), Width("mmmm", {.weight = FontWeight::Bold}));
}

TEST(TextLayout, OutlinesAreDrawnUnderEveryLetter) {
  const TextStyle style{.outlineWidth = 2, .outlineColor = Color::Hex(0x14121f)};
  const TextLayout layout = LayoutText("+12", style, FREE);
  ASSERT_EQ(layout.quads.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    const GlyphQuad& stroke = layout.quads[i];
    const GlyphQuad& fill = layout.quads[i + 3];
    EXPECT_EQ(stroke.color, style.outlineColor);
    EXPECT_EQ(fill.color, style.color);
    EXPECT_NEAR(stroke.corners[0].x, fill.corners[0].x - 2, 1.01);
    EXPECT_NEAR(stroke.corners[2].x, fill.corners[2].x + 2, 1.01);
  }
}

TEST(TextLayout, AMeasureAskedAgainAnswersAlikeAndAFontRegisteredSinceIsMeasuredAnew) {
  constexpr std::string_view family = "Measured";
  Fonts::Register(family, FontWeight::Regular, Paths::Asset("fonts/LeagueSpartan-Medium.otf"));
  const TextStyle style{.family = std::string(family)};
  const float regular = Width("mmmm", style);
  EXPECT_EQ(Width("mmmm", style), regular);
  EXPECT_LT(Width("mmm", style), regular) << "another text is another question";
  EXPECT_GT(Width("mmmm", {.family = std::string(family), .size = 48}), regular);
  const float word = WidestWord("mm mmmm", style);
  EXPECT_EQ(WidestWord("mm mmmm", style), word);
  EXPECT_EQ(word, regular);
  Fonts::Register(family, FontWeight::Regular, Paths::Asset("fonts/LeagueSpartan-Bold.otf"));
  EXPECT_GT(Width("mmmm", style), regular);
  EXPECT_GT(WidestWord("mm mmmm", style), word);
}

TEST(TextLayout, LinksReportARectangleOnEachLineTheyCross) {
  const std::string text = "Read <link=rules>the mine rules</link> first";
  const TextStyle style;
  const TextLayout one = LayoutText(text, style, FREE);
  ASSERT_EQ(one.links.size(), 1u);
  ASSERT_EQ(one.links[0].rects.size(), 1u);
  const Rect rect = one.links[0].rects[0];
  EXPECT_NEAR(rect.x + rect.width, Width("Read the mine rules"), 1e-3);
  EXPECT_NEAR(rect.width, Width("the mine rules"), 1e-3);
  EXPECT_EQ(one.LinkAt(rect.Center()), "rules");
  EXPECT_EQ(one.LinkAt({rect.x - 2, rect.Center().y}), std::nullopt);

  const TextLayout two = LayoutText(text, style, {Width("Read the mine"), Unbounded});
  ASSERT_EQ(two.links[0].rects.size(), 2u);
  EXPECT_EQ(two.LinkAt(two.links[0].rects[1].Center()), "rules");
  EXPECT_GT(two.links[0].rects[1].y, two.links[0].rects[0].y);
}

TEST(TextLayout, IndentHoldsForWrappedLines) {
  const std::string text = "<indent=0em>-<indent=1em>one two three</indent>\nfour";
  const TextStyle style;
  const TextLayout layout = LayoutText(text, style, {style.size + Width("one two"), Unbounded});
  ASSERT_EQ(Lines(text, layout), (std::vector<std::string>{"-one two", "three", "four"}));
  EXPECT_NEAR(layout.lines[1].left, style.size, 1e-3);
  EXPECT_EQ(layout.lines[2].left, 0);
  const TextLayout percent = LayoutText("<indent=10%>x", style, {300, Unbounded});
  EXPECT_NEAR(percent.lines[0].left, 30, 1e-3);
}

TEST(TextLayout, LinesBelowTheBoxAreDroppedOrEndInAnEllipsis) {
  const std::string text = "one two one two one two";
  const TextLayout full = LayoutText(text, {}, {Width("one two"), Unbounded});
  ASSERT_GE(full.lines.size(), 3u);
  const Vec2 box(Width("one two"), full.lines[1].top + full.lines[1].height);

  const TextLayout visible = LayoutText(text, {}, box);
  EXPECT_EQ(visible.lines.size(), full.lines.size());
  EXPECT_TRUE(visible.overflowed);

  const TextLayout cut = LayoutText(text, {.overflow = TextOverflow::Truncate}, box);
  EXPECT_EQ(Lines(text, cut), (std::vector<std::string>{"one two", "one two"}));
  EXPECT_TRUE(cut.overflowed);
  EXPECT_LE(cut.extent.y, box.y);

  const TextLayout ellipsis = LayoutText(text, {.overflow = TextOverflow::Ellipsis}, box);
  ASSERT_EQ(ellipsis.lines.size(), 2u);
  EXPECT_LE(ellipsis.lines[1].width, box.x + 1e-3);
  size_t letters = 1;  // the ellipsis
  for (const std::string& line : Lines(text, ellipsis)) letters += line.size() - std::ranges::count(line, ' ');
  EXPECT_EQ(ellipsis.quads.size(), letters);
  const GlyphQuad& last = ellipsis.quads.back();
  EXPECT_NEAR(last.corners[2].x, ellipsis.lines[1].left + ellipsis.lines[1].width, 2);

  const TextLayout oneLine = LayoutText("a long name for a box", {.wrap = false, .overflow = TextOverflow::Ellipsis},
                                        {Width("a long"), Unbounded});
  EXPECT_LE(oneLine.lines[0].width, Width("a long") + 1e-3);
}

}  // namespace
// A counter's small outlined text keeps its words apart when painted: the outlines of the letters on either side of a
// blank do not close the gap between them.
TEST(TextLayout, OutlinedWordsStayApartWhenPainted) {
  const Pixel backdrop = Color::Hex(0x232038).ToPixel();
  for (const float scale : {1.0f, 2.0f}) {
    TextStyle style{.weight = FontWeight::Bold, .size = 18, .color = Color::Hex(0xffffff)};
    style.outlineWidth = 2;
    style.outlineColor = Color::Hex(0x14121f);
    Bitmap canvas(ToInt(120 * scale), ToInt(30 * scale), backdrop);
    PaintText(canvas, LayoutText("1 O", style, {120, 30}, scale), scale);
    // Runs of columns with anything painted in them: one a letter while the blank shows the backdrop.
    int runs = 0;
    bool inked = false;
    for (int x = 0; x < canvas.Width(); ++x) {
      bool any = false;
      for (int y = 0; y < canvas.Height() && !any; ++y) any = !(canvas.At(x, y) == backdrop);
      if (any && !inked) ++runs;
      inked = any;
    }
    EXPECT_EQ(runs, 2) << "at scale " << scale;
  }
  TextStyle plain{.size = 18};
  TextStyle outlined = plain;
  outlined.outlineWidth = 2;
  EXPECT_FLOAT_EQ(Width("1O", outlined), Width("1O", plain)) << "only the blanks make room";
  EXPECT_FLOAT_EQ(WidestWord("1 Oakwood", outlined), Width("1 Oakwood", outlined)) << "and a number keeps its word";
}
