#include "ui/hud/UIHUDController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "abilities/ui/UIAbilityScreen.h"
#include "abilities/ui/UIStatusEffectController.h"
#include "chests_bosses/chests/ChestController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/currencies/ui/UIRunicCount.h"
#include "economy/inbox/ui/UIInboxScreen.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "events/ui/UISeasonalScreens.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/GameManagerData.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "game/store/GearStoreManager.h"
#include "game/store/StoreItemAvailablePip.h"
#include "mining/BiomeData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeCosts.h"
#include "mining/biomes/special/RududozeStateManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerGUI.h"
#include "platform/cta/UICTAController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/hud/UIAlertPip.h"
#include "ui/hud/UIBlockName.h"
#include "ui/hud/UINextGoal.h"
#include "ui/hud/UIPickCount.h"
#include "ui/kit/MenuBar.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/mainGUI.h"

namespace {

/// The header folds to one line of buttons sideways, where the wall beside the menus is as tall as the screen is
/// short: the picks stand over the picks per second between the mailbox and the runic counter, a size smaller, and the
/// menus below gain the line they freed.
class HeaderFold : public Component {
 public:
  Ref<GameObject> header, lines, counts;
  Ref<Label> picks;

 protected:
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply() {
    const Vec2 screen = Canvases::ScreenSize();
    const int wide = screen.x > screen.y ? 1 : 0;
    if (wide == applied || !header || !lines || !counts || !picks) return;
    applied = wide;
    const bool landscape = wide != 0;
    kit::Fix(*header, {0, Theme::HeaderHeightFor(landscape)}, {1, 0});
    GameObject& label = picks->Object();
    label.SetParent(landscape ? counts.Get() : lines.Get(), false);
    label.SetSiblingIndex(0);
    kit::Fix(label, {0, -1}, {1, -1});
    TextStyle style = picks->Style();
    style.size = style.maxSize = Theme::Text(landscape ? TextRole::Heading : TextRole::Hero).size;
    style.wrap = !landscape;
    picks->SetStyle(style);
  }

  int applied = -1;
};

/// A gain of runic dust this large or larger counts up on the counter.
constexpr double RUNIC_JUMP = 1;
/// How much larger the open menu's picture stands, and how quickly it grows into it (a share of the way a second).
constexpr float OPEN_MENU_SCALE = 1.15f, OPEN_MENU_GROWTH = 12;

/// The six menus in bar order, with the bit that disables each, the screen that each opens and what a tap on it says
/// while it is disabled. The menus are disabled only while the first lessons run, and each opens at a step of them.
struct Menu {
  UIHUDController::MenuButtonDisabledState bit;
  const char* screen;
  const char* shutReason;
};
constexpr std::array<Menu, 6> MENUS{{
    {UIHUDController::Inventory, "InventoryMenu", "MENUS/ItemsShut"},
    {UIHUDController::Store, "StoreScreen", "MENUS/StoreShut"},
    {UIHUDController::Player, "PlayerEquipMenu", "MENUS/HeroShut"},
    {UIHUDController::Chest, "ChestScreen", "MENUS/ChestsShut"},
    {UIHUDController::Biome, "BiomeScreen", "MENUS/MapShut"},
    {UIHUDController::Settings, "SocialScreen", "MENUS/MoreShut"},
}};

/// The mailbox at the start of the income line, with the dot that lights while a reward waits.
void BuildInboxButton(kit::Stack& line) {
  Button& inbox = line.Button(kit::Literal(""), Callback<>(&UIHUDController::OpenInbox), Tone::Panel, "ui/inbox");
  inbox.Object().SetName("InboxButton");
  kit::PictureAlone(inbox);
  kit::Badge& dot = kit::AddBadge(inbox.Object());
  dot.SetCount(-1);
  dot.Object().SetActive(false);
  inbox.Object().AddComponent<UIAlertPip>().targetGO = dot.Object();
}

/// The pickaxes that `block` may buy or level, in or out of their season, in list order: those whose price may be in
/// it. Worked out again when the content changes, as one list sorted by block, made in one go: a welcome back asks
/// for it with every kind of block it pays, the first time in the very frame that pays.
std::span<PickaxeData* const> PickaxesPaidIn(const BlockData& block) {
  struct Price {
    const BlockData* block;
    size_t order;
    PickaxeData* pickaxe;
  };
  static std::vector<const BlockData*> blocks;
  static std::vector<PickaxeData*> pickaxes;
  static uint64_t builtAt = 0;
  static const PickaxeControllerData* builtFrom = nullptr;
  const PickaxeControllerData* config = PickaxeControllerData::Instance();
  if (const uint64_t now = internal::Generation(); now != builtAt || config != builtFrom) {
    builtAt = now;
    builtFrom = config;
    std::vector<Price> prices;
    for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
      const std::array<const BlockData*, 3> paidIn{
          pickaxe->currencyBlockData.Get(), pickaxe->seasonCurrencyBlockData.Get(), pickaxe->upgradeBlockData.Get()};
      for (size_t i = 0; i < paidIn.size(); ++i) {
        const bool seen = std::find(paidIn.begin(), paidIn.begin() + static_cast<ptrdiff_t>(i), paidIn[i]) !=
                          paidIn.begin() + static_cast<ptrdiff_t>(i);
        if (paidIn[i] && !seen) prices.push_back({paidIn[i], prices.size(), pickaxe});
      }
    }
    std::ranges::sort(prices, [](const Price& a, const Price& b) {
      return a.block != b.block ? std::less<const BlockData*>{}(a.block, b.block) : a.order < b.order;
    });
    blocks.clear();
    pickaxes.clear();
    for (const Price& price : prices) {
      blocks.push_back(price.block);
      pickaxes.push_back(price.pickaxe);
    }
  }
  const auto [first, last] = std::ranges::equal_range(blocks, &block, std::less<const BlockData*>{});
  return {pickaxes.data() + (first - blocks.begin()), static_cast<size_t>(last - first)};
}

}  // namespace

