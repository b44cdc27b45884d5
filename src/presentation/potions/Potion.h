#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "presentation/audio/AudioManager.h"

class Body;
class GameObject;

/// A potion's bottle in front of the wall: it rises, is drunk, and its empty glass is tossed away. The bottle object
/// goes five seconds after the toss.
class Potion : public Component {
 public:
  AudioClipPtr InitialDrinkSound;
  /// Hidden until the toss.
  Ref<GameObject> EmptyBottle;
  Ref<GameObject> FullBottle;

  /// Called by the bottle's intro clip as it ends.
  void IntroAnimationComplete() { DrinkPotion(); }
  void DrinkPotion();

 private:
  Routine Toss();
};

/// The empty glass: thrown from a set point, it spins and shrinks until it first touches something, clinks at each
/// new thing it touches and shatters on the floor, after which it is silent.
class PotionEmpty : public Component {
 public:
  /// The floor's collider name; the glass breaks there.
  static constexpr std::string_view FloorName = "Quad_Floor";
  /// How far down the floor lies below the view, in world units.
  static constexpr float FloorHeight = -6.5f;

  AudioClipPtr GlassHitSound, GlassBreakSound;
  /// Where every toss starts, in world units; a template puts it where its bottle shows.
  Vec3 tossStart{2.31f, -1.53f, -5.51f};
  float xForce = -2.5f, yForce = 6, zForce = 0;
  float targetScale = 0.4f;
  float shrinkSpeed = 1.2f;
  Vec3 randomRotation{0};
  bool hasBroken = false, hasHit = false;
  std::string colliderName;
  Ref<Body> potionRigidBody;
  /// Seconds during which a second clink is kept quiet.
  float AudioThresholdValue = 0.001f;
  bool AudioBreakThreshold = false;

  /// Something named `name` came into the glass's reach.
  void TriggerEntered(const std::string& name);

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void ClearAudioBreakThreshold() { AudioBreakThreshold = false; }
};

/// The bottles and screen effects of the five potions, and the time each effect stays.
namespace PotionEffects {

/// Copies the template at `path`; with `seconds` above 0 the copy goes after that long.
GameObject* Spawn(std::string_view path, float seconds = 0);
void Register();

}  // namespace PotionEffects
