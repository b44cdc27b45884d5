#pragma once

/// Registers the templates of the abilities.
void RegisterAbilityTemplates();
