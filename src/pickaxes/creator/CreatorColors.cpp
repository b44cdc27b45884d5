#include "pickaxes/creator/CreatorColors.h"

#include <optional>
#include <string>

#include "save/SaveData.h"

namespace {

struct Shared {
  Color selected{0, 0, 0, 0};
  std::vector<Color> recent;
  /// The save instance the recent colours were read from; 0 before the first.
  uint64_t readFrom = 0;
};

Shared& State() {
  static Shared state;
  return state;
}

/// Reads the recent colours of `save` when they come from another save; texts that are no colour are skipped.
void ReadFrom(const SaveData& save) {
  Shared& state = State();
  if (state.readFrom == save.InstanceSerial()) return;
  state.readFrom = save.InstanceSerial();
  state.recent.clear();
  const std::vector<std::string>& texts = save.lastColorsHexOfColorPicker;
  if (texts.empty()) return;
  if (const std::optional<Color> first = Color::Parse(texts.front())) state.selected = *first;
  for (const std::string& text : texts) {
    if (const std::optional<Color> color = Color::Parse(text)) state.recent.push_back(*color);
  }
}

}  // namespace

Color& CreatorColors::colorSelected() {
  if (SaveData::HasInstance()) ReadFrom(SaveData::Instance());
  return State().selected;
}

std::vector<Color>& CreatorColors::previousColorsSelected() {
  if (SaveData::HasInstance()) ReadFrom(SaveData::Instance());
  return State().recent;
}

void CreatorColors::WriteTo(SaveData& save) {
  ReadFrom(save);
  save.lastColorsHexOfColorPicker.clear();
  for (const Color& color : State().recent) save.lastColorsHexOfColorPicker.push_back("#" + color.ToHexRgb());
}
