/*
 * Holds the one set of reset steps, created on first use.
 */
#include "save/GameResetSteps.h"

GameResetSteps& GameResetSteps::Installed() {
  static GameResetSteps steps;
  return steps;
}
