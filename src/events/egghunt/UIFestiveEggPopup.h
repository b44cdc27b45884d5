#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/Struts.h"
#include "ui/UIScreenManager.h"

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
enum class AdPlacements : int32_t;

/// An egg bundle: three eggs, one to tap. The tapped egg bursts into carrots, sometimes with a rabbit's foot or, once,
/// the bunny ears; a golden egg pays more. An advert opens all three. Bundles come from chests, rewards, daily rewards,
/// a redeem code and the eggs hidden in the game's screens during the egg hunt, and are shown one after another.
class UIFestiveEggPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIFestiveEggPopup";

  static constexpr double GOLD_EGG_CHANCE = 0.33, DOUBLEGOLD_EGG_CHANCE = 0.05;
  static constexpr int32_t EGG_CARROT_LOW = 4, EGG_CARROT_HIGH = 9, EGG_CARROT_GOLD_LOW = 15, EGG_CARROT_GOLD_HIGH = 25;
  static constexpr double EGG_STACKABLE_CHANCE = 0.3, EGG_RAREITEM_CHANCE = 0.01;
  /// How long a tapped egg shakes before it bursts.
  static constexpr double CRACK_SECONDS = 0.6;

  /// True while a popup is up.
  static inline bool EggsShown = false;
  static inline Ref<UIFestiveEggPopup> _instance;
  /// Hidden eggs found while a popup was up, waiting for their bundle.
  static inline std::deque<EasterEggUILocations> eggQueue;
  static inline std::optional<int32_t> ChosenEggIndex;

  std::vector<Ref<Image>> EggImages, GoldEggEffects;
  std::vector<std::string> EggTextures;
  std::string GoldenEggTexture = "events/egg_gold", CrackedEggTexture = "events/egg_cracked",
              CarrotTexture = "blocks/carrot", StackableItem = "events/egg_rabbitsfoot",
              RareItem = "events/egg_bunnyears";
  Ref<GameObject> CarrotParent, ClickBlocker, EliteAdImage;
  Ref<CanvasGroup> EntirePopup, AdArea1, AdAreaInteractable;
  Ref<Button> AdButton;
  std::vector<Ref<Button>> EggButtons;
  /// One is drawn for each egg that cracks; the gold one plays when a golden egg is in the bundle.
  std::vector<std::string> EggCrackSFX{"egg_crack1", "egg_crack2", "egg_crack3"};
  std::string FindingGoldSFX = "egg_gold";

  std::vector<int32_t> goldPositions;
  bool AdEnabled = false, AdOpened = false, AdSuccess = false, LastEggBroken = false;

  /// Opens a bundle. While a popup is up and unfinished the bundle waits among the pending ones instead, and comes
  /// when that popup closes. Answers whether it opened one.
  static bool CreateFestiveEgg();
  /// A hidden egg was found at `uiLoc`: it counts as found, and its bundle opens.
  static void CreateFestiveEggFromUI(EasterEggUILocations uiLoc);
  static void QueueHiddenEgg(EasterEggUILocations uiLoc);
  /// "5/28": the places found of all of them.
  static std::string HiddenEggsCollectedProgress();
  static void EggSelected(int32_t eggIndexClicked);

  /// Pays out one egg: -1 is the chosen egg and the last burst; otherwise egg 2 is the last.
  void CarrotBurst(int32_t eggIndex);
  void SetEggPositionGold(int32_t index);
  void PlayEggHitAudio();
  void PlayGoldEffect();
  void AdOptionClicked();
  void OpenAllEggs();
  void OnAdOpen() { AdOpened = true; }
  void OnAdClosed();
  void OnAdSuccess(AdPlacements placement);
  /// A tap on egg `index`.
  void EggTapped(int32_t index);
  /// Whether the eggs are still to be opened.
  bool Unopened() const { return !ChosenEggIndex && !openingAll; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Crack(int32_t index);
  Routine OpenAll();
  Routine WatchAd();
  Routine Cleanup(double delay);
  void TweenOutItem(GameObject& item, double delay);
  GameObject& FlyingItem(const std::string& picture, float size);
  bool IsGolden(int32_t index) const;

  bool openingAll = false;
};

/// A hidden egg in one of the game's screens, shown during the egg hunt until its place is found. A tap opens a
/// bundle (or queues it behind the popup that is up) and counts the find.
class UIHiddenEggBundle : public Component {
 public:
  Ref<GameObject> EggRoot;
  Ref<Image> EggImageRect;
  EasterEggUILocations EggLocEnum = EasterEggUILocations::UpdatePopup;
  bool ShouldReturnToRoot = true;
  bool AnimatePingPong = false;
  float AnimateRotateAmount = 12, AnimateTime = 2;

  void CheckToEnableEgg();
  void EggClicked();
  bool Shown() const { return shown; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Begin();
  bool shown = false;
};

/// The screens that hide an egg of their own. Each time one of them is shown during the egg hunt, its egg is put in
/// when it has none yet and its place is still to be found. Call at every game start: the screen manager is new then.
namespace HiddenEggPlaces {
void Watch();
/// The screen of `loc`; empty for the places that sit somewhere else (a pickaxe's or an ability's own info, the fly-by
/// message, the egg hunt's own screen).
std::string ScreenOf(EasterEggUILocations loc);
}  // namespace HiddenEggPlaces

/// Puts a hidden egg of place `loc` into `parent`: a small egg button that shows only while that place may be found.
/// It sits up beside the title of the window that `parent` is the body of, or with `top` in the top right corner of
/// `parent`.
UIHiddenEggBundle& AddHiddenEgg(GameObject& parent, EasterEggUILocations loc, bool returnToRoot = true,
                                bool top = false);

/// The egg hunt's panel on its screen: how to play before the first look, the places found after.
class UIEggEventStatus : public Component {
 public:
  Ref<GameObject> EggInfoStartRoot, EggInfoInProgressRoot;
  Ref<Label> EggInfoInProgressText;
  Ref<Image> EggBundleRect;

  void Refresh();
  void CollectEgg();

 protected:
  void Start() override;
};

/// The egg hunt's own screen.
class UIEggEventScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIEggEventScreen";
  void Show() override;
};

void RegisterEggHuntTemplates();
