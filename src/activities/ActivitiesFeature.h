#pragma once

/// Registers the screens of the side activities: a furnace tab each in the items menu and the furnace's pickers.
void RegisterActivityTemplates();
