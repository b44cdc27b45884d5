#include "activities/picksync/ui/UIBlockSyncTab.h"

#include <algorithm>
#include <cmath>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "activities/ActivitySaveData.h"
#include "activities/furnace/ui/UIHUDFurnaceIndicator.h"
#include "activities/picksync/PickSyncController.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/QuorvelTime.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/inventory/UIBlockWidget.h"
#include "presentation/audio/AudioManager.h"
#include "tutorials/FTETutorial_6.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UITutorialManager.h"
#include "ui/GUIUtil.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/behaviours/UIWallOverlay.h"
#include "ui/hud/UIPickCount.h"
#include "ui/kit/Bar.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Room.h"
#include "ui/kit/RoomUnderList.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/InventoryPop.h"
#include "ui/widgets/UIGridLayout.h"

namespace {

/// How long the picks counter glows red after a purchase.
constexpr double RED_PULSE_SECONDS = 0.5;
/// Under the menus, so that an open menu covers the panel, and over the wall.
constexpr int CANVAS_ORDER = 5;

PickSyncController& Store() { return *PickSyncController::Instance(); }

std::string Pad2(int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

/// The pick-store tutorial while it is on screen; none otherwise.
FTETutorial_6* PickStoreTutorial() {
  return UITutorialManager::IsAlive() ? UITutorialManager::Instance()->Current<FTETutorial_6>() : nullptr;
}

/// One of the first tutorials, during which the panel stays out of the way, is still to be done.
bool FirstTutorialsRunning() {
  const TutorialManagerData* data = TutorialManagerData::Instance();
  if (!data) return false;
  return TutorialController::IsTutorialEnabled(data->FTE1_swing.Get()) ||
         TutorialController::IsTutorialEnabled(data->FTE2_buy.Get()) ||
         TutorialController::IsTutorialEnabled(data->FTE11_fire.Get());
}

}  // namespace

// Block buttons.

void UIBlockSyncButton::OnClick() {
  if (m_parent) m_parent->SelectButton(*this);
  // The lesson's own words stand by the hand while it teaches the panel.
  if (FTETutorial_6* tutorial = PickStoreTutorial()) {
    tutorial->OnSelectBlock();
    return;
  }
  // The pictures alone do not say which block is which: the tap that chooses one names it, as the bag's blocks do.
  if (m_parent && cell && selectedBlock) {
    const std::string held = UIBlockWidget::CountText(GameData::GetInventoryCount(*selectedBlock), false);
    kit::ShowNoteByTheTap(m_parent->Object().Root(),
                          kit::Words("INVENTORY/BlockHeld", {{"NAME", selectedBlock->NameLocalized()}, {"NUM", held}}),
                          RectOf(cell->Object()));
  }
}

int32_t UIBlockSyncButton::PurchaseBlock() {
  const auto n = static_cast<int32_t>(Store().BuyableBlocks());
  if (n <= 0 || !selectedBlock) return 0;
  if (!Store().BuyBlock(*selectedBlock)) {
    AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return 0;
  }
  AudioManager::Play(AudioLabel::PickSinkBuy, 0);
  FlyIntoInventory(n);
  return n;
}

void UIBlockSyncButton::FlyIntoInventory(int32_t bought) const {
  if (!ResourceManager::inventoryPop || !cell) return;
  // More copies for a bigger purchase, a tenth of a second apart.
  const int copies = bought >= 20 ? 3 : bought >= 5 ? 2 : 1;
  const Rect origin = InventoryPop::WindowRectOf(RectOf(cell->Picture().Object()));
  const SpritePtr sprite = kit::PictureOf(selectedBlock->Icon.Name());
  for (int copy = 0; copy < copies; ++copy) {
    ResourceManager::inventoryPop->TweenIntoPopCanvas(sprite, origin, 0.8f, 0.1f * static_cast<float>(copy),
                                                      Ease::InSine, InventoryPop::BUTTONINDEX_INVENTORY, &Object());
  }
}

void UIBlockSyncButton::SetBlockSelected(bool on) { cell->SetSelected(on); }

// The panel.

/// Lays the panel out; a friend so that the parts land straight in its references.
class UIBlockSyncBuilder {
 public:
  static void Build(GameObject& root) {
    root.AddComponent<Canvas>().SetSortingOrder(CANVAS_ORDER);
    root.AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
    root.AddComponent<CanvasRaycaster>();
    root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::Canvas);
    UIWallOverlay::AddTo(root);
    // The player's to use while a lesson points elsewhere, once it shows at all.
    root.AddComponent<kit::OpenDuringLessons>();
    // A bare area, so that taps beside the panel reach the wall.
    GameObject& areaObject = kit::MakePart(root, "BlockSyncArea");
    auto& column = areaObject.AddComponent<VerticalLayoutGroup>();
    column.SetChildForceExpand(true, false);
    auto area = kit::Stack(areaObject);
    area.Space(Theme::HeaderHeight);
    auto& tab = root.AddComponent<UIBlockSyncTab>();
    tab.area = areaObject;
    tab.sinkCanvasGroup = areaObject.AddComponent<CanvasGroup>();

