#pragma once

#include "ui/kit/Stack.h"

/// The gallery's page of things that move in the world: particles that hit a box and are counted, particles turned
/// and pushed over their life, particles let out from a pickaxe's surface with their settings changed as they run,
/// the physics queries (a sphere by layer, a trigger's contact, the point under the finger) and an animator whose
/// second layer squashes a walker while a flag is up. The world shows through a stage at the top of the page.
void BuildMotionPage(kit::Stack page);
