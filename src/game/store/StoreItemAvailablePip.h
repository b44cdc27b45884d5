#pragma once

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

/// Lights a marker on the store's menu button while some gear row can be bought now: it has a price, shows, is paid
/// in blocks rather than runic dust, and the player holds enough. Checks once at start, then every second while
/// enabled.
class StoreItemAvailablePip : public Component {
 public:
  bool useGearBuy = true;
  // TODO(pickaxes): usePickaxeBuy, lit while a locked pickaxe of an open biome can be bought with blocks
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