void HUDButtonHighlight::SetHighlight(bool turnOn) {
  if (turnOn == highlightOn) return;
  // The open menu's picture stands a little larger than the others, growing into it and shrinking back.
  if (auto* grow = buttonImage ? buttonImage->Object().GetComponent<ScaleOverTime>() : nullptr) {
    grow->targetScale = Vec3(turnOn ? OPEN_MENU_SCALE : 1);
  }
  if (turnOn && outlineRoot) outlineRoot->SetActive(true);
  UpdateShieldState();
  if (!turnOn && outlineRoot) outlineRoot->SetActive(false);
  highlightOn = turnOn;
}

void HUDButtonHighlight::UpdateShieldState() {
  if (!hasEliteSprites || !buttonImage) return;
  const HUDShieldIconConfig* look = RududozeStateManager::GetHUDShieldIconConfig();
  if (!look) return;
  const Picture& picture = useEliteSprites ? look->eliteSprite : look->defaultSprite;
  if (!picture.Name().empty()) buttonImage->SetSprite(kit::PictureOf(picture.Name()));
}

void HUDButtonHighlight::UpdateEliteSpriteStatus() {
  useEliteSprites = hasEliteSprites && EliteSubController::ShowSubscribedUI();
  // Flipped first, so that setting the old state again does the whole work with the new pictures.
  const bool wasOn = highlightOn;
  highlightOn = !wasOn;
  SetHighlight(wasOn);
}

void HUDButtonHighlight::Start() {
  if (hasEliteSprites) {
    EliteSubController::OnSubStatusChanged -= {this, &HUDButtonHighlight::UpdateEliteSpriteStatus};
    EliteSubController::OnSubStatusChanged += {this, &HUDButtonHighlight::UpdateEliteSpriteStatus};
  }
  UpdateEliteSpriteStatus();
}

void HUDButtonHighlight::OnDestroy() {
  EliteSubController::OnSubStatusChanged -= {this, &HUDButtonHighlight::UpdateEliteSpriteStatus};
}

void UIHUDController::Awake() {
  if (Instance && Instance.Get() != this) {
    Destroy(Object());
    return;
  }
  Instance = *this;
  // The save is loaded before the main scene is built, and its controllers are built over it.
  marksSave = SaveData::HasInstance() ? &SaveData::Instance() : nullptr;
  sceneSave = marksSave;
  Recolour();
}

void UIHUDController::Start() { StartRoutine(SubscribeNextFrame()); }

Routine UIHUDController::SubscribeNextFrame() {
  co_await Wait::NextFrame();
  UIScreenManager& screens = *UIScreenManager::Instance();
  screens.OnScreenChange -= {this, &UIHUDController::UpdateHighlights};
  screens.OnScreenChange += {this, &UIHUDController::UpdateHighlights};
  SubscribeCallsToAction();
  GUIextensions::ScreenRescaled -= {this, &UIHUDController::LandscapeStartScreenCheck};
  GUIextensions::ScreenRescaled += {this, &UIHUDController::LandscapeStartScreenCheck};
  SaveSystem::LoadCompletedEvent -= {this, &UIHUDController::LoadCompleted};
  SaveSystem::LoadCompletedEvent += {this, &UIHUDController::LoadCompleted};
  UpdateHighlights("", false);
  StartRoutine(DelayedUpdate());
  LandscapeStartScreenCheck();
}

void UIHUDController::SubscribeCallsToAction() {
  UnsubscribeCallsToAction();
  // The controllers belong to the main scene; in another the marks wait for the next load.
  if (ChestController::IsAlive()) {
    ChestController::Instance()->OnChestReadyEvent += {this, &UIHUDController::UpdateChestCallToAction};
    ChestController::Instance()->OnChestOpenEvent += {this, &UIHUDController::UpdateChestCallToAction};
  }
  if (GameData::IsAlive()) {
    GameData::Instance()->BlockAddedEvent += {this, &UIHUDController::BlockAdded};
    GameData::Instance()->OnBlockSpentEvent += {this, &UIHUDController::UpdateBlockCallsToAction};
  }
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded += {this, &UIHUDController::UpdateBlockCallsToAction};
    PickaxeController::Instance()->PickaxeSwitched += {this, &UIHUDController::UpdateBlockCallsToAction};
  }
  RecordsController::OnRecordChange += {this, &UIHUDController::RecordChanged};
  PrestigeController::PrestigeLevelUpdateEvent += {this, &UIHUDController::UpdateBlockCallsToAction};
}

