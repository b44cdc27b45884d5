/*
 * Draws the artifact tab from the save and turns its clicks into calls on ArtifactController.
 * BuildArtifactTab adds the view, lays out the panel, hands the parts over through Wire and asks
 * for the first Rebuild. After that a successful click changes the save, the controller raises
 * OnArtifactsChanged, and the tab replaces its rows with new ones. The price button stands apart:
 * Update keeps it current, as that event tells nothing of the pearl balance.
 */
#include "progression/artifacts/ui/UIArtifactTab.h"

#include <string>

#include "chests_bosses/mobs/MobControllerNew.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "game/GameBalance.h"
#include "game/StatText.h"
#include "progression/ProgressionSaveData.h"
#include "progression/artifacts/ArtifactController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/FoldingLeadIn.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"

namespace {

constexpr std::string_view PEARL_PICTURE = "blocks/enderpearl";

std::string Name(const ArtifactData& artifact) {
  return Terms::Get("ARTIFACTS/Named", {{"NAME", Terms::Get(artifact.artifactNameKey)},
                                        {"POWER", std::to_string(artifact.basePowerLevel)}});
}

/// The figure of a bonus that has a sentence of its own. The creature stat is a weight on the timed roll that brings
/// a creature, a bare number to a player: it reads as the share it adds to that roll's chance, in percent.
std::string OwnFigure(const ArtifactData::Bonus& bonus) {
  if (bonus.stat == Stat::MobSpawn) {
    // If RollChance gave 0.20 for 0 and 0.25 for this bonus, the gain would be 0.05 and the figure
    // would show 5 percent.
    const double gain = MobControllerNew::RollChance(bonus.value) - MobControllerNew::RollChance(0);
    return GUIUtil::PlusPercent(gain * 100);
  }
  return StatText::Amount(bonus.stat, bonus.value);
}

/// The rarity and what the artifact gives, on one line under its name.
std::string Details(const ArtifactData& artifact) {
  std::string bonuses;
  for (const ArtifactData::Bonus& bonus : artifact.bonuses) {
    if (!bonuses.empty()) bonuses += ", ";
    // A stat whose bare name would not say what it does has a sentence of its own, with the amount unsigned.
    const std::string own = "ARTIFACTS/Bonus_" + std::string(EnumName(bonus.stat));
    // The term table decides the wording: a stat gets its own sentence as soon as such a term
    // exists, and otherwise takes the shared pattern of signed amount and stat name.
    if (Terms::Has(own)) {
      bonuses += Terms::Get(own, {{"NUM", OwnFigure(bonus)}});
      continue;
    }
    bonuses +=
        Terms::Get("ARTIFACTS/Bonus", {{"NUM", StatText::Plus(bonus.stat, bonus.value)},
                                       {"STAT", Terms::Get("ARTIFACTS/Stat_" + std::string(EnumName(bonus.stat)))}});
  }
  return Terms::Get("ARTIFACTS/Details", {{"RARITY", Terms::Get(artifact.RarityTerm())}, {"BONUSES", bonuses}});
}

/// Clears the rows of `object`, leaving alone the slots and header that a short window folds into the list.
void ClearChildren(GameObject& object) {
  for (GameObject* row : kit::Rows(object)) DestroyImmediate(*row);
}

}  // namespace

// This does more than answer: once the save shows an artifact, a prestige or an ascension, it also
// marks the tutorial complete. Without the tutorial entity the answer rests on the save alone.
bool UIArtifactTab::CheckFTEVisible() {
  const TutorialManagerData* tutorials = TutorialManagerData::Instance();
  const TutorialEntity* seen = tutorials ? tutorials->ArtifactMenuSeen.Get() : nullptr;
  if (seen && !TutorialController::IsTutorialEnabled(seen)) return true;
  const bool earned =
      !ArtifactController::m_artifacts().empty() || PrestigeController::Level() > 0 || AscensionController::Level() > 0;
  if (earned && seen) TutorialController::MarkTutorialComplete(seen);
  return earned;
}

void UIArtifactTab::Awake() {
  // Also while the tab is hidden, so that it is never shown out of date.
  ArtifactController::OnArtifactsChanged += {this, &UIArtifactTab::Rebuild};
}

void UIArtifactTab::Update() {
  if (ArtifactController::SlotCount() >= ArtifactController::MaxSlots()) {
    // At the last slot a term takes the place of the number, and the button stays unaffordable
    // however many pearls there are.
    buySlot->SetPrice(PEARL_PICTURE, "ARTIFACTS/SlotsMaxed");
    buySlot->SetAffordable(false);
  } else {
    const int32_t cost = GameBalance::gameBalance().artifactSlotEnderCost;
    buySlot->SetPrice(PEARL_PICTURE, static_cast<double>(cost));
    // A balance equal to the cost is enough: 50 pearls buy a slot that costs 50.
    buySlot->SetAffordable(EnderPearls::Instance()->UIinteger() >= cost);
  }
}

void UIArtifactTab::BuySlotClicked() {
  // BuySlot returns false both at the last slot and when pearls are short. Leaving early in the
  // first case keeps the popup about pearls to the second.
  if (ArtifactController::SlotCount() >= ArtifactController::MaxSlots()) return;
  if (!ArtifactController::Instance()->BuySlot())
    UISimplePopup::CreatePopup("MENUS/Artifacts", "ARTIFACTS/NeedsPearls");
}

