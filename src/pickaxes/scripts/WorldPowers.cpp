#include "pickaxes/scripts/WorldPowers.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "mining/biomes/BiomeHelpers.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "pickaxes/power/PickaxePowerParticles.h"
#include "pickaxes/scripts/BreakingPickaxeScripts.h"
#include "pickaxes/scripts/ForcingPickaxeScripts.h"
#include "pickaxes/scripts/LuckPickaxeScripts.h"
#include "pickaxes/scripts/PowerSteps.h"
#include "pickaxes/scripts/WorldPickaxeScripts.h"
#include "presentation/animation/AnimationAction.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/helpers/ColorHelpers.h"
#include "presentation/helpers/GameHelpers.h"
#include "presentation/helpers/MotionHelpers.h"
#include "presentation/helpers/RelayHelpers.h"
#include "presentation/particles/Emitters.h"
#include "presentation/particles/ParticleSystems.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"

namespace {

/// Where the pickaxe's head sits, seen from its pivot at the end of the handle.
constexpr Vec3 HEAD{-2.0f, 2.4f, -0.3f};

/// A part of a power that stands in the world rather than on the pickaxe: a frame after the power object is made it
/// leaves the pickaxe for the scene, at `worldPosition`, so that swings and tilts do not carry it; it goes with the
/// power object.
class WorldPart : public Component {
 public:
  Ref<GameObject> part;
  Vec3 worldPosition{0};

 protected:
  void Update() override {
    if (part) {
      PickaxeScript::StandApart(*part);
      part->GetTransform().SetPosition(worldPosition);
      part->GetTransform().SetLocalEulerAngles(Vec3(0));
    }
    SetEnabled(false);
  }
  void OnDestroy() override {
    if (part && !part->IsDoomed()) Destroy(*part);
  }
};

/// The Fusewright's answer to its script's two events: a burst and a chime when two blocks merge, a pop when one
/// more block joins.
class FusewrightLook : public Component {
 public:
  Ref<ParticleEmitter> merge;
  Ref<GameObject> second;

 protected:
  void Start() override {
    auto* script = Object().GetComponent<FusewrightPickaxeScript>();
    if (!script) return;
    script->MergePickaxeBlockChanging += {this, [this] {
                                            if (merge) merge->Play();
                                            Sounds::Play("fusewright_merge");
                                          }};
    script->MergePickaxeBlockAdding +=
        {this, [this] {
           Sounds::Play("fusewright_add");
           if (!second) return;
           GameObject& block = *second;
           Tweens::Number(block, 0.2f, 1, 0.4, [&block](float size) { block.GetTransform().SetLocalScale(Vec3(size)); })
               .Ease(Ease::OutBack)
               .Delay(1);
         }};
  }
};

GameObject& InWorld(GameObject& root, const char* name, Vec3 world) {
  GameObject& part = GameObject::Create(name, &root);
  auto& mover = root.AddComponent<WorldPart>();
  mover.part = part;
  mover.worldPosition = world;
  return part;
}

SpriteRenderer& Picture(GameObject& object, std::string_view id, Vec2 size, int order) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  if (!id.empty()) sprite.SetSprite(Art::Get(id));
  sprite.SetSize(size);
  sprite.SetSortingOrder(order);
  return sprite;
}

SpriteRenderer& PictureChild(GameObject& parent, const char* name, std::string_view id, Vec3 place, Vec2 size,
                             int order) {
  GameObject& object = GameObject::Create(name, &parent);
  object.GetTransform().SetLocalPosition(place);
  return Picture(object, id, size, order);
}

using PowerSteps::Call;
using PowerSteps::Do;
using PowerSteps::Wait;

/// Calls `call` on the power object's script of type `Script` at the power's start or end.
template <class Script>
void OnStart(GameObject& root, PickaxePower& power, void (Script::*call)()) {
  power.OnPickaxePowerStart += PowerSteps::On(root, call);
}
template <class Script>
void OnEnd(GameObject& root, PickaxePower& power, void (Script::*call)()) {
  power.OnPickaxePowerEnd += PowerSteps::On(root, call);
}

