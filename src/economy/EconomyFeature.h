#pragma once

/// Registers the economy's screens: the runic store, the purchase and advert cards.
void RegisterEconomyTemplates();
