#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class Bitmap;
class GameObject;
class PickaxeData;
class PickaxeGenerator;
struct PickaxeParticleEntity;
struct PickaxePowerData;
class PickaxeScript;

/// Swaps the equipped pickaxe's object for another when the player equips a pickaxe.
namespace PickaxeGO_Controller {

/// After every swap of the pickaxe object.
inline Event<> PickaxeChange;
/// During a swap; the power meter ignores changes meanwhile.
inline bool isSwitchingPickaxe = false;
/// The weight of a new accelerometer reading in the running average.
constexpr float AccelFilterValue = 0.1f;
/// Sideways g beyond which a shake is a swing, and the divisor that turns it into a tilt.
constexpr float AccelImpactMin = 1.5f;

/// Equips `requestedPick` and shows its object; none for a locked pickaxe. With animation the old object spins out
/// first. Raises `PickaxeSwitched` even when the pickaxe was already equipped.
PickaxeScript* setActivePickaxe(PickaxeData& requestedPick, bool withAnimation, bool firstRun, bool withSFX);
/// Replaces the pickaxe object at once, its new one turned to `initalEulerAngles`.
void pickaxeGameObjectSwap(PickaxeData& newPickaxe, Vec3 initalEulerAngles);
/// The second half of an animated switch: the new object spins in from upside down.
void animateToPickaxeFromSwitch(PickaxeData& newPickaxe);
/// The second half of an unlock: the bought pickaxe's object takes the old one's place and spins in.
void pickaxeUpgradeSwitch(PickaxeData& newPickaxe);

}  // namespace PickaxeGO_Controller

/// The behaviour on every pickaxe template. It paints the pickaxe with the picture of its level as a solid slab,
/// tilts it with the phone, turns a hard sideways shake into a swing hit, and swings it on a tap.
///
/// The template's root is the pivot at the end of the handle; the slab, made by the template's generator, hangs off a
/// child named "Graphic".
class PickaxeScript : public Component {
 public:
  /// Milliseconds that must pass between two swing hits.
  static constexpr double PickSpeedLimit = 150;
  /// Degrees of the largest tilt.
  static constexpr float swingSpan = 45;
  /// The resource path of the template every pickaxe uses unless its content names another.
  static constexpr std::string_view TEMPLATE = "Prefabs/Pickaxe";

  /// The equipped pickaxe's behaviour and object; none before the first equip.
  static inline Ref<PickaxeScript> Instance;
  static inline Ref<GameObject> PickaxeInScene;
  /// Features switch this off while the pickaxe must not swing.
  static inline bool ShouldTrackSwinging = true;

  /// After each repaint of the level picture.
  Event<> TextureUpdateEvent;

  /// Tilt of a tap swing and what it returns to, in degrees, and seconds of its first half.
  float maxAngleSwing = 30;
  float minAngleSwing = 0;
  float timeToSwingAnimate = 0.1f;
  /// The pickaxe cancels gravity while it is equipped.
  bool EnableZeroGravity = false;
  /// Makes the slab from the level's picture.
  Ref<PickaxeGenerator> pickaxeGenerator;

  void Setup(PickaxeData& pickaxe);
  /// Adds the effect's particles to the pickaxe; only drawn pickaxes take them.
  virtual void ApplyParticleSystem(const PickaxeParticleEntity&) {}
  const PickaxeData* Pickaxe() const { return pickaxeInstance; }

  /// Rebuilds the slab from the picture of the pickaxe's level.
  void UpdatePickaxeLevelTexture();
  /// Takes the model shown now as the pickaxe's, after a template swapped one version of it for another, and paints it.
  void UpdateRenderer();
  /// Rebuilds the slab from `picture` and hangs it from the pivot by its handle.
  void SetPickaxeGraphic(const Bitmap& picture);
  /// Hangs the slab (the "Graphic" child), and whatever else hangs from the pivot beside it, `up` units above where
  /// it hangs, in the pickaxe's own units, so that the framing can stand a smaller pickaxe clear of the bar while
  /// swings still turn it about the pivot.
  void SetStandOff(float up);
  float StandOff() const { return standOff; }
  void HidePickaxe();
  void ShowPickaxe();
  /// Whether the pickaxe is away because a fight holds the wall.
  bool AwayForFight() const { return awayForFight; }
  /// Lifts `part` out of the pickaxe under it into the scene, so that swings do not carry it, and keeps it hidden
  /// and shown with that pickaxe (a fight must not see a moon or a turntable the pickaxe left standing).
  static void StandApart(GameObject& part);
  /// Holds the pickaxe still and upright.
  void FreezeGUI();
  void UnFreezeGUI();
  bool IsFrozen() const { return stopAccel; }
  void SetFrozen(bool frozen) { stopAccel = frozen; }
  void UpdateRotation(Vec3 degrees);
  /// Slides the pickaxe sideways until its world x is `x`, over `seconds`; a new slide replaces one still running.
  void MovePickaxeToDestination(float x, float seconds);

