#pragma once

#include <vector>

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class GameObject;

namespace kit {

/// Scrolls the list holding `target`, if any, just far enough to show it whole (its top, if it is taller than the
/// list). Where the page's lead-in has folded into the list (a short page sideways), what stands above the target
/// there is what the target is read with: the target then stands as low as it can, whole, with as much as fits above
/// it. Only lists that hang from their top, as the kit builds them.
void ScrollIntoView(GameObject& target);

/// Opens the list holding `rows` with each of them in view, the last given winning where they do not all fit. The
/// list is placed after the frame's layout and before it is drawn, so it never shows another place first; it holds
/// them in view while the page settles in its first frames (a lead-in folding into the list), and lets go of them at
/// once when the player drags it.
void OpenWithInView(const std::vector<GameObject*>& rows);

/// On a list's scrolling part, the rows it is opening on; made by `OpenWithInView`.
class OpensWithInView : public Component {
 public:
  /// Frames through which the rows are held in view after the list opens.
  static constexpr int SETTLE_FRAMES = 4;

  void Hold(const std::vector<GameObject*>& rows);
  /// Whether the list is still being placed on the rows it opens on, rather than scrolled by the player.
  bool Holding() const { return framesLeft > 0; }

 protected:
  void OnGUI() override;
  void OnDisable() override;

 private:
  void Place();

  std::vector<Ref<GameObject>> held;
  int framesLeft = 0;
};

}  // namespace kit
