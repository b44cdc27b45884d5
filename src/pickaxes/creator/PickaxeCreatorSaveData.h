#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

class Archive;

/// A cell of the creator's 32 x 32 grid: x the column from the left, y the row from the bottom.
struct CreatorPositionInt {
  int32_t x = 0;
  int32_t y = 0;

  CreatorPositionInt() = default;
  CreatorPositionInt(int32_t newX, int32_t newY) : x(newX), y(newY) {}

  bool operator==(const CreatorPositionInt&) const = default;
  void Describe(Archive& archive);
};

/// One painted cell of a drawing.
struct CreatorGridCellSaveData {
  /// None only in text written or pasted by hand; such a cell is skipped wherever a drawing is read.
  std::optional<CreatorPositionInt> pos;
  /// Hex digits without a leading "#": six (always opaque) as the editor saves them, or eight with alpha.
  std::string colorHex;

  /// The colour `colorHex` names; transparent black when it names none.
  Color color() const;
  /// Stores the eight-digit form.
  void setColor(Color value);

  void Describe(Archive& archive);
};

/// A drawing as it is kept in a slot file and on the clipboard: one compact JSON object.
struct PickaxeCreatorSaveData {
  /// Kept for the file's shape: nothing sets or reads them.
  std::string playerIDOrigination;
  std::string templateID;
  /// The slot's title; written as null while it has none.
  std::optional<std::string> name;
  /// Every painted cell, by column and then by row when the editor wrote them.
  std::vector<CreatorGridCellSaveData> gridCellSaveDatas;

  void Describe(Archive& archive);

  /// The record as the files hold it.
  std::string ToJson() const;
  /// None for text that is no record (or is "null"); unknown keys are ignored.
  static std::optional<PickaxeCreatorSaveData> FromJson(std::string_view text);
};

/// The creator's grid is 32 cells a side.
namespace CreatorGrid {
constexpr int32_t PIXEL_WIDTH = 32;
constexpr int32_t PIXEL_HEIGHT = 32;

/// The cell's position when it has one inside the grid.
inline std::optional<CreatorPositionInt> InGrid(const CreatorGridCellSaveData& cell) {
  if (!cell.pos || cell.pos->x < 0 || cell.pos->y < 0 || cell.pos->x >= PIXEL_WIDTH || cell.pos->y >= PIXEL_HEIGHT)
    return std::nullopt;
  return cell.pos;
}
}  // namespace CreatorGrid
