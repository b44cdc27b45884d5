/*
 * Pays out redeemed items. ProcessItem sorts them by kind: a picks gift is turned into picks from
 * its tag and the current income, and a chest item awards the chest that ChestToQueue chooses.
 */
#include "economy/inbox/TunnelmancerInventoryHandler.h"

#include <algorithm>
#include <array>
#include <utility>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "foundation/ItemManager.h"
#include "game/GameData.h"
#include "pickaxes/PickaxeController.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"

namespace {

constexpr std::string_view GIFT_CATEGORY = "giftpicks";
constexpr std::array<std::pair<std::string_view, int32_t>, 5> GIFT_LENGTHS{{
    {"1h", 3600},
    {"2h", 7200},
    {"4h", 14400},
    {"8h", 28800},
    {"24h", 86400},
}};

}  // namespace

// The tag must match a name of the table exactly: "2h" gives 7200, while "3h" gives none, which
// Picks turns into 0.
std::optional<int32_t> GiftPicksItem::GiftSeconds() const {
  const ItemTag* tag = GetItemTagFromCategory(GIFT_CATEGORY);
  if (!tag) return std::nullopt;
  for (const auto& [name, seconds] : GIFT_LENGTHS) {
    if (tag->ContentName == name) return seconds;
  }
  return std::nullopt;
}

// The rate is read at each call, so a gift is worth what the player earns when claiming it. At 50
// picks per second a "2h" gift gives 50 * 7200 = 360000.
double GiftPicksItem::Picks() const {
  const auto seconds = GiftSeconds();
  return seconds ? GameData::Instance()->rawPPS() * *seconds : 0;
}

void GiftPicksItem::Award(int32_t amount) {
  if (amount <= 0) return;
  const double picks = Picks() * amount;
  GameData::Instance()->EarnPicks(picks);
  // A gift worth nothing, from an unknown tag or a zero rate, shows no popup.
  if (picks <= 0) return;
  if (UISimplePopup* popup =
          UISimplePopup::CreatePopupWithParam("INBOX/GiftTitle", "INBOX/GiftBody", "NUM", GUIUtil::Amount(picks))) {
    popup->SetupIcon("ui/picks");
  }
}

void TunnelmancerInventoryHandler::ProcessItem(ItemDefinition& item, int32_t quantity, const std::string&) {
  if (auto* gift = dynamic_cast<GiftPicksItem*>(&item)) {
    gift->Award(quantity);
  } else if (item.IsChest) {
    // A chest quantity below one still awards one chest, whereas a gift's Award ignores such a
    // quantity.
    if (ChestEntity* chest = ChestToQueue(item)) chest->Award(std::max(1, quantity));
  }
}

// May return null, for an item without a chest or a missing replacement; the caller then awards
// nothing.
ChestEntity* TunnelmancerInventoryHandler::ChestToQueue(const ItemDefinition& item) {
  ChestEntity* chest = item.chestEntity.Get();
  const ChestManagerData* config = ChestManagerData::Instance();
  // A pickaxe chest with no pickaxe left to give would be a poor prize.
  if (chest && config && chest == config->pickaxeChestEntity.Get() &&
      PickaxeController::AllNormalChestPickaxesUnlocked())
    return config->superMagicalPremiumChestEntity.Get();
  return chest;
}

void TunnelmancerInventoryHandler::RegisterItemClasses() { ItemManager::RegisterItemClass<GiftPicksItem>(); }