    auto panel = area.Card();
    panel.Object().SetName("BlockSyncPanel");
    auto body = panel.Column();
    tab.body = body.Object();
    // What the panel is for, before the blocks and prices it offers.
    body.Caption("BLOCK_SYNC/Explain", Tone::Muted).Object().SetName("BlockSyncExplain");
    UIGridLayout& blocks = body.FittedGrid();
    blocks.Object().SetName("BlockSyncBlocks");
    tab.grid = blocks.Object();

    auto purchase = body.Column();
    tab.purchaseArea = purchase.Object();
    auto rates = purchase.Row();
    const std::pair<const char*, void (UIBlockSyncTab::*)()> choices[] = {{"x1", &UIBlockSyncTab::On1xButton},
                                                                          {"x5", &UIBlockSyncTab::On5xButton},
                                                                          {"x25", &UIBlockSyncTab::On25xButton}};
    for (const auto& [caption, action] : choices) {
      ::Button& rate = rates.Choice(kit::Literal(caption), {tab, action});
      rate.Object().SetName(std::string("BlockSyncRate-") + caption);
      tab.rateButtons.push_back(rate);
    }
    ::Button& most = rates.Choice("BLOCK_SYNC/Max", {tab, &UIBlockSyncTab::OnMaxButton});
    most.Object().SetName("BlockSyncRate-max");
    tab.rateButtons.push_back(most);
    tab.buyButton = purchase.PriceButton("BLOCK_SYNC/Buy", {tab, &UIBlockSyncTab::OnBuyButton});
    tab.buyButton->Object().SetName("BlockSyncBuy");
    tab.fingerAnchorBuyButton = tab.buyButton->Object();

    auto refill = body.Column();
    tab.refillArea = refill.Object();
    tab.blockRefillTimerText = refill.Caption(kit::Literal(""), Tone::Text);
    auto refills = refill.Row();
    tab.resetPicks = refills.PriceButton("BLOCK_SYNC/Refill", {tab, &UIBlockSyncTab::OnResetPicksButton});
    tab.resetPicks->Object().SetName("BlockSyncRefillPicks");
    tab.resetRunic = refills.PriceButton("BLOCK_SYNC/Refill", {tab, &UIBlockSyncTab::OnResetRunicButton});
    tab.resetRunic->Object().SetName("BlockSyncRefillRunic");
    tab.freeRefillsText = refill.Caption(kit::Literal(""), Tone::Muted);
    tab.freeRefillsText->Object().SetName("BlockSyncFreeRefills");

    tab.blocksLeftText = body.Caption(kit::Literal(""), Tone::Text);
    tab.blocksLeftErrorAni = tab.blocksLeftText->Object().AddComponent<UIPopColorAnimation>();
    auto meter = body.Row();
    tab.fillBar = meter.Bar(Tone::Picks);
    tab.claimChest = meter.Button("BLOCK_SYNC/Claim", {tab, &UIBlockSyncTab::OnClaimChest}, Tone::Go, "ui/chests");
    tab.claimChest->Object().SetName("BlockSyncClaim");
    tab.meterNote = body.Caption(kit::Literal(""), Tone::Picks);
    tab.meterNote->Object().SetName("BlockSyncMeterNote");
    tab.meterNote->Object().SetActive(false);
    // What it says, a lesson pointing at the claim button says too: sideways, where the panel has no room to grow,
    // it steps aside for the room the lesson's words and hand need under the button.
    tab.meterNote->Object().AddComponent<kit::GivesWayToRoom>();
    Label& hint = body.Caption("BLOCK_SYNC/NewestBiomeOnly", Tone::Muted);
    hint.Object().SetName("BlockSyncNewestBiomeHint");
    tab.latestBiomeAnimation = hint.Object().AddComponent<UIPopColorAnimation>();

