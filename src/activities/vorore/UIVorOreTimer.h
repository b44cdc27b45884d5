#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class GameObject;
class Label;

namespace kit {
class Stack;
}

/// The visitor's wait as a clock: "HH:mm:ss", wrapping after a day.
std::string VorOreClock(int32_t seconds);

/// A small line that shows the visitor's wait while there is one.
class UIVorOreTimer : public Component {
 public:
  Ref<Label> timerText;
  Ref<GameObject> timerRoot;

  void Tick();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Adds the line to `parent`: a caption with the wait, shown while there is one.
UIVorOreTimer& AddVorOreTimer(kit::Stack& parent);
