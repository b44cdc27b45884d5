#pragma once

#include <functional>

/// Hands work from any thread, or from a service, to the main thread.
namespace MainThread {

/// Runs `action` on the main thread in a later frame; actions run in the order they were posted. An action that throws
/// is logged and the rest still run.
void Post(std::function<void()> action);
/// Runs what was posted before this call. The frame loop calls it.
void Drain();
/// Actions waiting to run.
size_t Pending();

}  // namespace MainThread
