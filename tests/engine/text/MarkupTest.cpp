/*
 * Checks how tagged text becomes letters and styles, through Strip for the plain result and Parse
 * for the tables behind it. A letter's position in codes picks its entry in styleOf, which indexes
 * styles, and a style's link in turn indexes links. Text that is not a recognised tag has to
 * survive as ordinary characters.
 */
#include <gtest/gtest.h>

#include "engine/text/Markup.h"

namespace {

TEST(Markup, StripLeavesWhatAPlayerSees) {
  // Both name and value must be understood for a tag to vanish: alpha=#AA goes, but alpha=#GG
  // stays because G is no hex digit.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"<color=yellow>Max Trophy Earned!</color>", "Max Trophy Earned!"},
      {"12<size=50%>34<size=100%>", "1234"},
      {"<COLOR=#8DC1FFFF>+3</Color>", "+3"},
      {"<wave>hi</wave>", "<wave>hi</wave>"},
      {"<color=nonsense>x", "<color=nonsense>x"},
      {"<b>bold to the end", "bold to the end"},
      {"stray</color></b> close", "stray close"},
      {"a < b > c", "a < b > c"},
      {"1 << 2 <b>", "1 << 2 "},
      {"<noparse><b>shown</b></noparse><b>", "<b>shown</b>"},
      {"<noparse>never closed <i>", "never closed <i>"},
      {"<indent=1em>-<indent=2em>item</indent>", "-item"},
      {"<link=\"shop\">Shop</link>", "Shop"},
      {"<>", "<>"},
      {"<alpha=#AA>Special Thanks", "Special Thanks"},
      {"<alpha=#GG>x", "<alpha=#GG>x"},
  };
  for (const auto& [marked, plain] : cases) EXPECT_EQ(Markup::Strip(marked), plain) << marked;
}

TEST(Markup, TagsNestAndCloseInnermostFirst) {
  const Markup::Text text = Markup::Parse("a<color=red>b<color=#00ff0080>c</color>d</color>e<alpha=#80><b><i>f");
  ASSERT_EQ(text.codes, U"abcdef");
  const auto style = [&](size_t i) { return text.styles.at(text.styleOf.at(i)); };
  EXPECT_EQ(style(0), Markup::Style{});
  EXPECT_EQ(style(1).color, Color::Hex(0xff0000));
  // Hex 80 is 128, so the inner colour carries an opacity of 128/255, about 0.5.
  EXPECT_EQ(style(2).color, Color::Hex(0x00ff00, 128 / 255.0f));
  EXPECT_EQ(style(3).color, Color::Hex(0xff0000));
  EXPECT_EQ(style(4).color, std::nullopt);
  EXPECT_NEAR(style(5).alpha, 128 / 255.0f, 1e-6);
  EXPECT_TRUE(style(5).bold && style(5).italic);
}

TEST(Markup, SizesIndentsAndLinksAreRead) {
  const Markup::Text text = Markup::Parse("<size=24>a<size=50%>b</size></size><indent=10%>c<link=shop>d</link>e");
  const auto style = [&](size_t i) { return text.styles.at(text.styleOf.at(i)); };
  EXPECT_EQ(style(0).size, 24);
  // The inner percentage replaces the outer 24 instead of being multiplied into it, leaving only
  // the ratio set.
  EXPECT_EQ(style(1).size, std::nullopt);
  EXPECT_EQ(style(1).sizeRatio, 0.5f);
  EXPECT_EQ(style(2).indent, (Markup::Length{10, Markup::Length::Unit::Percent}));
  // Ten percent of the 300 passed first; the 20 plays no part for this unit.
  EXPECT_EQ(style(2).indent.Resolve(300, 20), 30);
  EXPECT_EQ(text.links, std::vector<std::string>{"shop"});
  EXPECT_EQ(style(3).link, 0);
  EXPECT_EQ(style(4).link, -1);
}

TEST(Markup, PlainTextKeepsEveryCharacter) {
  const Markup::Text text = Markup::Parse("<b>x</b>", false);
  EXPECT_EQ(text.codes, U"<b>x</b>");
  EXPECT_EQ(text.styles.size(), 1u);
}

}  // namespace