    auto pullRow = panel.Row();
    // The furnaces' light sits beside the pull tab, where the eye already goes.
    Image& light = pullRow.Picture("furnace/lit1");
    light.Object().SetName("FurnaceIndicator");
    // Small and fixed, so that the pull tab's caption keeps one line beside it.
    kit::Fix(light.Object(), Vec2(Theme::IconSize * 0.6f), {0, 0});
    auto& indicator = light.Object().AddComponent<UIHUDFurnaceIndicator>();
    indicator.cg = light.Object().AddComponent<CanvasGroup>();
    indicator.indicatorImage = light;
    // A button's own face, not the card's: on the card a card-coloured face reads as a label.
    ::Button& pull = pullRow.Button("BLOCK_SYNC/Title", {tab, &UIBlockSyncTab::OnMoveButton}, Tone::Edge);
    pull.Object().SetName("BlockSyncPull");
    tab.arrow = pull.Object().Find("Caption")->GetComponent<Label>();
    tab.fingerAnchor = pull.Object();
    // The pick-store tutorial's bar stands in for the pull tab until the picks reach the store.
    auto fte = pullRow.Column();
    fte.Object().SetName("BlockSyncTutorialBar");
    tab.FTEbg = fte.Object();
    tab.FTEBar = fte.Bar(Tone::Picks);
    // The bar says, when tapped, what it fills towards.
    fte.Object().AddComponent<::Button>().OnClick += {tab, &UIBlockSyncTab::SayWhenItOpens};
    tab.FTEbg->SetActive(false);
    area.Space();
    tab.body->SetActive(false);
  }
};

void UIBlockSyncTab::Build(GameObject& root) { UIBlockSyncBuilder::Build(root); }

void UIBlockSyncTab::Start() {
  if (BiomeController::IsAlive()) {
    BiomeController::Instance()->BiomeChange -= {this, &UIBlockSyncTab::UpdateView};
    BiomeController::Instance()->BiomeChange += {this, &UIBlockSyncTab::UpdateView};
  }
  // The first tutorials can end while the panel is up.
  if (TutorialController::IsAlive()) {
    TutorialController::Instance()->OnTutorialStateChange -= {this, &UIBlockSyncTab::CheckFTE};
    TutorialController::Instance()->OnTutorialStateChange += {this, &UIBlockSyncTab::CheckFTE};
  }
  CheckFTE();
  // The hot potato hangs where the open panel would cover it.
  if (Ability* potato = HotPotato()) {
    potato->OnAbilityStateChange -= {this, &UIBlockSyncTab::PotatoStateChange};
    potato->OnAbilityStateChange += {this, &UIBlockSyncTab::PotatoStateChange};
  }
  Store().UpdateController();
}

Ability* UIBlockSyncTab::HotPotato() {
  const AbilityManagerData* config = AbilityManagerData::Instance();
  if (!config || !AbilityController::IsAlive()) return nullptr;
  return AbilityController::Instance()->GetAbilityForEntity(config->potatoAbility.Get());
}

void UIBlockSyncTab::PotatoStateChange(AbilityState, AbilityState newState) {
  if (newState == AbilityState::InUse && m_opened) CloseMenu();
}

void UIBlockSyncTab::OnDestroy() {
  if (Ability* potato = HotPotato()) potato->OnAbilityStateChange -= {this, &UIBlockSyncTab::PotatoStateChange};
  if (TutorialController::IsAlive())
    TutorialController::Instance()->OnTutorialStateChange -= {this, &UIBlockSyncTab::CheckFTE};
  if (BiomeController::IsAlive()) BiomeController::Instance()->BiomeChange -= {this, &UIBlockSyncTab::UpdateView};
  SubscribeStore(false);
  SingletonBehaviour::OnDestroy();
}

