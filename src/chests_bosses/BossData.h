#pragma once

#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "engine/data/Enum.h"
#include "foundation/FEntity.h"
#include "game/Record.h"
#include "progression/trophies/TrophyType.h"

class Archive;
class BlockData;
class ChestEntity;

/// The bosses and their seasonal variants; the numbers stand in saves and in the backend's payloads.
ENUM(BossType, int32_t, Bunny = 0, Witch = 1, Rududoze = 2, Riptide = 3, VEZE = 4, BoleMole = 5, GORG = 6, Larkspin = 7,
     Paper = 8, Chronos = 9, Sono = 10, BdayRududoze = 11, SpookyWitch = 12, FrankPie = 13, VEZEHeart = 14,
     RipTideLucky = 15, LarkspinSnow = 16, PaperScroll = 17)

/// One boss: its fight's length and health, and the chest a win opens.
class BossData : public FEntity {
 public:
  ::BossType BossType = ::BossType::Bunny;
  /// The lifetime record of this boss's wins.
  ::Record BossRecord = ::Record::BossWins;
  /// The fight's template, made at each summon.
  std::string BossPrefabNew;
  Picture BossIcon;
  ContentRef<ChestEntity> chestEntityToAward;
  /// Seconds on the fight's clock outside a boss rush.
  float TimerLimit = 30;
  int32_t TotalHealth = 100;
  std::vector<ContentRef<BlockData>> RewardBlockDatas;
  /// Shown over the fight's health bar.
  std::string localizedName;
  /// A boss with a trophy counts its wins through the trophy's win modal; one without keeps no record of its own.
  bool HasTrophy = false;
  ::TrophyType Trophy = ::TrophyType::Bunny;
  /// A variant whose trophy another boss already shows: the gear lists leave it out.
  bool TrophyAlreadyExists = false;

  void Describe(Archive& archive);
};
