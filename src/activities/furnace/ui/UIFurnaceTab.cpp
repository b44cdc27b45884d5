/*
 * Lays out a furnace's tab in the items menu and keeps it in step with that furnace's controller.
 * The builder creates the parts once; Activate then finds the controller, draws everything and
 * subscribes to its events, and Deactivate unsubscribes. Player input changes the order size or
 * calls the controller, after which the tab redraws from the controller's state. Events that can
 * come in bursts set dirty flags instead, and LateUpdate redraws once per frame. SetupOutputBlock
 * is the central redraw: amounts, times, buttons and the lit quantity all pass through it.
 * RegisterFurnaceTemplates ties each furnace to a menu tab.
 */
#include "activities/furnace/ui/UIFurnaceTab.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "activities/FurnaceEntity.h"
#include "activities/furnace/FurnaceController.h"
#include "activities/furnace/FurnaceManager.h"
#include "activities/furnace/ui/UIFurnaceBlockSelectScreen.h"
#include "activities/furnace/ui/UIFurnaceTutorial.h"
#include "economy/ads/AdsController.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "platform/notifications/UIPushNotifPopup.h"
#include "presentation/audio/AudioManager.h"
#include "progression/skills/SkillController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "ui/GUIUtil.h"
#include "ui/GUIextensions.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIInventoryTab.h"
#include "ui/UIScreenManager.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/gates/UIFeatureGates.h"
#include "ui/kit/ActionInSight.h"
#include "ui/kit/Bar.h"
#include "ui/kit/BesideWhenSideways.h"
#include "ui/kit/FoldOnScroll.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/LowWhenSideways.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Switch.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Toast.h"