void UIBlockSyncTab::LateUpdate() {
  // A fight takes the whole wall: the pull tab stays out of its way until the fight is over.
  const bool fight = BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive();
  if (area->ActiveSelf() == fight) {
    if (fight && m_opened) CloseMenu();
    area->SetActive(!fight);
  }
  // Under the header in portrait; in landscape the menus keep the left, so the panel hangs over the wall.
  const Vec2 screen = Canvases::ScreenSize();
  const bool landscape = screen.x > screen.y;
  // Sideways the panel hangs from the top of a short screen: its pull tab stands first, where it stays in view and
  // under the finger as the panel opens; upright it hangs under the panel, as the drawer's handle.
  if (GameObject* pull = fingerAnchor ? fingerAnchor->Parent() : nullptr) {
    const int last = static_cast<int>(pull->Parent()->Children().size()) - 1;
    const int wanted = landscape ? 0 : last;
    if (pull->SiblingIndex() != wanted) {
      pull->SetSiblingIndex(wanted);
      Layout::MarkDirty(RectOf(*pull->Parent()));
    }
  }
  FitToScreen(landscape);
  RectTransform& rect = RectOf(*area);
  // Closed, only the pull tab shows, on the right, clear of the power meter and the quest tracker on the left.
  const float left = landscape ? Theme::LandscapeMenuShare : 0.0f;
  const float tabLeft = landscape ? LandscapePullTabLeftShare : Theme::PullTabLeftShare;
  const Vec2 anchorMin(m_opened ? left : left + (1 - left) * tabLeft, 0);
  const Vec2 offsetMin(landscape ? Theme::Gap : 0, 0);
  const Vec2 offsetMax(landscape ? -Theme::Gap : 0, landscape ? Theme::HeaderHeight - Theme::Gap : 0);
  // Checked every frame, but it seldom moves: setting it anyway would lay the whole panel out again each frame.
  if (rect.AnchorMin() == anchorMin && rect.AnchorMax() == Vec2(1) && rect.OffsetMin() == offsetMin &&
      rect.OffsetMax() == offsetMax) {
    return;
  }
  rect.SetAnchors(anchorMin, Vec2(1));
  rect.SetOffsetMin(offsetMin);
  rect.SetOffsetMax(offsetMax);
}

void UIBlockSyncTab::FitToScreen(bool landscape) {
  GameObject* explain = body ? body->Find("BlockSyncExplain") : nullptr;
  GameObject* panel = body ? body->Parent() : nullptr;
  if (!explain || !panel) return;
  // Sideways the open panel may be taller than the screen: the line that says what it is for, the one part that is
  // neither a control nor a count, gives way first, so that the meter and its chest stay in view. It comes back where
  // it fits again.
  // Only the open panel sideways is measured against the screen.
  const bool measured = landscape && m_opened;
  const float room = measured ? RectOf(*area).Size().y - Theme::HeaderHeight - Theme::Gap : 0;
  const float tall = measured ? Layout::Sizes(*panel, 1).preferred : 0;
  if (explain->ActiveSelf()) {
    if (!measured || tall <= room) return;
    explainHeight = Layout::Sizes(*explain, 1).preferred + Theme::Gap;
    explain->SetActive(false);
  } else if (!measured || tall + explainHeight <= room) {
    explain->SetActive(true);
  } else {
    return;
  }
  Layout::MarkDirty(RectOf(*panel));
}

void UIBlockSyncTab::Update() {
  if (!m_opened) return;
  const bool wasClosed = Store().IsPickStoreClosed();
  Store().UpdateController();
  if (wasClosed && !Store().IsPickStoreClosed()) return;  // the refill redrew the panel
  // The refill countdown and the price colours move with time and income, so they are drawn once a second.
  const auto second = static_cast<int>(QuorvelTime::CurrentUnixTime());
  if (second == lastSecond) return;
  lastSecond = second;
  UpdateTimer();
  UpdatePickSpendText();
}

