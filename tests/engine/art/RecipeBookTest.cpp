/*
 * Builds recipe books from JSON held in strings and checks the ids they list, the pixels they draw
 * and the errors they raise. BookOf puts a file with the ramps stone, gold, wood and trim in front
 * of the text, so recipes can use those without declaring them. An id is the file's name without
 * its ending, a slash and the picture's name. Pictures drawn from shapes gain one outline pixel on
 * each side, so their expected sizes are the grid's plus two.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/art/Outline.h"
#include "engine/art/RecipeBook.h"
#include "tests/engine/art/ArtFixtures.h"

namespace {

using art_test::BookOf;
using testing::HasSubstr;

TEST(RecipeBook, ABadRecipeNamesItsFileAndEntry) {
  // entry is the key that must be blamed and problem a piece of the message. A fault in a nested
  // part, such as an overlay, badge or wall, still counts against the entry that holds it.
  const struct {
    const char* text;
    const char* entry;
    const char* problem;
  } cases[] = {
      {R"({"tiles": {"rock": {"pattern": "marble", "ramp": "stone"}}})", "rock", "no pattern \"marble\""},
      {R"({"tiles": {"rock": {"pattern": "cobble", "ramp": "granite"}}})", "rock", "no ramp \"granite\""},
      {R"({"tiles": {"rock": {"pattern": "cobble", "ramp": "stone", "overlay": {"kind": "gems", "ramp": "gold"}}}})",
       "rock", "no overlay \"gems\""},
      {R"({"tiles": {"rock": {"pattern": "cobble", "ramp": "stone", "colour": 3}}})", "rock", "\"colour\""},
      {R"({"shapes": {"boot": {"grid": ["121", "1221"]}}})", "boot", "row 2 is 4 pixels wide"},
      {R"({"shapes": {"boot": {"grid": ["1x1"]}}})", "boot", "'x'"},
      {R"({"shapes": {"boot": {"grid": ["1x1"], "key": {"x": "#12345z"}}}})", "boot", "not a colour"},
      {R"({"shapes": {"boot": {"grid": ["1x1"], "key": {"x": "lava:2"}}}})", "boot", "no ramp \"lava\""},
      {R"({"items": {"boots": {"shape": "boot", "ramp": "wood"}}})", "boots", "no shape \"boot\""},
      {R"({"shapes": {"b": {"grid": ["1"]}}, "items": {"boots": {"shape": "b", "ramp": ["wood", "gold"]}}})", "boots",
       "{ramp}"},
      {R"({"glyphs": {"imp": {"emoji": "Q"}}})", "imp", "no \"Q\""},
      {R"({"glyphs": {"imp": {"emoji": "🔥", "badge": {"emoji": "🔥🔥"}}}})", "imp", "no \"🔥🔥\""},
      {R"({"glyphs": {"imp": {"emoji": "🔥", "wall": {"pattern": "marble", "ramp": "stone"}}}})", "imp",
       "no pattern \"marble\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // Building the book must already throw; no picture is drawn here.
      BookOf(c.text, "gear.json");
      ADD_FAILURE() << "no error";
    } catch (const RecipeError& error) {
      EXPECT_THAT(error.what(), HasSubstr(fmt::format("gear.json, {}: ", c.entry)));
      EXPECT_THAT(error.what(), HasSubstr(c.problem));
    }
  }
  // Broken JSON and an unknown section belong to no entry, so just the type of the error is
  // checked.
  EXPECT_THROW(BookOf(R"({"tiles": )"), RecipeError);
  EXPECT_THROW(BookOf(R"({"pictures": {}})"), RecipeError);
  EXPECT_THROW(BookOf("{}").Draw("test/nothing"), RecipeError);
}

// The pictures come in the order the file writes them; a name written twice keeps its first place and its last
// recipe, a shape's as well as a picture's.
TEST(RecipeBook, AFileIsReadInItsOrderWithTheLastOfANameWrittenTwice) {
  const RecipeBook book = BookOf(R"({
    // Notes may stand anywhere.
    "shapes": {"thin": {"grid": ["2"]}, "wide": {"grid": ["22"]}, "thin": {"grid": ["222", "222"]}},
    "items": {"b": {"shape": "wide", "ramp": "wood"}, "a": {"shape": "thin", "ramp": "gold"},
              "b": {"shape": "thin", "ramp": "wood"}, "c": {"shape": "wide", "ramp": "gold"}}
  })",
                                 "gear.json");
  EXPECT_EQ(book.Ids(), (std::vector<std::string>{"gear/b", "gear/a", "gear/c"}));
  for (const char* id : {"gear/a", "gear/b"}) {
    SCOPED_TRACE(id);
    const Bitmap picture = book.Draw(id);
    // The last thin is 3 by 2, so 5 by 4 with its outline; the first would give 3 by 3. For b this
    // also proves its second recipe, as wide would give 4 by 3.
    EXPECT_EQ(picture.Width(), 5);
    EXPECT_EQ(picture.Height(), 4);
  }
  EXPECT_EQ(book.Draw("gear/c").Width(), 4);
}

TEST(RecipeBook, ListsOfRampsAndTrimsMakeOnePictureEach) {
  const RecipeBook book = BookOf(R"({
    "key": {"t": "trim:3"},
    "shapes": {"bar": {"grid": ["2t2"]}},
    "items": {"{ramp}_bar_{trim}": {"shape": "bar", "ramp": ["wood", "gold"], "trim": [0, 1]}}
  })",
                                 "gear.json");
  // The ramp list turns slowest: both trims of wood come before gold.
  EXPECT_EQ(book.Ids(),
            (std::vector<std::string>{"gear/wood_bar_0", "gear/wood_bar_1", "gear/gold_bar_0", "gear/gold_bar_1"}));
  const Ramp wood = Ramp::From(Color::Hex(0x9a6538)), trim = Ramp::From(Color::Hex(0xffc83d));
  const Bitmap plain = book.Draw("gear/wood_bar_0"), trimmed = book.Draw("gear/wood_bar_1");
  // One pixel of outline on every side.
  ASSERT_EQ(plain.Width(), 5);
  EXPECT_EQ(plain.At(1, 1), wood[2]);
  // With trim 0 the key's trim:3 draws step 3 of the item's own ramp, with trim 1 step 3 of the
  // trim ramp. The digit 2 takes step 2 of the item's ramp either way.
  EXPECT_EQ(plain.At(2, 1), wood[3]);
  EXPECT_EQ(trimmed.At(2, 1), trim[3]);
  EXPECT_EQ(trimmed.At(1, 1), wood[2]);
}

TEST(RecipeBook, ARampNamedInALaterFileServesTheFilesBeforeIt) {
  const std::string gear = R"({"shapes": {"bar": {"grid": ["2x"], "key": {"x": "moss:4"}}},
                               "items": {"bar": {"shape": "bar", "ramp": "moss"}}})";
  const Ramp moss = Ramp::From(Color::Hex(0x4f7a3a));
  // The section's name as written, and spelt with an escape.
  for (const char* ramps : {R"({"ramps": {"moss": "#4f7a3a"}})", R"({"ramps": {"moss": "#4f7a3a"}})"}) {
    SCOPED_TRACE(ramps);
    // moss is named by the item and by the shape's key, both read before the file that declares
    // it, so neither may be looked up until the last file is in.
    const RecipeBook book = RecipeBook::FromFiles({{"gear.json", gear}, {"zz.json", ramps}});
    const Bitmap bar = book.Draw("gear/bar");
    EXPECT_EQ(bar.At(1, 1), moss[2]);
    EXPECT_EQ(bar.At(2, 1), moss[4]);
  }
}

TEST(RecipeBook, TwoRulesMayShareANamePatternUnderKeysOfTheirOwn) {
  const RecipeBook book = BookOf(R"({
    "shapes": {"thin": {"grid": ["2"]}, "wide": {"grid": ["22"]}},
    "items": {"light": {"name": "{ramp}_bar", "shape": "thin", "ramp": ["wood"]},
              "heavy": {"name": "{ramp}_bar", "shape": "wide", "ramp": ["gold"]}}
  })",
                                 "gear.json");
  EXPECT_EQ(book.Ids(), (std::vector<std::string>{"gear/wood_bar", "gear/gold_bar"}));
  // 2 + 2 = 4 wide, so gold_bar was drawn from heavy's shape and not from light's.
  EXPECT_EQ(book.Draw("gear/gold_bar").Width(), 4);
  // Two keys that yield the same id are an error, unlike one key written twice, where the last
  // recipe wins.
  EXPECT_THROW(BookOf(R"({"shapes": {"thin": {"grid": ["2"]}},
    "items": {"a": {"name": "{ramp}_bar", "shape": "thin", "ramp": ["wood"]},
              "b": {"name": "{ramp}_bar", "shape": "thin", "ramp": ["wood"]}}})"),
               RecipeError);
}

TEST(RecipeBook, ATileGivesAnOutlinedCubeAndAFlatTile) {
  const RecipeBook book =
      BookOf(R"({"tiles": {"rock": {"pattern": "cobble", "ramp": "stone", "seed": 3, "scale": 2}}})", "block.json");
  const Bitmap flat = book.Draw("block/rock/tile");
  const Bitmap cube = book.Draw("block/rock");
  EXPECT_EQ(flat.Width(), 24);
  EXPECT_EQ(flat.Height(), 24);
  // Drawn in two-pixel blocks, the cube has an even width. Its top corner meets the picture's edge
  // in the middle column, where the outline fills rows 0 and 1.
  EXPECT_EQ(cube.Width() % 2, 0);
  EXPECT_EQ(cube.At(cube.Width() / 2, 0), INK);  // the outline, two pixels deep at twice the size
  EXPECT_EQ(cube.At(cube.Width() / 2, 1), INK);
}

// A glyph or a drawn item that stands in a wall gets the flat square its "wall" describes, drawn as that tile's
// would be; its own picture stays what it was.
TEST(RecipeBook, AGlyphOrItemWithAWallGivesAFlatTileOfItsOwn) {
  // rock, pip and imp share pattern, ramp and seed, so their flat tiles must agree pixel for
  // pixel.
  const RecipeBook book = BookOf(R"({
    "shapes": {"dot": {"grid": ["22", "22"]}},
    "tiles": {"rock": {"pattern": "cobble", "ramp": "stone", "seed": 3}},
    "items": {"pip": {"shape": "dot", "ramp": "stone", "wall": {"pattern": "cobble", "ramp": "stone", "seed": 3}}},
    "glyphs": {"imp": {"emoji": "🔥", "wall": {"pattern": "cobble", "ramp": "stone", "seed": 3}}}
  })",
                                 "block.json");
  const Bitmap tile = book.Draw("block/rock/tile");
  for (const char* id : {"block/imp", "block/pip"}) {
    SCOPED_TRACE(id);
    EXPECT_THAT(book.Ids(), testing::Contains(std::string(id) + "/tile"));
    const Bitmap wall = book.Draw(std::string(id) + "/tile");
    // Stops on a wrong width, since the loops below read 24 columns. The assertion inside them
    // ends the test at the first differing pixel instead of reporting up to 576.
    ASSERT_EQ(wall.Width(), 24);
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) ASSERT_EQ(wall.At(x, y), tile.At(x, y)) << x << "," << y;
    }
    EXPECT_NE(book.Draw(id).Width(), 24) << "the picture itself is no tile";
  }
}

}  // namespace
