#pragma once

#include <optional>

/// What a test can make a local service do in place of its ordinary work.
struct ServiceFaults {
  /// Every request fails with this code.
  std::optional<int> failWith;
  /// Every reply comes this many real seconds after its request, or later.
  double lagSeconds = 0;
  /// Requests are lost: nothing is done and nothing answers.
  bool silent = false;
};