void UIHUDController::UnsubscribeCallsToAction() {
  if (ChestController::IsAlive()) {
    ChestController::Instance()->OnChestReadyEvent -= {this, &UIHUDController::UpdateChestCallToAction};
    ChestController::Instance()->OnChestOpenEvent -= {this, &UIHUDController::UpdateChestCallToAction};
  }
  if (GameData::IsAlive()) {
    GameData::Instance()->BlockAddedEvent -= {this, &UIHUDController::BlockAdded};
    GameData::Instance()->OnBlockSpentEvent -= {this, &UIHUDController::UpdateBlockCallsToAction};
  }
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded -= {this, &UIHUDController::UpdateBlockCallsToAction};
    PickaxeController::Instance()->PickaxeSwitched -= {this, &UIHUDController::UpdateBlockCallsToAction};
  }
  RecordsController::OnRecordChange -= {this, &UIHUDController::RecordChanged};
  PrestigeController::PrestigeLevelUpdateEvent -= {this, &UIHUDController::UpdateBlockCallsToAction};
}

void UIHUDController::LoadCompleted() {
  SceneController::OnMainSceneStart -= {this, &UIHUDController::LoadCompleted};
  if (!SceneController::IsMainScene()) {
    SceneController::OnMainSceneStart += {this, &UIHUDController::LoadCompleted};
    return;
  }
  marksSave = &SaveData::Instance();
  pickaxesLookedAt = false;
  SubscribeCallsToAction();
  StartRoutine(DelayedUpdate());
}

Routine UIHUDController::DelayedUpdate() {
  for (int frame = 0; frame < 3; ++frame) co_await Wait::EndOfFrame();
  // The rows read the item records that the scene's item models hold. After a reset those still belong to the old
  // save until the scene is built again, so only a scene built over this very save rebuilds them.
  if (GearStoreManager::IsAlive() && SaveData::HasInstance() && &SaveData::Instance() == sceneSave)
    GearStoreManager::Instance()->InitGearData();
  UpdateChestCallToAction();
  UpdateBlockCallsToAction();
}

void UIHUDController::BlockAdded(const BlockData& block, int64_t) {
  if (!ReadsTheSaveItWasBuiltOver()) return;
  if (lookHolders > 0) {
    if (std::ranges::find(blocksAddedMeanwhile, &block) == blocksAddedMeanwhile.end()) {
      blocksAddedMeanwhile.push_back(&block);
    }
    return;
  }
  // More of one block only calls to the bag for a pickaxe paid for in it, and never takes back a call: a welcome back
  // pays its blocks kind by kind, and each would otherwise look at every pickaxe again.
  if (!pickaxesLookedAt) {
    UpdateBlockCallsToAction();
    return;
  }
  if (!pickaxeUpgradable) pickaxeUpgradable = AnyPickaxeUpgradable(&block);
  ShowBlockCallsToAction();
}

void UIHUDController::RecordChanged(Record record) {
  if (record == Record::FurnaceCrafts) UpdateBlockCallsToAction();
}

bool UIHUDController::ReadsTheSaveItWasBuiltOver() const {
  return SaveData::HasInstance() && &SaveData::Instance() == marksSave;
}

bool UIHUDController::AnyPickaxeUpgradable(const BlockData* block) {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BlockData* runic = blocks ? blocks->Runic.Get() : nullptr;
  // Asked again for every kind a welcome back or a chest pays: only the pickaxes that block may ever pay for.
  const std::vector<PickaxeData*> all = block ? std::vector<PickaxeData*>{} : PickaxeController::GetAllPickaxeDatas();
  for (const PickaxeData* pickaxe : block ? PickaxesPaidIn(*block) : std::span<PickaxeData* const>(all)) {
    if (!pickaxe) continue;
    // A pickaxe is bought with one block and levelled with it or another: neither, and it is none of this block's.
    if (block && pickaxe->currencyBlock() != block && pickaxe->upgradeBlock() != block) continue;
    const BlockData* price = PickaxeController::GetPurchaseBlock(*pickaxe);
    // Runic dust is a premium currency: a pickaxe it pays for never calls the player to the bag.
    if (!price || price == runic) continue;
    // The price is looked at first: it is cheap, where whether a vanity pickaxe may level up walks every pickaxe.
    if (GameData::GetInventoryCount(*price) < PickaxeController::GetBlockCost(*pickaxe)) continue;
    if (PickaxeController::IsUpgradableNow(*pickaxe)) return true;
  }
  return false;
}

void UIHUDController::UpdateBlockCallsToAction() {
  if (!ReadsTheSaveItWasBuiltOver()) return;
  if (lookHolders > 0) {
    wholeLookMeanwhile = true;
    return;
  }
  pickaxeUpgradable = AnyPickaxeUpgradable();
  pickaxesLookedAt = true;
  ShowBlockCallsToAction();
}

