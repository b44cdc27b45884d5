/*
 * Runs a potion from bottle to broken glass and registers the templates for the bottles and their
 * screen effects. A bottle's animator plays the intro, picks one of three wobbles and, at the
 * wobble's end, calls into `Potion`, which starts the toss routine. That routine activates the
 * empty glass, whose `OnEnable` throws it, and later destroys the whole bottle. Screen effects are
 * separate objects with no script of their own; their lifetime is set by whoever spawns them.
 */
#include "presentation/potions/Potion.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "presentation/Quality.h"
#include "presentation/animation/AnimationHelper.h"
#include "presentation/audio/AudioBehaviours.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/helpers/LifetimeHelpers.h"

void Potion::DrinkPotion() {
  AudioManager::Play(InitialDrinkSound, 0.3f);
  StartRoutine(Toss());
}

// Waits a second for the drinking, swaps the bottles, then leaves the glass five seconds to fly.
// The empty glass is a child of this object, so it goes too, six seconds after the drink began.
Routine Potion::Toss() {
  co_await Wait::Seconds(1);
  AudioManager::Play(AudioLabel::CritActivate, 0.25f);
  // Activating the glass is what throws it, through `PotionEmpty::OnEnable`.
  if (EmptyBottle) EmptyBottle->SetActive(true);
  if (FullBottle) FullBottle->SetActive(false);
  co_await Wait::Seconds(5);
  Destroy(Object());
}

// Puts the glass at its starting point and throws it. The body is looked up only if none was
// assigned; without one the glass is placed but not thrown.
void PotionEmpty::OnEnable() {
  if (!potionRigidBody) {
    if (auto* body = Object().GetComponent<Body>()) potionRigidBody = *body;
  }
  Object().GetTransform().SetPosition(tossStart);
  if (!potionRigidBody) return;
  // The template keeps the body kinematic so that it holds still; that has to end before the
  // impulse can move it.
  potionRigidBody->kinematic = false;
  potionRigidBody->AddImpulse({xForce, yForce, zForce});
}

void PotionEmpty::Start() {
  Dice& dice = Chance::Cosmetic();
  // Used in `Update` as a change of spin per second on each axis, so the glass turns faster the
  // longer it flies: a value of 100 adds 50 in half a second.
  randomRotation = {dice.Range(-100.0f, 100.0f), dice.Range(-100.0f, 100.0f), dice.Range(-100.0f, 100.0f)};
}

void PotionEmpty::Update() {
  Transform& transform = Object().GetTransform();
  // Nothing of the wall's scene stands in the glass's way but the floor below the view.
  if (transform.Position().y < FloorHeight) TriggerEntered(std::string(FloorName));
  // The first touch of anything but the floor ends the spinning up and shrinking for good; the
  // floor check above still runs.
  if (hasHit) return;
  const float dt = static_cast<float>(Time::DeltaTime());
  if (potionRigidBody) potionRigidBody->angularVelocity += randomRotation * dt;
  // Each frame closes a share of the gap to the target size. At 0.05 seconds the step is 0.06,
  // taking a scale of 1 to 0.964. The clamp keeps a long frame from shooting past the target.
  const float step = std::clamp(dt * shrinkSpeed, 0.0f, 1.0f);
  const Vec3 scale = transform.LocalScale();
  transform.SetLocalScale(scale + (Vec3(targetScale) - scale) * step);
}

// Handles a touch by name. `Update` reports the floor on every frame the glass is below it, so
// `hasBroken` is what makes the shattering sound play once and keeps later touches silent.
void PotionEmpty::TriggerEntered(const std::string& name) {
  if (hasBroken) return;
  if (name == FloorName) {
    hasBroken = true;
    AudioManager::Play(GlassBreakSound, 0);
    return;
  }
  // A clink needs a name other than the last one touched and no touch within the quiet window.
  // Touching A, A, then B, well apart, clinks twice; going back to A clinks again.
  if (name != colliderName && !AudioBreakThreshold) AudioManager::Play(GlassHitSound, 0);
  colliderName = name;
  hasHit = true;
  AudioBreakThreshold = true;
  Invoke({this, &PotionEmpty::ClearAudioBreakThreshold}, AudioThresholdValue);
}

