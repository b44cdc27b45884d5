#pragma once

/// Fills the menu tabs that progression owns: prestige on the map.
void RegisterProgressionTemplates();
