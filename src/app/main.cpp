#include "app/Features.h"

int main() {
  RegisterFeatures();
  // TODO(host): open the window and run the game
}
