/*
 * Lays out the achievements page and fills in the player's progress when it opens. The builder
 * makes a row for each loaded AchievementEntity and keeps entity, row and state label together in
 * `lines`. It leaves the state labels and the count blank. Show later walks `lines`, asks the
 * entities whether they are unlocked and writes those texts, so the layout itself holds no
 * progress.
 */
#include "progression/achievements/ui/UIAchievementsScreen.h"

#include <algorithm>

#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/FEntityManager.h"
#include "progression/AchievementEntity.h"
#include "ui/kit/Framed.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

void UIAchievementsScreen::Show() {
  UIScreen::Show();
  int earned = 0;
  for (const Line& line : lines) {
    const bool has = line.achievement->IsUnlocked();
    earned += has;
    if (line.state) kit::Words(has ? "UI_ACHIEVEMENTS/EARNED" : "UI_ACHIEVEMENTS/NOT_YET").ShowOn(*line.state);
    // Both outcomes are written, so a row does not depend on what an earlier opening left on it.
    if (line.row) line.row->SetGlow(has ? std::optional(Theme::Of(Tone::Go)) : std::nullopt);
  }
  if (count) {
    // With three lines of which two are unlocked, NUM is 2 and ALL is 3.
    kit::Words("UI_ACHIEVEMENTS/COUNT", {{"NUM", std::to_string(earned)}, {"ALL", std::to_string(lines.size())}})
        .ShowOn(*count);
  }
}

namespace {

void BuildAchievementsScreen(GameObject& root) {
  auto& screen = kit::Page<UIAchievementsScreen>(root, "UI_ACHIEVEMENTS/TITLE");
  screen.canvasLayer = UIScreenManager::ScreenLayer::DefaultLayer;
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen.Body());
  screen.count = body.Caption(kit::Literal(""), Tone::Picks);
  auto list = body.Scroll();
  std::vector<const AchievementEntity*> all;
  // A null result leaves `all` empty: the page then has no rows and Show counts 0 of 0.
  if (const auto* entities = FEntityManager::GetAllItemsOfType<AchievementEntity>()) {
    for (const FEntity* entity : *entities) all.push_back(static_cast<const AchievementEntity*>(entity));
  }
  for (const AchievementEntity* achievement : all) {
    const std::string& description = achievement->descriptionTerm.Name();
    kit::ListRow& row = list.ListRow(achievement->icon.Name(), kit::Words(achievement->NameKey()),
                                     description.empty() ? kit::Literal("") : kit::Words(description));
    row.Object().SetName(achievement->id);
    Label& state = row.Trailing().Caption(kit::Literal(""), Tone::Muted);
    screen.lines.push_back({achievement, row, state});
  }
}

}  // namespace

void RegisterAchievementsScreenTemplate() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIAchievementsScreen::ScreenName,
                              BuildAchievementsScreen);
}
