#include "engine/art/Outline.h"
#include "tests/engine/art/ArtFixtures.h"

namespace art_test {

namespace {

constexpr Pixel PANEL{0x23, 0x20, 0x38, 0xff};
constexpr Pixel CARD{0x32, 0x2e, 0x4f, 0xff};
constexpr int PER_ROW = 12;
/// Icons are about 30 px; overlays such as the wall's cracks are far larger and are shown shrunk to this.
constexpr int LARGEST_PICTURE = 48;

/// `picture` shrunk by a whole factor, nearest sample, until it fits in `largest` pixels.
Bitmap Fitted(const Bitmap& picture, int largest) {
  const int factor = std::max(1, (std::max(picture.Width(), picture.Height()) + largest - 1) / largest);
  if (factor == 1) return picture;
  Bitmap fitted(picture.Width() / factor, picture.Height() / factor);
  for (int y = 0; y < fitted.Height(); ++y) {
    for (int x = 0; x < fitted.Width(); ++x) fitted.At(x, y) = picture.At(x * factor, y * factor);
  }
  return fitted;
}

/// Draws `picture` over `sheet` where it is opaque.
void Stamp(Bitmap& sheet, const Bitmap& picture, int x, int y) {
  for (int j = 0; j < picture.Height(); ++j) {
    for (int i = 0; i < picture.Width(); ++i) {
      if (IsFilled(picture.At(i, j)) && sheet.Contains(x + i, y + j)) sheet.At(x + i, y + j) = picture.At(i, j);
    }
  }
}

}  // namespace

Bitmap ContactSheet(const RecipeBook& book, int scale, std::string_view only) {
  // Rows of pictures; a new file starts a new row.
  std::vector<std::vector<Bitmap>> rows;
  std::string file;
  for (const std::string& id : book.Ids()) {
    const std::string owner = id.substr(0, id.find('/'));
    if (!only.empty() && owner != only) continue;
    if (owner != file || rows.back().size() == PER_ROW) rows.emplace_back();
    file = owner;
    rows.back().push_back(ScaledUp(Fitted(book.Draw(id), LARGEST_PICTURE), scale));
  }
  int cell = 0;
  for (const auto& row : rows) {
    for (const Bitmap& picture : row) cell = std::max({cell, picture.Width(), picture.Height()});
  }
  cell += 4 * scale;
  Bitmap sheet(PER_ROW * cell + 2 * scale, static_cast<int>(rows.size()) * cell + 2 * scale, PANEL);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const int x = static_cast<int>(c) * cell + 2 * scale, y = static_cast<int>(r) * cell + 2 * scale;
      sheet.Paste(Bitmap(cell - 2 * scale, cell - 2 * scale, CARD), x, y);
      const Bitmap& picture = rows[r][c];
      Stamp(sheet, picture, x + (cell - 2 * scale - picture.Width()) / 2,
            y + (cell - 2 * scale - picture.Height()) / 2);
    }
  }
  return sheet;
}

}  // namespace art_test