// Returns null when the template yields no object. With `seconds` at 0 or below no timer is added,
// which suits the bottles, since they destroy themselves at the end of the toss.
GameObject* PotionEffects::Spawn(std::string_view path, float seconds) {
  GameObject* made = Resources::Instantiate(path);
  if (made && seconds > 0) made->AddComponent<DestroyHelper>().DelayDestroy(seconds);
  return made;
}

namespace {

/// Where the bottles show: low on the right, well in front of the wall.
constexpr Vec3 BOTTLE_PLACE{0.85f, -1.35f, -5.5f};
constexpr float BOTTLE_SIZE = 0.9f;

SpriteRenderer& BottleSprite(GameObject& object, std::string_view picture) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get(picture));
  sprite.SetSize(Vec2(BOTTLE_SIZE));
  sprite.SetSortingOrder(20);
  return sprite;
}

/// A bottle that pops up, wobbles as it is drunk and throws its empty glass.
void BuildBottle(GameObject& root, std::string_view picture) {
  root.GetTransform().SetPosition(BOTTLE_PLACE);
  GameObject& full = GameObject::Create("FullBottle", &root);
  BottleSprite(full, picture);
  GameObject& empty = GameObject::Create("EmptyBottle", &root);
  BottleSprite(empty, picture).SetTint(Color(0.75f, 0.8f, 0.9f, 0.55f));
  auto& body = empty.AddComponent<Body>();
  body.kinematic = true;
  body.gravityScale = 1.2f;
  auto& reach = empty.AddComponent<Collider>();
  reach.isTrigger = true;
  reach.size = Vec3(BOTTLE_SIZE * 0.6f);
  auto& glass = empty.AddComponent<PotionEmpty>();
  // Replaces the component's default start, so the glass leaves from where the full bottle stood.
  glass.tossStart = BOTTLE_PLACE;
  glass.GlassHitSound = AudioManager::ClipOrNone("glass_clink");
  glass.GlassBreakSound = AudioManager::ClipOrNone("glass_break");
  // Left inactive so that the throw waits for the toss.
  empty.SetActive(false);

  auto& potion = root.AddComponent<Potion>();
  potion.FullBottle = full;
  potion.EmptyBottle = empty;
  potion.InitialDrinkSound = AudioManager::ClipOrNone("potion_drink");

  // It pops up, then tips one of three ways, and is drunk as it settles.
  auto intro = std::make_shared<Clip>();
  intro->name = "Intro";
  intro->tracks = {{"FullBottle", "scale", {{0, 0}, {0.25f, 1.25f}, {0.4f, 1}}},
                   {"FullBottle", "y", {{0, -0.6f}, {0.3f, 0}}}};
  auto& animator = root.AddComponent<Animator>();
  animator.AddState({"Intro", intro, 1, "Tip"});
  animator.AddStateBehaviour("Intro", AudioOnStateChangeBehavior::Make(AudioManager::ClipOrNone("bottle_pop")));
  // This state has no motion of its own. Its helper is given the `Wobble` parameter with the
  // bounds 0 and 2, which match the three transitions below; a fourth curve would need a wider
  // bound.
  animator.AddState({"Tip", std::make_shared<Clip>(Clip{.name = "Tip"})});
  animator.AddStateBehaviour("Tip", AnimationStateHelper::Make("Wobble", 0, 2));
  const std::vector<Curve> wobbles = {Curve{{0, 0}, {0.15f, 14}, {0.3f, -10}, {0.45f, 0}},
                                      Curve{{0, 0}, {0.12f, -12}, {0.26f, 9}, {0.45f, 0}},
                                      Curve{{0, 0}, {0.1f, 8}, {0.2f, -8}, {0.32f, 5}, {0.45f, 0}}};
  for (size_t way = 0; way < wobbles.size(); ++way) {
    const std::string name = "Wobble" + std::to_string(way);
    auto wobble = std::make_shared<Clip>();
    wobble->name = name;
    wobble->tracks = {{"FullBottle", "scale", Curve::Constant(1)}, {"FullBottle", "rotation", wobbles[way]}};
    // All three curves are back at 0 by 0.45 seconds, when the drink begins. The wobbles share
    // their event names, so one handler for each event serves them all.
    wobble->events = {{0.1f, "Slosh"}, {0.45f, "IntroAnimationComplete"}};
    animator.AddState({name, wobble});
    animator.AddIntegerTransition("Tip", "Wobble", static_cast<int>(way), name);
  }
  animator.OnEvent("IntroAnimationComplete", {potion, &Potion::IntroAnimationComplete});
  // The liquid rocks as the bottle tips, never twice the same.
  auto& slosh = root.AddComponent<AudioRandomPlayHelper>();
  for (const char* name : {"potion_slosh_1", "potion_slosh_2", "potion_slosh_3"}) {
    slosh.AudioClips.push_back(AudioManager::ClipOrNone(name));
  }
  animator.OnEvent("Slosh", {slosh, &AudioRandomPlayHelper::PlayRandomAudioClip});
}