void UIBlockSyncTab::SubscribeStore(bool on) {
  if (!PickSyncController::IsAlive()) return;
  PickSyncController& store = *PickSyncController::Instance();
  store.OnBlockBuyEvent -= {this, &UIBlockSyncTab::BlockBought};
  store.OnPickStoreClosed -= {this, &UIBlockSyncTab::UpdateView};
  store.OnPickStoreReset -= {this, &UIBlockSyncTab::StoreReset};
  if (!on) return;
  store.OnBlockBuyEvent += {this, &UIBlockSyncTab::BlockBought};
  store.OnPickStoreClosed += {this, &UIBlockSyncTab::UpdateView};
  store.OnPickStoreReset += {this, &UIBlockSyncTab::StoreReset};
}

void UIBlockSyncTab::OnMoveButton() {
  if (FTETutorial_6* tutorial = PickStoreTutorial()) {
    if (!FTETutorial_6::CanOpenPickSink()) {
      SayWhenItOpens();
      return;
    }
    PickSyncController& store = Store();
    tutorial->PickSinkButtonPressed(!m_opened,
                                    store.pickSyncSaveData().pickSyncPicks >= store.GetPickSinkBlocksForChest());
  }
  SubscribeStore(false);
  if (m_opened) {
    CloseMenu();
    return;
  }
  SubscribeStore(true);
  OpenMenu();
}

void UIBlockSyncTab::SayWhenItOpens() {
  kit::PlayClick();
  kit::ShowToast(
      Object().Root(),
      kit::Words("BLOCK_SYNC/OpensAt", {{"NUM", GUIUtil::Amount(GameBalance::gameBalance().tutPickCountOpenStore)}}));
}

void UIBlockSyncTab::OpenMenu() {
  m_opened = true;
  body->SetActive(true);
  kit::Words("BLOCK_SYNC/TitleOpen").ShowOn(*arrow);
  UpdateView();
}

void UIBlockSyncTab::CloseMenu() {
  m_opened = false;
  body->SetActive(false);
  kit::Words("BLOCK_SYNC/Title").ShowOn(*arrow);
  SubscribeStore(false);
}

void UIBlockSyncTab::UpdateView() {
  if (!m_opened) return;
  Store().UpdateController();
  const BlockData* chosen = m_selectedButton ? m_selectedButton->selectedBlock : nullptr;
  auto* rows = grid->GetComponent<UIGridLayout>();
  for (const auto& button : m_children) {
    if (!button) continue;
    // Each block sits in its own slot of the grid; the slot goes with it, out of sight at once.
    GameObject& slot = *button->Object().Parent();
    slot.SetActive(false);
    Destroy(slot);
  }
  rows->ClearObjects();
  m_children.clear();
  m_selectedButton = nullptr;
  const Biome* here = BiomeController::CurrentBiome();
  std::vector<const BlockData*> blocks;
  if (here && here->biomeLocation) {
    for (const auto& row : here->biomeLocation->biomeBlockDropConfig.defaultBlocks) {
      const BlockData* block = row.blockData.Get();
      if (block && std::find(blocks.begin(), blocks.end(), block) == blocks.end()) blocks.push_back(block);
    }
  }
  // Few blocks, and equal ranks keep the table's order.
  for (size_t i = 1; i < blocks.size(); ++i) {
    for (size_t j = i; j > 0 && blocks[j]->OrderRank < blocks[j - 1]->OrderRank; --j)
      std::swap(blocks[j], blocks[j - 1]);
  }
  for (const BlockData* block : blocks) {
    kit::IconCell& cell = kit::GridSlot(*rows).IconCell(block->Icon.Name());
    cell.Object().SetName("BlockSync-" + block->id);
    auto& button = cell.Object().AddComponent<UIBlockSyncButton>();
    button.selectedBlock = block;
    button.m_parent = *this;
    button.cell = cell;
    cell.OnClick += {button, &UIBlockSyncButton::OnClick};
    m_children.push_back(button);
    if (block == chosen || (!chosen && m_children.size() == 1)) m_selectedButton = button;
  }
  rows->BalanceRows();
  if (m_selectedButton) SelectButton(*m_selectedButton);
  const bool closed = Store().IsPickStoreClosed();
  refillArea->SetActive(closed);
  purchaseArea->SetActive(!closed);
  grid->SetActive(!closed);
  UpdateButtonSelection();
  UpdatePickSpendText();
  UpdateBlocksLeftText();
  UpdateTimer();
  UpdateFillBar();
}

