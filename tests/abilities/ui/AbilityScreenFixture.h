#pragma once

#include "abilities/ui/UIAbilityButton.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "tests/abilities/AbilityFixture.h"
#include "ui/ScreenTemplates.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

/// The real content and screens, a built ability controller and an ability bar on a canvas of its own.
class AbilityScreenFixture : public AbilityFixture {
 protected:
  void SetUp() override {
    AbilityFixture::SetUp();
    Canvases::SetScreenSize({540, 960});
    Terms::LoadFolder(Paths::Asset("data/text"));
    RegisterScreenTemplates();
    UIScreenManager::CreateSingleton();
  }

  /// The bar over the slots as the save holds them now, after its buttons have started.
  UIAbilityScreen& BuildBar() {
    Build();
    GameObject& canvas = kit::MakeCanvas("HUD", 25);
    UIAbilityScreen::Build(canvas);
    Frames::Run(2);
    return *UIAbilityScreen::Instance();
  }

  static UIAbilityButton& Button(const std::string& slotId) {
    return *UIAbilityScreen::Instance()->abilityButtons.at(slotId);
  }
  static bool Shown(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }
  static bool BarShown() { return UIAbilityScreen::Instance()->abilityLayoutRootCanvas->Enabled(); }
};
