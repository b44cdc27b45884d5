/*
 * Relays a static event, so the subscription has to end with the component.
 */
#include "ui/TapClickHelper.h"

#include "mining/wall/TapClickArea.h"

void TapClickHelper::Start() {
  // Removing first keeps a repeated start from subscribing twice.
  TapClickArea::OnTapEvent -= {this, &TapClickHelper::Tapped};
  TapClickArea::OnTapEvent += {this, &TapClickHelper::Tapped};
}

void TapClickHelper::OnDestroy() { TapClickArea::OnTapEvent -= {this, &TapClickHelper::Tapped}; }
