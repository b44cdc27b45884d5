#pragma once

#include <gtest/gtest.h>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityFeature.h"
#include "abilities/AbilityManagerData.h"
#include "content/ContentLoader.h"
#include "foundation/TimerController.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

/// The real content and a built ability controller; `Tick` passes one second of game time.
class AbilityFixture : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    RegisterAbilityTemplates();
    TimerController::CreateSingleton();
  }

  /// Builds every ability on the save as it stands now.
  AbilityController& Build() {
    AbilityController& controller = *AbilityController::Instance();
    controller.Setup();
    return controller;
  }

  static const AbilityManagerData& Config() { return *AbilityManagerData::Instance(); }
  Ability& Get(const ContentRef<AbilityEntity>& ref) {
    return *AbilityController::Instance()->GetAbilityForEntity(ref.Get());
  }
  Ability& Unlocked(const ContentRef<AbilityEntity>& ref) {
    Ability& ability = Get(ref);
    ability.UnlockAbility();
    return ability;
  }

  /// One frame of a whole second: one tick of "PlayerController" and of every other one-second timer.
  static void Tick() { Frames::Step(1); }
  static void Ticks(int count) {
    for (int tick = 0; tick < count; ++tick) Tick();
  }

  TemporaryDataDirectory folder;

  static AbilitySlotSaveData& Slot(const std::string& id) {
    return SaveData::Instance().abilitySaveData->abilitiesEquippedDictionary.at(id);
  }
};