UIHUDController::OneLookAtTheMarks::OneLookAtTheMarks() { ++lookHolders; }

UIHUDController::OneLookAtTheMarks::~OneLookAtTheMarks() {
  if (--lookHolders > 0) return;
  if (Instance) Instance->LookAtTheMarksPutOff();
}

void UIHUDController::LookAtTheMarksPutOff() {
  const std::vector<const BlockData*> added = std::exchange(blocksAddedMeanwhile, {});
  const bool whole = std::exchange(wholeLookMeanwhile, false);
  if (!ReadsTheSaveItWasBuiltOver()) return;
  // A look at every pickaxe covers the blocks added too; blocks alone, as each would have been looked at.
  if (whole || !pickaxesLookedAt) {
    if (whole || !added.empty()) UpdateBlockCallsToAction();
    return;
  }
  if (added.empty()) return;
  for (const BlockData* block : added) {
    if (pickaxeUpgradable) break;
    pickaxeUpgradable = AnyPickaxeUpgradable(block);
  }
  ShowBlockCallsToAction();
}

void UIHUDController::ShowBlockCallsToAction() {
  if (inventoryPipRoot) inventoryPipRoot->SetActive(pickaxeUpgradable);
  const bool biome = CanUnlockNewBiome() ||
                     (PrestigeController::IsAlive() && PrestigeController::Instance()->CanPrestigeWithPicksCost());
  if (biomePipRoot) biomePipRoot->SetActive(biome);
}

void UIHUDController::UpdateChestCallToAction() {
  if (!chestPipRoot || !ReadsTheSaveItWasBuiltOver()) return;
  chestPipRoot->SetActive(ChestController::IsAlive() && ChestController::Instance()->GetNumReadyChests() > 0);
}

bool UIHUDController::CanUnlockNewBiome() {
  if (!BiomeController::IsAlive()) return false;
  const BiomeData* next = BiomeController::Instance()->GetNextBiomeToUnlock();
  if (!next || next == BiomeController::TopBiomeUnlocked()) return false;
  if (!next->CanGetBlocksFromIt() || !next->hasBiomeCost) return false;
  const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(*next);
  return price.block && BiomeCosts::Have(*price.block) >= price.amount;
}

void UIHUDController::Update() {
  BlockTapsUnderModal();
  if (beastLoose || (beastBanner && beastBanner->ActiveSelf())) PlaceBeastBanner();
  // The runic counter follows the balance; polling spares a subscription that a reload would have to renew.
  if (!runicText || !RunicDust::IsAlive()) return;
  // Dust won counts up on the counter; what is spent shows at once.
  auto* counter = runicText->Object().GetComponent<kit::Counter>();
  const double balance = static_cast<double>(RunicDust::Instance()->UIinteger());
  const auto runic = static_cast<int32_t>(std::lround(counter ? counter->Follow(balance, RUNIC_JUMP) : balance));
  if (runic == shownRunic) return;
  shownRunic = runic;
  runicText->SetText(std::to_string(runic));
}

void UIHUDController::LooseBeast() {
  beastLoose = true;
  PlaceBeastBanner();
}

void UIHUDController::TameBeast() {
  beastLoose = false;
  PlaceBeastBanner();
}

void UIHUDController::PlaceBeastBanner() {
  if (!beastBanner) return;
  // Only while the wall is in view; over the whole width upright, and over the share beside the menus sideways.
  beastBanner->SetActive(beastLoose && WallInView());
  const bool landscape = Input::IsLandscape();
  RectOf(*beastBanner)
      .SetAnchors({landscape ? Theme::LandscapeMenuShare + 0.04f : 0.08f, 0.555f}, {landscape ? 0.96f : 0.92f, 0.61f});
}

void UIHUDController::BlockTapsUnderModal() {
  // Popups sit on a lower layer than the bar, so while one is up the whole HUD lets taps fall through to the
  // popup's dimmer, which swallows them. Menus are not modal: the bar stays tappable over them.
  auto* group = Object().GetComponent<CanvasGroup>();
  if (!group || !UIScreenManager::IsAlive()) return;
  bool modal = false;
  for (const Ref<UIScreen>& screen : UIScreenManager::Instance()->ActiveScreens()) {
    modal = modal || (screen && !screen->IsDoomed() && screen->IsModal());
  }
  group->SetBlocksRaycasts(!modal);
}

void UIHUDController::OnDestroy() {
  if (!GameLogic::IsQuitting && UIScreenManager::IsAlive()) {
    UIScreenManager::Instance()->OnScreenChange -= {this, &UIHUDController::UpdateHighlights};
  }
  if (!GameLogic::IsQuitting) UnsubscribeCallsToAction();
  SaveSystem::LoadCompletedEvent -= {this, &UIHUDController::LoadCompleted};
  SceneController::OnMainSceneStart -= {this, &UIHUDController::LoadCompleted};
  GUIextensions::ScreenRescaled -= {this, &UIHUDController::LandscapeStartScreenCheck};
  if (Instance.Get() == this) Instance = {};
}