/// Scales how much an effect lets out by the graphics quality.
float QualityShare() {
  constexpr float SHARES[] = {0.35f, 0.65f, 1};
  // The clamp keeps any quality setting within the table: 5 reads the last share, a negative one
  // the first.
  return SHARES[std::clamp(GraphicsQuality(), 0, 2)];
}

// `Register` fills these by position, so the order of the fields matters.
struct EffectLook {
  Color from, to;
  /// Particles a second at high quality.
  float rate;
  /// Upward speed: sparkles drift, boosts rise.
  float rise;
  float size;
};

/// A screen effect: motes along both sides of the view, in the potion's colours, for as long as it lives.
void BuildScreenEffect(GameObject& root, const EffectLook& look) {
  root.GetTransform().SetPosition({0, -3.2f, -4});
  const auto additive = std::make_shared<Material>("Particles/Additive");
  for (const float side : {-1.0f, 1.0f}) {
    GameObject& edge = GameObject::Create(side < 0 ? "Left" : "Right", &root);
    edge.GetTransform().SetLocalPosition({side * 1.45f, 0, 0});
    auto& emitter = edge.AddComponent<ParticleEmitter>();
    emitter.SetSharedMaterial(additive);
    ParticleSettings& motes = emitter.System().settings;
    motes.looping = true;
    // Each side gets this rate. A look with 26 gives 52 motes a second over both edges at full
    // quality and about 18 at the lowest.
    motes.rateOverTime = look.rate * QualityShare();
    motes.lifetime = {1.2f, 2.2f};
    motes.radius = 0.5f;
    motes.startSpeed = {look.rise * 0.5f, look.rise};
    motes.spread = 15;
    motes.startSize = {look.size * 0.5f, look.size};
    motes.startColorMin = look.from;
    motes.startColorMax = look.to;
    motes.colorOverLifetime.keys = {{0, Color::Clear}, {0.2f, Color::White}, {1, Color::Clear}};
  }
}

// The builder keeps only the pointer to `picture`, so the text must outlive the registration, as a
// string literal does.
void Bottle(const char* path, const char* picture) {
  Resources::RegisterTemplate(path, [picture](GameObject& root) { BuildBottle(root, picture); });
}

void Effect(const char* path, EffectLook look) {
  Resources::RegisterTemplate(path, [look](GameObject& root) { BuildScreenEffect(root, look); });
}

}  // namespace

// `Spawn` finds a template by these exact paths.
void PotionEffects::Register() {
  Bottle("Abilities/AllStatBoostPotion/PotionAllStat", "ability/all_stat_potion");
  Bottle("Abilities/PotionLuck/PotionLuck", "ability/luck_potion");
  Bottle("Abilities/PotionCrit/PotionCrit", "ability/crit_potion");
  Bottle("Abilities/PotionStrength/PotionStrength", "ability/strength_potion");
  Bottle("Abilities/PotionPPS/PotionPPS", "ability/pps_potion");
  Effect("Abilities/AllStatBoostPotion/AllStatPotionEffect",
         {Color::Hex(0xb678ff), Color::Hex(0xf6f1e4), 26, 1.6f, 0.18f});
  Effect("Abilities/PotionLuck/LuckEffect", {Color::Hex(0x3fb96b), Color::Hex(0xb8ffcf), 18, 0.8f, 0.16f});
  Effect("Abilities/PotionCrit/CritParticleEffect", {Color::Hex(0xff9a00), Color::Hex(0xffe08a), 30, 2.4f, 0.1f});
  Effect("Abilities/PotionStrength/StrengthEffect", {Color::Hex(0xf0594f), Color::Hex(0xff9a7a), 24, 2, 0.2f});
  Effect("Abilities/PotionPPS/PPSBoostEffect", {Color::Hex(0xffc83d), Color::Hex(0xfff2c0), 22, 1.4f, 0.16f});
}
