#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "ui/kit/Words.h"

namespace kit {

/// A square card showing one picture with a count under it: a reward, a block in the inventory, an ability. Locked,
/// it is dimmed behind a padlock; selected, it wears a bright ring. It can be tapped.
class IconCell : public Component {
 public:
  Event<> OnClick;

  void SetPicture(std::string_view picture);
  /// A band of `color` round the picture; none takes it away.
  void SetGlow(std::optional<Color> color);
  /// Empty hides the count.
  void SetCount(const Words& count);
  bool IsLocked() const { return locked; }
  void SetLocked(bool locked);
  void SetSelected(bool selected);

  Image& Picture() const { return *picture; }
  Label& Count() const { return *count; }

  void Wire(Image& glow, Image& picture, Label& count, GameObject& lock, Image& ring, Button& button);

 private:
  bool locked = false;
  bool selected = false;
  std::string pictureId;
  Ref<Image> glow;
  Ref<Image> picture;
  Ref<Label> count;
  Ref<GameObject> lock;
  Ref<Image> ring;
  Ref<Button> button;
};

}  // namespace kit
