#pragma once

#include <string_view>

#include "content/ContentLoader.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "progression/ProgressionFeature.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIScreenManager.h"

/// A phone-sized game with the real content, texts, menus and progression screens, on the virtual clock.
inline void PrepareProgressionMenus() {
  PrepareScreens();
  ContentLoader::RegisterContent();
  RegisterProgressionTemplates();
}

/// Shows the menu `name`, lets it build in a frame, and gives its object.
inline GameObject& OpenMenu(std::string_view name) {
  UIScreenManager::Instance()->Show(name);
  Frames::Step();
  return UIScreenManager::Instance()->GetActiveScreen(name)->Object();
}
