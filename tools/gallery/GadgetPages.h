#pragma once

#include "ui/kit/Stack.h"

/// The pieces that later features build on, a small page each behind a row of tabs: a pad that names the shapes
/// drawn on it, a spectrum that dances to a beat, the colour picker with its two notifications, a camera's picture on
/// the canvas, and the clipboard.
void BuildGadgetsPage(kit::Stack page);
