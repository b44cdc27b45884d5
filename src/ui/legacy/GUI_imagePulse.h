#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

class Image;
class Label;

/// A gained picture that bounces out of the middle of the screen, with how many of what were gained under it
/// ("60 Carbon Ice"), then fades away. One a scene, on "GUI". A gain found on the wall stands over the wall but under
/// everything drawn on it: the cards read while playing, the bars and every screen and popup stay in sight over it,
/// and only the pieces that fly to a counter pass over them. A gain collected in a popup (the day's reward) is what
/// the player tapped for: it stands over every screen while it shows, and leaves for its counter from there; a popup
/// queued meanwhile waits until it has gone.
class GUI_imagePulse : public Component {
 public:
  /// Just over the main canvas's flash of the wall, under the wall's cards and every screen.
  static constexpr int CanvasOrder = -4;
  /// Over every screen and popup and the click blocker, just under the pieces that fly to a counter.
  static constexpr int OverScreensOrder = 1140;

  Ref<Image> image;
  Ref<Label> countText;

  /// Eight tenths of the reference screen, the picture keeping its shape; a count below 1 shows none. A count says
  /// what it counts: `what` names the gain after it, in the compact style ("60 Carbon Ice", "12.3 K Dirt").
  void ShowIndicatorSprite(const SpritePtr& sprite, int64_t withCount, std::string_view what);
  /// A new pulse starts over from the middle, whatever the last one was doing.
  void ShowIndicatorSpriteWithSize(const SpritePtr& sprite, Vec2 size, int64_t withCount, std::string_view what);
  /// The words under the picture for `count` of `what`: none below one.
  static std::string CountText(int64_t count, std::string_view what);
  /// As the pulse now shown starts to fade, its picture flies in `pieces` to the counter named `counter`, where what
  /// it shows is kept, so that the gain and its count leave together. A new pulse forgets it.
  void FlyAwayTo(std::string_view counter, int pieces);

  /// Seconds a pulse stands in full before it fades.
  static constexpr double HOLD_SECONDS = 2;

  /// Builds the pulse's picture and count on the canvas `gui`.
  static GUI_imagePulse& Build(GameObject& gui);

 private:
  void LeaveForCounter();
  /// Over the screens while the gain shown came from one, else under them; over them, it holds the popups' queue.
  void StandOverScreens(bool over);

  /// Where the pulse now shown flies as it fades, and in how many pieces; none when empty.
  std::string flyTo;
  int flyPieces = 0;
  bool holdingQueue = false;
};
