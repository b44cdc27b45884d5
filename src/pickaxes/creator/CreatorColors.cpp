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
  // The colours belong to the save in play and its copies. Another save written out (one read from the cloud or the
  // platform to be compared or passed on) keeps its own: reading from it would drop the player's recent colours.
  if (SaveData::HasInstance() && save.InstanceSerial() != SaveData::Instance().InstanceSerial()) return;
  ReadFrom(save);
  save.lastColorsHexOfColorPicker.clear();
  for (const Color& color : State().recent) save.lastColorsHexOfColorPicker.push_back("#" + color.ToHexRgb());
}
