#include "tools/play/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilitySaveData.h"
#include "abilities/kinds/Bucket.h"
#include "abilities/kinds/HotPotato.h"
#include "abilities/ui/UIAbilityButton.h"
#include "activities/ActivitySaveData.h"
#include "activities/furnace/FurnaceController.h"
#include "activities/furnace/FurnaceManager.h"
#include "activities/picksync/PickSyncController.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "chests_bosses/chests/ui/UIChestWidget.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Pointer.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/Log.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ShapeNotes.h"
#include "engine/scene/World.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "game/items/ItemCost.h"
#include "game/items/PPSItemManager.h"
#include "game/store/GearStoreItem.h"
#include "game/store/GearStoreManager.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/BiomeCosts.h"
#include "mining/biomes/special/GasController.h"
#include "mining/inventory/CommonData.h"
#include "mining/inventory/UIBlockBiomeGroup.h"
#include "mining/wall/TapClickArea.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/creator/PickaxeCreatorController.h"
#include "pickaxes/ui/UIPickaxeInventoryTab.h"
#include "platform/notifications/UIPushNotifPopup.h"
#include "platform/rating/UIRatePopup.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/skills/SkillController.h"
#include "save/SaveData.h"
#include "tutorials/FTETutorial_6.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/FoldOnScroll.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/TabStrip.h"