void UIHUDController::ToggleInventory() { Toggle(Inventory, MENUS[0].screen); }
void UIHUDController::ToggleStore() { Toggle(Store, MENUS[1].screen); }
void UIHUDController::ToggleEquip() { Toggle(Player, MENUS[2].screen); }
void UIHUDController::ToggleChest() { Toggle(Chest, MENUS[3].screen); }
void UIHUDController::ToggleBiome() { Toggle(Biome, MENUS[4].screen); }

void UIHUDController::ToggleSettings() {
  if (IsMenuDisabled(Settings)) {
    SayWhyShut(Settings);
    return;
  }
  ToggleScreen(MENUS[5].screen);
  RecordsController::AddToRecord(Record::MenuOpenedSettings, int32_t{1});
}

void UIHUDController::Toggle(MenuButtonDisabledState bit, const std::string& screen) {
  if (IsMenuDisabled(bit)) {
    SayWhyShut(bit);
  } else {
    ToggleScreen(screen);
  }
}

void UIHUDController::SayWhyShut(MenuButtonDisabledState bit) {
  for (const Menu& menu : MENUS) {
    if (menu.bit == bit) kit::ShowToast(Object().Root(), kit::Words(menu.shutReason));
  }
}

void UIHUDController::ToggleSpecialOffers() { UIRunicCount::StaticShowRunicStore(); }

void UIHUDController::OpenInbox() {
  UIScreenManager& screens = *UIScreenManager::Instance();
  screens.CheckBackToRoot();
  screens.Show(UIInboxScreen::ScreenName);
}

void UIHUDController::ToggleScreen(const std::string& screen) {
  // A menu the player opens stays, upright as well.
  openedByTurn = nullptr;
  UIScreenManager& screens = *UIScreenManager::Instance();
  const UIScreen* open = screens.GetActiveScreenInStack(screen);
  const UIScreen* top = screens.GetActiveScreen();
  if (open && open->Object().Name() == screen && open != top) {
    // The menu is up but pages lie over it, such as the offers opened from its header: the tap takes them away.
    std::vector<UIScreen*> over;
    bool above = false;
    for (const Ref<UIScreen>& entry : screens.ActiveScreens()) {
      if (entry.Get() == open)
        above = true;
      else if (above && entry && !entry->IsHud())
        over.push_back(entry.Get());
    }
    for (UIScreen* page : over) page->Remove();
  } else if (open && open->Object().Name() == screen) {
    // In landscape a menu stays beside the wall; in portrait a second tap closes it.
    if (Input::IsLandscape()) return;
    screens.RemoveAllPersistentUIScreen();
    screens.RegisterMainToggle();
  } else {
    ClearMenusPlace(nullptr);
    screens.Show(screen);
  }
}

void UIHUDController::ShowMenu(const std::string& screen) {
  openedByTurn = nullptr;
  UIScreenManager& screens = *UIScreenManager::Instance();
  UIScreen* open = screens.GetActiveScreenInStack(screen);
  if (open && (open->IsDoomed() || open->Object().Name() != screen)) open = nullptr;
  ClearMenusPlace(open);
  if (!open) screens.Show(screen);
}

void UIHUDController::MenusBackToTheirStart() {
  UIScreenManager& screens = *UIScreenManager::Instance();
  screens.BackToRoot();
  if (!Input::IsLandscape() || mainGUI::GetGUIState(mainGUI::GUIState::BossEvent) || !MenuShareFilled()) return;
  openedByTurn = nullptr;
  ShowMenu(std::string(MENUS[0].screen));
}

void UIHUDController::ClearMenusPlace(const UIScreen* keep) {
  UIScreenManager& screens = *UIScreenManager::Instance();
  // The menus, and the pages that stand where a menu does (the event's, the offers, the mailbox, a page opened from
  // a menu): those that are not menus may be drawn over the menus, so the one chosen would open unseen under them.
  // Popups stay in front, to be answered first.
  std::vector<UIScreen*> leaving;
  for (const Ref<UIScreen>& entry : screens.ActiveScreens()) {
    UIScreen* page = entry.Get();
    if (!page || page == keep || page->IsDoomed() || page->IsModal() || page->IsHud() || page->IsRootScreen()) continue;
    const auto* orientation = page->Object().GetComponent<kit::Orientation>();
    const bool inMenusPlace = orientation && orientation->GetRole() == kit::Orientation::Role::MenuArea;
    if (page->isPersistent || inMenusPlace) leaving.push_back(page);
  }
  for (UIScreen* page : leaving) page->Remove();
}

bool UIHUDController::WallInView() {
  const UIScreen* top = UIScreenManager::IsAlive() ? UIScreenManager::Instance()->GetActiveScreen() : nullptr;
  const std::string name = top ? top->Object().Name() : std::string(UIScreenManager::MainViewName);
  if (name == UIScreenManager::MainViewName) return true;
  if (!Input::IsLandscape()) return false;
  if (isPrimaryScreen(name)) return true;
  // Sideways, any page laid out in the menus' share leaves the wall beside it as a menu does.
  const auto* orientation = top ? top->Object().GetComponent<kit::Orientation>() : nullptr;
  return orientation && orientation->GetRole() == kit::Orientation::Role::MenuArea;
}

