#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/art/Art.h"
#include "tests/engine/art/ArtFixtures.h"

namespace {

// Draws every shipped recipe, which is also what proves that they all read and draw, and leaves a sheet of them at
// four times their size for a person to look at.
TEST(ContactSheet, EveryShippedRecipeDraws) {
  const Bitmap sheet = art_test::ContactSheet(Art::Recipes(), 4);
  const auto file = std::filesystem::path(testing::TempDir()) / "art-contact-sheet.png";
  sheet.SavePng(file);
  std::cout << "contact sheet: " << file.string() << "\n";
  EXPECT_GT(Art::Recipes().Ids().size(), 40u);
}

// A sheet a kind, at twice the size, for checking that look-alikes and misfits are gone.
TEST(ContactSheet, EachKindGetsASheetOfItsOwn) {
  for (const char* kind : {"blocks", "pickaxes", "gear", "tools", "items", "chests", "ability", "mobs", "achievements",
                           "skills", "status", "effects", "events", "biomes"}) {
    const Bitmap sheet = art_test::ContactSheet(Art::Recipes(), 2, kind);
    EXPECT_GT(sheet.Height(), 40) << kind;
    const auto file = std::filesystem::path(testing::TempDir()) / fmt::format("art-sheet-{}.png", kind);
    sheet.SavePng(file);
    std::cout << kind << " sheet: " << file.string() << "\n";
  }
}

}  // namespace
