#pragma once

#include "engine/scene/Component.h"

class Image;
class ScrollView;
class Slider;

/// A slider beside a vertical list that shows where the list is and moves it when dragged. Its handle shows only while
/// the list holds more than fits.
class UIScrollSlider : public Component {
 public:
  Ref<Slider> targetSlider;
  Ref<ScrollView> scrollRect;
  Ref<Image> handleImage;
  /// Links itself when created; otherwise the tab that owns the list calls `Activate`.
  bool initOnStart = false;

  /// Links the slider and the list both ways, once, and refreshes.
  void Activate();
  /// Sets the slider from the list's position and shows the handle while the content is taller than the view.
  void UpdateData();

 protected:
  void Start() override;

 private:
  void SliderMoved(float value);

  bool activated = false;
};
