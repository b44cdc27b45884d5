#pragma once

#include "engine/scene/Component.h"

class Label;

// Small widgets that tell of the bosses outside a fight.

/// Shows its object while a boss can be summoned. It keeps its built state until readiness first changes or it is
/// enabled again.
class UIBossReadyIndicator : public Component {
 public:
  Ref<GameObject> targetGameObject;
  bool hasInit = false;

  void UpdateView();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine Listen();
};

/// The time until the next boss rush may start, shown while there is any.
class UIBossRushTimer : public Component {
 public:
  Ref<Label> timerText;
  Ref<GameObject> timerRoot;

  void UpdateTimer();
  /// The seconds left as "HH:mm:ss".
  static std::string GetTimeCountdownString();

 protected:
  void Start() override;
  void OnDestroy() override;
};
