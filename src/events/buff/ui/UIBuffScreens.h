#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "ui/UIScreenManager.h"

class AdCostHelper;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ItemCostHelper;
class Label;
struct WeightedBuffStatusEffect;

/// One buff: its picture on a sunburst of its rarity's colour, its stat, its amount and its rarity. A tap raises
/// `OnBuffSelected`.
class BuffDisplay : public Component {
 public:
  Ref<Image> buffImage, sunburstBackgroundImage;
  Ref<Label> buffName, buffRarityName, buffAmount, buffRarityText;
  const WeightedBuffStatusEffect* currentWeightedBuffStatusEffect = nullptr;
  Event<BuffDisplay&> OnBuffSelected;

  void SetData(const WeightedBuffStatusEffect* effect);
  void UpdateDisplay();
  void WhenTapped() { OnBuffSelected(*this); }
};

/// The active buff's time left, and the buff itself on a display beside it when there is one.
class BuffDisplayCountdown : public Component {
 public:
  Ref<BuffDisplay> buffDisplay;
  Ref<Label> timerCountdownText;

  void UpdateDisplay();

 protected:
  void Start() override;
  void OnDestroy() override;
};

/// Where a buff is taken: a free roulette while none is active, or a paid pick of three drawn buffs (the first pick of
/// each season is free). Adverts watched toward the reset end the active buff early, so that a new one can be taken.
class UIBuffSelectPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIBuffSelectPopup";

  std::vector<Ref<BuffDisplay>> buffDisplaysForManualSelection;
  std::vector<const WeightedBuffStatusEffect*> weightedBuffStatusEffectsToDisplay;
  Ref<BuffDisplay> buffDisplayUsedForRandomSelection;
  const WeightedBuffStatusEffect* selectedWeightedBuffStatEffect = nullptr;
  Event<> OnRandomRouletteComplete, OnManualBuffSelectedComplete;
  Ref<GameObject> randomButton, buffAlreadyActiveGroup, cancelButton, manualGroup;
  Ref<CanvasGroup> canvasGroup;
  Ref<ItemCostHelper> itemCostHelper;
  Ref<AdCostHelper> adCostHelperForResettingBuff;
  float rouletteDuration = 2, delayBetweenChangeStart = 0.05f, delayBetweenChangeEnd = 1;
  /// Whether the roulette is still turning.
  bool Spinning() const { return spinning; }

  void Show() override;
  void UpdateState();
  /// The first manual pick of each season is free.
  static bool IsValidForRunicPromotion();
  void WhenRunicSelect();
  void onBuffSelected(BuffDisplay& display);
  void WhenRandomSelect();
  void WhenWatchEnoughAdsToReset();

 private:
  Routine Roulette();
  /// How far along the roulette's slowing is, 0 to 1, at a share of its time.
  static float lerpCurve(float t) { return t * t; }

  bool spinning = false;
};

/// The buff season's own screen while a buff runs: the buff and its time left, and the way to a new one. Without a
/// buff it hands over to the select popup.
class UIBuffEventScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIBuffEventScreen";

  void Show() override;
  void ShowBuffSelectUI();
  void WhenReroll() { ShowBuffSelectUI(); }
  void CheckState();

 protected:
  void OnDestroy() override;
};

void RegisterBuffTemplates();
