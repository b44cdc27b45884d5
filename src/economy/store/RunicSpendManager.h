#pragma once

#include <string>

#include "engine/core/Callback.h"

/// Spending runic dust on something named, after the player has said yes.
namespace RunicSpendManager {

/// With enough runic dust asks under `titleTerm` whether to spend `cost` on `itemNameLocalized`, and on a yes pays
/// it under `sink` and runs `success`. With too little runs `fail`, when given, and asks nothing.
void SpendRunic(int cost, const std::string& itemNameLocalized, const std::string& titleTerm, Callback<> success,
                Callback<> fail, const std::string& sink);

}  // namespace RunicSpendManager
