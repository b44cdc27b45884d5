#pragma once

#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "ui/UIScreenManager.h"

class BlockData;
class BlockDiscoveryAbility;
class CanvasGroup;
class Image;
class Label;
class UIBlockDiscoveryPopup;
class UITweenColor;

/// One block offered by the discovery popup: its picture and name, and a tap that chooses it.
class UIBlockDiscoveryWidget : public Component {
 public:
  static constexpr const char* TEMPLATE = "UI/Blocks/UIBlockDiscoveryWidget";

  Ref<Image> icon;
  Ref<Label> titleText;
  Ref<GameObject> viewRoot;
  Ref<UIBlockDiscoveryPopup> parentPopup;
  std::vector<Ref<UITweenColor>> tweenColors;
  const BlockData* targetBlock = nullptr;

  void SetBlockToDiscover(const BlockData& block);
  void Show();
  void Hide();
  void OutroAnimation();
  void OnSelectBlockDiscovery();

  static void Build(GameObject& root);
};

/// The choice of the block discovery: up to three blocks roll out, and the first one tapped takes the wall's place.
/// It stays until a block is chosen; the back key leaves it open.
class UIBlockDiscoveryPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIBlockDiscoveryPopup";
  static constexpr const char* POOL = "UIBlockDiscover";
  static constexpr int32_t POOL_SIZE = 5;

  Ref<GameObject> layout;
  std::string blockSpawnPrototype = UIBlockDiscoveryWidget::TEMPLATE;
  Ref<BlockDiscoveryAbility> parentAbility;
  float showButtonsDelay = 0.7f;
  std::string ConfettiEffect;
  std::string UIRollOutEffect = "discovery_rollout";
  std::vector<Ref<UIBlockDiscoveryWidget>> m_widgets;
  bool m_finished = false;

  void Show() override;
  void OnBack() override {}
  void SetupBlocks(const std::vector<const BlockData*>& blocks);
  void SelectBlock(const BlockData* block);
  void ShowWidgets();

  static void Build(GameObject& root);

 private:
  bool removing = false;
};

/// The block randomizer's reveal: pictures of blocks flick by, slowing down, until the drawn block stays; then it
/// fades and tells the ability to place it. Taps on its background still dig, and nothing closes it early.
class UIBlockRoullettePopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIBlockRoulette";

  float delayBetweenChangeStart = 0.05f;
  float delayBetweenChangeEnd = 1;
  float rouletteDuration = 3;
  /// Over the roulette's progress, 0 to 1: how far the pause between pictures has gone from the start's to the end's.
  Curve lerpCurve = {{0, 0, Ease::InCubic}, {1, 1}};
  float lastBlockSFXdelay = 0.5f;
  float startRouletteDelay = 1;
  Ref<Image> rouletteImage;
  Ref<Label> blockName;
  Ref<CanvasGroup> fadeGroup;
  const BlockData* finalBlock = nullptr;
  std::string onChangeSFX = "roulette_tick";
  std::string ConfettiEffect;
  Event<> OnPopupComplete;

  void Show() override;
  void OnBack() override {}
  void SetBlock(const BlockData& block);
  void StartRoulette();
  void TapBackgroundClick();
  void CompletePopup();

  static void Build(GameObject& root);

 private:
  Routine Roulette();
  void ShowPicture(const BlockData& block);
  bool completed = false;
};

/// A shower of paper bits over whatever holds it, gone once they have fallen.
class UIConfetti : public Component {
 public:
  static constexpr const char* TEMPLATE = "UI/Effects/Confetti";
  static constexpr int32_t PIECES = 36;
  static constexpr double SECONDS = 1.6;

  static void Build(GameObject& root);

 protected:
  void Start() override;
};
