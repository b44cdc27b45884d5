#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Tracked.h"
#include "foundation/SingletonBehaviour.h"

class FurnaceController;

/// Makes one controller per furnace at each game start and fans the game-wide operations out to them.
class FurnaceManager : public SingletonBehaviour<FurnaceManager> {
 public:
  /// One controller per authored furnace, in content order.
  void Setup();
  bool IsAnyFurnaceActive() const;
  Ref<FurnaceController> GetFurnaceControllerForID(std::string_view id) const;
  /// Refunds every running order; prestige, ascension and skill resets call this.
  void CancelAllFurnaces();
  void SetupBoostFromResume(double lastSession);
  void HandleIdleReturnTime(int32_t seconds);

  const std::vector<Ref<FurnaceController>>& furnaceControllers() const { return controllers; }

 private:
  void AchievementCheck();

  std::vector<Ref<FurnaceController>> controllers;
};