namespace {

/// A tap takes two frames; with the pause after it, five a second.
constexpr long FRAMES_AFTER_TAP = 10;
/// How long a chest is looked at before the tap that opens it, and its result before the tap that leaves it: somewhat
/// over the pause each waits for.
constexpr long RESULT_LOOK_FRAMES = static_cast<long>(ChestAnimationNew::LEAVING_PAUSE * 60) + FRAMES_AFTER_TAP;
/// Taps on one finger spot before it counts as stuck, and the seconds it is left alone then.
constexpr int FINGER_PATIENCE = 15;
constexpr double FINGER_REST = 60;
/// Taps on one offered control in a round before it counts as doing nothing.
constexpr int OFFER_PATIENCE = 6;
/// Drags of one screen's body or list at most to bring an offer into view: sideways the gear store's list runs to
/// several times the height of its view, and its power-ups stand at its foot.
constexpr int REVEAL_PATIENCE = 12;
/// The furnace of the items menu, by its save id.
constexpr std::string_view FURNACE = "furnace";
/// Decisions to wait for a control that a stop's step needs before going on without it.
constexpr int STEP_PATIENCE = 3;
/// Steps of a stop that drag its list: back to its start, then on until the next unlock shows, or where there is
/// none the newest place. The drags each takes at most.
constexpr std::string_view SCROLL_TO_START = "ScrollToStart", SCROLL_TO_NEWEST = "ScrollToNewest";
constexpr int SCROLL_PATIENCE = 12;
/// Pulls on a list that folds the parts above it, at most, in one stop.
constexpr int PULL_PATIENCE = 8;
/// The button that levels the selected pickaxe with blocks. The list of all pickaxes below it may cover its lower
/// half, so it is tapped high.
constexpr std::string_view UPGRADE = "UpgradeBlocks";
/// A step that waits for the pickaxe of the id after it to be in hand: a pickaxe tapped in the list first spins out
/// of the hand, and the upgrade button works on the one held. The decisions it waits at most.
constexpr std::string_view HELD = "Held-";
constexpr int SWITCH_PATIENCE = 10;
/// The items' list of pickaxes, by their object names, each followed by its pickaxe's id.
constexpr std::string_view PICKAXE_CELL = "Pickaxe-";
/// The hero menu's collection of abilities, by their object names, each followed by its ability's id.
constexpr std::string_view ABILITY_CELL = "Ability-";
/// A cell of the furnace's block picker, followed by the block's id.
constexpr std::string_view BLOCK_CELL = "Cell-";
/// An upgrade plays out on the wall and closes the menu: the pickaxes' stop opens the items again from the bar, once
/// the bar takes taps, waiting that many decisions at most.
constexpr std::string_view ITEMS_MENU = "ItemsButton";
constexpr int REOPEN_PATIENCE = 40;
/// A step that closes the screen of the name after it, if that screen is on top.
constexpr std::string_view CLOSE_SCREEN = "CloseScreen-";
/// The map's travel buttons, by their object names, each followed by its place's save id.
constexpr std::string_view TRAVEL_PREFIX = "Travel-";
/// What the map's button of the place the player is in shows.
constexpr std::string_view HERE = "Here";
/// Seconds a slot of the ability bar is left alone after a tap: a ready ability that refused says why, and a player
/// reads it before tapping again.
constexpr double ABILITY_REST = 10;
/// How often a look through the menus comes round, in seconds of game time.
constexpr double TOUR_EVERY = 20;
/// Where the wall stands, as a share of the window from the top left.
constexpr Vec2 WALL_PORTRAIT{0.5f, 0.58f};
constexpr Vec2 WALL_LANDSCAPE{0.7f, 0.58f};

/// Controls that hand something over or move the game on, by their object names or their texts: what a player
/// taps when it appears. Checked in this order.
constexpr auto OFFERS = std::to_array<std::string_view>({
    "Collect",
    "Claim",
    "OpenNow",
    "Open",
    "FreeChest",
    "StartUnlock",
    "Continue",
    "OK",
    "Ok",
    "Fight",
    "SummonBoss",
    "Unlock",
    "Travel",
    "Prestige",
    "Ascend",
    "Confirm",
    "Yes",
    "Accept",
    // The block discovery waits for a block to be chosen; the first one offered does.
    "DiscoveryChoice1",
    // An egg bundle waits for its eggs to be cracked, one tap each, and has no other way out.
    "Egg0",
    "Egg1",
    "Egg2",
});

/// The chest menu's slots, and the text of one that holds no chest.
constexpr std::string_view CHEST_SLOT = "Slot-chestslot", EMPTY_SLOT = "Empty";
/// What an opening chest is tapped through, and the names of menus' tabs.
constexpr std::string_view CHEST_TAP = "ChestTap", TAB = "Tab";

/// Purchases the game refuses in a row (nothing bought, nothing paid) before the control is left alone, and for how
/// many seconds then: a player who is told no reads why and does not tap again at once.
constexpr int PURCHASE_PATIENCE = 3;
constexpr double REFUSED_REST = 300;

/// Controls that close what is open, as a player looks for them when done.
constexpr std::array CLOSERS = {"Close", "CloseButton", "Back", "BackButton", "X"};

/// One stop of the round through the menus: the bar's button, and what to look at inside.
struct Stop {
  const char* menu;
  AutoPlayer::Visit visit;
};

/// The round through the menus: the store's gear and pickaxes, the pickaxes' upgrades and the strongest to hold, the
/// furnace, the hero's skills and the abilities for the bar, the chests, the map's biomes and its prestige.
constexpr std::array<Stop, 9> TOUR = {{
    {"StoreButton", AutoPlayer::Visit::Store},
    {"StoreButton", AutoPlayer::Visit::Pickaxes},
    {"ItemsButton", AutoPlayer::Visit::Equip},
    {"ItemsButton", AutoPlayer::Visit::Furnace},
    {"HeroButton", AutoPlayer::Visit::Skills},
    {"HeroButton", AutoPlayer::Visit::Abilities},
    {"ChestsButton", AutoPlayer::Visit::Chests},
    {"MapButton", AutoPlayer::Visit::Biomes},
    {"MapButton", AutoPlayer::Visit::Prestige},
}};

/// Where a tap reaches the control: its middle, or else a point of the part that shows, as a player taps a button
/// half out of its list at the fold. A control known to be covered below is tapped in its upper half.
std::optional<Vec2> SpotOf(const CanvasQuery::Item& item, bool high = false) {
  if (!item.isControl || !item.interactable || !item.object) return std::nullopt;
  constexpr std::array MIDDLE_FIRST{0.5f, 0.15f, 0.85f}, HIGH_FIRST{0.25f, 0.15f, 0.4f};
  for (const float share : high ? HIGH_FIRST : MIDDLE_FIRST) {
    const Vec2 spot(item.area.Center().x, item.area.y + item.area.height * share);
    if (Pointers::PressTarget(spot) == item.object) return spot;
  }
  return std::nullopt;
}

/// Which of the offers an item names, by its name or a line of its text: one bit an offer, in their order.
uint32_t OffersNamed(const CanvasQuery::Item& item) {
  static_assert(OFFERS.size() <= 32);
  static const std::unordered_map<std::string_view, uint32_t> bits = [] {
    std::unordered_map<std::string_view, uint32_t> made;
    for (size_t at = 0; at < OFFERS.size(); ++at) made.emplace(OFFERS[at], 1u << at);
    return made;
  }();
  // The lengths of the offers' names by their first letters: most names and texts on screen are passed over by this
  // alone, without hashing them.
  static const std::array<uint32_t, 256> lengths = [] {
    std::array<uint32_t, 256> made{};
    for (const std::string_view offer : OFFERS) made[static_cast<unsigned char>(offer[0])] |= 1u << offer.size();
    return made;
  }();
  const auto bitOf = [](std::string_view word) {
    if (word.empty() || word.size() >= 32 || !(lengths[static_cast<unsigned char>(word[0])] & (1u << word.size()))) {
      return 0u;
    }
    const auto found = bits.find(word);
    return found == bits.end() ? 0u : found->second;
  };
  uint32_t named = bitOf(item.name);
  for (size_t start = 0; start <= item.text.size();) {
    const size_t end = std::min(item.text.find('\n', start), item.text.size());
    named |= bitOf(std::string_view(item.text).substr(start, end - start));
    start = end + 1;
  }
  return named;
}

bool Names(const CanvasQuery::Item& item, std::string_view wanted) {
  if (item.name == wanted) return true;
  for (size_t start = 0; start <= item.text.size();) {
    const size_t end = std::min(item.text.find('\n', start), item.text.size());
    if (std::string_view(item.text).substr(start, end - start) == wanted) return true;
    start = end + 1;
  }
  return false;
}

/// Whether a control is a tab that is shut: one that takes no taps, or one that still takes them only to say in a
/// toast what opens it. Either way what lies behind it is out of reach.
bool ShutTab(const CanvasQuery::Item& item) {
  if (!item.isControl || !item.object) return false;
  if (!item.interactable) return true;
  for (const GameObject* at = item.object->Parent(); at; at = at->Parent()) {
    const kit::TabStrip* strip = at->GetComponent<kit::TabStrip>();
    if (!strip) continue;
    for (int tab = 0; tab < strip->Count(); ++tab) {
      if (&strip->Tab(tab).Object() == item.object) return !strip->IsTabOpen(tab);
    }
  }
  return false;
}

bool IsInside(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* at = &object; at; at = at->Parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

/// The price button on the object or the nearest above it. Which that is changes only with the shape of the tree
/// (a component comes or goes, an object moves), so it is looked up once for each shape rather than at every look
/// at a row of a list.
kit::PriceButton* PriceOf(const GameObject& object) {
  static ShapeNotes<kit::PriceButton*> noted;
  noted.Renew();
  return noted.Of(object, [](const GameObject& read) -> kit::PriceButton* {
    for (const GameObject* at = &read; at; at = at->Parent()) {
      if (auto* price = at->GetComponent<kit::PriceButton>()) return price;
    }
    return nullptr;
  });
}

/// A finger on screen: shown, and drawn with some alpha.
UIFTEFinger* ShownFinger() {
  // Past the tutorials no finger is in an active tree, and the whole world need not be searched for one at every
  // decision.
  if (std::ranges::none_of(UIFTEFinger::Existing(),
                           [](const UIFTEFinger* finger) { return finger->Object().ActiveInHierarchy(); })) {
    return nullptr;
  }
  for (UIFTEFinger* finger : World::Get().FindAll<UIFTEFinger>()) {
    if (!finger->FingerImg || !finger->Object().ActiveInHierarchy()) continue;
    bool drawn = false;
    Canvases::Walk([&](const PlacedGraphic& placed) {
      if (placed.graphic == finger->FingerImg.Get() && placed.alpha > 0.05f) drawn = true;
    });
    if (drawn) return finger;
  }
  return nullptr;
}

std::string Stamp(double seconds) {
  const long whole = std::lround(seconds);
  return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

/// The gear store's price buttons go by this and the id of the item they sell.
constexpr std::string_view GEAR_BUY = "Buy-";
/// The skip of the wait for the next boss, priced in runic dust, in the chest menu and the quest tab alike.
constexpr std::string_view BOSS_WAIT_SKIP = "ResetBossTimer";
/// The gift of picks gives this many hours of the present income at once.
constexpr double GIFT_OF_PICKS_HOURS = 4;

/// A thing runic dust buys, weighed as a player weighs it: the seconds of play it brings forward for each dust paid.
/// A chest opened now gives what its countdown would have, the gift of picks hours of income, and a boss's skip its
/// fight as much sooner as the wait has left.
struct DustUse {
  int64_t cost = 0;
  double secondsPerDust = 0;
};

/// The gift of picks as the gear store prices it. A player who has seen the store knows the price before the store's
/// rows are next built, so it is read from the store's own pricing of the item.
std::optional<DustUse> GiftOfPicks() {
  if (!PPSItemManager::IsAlive()) return std::nullopt;
  for (PPSItemModel* model : PPSItemManager::Instance()->storePowerUpItems) {
    if (!model || !model->ppsItem || model->ppsItem->storePowerUp != StorePowerups::GiftOfPicks) continue;
    const GearStoreItem row(ItemType::StorePowerup, model);
    if (row.skipped || !row.isRunicCurrency()) return std::nullopt;
    const auto cost = static_cast<int64_t>(row.iCost->cost());
    if (cost > 0) return DustUse{cost, GIFT_OF_PICKS_HOURS * 3600 / static_cast<double>(cost)};
  }
  return std::nullopt;
}

/// The skip of the boss's wait, while one runs.
std::optional<DustUse> BossWaitSkip() {
  const int64_t cost = GameBalance::gameBalance().BossRunicResetCost;
  const int wait = BossControllerNew::bossSummonTimerRemaining();
  if (cost <= 0 || wait < 1) return std::nullopt;
  return DustUse{cost, wait / static_cast<double>(cost)};
}

/// What the chest of a slot costs to open now with dust, if it can be hurried at all: the free chest cannot, it only
/// waits out its time.
std::optional<DustUse> ChestOpening(const ChestData& slot) {
  const bool waiting = slot.State() == ChestState::Active;
  if (!waiting && (slot.State() != ChestState::Timer || slot.IsFreeSlot())) return std::nullopt;
  const int32_t seconds = waiting ? slot.GetTotalUnlockDuration() : slot.TimeLeft();
  const int64_t cost = ChestData::RunicCostFor(seconds);
  return DustUse{cost, seconds / static_cast<double>(cost)};
}

/// Whether the dust at hand pays for `use` and still leaves what the better uses in view want. The dust goes to what
/// gives most first: a chest of the slots that the dust opens now, then the gift of picks, then a boss's skip. The
/// gift's price stands still, so a player keeps the dust back for it until it is met; a chest's price falls as its
/// countdown runs, so only one the dust opens now holds dust back.
bool DustWellSpent(const DustUse& use) {
  int64_t dust = RunicDust::IsAlive() ? RunicDust::Instance()->GetCount() : 0;
  if (use.cost > dust) return false;
  if (ChestController::IsAlive()) {
    for (const auto& slot : ChestController::Instance()->chestDatas()) {
      const std::optional<DustUse> chest = slot ? ChestOpening(*slot) : std::nullopt;
      if (chest && chest->secondsPerDust > use.secondsPerDust && chest->cost <= dust) dust -= chest->cost;
    }
  }
  if (const std::optional<DustUse> gift = GiftOfPicks(); gift && gift->secondsPerDust > use.secondsPerDust) {
    dust -= gift->cost;
  }
  if (const std::optional<DustUse> skip = BossWaitSkip();
      skip && skip->secondsPerDust > use.secondsPerDust && skip->cost <= dust) {
    dust -= skip->cost;
  }
  return use.cost <= dust;
}

/// Whether a tap on a chest slot (or the free chest) does anything: a ready chest opens, a waiting one can start its
/// unlock or be opened with the runic dust at hand, and one on its countdown only with that dust. A player reads the
/// countdown on the slot and leaves it alone until then. Controls that are no chest slot pass.
bool ChestWorthATap(GameObject& object) {
  const UIChestWidget* widget = nullptr;
  for (GameObject* at = &object; at && !widget; at = at->Parent()) widget = at->GetComponent<UIChestWidget>();
  if (!widget) return true;
  const ChestData* slot = widget->chestData();
  if (!slot) return false;
  if (slot->State() == ChestState::Ready) return true;
  if (slot->State() == ChestState::Active && ChestController::CanStartChestTimer()) return true;
  const std::optional<DustUse> opening = ChestOpening(*slot);
  return opening && DustWellSpent(*opening);
}

/// A control that shows a price the player cannot pay yet: a price button out of reach, or the map's unlock of a
/// place whose blocks are still short. A player reads the price and comes back when it is met.
bool PriceOutOfReach(const CanvasQuery::Item& item) {
  if (const kit::PriceButton* price = PriceOf(*item.object)) return !price->IsAffordable();
  if (!item.name.starts_with(TRAVEL_PREFIX) || !Names(item, "Unlock") || !BiomeManagerData::Instance()) return false;
  const std::string_view id = std::string_view(item.name).substr(TRAVEL_PREFIX.size());
  for (const auto& biome : BiomeManagerData::Instance()->biomeDataCollection) {
    if (!biome.Get() || biome->id != id) continue;
    const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(*biome.Get());
    return !price.block || BiomeCosts::Have(*price.block) < price.amount;
  }
  return false;
}

/// A gear store row priced in runic dust shows as payable whatever the dust held; a player reads the price, and
/// weighs it against the other things the dust buys. Of the power-ups only the gift of picks gives something to
/// weigh: the others (cooldowns refreshed, a mob called) give less than any of them, and are left alone.
bool RunicRowOutOfReach(std::string_view control) {
  if (!control.starts_with(GEAR_BUY) || !GearStoreManager::IsAlive()) return false;
  const std::string_view id = control.substr(GEAR_BUY.size());
  for (const auto& row : GearStoreManager::Instance()->GearStoreItemList) {
    const PPSItem* item = row && row->ppsItemModel ? row->ppsItemModel->ppsItem : nullptr;
    if (!item || item->id != id) continue;
    if (row->iType == ItemType::StorePowerup) {
      const std::optional<DustUse> gift = GiftOfPicks();
      return item->storePowerUp != StorePowerups::GiftOfPicks || !gift || !DustWellSpent(*gift);
    }
    return row->isRunicCurrency() && row->iCost->Holdings() < row->iCost->cost();
  }
  return false;
}

/// The skip of a boss's wait is weighed as every price in dust is: it brings the fight forward by the wait left, and
/// is paid only with what the better uses in view leave, so that it never takes the dust a chest or the gift wants.
bool BossWaitNotWorthTheDust(std::string_view control) {
  if (control != BOSS_WAIT_SKIP) return false;
  const std::optional<DustUse> skip = BossWaitSkip();
  return !skip || !DustWellSpent(*skip);
}

/// The block sync panel is pulled down with no tutorial leading through it: it lies over the wall's middle and the
/// boss's fight button, and taps meant for them would land on its rate buttons. The pick-store tutorial opens it
/// itself and goes on inside it, so while that one runs the panel stays as it is.
bool BlockSyncLeftOpen() {
  if (!UIBlockSyncTab::IsAlive() || !UIBlockSyncTab::Instance()->IsOpen()) return false;
  return !UITutorialManager::IsAlive() || !UITutorialManager::Instance()->Current<FTETutorial_6>();
}

/// The first block the gear store asks for that the player lacks and the furnace can make now: the blocks at hand pay
/// for one craft of it, and no order is running (the craft button gives way to the cancel button meanwhile). The
/// picker does not list a mythical block before the player holds it or all it is made of, and a craft the inventory
/// cannot pay for is refused anyway.
const BlockData* WantedFromFurnace() {
  if (!GearStoreManager::IsAlive() || !FurnaceManager::IsAlive()) return nullptr;
  const Ref<FurnaceController> furnace = FurnaceManager::Instance()->GetFurnaceControllerForID(FURNACE);
  if (!furnace || furnace->FurnaceActive()) return nullptr;
  for (const auto& row : GearStoreManager::Instance()->GearStoreItemList) {
    if (!row || row->skipped || !row->iCost || row->isRunicCurrency() || row->affordable()) continue;
    const BlockData* block = row->iCost->currencyBlockData;
    if (block && block->HasRecipe && furnace->CanConvert(block, 1)) return block;
  }
  return nullptr;
}

/// The header of the picker's group that lists `block`: the mythical and the special blocks follow the biomes under
/// groups of their own.
std::string FurnaceGroupHeader(const BlockData& block) {
  const CommonData* groups = CommonData::Instance();
  const FEntity* group = nullptr;
  if (block.isMythicalBlock) {
    group = groups ? groups->mythicalBlocksTabGroup.Get() : nullptr;
  } else if (block.isSpecialBlock && !block.IsSeasonal) {
    group = groups ? groups->specialBlocksTabGroup.Get() : nullptr;
  } else if (const BiomeData* biome = block.biomeDataAffinity.Get()) {
    return "GroupHeader-" + biome->id;
  }
  return group ? "GroupHeader-" + group->id : std::string();
}

/// The entries of one of the save's maps, in its order, found again only when the map may have lost one or gained
/// one: every decision reads the levels of a thousand items, and a list's entries are read far faster side by side
/// than by following the list from one to the next.
template <class Map>
class Entries {
 public:
  const std::vector<const typename Map::value_type*>& Of(const Map& map) {
    if (&map != seen || map.Mark() != mark || map.size() != entries.size()) {
      seen = &map;
      mark = map.Mark();
      entries.clear();
      for (const auto& entry : map) entries.push_back(&entry);
      ++finds;
    }
    return entries;
  }
  /// How many times the entries were found again: what was kept beside the earlier ones no longer holds then.
  uint64_t Finds() const { return finds; }

 private:
  const Map* seen = nullptr;
  uint64_t mark = 0;
  uint64_t finds = 0;
  std::vector<const typename Map::value_type*> entries;
};

const auto& ItemEntries(const SaveData& save) {
  static Entries<decltype(save.ppsItems)> items;
  return items.Of(save.ppsItems);
}

auto& PickaxeList() {
  static Entries<decltype(SaveData::Instance().pickaxeSaveDatas)> pickaxes;
  return pickaxes;
}

const auto& PickaxeEntries(const SaveData& save) { return PickaxeList().Of(save.pickaxeSaveDatas); }

/// What the player has bought or opened so far, summed: it moves whenever something was, and only then.
double Progress() {
  const SaveData& save = SaveData::Instance();
  static Entries<decltype(save.biomeSaveDatas)> biomes;
  static Entries<decltype(save.skillTreeSkillSaveDatas)> skills;
  double sum = save.prestigeLevel + save.skillPointsEarned + RecordsController::GetIntRecord(Record::ChestsOpened);
  for (const auto* item : ItemEntries(save)) sum += item->second.level;
  for (const auto* pickaxe : PickaxeEntries(save)) sum += pickaxe->second.level;
  for (const auto* biome : biomes.Of(save.biomeSaveDatas)) sum += biome->second.unlockedAmount;
  for (const auto* skill : skills.Of(save.skillTreeSkillSaveDatas)) sum += skill->second.level.GetDecrypted();
  return sum;
}

/// Picks priced controls that a player who can see the prestige ahead leaves alone: they would spend what it asks.
bool SavingForPrestige(std::string_view control) {
  if (!PrestigeController::IsAlive() || control != "BuyPoint") return false;
  const PrestigeController& prestige = *PrestigeController::Instance();
  if (!prestige.CanPrestigeBiomeRequirement()) return false;
  const double left = SaveData::Instance().currentPicks - SkillController::NextSkillPointCost();
  return left < PrestigeController::GetPrestigeCost(PrestigeController::Level());
}

/// The skips of the boss's wait that a player leaves alone. The one in picks asks all the picks the wait would bring
/// in, which the next purchase wants, and the one in carrots the treats the season's items are priced in: the fight
/// only comes sooner. Tapped, they ask a question the player would answer no, so they are not tapped at all; the skip
/// in runic dust is weighed as every price in dust is.
bool BossWaitSkipLeftAlone(std::string_view control) {
  return control == "ResetBossTimerPicks" || control == "ResetBossTimerCarrots";
}

/// A purchase in the block sync while its meter holds a chest not yet claimed: a player claims the chest first. The
/// meter stops at a chest's worth, so blocks bought meanwhile fill nothing.
bool BlockSyncChestWaiting(std::string_view control) {
  if (!control.starts_with("BlockSync") || !PickSyncController::IsAlive()) return false;
  PickSyncController& store = *PickSyncController::Instance();
  return store.pickSyncSaveData().pickSyncPicks >= store.GetPickSinkBlocksForChest();
}

/// What a purchase changes: what is bought or opened, and what it is paid with. Picks grow by themselves and come
/// last, so that only a fall in them tells.
std::vector<double> Holdings() {
  const SaveData& save = SaveData::Instance();
  double blocks = 0;
  for (const auto& [id, block] : save.blockSaveDatas) blocks += static_cast<double>(block.amount.GetDecrypted());
  const double runic = RunicDust::IsAlive() ? RunicDust::Instance()->GetCount() : 0;
  const double pearls = EnderPearls::IsAlive() ? static_cast<double>(EnderPearls::Instance()->GetCount()) : 0;
  const double dust = ArtifactDust::IsAlive() ? static_cast<double>(ArtifactDust::Instance()->GetCount()) : 0;
  const PickSyncSaveData& sync = *save.pickSyncSaveData;
  return {Progress(),
          runic,
          pearls,
          dust,
          blocks,
          static_cast<double>(save.chestSaveDatas.size() + save.pendingChestIds.size()),
          sync.pickSinkBlocksLeft,
          static_cast<double>(sync.pickSinkFreeRefills),
          save.currentPicks};
}

bool NothingBought(const std::vector<double>& before, const std::vector<double>& after) {
  return std::equal(before.begin(), before.end() - 1, after.begin()) && after.back() >= before.back();
}

/// The message popups on screen, the top one last.
std::vector<UISimplePopup*> ShownPopups() {
  std::vector<UISimplePopup*> popups;
  if (!UIScreenManager::IsAlive()) return popups;
  for (const Ref<UIScreen>& screen : UIScreenManager::Instance()->ActiveScreens()) {
    auto* popup = dynamic_cast<UISimplePopup*>(screen.Get());
    if (popup && popup->Object().ActiveInHierarchy()) popups.push_back(popup);
  }
  return popups;
}

bool IsQuestion(UISimplePopup& popup) { return popup.cancelButton().ActiveInHierarchy(); }

/// Whether a message popup takes the press at `spot` that was meant for `meant` (none for whatever lies there).
bool CoveredByPopup(Vec2 spot, const GameObject* meant) {
  const GameObject* under = Pointers::PressTarget(spot);
  if (!under || (meant && IsInside(*under, *meant))) return false;
  return std::ranges::any_of(ShownPopups(), [&](UISimplePopup* popup) {
    return IsInside(*under, popup->Object()) && !(meant && IsInside(*meant, popup->Object()));
  });
}

bool CanPrestige() {
  if (!PrestigeController::IsAlive()) return false;
  const PrestigeController& prestige = *PrestigeController::Instance();
  return prestige.CanPrestigeBiomeRequirement() && prestige.CanPrestigeWithPicksCost();
}

int OwnedItems() {
  int owned = 0;
  for (const auto* item : ItemEntries(SaveData::Instance())) owned += item->second.level > 0 ? 1 : 0;
  return owned;
}

/// The map's next place to unlock, or where there is none to be had, the newest place to travel to: the first
/// unlock of the list or else its last travel, clipped or not. Null when there is neither. An unlock still out of
/// reach gives way to the newest place above it: a player waiting for its price digs there, where its blocks fall,
/// and goes back there when something (a fight, an event's travel) took them elsewhere.
const CanvasQuery::Item* NewestPlace(const std::vector<CanvasQuery::Item>& items) {
  const CanvasQuery::Item* newest = nullptr;
  for (const CanvasQuery::Item& item : items) {
    if (!item.isControl) continue;
    if (Names(item, "Unlock")) return newest && Names(*newest, "Travel") && PriceOutOfReach(item) ? newest : &item;
    // The place the player digs in shows "Here" in place of its travel.
    if (Names(item, "Travel") || (item.name.starts_with(TRAVEL_PREFIX) && Names(item, HERE))) newest = &item;
  }
  return newest;
}

/// Whether `part` stands above the view of the list that holds it, which shows what lies below it.
bool AboveItsView(const GameObject& part) {
  for (const GameObject* at = part.Parent(); at; at = at->Parent()) {
    const auto* scroll = at->GetComponent<ScrollView>();
    if (!scroll) continue;
    const auto view = scroll->Viewport().WorldCorners();
    const auto corners = RectOf(const_cast<GameObject&>(part)).WorldCorners();
    return std::min(corners[0].y, corners[2].y) > std::max(view[0].y, view[2].y);
  }
  return false;
}

/// Where a finger drags a list, from low to high: over the rows' texts on the left, clear of their buttons.
std::array<Vec2, 2> DragLine(const Rect& list) {
  const float x = list.x + list.width * 0.3f;
  return {Vec2(x, list.y + list.height * 0.8f), Vec2(x, list.y + list.height * 0.2f)};
}

/// Whether a drag that begins at `point` (window pixels) moves `list`: what lies on top there is the list or part of
/// it.
bool DragReaches(Vec2 point, const ScrollView& list) {
  const std::optional<CanvasHit> hit = Pointers::HitTest(point);
  return hit && hit->object && IsInside(*hit->object, list.Object());
}

/// The ability a slot of the ability bar holds, or none for any other control.
Ability* AbilityOfSlot(GameObject& object) {
  const auto* slot = object.GetComponent<UIAbilityButton>();
  return slot ? slot->currentAbility.Get() : nullptr;
}

/// Whether firing `ability` now does what it is for, as a player who read its card judges: the reloads want another
/// ability cooling down, the buffer another ready to take its levels, the snowball a mob to hit. `bar` is what the
/// bar's slots hold.
bool WorthFiring(const Ability& ability, const std::vector<Ability*>& bar) {
  if (ability.CurrentAbilityState() != AbilityState::Ready) return false;
  const auto others = [&](AbilityState state) {
    return std::ranges::any_of(
        bar, [&](const Ability* other) { return other != &ability && other->CurrentAbilityState() == state; });
  };
  switch (ability.Entity().abilityType) {
    case AbilityType::Reload:
    case AbilityType::ReloadShort:
      return others(AbilityState::OnCoolDown);
    case AbilityType::Buffer:
      return AbilityController::Instance()->NextAbilityBuffedLevel == 0 &&
             std::ranges::any_of(bar, [&](const Ability* other) {
               const AbilityType type = other->Entity().abilityType;
               return other != &ability && other->CurrentAbilityState() == AbilityState::Ready &&
                      type != AbilityType::Reload && type != AbilityType::ReloadShort;
             });
    case AbilityType::Bucket:
      return dynamic_cast<const BucketAbility*>(&ability) && dynamic_cast<const BucketAbility*>(&ability)->HasUseHere();
    case AbilityType::GasCompressor:
      return GasController::State() == M8::InstanceState::Initialized && GasController::instance()->HasGasPresent();
    case AbilityType::Snowball:
      // A mob in the world, as a search of it would find one: not doomed, in an active tree.
      return std::ranges::any_of(MobGameObject::Existing(), [](const MobGameObject* mob) {
        return !mob->Object().IsDoomed() && mob->Object().ActiveInHierarchy() && mob->CanBeTargeted();
      });
    default:
      return true;
  }
}

/// Where to tap the hot potato while it still takes taps: its middle, when a finger there reaches it.
std::optional<Vec2> PotatoSpot(Vec2 window) {
  const CameraComponent* camera = CameraComponent::Main();
  if (!camera || !AbilityController::IsAlive()) return std::nullopt;
  for (const Ability* ability : AbilityController::Instance()->allAbilities) {
    const auto* potato = dynamic_cast<const ExpandingExplosionAbility*>(ability);
    const ExpandingObject* spud = potato ? potato->potato.Get() : nullptr;
    if (!spud || !spud->ClickingEnabled) continue;
    const auto* target = spud->Object().GetComponent<Collider>();
    if (!target) continue;
    const Vec3 onScreen = camera->Placed().WorldToScreenPoint(spud->GetTransform().Position(), window);
    const Vec2 spot(onScreen.x, window.y - onScreen.y);
    const std::optional<RaycastHit> hit = Physics::Raycast(camera->PointerRay(spot));
    if (hit && hit->collider == target) return spot;
  }
  return std::nullopt;
}

/// Who goes first among the ready abilities: the buffer, so that the next one takes its levels; the reloads last,
/// once the others have fired and cool down.
int FiringOrder(AbilityType type) {
  switch (type) {
    case AbilityType::Buffer:
      return 0;
    case AbilityType::Reload:
    case AbilityType::ReloadShort:
      return 2;
    default:
      return 1;
  }
}

constexpr std::string_view PRESTIGE_BUTTON = "PrestigeButton";

/// An offer of the screen on top that lies out of view below the fold of its body: sideways a tall popup (a chest's,
/// with its unlock at the foot) shows only its upper part. Only what would be taken counts: a control that takes
/// presses, and a price the player can pay. Null when every offer shows, or there is none.
const GameObject* OfferOutOfView(const GameObject& screen, const std::vector<CanvasQuery::Item>& items) {
  const GameObject* hidden = nullptr;
  const auto look = [&](const auto& self, const GameObject& at) -> void {
    for (const GameObject* child : at.Children()) {
      if (hidden || !child->ActiveInHierarchy()) continue;
      // The prestige panel's button goes by its own name; it and the ascension are offers only once they can be paid.
      // So is a gear row's price within reach, below rows already bought, which keep their places until the store
      // is next opened.
      const bool offer =
          child->Name() == PRESTIGE_BUTTON
              ? CanPrestige()
              : (std::ranges::any_of(OFFERS, [&](std::string_view name) { return child->Name() == name; }) &&
                 (child->Name() != "Ascend" || AscensionController::CanAscend())) ||
                    (child->Name().starts_with(GEAR_BUY) && !RunicRowOutOfReach(child->Name()));
      // Its control is looked for only on an offer: the walk passes every object of the screen.
      const auto* control = offer ? child->GetComponent<Selectable>() : nullptr;
      if (control && control->IsInteractable()) {
        const kit::PriceButton* price = child->GetComponent<kit::PriceButton>();
        // Whether it is in view takes hit tests: asked only of what could be paid.
        const auto inView = [&] {
          return std::ranges::any_of(
              items, [&](const CanvasQuery::Item& item) { return item.object == child && SpotOf(item).has_value(); });
        };
        if ((!price || price->IsAffordable()) && !inView()) {
          hidden = child;
          return;
        }
      }
      self(self, *child);
    }
  };
  look(look, screen);
  return hidden;
}

}  // namespace

AutoPlayer::AutoPlayer(Hands hands, std::function<void(const std::string&)> note)
    : hands(std::move(hands)), note(std::move(note)) {}

void AutoPlayer::Play(double seconds, bool untilPrestige) {
  const double end = hands.now() + seconds;
  const int32_t startLevel = SaveData::Instance().prestigeLevel;
  if (lastSpent < 0) lastSpent = hands.now();
  while (hands.now() < end && !(untilPrestige && SaveData::Instance().prestigeLevel > startLevel)) {
    CheckMilestones();
    std::optional<Vec2> spot;
    {
      // A decision looks at the screen many times over and changes nothing on it: one walk of the canvases serves
      // every look, until a drag it makes runs frames.
      const Canvases::HeldWalk looking;
      spot = Choose();
      // The hand's look before its tap reads the same screen, with the same walk.
      if (spot && drawing.empty() && hands.aim) hands.aim(*spot);
    }
    tappedLastDecision = spot.has_value();
    if (!drawing.empty()) {
      for (const std::vector<Vec2>& stroke : std::exchange(drawing, {})) hands.trace(stroke);
      hands.wait(FRAMES_AFTER_TAP);
    } else if (spot) {
      hands.tap(*spot);
      hands.wait(FRAMES_AFTER_TAP);
    } else {
      hands.wait(lookingAtResult ? RESULT_LOOK_FRAMES : watchingFight ? 1 : FRAMES_AFTER_TAP + 2);
    }
  }
  CheckMilestones();
}

void AutoPlayer::NoteLongestIdle() {
  const double now = hands.now();
  const double open = lastSpent >= 0 ? now - lastSpent : 0;
  const double longest = std::max(longestIdle, open);
  const double until = longest == open ? now : longestIdleEnd;
  if (longest == longestIdleNoted) return;
  longestIdleNoted = longest;
  note(fmt::format("{} longest stretch with nothing to buy or open: {} (until {})", Stamp(now), Stamp(longest),
                   Stamp(until)));
}

std::optional<Vec2> AutoPlayer::Choose() {
  const std::vector<CanvasQuery::Item> items = CanvasQuery::Visible();
  NoticePopups();
  JudgeLastPurchase();
  lookingAtResult = LookAtChestResult();
  if (lookingAtResult) return std::nullopt;
  if (auto spot = PutOffPrompts(items)) return spot;
  if (auto spot = DeclinePopup(items)) return spot;
  if (auto spot = LeaveCreator(items)) return spot;
  if (auto spot = FollowFinger(items)) return spot;
  // A hot potato grows with every tap until it goes off.
  if (auto spot = PotatoSpot(Vec2(hands.window()))) return spot;
  const FightMove fight = Fight();
  watchingFight = fight.watch;
  drawing = fight.strokes;
  if (!drawing.empty()) return std::nullopt;
  if (fight.scrollTowardsEnd) {
    ScrollOn(*fight.scrollTowardsEnd);
    return std::nullopt;
  }
  if (fight.tap || fight.watch) return fight.tap;
  if (BlockSyncLeftOpen()) {
    for (const CanvasQuery::Item& item : items) {
      if (item.name != "BlockSyncPull") continue;
      if (auto spot = SpotOf(item)) return spot;
    }
  }
  // A stop of the round goes to its tab first: the map's biome tab offers travel, which would close the map before
  // its prestige tab was looked at.
  const bool menuOpen = UIScreenManager::IsAlive() && !UIScreenManager::Instance()->ActiveScreens().empty();
  // While the screen takes no taps (a fight, a message flying by), the round through the menus waits: a bar button
  // tapped then does nothing.
  const bool blocked = UIScreenManager::IsAlive() && UIScreenManager::Instance()->ClickBlockerActive();
  if (!pendingSteps.empty() && !blocked && (menuOpen || pendingSteps.front() == ITEMS_MENU)) return LookAround(items);
  if (auto spot = Buy(items)) return spot;
  if (auto spot = TakeWhatIsOffered(items)) return spot;
  if (RevealOffer(items)) return std::nullopt;
  if (blocked) return Wall();
  // Back at the game, a player looks round the menus before firing the bar: what the abilities bring in may summon a
  // fight that would hold the round off for minutes.
  // Sideways the menu stands beside the wall, and the bar in view below it.
  if ((!menuOpen || UIHUDController::WallInView()) && lastTour > 0) {
    if (auto spot = FireAbility(items)) return spot;
  }
  if (auto spot = LookAround(items)) return spot;
  // The wall is out of reach while a menu covers it; sideways the menus stand beside it.
  if (menuOpen && !UIHUDController::WallInView()) return std::nullopt;
  return Wall();
}

FightMove AutoPlayer::Fight() {
  const CameraComponent* camera = CameraComponent::Main();
  const BossScript* fight = BossControllerNew::IsAlive() ? BossControllerNew::Instance()->GetCurrentBoss() : nullptr;
  NoteFightOutcome(fight);
  if (!fight) landedFirstTap = false;
  if (!camera || !fight) return {};
  if (carelesslyFighting && landedFirstTap) return FumbleFight(*fight, *camera, Vec2(hands.window()));
  FightMove move = PlayFight(*fight, *camera, Vec2(hands.window()));
  if (move.tap || !move.strokes.empty()) landedFirstTap = true;
  return move;
}

void AutoPlayer::NoteFightOutcome(const BossScript* fight) {
  if (fight && fightBoss.empty()) {
    fightBoss = fight->BossDataObj ? fight->BossDataObj->id : "a boss";
    fightStart = hands.now();
    fightWins = RecordsController::GetIntRecord(Record::BossWins);
  } else if (!fight && !fightBoss.empty()) {
    const bool won = RecordsController::GetIntRecord(Record::BossWins) > fightWins;
    Log::Info("autoplay: {} the fight with {} after {:.0f} s", won ? "wins" : "loses", fightBoss,
              hands.now() - fightStart);
    fightBoss.clear();
  }
}

void AutoPlayer::NoticePopups() {
  std::erase_if(seenPopups, [](const Ref<UISimplePopup>& popup) { return !popup; });
  std::erase_if(askedPopups, [](const Ref<UISimplePopup>& popup) { return !popup; });
  for (UISimplePopup* popup : ShownPopups()) {
    if (std::ranges::find(seenPopups, popup) != seenPopups.end()) continue;
    seenPopups.emplace_back(popup);
    if (tappedLastDecision) askedPopups.emplace_back(popup);
  }
}

std::optional<Vec2> AutoPlayer::DeclinePopup(const std::vector<CanvasQuery::Item>& items) {
  const std::vector<UISimplePopup*> popups = ShownPopups();
  if (popups.empty() || !IsQuestion(*popups.back())) return std::nullopt;
  UISimplePopup& popup = *popups.back();
  if (Asked(popup)) {
    // Its own question is answered as it was meant, by the offers, when its yes is one of them.
    const auto yes = std::ranges::find_if(
        items, [&](const CanvasQuery::Item& item) { return item.object == &popup.OkButton().Object(); });
    if (yes != items.end() && std::ranges::any_of(OFFERS, [&](std::string_view offer) { return Names(*yes, offer); })) {
      return std::nullopt;
    }
  }
  for (const CanvasQuery::Item& item : items) {
    if (item.object != &popup.cancelButton()) continue;
    if (auto spot = SpotOf(item)) {
      Log::Info("autoplay: declines \"{}\"", popup.titleText().Text());
      return spot;
    }
  }
  return std::nullopt;
}

std::optional<Vec2> AutoPlayer::PutOffPrompts(const std::vector<CanvasQuery::Item>& items) {
  if (!UIScreenManager::IsAlive()) return std::nullopt;
  // The rating and the question whether to be reminded are both put off.
  for (const std::string& name : {UIRatePopup::ScreenName, UIPushNotifPopup::ScreenName}) {
    const UIScreen* prompt = UIScreenManager::Instance()->GetActiveScreen(name);
    if (!prompt) continue;
    for (const CanvasQuery::Item& item : items) {
      if (!item.object || !IsInside(*item.object, prompt->Object()) || item.object->Name() != "NotNow") continue;
      if (auto spot = SpotOf(item)) {
        Log::Info("autoplay: puts {} off", name);
        return spot;
      }
    }
  }
  return std::nullopt;
}

std::optional<Vec2> AutoPlayer::LeaveCreator(const std::vector<CanvasQuery::Item>& items) const {
  if (!PickaxeCreatorController::IsEditorOpen()) return std::nullopt;
  for (std::string_view name : {"ClosePanel", "CloseCreator"}) {
    for (const CanvasQuery::Item& item : items) {
      if (!item.object || item.object->Name() != name) continue;
      if (auto spot = SpotOf(item)) return spot;
    }
  }
  return std::nullopt;
}

bool AutoPlayer::Asked(const UISimplePopup& popup) const {
  return std::ranges::any_of(askedPopups, [&](const Ref<UISimplePopup>& asked) { return asked == &popup; });
}

bool AutoPlayer::InQuestionNotAsked(const GameObject& control) const {
  return std::ranges::any_of(ShownPopups(), [&](UISimplePopup* popup) {
    return IsQuestion(*popup) && !Asked(*popup) && IsInside(control, popup->Object());
  });
}

void AutoPlayer::JudgeLastPurchase() {
  if (lastPurchase.empty()) return;
  // A question that the purchase asked is answered first.
  if (!askedPopups.empty()) return;
  const std::string purchase = std::exchange(lastPurchase, {});
  if (!NothingBought(heldBeforePurchase, Holdings())) {
    refusals.erase(purchase);
    return;
  }
  if (++refusals[purchase] < PURCHASE_PATIENCE) return;
  Log::Info("autoplay: {} buys nothing; leaving it alone for a while", purchase);
  refusals.erase(purchase);
  refusedUntil[purchase] = hands.now() + REFUSED_REST;
}

std::optional<Vec2> AutoPlayer::FollowFinger(const std::vector<CanvasQuery::Item>& items) {
  UIFTEFinger* finger = ShownFinger();
  if (!finger || !finger->RootTransform) return std::nullopt;
  const Vec2i window = hands.window();
  const Vec3 tipOnScreen = finger->RootTransform->GetTransform().Position();
  const Vec2 tip(tipOnScreen.x, static_cast<float>(window.y) - tipOnScreen.y);
  // A finger that names the control it points at asks for a press of that control, wherever beside it its tip
  // stands. One given only a point asks for a tap at its tip: the smallest control round the tip takes it.
  const CanvasQuery::Item* target = nullptr;
  if (const GameObject* named = finger->Target()) {
    const auto found = std::ranges::find_if(
        items, [named](const CanvasQuery::Item& item) { return item.isControl && item.object == named; });
    if (found != items.end()) target = &*found;
  }
  if (!target) {
    for (const CanvasQuery::Item& item : items) {
      if (!item.isControl || IsInside(*item.object, finger->Object())) continue;
      Rect area = item.area;
      area.x -= 4;
      area.y -= 4;
      area.width += 8;
      area.height += 8;
      if (!area.Contains(tip)) continue;
      if (!target || item.area.width * item.area.height < target->area.width * target->area.height) target = &item;
    }
  }
  Vec2 spot = target ? target->area.Center() : tip;
  spot = glm::clamp(spot, Vec2(1), Vec2(window) - Vec2(1));
  // A message popup over what the finger points at is seen to first; the finger waits behind it.
  if (CoveredByPopup(spot, target ? target->object : nullptr)) return std::nullopt;
  // A control the finger names that takes no press while a screen is open over it (the header under the furnace's
  // picker) waits for that screen to be done with and closed, as a player finishes there first.
  if (target && !Pointers::PressTarget(spot)) return std::nullopt;
  if (glm::distance(spot, lastFingerSpot) >= 2) {
    fingerRepeats = 0;
    lastFingerSpot = spot;
  }
  if (hands.now() < ignoreFingerUntil) return std::nullopt;
  if (++fingerRepeats > FINGER_PATIENCE) {
    // Whatever the step waits for, more taps here will not bring it; it is tried again now and then.
    Log::Info("autoplay: the finger at {:.0f},{:.0f} does not move on; playing on", spot.x, spot.y);
    fingerRepeats = 0;
    ignoreFingerUntil = hands.now() + FINGER_REST;
    return std::nullopt;
  }
  return spot;
}

std::optional<Vec2> AutoPlayer::Buy(const std::vector<CanvasQuery::Item>& items) {
  for (const CanvasQuery::Item& item : items) {
    if (!item.isControl || !item.interactable) continue;
    // The hit test costs most, so it comes last.
    kit::PriceButton* price = PriceOf(*item.object);
    if (!price || !price->IsAffordable() || RunicRowOutOfReach(item.name) || BossWaitNotWorthTheDust(item.name) ||
        BossWaitSkipLeftAlone(item.name) || BlockSyncChestWaiting(item.name) || SavingForPrestige(item.name)) {
      continue;
    }
    if (const auto refused = refusedUntil.find(item.name);
        refused != refusedUntil.end() && hands.now() < refused->second) {
      continue;
    }
    const std::optional<Vec2> spot = SpotOf(item);
    if (!spot) continue;
    Log::Info("autoplay: buys {}", item.name);
    lastPurchase = item.name;
    heldBeforePurchase = Holdings();
    return spot;
  }
  return std::nullopt;
}

bool AutoPlayer::LookAtChestResult() {
  ChestAnimationNew* scene =
      ChestController::IsAlive() ? ChestController::Instance()->CurrentChestAnimation() : nullptr;
  if (!scene) return false;
  if (scene->IntroComplete && !scene->LidOpen() && chestLookedAt.Get() != scene) {
    chestLookedAt = scene;
    return true;
  }
  if (!scene->DropFinished || resultLookedAt.Get() == scene) return false;
  resultLookedAt = scene;
  return true;
}

std::optional<Vec2> AutoPlayer::TakeWhatIsOffered(const std::vector<CanvasQuery::Item>& items) {
  // An opening chest wants taps until it gives up its contents.
  for (const CanvasQuery::Item& item : items) {
    if (item.name != CHEST_TAP) continue;
    if (auto spot = SpotOf(item)) return spot;
  }
  // A chest in a slot opens its popup, which offers the unlock.
  for (const CanvasQuery::Item& item : items) {
    if (!item.name.starts_with(CHEST_SLOT) || item.text.find(EMPTY_SLOT) != std::string::npos) continue;
    if (!item.object || !ChestWorthATap(*item.object)) continue;
    const std::optional<Vec2> spot = SpotOf(item);
    if (!spot || ++offeredTaps[item.name] > OFFER_PATIENCE) continue;
    Log::Info("autoplay: taps {}", item.name);
    return spot;
  }
  // What each item names of the offers, read once: they are looked for one after the other down the whole list.
  std::vector<uint32_t> named(items.size());
  for (size_t index = 0; index < items.size(); ++index) named[index] = OffersNamed(items[index]);
  for (size_t offer = 0; offer < OFFERS.size(); ++offer) {
    const std::string_view wanted = OFFERS[offer];
    // Travel goes to the newest place, the lowest on the map.
    const bool lastFirst = std::string_view(wanted) == "Travel";
    for (size_t index = 0; index < items.size(); ++index) {
      const size_t at = lastFirst ? items.size() - 1 - index : index;
      const CanvasQuery::Item& item = items[at];
      // The lowest place already being where the player digs, there is nowhere newer to go.
      if (lastFirst && item.isControl && item.name.starts_with(TRAVEL_PREFIX) && Names(item, HERE)) break;
      // A menu's tab may share an offer's word ("Prestige"); tabs are for the round through the menus. A question
      // it did not ask is never answered yes.
      if (!(named[at] & (1u << offer)) || item.name.starts_with(TAB) || InQuestionNotAsked(*item.object)) continue;
      const std::optional<Vec2> spot = SpotOf(item);
      // The lowest place may lie below the fold of the map, where the round through the menus scrolls to it; a
      // place above it is not where to go.
      if (!spot && lastFirst) break;
      if (!spot) continue;
      if (PriceOutOfReach(item) || !ChestWorthATap(*item.object)) continue;
      // The prestige button is there before it can be paid; a player reads what it asks and comes back later.
      if (std::string_view(wanted) == "Prestige" && !CanPrestige()) continue;
      if (std::string_view(wanted) == "Ascend" && !AscensionController::CanAscend()) continue;
      if (++offeredTaps[item.name] > OFFER_PATIENCE) continue;
      Log::Info("autoplay: takes {}", wanted);
      return spot;
    }
  }
  return std::nullopt;
}

std::optional<Vec2> AutoPlayer::FireAbility(const std::vector<CanvasQuery::Item>& items) {
  if (!AbilityController::IsAlive() || AbilityController::Instance()->abilityUseDisabled) return std::nullopt;
  std::vector<Ability*> bar;
  std::vector<std::pair<const CanvasQuery::Item*, Ability*>> slots;
  for (const CanvasQuery::Item& item : items) {
    if (!item.isControl || !item.object) continue;
    Ability* ability = AbilityOfSlot(*item.object);
    if (!ability || !ability->IsUnlocked()) continue;
    bar.push_back(ability);
    slots.emplace_back(&item, ability);
  }
  for (int order = 0; order <= FiringOrder(AbilityType::Reload); ++order) {
    for (const auto& [item, ability] : slots) {
      if (FiringOrder(ability->Entity().abilityType) != order) continue;
      if (hands.now() < abilityRestUntil[item->name] || !WorthFiring(*ability, bar)) continue;
      const std::optional<Vec2> spot = SpotOf(*item);
      if (!spot) continue;
      abilityRestUntil[item->name] = hands.now() + ABILITY_REST;
      Log::Info("autoplay: fires {}", ability->Entity().id);
      return spot;
    }
  }
  return std::nullopt;
}

std::optional<Vec2> AutoPlayer::LookAround(const std::vector<CanvasQuery::Item>& items) {
  const auto tapNamed = [&](std::string_view wanted) -> std::optional<Vec2> {
    for (const CanvasQuery::Item& item : items) {
      if (!Names(item, wanted)) continue;
      if (auto spot = SpotOf(item, wanted == UPGRADE)) return spot;
    }
    return std::nullopt;
  };
  const bool menuOpen = UIScreenManager::IsAlive() && !UIScreenManager::Instance()->ActiveScreens().empty();
  if (!menuOpen && !pendingSteps.empty() && pendingSteps.front() == ITEMS_MENU) {
    if (auto spot = tapNamed(ITEMS_MENU)) {
      pendingSteps.pop_front();
      stepWaits = 0;
      return spot;
    }
    if (++stepWaits <= REOPEN_PATIENCE) return std::nullopt;
    Log::Info("autoplay: finds no {} to tap", ITEMS_MENU);
    stepWaits = 0;
    pendingSteps.clear();
  }
  if (menuOpen) {
    // A short list folds the parts that are only read above it at rest (the tabs stay put): a player looking for a
    // button draws the list down to bring them back before the stop's steps.
    if (!pendingSteps.empty() && pulls < PULL_PATIENCE && PullFoldedList()) {
      ++pulls;
      return std::nullopt;
    }
    while (!pendingSteps.empty()) {
      // The menu stayed open after all.
      if (pendingSteps.front() == ITEMS_MENU) {
        pendingSteps.pop_front();
        continue;
      }
      const std::string step = pendingSteps.front();
      if (step == SCROLL_TO_START || step == SCROLL_TO_NEWEST) {
        // Only the map's list is dragged: before the map opens to the player, another menu may be up instead.
        const bool onMap = std::ranges::any_of(items, [](const CanvasQuery::Item& item) {
          return item.isControl && item.name.starts_with(TRAVEL_PREFIX);
        });
        if (!onMap) {
          pendingSteps.pop_front();
          return std::nullopt;
        }
        const CanvasQuery::Item* newest = step == SCROLL_TO_NEWEST ? NewestPlace(items) : nullptr;
        const std::optional<Vec2> spot = newest ? SpotOf(*newest) : std::nullopt;
        if (!spot && ++stepWaits <= SCROLL_PATIENCE && ScrollOn(step == SCROLL_TO_NEWEST)) return std::nullopt;
        stepWaits = 0;
        pendingSteps.pop_front();
        // The list may coast on after a drag: what it brought into view is tapped at once. The place the player
        // digs in already needs no travel.
        if (!spot || newest->name == std::string(TRAVEL_PREFIX) + SaveData::Instance().activeBiomeID ||
            PriceOutOfReach(*newest)) {
          return std::nullopt;
        }
        Log::Info("autoplay: takes {}", newest->name);
        return spot;
      }
      if (step.starts_with(HELD)) {
        const PickaxeData* active = PickaxeController::ActivePickaxe();
        if (active && active->id == std::string_view(step).substr(HELD.size())) {
          pendingSteps.pop_front();
          stepWaits = 0;
          continue;
        }
        if (++stepWaits <= SWITCH_PATIENCE) return std::nullopt;
        // The switch was refused (a power is running): the upgrade would go to the wrong pickaxe. The next round
        // tries again; the pickaxes after it are seen to now.
        Log::Info("autoplay: finds {} not in hand", step.substr(HELD.size()));
        stepWaits = 0;
        pendingSteps.pop_front();
        DropPickaxeSteps();
        continue;
      }
      // A screen that stays up once its choice is made (the furnace's block picker) is closed by its own cross, and
      // only while it is the one on top: the cross of the menu under it would close the menu instead.
      if (step.starts_with(CLOSE_SCREEN)) {
        pendingSteps.pop_front();
        stepWaits = 0;
        const UIScreen* top = UIScreenManager::Instance()->GetActiveScreen();
        if (!top || top->Object().Name() != std::string_view(step).substr(CLOSE_SCREEN.size())) continue;
        for (const CanvasQuery::Item& item : items) {
          if (item.name == "Close" && IsInside(*item.object, top->Object())) {
            if (auto spot = SpotOf(item)) return spot;
          }
        }
        continue;
      }
      // A header is only tapped to unfold what the next step needs, and never while its group is open: the picker
      // opens the biome being mined by itself and scrolls to it, and a tap then would fold it shut again. The next
      // step waits for the group's cells, dragging the list when they lie out of view.
      if (step.starts_with("GroupHeader-") && pendingSteps.size() > 1 &&
          (tapNamed(pendingSteps[1]) || std::ranges::any_of(items, [&](const CanvasQuery::Item& item) {
             const UIBlockBiomeGroup* group =
                 item.name == step ? item.object->GetComponentInParent<UIBlockBiomeGroup>() : nullptr;
             return group && group->isExpanded();
           }))) {
        pendingSteps.pop_front();
        stepWaits = 0;
        continue;
      }
      // A shut tab in view (the furnace's before the furnace is found) closes the rest of the stop: what follows it
      // lies behind that tab. A tap on it would only bring up a toast saying what opens it.
      if (step.starts_with(TAB) && std::ranges::any_of(items, [&](const CanvasQuery::Item& item) {
            return Names(item, step) && ShutTab(item);
          })) {
        Log::Info("autoplay: finds {} closed", step);
        stepWaits = 0;
        pendingSteps.clear();
        break;
      }
      // The block picker scrolls by itself to the biome being mined as it opens: a cell is tapped once the list has
      // come to rest, where it stood at the last look, or the tap lands on the cell that has slid under it.
      if (step.starts_with(BLOCK_CELL)) {
        const auto cell = std::ranges::find_if(items, [&](const CanvasQuery::Item& item) { return Names(item, step); });
        const std::optional<Rect> seen = cell == items.end() ? std::nullopt : std::optional<Rect>(cell->area);
        const bool moving = seen && (!lastCellArea || glm::distance(seen->Center(), lastCellArea->Center()) >= 1);
        lastCellArea = seen;
        if (moving && ++stepWaits <= SCROLL_PATIENCE) return std::nullopt;
      }
      if (auto spot = tapNamed(step)) {
        lastCellArea.reset();
        pendingSteps.pop_front();
        stepWaits = 0;
        return spot;
      }
      // What the last tap opened may still be on its way in.
      if (++stepWaits <= STEP_PATIENCE) return std::nullopt;
      // What the stop needs may lie out of view in the open list or popup (a pickaxe or an ability of a long list;
      // sideways, where a short page scrolls as a whole, the upgrade button or the slots above it, or a popup's
      // buttons): the list is dragged on to its end, then back to its start, as a player looks for it. Tabs stand
      // above every list.
      const bool inList = !step.starts_with(TAB);
      if (inList && stepWaits <= STEP_PATIENCE + 2 * SCROLL_PATIENCE) {
        if (ScrollOn(scrollingOn)) return std::nullopt;
        scrollingOn = !scrollingOn;
        if (ScrollOn(scrollingOn)) return std::nullopt;
      }
      stepWaits = 0;
      Log::Info("autoplay: finds no {} to tap", step);
      pendingSteps.pop_front();
      // What was to be done with that pickaxe would go to the one in hand, and a slot tapped with no ability chosen
      // only says it holds nothing.
      if (step.starts_with(PICKAXE_CELL)) DropPickaxeSteps();
      if (step.starts_with(ABILITY_CELL)) {
        while (!pendingSteps.empty() && !pendingSteps.front().starts_with(ABILITY_CELL)) pendingSteps.pop_front();
      }
    }
    // A tutorial's step over a menu that goes on at a tap anywhere.
    if (auto spot = tapNamed("ClickArea")) return spot;
    // Sideways a menu of the bar stays beside the wall, with nothing to close it: the round goes on from the bar.
    if (!UIHUDController::WallInView()) {
      for (const char* closer : CLOSERS) {
        if (auto spot = tapNamed(closer)) return spot;
      }
      // Sideways a screen may stay up beside the wall with no closer at all (the runic store after its gift): the
      // bar's next menu takes its place.
      if (!Input::IsLandscape()) return std::nullopt;
    }
  }
  // Back at the main view, or beside it: on to the next stop, or a rest until the next round.
  if (tourStep == 0 && hands.now() - lastTour < TOUR_EVERY) return std::nullopt;
  if (tourStep == 0) {
    lastTour = hands.now();
    offeredTaps.clear();
    revealDrags = 0;
  }
  const Stop& stop = TOUR.at(tourStep);
  tourStep = (tourStep + 1) % static_cast<int>(TOUR.size());
  pendingSteps = StepsOf(stop.visit);
  pulls = 0;
  return tapNamed(stop.menu);
}

bool AutoPlayer::RevealOffer(const std::vector<CanvasQuery::Item>& items) {
  UIScreen* top = UIScreenManager::IsAlive() ? UIScreenManager::Instance()->GetActiveScreen() : nullptr;
  if (top != revealingIn.Get()) {
    revealingIn = top;
    revealDrags = 0;
  }
  if (!top || revealDrags >= REVEAL_PATIENCE) return false;
  const GameObject* offer = OfferOutOfView(top->Object(), items);
  if (!offer) return false;
  ++revealDrags;
  // The offers of a popup stand at its foot: its body is dragged up to bring them into view. A price in a list may
  // lie above its view as well, once the list was dragged on past it: the list is dragged back down to it.
  if (ScrollOn(!AboveItsView(*offer))) return true;
  Log::Info("autoplay: cannot bring {} into view", offer->Name());
  revealDrags = REVEAL_PATIENCE;
  return false;
}

void AutoPlayer::DropPickaxeSteps() {
  while (!pendingSteps.empty() && !pendingSteps.front().starts_with(PICKAXE_CELL)) pendingSteps.pop_front();
}

bool AutoPlayer::ScrollOn(bool towardsEnd) {
  ScrollView* longest = nullptr;
  Rect longestArea;
  const float screenHeight = Canvases::ScreenSize().y;
  for (ScrollView* scroll : World::Get().FindAll<ScrollView>()) {
    // Short enough to fit, a list stands at both ends at once and hides nothing.
    if (!scroll->Object().ActiveInHierarchy() || !scroll->Vertical() || !scroll->Content()) continue;
    const RectTransform& viewport = scroll->Viewport();
    const Rect local = viewport.LocalRect();
    const float position = scroll->NormalizedPosition().y;
    if (scroll->Content()->LocalRect().height <= local.height + 1 ||
        (towardsEnd ? position < 0.01f : position > 0.99f)) {
      continue;
    }
    const Mat4 toScreen = viewport.Object().GetTransform().LocalToWorld();
    const Vec2 low(toScreen * Vec4(local.Min(), 0, 1)), high(toScreen * Vec4(local.Max(), 0, 1));
    const Rect area{std::min(low.x, high.x), screenHeight - std::max(low.y, high.y), std::abs(high.x - low.x),
                    std::abs(high.y - low.y)};
    // A list under another screen, or off the window, is out of reach of a finger: a drag goes to what lies on top
    // where it begins, which must be the list or a row of it. Where another screen's gap (between its cells, say)
    // lies over the list, the list is still out of reach, though nothing there takes a press.
    if (!DragReaches(DragLine(area)[0], *scroll)) continue;
    if (!longest || area.height > longestArea.height) {
      longest = scroll;
      longestArea = area;
    }
  }
  if (!longest) return false;
  // Up the list, the finger shows what lay below; down it, what lay above.
  const std::array<Vec2, 2> line = DragLine(longestArea);
  if (towardsEnd) {
    hands.drag(line[0], line[1]);
  } else {
    hands.drag(line[1], line[0]);
  }
  return true;
}

bool AutoPlayer::PullFoldedList() {
  const float screenHeight = Canvases::ScreenSize().y;
  for (kit::FoldOnScroll* fold : World::Get().FindAll<kit::FoldOnScroll>()) {
    if (!fold->Object().ActiveInHierarchy() || !fold->FoldedAtRest()) continue;
    const auto* scroll = fold->Object().GetComponent<ScrollView>();
    if (!scroll) continue;
    const RectTransform& viewport = scroll->Viewport();
    const Rect local = viewport.LocalRect();
    const Mat4 toScreen = viewport.Object().GetTransform().LocalToWorld();
    const Vec2 low(toScreen * Vec4(local.Min(), 0, 1)), high(toScreen * Vec4(local.Max(), 0, 1));
    const Rect area{std::min(low.x, high.x), screenHeight - std::max(low.y, high.y), std::abs(high.x - low.x),
                    std::abs(high.y - low.y)};
    const std::array<Vec2, 2> line = DragLine(area);
    if (!DragReaches(line[1], *scroll)) continue;
    hands.drag(line[1], line[0]);
    return true;
  }
  return false;
}

std::deque<std::string> AutoPlayer::StepsOf(Visit visit) const {
  switch (visit) {
    case Visit::Store:
      return {"Tab0"};
    case Visit::Pickaxes:
      return {"Tab1"};
    case Visit::Skills:
      return {"Tab1"};
    case Visit::Chests:
      return {};
    case Visit::Biomes:
      // The next place's unlock, and the newest place, are low on the map: below the fold once it grows.
      return {"Tab0", std::string(SCROLL_TO_START), std::string(SCROLL_TO_NEWEST)};
    case Visit::Prestige:
      // Once the prestige level allows it, the player ascends rather than prestige again.
      return {AscensionController::CanAscend() ? "Tab3" : "Tab2"};
    case Visit::Equip:
      return PickaxeSteps();
    case Visit::Abilities:
      return AbilitySteps();
    case Visit::Furnace: {
      const BlockData* wanted = WantedFromFurnace();
      if (!wanted) return {};
      std::deque<std::string> steps{"Tab3"};
      const auto& furnaces = SaveData::Instance().furnaceSaveDatas;
      const auto furnace = furnaces.find(FURNACE);
      if (furnace == furnaces.end() || furnace->second.selectedBlockDataID != wanted->id) {
        steps.push_back("FurnaceOutput");
        // A group's recipes may be folded under its header.
        if (std::string header = FurnaceGroupHeader(*wanted); !header.empty()) steps.push_back(std::move(header));
        steps.push_back("Cell-" + wanted->id);
        steps.push_back(std::string(CLOSE_SCREEN) + "UIFurnaceBlockSelectScreen");
      }
      steps.insert(steps.end(), {"Quantity-max", "FurnaceCraft"});
      return steps;
    }
  }
  return {};
}

std::deque<std::string> AutoPlayer::PickaxeSteps() const {
  // Only what the list shows: the owned pickaxes (a drawn one has no stats of its own to weigh).
  std::vector<PickaxeData*> owned;
  for (const std::string& id : pickaxesOwned) {
    PickaxeData* pickaxe = PickaxeController::GetPickaxe(id);
    if (pickaxe && !pickaxe->isCustomPickaxe && PickaxeController::IsUnlocked(*pickaxe)) owned.push_back(pickaxe);
  }
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  if (owned.empty() || !active) return {};
  // Every owned pickaxe that can rise and be paid for with the blocks at hand: selected, then upgraded. Pickaxes
  // levelled with the same block share what is held. Those levelled with runic dust or picks are left alone: the
  // dust opens chests, and the picks go to the store and the prestige.
  std::deque<std::string> steps{"Tab1"};
  std::map<const BlockData*, int64_t> held;
  std::map<const PickaxeData*, int32_t> levels;
  const PickaxeData* selected = active;
  bool upgraded = false;
  const auto reopen = [&] {
    if (upgraded) steps.insert(steps.end(), {std::string(ITEMS_MENU), "Tab1"});
    upgraded = false;
  };
  for (const PickaxeData* pickaxe : owned) {
    const BlockData* block = PickaxeController::GetPurchaseBlock(*pickaxe);
    if (!block || PickaxeController::IsRunicBlock(block) || !PickaxeController::IsUpgradableNow(*pickaxe)) continue;
    const auto [at, fresh] = held.try_emplace(block, GameData::GetInventoryCount(*block));
    const int32_t rise = UIPickaxeInventoryTab::AffordableBlockLevels(*pickaxe, at->second);
    if (rise <= 0) continue;
    at->second -= static_cast<int64_t>(rise) * PickaxeController::GetBlockCost(*pickaxe);
    levels[pickaxe] = rise;
    Log::Info("autoplay: upgrades {} by {}", pickaxe->id, rise);
    // A tap on the pickaxe already selected would close the menu.
    if (pickaxe != selected) {
      reopen();
      steps.insert(steps.end(), {std::string(PICKAXE_CELL) + pickaxe->id, std::string(HELD) + pickaxe->id});
    }
    selected = pickaxe;
    steps.push_back(std::string(UPGRADE));
    // More than one level affordable, the game asks whether to take them all.
    if (rise > 1) steps.push_back("Yes");
    upgraded = true;
  }
  // Then the one that hits hardest, as it will be after those upgrades; the one held keeps a tie.
  const auto damageOf = [&](const PickaxeData& pickaxe) {
    const auto rise = levels.find(&pickaxe);
    if (rise == levels.end()) return PickaxeController::GetDamage(pickaxe);
    return PickaxeController::_getDamage(pickaxe, PickaxeController::GetLevel(pickaxe) + rise->second);
  };
  const PickaxeData* strongest = active;
  double strongestDamage = damageOf(*active);
  for (const PickaxeData* pickaxe : owned) {
    const double damage = damageOf(*pickaxe);
    if (damage > strongestDamage) {
      strongest = pickaxe;
      strongestDamage = damage;
    }
  }
  if (strongest != selected) {
    reopen();
    Log::Info("autoplay: holds {}, which hits for {:.3g}", strongest->id, strongestDamage);
    steps.push_back(std::string(PICKAXE_CELL) + strongest->id);
  }
  if (steps.size() == 1) return {};
  return steps;
}

std::deque<std::string> AutoPlayer::AbilitySteps() const {
  if (!AbilityController::IsAlive()) return {};
  AbilityController& controller = *AbilityController::Instance();
  std::vector<std::string> empty;
  std::set<const Ability*> held;
  for (const auto& [id, slot] : controller.GetAbilitySlotEquips()) {
    if (!slot.isUnlocked) continue;
    if (const Ability* ability = slot.abilityEquipped.Get()) {
      held.insert(ability);
    } else {
      empty.push_back(id);
    }
  }
  std::vector<const Ability*> waiting;
  for (const Ability* ability : controller.allAbilities) {
    const AbilityEntity& entity = ability->Entity();
    if (ability->IsUnlocked() && !held.contains(ability) && !entity.IsComingSoon && !entity.IsDisabled) {
      waiting.push_back(ability);
    }
  }
  // The abilities in the bar whose next level the cards and picks at hand pay for, unless the picks are kept for the
  // prestige.
  std::vector<std::string> upgrades;
  for (const auto& [id, slot] : controller.GetAbilitySlotEquips()) {
    const Ability* ability = slot.isUnlocked ? slot.abilityEquipped.Get() : nullptr;
    if (!ability || !ability->HaveQuantityToUpgradeUI()) continue;
    if (PrestigeController::IsAlive() && PrestigeController::Instance()->CanPrestigeBiomeRequirement() &&
        SaveData::Instance().currentPicks - ability->GetPicksCostForLevel(ability->RawLevel() + 1) <
            PrestigeController::GetPrestigeCost(PrestigeController::Level())) {
      continue;
    }
    Log::Info("autoplay: upgrades {}", ability->Entity().id);
    upgrades.insert(upgrades.end(), {"Equipped-" + id, "UpgradeAbility", "Close"});
  }
  if ((empty.empty() || waiting.empty()) && upgrades.empty()) return {};
  // The rarest first, as a player puts their best find to use; among equals, the collection's order.
  std::ranges::sort(waiting, [](const Ability* one, const Ability* other) {
    const AbilityEntity &a = one->Entity(), &b = other->Entity();
    return std::tie(b.Rarity, a.sortOrder, a.id) < std::tie(a.Rarity, b.sortOrder, b.id);
  });
  std::deque<std::string> steps{"Tab0"};
  for (size_t index = 0; index < empty.size() && index < waiting.size(); ++index) {
    Log::Info("autoplay: equips {} in {}", waiting[index]->Entity().id, empty[index]);
    steps.insert(steps.end(),
                 {std::string(ABILITY_CELL) + waiting[index]->Entity().id, "UseAbility", "Equipped-" + empty[index]});
  }
  steps.insert(steps.end(), upgrades.begin(), upgrades.end());
  return steps;
}

Vec2 AutoPlayer::Wall() const {
  const Vec2 window(hands.window());
  const Vec2 usual = (window.x > window.y ? WALL_LANDSCAPE : WALL_PORTRAIT) * window;
  // A card over the wall (a power's timer, a tutorial's banner, the chest tracker sideways) takes the taps that land
  // on it: a player taps the wall where it shows, lower or to one side.
  constexpr std::array<Vec2, 5> ASIDE{Vec2(0), Vec2(0, 0.08f), Vec2(0, 0.16f), Vec2(0.2f, 0.16f), Vec2(-0.2f, 0.16f)};
  const CameraComponent* camera = CameraComponent::Main();
  const TapClickArea* wall = TapClickArea::Instance.Get();
  const Collider* face = wall ? wall->Object().GetComponent<Collider>() : nullptr;
  if (!camera || !face) return usual;
  for (const Vec2& aside : ASIDE) {
    const Vec2 spot = usual + aside * window;
    // The wall takes no tap that any of the screens' graphics takes, a caption or a card as much as a button.
    if (Pointers::HitTest(spot)) continue;
    const std::optional<RaycastHit> hit = Physics::Raycast(camera->PointerRay(spot));
    if (hit && hit->collider == face) return spot;
  }
  return usual;
}

void AutoPlayer::Spent() {
  const double now = hands.now();
  if (lastSpent >= 0 && now - lastSpent > longestIdle) {
    longestIdle = now - lastSpent;
    longestIdleEnd = now;
  }
  lastSpent = now;
}

void AutoPlayer::Milestone(const std::string& what, bool quiet) {
  if (!reached.insert(what).second || quiet) return;
  note(fmt::format("{} {}", Stamp(hands.now()), what));
}

void AutoPlayer::CheckMilestones() {
  // While the game loads, the save is not the player's yet.
  if (World::Get().ActiveScene().Name() != SceneController::DefaultMainSceneName) return;
  // What the save held at the first look was reached before this play: it is taken in without a word.
  const bool quiet = !watching;
  watching = true;
  const SaveData& save = SaveData::Instance();
  // A tap on an offer may do nothing (a chest not ready yet); only what the save shows counts as spent.
  const double progress = Progress();
  if (progress != lastProgress) {
    if (lastProgress >= 0) Spent();
    lastProgress = progress;
  }
  const int items = OwnedItems();
  if (items > 0) Milestone("first gear", quiet);
  // What is owned, done or unlocked stays so in these lists: an entry taken in once is not looked up in them again.
  const auto& pickaxes = PickaxeEntries(save);
  if (PickaxeList().Finds() != pickaxeFinds) {
    pickaxeFinds = PickaxeList().Finds();
    pickaxeEntriesOwned.clear();
  }
  for (const auto* pickaxe : pickaxes) {
    if (pickaxe->second.level > 0 && pickaxeEntriesOwned.insert(pickaxe).second) {
      pickaxesOwned.insert(pickaxe->first);
    }
  }
  if (pickaxesOwned.size() >= 2) Milestone("second pickaxe", quiet);
  if (const TutorialManagerData* tutorials = TutorialManagerData::Instance()) {
    for (const auto& tutorial : tutorials->tutorialEntities) {
      if (!tutorial.Get() || tutorialsTakenIn.contains(tutorial.Get()) || !tutorial->IsUnlocked()) continue;
      tutorialsTakenIn.insert(tutorial.Get());
      if (tutorialsDone.insert(tutorial->id).second) Milestone("tutorial " + tutorial->id + " done", quiet);
    }
  }
  if (const BiomeManagerData* biomes = BiomeManagerData::Instance()) {
    for (const auto& biome : biomes->biomeDataCollection) {
      if (!biome.Get() || biomesTakenIn.contains(biome.Get())) continue;
      const auto saved = save.biomeSaveDatas.find(biome->id);
      if (saved == save.biomeSaveDatas.end() || saved->second.unlockedAmount <= 0) continue;
      biomesTakenIn.insert(biome.Get());
      if (biomesUnlocked.insert(biome->id).second) Milestone("biome " + biome->id + " unlocked", quiet);
    }
  }
  if (save.prestigeLevel > 0) Milestone("first prestige", quiet);
  if (save.ascensionLevel > ascensions && ascensions >= 0) {
    Milestone(fmt::format("ascension {}", save.ascensionLevel), false);
  }
  // The very first has its own line above; after an ascension the levels count again from 1.
  if (save.prestigeLevel > std::max(prestiges, save.ascensionLevel > 0 ? 0 : 1) && prestiges >= 0) {
    Milestone(save.ascensionLevel > 0
                  ? fmt::format("prestige {} of ascension {}", save.prestigeLevel, save.ascensionLevel)
                  : fmt::format("prestige {}", save.prestigeLevel),
              false);
  }
  prestiges = save.prestigeLevel;
  ascensions = save.ascensionLevel;
}
