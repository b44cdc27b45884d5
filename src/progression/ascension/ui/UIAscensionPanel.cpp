#include "progression/ascension/ui/UIAscensionPanel.h"

#include <string>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "foundation/FEntityManager.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/inventory/UIBlockDisplays.h"
#include "progression/SkillEntity.h"
#include "progression/ascension/AscensionController.h"
#include "progression/ascension/AscensionCutScene.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/prestige/PrestigeManagerData.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "progression/skills/ui/UISkillsPanel.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/gates/UIFeatureGates.h"
#include "ui/kit/ActionInSight.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

void UIAscensionPanel::Update() {
  const int32_t required = PrestigeManagerData::Get().PrestigesToAscend;
  kit::Words("ASCENSION/Level", {{"NUM", std::to_string(AscensionController::Level())}}).ShowOn(*level);
  if (AscensionController::CanAscend()) {
    kit::Words("ASCENSION/NeedsMet").ShowOn(*needs);
  } else {
    kit::Words("ASCENSION/Needs",
               {{"NUM", std::to_string(required)}, {"NOW", std::to_string(PrestigeController::Level())}})
        .ShowOn(*needs);
  }
  if (AscensionController::CanAscend()) {
    kit::Words("ASCENSION/Pays",
               {{"NUM", GUIUtil::Amount(static_cast<double>(AscensionController::CrystalsForAscension()))}})
        .ShowOn(*pays);
  } else {
    // Not "pays 0": what it will pay once the level is reached.
    const double atRequired = static_cast<double>(AscensionController::CrystalsForAscensionAt(required));
    kit::Words("ASCENSION/PaysWhenReached", {{"NUM", GUIUtil::Amount(atRequired)}, {"LEVEL", std::to_string(required)}})
        .ShowOn(*pays);
  }
  if (ascendButton) kit::ShowPayable(*ascendButton, AscensionController::CanAscend(), Tone::Runic);
}

void UIAscensionPanel::AscendClicked() {
  if (!AscensionController::CanAscend()) {
    UISimplePopup::CreatePopupWithParam("ASCENSION/Title", "ASCENSION/NeedsPrestige", "NUM",
                                        std::to_string(PrestigeManagerData::Get().PrestigesToAscend));
    return;
  }
  UISimplePopup::CreatePopup_TwoButton({
      .titleTerm = "ASCENSION/ConfirmTitle",
      .messageTerm = "ASCENSION/ConfirmBody",
      .CallbackFn = {this, &UIAscensionPanel::Confirmed},
      .yesTerm = "ASCENSION/Go",
      .showInstantly = true,
      .p_allowBGCancel = true,
  });
}

void UIAscensionPanel::Confirmed() { AscensionCutScene::Play(); }

void UIAscensionPanel::Wire(Label& levelLabel, Label& needsLabel, Label& paysLabel, Button& ascend) {
  ascendButton = ascend;
  level = levelLabel;
  needs = needsLabel;
  pays = paysLabel;
}

void BuildAscensionPanel(GameObject& panel) {
  auto& view = panel.AddComponent<UIAscensionPanel>();
  // One scrolling column, the skills' rows under the card, so that a short screen (sideways) scrolls rather than
  // squeezing the card's lines onto each other.
  kit::Fix(panel, {-1, -1}, {1, 1});
  auto body = kit::Column(panel).Scroll();
  Label& level = body.Title(kit::Literal(""), Tone::Runic);
  // The crystals to spend: the crystal's picture and the balance, kept up to date as crystals come and go. They stand
  // under the title, in sight on the shortest screen, over the card that says what an ascension pays in them and the
  // skills they buy further down.
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BlockData* crystal = blocks ? blocks->ascensionBlockData.Get() : nullptr;
  auto crystalLine = body.Row();
  crystalLine.Object().SetName("Crystals");
  crystalLine.Space();
  crystalLine.Heading("ASCENSION/CrystalsToSpend", Tone::Runic);
  auto& crystals = crystalLine.Object().AddComponent<UIBlockDisplay>();
  crystals.blockIcon = crystalLine.Picture(crystal ? crystal->Icon.Name() : std::string(), 32);
  crystals.blockAmountText = crystalLine.Heading(kit::Literal(""), Tone::Runic);
  crystalLine.Space();
  if (crystal) crystals.Setup(*crystal);
  auto card = body.Card();
  Label& needs = card.Body(kit::Literal(""), Tone::Text);
  Label& pays = card.Body(kit::Literal(""), Tone::Go);
  card.Caption("ASCENSION/Resets");
  Button& ascend = body.Button("ASCENSION/Go", {view, &UIAscensionPanel::AscendClicked}, Tone::Runic);
  ascend.Object().SetName("Ascend");
  // Ascending is what the tab is for: sideways, where the card leaves it below the edge, it waits under the list.
  kit::ActionInSight::Keep(ascend.Object());
  for (const SkillEntity* skill : SkillControllerManagerData::Instance()->allSkills) {
    if (dynamic_cast<const AscensionSkillEntity*>(skill)) BuildSkillRow(body, *skill);
  }
  view.Wire(level, needs, pays, ascend);
}

void GateAscensionTab(GameObject& panel, int tab) {
  auto* window = panel.GetComponentInParent<UITabbedWindow>();
  if (!window) return;
  auto& gate = window->Object().AddComponent<UIPrestigeGate>();
  gate.prestigeLevelGate = PrestigeManagerData::Get().PrestigesToAscend;
  gate.OnPrestigeEnable += {window, [window, tab](GameObject&) { window->SetTabButtonShown(tab, true); }};
  gate.OnPrestigeDisable += {window, [window, tab](GameObject&) { window->SetTabButtonShown(tab, false); }};
  window->OnShown += {gate, &UIPrestigeGate::CheckGate};
}
