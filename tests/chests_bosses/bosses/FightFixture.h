#pragma once

#include "abilities/status/StatusEffectController.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/scene/Resources.h"
#include "game/SettingsManager.h"
#include "progression/trophies/TrophyController.h"
#include "progression/trophies/ui/UITrophyModal.h"
#include "tests/chests_bosses/BossAndMobFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

/// What a boss fight reaches for besides the bosses and mobs: the screens, the toasts, the chat box and its terms,
/// the status effects, the time scale and the trophies, whose win modal counts each boss's own wins.
class FightFixture : public BossAndMobFixture {
 protected:
  void SetUp() override {
    BossAndMobFixture::SetUp();
    UIScreenManager::CreateSingleton();
    UITextInfoModal::RegisterTemplates();
    ChatBoxController::RegisterTemplates();
    Terms::LoadFolder(Paths::Asset("data/text"));
    StatusEffectController::CreateSingleton();
    TimeScaleController::CreateSingleton();
    TrophyController::CreateSingleton();
    Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + TrophyController::WinModal, BuildTrophyModal);
    Frames::Step();
  }
};
