#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/art/RecipeBook.h"
#include "engine/core/Bitmap.h"

namespace art_test {

inline float Luminance(Pixel p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b; }

/// A book made from one recipe file, with a few ramps of its own.
inline RecipeBook BookOf(const std::string& text, const std::string& name = "test.json") {
  const std::string ramps =
      R"({"ramps": {"stone": "#7a778c", "gold": "#f2b93b", "wood": "#9a6538", "trim": "#ffc83d"}})";
  return RecipeBook::FromFiles({{"ramps.json", ramps}, {name, text}});
}

/// Every id of `book` drawn at `scale` onto dark cards, a row for each file, as a picture to look at. With `file`
/// (such as "blocks") only that file's pictures.
Bitmap ContactSheet(const RecipeBook& book, int scale, std::string_view file = {});

}  // namespace art_test
