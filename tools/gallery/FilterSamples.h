#pragma once

#include "ui/kit/Stack.h"

/// A page of the screen filters: while it shows, the canvas's wall gives way to a lit wall of blocks before the main
/// camera, and a button sets off each filter alone or through the camera effect, as the features do. A line under
/// the buttons says what is on and where the grey stands.
void BuildFiltersPage(kit::Stack page);
