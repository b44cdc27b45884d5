#pragma once

#include <utility>

/// Runs a clean-up when its scope ends, however it ends.
template <class Cleanup>
class [[nodiscard]] ScopeGuard {
 public:
  explicit ScopeGuard(Cleanup cleanup) : cleanup(std::move(cleanup)) {}
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;
  ~ScopeGuard() { cleanup(); }

 private:
  Cleanup cleanup;
};

/// Holds `flag` set until the scope ends: `auto breaking = Raise(isBreaking);`
inline auto Raise(bool& flag) {
  return ScopeGuard([&flag, before = std::exchange(flag, true)] { flag = before; });
}
