#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "mining/biomes/BiomeController.h"

class CanvasGroup;
class Image;
class RawImage;
class Label;
class RectTransform;

/// The countdown of a biome that is open for a while only, shown inside the biome banner. It fades in when the
/// biome's time starts and out when it runs out, and shows the seconds left meanwhile.
class UIBiomeTimer : public Component {
 public:
  Ref<Label> countText;
  Ref<CanvasGroup> canvasGroup;
  /// The seconds last written, so that the text changes once a second at most.
  int32_t lastTimeShown = -1;

  /// Follows the timer of `biome` from now on.
  void SetupTimeToTickdown(const BiomeData& biome);
  /// The biome whose time is shown; none before the first timer.
  const BiomeData* Biome() const { return biomeData; }

 protected:
  void Update() override;

 private:
  void Fade(float to);

  const BiomeData* biomeData = nullptr;
  bool ticking = false;
};

/// The banner that slides down with the biome's name after every biome change, with a subtitle in biomes that know
/// day from night and for announcements such as the void's phases, then slides back up. Arriving in a biome opened
/// for the first time is a moment of its own: the banner says so, pops, stays longer and throws stars about.
/// One in the main view.
class UIBiomeIntro : public Component {
 public:
  static constexpr std::string_view TEMPLATE = "UI/BiomeIntro";
  /// The subtitle of a time of day.
  struct TwilightData {
    TimeOfDay timeOfDay = TimeOfDay::Day;
    std::string iconSprite;
    std::string subtitleKey;
  };

  /// The banner of the main view; none before it is made.
  static inline Ref<UIBiomeIntro> Instance;

  Ref<Label> targetText, subtitleText;
  Ref<RectTransform> targetTransform;
  Ref<CanvasGroup> rootCanvasGroup, subtitleCanvasGroup;
  std::vector<Ref<Image>> subtitleImages;
  /// The biome's wall drifting behind the name.
  Ref<RawImage> backdrop;
  /// Where a countdown goes, and the countdown once a time-limited biome made one.
  Ref<GameObject> timerParent;
  Ref<UIBiomeTimer> uiBiomeTimer;
  /// Seconds of a slide, units it travels, and seconds it stays down.
  float animTime = 0.5f, animDist = 20, stallTime = 1.5f;
  std::vector<TwilightData> twilightData;

  /// The banner stands over the wall now, fading included. Over the wall one card speaks at a time: a lesson's words
  /// step aside while it shows, rather than stack over the pickaxe with it.
  static bool BannerShows();

  /// Shows the banner with `keyTerm` beneath the name, beside the picture `sprite`.
  void SetupCustomMessage(const std::string& keyTerm, const std::string& sprite);
  void SetDayNightEnabled(bool enabled);
  /// The countdown of a time-limited biome, made the first time one is asked for.
  UIBiomeTimer* Timer();

  static void Build(GameObject& root);
  static void RegisterTemplate();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Subscribe();
  void OnBiomeChange();
  void OnBiomeUnlock(const BiomeData& biome, bool first);
  /// The moment of a first arrival, once no popup hides it.
  Routine CelebrateWhenSeen();
  void Celebrate();
  void OnDayNightChange();
  void ShowName();
  void ShowSubtitle(const std::string& term, const std::string& sprite);
  void TweenIn();
  void TweenOut();
  /// Slides out once the banner has been down for its stall.
  void RestartTweenOut();
  void Place(float y);
  /// How far below its place the banner hangs (above it, when negative) to stand in the wall's free room.
  float DropIntoFreeRoom(float y) const;

  TweenId moving = -1, fading = -1, waitTweenOut = -1;
  /// A biome opened for the first time and not yet arrived in.
  const BiomeData* newlyOpened = nullptr;
};
