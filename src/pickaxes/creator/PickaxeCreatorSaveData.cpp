/*
 * Maps a drawing to JSON text and back, with each cell's colour held as hex digits. Writing and
 * reading share the Describe methods and one set of options, so a key changed there changes for
 * both, and files already saved would no longer match it.
 */
#include "pickaxes/creator/PickaxeCreatorSaveData.h"

#include <exception>

#include "engine/data/Archive.h"

void CreatorPositionInt::Describe(Archive& archive) {
  archive("x", x);
  archive("y", y);
}

// The stored digits lack the "#" the parser is given: "FF8000" is parsed as "#FF8000".
Color CreatorGridCellSaveData::color() const { return Color::Parse("#" + colorHex).value_or(Color{0, 0, 0, 0}); }

void CreatorGridCellSaveData::setColor(Color value) { colorHex = value.ToHexRgba(); }

void CreatorGridCellSaveData::Describe(Archive& archive) {
  archive("pos", pos);
  archive("colorHex", colorHex);
}

void PickaxeCreatorSaveData::Describe(Archive& archive) {
  archive("playerIDOrigination", playerIDOrigination);
  archive("templateID", templateID);
  archive("name", name);
  archive("gridCellSaveDatas", gridCellSaveDatas);
}

namespace {

/// Every key written, even empty ones; read forgivingly, as text from other hands may carry more or less.
constexpr JsonOptions SlotJson{.omitDefaults = false, .zeroMissing = false, .strict = false};

}  // namespace

// The leading :: picks the free function, which this member's name would otherwise hide.
std::string PickaxeCreatorSaveData::ToJson() const { return ::ToJson(*this, SlotJson); }

std::optional<PickaxeCreatorSaveData> PickaxeCreatorSaveData::FromJson(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  const size_t end = text.find_last_not_of(" \t\r\n");
  // The test for blank text must come first, as substr would throw for a start of npos. Text such
  // as " null " also ends here.
  if (start == std::string_view::npos || text.substr(start, end - start + 1) == "null") return std::nullopt;
  PickaxeCreatorSaveData record;
  try {
    ::FromJson(text, record, SlotJson, "pickaxe drawing");
  } catch (const std::exception&) {
    // The record may be half filled by now, so it is given up as a whole.
    return std::nullopt;
  }
  return record;
}
