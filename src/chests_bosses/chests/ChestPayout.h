#pragma once

class ChestDrops;

/// Pays a rolled chest out at once, before its opening scene shows anything: each reward goes to the feature that
/// keeps it, then the production is recomputed, the opening counted and the game saved, so that a kill during the
/// scene keeps both the payout and the count.
namespace ChestPayout {

void Pay(const ChestDrops& drops);

}  // namespace ChestPayout
