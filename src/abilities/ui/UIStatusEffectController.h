#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/data/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/Stat.h"

class Image;
class Label;
class RectTransform;
class StatusEffectEntity;
class UIRectHelper;
namespace kit {
struct Words;
}

/// One line of the HUD's status-effect list: the effect's picture, name, what it does with its value and the time
/// left. Shown exactly while its effect runs, refreshed on every tick of the ability timer.
class UIStatusEffectLine : public Component {
 public:
  static constexpr const char* TEMPLATE = "UI/StatusEffectLine";

  Ref<Image> Icon;
  Ref<Label> TitleLoc, DescriptionLoc, TimerText;
  const StatusEffectEntity* StatEffect = nullptr;
  /// What the timer shows for an effect without end.
  std::string unlimitedString = "unlimited";

  void SetupLine(const StatusEffectEntity& definition);
  void UpdateIcon();
  /// The value as the description shows it: "+3", "x2", "25%" or "+15%", by the stat.
  static std::string BoostForStatFloat(Stat stat, float value);
  void TimerTick();
  /// What a tap on the line says: the effect's name, what it does, the time it has left and, where its data says,
  /// what brought it.
  kit::Words WhatItIs() const;

  static void Build(GameObject& root);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetDescription(float value);
};

/// The HUD's bubble of running status effects: a line for every effect definition, each shown while its effect
/// runs. The bubble folds to no width while no effect is on record at all.
class UIStatusEffectController : public Component {
 public:
  static inline Ref<UIStatusEffectController> Instance;

  Ref<GameObject> RootRect, StatusEffectBubbleRoot;
  /// Folds the bubble to no width and opens it again, keeping its height.
  Ref<UIRectHelper> rootWidth;
  /// Raised when a line comes into view.
  Event<> ShowInfoBubbleCallback;
  /// The lines by effect id, in the definitions' order.
  OrderedMap<std::string, Ref<UIStatusEffectLine>> StatusEffectLines;
  float defaultWidth = 0;

  /// Every line updates now, then the bubble's width follows.
  void RefreshAll();
  void RefreshUIIcon();
  /// Static, so that the status-effect controller need not know whether the HUD stands.
  static void Refresh();

  static void Build(GameObject& parent);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool AnyEffect();
  static bool OverWallInView();
  /// Puts the bubble under the next goal's column, or above the ability bar while there is none.
  void Place(RectTransform& rect);
  Routine MakeLines();
};