bool UIHUDController::isPrimaryScreen(std::string_view screen) {
  if (screen.empty()) return true;
  if (screen == UIScreenManager::MainViewName) return !Input::IsLandscape();
  for (const Menu& menu : MENUS) {
    if (screen == menu.screen) return true;
  }
  return false;
}

void UIHUDController::UpdateHighlights(std::string screen, bool isModal) {
  if (isModal) return;
  // The pages reached from the header, not from a menu (the offers, the mailbox, the event's), take the place of the
  // menu they open over: no button stays marked. A page opened from a menu keeps its menu's mark.
  for (const std::string_view page : {std::string_view(OffersScreen), std::string_view(UIInboxScreen::ScreenName),
                                      std::string_view(UISeasonalProgressScreen::ScreenName)}) {
    if (screen == page) screen.clear();
  }
  // Sideways the way back to the wall leaves the page beside it, which keeps its mark; with none left there (a fight
  // took the share for the boss's card) no button stays marked.
  if (screen == UIScreenManager::MainViewName && Input::IsLandscape() && !MenuShareFilled()) screen.clear();
  if (!isPrimaryScreen(screen)) return;
  const std::array<std::pair<Ref<HUDButtonHighlight>*, const char*>, 6> outlines{{
      {&inventoryHighlight, MENUS[0].screen},
      {&storeHighlight, MENUS[1].screen},
      {&mapHighlight, MENUS[4].screen},
      {&settingsHighlight, MENUS[5].screen},
      {&playerHighlight, MENUS[2].screen},
      {&chestHightlight, MENUS[3].screen},
  }};
  for (const auto& [highlight, name] : outlines) {
    if (*highlight) (*highlight)->SetHighlight(screen == name);
  }
}

void UIHUDController::LandscapeStartScreenCheck() {
  // Turning sideways keeps the page the player has open; the items only fill a share that would stand empty. A boss
  // fight fills it with the boss's card, and a menu opened behind that would cover the fight once turned upright.
  if (mainGUI::GetGUIState(mainGUI::GUIState::BossEvent)) return;
  if (Input::IsLandscape()) {
    if (!MenuShareFilled()) StartRoutine(OpenInventoryAtEndOfFrame());
    return;
  }
  // Upright, a menu covers the wall: the one the turn opened goes while nothing was opened over it, and the wall (with
  // a tutorial's hint on it) comes back as it was before the turn. One whose tabs the player turned is theirs, and
  // stays with the tab they chose.
  UIScreen* opened = openedByTurn.Get();
  openedByTurn = nullptr;
  UIScreenManager& screens = *UIScreenManager::Instance();
  if (!opened || opened->IsDoomed() || screens.GetActiveScreen() != opened) return;
  if (const auto* tabs = dynamic_cast<const UITabbedWindow*>(opened); tabs && tabs->TurnedByThePlayer()) return;
  screens.RemoveAllPersistentUIScreen();
  screens.RegisterMainToggle();
}

bool UIHUDController::MenuShareFilled() {
  for (const Ref<UIScreen>& screen : UIScreenManager::Instance()->ActiveScreens()) {
    if (!screen || screen->IsDoomed() || screen->IsModal()) continue;
    const auto* orientation = screen->Object().GetComponent<kit::Orientation>();
    if (orientation && orientation->GetRole() == kit::Orientation::Role::MenuArea) return true;
  }
  return false;
}

void UIHUDController::SetAsideMenu() {
  // The next fight of a boss rush takes a share that no menu has filled since the last: the one set aside before the
  // first is kept.
  if (!Input::IsLandscape() || !UIScreenManager::IsAlive()) return;
  for (const Ref<UIScreen>& screen : UIScreenManager::Instance()->ActiveScreens()) {
    if (!screen || screen->IsDoomed() || screen->IsModal()) continue;
    const std::string& name = screen->Object().Name();
    const bool menu = std::ranges::any_of(MENUS, [&name](const Menu& each) { return name == each.screen; });
    if (menu) setAside = name;
  }
}

Routine UIHUDController::OpenInventoryAtEndOfFrame() {
  co_await Wait::EndOfFrame();
  // The next fight of a boss rush may have begun in the meantime.
  if (!UIScreenManager::IsAlive() || mainGUI::GetGUIState(mainGUI::GUIState::BossEvent) || MenuShareFilled()) co_return;
  UIScreenManager& screens = *UIScreenManager::Instance();
  // The share shows again what it showed before it was taken; the items only where it showed nothing.
  const std::string menu = setAside.empty() ? std::string(MENUS[0].screen) : std::exchange(setAside, {});
  const UIScreen* front = screens.GetActiveScreen();
  if (front && front->IsModal()) {
    // A popup in front (a welcome back, a daily reward, a fight's cup) stays in front and is answered first: the items
    // open under it, so that the share beside the wall shows its menu behind the popup, as the wall shows upright.
    openedByTurn = nullptr;
    UIScreen* shown = screens.ShowUnderPopups(menu);
    if (shown && shown->Object().Name() == menu) openedByTurn = shown;
    co_return;
  }
  ToggleScreen(menu);
  UIScreen* top = screens.GetActiveScreen();
  if (top && top->Object().Name() == menu) openedByTurn = top;
}

