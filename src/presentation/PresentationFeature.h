#pragma once

/// Registers the templates of the effects that other features spawn by path: potion bottles and screen effects, the
/// drill's look, the gas, the special biomes' effects.
void RegisterPresentationTemplates();
