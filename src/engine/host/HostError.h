#pragma once

#include <stdexcept>

/// Why the program cannot run, in one line for the player, such as "no display to open a window on".
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
