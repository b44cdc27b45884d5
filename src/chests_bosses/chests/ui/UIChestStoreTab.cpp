#include "chests_bosses/chests/ui/UIChestStoreTab.h"

#include <algorithm>
#include <string>

#include "chests_bosses/chests/ChestDiscoverController.h"
#include "chests_bosses/chests/ui/UIChestController.h"
#include "chests_bosses/chests/ui/UIChestWidget.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogicFlags.h"
#include "mining/wall/BlockLevelManager.h"
#include "progression/skills/SkillController.h"
#include "tutorials/FTETutorial_7.h"
#include "tutorials/TutorialController.h"
#include "tutorials/UITutorialManager.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

std::string UIChestStoreTab::ProgressText(int32_t progress, int32_t goal) {
  return std::to_string(std::clamp(progress, 0, std::max(goal, 0))) + " / " + std::to_string(goal);
}

void UIChestStoreTab::UpdateBlockProgress() {
  const ChestDiscoverController* discover = ChestDiscoverController::Instance().Get();
  const int32_t goal = discover ? discover->wallBrokenRequired() : 0;
  if (blockProgressCount)
    blockProgressCount->SetText(ProgressText(ChestDiscoverController::wallBrokenProgress(), goal));
}

void UIChestStoreTab::UpdateView() {
  // TODO(events): the free chest's seasonal marker once seasons run
  UpdateBlockProgress();
}

void UIChestStoreTab::OnBlockBreak(const BlockData* /*block*/) { UpdateBlockProgress(); }

void UIChestStoreTab::Activate() {
  UISubcanvas::Activate();
  UpdateView();
  if (chestHolder) chestHolder->Activate();
  if (BlockLevelManager* wall = BlockLevelManager::Instance().Get()) {
    wall->OnBlockBreak -= {this, &UIChestStoreTab::OnBlockBreak};
    wall->OnBlockBreak += {this, &UIChestStoreTab::OnBlockBreak};
  }
  const Callback<const SkillEntity&> skills = {this, &UIChestStoreTab::SkillUpdatedCallUpdate};
  SkillController::SkillLevelChanged -= skills;
  SkillController::SkillLevelChanged += skills;
  SkillController::SkillLevelChangedComplete -= skills;
  SkillController::SkillLevelChangedComplete += skills;
  if (FTETutorial_7* tutorial =
          UITutorialManager::IsAlive() ? UITutorialManager::Instance()->Current<FTETutorial_7>() : nullptr) {
    tutorial->OnOpenChestMenu(freeChestWidget ? &freeChestWidget->Object() : nullptr);
  }
  const bool discovery = TutorialController::ChestDiscoveryEnabled();
  for (auto& overlay : LockedOverlays) {
    if (overlay) overlay->SetActive(!discovery);
  }
}

void UIChestStoreTab::Deactivate() {
  if (GameLogicFlags::IsQuitting) return;
  UISubcanvas::Deactivate();
  if (UITutorialManager::IsAlive()) {
    if (FTETutorial_7* tutorial = UITutorialManager::Instance()->Current<FTETutorial_7>()) tutorial->OnCloseChestMenu();
  }
  if (chestHolder) chestHolder->Deactivate();
  if (BlockLevelManager* wall = BlockLevelManager::Instance().Get())
    wall->OnBlockBreak -= {this, &UIChestStoreTab::OnBlockBreak};
  const Callback<const SkillEntity&> skills = {this, &UIChestStoreTab::SkillUpdatedCallUpdate};
  SkillController::SkillLevelChanged -= skills;
  SkillController::SkillLevelChangedComplete -= skills;
}

void UIChestStoreTab::SkillUpdatedCallUpdate(const SkillEntity& /*skill*/) {
  UpdateBlockProgress();
  if (chestHolder) chestHolder->UpdateView();
}

void UIChestStoreTab::Build(GameObject& panel) {
  GameObject& holder = kit::MakePart(panel, "ChestTab");
  RectOf(holder).Fill();
  auto content = kit::Column(holder);
  content.Heading("CHEST_OPEN/NEXT_CHEST");
  UIChestController& bar = UIChestController::Build(content.Object());
  auto card = content.Card();
  card.Caption("CHEST_OPEN/BLOCKS_TO_NEXT");
  Label& progress = card.Amount(kit::Literal(""));
  UIChestWidget& free = UIChestWidget::Build(content.Object(), true);
  bar.freeChestWidgets.emplace_back(free);
  GameObject& lock = kit::MakePart(holder, "Locked");
  RectOf(lock).Fill();
  kit::Column(lock).LockedNote("CHEST_OPEN/FIND_LOCKED");
  lock.SetActive(false);
  // Wired while inactive, so that the first activation finds the bar.
  holder.SetActive(false);
  auto& tab = holder.AddComponent<UIChestStoreTab>();
  tab.SetActivateOnEnable = true;
  tab.blockProgressCount = progress;
  tab.chestHolder = bar;
  tab.freeChestWidget = free;
  tab.LockedOverlays.emplace_back(lock);
  holder.SetActive(true);
}
