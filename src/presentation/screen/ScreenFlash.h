#pragma once

#include "engine/core/Color.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class Image;

/// A colour laid over the whole world, under every menu: the white of a power going off, the magenta of a prestige at
/// low quality. One overlay serves the scene; it is made on the first flash and goes with the scene, so a reload never
/// leaves a colour behind.
class ScreenFlash : public Component {
 public:
  /// Fades in to `color` over `seconds`, holds it `hold` seconds, and fades out over `seconds` again, in real time: a
  /// world slowed down at that moment must not stay hidden behind the colour. A new flash replaces one still showing,
  /// starting from the colour on screen now.
  static void FadeInWithHold(Color color, float seconds, float hold);
  /// The overlay's colour now; clear when nothing shows.
  static Color Showing();

  static constexpr int CanvasOrder = -5;

 protected:
  void Update() override;

 private:
  static ScreenFlash& Overlay();
  void Begin(Color color, float seconds, float hold);

  Ref<Image> image;
  Color target;
  float fromAlpha = 0;
  float fade = 0, hold = 0, elapsed = 0;
  bool running = false;
};
