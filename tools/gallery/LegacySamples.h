#pragma once

#include "ui/kit/Stack.h"

class GameObject;

/// Buttons that set off the older interface layer's effects on the gallery's scene: floating pick labels, a kill
/// feed, a flash, a chat line and a flying message.
void AddLegacySamples(kit::Stack page);
