#pragma once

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

 private:
  void FitTheRoom();
};

/// Shows `words` as a toast on `canvas`, over everything else on it.
Toast& ShowToast(GameObject& canvas, const Words& words);

}  // namespace kit
