#pragma once

#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class CanvasGroup;
class FurnaceController;
class Image;

/// A small lit furnace on the main screen that fades in while any furnace crafts and out when none does, flickering
/// with the furnaces' own picture.
class UIHUDFurnaceIndicator : public Component {
 public:
  Ref<CanvasGroup> cg;
  Ref<Image> indicatorImage;

  bool IsShowing() const { return showing; }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Routine SubscribeNextFrame();
  void MarkDirty() { dirty = true; }
  void ShowFrame(const std::string& picture);
  void Fade(float to);
  /// Whether the light takes room in a laid-out row: only while it shows.
  void TakeRoom(bool on);

  bool showing = false;
  bool dirty = false;
  TweenId tweenID = -1;
  std::vector<Ref<FurnaceController>> subscribedFurnaces;
};
