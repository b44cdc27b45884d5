#pragma once

/// The saved graphics quality: 0 low, 1 medium, 2 high. High while no save is loaded yet.
int GraphicsQuality();
