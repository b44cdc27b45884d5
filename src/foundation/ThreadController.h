#pragma once

#include <functional>
#include <thread>

/// Runs work away from the main thread.
namespace ThreadController {

/// Runs `actionToPerform` once on a new thread of its own and does not wait for it. The action must not touch scene
/// objects or game state; it hands any result back through `MainThread::Post`.
inline void QueueThread(std::function<void()> actionToPerform) { std::thread(std::move(actionToPerform)).detach(); }

}  // namespace ThreadController
