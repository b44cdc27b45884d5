#pragma once

#include <string_view>

#include "app/Features.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "platform/AgeGate.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"

/// The whole game, launched into its main scene on the virtual clock, phone-sized, in a data folder of its own.
class MainGame {
 public:
  MainGame() {
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({540, 960});
    RegisterFeatures();
    AgeGate::Record(30);
    World::Get().LoadScene("__Scenes/LoadingScene");
    Frames::Run(10);
    UIScreenManager::Instance()->BackToRoot();
    Frames::Step();
  }

  /// Shows the menu `name` at tab `tab`, lets it build, and gives its object.
  GameObject& OpenMenu(std::string_view name, int tab) {
    auto* window = UIScreenManager::Instance()->Show<UITabbedWindow>(name);
    window->ShowTabIndex(tab);
    Frames::Run(2);
    return window->Object();
  }

 private:
  TemporaryDataDirectory folder;
};