void UIBlockSyncTab::SelectButton(UIBlockSyncButton& button) {
  for (const auto& each : m_children) {
    if (each) each->SetBlockSelected(false);
  }
  button.SetBlockSelected(true);
  m_selectedButton = button;
  if (buyButton) UpdatePickSpendText();
}

void UIBlockSyncTab::On1xButton() {
  Store().s_spendRate = PickSpendRate::Single;
  UpdateButtonSelection();
  UpdatePickSpendText();
}

void UIBlockSyncTab::On5xButton() {
  Store().s_spendRate = PickSpendRate::Five;
  UpdateButtonSelection();
  UpdatePickSpendText();
}

void UIBlockSyncTab::On25xButton() {
  Store().s_spendRate = PickSpendRate::TwentyFive;
  UpdateButtonSelection();
  UpdatePickSpendText();
}

void UIBlockSyncTab::OnMaxButton() {
  Store().s_spendRate = PickSpendRate::Max;
  UpdateButtonSelection();
  UpdatePickSpendText();
}

void UIBlockSyncTab::UpdateButtonSelection() {
  const auto rate = static_cast<size_t>(Store().s_spendRate);
  for (size_t i = 0; i < rateButtons.size(); ++i) {
    if (rateButtons[i]) kit::MarkChosen(*rateButtons[i], i == rate);
  }
}

void UIBlockSyncTab::UpdatePickSpendText() {
  PickSyncController& store = Store();
  const double price = store.PicksSpent();
  // The button names what a tap buys, so that a block picked in the row says what it is.
  const BlockData* block = m_selectedButton ? m_selectedButton->selectedBlock : nullptr;
  const std::string count = std::to_string(static_cast<int>(store.BuyableBlocks()));
  buyButton->SetCaption(block ? kit::Words("BLOCK_SYNC/BuyBlocks", {{"NUM", count}, {"BLOCK", block->NameLocalized()}})
                              : kit::Words("BLOCK_SYNC/Buy"));
  buyButton->SetPrice("ui/picks", kit::Literal(UIPickCount::CreateShortPicksString(price)));
  buyButton->SetAffordable(GameData::Instance()->currentPicks() >= price &&
                           store.pickSyncSaveData().pickSinkBlocksLeft >= store.BuyableBlocks());
  const double picksRefill = store.GetPickResetCost();
  resetPicks->SetPrice("ui/picks", kit::Literal(UIPickCount::CreateShortPicksString(picksRefill)));
  resetPicks->SetCanPay(
      [picksRefill] { return GameData::IsAlive() && GameData::Instance()->currentPicks() >= picksRefill; });
  const int32_t runic = store.GetRunicResetCost();
  resetRunic->SetPrice("ui/runic",
                       runic == 0 ? kit::Words("UI_POPUP/PICKSINK_FREE") : kit::Literal(std::to_string(runic)));
  // A free refill can always be taken; one for dust looks payable only while the player holds that much.
  resetRunic->SetCanPay(
      [runic] { return runic == 0 || (RunicDust::IsAlive() && RunicDust::Instance()->GetCount() >= runic); });
  const int32_t freeLeft = store.FreeRefillsLeft();
  freeRefillsText->Object().SetActive(runic == 0 && freeLeft > 0);
  if (runic == 0 && freeLeft > 0) {
    kit::Words("BLOCK_SYNC/FreeRefillsLeft", {{"NUM", std::to_string(freeLeft)},
                                              {"MAX", std::to_string(GameBalance::gameBalance().pickSinkFreeRefills)}})
        .ShowOn(*freeRefillsText);
  }
  UpdateMeterNote();
}

