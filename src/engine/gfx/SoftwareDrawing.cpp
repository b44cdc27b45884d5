/*
 * Sets the software renderer's thread count through the environment.
 */
#include "engine/gfx/SoftwareDrawing.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr unsigned SOFTWARE_DRAWING_THREADS = 4;

}  // namespace

void AskForFewerSoftwareDrawingThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  // A core count of 0 means unknown.
  const unsigned threads = cores == 0 ? SOFTWARE_DRAWING_THREADS : std::min(cores, SOFTWARE_DRAWING_THREADS);
  // The last 0 keeps a value already set.
  setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}
