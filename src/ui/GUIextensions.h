#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "foundation/SingletonBehaviour.h"

/// The shape of the screen: whether it is landscape, and an event when its size changes. Kept across scenes.
class GUIextensions : public M8::SingletonBehaviour<GUIextensions> {
 public:
  /// How often, in seconds, the screen size is looked at.
  static constexpr double MOBILE_SCREEN_CHECK_FREQ = 1;

  /// The screen shapes the game is laid out for, three on each side. The numbers are the table's order.
  enum class AspectRatio : int32_t { LAND_5_4 = 0, LAND_16_9, LAND_16_10, PORT_3_4, PORT_9_16, PORT_9_19p5 };
  static constexpr std::array LAND_RATIOS{AspectRatio::LAND_5_4, AspectRatio::LAND_16_9, AspectRatio::LAND_16_10};
  static constexpr std::array PORT_RATIOS{AspectRatio::PORT_3_4, AspectRatio::PORT_9_16, AspectRatio::PORT_9_19p5};

  /// Width over height of the shape.
  static float AspectRatioValue(AspectRatio ratio);
  /// Where the world's camera stands across for the shape: left of the wall when the menus take the left side.
  static float CamXOffset(AspectRatio ratio);
  /// The shape of the screen's own side nearest to `size`; portrait ones for a square.
  static AspectRatio ClosestAspectRatio(Vec2 size);
  /// The shape nearest to the screen's, as of the last look at its size.
  static inline AspectRatio CurrentAspectRatio = AspectRatio::PORT_9_16;
  /// `CurrentAspectRatio` has been measured rather than assumed.
  static inline bool HasAutoAspectRatio = false;

  /// Wider than tall.
  static bool IsLandscape();
  /// Raised when the screen's size has changed; screens and layouts recompute on it.
  static inline Event<> ScreenRescaled;
  /// Raised, before `ScreenRescaled`, when the screen turned from portrait to landscape or back.
  static inline Event<> ScreenLandscapeSwap;

  /// The screen size when the utility was made.
  static inline int desiredWidth = 0;
  static inline int desiredHeight = 0;

 protected:
  void OnInstanceInit() override;
  void Start() override;

 private:
  Routine ResizeCheckMobile();
  static void MeasureAspectRatio(Vec2 size);

  int lastWidth = 0;
  int lastHeight = 0;
};