void UIHUDController::SetButtonStatus(MenuButtonDisabledState state) {
  buttonStates = state;
  Recolour();
}

void UIHUDController::ClearButtonState(MenuButtonDisabledState bits) {
  SetButtonStatus(static_cast<MenuButtonDisabledState>(buttonStates & ~bits));
}

void UIHUDController::ClearAllButtonStates() { SetButtonStatus(None); }

void UIHUDController::SetButtonBit(MenuButtonDisabledState bits, bool set) {
  SetButtonStatus(static_cast<MenuButtonDisabledState>(set ? buttonStates | bits : buttonStates & ~bits));
}

bool UIHUDController::IsMenuDisabled(MenuButtonDisabledState bits) const { return (buttonStates & bits) == bits; }

bool UIHUDController::LeavesOn(const GameObject& button) const {
  // The bar's pictures stand in the bar's order, which is the menus' order.
  for (size_t index = 0; index < buttonImages.size() && index < MENUS.size(); ++index) {
    const Image* picture = buttonImages[index].Get();
    if (picture && picture->Object().Parent() == &button) return !IsMenuDisabled(MENUS[index].bit);
  }
  return false;
}

bool UIHUDController::LeavesMenuOn(std::string_view screen) const {
  for (const Menu& menu : MENUS) {
    if (menu.screen == screen) return !IsMenuDisabled(menu.bit);
  }
  return false;
}

void UIHUDController::Recolour() {
  for (size_t index = 0; index < buttonImages.size(); ++index) {
    if (!buttonImages[index]) continue;
    const bool disabled = index < 31 && (buttonStates >> index & 1) != 0;
    buttonImages[index]->SetColor(disabled ? DisabledButtonColor : Color::White);
    if (index >= buttonCaptions.size() || !buttonCaptions[index]) continue;
    // A disabled menu's caption reads as out of reach, as a shut tab's does, and still reads.
    TextStyle style = buttonCaptions[index]->Style();
    style.color = disabled ? Theme::Dimmed(Tone::Muted, Tone::Ink) : Theme::Of(Tone::Muted);
    buttonCaptions[index]->SetStyle(style);
  }
}

