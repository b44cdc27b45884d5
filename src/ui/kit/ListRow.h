#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "ui/kit/Stack.h"

namespace kit {

/// A line of a list: a picture in a dark square, a title with a subtitle under it, and a trailing control (a price
/// button, a toggle, a count) built into `Trailing`.
class ListRow : public Component {
 public:
  void SetPicture(std::string_view picture);
  /// A band of `color` round the picture; none takes it away.
  void SetGlow(std::optional<Color> color);
  /// The picture's square, for what flies out of it.
  Image& Picture() const { return *picture; }
  Label& Title() const { return *title; }
  Label& Subtitle() const { return *subtitle; }
  /// The column of the title and subtitle, for a further line under them.
  Stack Texts() const { return Stack(*title->Object().Parent()); }
  /// A row at the right end of the line for the trailing control.
  Stack Trailing() const { return Stack(*trailing); }

  void Wire(Image& glow, Image& picture, Label& title, Label& subtitle, GameObject& trailing);

 private:
  std::string pictureId;
  Ref<Image> glow;
  Ref<Image> picture;
  Ref<Label> title;
  Ref<Label> subtitle;
  Ref<GameObject> trailing;
};

/// On a list of described rows (a row's line with a description under it across the row): each row shows its
/// description only where the list's view has room for two whole rows with theirs. Where it has not (a page turned
/// sideways, under its tabs), the rows show their lines alone, so that the view holds two of them or more, and a tap
/// on a row's picture or name shows its description beside it. Decided again when the view changes size, not while
/// the parts above it are folded away by a scroll, so that the rows keep their height as the list moves.
class DescriptionRoom : public Component {
 public:
  /// Whether the rows show their descriptions under their lines.
  bool Shown() const { return shown; }
  /// Shows the description of `row` beside it, while the rows show none.
  void Describe(ListRow& row) const;

 protected:
  void LateUpdate() override;

 private:
  /// Whether the view, `height` tall, holds two whole rows with their descriptions.
  bool RoomForTwo(float height) const;
  void Show(bool on);
  bool shown = true;
  Vec2 decidedFor{-1};
  size_t rowsWhenDecided = 0;
};

/// Keeps room for a row's name: a row too narrow for its name and its trailing control at their ease narrows the
/// trailing control towards its least width before the name is squeezed below `Least`, or below what the row has
/// left once its other parts are at their least. One figure for every row of a list, so that the trailing controls
/// still line up down it. A name longer than its room shrinks and breaks in two beside the control. A row too narrow
/// even for that (a picture, a name's longest word and two buttons in the menus' column sideways, or a name of more
/// than two lines) puts its trailing control on a line of its own under the name, at the row's right edge, rather
/// than run out of the list at both ends. The other rows of its list keep theirs beside their names, at the same
/// right edge, so that a short list sideways still shows as many rows as it can.
class RowTextsRoom : public Component, public LayoutSource {
 public:
  static constexpr float Least = 150;
  void CalculateLayoutInputHorizontal() override { room = Room(); }
  float MinWidth() const override { return room; }
  int LayoutPriority() const override { return 2; }
  /// True while the trailing control stands under the name.
  bool Wrapped() const { return wrapped; }

 protected:
  /// The room is read from the row's width and its other parts as they last stood: when the row has moved on since,
  /// it is laid out again.
  void LateUpdate() override;

 private:
  float Room() const;
  /// The width the list gives the row: not the row's own, which a row too narrow for its parts' least widths grows to.
  float Offered() const;
  /// Whether the row's parts at their least, the trailing control beside the name, leave the name its longest word.
  bool FitsOnOneLine() const;
  struct TwoLines {
    std::string text;
    float width = -1;
    bool fits = false;
  };
  /// Whether `label` takes no more than two lines `width` wide; kept in `kept` for the text and width last asked.
  static bool InTwoLines(TwoLines& kept, const Label& label, float width);
  void Wrap(bool on);
  /// Places the trailing control under the name, as wide as it asks or as the row allows.
  void PlaceUnder() const;
  /// The least width of a part of the row beside the texts. While the row is looked at in `LateUpdate`, which asks
  /// it of each part twice and changes none of them meanwhile, it is measured once.
  float LeastOf(const GameObject& part) const;
  float room = 0;
  bool wrapped = false;
  Padding unwrapped;
  mutable TwoLines twoLines;
  mutable TwoLines subtitleLines;
  bool lookingAtRow = false;
  mutable std::vector<std::pair<const GameObject*, float>> leastOfParts;
  /// `Layout::Changes` when the row was last looked at and left as it stood; none before.
  std::optional<uint64_t> settledAt;
};

}  // namespace kit
