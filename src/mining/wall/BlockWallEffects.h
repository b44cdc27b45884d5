#pragma once

/// Registers the effects that some blocks bring in front of the wall while they are on it ("Blocks/Effects/..."): each
/// a `BlockEffectGameObject` over particles that show only while its block is the current one.
void RegisterBlockWallEffectTemplates();
