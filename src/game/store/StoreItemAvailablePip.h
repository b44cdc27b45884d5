#pragma once

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

/// Lights a marker on the store's menu button while something of the store can be bought now with blocks the player
/// holds: a gear row that has a price and shows, or a locked pickaxe on offer. Runic prices never light it. Checks once
/// at start, then every second while enabled.
class StoreItemAvailablePip : public Component {
 public:
  bool useGearBuy = true;
  bool usePickaxeBuy = false;
  /// The marker shown and hidden; nothing happens without one.
  Ref<GameObject> targetObject;

  /// Whether a row of the gear store can be bought now.
  static bool AnyGearAffordable();
  /// Shows or hides the marker by the answer, touching it only when its state differs.
  void CheckToSetTargetActive();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Checks();
  RoutineHandle checks;
};
