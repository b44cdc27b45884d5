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

}  // namespace
