#pragma once

/// Fills the menu tabs that progression owns: prestige and ascension on the map, skills on
/// the hero menu, statistics and trophies under More, and the trophy win modal.
void RegisterProgressionTemplates();
