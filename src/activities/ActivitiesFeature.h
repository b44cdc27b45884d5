#pragma once

/// Registers the screens of the side activities: a furnace tab each in the items menu, the furnace's pickers and the
/// block-sync panel.
void RegisterActivityTemplates();
