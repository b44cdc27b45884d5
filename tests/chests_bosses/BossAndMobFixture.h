#pragma once

#include <gtest/gtest.h>

#include "chests_bosses/BossesAndMobsFeature.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "content/ContentLoader.h"
#include "engine/scene/GameObject.h"
#include "foundation/TimerController.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

/// The real content and templates, with the timers, the mob controller and the boss controller standing.
class BossAndMobFixture : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    RegisterBossAndMobTemplates();
    TimerController::CreateSingleton();
    MobControllerNew::CreateSingleton();
    BossControllerNew::CreateSingleton();
    Frames::Step();
  }

  static BossControllerNew& Bosses() { return *BossControllerNew::Instance(); }

  TemporaryDataDirectory folder;
};
