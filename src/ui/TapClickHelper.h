#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

/// Calls its handlers on every tap of the block wall, from its start until it is destroyed. Templates bind what
/// should answer a tap (the pickaxe's swing) to `OnTap`.
class TapClickHelper : public Component {
 public:
  Event<> OnTap;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Tapped() { OnTap(); }
};