/// The power's length; these powers do their own work, so hits keep their usual damage.
PickaxePower& Power(GameObject& root, int seconds) { return PowerSteps::Base(root, seconds); }

/// A spray that stays quiet until the power plays it.
ParticleEmitter& Spray(GameObject& parent, const char* name, Vec3 place, const Emitters::Spray& spray) {
  auto& emitter = Emitters::AddQuiet(parent, name, place, Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(emitter, spray);
  return emitter;
}

void PlayWhilePowered(GameObject& root, PickaxePower& power, ParticleEmitter& emitter) {
  power.OnPickaxePowerStart += {root, [&emitter] { emitter.Play(); }};
  power.OnPickaxePowerEnd += {root, [&emitter] { emitter.Stop(); }};
}

std::shared_ptr<Clip> MakeClip(std::string name, float length, std::vector<Clip::Track> tracks,
                               std::vector<Clip::Marker> events = {}) {
  auto clip = std::make_shared<Clip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->tracks = std::move(tracks);
  clip->events = std::move(events);
  return clip;
}

// ---- Luck, season and gift ----

/// Fifteen seconds of luck under a rainbow that swings into the sky, with gold sparkling off the pickaxe.
void BuildPotOfGold(GameObject& root) {
  PickaxePower& power = Power(root, 15);
  GameObject& rainbow = InWorld(root, "Rainbow", Vec3(0, -0.9f, -1));
  PictureChild(rainbow, "Arc", "powers_world/rainbow", Vec3(0, 2.2f, 0), Vec2(6, 3.3f), 40);
  ParticleEmitter& gold = Spray(root, "Gold", HEAD,
                                {.rate = 25,
                                 .lifetime = {0.6f, 1.2f},
                                 .speed = {1, 2.5f},
                                 .size = {0.08f, 0.18f},
                                 .radius = 0.6f,
                                 .spread = 60,
                                 .colorMin = Color::Hex(0xffd23f),
                                 .colorMax = Color::Hex(0xfff3a0),
                                 .gravity = 0.4f});
  PlayWhilePowered(root, power, gold);
}

/// Twenty seconds of night: a moon rises, fog rolls up the wall and the pickaxe glows orange.
void BuildPumpkin(GameObject& root) {
  PickaxePower& power = Power(root, 20);
  // The night itself: a dark veil over the wall that comes and goes with the moon.
  SpriteRenderer& night = Picture(InWorld(root, "Night", Vec3(0, 0, -0.7f)), "powers_world/night", Vec2(14, 18), 38);
  night.SetTint(Color::Hex(0xffffff, 0));
  const auto veil = [&night](float to) {
    Tweens::Number(night.Object(), night.Tint().a, to, 1,
                   [&night](float alpha) { night.SetTint(Color::Hex(0xffffff, alpha)); });
  };
  power.OnPickaxePowerStart += {root, [veil] { veil(0.55f); }};
  power.OnPickaxePowerEnd += {root, [veil] { veil(0); }};
  GameObject& sky = InWorld(root, "Sky", Vec3(1.4f, -2.0f, -1));
  GameObject& moon = GameObject::Create("Moon", &root);
  moon.SetParent(&sky, false);
  Picture(moon, "powers_world/moon", Vec2(1.7f), 41);
  PictureChild(moon, "MoonLight", "powers_world/glow_pale", Vec3(0, 0, 0.1f), Vec2(2.3f), 40);
  GameObject& fogRoot = InWorld(root, "FogBank", Vec3(0, -2.7f, -1.2f));
  GameObject& fog = GameObject::Create("Fog", &root);
  fog.SetParent(&fogRoot, false);
  // Unseen until the night comes: its script fades it in and out with the moon.
  Picture(fog, "powers_world/fog", Vec2(7.5f, 2.6f), 42).SetTint(Color::Hex(0xffffff, 0));
  PictureChild(root, "PickaxeLight", "powers_world/glow_orange", HEAD + Vec3(0, 0, 0.1f), Vec2(2.4f), 9);
}

/// A present under the tree: the gift or the coal is handed out as the power starts.
void BuildPapaDovuz(GameObject& root) {
  PickaxePower& power = Power(root, 10);
  OnStart(root, power, &PapaDovuzPickaxeScript::ApplyPapaDovuzStatusEffect);
  ParticleEmitter& ribbons = Spray(root, "Ribbons", HEAD,
                                   {.burst = 40,
                                    .lifetime = {0.8f, 1.4f},
                                    .speed = {2, 4},
                                    .size = {0.1f, 0.2f},
                                    .radius = 0.4f,
                                    .spread = 80,
                                    .colorMin = Color::Hex(0xff4d4d),
                                    .colorMax = Color::Hex(0x7bd389),
                                    .gravity = 0.6f});
  power.OnPickaxePowerStart += {root, [&ribbons] { ribbons.Play(); }};
}

/// Glass over the pickaxe's head that rumbles, shatters and showers shards; as it shatters the screen cracks for a
/// moment too.
void BuildGlass(GameObject& root) {
  PickaxePower& power = Power(root, 10);
  auto& crack = root.AddComponent<CameraGlassBreakHelper>();
  crack.ValueForBroken = 0.8f;
  crack.GlassBreak = AudioManager::ClipOrNone("glass_break");
  // The pane's script shatters it two seconds in.
  power.actionsToRunDuringPickaxePower = {Wait(2), Do({root, [&crack] { crack.BreakForADuration(1.5f); }})};
  PictureChild(root, "GlassPane", "powers_world/glass_pane", HEAD + Vec3(0, 0, 0.05f), Vec2(1.3f), 12)
      .SetTint(Color::Hex(0xffffff, 0.75f));
  Spray(root, "GlassShards", HEAD,
        {.rate = 0,
         .lifetime = {0.8f, 1.5f},
         .speed = {2, 4},
         .size = {0.05f, 0.14f},
         .radius = 0.5f,
         .spread = 90,
         .colorMin = Color::Hex(0xc8f4ff),
         .colorMax = Color::White,
         .gravity = 1});
}

/// A tree beside the wall with Papa Dovuz at the top; the player taps the tree to bring him down.
void BuildXmasTree(GameObject& root) {
  Power(root, 40);
  GameObject& stand = InWorld(root, "TreeStand", Vec3(-1.6f, -0.2f, -1.5f));
  GameObject& tree = GameObject::Create("Tree", &root);
  tree.SetParent(&stand, false);
  tree.GetTransform().SetLocalScale(Vec3(0));
  SpriteRenderer& body = Picture(tree, "powers_world/xmas_tree", Vec2(2.8f), 43);
  // The tree trembles while Papa Dovuz comes down.
  auto& tremble = tree.AddComponent<TransformShakeHelper>();
  tremble.TransformToShake = tree;
  tremble.ContinousShakeForce = XmasTreePickaxeScript::TREE_SHAKE;
  auto& hit = tree.AddComponent<Collider>();
  hit.size = Vec3(2.6f, 3, 0.4f);
  hit.OnPointerDown += {root, [&root, &body](const PointerPress&) {
                          if (auto* script = root.GetComponent<XmasTreePickaxeScript>()) script->OnHit(body);
                        }};
  PictureChild(tree, "Lights", "powers_world/xmas_lights", Vec3(0, 0.1f, -0.05f), Vec2(2.4f), 44);
  PictureChild(tree, "Antlers", "powers_world/antlers", Vec3(0, 1.45f, 0.02f), Vec2(0.9f), 42);
  PictureChild(tree, "Dovuz", "powers_world/dovuz", Vec3(0, 1.2f, -0.1f), Vec2(0.9f), 45);
  // The reward's rolling count, on a canvas of its own over the wall.
  GameObject& reward = InWorld(root, "Reward", Vec3(0));
  reward.AddComponent<Canvas>().SetSortingOrder(60);
  reward.AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
  GameObject& area = GameObject::Create("Area", &reward);
  area.AddComponent<RectTransform>().Fill();
  Label& count = kit::MakeLabel(area, "Text", kit::Literal(""), Theme::Text(TextRole::Title, Tone::Picks));
  RectOf(count.Object()).SetAnchors(Vec2(0.5f, 0.6f), Vec2(0.5f, 0.6f));
  reward.SetActive(false);
  GameObject& snowSky = InWorld(root, "SnowSky", Vec3(0, 5, -1.6f));
  auto& flakes = Emitters::AddQuiet(snowSky, "Snow", Vec3(0), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(flakes, {.rate = 40,
                              .lifetime = {3, 5},
                              .speed = {0.2f, 0.6f},
                              .size = {0.05f, 0.12f},
                              .radius = 3.5f,
                              .spread = 180,
                              .gravity = 0.05f});

  // The stand leaves the pickaxe for the world, so its clips play on it.
  auto& animator = stand.AddComponent<Animator>();
  const auto scale = [](float from, float to) { return Curve{{0, from, Ease::OutBack}, {0.6f, to}}; };
  animator.AddState({"Idle", MakeClip("Idle", 0.1f, {}), 1, "", 0});
  animator.AddState({"XmasTreeIntro",
                     MakeClip("XmasTreeIntro", 0.6f, {{"Tree", "scale", scale(0, 1)}}, {{0.6f, "Intro"}}), 1, "", 0});
  animator.AddState({"XmasTreePapaDovuzFall",
                     MakeClip("XmasTreePapaDovuzFall", 1.6f,
                              {{"Tree/Dovuz", "y", Curve{{0, 1.2f, Ease::Linear}, {1.6f, -1.0f}}}}, {{1.6f, "Landed"}}),
                     1, "", 0});
  animator.AddState({"XmasTreeOutro",
                     MakeClip("XmasTreeOutro", 0.5f, {{"Tree", "scale", Curve{{0, 1}, {0.5f, 0}}}}, {{0.5f, "Outro"}}),
                     1, "", 0});
  const auto relay = [&root, &animator](const char* event, void (XmasTreePickaxeScript::*call)()) {
    animator.OnEvent(event, {root, [&root, call] {
                               if (auto* script = root.GetComponent<XmasTreePickaxeScript>()) (script->*call)();
                             }});
  };
  relay("Intro", &XmasTreePickaxeScript::AnimationIntroCompleteCallback);
  relay("Landed", &XmasTreePickaxeScript::OnCompleteOfDovuzAnimation);
  relay("Outro", &XmasTreePickaxeScript::AnimationOutroCompleteCallback);
}

// ---- Block breaking ----

/// A rune ring that swells round the pickaxe while the wall trembles; a moment later the pile of blocks goes in a
/// pale runic flash.
void BuildRunic(GameObject& root) {
  PickaxePower& power = Power(root, 8);
  auto& tremble = root.AddComponent<PickaxePowerCameraShakeHelper>();
  auto& flash = root.AddComponent<FadeGUIHelper>();
  flash.duration = 0.15f;
  flash.durationToHold = 0.1f;
  flash.fadeColor = Color::Hex(0xb8f0ff, 0.75f);
  power.actionsToRunDuringPickaxePower = {Do({root, [&tremble] { tremble.SetShake(true); }}), Wait(1.2f),
                                          Do({root, [&tremble] { tremble.SetShake(false); }}),
                                          Call(root, &RunicPickaxeScript::BlockExplosionEvent),
                                          Do({root, [&flash] { flash.Fade(); }})};
  // A power cut short must not leave the wall trembling.
  power.OnPickaxePowerEnd += {root, [&tremble] { tremble.SetShake(false); }};
  PictureChild(root, "Glow", "powers_world/runic_glow", HEAD + Vec3(0, 0, 0.1f), Vec2(2.2f), 9);
  GameObject& ring = InWorld(root, "RuneRing", Vec3(0, 0.3f, -1));
  ring.GetTransform().SetLocalScale(Vec3(0));
  Picture(ring, "powers_world/rune_ring", Vec2(4.5f), 40);
  GameObject& sparks = GameObject::Create("RunicSparks", &root);
  sparks.SetActive(false);
  auto& emitter = Emitters::AddQuiet(sparks, "Sparks", HEAD, Emitters::SoftDot("Particles/Additive"));
  emitter.SetPlayOnStart(true);
  Emitters::SetSpray(emitter, {.rate = 30,
                               .lifetime = {0.5f, 1},
                               .speed = {0.5f, 1.5f},
                               .size = {0.06f, 0.14f},
                               .radius = 0.7f,
                               .spread = 180,
                               .colorMin = Color::Hex(0x49d3ff),
                               .colorMax = Color::Hex(0xb08cff),
                               .gravity = -0.1f});
  auto& animator = ring.AddComponent<Animator>();
  animator.AddState({"Idle", MakeClip("Idle", 0.1f, {}), 1, "", 0});
  animator.AddState({"IntroRunicPickaxe",
                     MakeClip("IntroRunicPickaxe", 1.2f, {{"", "scale", Curve{{0, 0, Ease::OutBack}, {1.2f, 1}}}}), 1,
                     "", 0});
  animator.AddState(
      {"OutroRunicPickaxe", MakeClip("OutroRunicPickaxe", 0.5f, {{"", "scale", Curve{{0, 1}, {0.5f, 0}}}}), 1, "", 0});
}

/// A green glow and a hum while the pickaxe breaks block after block.
void BuildRadioactive(GameObject& root) {
  PickaxePower& power = Power(root, 45);
  ParticleEmitter& haze = Spray(root, "Haze", HEAD,
                                {.rate = 30,
                                 .lifetime = {0.8f, 1.5f},
                                 .speed = {0.3f, 1},
                                 .size = {0.15f, 0.35f},
                                 .radius = 0.8f,
                                 .spread = 180,
                                 .colorMin = Color::Hex(0x7dff4a),
                                 .colorMax = Color::Hex(0xd8ff5a),
                                 .gravity = -0.1f});
  PlayWhilePowered(root, power, haze);
  GameObject& symbol =
      PictureChild(root, "Symbol", "powers_world/radioactive", HEAD + Vec3(0, 0, -0.05f), Vec2(0.7f), 12).Object();
  // The warning sign turns slowly over the head while the power hums.
  symbol.AddComponent<SpriteRotator>().rateOfRotation = -60;
  symbol.SetActive(false);
  power.OnPickaxePowerStart += {root, [&symbol] { symbol.SetActive(true); }};
  power.OnPickaxePowerEnd += {root, [&symbol] { symbol.SetActive(false); }};
}

/// A berry: a tap breaks five blocks and pops it.
void BuildBerry(GameObject& root) {
  Picture(root, "powers_world/berry", Vec2(0.7f), 46);
  auto& collider = root.AddComponent<Collider>();
  collider.shape = Collider::Shape::Sphere;
  collider.radius = 0.4f;
  root.AddComponent<OnMouseDownHelper>();
  collider.OnPointerDown += {root, [&root](const PointerPress&) { Destroy(root); }};
}

/// Berries fall over the wall for as long as the power runs.
void BuildWinterBerry(GameObject& root) {
  PickaxePower& power = Power(root, 15);
  root.GetTransform().SetLocalPosition(Vec3(0, 0, -0.5f));
  OnStart(root, power, &WinterBerryPickaxeScript::Cleanup);
  OnStart(root, power, &WinterBerryPickaxeScript::StartSpawnBerries);
  OnEnd(root, power, &WinterBerryPickaxeScript::EndSpawnBerries);
}

// ---- World changing ----

/// A swirl round the pickaxe as the player is carried off, and the trip home when it ends.
void BuildTransport(GameObject& root) {
  PickaxePower& power = Power(root, 30);
  OnStart(root, power, &TransportPickaxeScript::TransportToNextBiome);
  OnEnd(root, power, &TransportPickaxeScript::ResetBiomeLocation);
  ParticleEmitter& swirl = Spray(root, "Swirl", HEAD,
                                 {.rate = 35,
                                  .lifetime = {0.6f, 1.2f},
                                  .speed = {1, 2},
                                  .size = {0.08f, 0.2f},
                                  .radius = 0.9f,
                                  .spread = 180,
                                  .colorMin = Color::Hex(0x8de1ff),
                                  .colorMax = Color::Hex(0xffffff),
                                  .gravity = -0.2f});
  PlayWhilePowered(root, power, swirl);
}

/// The scene floods: water over the wall and bubbles rising while gravity is low.
void BuildTrident(GameObject& root) {
  PickaxePower& power = Power(root, 20);
  GameObject& flood = InWorld(root, "Flood", Vec3(0, 0, -0.8f));
  Picture(flood, "powers_world/flood", Vec2(11, 15), 39).SetTint(Color::Hex(0xffffff, 0.45f));
  ParticleEmitter& bubbles = Spray(flood, "Bubbles", Vec3(0, -5, 0),
                                   {.rate = 25,
                                    .lifetime = {2, 4},
                                    .speed = {0.8f, 1.6f},
                                    .size = {0.06f, 0.16f},
                                    .radius = 3,
                                    .spread = 10,
                                    .colorMin = Color::Hex(0xbfefff),
                                    .colorMax = Color::White,
                                    .gravity = -0.05f});
  PlayWhilePowered(root, power, bubbles);
  Spray(root, "TridentBubbles", HEAD,
        {.rate = 0,
         .lifetime = {0.8f, 1.4f},
         .speed = {0.3f, 0.8f},
         .size = {0.05f, 0.1f},
         .radius = 0.5f,
         .spread = 30,
         .colorMin = Color::Hex(0x9de8ff),
         .gravity = -0.2f});
}

/// A portal opens over the wall, and the wall fills with blocks of every biome.
void BuildVoda(GameObject& root) {
  PickaxePower& power = Power(root, 20);
  GameObject& portal = InWorld(root, "Portal", Vec3(0, 0.3f, -0.9f));
  SpriteRenderer& swirl = Picture(portal, "powers_world/portal", Vec2(4.5f), 40);
  swirl.Object().SetActive(false);
  power.OnPickaxePowerStart +=
      {root, [&swirl] {
         swirl.Object().SetActive(true);
         swirl.Object().GetTransform().SetLocalScale(Vec3(0.1f));
         GameObject& grown = swirl.Object();
         Tweens::Number(grown, 0.1f, 1, 1, [&grown](float size) { grown.GetTransform().SetLocalScale(Vec3(size)); })
             .Ease(Ease::OutBack)
             .Delay(1);
         Tweens::Number(grown, 0, -1440, 20, [&grown](float z) {
           grown.GetTransform().SetLocalEulerAngles(Vec3(0, 0, z));
         }).Ease(Ease::Linear);
       }};
  power.OnPickaxePowerEnd += {root, [&swirl] {
                                Tweens::CancelAll(swirl.Object());
                                swirl.Object().SetActive(false);
                              }};
}

/// Two blocks float beside the pickaxe's head; the power adds one or merges two into the next kind.
void BuildFusewright(GameObject& root) {
  PickaxePower& power = Power(root, 10);
  GameObject& blocks = GameObject::Create("Blocks", &root);
  blocks.GetTransform().SetLocalPosition(HEAD + Vec3(0.3f, 1.1f, 0));
  PictureChild(blocks, "First", "", Vec3(-0.35f, 0, 0), Vec2(0.6f), 12);
  GameObject& second = PictureChild(blocks, "Second", "", Vec3(0.35f, 0, 0), Vec2(0.6f), 12).Object();
  ParticleEmitter& flash = Spray(blocks, "Merge", Vec3(0),
                                 {.burst = 30,
                                  .lifetime = {0.4f, 0.8f},
                                  .speed = {1, 2.5f},
                                  .size = {0.08f, 0.16f},
                                  .radius = 0.2f,
                                  .spread = 180,
                                  .colorMin = Color::Hex(0xffb347),
                                  .colorMax = Color::White});
  power.actionsToRunDuringPickaxePower = {Call(root, &FusewrightPickaxeScript::WhenPickaxePowerActivated), Wait(1),
                                          Call(root, &FusewrightPickaxeScript::WhenPickaxePowerLevelUp)};
  auto& look = root.AddComponent<FusewrightLook>();
  look.merge = flash;
  look.second = second;
}

/// The default fire, and a black hole that opens over the middle of the wall as the power starts, draws the wall in
/// while it runs and closes at its end.
void BuildBlackHole(GameObject& root) {
  constexpr float OPEN_SECONDS = 1, CLOSE_SECONDS = 0.5f;
  PickaxePowerTemplates::BuildDefaultPower(root);
  PickaxePower& power = *root.GetComponent<PickaxePower>();
  auto hole = std::make_shared<Ref<BlackholeEffect>>();
  power.OnPickaxePowerStart += {root, [&root, hole] {
                                  if (*hole) Destroy((*hole)->Object());
                                  GameObject* made = Resources::Instantiate(BlackholeEffect::TEMPLATE, &root);
                                  auto* effect = made ? made->GetComponent<BlackholeEffect>() : nullptr;
                                  if (!effect) return;
                                  *hole = *effect;
                                  const float size = effect->blackHoleSizeValue, pull = effect->blackholeEffectValue;
                                  Tweens::Number(*effect, 0, 1, OPEN_SECONDS, [effect, size, pull](float open) {
                                    effect->blackHoleSizeValue = size * open;
                                    effect->blackholeEffectValue = pull * open;
                                  }).Ease(Ease::OutCubic);
                                }};
  power.OnPickaxePowerEnd += {root, [hole] {
                                BlackholeEffect* effect = hole->Get();
                                if (!effect) return;
                                *hole = {};
                                const float size = effect->blackHoleSizeValue, pull = effect->blackholeEffectValue;
                                Tweens::CancelAll(*effect);
                                Tweens::Number(*effect, 1, 0, CLOSE_SECONDS,
                                               [effect, size, pull](float open) {
                                                 effect->blackHoleSizeValue = size * open;
                                                 effect->blackholeEffectValue = pull * open;
                                               })
                                    .Ease(Ease::InCubic)
                                    .OnComplete({*effect, [effect] { Destroy(effect->Object()); }});
                              }};
}

// ---- Power forcing ----

/// The default fire, and a torch flame on the pickaxe's head that burns between powers.
void BuildTorch(GameObject& root) {
  PickaxePowerTemplates::BuildDefaultPower(root);
  const auto additive = Emitters::SoftDot("Particles/Additive");
  auto& flame = Emitters::AddQuiet(root, "TorchFlame", HEAD + Vec3(0, 0.5f, 0), additive);
  Emitters::SetSpray(flame, {.rate = 30,
                             .lifetime = {0.3f, 0.6f},
                             .speed = {0.6f, 1.2f},
                             .size = {0.12f, 0.24f},
                             .radius = 0.12f,
                             .spread = 15,
                             .colorMin = Color::Hex(0xff9a2e),
                             .gravity = -0.3f});
  auto& smoke = Emitters::AddQuiet(root, "TorchSmoke", HEAD + Vec3(0, 0.8f, 0), Emitters::SoftDot("Particles/Alpha"));
  Emitters::SetSpray(smoke, {.rate = 8,
                             .lifetime = {1, 1.8f},
                             .speed = {0.3f, 0.6f},
                             .size = {0.15f, 0.3f},
                             .radius = 0.1f,
                             .spread = 20,
                             .colorMin = Color::Hex(0x55505a, 0.5f),
                             .gravity = -0.1f});
  Spray(root, "PowerFire", HEAD,
        {.rate = 60,
         .lifetime = {0.4f, 0.8f},
         .speed = {1, 2},
         .size = {0.15f, 0.3f},
         .radius = 0.5f,
         .spread = 40,
         .colorMin = Color::Hex(0xff5a1f),
         .colorMax = Color::Hex(0xffd23f),
         .gravity = -0.4f});
  Spray(root, "PowerBubbles", HEAD,
        {.rate = 40,
         .lifetime = {0.8f, 1.4f},
         .speed = {0.6f, 1.2f},
         .size = {0.06f, 0.14f},
         .radius = 0.5f,
         .spread = 30,
         .colorMin = Color::Hex(0xbfefff),
         .gravity = -0.2f});
  SpriteRenderer& glow =
      PictureChild(root, "TorchGlow", "powers_world/glow_orange", HEAD + Vec3(0, 0.5f, 0.1f), Vec2(1.4f), 9);
  glow.SetTint(Color::Hex(0xffffff, 0.4f));
  // The light round the flame swells and sinks as a flame's does.
  glow.Object().AddComponent<FadeSpriteHelper>();
}

/// The default fire, with three lanterns hanging from the pickaxe that light one a power.
void BuildSpookyLantern(GameObject& root) {
  PickaxePowerTemplates::BuildDefaultPower(root);
  GameObject& lanterns = GameObject::Create("Lanterns", &root);
  lanterns.GetTransform().SetLocalPosition(HEAD + Vec3(0.4f, -1.1f, -0.05f));
  const char* names[] = {"One", "Two", "Three"};
  for (int i = 0; i < 3; ++i) {
    SpriteRenderer& lantern =
        PictureChild(lanterns, names[i], "powers_world/lantern", Vec3(-0.55f + 0.55f * i, 0, 0), Vec2(0.5f), 12);
    SpriteRenderer& flame =
        PictureChild(lantern.Object(), "Fire", "powers_world/lantern_fire", Vec3(0, -0.02f, -0.05f), Vec2(0.3f), 13);
    // A lit lantern's fire flickers, each a little out of step with the next.
    auto& flicker = flame.Object().AddComponent<SpriteCycleHelper>();
    flicker.SpriteRendererToUse = flame;
    flicker.SpriteArray = {Art::Get("powers_world/lantern_fire"), Art::Get("powers_world/lantern_fire_flare")};
    flicker.RateOfCycle = 0.11f + 0.03f * static_cast<float>(i);
    flame.Object().SetActive(false);
  }
  PictureChild(lanterns, "Left", "powers_world/lantern", Vec3(-0.9f, 0.8f, 0), Vec2(0.35f), 12);
  PictureChild(lanterns, "Right", "powers_world/lantern", Vec3(0.9f, 0.8f, 0), Vec2(0.35f), 12);
  GameObject& green = GameObject::Create("GreenFire", &root);
  auto& fire = green.AddComponent<ParticleEmitter>();
  fire.SetPlayOnStart(false);
  fire.SetSharedMaterial(Emitters::SoftDot("Particles/Additive"));
  green.GetTransform().SetLocalPosition(HEAD);
  Emitters::SetSpray(fire, {.rate = 50,
                            .lifetime = {0.4f, 0.9f},
                            .speed = {1, 2},
                            .size = {0.15f, 0.3f},
                            .radius = 0.5f,
                            .spread = 40,
                            .colorMin = Color::Hex(0x5dff6a),
                            .gravity = -0.4f});
}

}  // namespace

void WorldPowers::Register() {
  Resources::RegisterTemplate(PotOfGold, &BuildPotOfGold);
  Resources::RegisterTemplate(Pumpkin, &BuildPumpkin);
  Resources::RegisterTemplate(PapaDovuz, &BuildPapaDovuz);
  Resources::RegisterTemplate(Glass, &BuildGlass);
  Resources::RegisterTemplate(XmasTree, &BuildXmasTree);
  Resources::RegisterTemplate(Runic, &BuildRunic);
  Resources::RegisterTemplate(Radioactive, &BuildRadioactive);
  Resources::RegisterTemplate(WinterBerry, &BuildWinterBerry);
  Resources::RegisterTemplate(Berry, &BuildBerry);
  Resources::RegisterTemplate(Transport, &BuildTransport);
  Resources::RegisterTemplate(Trident, &BuildTrident);
  Resources::RegisterTemplate(Voda, &BuildVoda);
  Resources::RegisterTemplate(Fusewright, &BuildFusewright);
  Resources::RegisterTemplate(Torch, &BuildTorch);
  Resources::RegisterTemplate(SpookyLantern, &BuildSpookyLantern);
  Resources::RegisterTemplate(BlackHole, &BuildBlackHole);
}
