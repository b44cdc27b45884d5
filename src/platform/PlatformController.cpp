#include "platform/PlatformController.h"

#include <string>

#include "engine/gfx/Graphics.h"

namespace {

/// The card family known to stall on the full lighting; matched as the driver spells it.
constexpr const char* WEAK_GRAPHICS_DEVICE = "GC1000";

}  // namespace

bool PlatformController::IsLowEndGraphicsDevice() {
  return Graphics::DeviceName().find(WEAK_GRAPHICS_DEVICE) != std::string::npos;
}
