#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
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
  Stack Texts() const { return Stack(*subtitle->Object().Parent()); }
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

}  // namespace kit