namespace {

/// The items menu's first furnace tab; each further furnace takes the next.
constexpr size_t FIRST_FURNACE_TAB = 3;
/// Seconds an ad boost lasts.
constexpr int32_t AD_BOOST_SECONDS = 7200;
// How many names the boost reveal shows before the winner. With the waits in RollReveal, 14 ticks
// take 7 × 0.1 + 5 × 0.2 + 2 × 0.35 = 2.4 seconds.
constexpr int32_t REVEAL_TICKS = 14;

int64_t InventoryCount(const BlockData& block) {
  const auto& blocks = SaveData::Instance().blockSaveDatas;
  const auto found = blocks.find(block.id);
  // The save has an entry only for some blocks; a block without one counts as none held.
  return found == blocks.end() ? 0 : found->second.amount.GetDecrypted();
}

/// A typed amount: a whole number above 0, or none.
std::optional<int64_t> ParseAmount(const std::string& text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number: "12" gives 12, while an empty text, "12x", "0", "-3" and
  // a number beyond 64 bits give none.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

std::string Pad2(int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

/// Keeps the first furnace's tab button shut until the tutorials open the furnace; the strip holds it.
class UIFurnaceTabGate : public Component {
 public:
  Ref<kit::TabStrip> strip;

 protected:
  void OnEnable() override { Apply(); }
  // The player can reach the furnace while the menu is up.
  void Update() override { Apply(); }

 private:
  void Apply() {
    // The strip may not have its tabs yet. With 3 or fewer, index 3 does not exist, and the next
    // Update tries again.
    if (!strip || strip->Count() <= static_cast<int>(FIRST_FURNACE_TAB)) return;
    strip->SetTabOpen(static_cast<int>(FIRST_FURNACE_TAB), TutorialController::FurnaceEnabled(),
                      "FURNACE_UI/OpensWithDesert");
  }
};

/// Sideways the menus' column is too low for the furnace's head over the recipe, the quantities, the order and the
/// boost: there the head keeps to one line (a small picture, the furnace's name, what it makes and the time it takes,
/// side by side), the recipe's card to a thin edge and the rows to a narrower gap, so that with the buttons kept low
/// the whole order shows at rest. Upright the head stands as a picture beside its three lines.
class FurnaceHeadPlace : public Component {
 public:
  Ref<GameObject> head;
  Ref<GameObject> names;
  Ref<GameObject> picture;
  Ref<GameObject> recipeCard;
  /// The list's rows.
  Ref<GameObject> rows;
  // In the order they stand under the furnace's name, which Apply relies on when it puts them
  // back.
  std::vector<Ref<GameObject>> lines;

 protected:
  void OnEnable() override { Apply(); }
  // The screen can be turned at any time, so the orientation is compared every frame. Apply
  // returns early while it is unchanged.
  void LateUpdate() override { Apply(); }

 private:
  void Apply() {
    const bool sideways = GUIextensions::IsLandscape();
    // Until the first placement succeeds, inLine means nothing, so placed has to be tested with
    // it.
    if (placed && sideways == inLine) return;
    if (!head || !names || !picture || !recipeCard) return;
    // Set after the references are checked: a call that comes before they are filled leaves placed
    // false, and a later frame does the work.
    placed = true;
    inLine = sideways;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (!lines[i]) continue;
      lines[i]->SetParent(sideways ? head.Get() : names.Get(), false);
      lines[i]->SetSiblingIndex(static_cast<int>(sideways ? head->ChildCount() - 1 : i + 1));
    }
    const float side = sideways ? LINE_PICTURE : Theme::IconSize;
    kit::Fix(*picture, Vec2(side), {0, 0});
    if (auto* group = recipeCard->GetComponent<LinearLayoutGroup>()) {
      // The padding as built is kept from the first run, before anything is changed, so that
      // turning back upright restores it exactly.
      if (!builtPadding) builtPadding = group->GetPadding();
      Padding padding = *builtPadding;
      if (sideways) padding.top = padding.bottom = static_cast<int>(THIN_EDGE);
      group->SetPadding(padding);
    }
    if (auto* group = rows ? rows->GetComponent<LinearLayoutGroup>() : nullptr) {
      // Kept once for the same reason as the padding: a later read could return the narrowed gap.
      if (!builtSpacing) builtSpacing = group->Spacing();
      group->SetSpacing(sideways ? NARROW_GAP : *builtSpacing);
      Layout::MarkDirty(RectOf(*rows));
    }
    Layout::MarkDirty(RectOf(*head));
    Layout::MarkDirty(RectOf(*recipeCard));
  }

  /// The furnace's picture in the one-line head, and the recipe card's edge above and below sideways.
  static constexpr float LINE_PICTURE = 32;
  static constexpr float THIN_EDGE = 0;
  static constexpr float NARROW_GAP = 6;

  bool placed = false;
  bool inLine = false;
  std::optional<Padding> builtPadding;
  std::optional<float> builtSpacing;
};

}  // namespace

void UIFurnaceTabHeader::UpdateState() {
  // A furnace that no skill gates keeps its tab button as it is.
  if (!furnaceEntityToCheck || !strip || !furnaceEntityToCheck->hasAscensionSkillEntityToGate) return;
  strip->SetTabShown(tab, furnaceEntityToCheck->IsUnlocked());
}

std::string FurancePrettyTimeSpan(double seconds) {
  // Written as a negation so that NaN gives an empty text too.
  if (!(seconds >= 0.1)) return "";
  const auto whole = static_cast<int64_t>(std::floor(seconds));
  // Everything is cut off, not rounded, so a time left is not shown as longer than it is: 59.99
  // gives "59.9s", not "60s".
  const auto millis = static_cast<int64_t>(std::floor((seconds - static_cast<double>(whole)) * 1000));
  const std::string tenths = "." + std::to_string(millis / 100);
  // 5.25 gives "5.2s". Less than a tenth over a whole second drops the fraction, so 5 gives "5s".
  if (seconds < 60) return std::to_string(whole) + (millis < 100 ? "" : tenths) + "s";
  if (seconds < 3600) {
    const int64_t rest = whole % 60;
    // 65 gives "1m 05s". With tenths the seconds are not padded, so 65.5 gives "1m 5.5s".
    if (millis < 100) return std::to_string(whole / 60) + "m " + Pad2(rest) + "s";
    return std::to_string(whole / 60) + "m " + std::to_string(rest) + tenths + "s";
  }
  // From an hour up the seconds are dropped: 3725 gives "1h 02m".
  return std::to_string(whole / 3600) + "h " + Pad2(whole / 60 % 60) + "m";
}

// Ingredients.

void FurnaceIngredientWidget::SetRecipe(const FurnaceRecipeComponent& component, int64_t mult) {
  // SetupOutputBlock hides the widgets a shorter recipe does not need, so a widget in use has to
  // be shown again.
  Object().SetActive(true);
  const BlockData& ingredient = *component.blockData.Get();
  const int32_t number = component.number;
  cell->SetPicture(ingredient.Icon.Name());
  const int64_t held = InventoryCount(ingredient);
  // The cost comes from the controller and not from number times mult, so that it can include the
  // discount. Without an answer the cell shows a dash in the warning colour.
  const std::optional<int64_t> charge = furnaceController->TryGetIngredientCost(component, mult);
  Label& count = cell->Count();
  if (!charge) {
    cell->SetCount(kit::Literal("—"));
    count.SetTextColor(Theme::Of(Tone::Warning));
    return;
  }
  const bool covered = held >= *charge;
  // A covered ingredient shows just its cost. A short one shows how many are held out of that
  // cost, so the player sees what is missing.
  cell->SetCount(kit::Literal(covered ? std::to_string(*charge)
                                      : GUIUtil::OutOf(static_cast<double>(held), static_cast<double>(*charge))));
  // Compared with the undiscounted price: 3 a craft for 10 crafts is 30, so a charge of 24 counts
  // as discounted. A shortage still takes the warning colour first.
  const bool discounted = *charge < static_cast<int64_t>(number) * mult;
  count.SetTextColor(Theme::Of(!covered ? Tone::Warning : discounted ? Tone::Energy : Tone::Text));
}

void FurnaceIngredientWidget::SetEmpty() {
  Object().SetActive(true);
  cell->SetPicture("ui/plus");
  cell->SetCount(kit::Literal(""));
}

// Auto slots.

FurnacePrioritySlotSaveData* UIFurnaceAutoSlot::Record() const {
  const FurnaceEntity* furnace = parentFurnaceTab ? parentFurnaceTab->furnaceEntityToSelect : nullptr;
  // A slot not yet tied to a tab or an entity has no record, and each caller tests for that before
  // using it.
  if (!furnace || !furnaceAutoSlotEntity) return nullptr;
  return furnace->GetFurnacePrioritySlotSaveData(*furnaceAutoSlotEntity, true);
}

// Draws the slot from its record. If the stored id leads to no block, it shows the plus and no
// amount, whatever amount is stored.
void UIFurnaceAutoSlot::Setup() {
  const FurnacePrioritySlotSaveData* found = Record();
  if (!found) return;
  const FurnacePrioritySlotSaveData& record = *found;
  const BlockData* block = FEntityManager::Get<BlockData>(record.blockID);
  cell->SetPicture(block ? block->Icon.Name() : "ui/plus");
  cell->SetCount(kit::Literal(block && record.amount > 0 ? std::to_string(record.amount) : ""));
}

// Writes the choice into the save record and redraws from there, so the slot shows what was really
// stored.
void UIFurnaceAutoSlot::WhenSelect(const BlockData& block, int32_t targetAmount) {
  FurnacePrioritySlotSaveData* record = Record();
  if (!record) return;
  record->blockID = block.id;
  record->amount = targetAmount;
  Setup();
}

void UIFurnaceAutoSlot::WhenClickForFurnaceSelect() {
  if (parentFurnaceTab) parentFurnaceTab->ShowFurnaceBlockSelectForPrioritySlot(*this);
}

void UIFurnaceAutoSlot::WhenClickToResetSlot() {
  FurnacePrioritySlotSaveData* record = Record();
  if (!record) return;
  // The amount stays in the record; Setup prints it only next to a known block.
  record->blockID.clear();
  Setup();
}

// The tab.

/// Lays the tab out; a friend so that the parts land straight in the tab's references.
class UIFurnaceTabBuilder {
 public:
  // Creates every part, including those that cannot be seen yet; Activate and the refresh methods
  // decide later what is shown. The controller is not needed here, since Activate looks it up.
  static void Build(GameObject& panel, const FurnaceEntity& furnace) {
    GameObject& holder = kit::MakePart(panel, "FurnaceTab-" + furnace.id);
    RectOf(holder).Fill();
    auto& tab = holder.AddComponent<UIFurnaceTab>();
    tab.SetActivateOnEnable = true;
    tab.furnaceEntityToSelect = &furnace;
    auto column = kit::Column(holder);

    auto locked = column.Column();
    locked.LockedNote("FURNACE_UI/Locked");
    // This note and contentRoot are alternatives: Activate shows one and hides the other.
    tab.lockedRoot = locked.Object();

    auto page = column.Column();
    kit::Fix(page.Object(), {-1, -1}, {1, 1});
    tab.contentRoot = page.Object();
    // The furnace and what it makes head the page over its list.
    auto top = page.Row();
    tab.furnaceImg = top.Picture("furnace/cold");
    auto names = top.Column();
    names.Heading(furnace.NameKey());
    tab.outputName = names.Caption(kit::Literal(""), Tone::Text);
    tab.craftTimeText = names.Caption(kit::Literal(""));

    auto content = page.Scroll();
    content.Object().SetName("FurnaceList");
    // Sideways the page is too short for its head, the recipe, the quantities and Craft at once: at rest the head
    // folds so that the recipe and the quantities show whole above Craft.
    auto& fold = content.Object().Parent()->AddComponent<kit::FoldOnScroll>();
    fold.Add(top.Object());
    fold.KeepRowsAtRest(2);

    auto recipeCard = content.Card();
    auto recipe = recipeCard.Row();
    // FurnaceHeadPlace does nothing until its references are set, so filling them after adding the
    // component is fine.
    auto& headPlace = holder.AddComponent<FurnaceHeadPlace>();
    headPlace.head = top.Object();
    headPlace.names = names.Object();
    headPlace.picture = tab.furnaceImg->Object();
    headPlace.recipeCard = recipeCard.Object();
    headPlace.rows = content.Object();
    headPlace.lines = {tab.outputName->Object(), tab.craftTimeText->Object()};
    auto ingredients = recipe.Row();
    tab.rightSideIngredientHolder = ingredients.Object();
    // SetupOutputBlock fills these cells by index from the recipe and hides those left over.
    for (int i = 0; i < 3; ++i) {
      kit::IconCell& cell = ingredients.IconCell("ui/plus");
      cell.Object().SetName("Ingredient" + std::to_string(i));
      auto& widget = cell.Object().AddComponent<FurnaceIngredientWidget>();
      widget.cell = cell;
      tab.inputBlockImgs.push_back(widget);
    }
    recipe.Picture("furnace/arrow", Theme::IconSize / 2);
    kit::IconCell& output = recipe.IconCell("ui/plus");
    output.Object().SetName("FurnaceOutput");
    output.OnClick += {tab, &UIFurnaceTab::ShowFurnaceBlockSelect};
    tab.outputCell = output;

    auto quantities = content.Row();
    // Choice 0 stands for the maximum. The buttons are stored in this same order, because
    // ShowQuantitySelection pairs them with QuantityChoices by index.
    for (const int64_t choice : UIFurnaceTab::QuantityChoices) {
      const std::string caption = choice == 0 ? "FURNACE_UI/Max" : "x" + std::to_string(choice);
      ::Button& button = quantities.Button(choice == 0 ? kit::Words(caption) : kit::Literal(caption), {}, Tone::Card);
      button.Object().SetName("Quantity-" + (choice == 0 ? std::string("max") : std::to_string(choice)));
      auto& quantity = button.Object().AddComponent<FurnaceQuantityButton>();
      quantity.Setup(tab);
      // The choice is captured by value since it changes with each turn of the loop; the tab and
      // the button are objects that outlive it.
      button.OnClick += Callback<>(quantity, [&tab, &quantity, choice] {
        // A button's quantity takes over from a typed one, so the field no longer shows an amount not ordered.
        if (tab.customQuantity) tab.customQuantity->SetText("");
        if (choice == 0) {
          tab.SetCraftSizeMax();
        } else {
          tab.SetCraftSize(choice);
        }
        quantity.WhenSelect();
      });
      tab.furnaceQuantityButtons.push_back(quantity);
    }
    // The order: its amount to type and the button that crafts it. Sideways the menus' column is a line too short for
    // the recipe, the quantities, the amount and Craft: the amount stands beside Craft there.
    auto order = content.Column();
    order.Object().SetName("FurnaceOrder");
    InputField& custom = order.Field("FURNACE_UI/CustomQuantity");
    custom.Object().SetName("CustomQuantity");
    // Typing and submitting are handled apart: unfinished text is ignored in silence, while
    // submitting it gives an error sound.
    custom.OnChanged += {tab, &UIFurnaceTab::CustomChanged};
    custom.OnSubmit += {tab, &UIFurnaceTab::CustomSubmitted};
    tab.customQuantity = custom;

    auto actions = order.Row();
    tab.craftButton = actions.Button("FURNACE_UI/Craft", {tab, &UIFurnaceTab::CraftClicked}, Tone::Go);
    tab.craftButton->Object().SetName("FurnaceCraft");
    // Craft and Cancel share the row, and SetupOutputBlock shows one of them at a time.
    tab.cancelButton = actions.Button("FURNACE_UI/Cancel", {tab, &UIFurnaceTab::CancelClicked}, Tone::Warning);
    tab.cancelButton->Object().SetName("FurnaceCancel");
    kit::BesideWhenSideways::Keep(custom.Object(), actions.Object());
    // Crafting is what the tab is for: too short a page to show it at once keeps the order in sight under the list.
    kit::ActionInSight::Keep(order.Object());

    auto progress = content.Card();
    // OnProgressTick shows this card while there is an order and hides it otherwise.
    tab.progressRoot = progress.Object();
    tab.progressFill = progress.Bar(Tone::Picks);
    tab.progressRemainingCount = progress.Caption(kit::Literal(""), Tone::Text);

    auto boost = content.Row();
    tab.boostButton =
        boost.Button("FURNACE_UI/AdBoost", {tab, &UIFurnaceTab::AdBoostClicked}, Tone::Energy, "ui/advert");
    tab.boostButton->Object().SetName("FurnaceBoost");
    // The buttons and the field keep to a finger's height sideways.
    for (const Ref<FurnaceQuantityButton>& quantity : tab.furnaceQuantityButtons) {
      kit::LowWhenSideways::Keep(quantity->Object());
    }
    for (GameObject* low :
         {&custom.Object(), &tab.craftButton->Object(), &tab.cancelButton->Object(), &tab.boostButton->Object()}) {
      kit::LowWhenSideways::Keep(*low);
    }
    // RefreshAdBoostStatus switches this column through the level text's parent, so the level has
    // to stay its direct child.
    auto boostState = boost.Column();
    tab.boostLevelText = boostState.Heading(kit::Literal(""), Tone::Energy);
    tab.boostTimerTxt = boostState.Caption(kit::Literal(""));
    // In the advert's place a subscriber sees the subscription's picture and the top speed it gives.
    auto subscriberBoost = boost.Row();
    subscriberBoost.Object().SetName("SubscriberBoost");
    tab.adImg = subscriberBoost.Picture(EliteSubController::GetSubscriptionSprite(), Theme::IconSize * 0.6f);
    tab.subscriberBoostText = subscriberBoost.Heading("FURNACE_UI/SubscriberBoost", Tone::Runic);

    auto automation = content.Column();
    tab.autoSmeltRoot = automation.Object();
    tab.autoSmeltToggle = automation.Switch("FURNACE_UI/AutoSmelt", {tab, &UIFurnaceTab::ToggleAutoSmeltClicked});
    tab.autoSmeltToggle->Object().SetName("AutoSmelt");
    auto slots = automation.Row();
    tab.autoSmeltSlotHolder = slots.Object();
    // One cell for each authored slot, owned or not. RefreshView shows as many as the player's
    // stat allows.
    if (const auto* all = FEntityManager::GetAllItemsOfType<FurnaceAutoSlotEntity>()) {
      for (FEntity* entity : *all) {
        kit::IconCell& cell = slots.IconCell("ui/plus");
        cell.Object().SetName("AutoSlot-" + entity->id);
        auto& slot = cell.Object().AddComponent<UIFurnaceAutoSlot>();
        // Both references are needed before the slot can find its record.
        slot.furnaceAutoSlotEntity = static_cast<const FurnaceAutoSlotEntity*>(entity);
        slot.parentFurnaceTab = tab;
        slot.cell = cell;
        cell.OnClick += {slot, &UIFurnaceAutoSlot::WhenClickForFurnaceSelect};
        tab.uiFurnaceAutoSlots.push_back(slot);
      }
    }

    // The furnace's tutorial is played on the first furnace.
    if (panel.Name() == "Tab" + std::to_string(FIRST_FURNACE_TAB) + "Panel")
      tab.tutorial = UIFurnaceTutorial::Build(holder, tab);

    auto* gateStrip = panel.Parent() ? panel.Parent()->GetComponentInChildren<kit::TabStrip>() : nullptr;
    // Every furnace's tab is built through here and they can share one strip, so the gate is added
    // just the first time.
    if (gateStrip && !gateStrip->Object().GetComponent<UIFurnaceTabGate>()) {
      gateStrip->Object().AddComponent<UIFurnaceTabGate>().strip = *gateStrip;
    }
    if (furnace.hasAscensionSkillEntityToGate) GateTab(panel, furnace);
  }

