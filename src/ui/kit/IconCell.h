#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Words.h"

namespace kit {

/// A square card showing one picture with a count under it: a reward, a block in the inventory, an ability. Locked,
/// it is dimmed behind a padlock; selected, it wears a bright ring. It can be tapped.
///
/// A cell of a row of steps (the days of a reward) reads its state at a glance from one mark each: one that is done
/// shows a tick in its corner over its quieted picture, one still to come a small padlock in its corner with its
/// picture whole, and a word on a tab across its top edge names the step that is now ("Today") or one that was let
/// pass.
class IconCell : public Component {
 public:
  enum class Mark { None, Done, Later };
  /// How far a tag stands above the card's top edge: a grid of tagged cells keeps this much room over its first row.
  static constexpr float TAG_ABOVE = 8;

  Event<> OnClick;

  void SetPicture(std::string_view picture);
  /// A band of `color` round the picture; none takes it away.
  void SetGlow(std::optional<Color> color);
  /// Empty hides the count.
  void SetCount(const Words& count);
  bool IsLocked() const { return locked; }
  void SetLocked(bool locked);
  void SetSelected(bool selected);
  bool IsSelected() const { return selected; }
  /// The corner mark; a cell that is done also quiets its picture.
  void SetMark(Mark mark);
  Mark GetMark() const { return mark; }
  /// The picture drawn faintly, as something past.
  void SetQuiet(bool quiet);
  /// A short word on a tab across the top edge, in `tone`; empty takes it away.
  void SetTag(const Words& words, Tone tone = Tone::Picks);
  /// The tab's label, when the cell has one showing.
  const Label* Tag() const;

  Image& Picture() const { return *picture; }
  Label& Count() const { return *count; }

  void Wire(Image& glow, Image& picture, Label& count, GameObject& lock, Image& ring, Button& button);

 private:
  bool locked = false;
  bool selected = false;
  bool quiet = false;
  Mark mark = Mark::None;
  std::string pictureId;
  Ref<Image> glow;
  Ref<Image> picture;
  Ref<Label> count;
  Ref<GameObject> lock;
  Ref<Image> ring;
  Ref<Button> button;
  Ref<Image> corner;
  Ref<Image> tagBack;
  Ref<Label> tag;
};

}  // namespace kit