void UIBlockSyncTab::UpdateMeterNote() {
  if (!meterNote) return;
  PickSyncController& store = Store();
  const double room =
      store.GetPickSinkBlocksForChest() - std::floor(std::max(0.0, store.pickSyncSaveData().pickSyncPicks));
  // Outside the newest biome the meter takes nothing, and its own hint says so.
  const bool shown = InTopBiome() && store.BuyableBlocks() > room;
  if (auto* note = meterNote->Object().GetComponent<kit::GivesWayToRoom>()) {
    note->Want(shown);
  } else {
    meterNote->Object().SetActive(shown);
  }
  if (!shown) return;
  if (room <= 0) {
    kit::Words("BLOCK_SYNC/MeterFull").ShowOn(*meterNote);
  } else {
    kit::Words("BLOCK_SYNC/MeterRoom",
               {{"NUM", GUIUtil::Amount(room)}, {"COUNT", GUIUtil::Amount(store.BuyableBlocks())}})
        .ShowOn(*meterNote);
  }
}

bool UIBlockSyncTab::SaysMeterFull() const {
  if (!meterNote || !meterNote->Object().ActiveInHierarchy() || meterNote->Term() != "BLOCK_SYNC/MeterFull")
    return false;
  // Read only where it stands whole on the screen: sideways the panel hangs from the top, and its foot may be cut.
  const Rect line = kit::ScreenRectOf(meterNote->Rect());
  const Vec2 screen = Canvases::ScreenSize();
  return line.y >= 0 && line.x >= 0 && line.y + line.height <= screen.y && line.x + line.width <= screen.x;
}

void UIBlockSyncTab::UpdateBlocksLeftText() {
  const double left = Store().pickSyncSaveData().pickSinkBlocksLeft;
  kit::Words("UI_POPUP/PICKSINK_BLOCKS_LEFT", {{"NUM", std::to_string(static_cast<int64_t>(left))}})
      .ShowOn(*blocksLeftText);
  blocksLeftText->SetTextColor(Theme::Of(left <= 0 ? Tone::Warning : left <= 5 ? Tone::Picks : Tone::Text));
}

void UIBlockSyncTab::UpdateTimer() {
  const int64_t left =
      std::max<int64_t>(0, GameBalance::gameBalance().pickSinkRefillTime +
                               Store().pickSyncSaveData().pickSinkLastBlockEmpty - QuorvelTime::CurrentUnixTime());
  kit::Words("UI_POPUP/PICKSINK_BLOCK_REFILL_IN",
             {{"TIME", Pad2(left / 3600) + ":" + Pad2(left / 60 % 60) + ":" + Pad2(left % 60)}})
      .ShowOn(*blockRefillTimerText);
}

void UIBlockSyncTab::UpdateFillBar() {
  PickSyncController& store = Store();
  const double perChest = store.GetPickSinkBlocksForChest();
  const double filled = store.pickSyncSaveData().pickSyncPicks;
  fillBar->SetValue(static_cast<float>(filled / perChest));
  latestBiomeAnimation->Object().SetActive(!InTopBiome());
  // The meter says what it counts towards, not only how far it has come.
  fillBar->SetText(
      kit::Words("BLOCK_SYNC/ChestMeter", {{"NUM", GUIUtil::OutOf(std::floor(std::max(0.0, filled)), perChest)}}));
  const bool ready = filled >= perChest;
  const bool appeared = ready && !claimChest->Object().ActiveSelf();
  claimChest->Object().SetActive(ready);
  UpdateMeterNote();
  if (appeared) {
    if (FTETutorial_6* tutorial = PickStoreTutorial()) tutorial->PickSinkButtonPressed(true, true);
  }
}

GameObject* UIBlockSyncTab::FingerAnchorButton() const { return claimChest ? &claimChest->Object() : nullptr; }

GameObject* UIBlockSyncTab::FingerAnchorBlockRow() const {
  // A block to press: the middle of the row may be the gap between two.
  if (m_selectedButton && m_selectedButton->Object().ActiveInHierarchy()) return &m_selectedButton->Object();
  return grid.Get();
}

const BlockData* UIBlockSyncTab::ChosenBlock() const {
  return m_selectedButton && m_selectedButton->Object().ActiveInHierarchy() ? m_selectedButton->selectedBlock : nullptr;
}

