#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/scene/Component.h"
#include "ui/kit/Words.h"

namespace kit {

/// A short message in a pill near the top of the screen that fades in, stays a moment and fades away by itself.
class Toast : public Component {
 public:
  /// Seconds it stays fully shown.
  static constexpr double Seconds = 2.2;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  friend Toast& ShowToastBeside(GameObject& canvas, const Words& words, RectTransform& near);
  void FitTheRoom();
  /// Stands just above `beside` (below it when there is no room above), kept within the screen.
  void StandBeside();

  Ref<RectTransform> beside;
};

/// Shows `words` as a toast on `canvas`, over everything else on it.
Toast& ShowToast(GameObject& canvas, const Words& words);
/// Shows `words` as a toast next to `near` (the thing tapped) rather than near the top of the screen.
Toast& ShowToastBeside(GameObject& canvas, const Words& words, RectTransform& near);

}  // namespace kit