  /// The button of a furnace that a skill opens shows once it is learnt, and a tab whose skill is gone is left.
  static void GateTab(GameObject& panel, const FurnaceEntity& furnace) {
    auto* strip = panel.Parent()->GetComponentInChildren<kit::TabStrip>();
    auto* window = panel.GetComponentInParent<UIInventoryTab>();
    if (!strip || !window) return;
    // The tab's index is read from the panel's name: "Tab3Panel" without its first three
    // characters is "3Panel", and stoi stops at the P and gives 3. Renaming the panels would break
    // this.
    const int index = std::stoi(panel.Name().substr(3));
    auto& header = strip->Object().AddComponent<UIFurnaceTabHeader>();
    header.furnaceEntityToCheck = &furnace;
    header.strip = *strip;
    header.tab = index;
    // Sets the button right away; the events below fire only on later changes.
    header.UpdateState();
    window->uiFurnaceTabHeaders.emplace_back(header);
    auto& gate = strip->Object().AddComponent<UISkillGate>();
    gate.skillEntityToGateOn = furnace.ascensionSkillEntity.Get();
    gate.TabWindow = *window;
    gate.TabIndexToCheck = index;
    // Learning and losing the skill run the same method, which reads the furnace's present state.
    gate.OnSkillUnlocked += {header, &UIFurnaceTabHeader::UpdateState};
    gate.OnSkillLocked += {header, &UIFurnaceTabHeader::UpdateState};
    SkillController::SkillLevelChanged += {gate, &UISkillGate::CheckGate};
  }
};

void UIFurnaceTab::Build(GameObject& panel, const FurnaceEntity& furnace) {
  UIFurnaceTabBuilder::Build(panel, furnace);
}

// Gives others the object of the output cell, whose tap opens the block list.
GameObject& UIFurnaceTab::SwapButton() const { return outputCell->Object(); }

GameObject& UIFurnaceTab::CraftButton() const { return craftButton->Object(); }

void UIFurnaceTab::Start() {
  // The tab button's gate is UIFurnaceTabGate on the strip.
  if (tutorial) tutorial->FTEcheck();
}

void UIFurnaceTab::Activate() {
  UISubcanvas::Activate();
  // The lookup waits for the first activation at which the manager is alive, and the result is
  // kept. The ingredient widgets need the same controller before the first redraw, since they ask
  // it for costs.
  if (!furnaceController && FurnaceManager::IsAlive() && furnaceEntityToSelect) {
    furnaceController = FurnaceManager::Instance()->GetFurnaceControllerForID(furnaceEntityToSelect->id);
    for (auto& widget : inputBlockImgs) widget->furnaceController = furnaceController;
  }
  const bool open = furnaceController && furnaceEntityToSelect->IsUnlocked();
  lockedRoot->SetActive(!open);
  contentRoot->SetActive(open);
  // A locked furnace stops here, before anything is drawn or subscribed.
  if (!open) return;
  // A new visit does not carry on in maximum mode, where each redraw would raise or lower the
  // order with the inventory.
  m_makeMax = false;
  // Orders up to 49 survive a visit elsewhere; 50 and more fall back to 1.
  if (m_multCount > 49) m_multCount = 1;
  // The field keeps its text if that is still the order. A typed 12 stays, but a typed 100 was
  // just reset to 1 and is cleared.
  if (ParseAmount(customQuantity->Text()) != m_multCount) customQuantity->SetText("");
  RefreshOutputBlock();
  RefreshAdBoostStatus();
  OnProgressTick();
  // Subscribing after the controller is known matters, because Subscribe skips the furnace's
  // events without one.
  Subscribe(true);
  // An idle furnace may send no animation event, so its first picture is set by hand. A running
  // one brings its own through ShowFrame.
  if (!furnaceController->FurnaceActive()) ShowFrame(furnaceController->FurnaceSprites().front());
  RefreshView();
  if (tutorial) tutorial->OnTabShown();
}

void UIFurnaceTab::Deactivate() {
  UISubcanvas::Deactivate();
  // A hidden tab is not redrawn by events; Activate catches up by drawing everything again.
  Subscribe(false);
  if (tutorial) tutorial->OnTabHidden();
}

void UIFurnaceTab::OnDestroy() { Subscribe(false); }

// Adds or removes all of the tab's event handlers in one place, so that the two lists cannot drift
// apart.
void UIFurnaceTab::Subscribe(bool on) {
  const auto change = [on](auto& event, auto callback) {
    // Removing first, even when adding, leaves one subscription however often Activate runs.
    event -= callback;
    if (on) event += callback;
  };
  if (furnaceController) {
    FurnaceController& furnace = *furnaceController;
    change(furnace.FurnaceTimerTick, Callback<>{this, &UIFurnaceTab::OnProgressTick});
    change(furnace.FurnaceOpComplete, Callback<>{this, &UIFurnaceTab::OnProgressOpComplete});
    change(furnace.FurnaceConversionDone, Callback<>{this, &UIFurnaceTab::OnProgressDone});
    change(furnace.SelectedBlockChanged, Callback<>{this, &UIFurnaceTab::RefreshOutputBlock});
    change(furnace.FurnaceAnimationEvent, Callback<const std::string&>{this, &UIFurnaceTab::ShowFrame});
    change(furnace.FurnaceBoostTimerTick, Callback<>{this, &UIFurnaceTab::RefreshAdBoostStatus});
  }
  // During shutdown GameData may already be gone when OnDestroy gets here.
  if (GameData::IsAlive()) {
    change(GameData::Instance()->BlockAddedEvent,
           Callback<const BlockData&, int64_t>{this, &UIFurnaceTab::OnInventoryAdded});
    change(GameData::Instance()->OnBlockSpentEvent, Callback<>{this, &UIFurnaceTab::MarkOutputDirty});
  }
  change(StatController::StatChanged, Callback<Stat>{this, &UIFurnaceTab::OnFurnaceStatChanged});
  change(EliteSubController::OnSubStatusChanged, Callback<>{this, &UIFurnaceTab::RefreshAdBoostStatus});
}

// Redraws what the events of this frame marked. Many events between two frames cost a single
// redraw.
void UIFurnaceTab::LateUpdate() {
  if (!isActivated() || !furnaceController) return;
  if (progressDirty) {
    // Cleared before the call, because OnProgressTick sets it again while the offline catch-up is
    // still running.
    progressDirty = false;
    OnProgressTick();
  }
  // These two flags are cleared inside the methods they lead to.
  if (outputDirty) RefreshOutputBlock();
  if (automationDirty) RefreshView();
  // An advert becomes ready, or is used up, without telling anyone.
  ShowAdReadiness();
}

// Output.

void UIFurnaceTab::RefreshOutputBlock() {
  // Redraws for whichever block the furnace has selected now, so it also serves as the handler for
  // a changed selection.
  if (furnaceController) SetupOutputBlock(furnaceController->SelectedBlock());
}

void UIFurnaceTab::SetupOutputBlock(const BlockData* block) {
  // Cleared first, so that a direct call also settles a redraw that was waiting for LateUpdate.
  outputDirty = false;
  // Stored even when null: CraftClicked then refuses instead of crafting the earlier block.
  outputBlock = block;
  if (!block || !furnaceController) return;
  FurnaceController& furnace = *furnaceController;
  // In maximum mode the order is worked out again at each redraw, so it follows the inventory. It
  // stays at least 1, so the recipe shows the price of one craft even when none can be paid.
  if (m_makeMax) m_multCount = std::max<int64_t>(1, furnace.ConvertableQuantity(block));
  outputCell->SetPicture(block->Icon.Name());
  outputCell->SetCount(kit::Literal(std::to_string(m_multCount)));
  kit::Words(block->NameKey()).ShowOn(*outputName);
  const bool recipe = FurnaceController::IsValidRecipe(block);
  for (size_t i = 0; i < inputBlockImgs.size(); ++i) {
    FurnaceIngredientWidget& widget = *inputBlockImgs[i];
    // With two ingredients, cells 0 and 1 are filled and cell 2 is hidden. A block without a valid
    // recipe shows a plus in cell 0 and hides the rest.
    if (recipe && i < block->FurnaceRecipe.size()) {
      widget.SetRecipe(block->FurnaceRecipe[i], m_multCount);
    } else if (!recipe && i == 0) {
      widget.SetEmpty();
    } else {
      widget.Object().SetActive(false);
    }
  }
  if (recipe) {
    const double estimate = furnace.EstimateCraftSeconds(block->FurnaceConvertDuration(), m_multCount, 0);
    // The cap keeps a huge estimate within what the formatter can turn into an integer. Anything
    // above it reads "≥ 596523h 14m".
    const double capped = std::min(estimate, static_cast<double>(INT32_MAX));
    kit::Literal((estimate > INT32_MAX ? "≥ " : "") + FurancePrettyTimeSpan(capped)).ShowOn(*craftTimeText);
  } else {
    kit::Words("FURNACE_UI/NoRecipe").ShowOn(*craftTimeText);
  }
  const bool crafting = furnace.FurnaceActive();
  craftButton->Object().SetActive(!crafting);
  cancelButton->Object().SetActive(crafting);
  // The craft button looks ready only when this order can start now; a tap is still taken, to say what is missing.
  const bool ready = !crafting && furnace.CanConvert(block, m_multCount);
  // Changes the look according to ready; CraftClicked still handles the tap and the refusal.
  kit::ShowPayable(*craftButton, ready);
  // The order may have changed above, so the lit button is matched to it last.
  ShowQuantitySelection();
}

// Finds the button for the current order. In maximum mode that is the one for choice 0, even if
// the computed amount equals another choice. A typed amount that matches no choice leaves all of
// them unlit.
void UIFurnaceTab::ShowQuantitySelection() {
  FurnaceQuantityButton* selected = nullptr;
  for (size_t i = 0; i < furnaceQuantityButtons.size(); ++i) {
    const int64_t choice = QuantityChoices[i];
    if (choice == 0 ? m_makeMax : !m_makeMax && choice == m_multCount) selected = furnaceQuantityButtons[i].Get();
  }
  WhenFurnaceQuantityButtonSelected(selected);
}

// Lights one button and resets the others, so two can never be lit together. Null resets them all.
void UIFurnaceTab::WhenFurnaceQuantityButtonSelected(FurnaceQuantityButton* button) {
  for (const Ref<FurnaceQuantityButton>& each : furnaceQuantityButtons) {
    if (!each || !each->setColor) continue;
    if (each.Get() == button) {
      each->setColor->SetColor();
    } else {
      each->setColor->ResetColor();
    }
  }
}

void FurnaceQuantityButton::Setup(UIFurnaceTab& owner) {
  tab = owner;
  // The label is needed because its text tone has to change along with the button's colour.
  if (GameObject* found = Object().Find("Caption")) caption = found->GetComponent<Label>();
  auto& tint = Object().AddComponent<UISetColor>();
  tint.target = Object().GetComponent<Image>();
  tint.colorChange = Theme::Of(Tone::Picks);
  tint.withDelegate = true;
  // The caption follows the tint's own change event, so it stays readable whichever code sets or
  // resets the colour.
  tint.onChange += {*this, &FurnaceQuantityButton::ShowCaptionTone};
  setColor = tint;
}

void FurnaceQuantityButton::WhenSelect() {
  if (tab) tab->WhenFurnaceQuantityButtonSelected(this);
}

void FurnaceQuantityButton::ShowCaptionTone() {
  const bool selected = setColor && setColor->IsColorSet();
  if (caption) caption->SetTextColor(Theme::Of(selected ? Theme::TextOn(Tone::Picks) : Tone::Text));
}

void UIFurnaceTab::SetCraftSize(int64_t count) {
  // Leaving maximum mode comes first; otherwise the redraw would replace the count with the
  // maximum.
  m_makeMax = false;
  // Zero and negative counts become 1.
  m_multCount = std::max<int64_t>(1, count);
  RefreshOutputBlock();
}

void UIFurnaceTab::SetCustomCraftSize(int64_t count) { SetCraftSize(count); }

void UIFurnaceTab::SetCraftSizeMax() {
  m_makeMax = true;
  // The amount is not worked out here: SetupOutputBlock does it when it sees the flag.
  RefreshOutputBlock();
}

void UIFurnaceTab::CustomChanged(const std::string& text) {
  // The amount is ordered as it is typed: a tap on Craft without return crafts what the field shows.
  if (const auto value = ParseAmount(text)) SetCustomCraftSize(*value);
}

void UIFurnaceTab::CustomSubmitted(const std::string& text) {
  const auto value = ParseAmount(text);
  // The earlier order stays in force. The field gets the focus back so that the player can correct
  // the text.
  if (!value) {
    AudioManager::Play(AudioLabel::GenericError, 0);
    customQuantity->Focus();
    return;
  }
  // The field keeps the amount, which stays the order until a button picks another.
  SetCustomCraftSize(*value);
}

void UIFurnaceTab::CraftClicked() {
  // Both are missing until the tab has been activated with a furnace and a selected block.
  if (!furnaceController || !outputBlock) return;
  FurnaceController& furnace = *furnaceController;
  // A tap while an order is running is refused without counting towards the hint below.
  if (furnace.FurnaceActive()) {
    AudioManager::Play(AudioLabel::GenericError, 0);
    return;
  }
  if (furnace.ConvertNum(outputBlock, m_multCount)) {
    // The count is of refusals in a row, so a craft that starts ends the row.
    craftErrorCount = 0;
    // The spooky season's furnace is a bubbling cauldron.
    const bool spooky =
        EventController::IsAlive() && EventController::Instance()->ACTIVE_SEASON == SeasonEntity::SpookySeasonEntity();
    AudioManager::Play(spooky ? AudioLabel::FurnaceStartCauldren : AudioLabel::FurnaceStart, 0);
    // Starting an order changes the costs and swaps Craft for Cancel, so the output is redrawn at
    // once.
    SetupOutputBlock(outputBlock);
    // Shows the progress card now instead of at the furnace's next tick.
    OnProgressTick();
    UIPushNotifPopup::OfferFor(UIPushNotifPopup::PushLoc::Furnace);
    return;
  }
  AudioManager::Play(AudioLabel::GenericError, 0);
  // The first four refusals just sound; the fifth shows the hint and starts the count again.
  if (++craftErrorCount > 4 && !SaveData::Instance().isFlybyErrorDisabled) {
    craftErrorCount = 0;
    kit::ShowToast(Object().Root(), "FURNACE_UI/CannotCraft", &Object());
  }
}

void UIFurnaceTab::CancelClicked() {
  if (!furnaceController || !furnaceController->FurnaceActive()) {
    AudioManager::Play(AudioLabel::GenericError, 0);
    return;
  }
  furnaceController->CancelOps();
  // With the order gone, Craft comes back and the amounts are worked out anew.
  RefreshOutputBlock();
}

// Progress.

void UIFurnaceTab::OnProgressTick() {
  // Draws the current craft's progress and the number still to make. Apart from the furnace's
  // tick, it is called wherever an order may have just begun or moved on.
  if (!furnaceController) return;
  FurnaceController& furnace = *furnaceController;
  // Catching up on time away can bring many ticks at once. Setting the flags puts the drawing off
  // to LateUpdate, which repeats this until the catch-up is over.
  if (furnace.IsOfflineCatchingUp()) {
    outputDirty = progressDirty = true;
    return;
  }
  const auto* order = furnace.furnaceOperationSaveData();
  // Hidden without an order, and the rest is skipped because it reads the order.
  progressRoot->SetActive(order != nullptr);
  if (!order) return;
  // The bar empties as the current craft nears its end.
  progressFill->SetValue(furnace.CurrentOpFloatProgress());
  progressFill->SetText(kit::Literal(FurancePrettyTimeSpan(order->RemainingCraftTime)));
  // If the stored id leads to no block, the caption is filled with an empty name.
  const BlockData* crafting = FEntityManager::Get<BlockData>(order->furnaceBlockID);
  // The bar carries the only time: the caption counts what is left, so that one craft never reads two times.
  kit::Words("FURNACE_UI/Remaining", {{"NUM", std::to_string(furnace.CraftQueueSize())},
                                      {"BLOCK", crafting ? Terms::Get(crafting->NameKey()) : std::string()}})
      .ShowOn(*progressRemainingCount);
}

void UIFurnaceTab::OnProgressOpComplete() {
  if (!furnaceController) return;
  // Returning here also leaves out the sound, so crafts finished while the player was away are not
  // each heard.
  if (furnaceController->IsOfflineCatchingUp()) {
    outputDirty = progressDirty = true;
    return;
  }
  const SkillEntity* duping = SkillControllerManagerData::Instance()->FurnaceDuping();
  // The sound depends on whether the duping skill is unlocked, not on whether this craft was
  // doubled.
  const bool atomic = duping && SkillController::IsSkillUnlocked(*duping);
  AudioManager::Play(atomic ? AudioLabel::FurnaceCompleteAtomic : AudioLabel::FurnaceComplete, 0);
  OnProgressTick();
}

void UIFurnaceTab::OnProgressDone() {
  if (!furnaceController) return;
  if (furnaceController->IsOfflineCatchingUp()) {
    outputDirty = progressDirty = true;
    return;
  }
  // Hidden directly, without waiting for a tick that an idle furnace may not send.
  progressRoot->SetActive(false);
  RefreshOutputBlock();
}

void UIFurnaceTab::OnInventoryAdded(const BlockData& block, int64_t /*count*/) {
  if (!outputBlock) return;
  for (const auto& component : outputBlock->FurnaceRecipe) {
    // Compared by address, as the recipe and the event refer to the same block entity. It sets a
    // flag and does not redraw, since one frame may add many blocks.
    if (component.blockData.Get() == &block) outputDirty = true;
  }
}

void UIFurnaceTab::OnFurnaceStatChanged(Stat stat) {
  // These stats go into craft times and ingredient costs, both of which SetupOutputBlock shows.
  if (stat == Stat::FurnaceTimers || stat == Stat::FurnaceRecipeDiscount || stat == Stat::TempFurnaceTimers) {
    outputDirty = true;
  }
  // Automation stats change the slots and the switch, so both redraws are requested.
  if (stat == Stat::FurnaceAutoSlots || stat == Stat::FurnaceSpecificAmount) automationDirty = outputDirty = true;
}

// Serves both the first idle picture and every animation event.
void UIFurnaceTab::ShowFrame(const std::string& picture) { furnaceImg->SetSprite(kit::PictureOf(picture)); }

// Automation.

void UIFurnaceTab::RefreshView() {
  // Shows the automation part from the stat and the save. It writes nothing to the save, so it can
  // run as often as needed.
  automationDirty = false;
  if (!furnaceController) return;
  const float slots = StatController::Get(Stat::FurnaceAutoSlots);
  // A stat that is not finite counts as no slots.
  const bool slotsOn = slots >= 1 && std::isfinite(slots);
  autoSmeltRoot->SetActive(slotsOn);
  for (size_t i = 0; i < uiFurnaceAutoSlots.size(); ++i) {
    // Slot i needs a stat of at least i + 1: with 2.5 the first two are shown and the third is
    // hidden.
    const bool shown = slotsOn && slots >= static_cast<float>(i + 1);
    uiFurnaceAutoSlots[i]->Object().SetActive(shown);
    if (shown) uiFurnaceAutoSlots[i]->Setup();
  }
  // A saved autoSmelt has no effect here while the player has no slots; it shows again once there
  // is one.
  const bool smelting = slotsOn && furnaceController->furnaceSaveData().autoSmelt;
  autoSmeltSlotHolder->SetActive(smelting);
  // The slots and the ingredients of a manual order replace each other.
  rightSideIngredientHolder->SetActive(!smelting);
  autoSmeltToggle->SetOn(smelting);
}

// The switch has already changed when this runs, so its state is the one the player wants.
void UIFurnaceTab::ToggleAutoSmeltClicked() { WhenToggleAutoSmelt(autoSmeltToggle->IsOn()); }

void UIFurnaceTab::WhenToggleAutoSmelt(bool on) {
  if (!furnaceController) return;
  FurnaceSaveData& save = furnaceController->furnaceSaveData();
  // Cancelling happens on a real change only, so passing the current state again leaves a running
  // order alone.
  if (save.autoSmelt != on) {
    save.autoSmelt = on;
    furnaceController->CancelOps();
  }
  RefreshView();
}

void UIFurnaceTab::ShowFurnaceBlockSelect() {
  if (!furnaceController || !UIScreenManager::IsAlive()) return;
  auto* screen = UIScreenManager::Instance()->Show<UIFurnaceBlockSelectScreen>(UIFurnaceBlockSelectScreen::ScreenName);
  if (!screen) return;
  // Setup reads the furnace for the groups and for the ring, so it has to be set between Show and
  // Setup.
  screen->furnaceController = furnaceController;
  screen->Setup();
}

void UIFurnaceTab::ShowFurnaceBlockSelectForPrioritySlot(UIFurnaceAutoSlot& slot) {
  if (!furnaceController || !UIScreenManager::IsAlive()) return;
  auto* screen = UIScreenManager::Instance()->Show<UIPriorityFurnaceBlockSelectScreen>(
      UIPriorityFurnaceBlockSelectScreen::ScreenName);
  if (!screen) return;
  screen->furnaceController = furnaceController;
  // The slot is set before Setup as well, because the overriding Setup reads the slot's record for
  // its block and amount.
  screen->furnaceAutoSlot = slot;
  screen->Setup();
}

// The ad boost.

void UIFurnaceTab::RefreshAdBoostStatus() {
  // Redraws the boost row and everything that depends on it. It runs on each boost tick, when the
  // subscription changes, on activation, and at both ends of the reveal.
  if (!furnaceController) return;
  const FurnaceSaveData& save = furnaceController->furnaceSaveData();
  // A subscriber always crafts at the top speed: no ad to watch, no boost to count down.
  const bool subscriber = EliteSubController::ShowSubscribedUI();
  // A subscriber's stored boost is not shown, even if there is time left on it.
  const bool boosted = !subscriber && save.hasBoost && save.furnaceBoostTime > 0;
  if (GameObject* row = subscriberBoostText->Object().Parent()) row->SetActive(subscriber);
  boostButton->Object().SetActive(!subscriber);
  boostTimerTxt->Object().SetActive(boosted);
  // While the reveal runs, RollReveal owns this label. Without the test a boost tick would show
  // the result early.
  if (!revealing) boostLevelText->Object().SetActive(boosted);
  // Empty, the level and timer would still take a share of the row from the button.
  if (GameObject* state = boostLevelText->Object().Parent()) state->SetActive(boosted || revealing);
  if (boosted) {
    if (!revealing) kit::Literal(std::string(EnumName(save.furnaceBoostLevel))).ShowOn(*boostLevelText);
    kit::Literal(FurancePrettyTimeSpan(save.furnaceBoostTime)).ShowOn(*boostTimerTxt);
  }
  kit::Words(boosted ? "FURNACE_UI/AdBoostAgain" : "FURNACE_UI/AdBoost")
      .ShowOn(*boostButton->Object().Find("Caption")->GetComponent<Label>());
  // The first that applies wins: subscription, ad boost, temporary timer stat, then none.
  const Tone timeTone = subscriber                                         ? Tone::Go
                        : boosted                                          ? Tone::Energy
                        : StatController::Get(Stat::TempFurnaceTimers) > 0 ? Tone::Runic
                                                                           : Tone::Muted;
  craftTimeText->SetTextColor(Theme::Of(timeTone));
  ShowAdReadiness();
  // A boost changes how long a craft takes, so the estimated time has to be worked out again.
  RefreshOutputBlock();
}

// Called every frame from LateUpdate, so it does no more than set the button's state.
void UIFurnaceTab::ShowAdReadiness() {
  const Ref<AdsController> ads = AdsController::Instance();
  boostButton->SetInteractable(!EliteSubController::ShowSubscribedUI() && ads &&
                               ads->IsAdReady(AdPlacements::FurnaceBoost));
}

void UIFurnaceTab::AdBoostClicked() {
  // A subscriber gets the boost at once, without an advert.
  if (EliteSubController::IsSubscribed()) {
    AdBoostReward();
    return;
  }
  if (!AdsController::Instance()) return;
  // The advert can outlast the tab's visit. The furnace from the moment of the tap gets the boost,
  // and the reveal plays only if the tab still exists and is active.
  Ref<UIFurnaceTab> self = *this;
  Ref<FurnaceController> furnace = furnaceController;
  AdsController::Instance()->ShowAdForPlacement(
      AdPlacements::FurnaceBoost,
      Callback<>(*this,
                 [furnace, self] {
                   if (!furnace) return;
                   // The level is drawn when the reward arrives, and the boost is active before
                   // the reveal begins; the reveal only displays it.
                   const FurnaceBoostLevel level = FurnaceController::RollForBoostLevel();
                   furnace->ActivateBoost(AD_BOOST_SECONDS, level);
                   if (self && self->isActivated()) self->StartRoutine(self->RollReveal(static_cast<int32_t>(level)));
                 }),
      Callback<>(*this, [] { UIScreenManager::Instance()->UnregisterClickBlockSource("FurnaceAd"); }),
      Callback<>(*this, [] { UIScreenManager::Instance()->RegisterClickBlockSource("FurnaceAd"); }));
}

// Gives the same reward as the advert's callback: a rolled level for the same time, then the
// reveal.
void UIFurnaceTab::AdBoostReward() {
  if (!furnaceController) return;
  const FurnaceBoostLevel level = FurnaceController::RollForBoostLevel();
  furnaceController->ActivateBoost(AD_BOOST_SECONDS, level);
  StartRoutine(RollReveal(static_cast<int32_t>(level)));
}

Routine UIFurnaceTab::RollReveal(int32_t winner) {
  // Set before the refresh, which then shows the column but leaves the level text to this routine.
  revealing = true;
  RefreshAdBoostStatus();
  // The refresh skips this label while revealing is set, so it has to be switched on here.
  boostLevelText->Object().SetActive(true);
  // The draws run over every level but the subscriber's, each different from the one shown before it.
  const std::vector<FurnaceBoostLevel> options = {FurnaceBoostLevel::x2, FurnaceBoostLevel::x3, FurnaceBoostLevel::x4,
                                                  FurnaceBoostLevel::x8};
  const auto winning = static_cast<FurnaceBoostLevel>(winner);
  // No index equals -1, so the first draw is accepted as it comes.
  int32_t shown = -1;
  for (int32_t tick = 0; tick < REVEAL_TICKS; ++tick) {
    int32_t draw = ResourceManager::rand().Next(0, static_cast<int32_t>(options.size()));
    while (draw == shown) draw = ResourceManager::rand().Next(0, static_cast<int32_t>(options.size()));
    // If the last draw hits the winner, it is replaced by the first option that is neither the
    // winner nor already shown. With x3 winning after x2, that is x4. Four options with at most
    // two excluded leave one to take.
    if (tick == REVEAL_TICKS - 1 && options[draw] == winning) {
      // The last draw never lands on the winner, so that the reveal itself changes the text.
      for (int32_t i = 0; i < static_cast<int32_t>(options.size()); ++i) {
        if (i != shown && options[i] != winning) {
          draw = i;
          break;
        }
      }
    }
    shown = draw;
    AudioManager::Play(AudioLabel::FurnaceRollClick, 0);
    kit::Literal(std::string(EnumName(options[draw]))).ShowOn(*boostLevelText);
    // The draws slow down: ticks 0 to 6 wait 0.1 seconds, 7 to 11 wait 0.2, and 12 and 13 wait
    // 0.35.
    const double wait = tick >= REVEAL_TICKS * 7 / 8 ? 0.35 : tick >= REVEAL_TICKS / 2 ? 0.2 : 0.1;
    co_await Wait::Seconds(wait);
  }
  AudioManager::Play(AudioLabel::FurnaceRollDing, 0);
  kit::Literal(std::string(EnumName(winning))).ShowOn(*boostLevelText);
  // Cleared before the refresh, so that the refresh takes the label back and shows the level and
  // its remaining time from the save.
  revealing = false;
  RefreshAdBoostStatus();
}

void RegisterFurnaceTemplates() {
  // Furnaces take tabs 3, 4, 5 and so on in content order. The first one is therefore the tab that
  // UIFurnaceTabGate watches and the tutorial is built on.
  size_t tab = FIRST_FURNACE_TAB;
  if (const auto* furnaces = FEntityManager::GetAllItemsOfType<FurnaceEntity>()) {
    for (FEntity* entity : *furnaces) {
      const auto* furnace = static_cast<const FurnaceEntity*>(entity);
      // The furnace pointer is captured by value, because the panel is built later, when the loop
      // variable is gone.
      RegisterTabContent("InventoryMenu", tab++,
                         [furnace](GameObject& panel) { UIFurnaceTab::Build(panel, *furnace); });
    }
  }
  UIFurnaceBlockSelectScreen::RegisterTemplates();
}