void UIBlockSyncTab::CheckFTE() {
  const bool hidden = FirstTutorialsRunning();
  sinkCanvasGroup->SetAlpha(hidden ? 0 : 1);
  sinkCanvasGroup->SetInteractable(!hidden);
  sinkCanvasGroup->SetBlocksRaycasts(!hidden);
  Store().UpdateController();
}

void UIBlockSyncTab::SetFTEFill(double percent, double pickCount) {
  FTEbg->SetActive(true);
  fingerAnchor->SetActive(false);
  FTEBar->SetValue(static_cast<float>(std::clamp(percent, 0.0, 1.0)));
  FTEBar->SetText(kit::Literal(UIPickCount::CreatePicksString(pickCount)));
}

void UIBlockSyncTab::PlayFTEDoneAnimation() {
  FTEBar->SetText(kit::Literal(""));
  FTEbg->SetActive(false);
  fingerAnchor->SetActive(true);
}

void UIBlockSyncTab::FadeInElement() {
  Tweens::Cancel(fadeTween);
  CanvasGroup& group = *sinkCanvasGroup;
  fadeTween = Tweens::Value<float>(
      group, [&group] { return group.Alpha(); }, [&group](float alpha) { group.SetAlpha(alpha); }, 1.0f, 0.5);
  sinkCanvasGroup->SetInteractable(true);
  sinkCanvasGroup->SetBlocksRaycasts(true);
}

void UIBlockSyncTab::OnBuyButton() {
  if (!m_selectedButton) return;
  if (m_selectedButton->PurchaseBlock() > 0) {
    UpdateBlocksLeftText();
    UpdatePickSpendText();
    return;
  }
  // A buy that the button greys out says why beside it.
  PickSyncController& store = Store();
  const double left = store.pickSyncSaveData().pickSinkBlocksLeft;
  if (store.BuyableBlocks() > left) {
    blocksLeftErrorAni->DoAnimation();
    kit::ShowToastBeside(Object().Root(), kit::Words("BLOCK_SYNC/TooFewLeft", {{"NUM", GUIUtil::Amount(left)}}),
                         RectOf(buyButton->Object()));
  } else if (GameData::Instance()->currentPicks() < store.PicksSpent()) {
    kit::ShowToastBeside(Object().Root(),
                         kit::Words("BLOCK_SYNC/TooFewPicks", {{"NUM", GUIUtil::Amount(store.PicksSpent())}}),
                         RectOf(buyButton->Object()));
  }
}

void UIBlockSyncTab::BlockBought() {
  // Told first, so that a purchase that fills the meter leads on to the claim.
  if (FTETutorial_6* tutorial = PickStoreTutorial()) tutorial->OnBlockBought();
  PickSyncController& store = Store();
  if (!InTopBiome() && store.pickSyncSaveData().pickSyncPicks < store.GetPickSinkBlocksForChest()) {
    latestBiomeAnimation->DoAnimation();
  }
  UpdateFillBar();
  UIPickCount::PPSRedPulse = true;
  Tweens::Call(*this, RED_PULSE_SECONDS, {this, [] { UIPickCount::PPSRedPulse = false; }});
}

bool UIBlockSyncTab::InTopBiome() {
  const Biome* here = BiomeController::CurrentBiome();
  return here && here->biomeLocation == BiomeController::TopBiomeUnlocked();
}

void UIBlockSyncTab::StoreReset(bool fromButton) {
  if (fromButton) AudioManager::Play(AudioLabel::PickSinkBuy, 0);
  UpdateView();
}

void UIBlockSyncTab::OnClaimChest() {
  PickSyncController& store = Store();
  const int32_t perChest = store.GetPickSinkBlocksForChest();
  PickSyncSaveData& save = store.pickSyncSaveData();
  if (save.pickSyncPicks < perChest) return;
  save.pickSyncPicks -= perChest;
  if (ChestController::IsAlive()) {
    ChestController::Instance()->StartChestOpen(ChestManagerData::Instance()->pickSyncChestEntity.Get(), false, false,
                                                nullptr);
  }
  UpdateFillBar();
}

void UIBlockSyncTab::OnResetRunicButton() { Store().ResetWithRunic(); }

void UIBlockSyncTab::OnResetPicksButton() {
  if (!Store().ResetWithPicks()) {
    AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return;
  }
  UpdateView();
}
