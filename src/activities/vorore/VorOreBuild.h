#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "activities/furnace/ui/UIFurnaceBlockSelectScreen.h"
#include "activities/vorore/UIVorOreTimer.h"
#include "activities/vorore/VororeData.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "economy/ads/AdsController.h"
#include "engine/scene/Routine.h"
#include "ui/UIScreenManager.h"

class AudioSource;
class BlockData;
class CameraComponent;
class CanvasGroup;
class ChestAnimationNew;
class Image;
class Label;
class MeshRenderer;
class RenderImage;
class RenderTarget;
class SpriteRenderer;
class UISnowMonzAnimation;
class UITweenRotation;

/// The winter build: the three blocks stack into a VorOre in a small scene of its own, seen through its own camera
/// in the overlay (`UISnowMonzAnimation`). The score bar fills as each block lands, the tier is revealed, and a tap
/// opens the chest; afterwards an advert (or the subscription) may end the visitor's wait at once. Only one scene
/// lives at a time.
class SnowMonzAnimation : public Component {
 public:
  static constexpr std::string_view TEMPLATE = "Prefabs/VorOre/BuildScene";
  static constexpr int LAYER = 27;
  static constexpr const char* CLICK_BLOCK_KEY = "VororeAd";
  /// The live scene.
  static inline Ref<SnowMonzAnimation> Instance;

  Ref<UISnowMonzAnimation> UISnowmonzScript;
  Ref<CameraComponent> sceneCamera;
  std::shared_ptr<RenderTarget> renderTexture;
  /// Top, middle and bottom.
  Ref<MeshRenderer> cubeTop, cubeMiddle, cubeBottom;
  std::vector<std::string> PumpkinFaceVariations;
  Ref<SpriteRenderer> FaceRenderer;
  Ref<GameObject> GooglyEyes, easterEgg, LegendaryEffect, LegendaryEffectFire, EpicEffect, RareEffect, Sunglasses,
      CuteEffect;
  float scoreFillDelay = 0.5f;
  /// Whether the scene was told to start a build; a tap before the tier is shown does nothing.
  bool m_introFinished = false;
  int32_t m_ririreRcore = 0;
  VorOreRarity m_rarityOfVorOre = VorOreRarity::Cute;
  float m_barBuffer = 0;

  /// Dresses the blocks, pays and grants the build, and starts the drop animation. A build that cannot be paid
  /// changes nothing and leaves again.
  void SetBlocks(const BlockData& top, const BlockData& middle, const BlockData& bottom);
  /// A block landed on the stack: 0 the base, 1 the middle, 2 the head.
  void VororeBlockLanded(int32_t index);
  /// A tap on the scene.
  void OnTap();
  void ShowAdForExtraVorore();
  const VorOreBuildResult& Result() const { return result; }
  /// Leaves the scene for the entry screen.
  void Leave();
  /// The chest's rewards are all out, or the chest went.
  bool ChestDone() const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Dress(MeshRenderer& cube, const BlockData& block);
  int32_t LandedScore(int32_t index) const;
  void Finish();
  Routine DropAnimation();
  Routine RainbowTier();
  void AdRewarded(AdPlacements placement);
  void AdClosed();
  void AdCleanUp();
  void ClearWaitAndReturn();
  void StopTone();

  VorOreBuildResult result;
  /// The build's own copy of the rolled chest, which the chest scene shows and empties.
  ChestDrops shownDrops;
  AudioSource* fillTone = nullptr;
  bool fillTonePlaying = false;
  bool chestOpened = false;
  bool chestEnded = false;
  bool adHandlers = false;
};

/// The build's overlay: the scene's picture, Papa Dovuz's face, the score bar, the tier and the polaroid. Leaving it
/// ends the scene.
class UISnowMonzAnimation : public UIScreen {
 public:
  static inline const std::string ScreenName = "SnowmonzScene";

  Ref<RenderImage> view;
  Ref<Image> PapaFaceImg;
  std::vector<std::string> PapaEmotes;
  Ref<GameObject> shareButton, chestRoot, tapHint;
  Ref<CanvasGroup> shareGroup, fillbarFadeGroup;
  Ref<Image> flash;
  std::vector<Ref<Image>> scoreFillbar;
  Ref<Label> tierText, tierTextPolaroid, oneOffText;
  Ref<ChestAnimationNew> chestAnimation;
  int32_t emoteIndex = -1;
  /// The polaroid may be shared.
  bool screenCapEnabled = false;

  void ProgressPapaEmote();
  void ShowPolaroidShareAfterDelay(float delay);
  void Share();
  void Remove() override;

 protected:
  void OnDestroy() override;

 private:
  Routine Polaroid(float delay);
};

/// The winter visitor's screen: how long until Papa Dovuz comes back, the badges held, and the button that starts a
/// build when he is here and the price is at hand.
class UISnowmonBuildScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "SnowmonBuildScreen";

  Ref<Label> buttonText, timerText, returnTipText, badgeCountText, loc;
  Ref<GameObject> readyRoot, notReadyRoot;
  std::vector<std::string> hintTextTerms;
  int32_t errorCount = 0;
  int32_t lastTimer = -1;

  void Show() override;
  void OnButtonPress();
  void UpdateView();

 protected:
  void Update() override;
};

/// The picker of the three blocks, base first, from those the player holds. The third pick starts the build.
class SnowmonBlockSelect : public UIFurnaceBlockSelectScreen {
 public:
  static inline const std::string ScreenName = "VorOreBlockSelect";

  Ref<Label> titleTextLoc;
  Ref<Image> baseImage, midImage, headImage, baseBlockImage, midBlockImage;
  Ref<GameObject> baseIndicator, midIndicator, headIndicator;
  Ref<Image> pDovuz;
  Ref<UITweenRotation> pDovuzTurn;
  std::vector<std::string> pDovuzOptions;
  bool rotDirection = false;

  void Show() override;
  void WhenSelectBlock(UIBlockWidget& widget) override;
  /// Where the groups go; set by the template.
  void SetList(GameObject& list) { layout = list; }

  static void RegisterTemplates();

 private:
  void DrawTitle(size_t picks);
  Routine WaitForPicks();
  size_t seen = 0;
  int32_t papaSprite = 0;
};

void RegisterVorOreTemplates();