void UIArtifactTab::Rebuild() {
  // The event can arrive between Awake and Wire, when there is nothing to fill yet. Wire sets all
  // four references together, so testing one of them is enough.
  if (!slots) return;
  BuildSlots();
  BuildList();
}

void UIArtifactTab::BuildSlots() {
  ClearChildren(*slots);
  kit::Stack stack(*slots);
  int32_t used = 0;
  // Counted from 1 to match the slot number in a record's state, where 0 means unplaced.
  for (int32_t slot = 1; slot <= ArtifactController::SlotCount(); ++slot) {
    const int32_t index = ArtifactController::ArtifactInSlot(slot);
    kit::Words title("ARTIFACTS/Slot", {{"NUM", std::to_string(slot)}});
    if (index < 0) {
      stack.ListRow("ui/plus", title, "ARTIFACTS/SlotEmpty").Object().SetName("ArtifactSlot" + std::to_string(slot));
      continue;
    }
    ++used;
    const ArtifactSaveData& record = ArtifactController::m_artifacts()[static_cast<size_t>(index)];
    // Rolling again from the same seed and power gives the same artifact as in the list below, so
    // the two places agree without sharing anything.
    const ArtifactData artifact = ArtifactData::Roll(record.seed, record.power);
    stack.ListRow(artifact.artifactIcon, kit::Literal(Name(artifact)), kit::Literal(Details(artifact)))
        .Object()
        .SetName("ArtifactSlot" + std::to_string(slot));
  }
  // With two open slots and one of them filled, USED is 1 and COUNT is 2.
  kit::Words("ARTIFACTS/Slots",
             {{"USED", std::to_string(used)}, {"COUNT", std::to_string(ArtifactController::SlotCount())}})
      .ShowOn(*slotsLabel);
}

void UIArtifactTab::BuildList() {
  ClearChildren(*list);
  kit::Stack stack(*list);
  const auto& artifacts = ArtifactController::m_artifacts();
  if (artifacts.empty()) {
    stack.EmptyNote("ARTIFACTS/Empty");
    return;
  }
  // The note stands above the rows and does not replace them, so a full list can still be placed
  // from and removed from.
  if (ArtifactController::IsFull()) stack.Caption("ARTIFACTS/Full", Tone::Warning);
  for (size_t index = 0; index < artifacts.size(); ++index) {
    const ArtifactData artifact = ArtifactData::Roll(artifacts[index].seed, artifacts[index].power);
    kit::ListRow& row =
        stack.ListRow(artifact.artifactIcon, kit::Literal(Name(artifact)), kit::Literal(Details(artifact)));
    row.Object().SetName("Artifact" + std::to_string(index));
    auto& toggle = row.Object().AddComponent<UIArtifactToggle>();
    // The position stays right because a change to the artifacts builds new rows with new indices.
    toggle.index = index;
    // Any slot number counts as placed here, even one beyond the open slots. Such an artifact has
    // no slot row above and adds no stats, but its Remove button can still send it back.
    const bool placed = artifacts[index].state > 0;
    row.Trailing().Button(placed ? "ARTIFACTS/Remove" : "ARTIFACTS/Place", {toggle, &UIArtifactToggle::Clicked},
                          placed ? Tone::Warning : Tone::Go);
  }
}

void UIArtifactToggle::Clicked() {
  ArtifactController& controller = *ArtifactController::Instance();
  const auto& artifacts = ArtifactController::m_artifacts();
  // Guards against a list that has become shorter than it was when the row was built.
  if (index >= artifacts.size()) return;
  if (artifacts[index].state > 0) {
    // On success this call and the one below raise OnArtifactsChanged before they return, and the
    // tab's rebuild then destroys the row this component sits on. `index` is therefore passed by
    // value, and no member may be used after the call.
    controller.RemoveArtifact(index);
  } else {
    controller.PlaceArtifact(index);
  }
}

void UIArtifactTab::Wire(Label& slotsText, kit::PriceButton& buySlotButton, GameObject& slotRows,
                         GameObject& listRows) {
  slotsLabel = slotsText;
  buySlot = buySlotButton;
  slots = slotRows;
  list = listRows;
}

void BuildArtifactTab(GameObject& panel) {
  // The view comes first because the price button's callback below needs it as its target.
  auto& view = panel.AddComponent<UIArtifactTab>();
  kit::Fix(panel, {-1, -1}, {1, 1});
  auto body = kit::Column(panel);
  auto header = body.Row();
  Label& slotsLabel = header.Heading(kit::Literal(""), Tone::Runic);
  kit::PriceButton& buySlot = header.PriceButton("ARTIFACTS/BuySlot", {view, &UIArtifactTab::BuySlotClicked});
  buySlot.Object().SetName("BuyArtifactSlot");
  auto slots = body.Column();
  auto list = body.Scroll();
  // Wire must come before Rebuild, which returns at once while the slots are unset and would leave
  // the tab empty.
  view.Wire(slotsLabel, buySlot, slots.Object(), list.Object());
  view.Rebuild();
}
