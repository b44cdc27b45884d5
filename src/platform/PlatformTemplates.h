#pragma once

/// Registers the screens of the game's edges: the rating prompt, the calls to action and their popups.
void RegisterPlatformTemplates();
