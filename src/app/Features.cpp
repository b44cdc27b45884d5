#include "app/Features.h"

void RegisterFeatures() {
  // One line a feature, from the foundation upwards.
}