void UIHUDController::Build(GameObject& root) {
  root.AddComponent<Canvas>().SetSortingOrder(CanvasOrder);
  root.AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
  root.AddComponent<CanvasRaycaster>();
  root.AddComponent<CanvasGroup>();
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::Canvas);
  GameObject& canvas = root;
  // The bar covers the menus' share of the screen but has no background, so taps between its parts reach the wall.
  GameObject& area = kit::MakePart(canvas, "Area");
  area.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  auto& column = area.AddComponent<VerticalLayoutGroup>();
  column.SetChildForceExpand(true, false);

  GameObject& header = kit::MakePart(area, "Header");
  header.AddComponent<Image>().SetColor(Theme::Of(Tone::Panel));
  // Menus and the boss's widgets sit just below it, so its height is the theme's. Its width is the area's whatever
  // its counters measure, so that the picks ticking up lay out the header alone, and not the whole bar.
  kit::Fix(header, {0, Theme::HeaderHeight}, {1, 0});
  auto lines = kit::Column(header);
  lines.Pad(4);
  auto& count = root.AddComponent<UIPickCount>();
  count.picksText = lines.Amount(kit::Literal("0 picks"), Tone::Picks);
  // As wide as the header whatever its digits measure, so the counter ticking up asks nothing new of the layout.
  kit::Fix(count.picksText->Object(), {0, -1}, {1, -1});
  auto line = lines.Row();
  BuildInboxButton(line);
  BuildEventHUDButton(line.Object());
  // The picks per second, in the middle of the line; sideways the picks stand over them.
  auto counts = line.Column();
  kit::Fix(counts.Object(), {0, -1}, {1, -1});
  auto& countsColumn = *counts.Object().GetComponent<VerticalLayoutGroup>();
  countsColumn.SetSpacing(0);
  countsColumn.SetChildAlignment(Alignment::MiddleCenter);
  auto& fold = header.AddComponent<HeaderFold>();
  fold.header = header;
  fold.lines = lines.Object();
  fold.counts = counts.Object();
  fold.picks = count.picksText;
  count.ppsText = counts.Caption(kit::Literal("0 pps"));
  // A narrow header (the menus' share of a small landscape window) must not break "0 pps" over two lines.
  TextStyle ppsStyle = count.ppsText->Style();
  ppsStyle.wrap = false;
  ppsStyle.maxSize = ppsStyle.size;
  count.ppsText->SetStyle(ppsStyle);
  kit::SayOnTap(count.ppsText->Object(), [] { return kit::Words("HEADER/TellPPS"); });
  count.ppsNormalColor = Theme::Of(Tone::Muted);
  count.ppsBigColor = Theme::Of(Tone::Energy);
  count.picksNormalColor = Theme::Of(Tone::Picks);
  count.picksSpendColor = Theme::Of(Tone::Warning);
  count.picksGainColor = Theme::Of(Tone::Go);

  GameObject& play = kit::MakePart(area, "Play");
  kit::Fix(play, {-1, -1}, {1, 1});
  auto& bar = kit::BuildMenuBar(area, kit::MainMenus());
  UIAbilityScreen::Build(canvas);
  UIStatusEffectController::Build(canvas);
  PickaxePowerGUI::Build(canvas);
  UIBlockName::Build(canvas);
  UINextGoal::Build(canvas);
  UICTAController::Build(canvas);

  auto& hud = root.AddComponent<UIHUDController>();
  hud.DisabledButtonColor = Theme::Of(Tone::Edge);
  // The runic counter is the button that opens the offers, at the end of the picks-per-second line.
  Button& offers =
      line.Button(kit::Literal("0"), {hud, &UIHUDController::ToggleSpecialOffers}, Tone::Panel, "ui/runic");
  offers.Object().SetName("RunicButton");
  // As small as a thumb allows, so that the header keeps the look of a counter rather than a button bar.
  kit::Fix(offers.Object(), {-1, Selectable::MinimumTarget}, {0, 0});
  hud.runicText = offers.Object().Find("Caption")->GetComponent<Label>();
  // While the beast runs, a banner over the upper wall, below the quest tracker, tells that every tap wins.
  GameObject& beast = kit::MakePart(canvas, "BeastBanner");
  RectOf(beast).SetSizeDelta(Vec2(0));
  auto& beastBack = beast.AddComponent<Image>();
  Theme::Paint(beastBack, Theme::Rounded(), Color::Hex(0x8c1a1a).WithAlpha(0.85f));
  beastBack.SetRaycastTarget(false);
  Label& beastText = kit::MakeLabel(beast, "Caption", "ABILITY_UI/BeastBanner", Theme::Text(TextRole::Heading));
  RectOf(beastText.Object()).Fill(4);
  beastText.SetRaycastTarget(false);
  beast.SetActive(false);
  hud.beastBanner = beast;
  // The events only tell; the frame's check shows the banner while the wall is in view.
  hud.WhenTheBeastActivated += {hud, &UIHUDController::LooseBeast};
  hud.WhenTheBeastEnd += {hud, &UIHUDController::TameBeast};
  hud.runicText->Object().AddComponent<kit::Counter>().name = kit::Counter::Runic;
  using Toggle = void (UIHUDController::*)();
  constexpr std::array<Toggle, 6> toggles{&UIHUDController::ToggleInventory, &UIHUDController::ToggleStore,
                                          &UIHUDController::ToggleEquip,     &UIHUDController::ToggleChest,
                                          &UIHUDController::ToggleBiome,     &UIHUDController::ToggleSettings};
  std::array<Ref<HUDButtonHighlight>*, 6> outlines{&hud.inventoryHighlight, &hud.storeHighlight,
                                                   &hud.playerHighlight,    &hud.chestHightlight,
                                                   &hud.mapHighlight,       &hud.settingsHighlight};
  for (int index = 0; index < bar.Count(); ++index) {
    GameObject& button = bar.ButtonOf(index).Object();
    Image& picture = *button.Child(0).GetComponent<Image>();
    hud.buttonImages.push_back(picture);
    hud.buttonCaptions.push_back(*button.Find("Caption")->GetComponent<Label>());
    picture.Object().AddComponent<ScaleOverTime>().speed = OPEN_MENU_GROWTH;
    auto& outline = button.AddComponent<HUDButtonHighlight>();
    outline.outlineRoot = button.Find("Ring");
    outline.buttonImage = picture;
    *outlines.at(index) = outline;
  }
  // The hero's shield wears the shield look the player chose, and turns runic for a subscriber.
  hud.playerHighlight->hasEliteSprites = true;
  // Blocks won fly to the items' button, chests to the chests' button, and ability cards and skill points to the
  // hero's, where they are kept.
  bar.ButtonOf(0).Object().AddComponent<kit::Counter>().name = kit::Counter::Items;
  bar.ButtonOf(2).Object().AddComponent<kit::Counter>().name = kit::Counter::Hero;
  bar.ButtonOf(3).Object().AddComponent<kit::Counter>().name = kit::Counter::Chests;
  hud.inventoryPipRoot = bar.BadgeOf(0).Object();
  hud.chestPipRoot = bar.BadgeOf(3).Object();
  hud.biomePipRoot = bar.BadgeOf(4).Object();
  // The store's button wears a plain dot while some gear or a new pickaxe can be bought.
  kit::Badge& storeBadge = bar.BadgeOf(1);
  storeBadge.SetCount(-1);
  auto& storePip = bar.ButtonOf(1).Object().AddComponent<StoreItemAvailablePip>();
  storePip.usePickaxeBuy = true;
  storePip.targetObject = storeBadge.Object();
  // The seventh bit of the mask tints the offers' picture.
  hud.buttonImages.push_back(*offers.Object().Child(0).GetComponent<Image>());
  bar.OnPicked += Callback<int>(hud, [&hud, toggles](int index) { (hud.*toggles.at(index))(); });
}

void UIHUDController::RegisterTemplates() { Resources::RegisterTemplate(TEMPLATE, &UIHUDController::Build); }
