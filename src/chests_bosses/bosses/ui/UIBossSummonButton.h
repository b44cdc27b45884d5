#pragma once

#include "engine/scene/Component.h"

class BossScript;

/// A button that stands on the main screen while a boss can be summoned, and summons it.
class UIBossSummonButton : public Component {
 public:
  static constexpr const char* TEMPLATE = "UI/Boss/SummonButton";

  /// Shown exactly while a boss is ready; holds the button.
  Ref<GameObject> displayRoot;

  void UpdateView();
  void OnButtonPress();
  void BossControllerNew_OnBossReady() { UpdateView(); }
  void BossControllerNew_OnBossStart(BossScript&) { UpdateView(); }

  static void Build(GameObject& root);

 protected:
  void Start() override;
  void OnDestroy() override;
};