  /// The tap swing: out to `maxAngleSwing`, `callback`, and back. A swing started while one runs carries on from the
  /// angle reached, with the share of the time that is left.
  void SwingPickaxe(Callback<> callback = nullptr);

  /// A filtered sideways acceleration `v` (in units of `AccelImpactMin`): a tilt of v x 45 degrees.
  void RotateToPercent(double v);
  /// One swing hit, at most one every 150 ms; the tilt steps 10 degrees toward the side of the swing.
  void FullRotate(double v);

  void SwitchSpinOut(PickaxeData& next);
  void SwitchSpinIn();

  /// A bought pickaxe replaces this one: the old object freezes, rises and turns away, then the new one drops in
  /// spinning about the vertical and settles; the pickaxe is frozen for the whole show.
  void UnlockSpinOut(PickaxeData& next);
  void UnlockSpinIn();
  /// After an upgrade: the pickaxe comes forward and spins twice about a slanted axis, taking the new level's picture
  /// between the spins. With upgrade effects turned off it only repaints.
  void UpgradeSpin();
  /// The prestige show: the pickaxe spins up, the camera shakes, and `callback` runs at the pearl moment (the
  /// prestige itself, which equips a fresh pickaxe and so ends the show).
  void PrestigeSpin(Callback<> callback);
  /// Has the spin-up's sound made beside the game while the player is asked to confirm the prestige, so that it is
  /// ready when the show starts and is not kept after it, as a prestige comes round hours later.
  static void PreparePrestigeSpin();
  /// The prestige clip's moments: the ground shakes, the spin-up sounds, and the prestige is called.
  void PrestigeAnimationStartShake();
  void PrestigeAnimationPrestigeSpinUp();
  void PrestigePearlStart();

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  /// The power object, a child of the pivot or of the model, that acts when the power meter fires.
  void SpawnPower(const PickaxePowerData& power);
  void HandleAccelData();
  void SwingBack();
  void SwingEnded() { specialSwinging = false; }
  void OnSwitched() { UpdatePickaxeLevelTexture(); }
  /// A fight's arena takes the wall's place and the big pickaxe would stand over its targets, so the pickaxe is away
  /// while one holds the wall, whichever pickaxe is equipped meanwhile, and comes back once the fight lets go.
  void FollowFight();
  Routine SwapAfter(double seconds, PickaxeData* next);
  Routine UnlockAfter(PickaxeData* next);
  Routine UnlockSettle(Vec3 rest);
  Routine Upgrade();
  /// Turns the object `degrees` about `axis` (in its parent's space) over `seconds` from where it stands, eased.
  Routine Turn(Vec3 axis, float degrees, double seconds, Ease ease);
  float CurrentZ() const;

  PickaxeData* pickaxeInstance = nullptr;
  /// What `StandApart` took out of the pickaxe, and whether the pickaxe is hidden now.
  std::vector<Ref<GameObject>> apart;
  bool hidden = false;
  bool awayForFight = false;
  float standOff = 0;
  double lastSwingTime = -1e9;
  Vec3 currentRotation{0};
  Vec3 lastAccel{0};
  bool stopAccel = false;
  bool specialSwinging = false;
  TweenId swingingInLeanTweenId = -1, swingingOutLeanTweenId = -1, moveTweenId = -1;
  Callback<> swingCallback;
  Callback<> prestigeCallback;
};

/// The holder the pickaxe hangs from during the prestige show: the show's clip turns it, and its events reach the
/// pickaxe through it.
class PrestigeAnimationHandler : public Component {
 public:
  Ref<PickaxeScript> pickaxeScript;

  void PrestigeAnimationStartShake();
  void PrestigeAnimationPrestigeSpinUp();
  /// Calls the prestige; a pickaxe that lives on is handed back to the scene and the holder goes.
  void PrestigePearlStart();
};
