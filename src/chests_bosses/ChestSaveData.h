#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"

// The saved state of chests.

/// Old chest numbers.
ENUM(ChestSize, int32_t, iron, silver, free, diamond, supermagical, ender, gold, gold_premium, supermagical_premium,
     diamond_premium, tutorial, zellcode, pumpkin_premium, pumpkin, pumpkin_free, harvest_small, harvest_premium,
     harvest_free, winter_small, winter_premium, winter_free, preabilitytutorial, picksink, rududoze, riptide, gorg,
     witch, bole, veze, bunny, eastersmall, easterlarge, easter_free, larkspin, paper, bossrush, bossrush_free,
     bossrush_premium, chronos, sono, mlparty, mlparty_free, mlparty_premium, pickaxechest, spookywitch, frankpie,
     heartsmall, heartlarge, heart_free, heartlargeprize, vezeheart, riptidelucky, luckysmall, luckylarge, lucky_free,
     luckyxlarge, enderspecial, aquaticsmall, aquaticlarge, aquatic_free, mlparty_boss, larkspin_snow, bossrush_winning,
     heartlargeprize_zeal, heartlargeprize_disdain, heartlargeprize_amour, gardensmall, gardenlarge, garden_free,
     buffsmall, bufflarge, buff_free, scrollsmall, scrolllarge, scroll_free, netheraquaticsmall, netheraquaticlarge,
     netheraquatic_free, boss_paper_scroll, ascensionsmall, ascensionlarge, ascension_free)

/// What a chest slot holds.
ENUM(ChestState, int32_t, Empty, Active, Timer, Ready)

/// The streak counters as old saves number them.
ENUM(ChestMemoryIndex, int32_t, PickaxeOrganic, PickaxeIAP, PickaxeEventOrganic, PickaxeEventIAP)

/// One chest slot, in `SaveData.chestSlotSaveDatas`.
struct ChestSlotSaveData {
  /// Empty for none.
  std::string chestID;
  std::string slotID;
  ChestState chestState = ChestState::Empty;
  /// Seconds.
  int32_t timeLeft = 0;
  bool isUnlocked = false;

  void Describe(Archive& archive) {
    archive("chestID", chestID);
    archive("slotID", slotID);
    archive("chestState", chestState);
    archive("timeLeft", timeLeft);
    archive("isUnlocked", isUnlocked);
  }
};

/// How often a chest was opened, in `SaveData.chestSaveDatas`.
struct ChestSaveData {
  std::string id;
  int32_t amountOpened = 0;

  void Describe(Archive& archive) {
    archive("id", id);
    archive("amountOpened", amountOpened);
  }
};

/// A drop counter behind the pity rules, in `SaveData.chestMemorySaveDatas`.
struct ChestMemorySaveData {
  std::string id;
  int32_t count = 0;

  void Describe(Archive& archive) {
    archive("id", id);
    archive("count", count);
  }
};
