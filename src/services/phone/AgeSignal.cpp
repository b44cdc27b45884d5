/*
 * Gives fixed answers: asking succeeds, and there is no signal.
 */
#include "services/phone/AgeSignal.h"

bool AgeSignal::Start() { return true; }

AgeSignal::State AgeSignal::GetState() { return State::NoSignal; }
