#pragma once

/// Registers every feature's templates, scenes and kinds of content. Called once, before the first scene opens.
void RegisterFeatures();
