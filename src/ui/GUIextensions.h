#pragma once

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

/// The shape of the screen: whether it is landscape, and an event when its size changes. Kept across scenes.
class GUIextensions : public M8::SingletonBehaviour<GUIextensions> {
 public:
  /// How often, in seconds, the screen size is looked at.
  static constexpr double MOBILE_SCREEN_CHECK_FREQ = 1;

  /// Wider than tall.
  static bool IsLandscape();
  /// Raised when the screen's size has changed; screens and layouts recompute on it.
  static inline Event<> ScreenRescaled;

  /// The screen size when the utility was made.
  static inline int desiredWidth = 0;
  static inline int desiredHeight = 0;

 protected:
  void OnInstanceInit() override;
  void Start() override;

 private:
  Routine ResizeCheckMobile();

  int lastWidth = 0;
  int lastHeight = 0;
};
