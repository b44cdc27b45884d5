#pragma once

#include "abilities/status/StatusEffectController.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "game/SettingsManager.h"
#include "tests/chests_bosses/BossAndMobFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

/// What a boss fight reaches for besides the bosses and mobs: the screens, the toasts, the chat box and its terms,
/// the status effects and the time scale.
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
    Frames::Step();
  }
};
