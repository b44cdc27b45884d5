#pragma once

/// The app store's word on whether the player is a child. This desktop store has none to give, and says so at once.
namespace AgeSignal {

enum class State { Pending = 0, Child = 1, NotChild = 2, NoSignal = 3 };

/// Starts asking; false when asking is not possible.
bool Start();
State GetState();

}  // namespace AgeSignal
