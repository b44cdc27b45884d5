#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class GameObject;
class ScreenFilter;

/// The retro pickaxe's power seen through the main camera: while the power runs the picture is drawn in big square
/// pixels, `pixelInt` screen pixels across each, bouncing up to `maxPixelAnimate` and settling as the power starts and
/// bouncing back to the screen's own pixels as it ends. At the lowest graphics quality it changes at once.
class Pixelation : public Component {
 public:
  bool isMainCamera = true;
  /// Set from the start of a bounce in until the end of a bounce out.
  bool effectEnabled = false;
  int pixelInt = 15;
  int maxPixelAnimate = 50;
  /// The filter on the camera's object that draws the picture at the low resolution.
  Ref<ScreenFilter> pixelFilter;

  /// Puts it on the camera's object, with its filter.
  static Pixelation& AddTo(GameObject& camera);

  /// The pixels that the camera's picture is drawn at now: the screen's own while it is not pixelated.
  Vec2i Resolution() const { return resolution; }

  /// After a journey: the power's look is shown again as the power stands.
  void CheckCameraEffect();
  /// Bounces in on `Active` and out on `End` while the retro pickaxe is the active one; anything else shows the
  /// screen's own pixels.
  void CheckPowerState(PowerState state);
  /// The bounce in to `pixelInt`, or out to the screen's own pixels.
  void Bounce(bool in);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  /// One frame after it starts, when the scene's controllers are there to listen to.
  Routine StartNextFrame();
  /// Draws the picture at the screen's size divided by `blockSize`, each part cut to a whole number.
  void ShowAt(float blockSize);
  /// Back to the screen's own pixels.
  void ResetTarget();
  void Subscribe(bool on);

  Vec2i resolution{0};
};
