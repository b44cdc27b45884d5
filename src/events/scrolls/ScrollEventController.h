#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/ScriptableSingleton.h"
#include "foundation/SingletonBehaviour.h"
#include "ui/UIScreenManager.h"

class Archive;
class Canvas;
class CanvasGroup;

/// Every place a scroll can hide in. An id names its screen, a "/" and its spot there ("StoreScreen/1").
class ScrollEventData : public ScriptableSingleton<ScrollEventData> {
 public:
  std::vector<std::string> placementIDs;

  void Describe(Archive& archive);
};

/// The scroll hunt: each player finds scrolls in a fixed share of the hiding places, drawn from the run's seed, so
/// the same places come back on every start and differ between players and runs.
class ScrollEventController : public SingletonBehaviour<ScrollEventController> {
 public:
  int32_t amountOfScrollsToActivate = 35;
  std::vector<std::string> placementIDsActivated;

  /// The places found in this scroll hunt.
  static std::vector<std::string>& placementsFound();
  /// Works the active places out again and follows the schedule. Every game start calls it: the schedule's
  /// controller is new then, while this one may still be the same.
  void Setup();
  void AuditPlacementSpots();
  /// The same order for the same seed on every device.
  static void Shuffle(std::vector<std::string>& list, int32_t seed);
  static void EarnScrollPlacement(const std::string& scrollPlacementId);
  bool IsActivated(const std::string& id) const;

 protected:
  void OnDestroy() override;
};

/// A scroll hidden at one place in a screen. Shown during the scroll hunt while its place is active and not found; a
/// tap gives a scroll and says how many have been found.
class ScrollHiddenHelper : public Component {
 public:
  std::string scrollId;
  Ref<GameObject> scroll;
  Ref<Canvas> canvasTarget;
  Ref<CanvasGroup> canvasGroup;
  bool hasInit = false;

  void CheckToSeeIfShown();
  void WhenTapScroll();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine Begin();
};

/// The scrolls' hiding places in the screens: each time a screen with places is shown during the scroll hunt, the
/// scrolls of its places are put in. Call at every game start: the screen manager is new then.
namespace ScrollHidingPlaces {
void Watch();
/// The screen an id names.
std::string ScreenOf(const std::string& id);
ScrollHiddenHelper& AddScroll(GameObject& parent, const std::string& id);
}  // namespace ScrollHidingPlaces

/// The scroll hunt's own screen: how many scrolls have been found.
class UIScrollEventScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIScrollEventScreen";
  Ref<Label> countText;

  void Show() override;
};

void RegisterScrollTemplates();
