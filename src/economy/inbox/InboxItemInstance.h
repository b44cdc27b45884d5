#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/ItemBase.h"
#include "services/backend/Backend.h"

class ItemDefinition;

/// One entry of the reward inbox as the inbox screen lists it: an item kept in the save's inbox, or an item granted to
/// the player on the backend, whose instance is consumed when it is claimed. Either way it grants its definition.
struct InboxItemInstance {
  /// The backend's item class of an item that is claimed in the inbox.
  static inline const std::string REDEEM_CLASS = "PFRedeem";

  /// What claiming it grants; never none in an entry that `Entries` gives.
  ItemDefinition* definition = nullptr;
  /// The save's item, for an entry of the save's inbox.
  std::optional<ItemBase> item;
  /// The backend's instance, for an entry granted there.
  std::optional<ItemInstance> playFabItemInstance;

  bool FromBackend() const { return playFabItemInstance.has_value(); }

  /// The save's inbox in its order, then the claimable items of the backend's last inventory read (those of the
  /// redeem class whose item id names an item definition). An item whose definition is unknown is left out, since it
  /// could grant nothing.
  static std::vector<InboxItemInstance> Entries();
  /// Some item of the backend's last inventory read is of the redeem class and names an item definition, so the inbox
  /// lists it; false before the catalogue and the inventory have both been read.
  static bool BackendHasRedeemableItems();
};
