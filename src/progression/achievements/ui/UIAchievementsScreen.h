#pragma once

#include <string>
#include <vector>

#include "ui/UIScreenManager.h"

class AchievementEntity;
class GameObject;
class Label;
namespace kit {
class ListRow;
}

/// The desktop game service's own view of the achievements: each with its picture, name and what earns it, and
/// whether the player has it. Read afresh each time the screen opens.
class UIAchievementsScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "AchievementsScreen";

  struct Line {
    const AchievementEntity* achievement = nullptr;
    Ref<kit::ListRow> row;
    Ref<Label> state;
  };
  std::vector<Line> lines;
  Ref<Label> count;

 protected:
  void Show() override;
};

void RegisterAchievementsScreenTemplate();
