#pragma once

/// Registers the templates of the mobs and of the boss fights.
void RegisterBossAndMobTemplates();
