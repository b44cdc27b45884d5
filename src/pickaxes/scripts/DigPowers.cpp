#include "pickaxes/scripts/DigPowers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtx/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/core/Chance.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "mining/wall/TapClickArea.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "pickaxes/scripts/BurstPickaxeScripts.h"
#include "pickaxes/scripts/ChainPickaxeScripts.h"
#include "pickaxes/scripts/PowerSteps.h"
#include "pickaxes/scripts/SummonPickaxeScripts.h"
#include "presentation/animation/SceneBehaviours.h"
#include "presentation/audio/AudioBehaviours.h"
#include "presentation/helpers/ColorHelpers.h"
#include "presentation/helpers/GameHelpers.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "presentation/helpers/MotionHelpers.h"
#include "presentation/helpers/RelayHelpers.h"
#include "presentation/particles/Emitters.h"
#include "ui/behaviours/UITweenBehaviours.h"

namespace {

/// The larkspin's bones keep to a layer of their own, and know the sheet they land on by its tag.
constexpr int LARKSPIN_BONE_LAYER = 11;
constexpr std::string_view LARKSPIN_GROUND_TAG = "Ground";
/// How far into the world, from the camera, a glow that follows the finger floats: just before the wall.
constexpr float FINGER_DEPTH = 9.2f;

/// Where the pickaxe's head sits from the pickaxe's pivot at the end of its handle, as it rests.
constexpr Vec3 HEAD{-1.9f, 2.6f, -0.5f};

/// Keeps its object at a place on the wall, unturned, however the pickaxe it hangs from swings. The wall shows less of
/// its height sideways, so there it may sit elsewhere and smaller.
class WallAnchor : public Component {
 public:
  Vec3 worldPosition{0};
  std::optional<Vec3> landscapePosition;
  float landscapeScale = 1;

 protected:
  void Start() override { LateUpdate(); }
  void LateUpdate() override {
    const bool sideways = Input::IsLandscape();
    GetTransform().SetPosition(sideways && landscapePosition ? *landscapePosition : worldPosition);
    GetTransform().SetRotation(Quat(1, 0, 0, 0));
    GetTransform().SetLocalScale(Vec3(sideways ? landscapeScale : 1));
  }
};

/// Turns its object so that its up points at a place on the wall: an emitter that sprays up then hits it.
class AimAtWall : public Component {
 public:
  Vec3 target{0, 0.3f, 0};

 protected:
  void Start() override { LateUpdate(); }
  void LateUpdate() override {
    const Vec3 way = target - GetTransform().Position();
    if (glm::length(way) > 0.01f) GetTransform().SetRotation(glm::rotation(Vec3(0, 1, 0), glm::normalize(way)));
  }
};

GameObject& OnWall(GameObject& parent, const char* name, Vec3 place, std::optional<Vec3> sideways = {},
                   float sidewaysScale = 1) {
  GameObject& object = GameObject::Create(name, &parent);
  auto& anchor = object.AddComponent<WallAnchor>();
  anchor.worldPosition = place;
  anchor.landscapePosition = sideways;
  anchor.landscapeScale = sidewaysScale;
  return object;
}

/// A picture on a new child `name` of `parent`.
SpriteRenderer& Picture(GameObject& parent, const char* name, const char* art, Vec3 place, float size, int order = 30) {
  GameObject& object = GameObject::Create(name, &parent);
  object.GetTransform().SetLocalPosition(place);
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get(art));
  sprite.SetSize(Vec2(size));
  sprite.SetSortingOrder(order);
  return sprite;
}

ParticleEmitter& Glow(GameObject& parent, const char* name, Vec3 place, const Emitters::Spray& spray,
                      bool playOnStart = false) {
  auto& emitter = Emitters::AddQuiet(parent, name, place, Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(emitter, spray);
  emitter.SetPlayOnStart(playOnStart);
  return emitter;
}

/// A gem at the wand's tip that spins faster as the power rolls, and three powers waiting under it: the enchant's
/// violet motes, a harmless shower of stars, and the shattering's icy shards.
void BuildMagicWand(GameObject& root) {
  PowerSteps::Base(root, 20);
  SpriteRenderer& gem = Picture(root, "Gem", "digpowers/wand_gem", HEAD, 0.6f);
  gem.Object().AddComponent<RotateOverTime>().rotatePerSecond = Vec3(0, 20, 0);
  GameObject& enchant = GameObject::Create("Power1", &root);
  Glow(enchant, "Motes", HEAD,
       {.rate = 40,
        .lifetime = {0.6f, 1.2f},
        .speed = {0.5f, 1.5f},
        .size = {0.08f, 0.2f},
        .radius = 0.4f,
        .spread = 180,
        .colorMin = Color::Hex(0x8a3cff),
        .colorMax = Color::Hex(0xe0a0ff),
        .gravity = -0.1f},
       true);
  GameObject& stars = GameObject::Create("Power2", &root);
  Glow(stars, "Stars", HEAD,
       {.rate = 25,
        .lifetime = {0.8f, 1.5f},
        .speed = {1, 2.5f},
        .size = {0.06f, 0.16f},
        .radius = 0.2f,
        .spread = 70,
        .colorMin = Color::Hex(0xffd84a),
        .colorMax = Color::Hex(0xfff6c0),
        .gravity = 0.4f},
       true);
  GameObject& shatter = GameObject::Create("Power3", &root);
  Glow(shatter, "Shards", HEAD,
       {.rate = 50,
        .lifetime = {0.3f, 0.7f},
        .speed = {3, 6},
        .size = {0.05f, 0.14f},
        .radius = 0.3f,
        .spread = 180,
        .colorMin = Color::Hex(0x9fe8ff),
        .colorMax = Color::White},
       true);
  for (GameObject* power : {&enchant, &stars, &shatter}) power->SetActive(false);
}

/// The dark in which the wolf hunts: red eyes glow by the pickaxe while the power runs.
void BuildBone(GameObject& root) {
  PickaxePower& power = PowerSteps::Base(root, 15);
  auto& eyes = Glow(root, "WolfEyes", HEAD + Vec3(0.1f, -0.2f, 0),
                    {.rate = 12,
                     .lifetime = {0.6f, 1},
                     .speed = {0.05f, 0.2f},
                     .size = {0.12f, 0.22f},
                     .radius = 0.15f,
                     .colorMin = Color::Hex(0xff2a2a),
                     .colorMax = Color::Hex(0xff8a5a),
                     .world = false});
  // In the dark a pale glimmer follows the finger, so the player sees where the claws will land.
  GameObject& glimmer = GameObject::Create("FingerGlimmer", &root);
  auto& motes = Glow(glimmer, "Glimmer", Vec3(0),
                     {.rate = 45,
                      .lifetime = {0.35f, 0.7f},
                      .speed = {0.05f, 0.3f},
                      .size = {0.08f, 0.22f},
                      .radius = 0.12f,
                      .spread = 180,
                      .colorMin = Color::Hex(0xcfd8ff),
                      .colorMax = Color::Hex(0xfff2d0),
                      .gravity = -0.05f});
  auto& follow = root.AddComponent<MouseAttachHelper>();
  follow.gameObjectToAttach = glimmer;
  follow.zDistance = FINGER_DEPTH;
  power.OnPickaxePowerStart += {root, [&eyes, &motes, &follow] {
                                  eyes.Play();
                                  follow.AttachGameObjectToCursor();
                                  motes.Play();
                                }};
  power.OnPickaxePowerEnd += {root, [&eyes, &motes] {
                                eyes.Stop();
                                motes.Stop();
                              }};
}

/// One claw mark across the block, gone in a second.
void BuildBoneSlash(GameObject& root) {
  SpriteRenderer& slash = Picture(root, "Claw", "digpowers/claw", Vec3(0), 1.6f, 40);
  slash.SetTint(Color(1, 1, 1, 0.9f));
  Glow(root, "Dust", Vec3(0),
       {.burst = 14,
        .lifetime = {0.2f, 0.5f},
        .speed = {1, 3},
        .size = {0.04f, 0.1f},
        .radius = 0.3f,
        .spread = 180,
        .colorMin = Color::Hex(0xe8e2d0),
        .colorMax = Color::White},
       true);
}

/// The creep's head, glowing red as it charges; the head shows only while an animation or the charge lights it.
void BuildCreep(GameObject& root) {
  PowerSteps::Base(root, 8);
  SpriteRenderer& head = Picture(root, "CreepHeadRed", "digpowers/creep_head", HEAD, 1.1f);
  Glow(head.Object(), "Glow", Vec3(0, 0, 0.05f),
       {.rate = 30,
        .lifetime = {0.3f, 0.6f},
        .speed = {0.1f, 0.4f},
        .size = {0.3f, 0.6f},
        .radius = 0.3f,
        .spread = 180,
        .colorMin = Color::Hex(0xff2020),
        .colorMax = Color::Hex(0xff7040),
        .world = false},
       true);
  head.Object().SetActive(false);
}

/// Seven gingerbread mini-mobs that pop up in a ring around the block, and the snow that falls when they burst.
void BuildGingerbread(GameObject& root) {
  PowerSteps::Base(root, 15);
  GameObject& ring = OnWall(root, "MiniMobs", Vec3(0, 1.9f, -0.6f), Vec3(-0.6f, 1.1f, -0.6f), 0.9f);
  auto show = std::make_shared<Clip>();
  show->name = "Show";
  for (int i = 0; i < DigPowers::GingerbreadMiniMobs; ++i) {
    const std::string name = "MiniMob" + std::to_string(i);
    GameObject& mob = GameObject::Create(name, &ring);
    // A ring above the block, clear of the pickaxe below it.
    const float turn = glm::radians(90.0f + 360.0f * static_cast<float>(i) / DigPowers::GingerbreadMiniMobs);
    mob.GetTransform().SetLocalPosition(Vec3(2.1f * std::cos(turn), 1.3f * std::sin(turn), 0));
    auto& picture = mob.AddComponent<SpriteRenderer>();
    picture.SetSprite(Art::Get("digpowers/gingerbread"));
    picture.SetSize(Vec2(1.1f));
    picture.SetSortingOrder(35);
    auto& collider = mob.AddComponent<Collider>();
    collider.size = Vec3(1.1f, 1.1f, 0.2f);
    auto& mini = mob.AddComponent<GingerBreadPickaxeMiniMob>();
    mini.thisRenderer = picture;
    mini.CallbackToPickaxeScript += {root, [&root] {
                                       if (auto* pickaxe = root.GetComponent<GingerbreadPickaxeScript>())
                                         pickaxe->RegisterGingerbreadHit();
                                     }};
    mob.SetActive(false);
    const float at = 0.06f * static_cast<float>(i);
    show->tracks.push_back({name, "active", {{0, 0}, {at, 1, Ease::Linear}}});
    show->tracks.push_back({name, "scale", {{0, 0}, {at, 0}, {at + 0.2f, 1.25f}, {at + 0.3f, 1}}});
  }
  auto& animator = ring.AddComponent<Animator>();
  animator.AddState({"Idle", std::make_shared<Clip>(Clip{.name = "Idle"})});
  animator.AddState({"Show", show, 1, "Idle"});
  Glow(OnWall(root, "SnowFall", Vec3(0, 4.5f, -0.8f)), "Flakes", Vec3(0),
       {.burst = 120,
        .duration = 3,
        .lifetime = {2, 3.5f},
        .speed = {0.2f, 0.8f},
        .size = {0.06f, 0.16f},
        .radius = 3,
        .spread = 180,
        .gravity = 0.15f});
}

/// Crumbs and icing flying from the wall.
void BuildGingerbreadBurst(GameObject& root) {
  GameObject& place = OnWall(root, "Crumbs", Vec3(0, 0.4f, -0.8f));
  Glow(place, "Crumbs", Vec3(0),
       {.burst = 80,
        .lifetime = {0.6f, 1.4f},
        .speed = {3, 8},
        .size = {0.08f, 0.22f},
        .radius = 0.5f,
        .spread = 180,
        .colorMin = Color::Hex(0x8a4a1c),
        .colorMax = Color::Hex(0xd08a4a),
        .gravity = 0.8f},
       true);
  Glow(place, "Icing", Vec3(0),
       {.burst = 40,
        .lifetime = {0.5f, 1},
        .speed = {2, 6},
        .size = {0.05f, 0.12f},
        .radius = 0.4f,
        .spread = 180,
        .colorMin = Color::White,
        .colorMax = Color::Hex(0xffd0e0),
        .gravity = 0.5f},
       true);
}

/// Red bunny eyes over the pickaxe, and carrots fired at the wall while the power runs: each that lands breaks the
/// block.
void BuildBunny(GameObject& root) {
  PickaxePower& power = PowerSteps::Base(root, 12);
  SpriteRenderer& eyes = Picture(root, "BunnyEyes", "digpowers/bunny_eyes", HEAD + Vec3(0, 0, -0.1f), 0.8f);
  eyes.Object().SetActive(false);
  // Carrots, drawn as carrots, that tumble end over end on their way.
  const auto drawn = [](std::string_view picture) {
    return std::make_shared<Texture>(Art::Recipes().Draw(picture), Texture::Filter::Nearest);
  };
  auto carrot = std::make_shared<Material>("Particles/Alpha");
  carrot->SetTexture("mainTexture", drawn("digpowers/carrot"));
  // Each power throws plain carrots or golden ones, picked as it starts.
  auto& crop = root.AddComponent<MaterialTextureHelper>();
  crop.MaterialToChangeTexture = carrot;
  crop.TexturesToUse = {drawn("digpowers/carrot"), drawn("digpowers/carrot_golden")};
  auto& carrots = Emitters::AddQuiet(root, "Carrots", HEAD, std::move(carrot));
  Emitters::SetSpray(carrots, {.rate = 14,
                               .lifetime = {1, 1.4f},
                               .speed = {7, 9},
                               .size = {0.35f, 0.5f},
                               .spread = 8,
                               .gravity = 0.2f,
                               .fades = false});
  carrots.System().settings.startRotation = {0, 360};
  carrots.System().settings.rotationSpeed = {-540, 540};
  carrots.collision.enabled = true;
  carrots.collision.lifetimeLoss = 1;
  // Up and across the block, so that each carrot is seen on its way.
  carrots.Object().AddComponent<AimAtWall>().target = Vec3(-0.6f, 2.0f, 0);
  carrots.Object().AddComponent<BunnyParticleColliderScript>();
  power.OnPickaxePowerStart += {root, [&carrots, &crop] {
                                  crop.ChangeTextureOfMaterialRandom();
                                  carrots.Play();
                                }};
  power.OnPickaxePowerEnd += {root, [&carrots] { carrots.Stop(); }};
}

/// A warm yellow glow about the pickaxe while the wall is cheese.
void BuildCheese(GameObject& root) {
  PickaxePower& power = PowerSteps::Base(root, 30);
  auto& glow = Glow(root, "CheeseGlow", HEAD,
                    {.rate = 20,
                     .lifetime = {0.6f, 1.2f},
                     .speed = {0.2f, 0.6f},
                     .size = {0.1f, 0.25f},
                     .radius = 0.6f,
                     .spread = 180,
                     .colorMin = Color::Hex(0xffd23a),
                     .colorMax = Color::Hex(0xfff09a),
                     .gravity = -0.05f});
  power.OnPickaxePowerStart += {root, [&glow] { glow.Play(); }};
  power.OnPickaxePowerEnd += {root, [&glow] { glow.Stop(); }};
}

/// A streak of falling stars over the pickaxe while the asteroids come.
void BuildAsteroid(GameObject& root) {
  PickaxePower& power = PowerSteps::Base(root, 10);
  auto& trail = Glow(OnWall(root, "StarFall", Vec3(0, 4.5f, -0.8f)), "Stars", Vec3(0),
                     {.rate = 25,
                      .lifetime = {1, 2},
                      .speed = {1, 3},
                      .size = {0.05f, 0.14f},
                      .radius = 3,
                      .spread = 180,
                      .colorMin = Color::Hex(0xffb060),
                      .colorMax = Color::Hex(0xfff0c0),
                      .gravity = 0.3f});
  power.OnPickaxePowerStart += {root, [&trail] { trail.Play(); }};
  power.OnPickaxePowerEnd += {root, [&trail] { trail.Stop(); }};
}

/// Pink hearts that burst from the pickaxe at each beat.
void BuildHeart(GameObject& root) { PowerSteps::Base(root, 12); }

void BuildHeartBurst(GameObject& root) {
  Picture(root, "Heart", "digpowers/heart", HEAD + Vec3(0, 0, -0.1f), 1.4f, 36);
  Glow(root, "Sparks", HEAD + Vec3(0, 0, -0.1f),
       {.burst = 40,
        .lifetime = {0.5f, 1.2f},
        .speed = {2, 5},
        .size = {0.08f, 0.2f},
        .radius = 0.3f,
        .spread = 180,
        .colorMin = Color::Hex(0xff3a7a),
        .colorMax = Color::Hex(0xffb0d0),
        .gravity = 0.2f},
       true);
  auto& heart = *root.Find("Heart");
  Tweens::Number(heart, 1, 2.5f, 0.6, [&heart](float size) {
    heart.GetTransform().SetLocalScale(Vec3(size));
    if (auto* picture = heart.GetComponent<SpriteRenderer>()) picture->SetTint(Color(1, 1, 1, (2.5f - size) / 1.5f));
  });
}

/// The dinner drops onto the top of the wall, shakes while the guests come, and rolls away.
void BuildHarvestDinner(GameObject& root) {
  PowerSteps::Base(root, 14);
  GameObject& table = OnWall(root, "Table", Vec3(-0.9f, 2.3f, -0.8f), Vec3(-1.8f, 1.1f, -0.8f), 0.8f);
  SpriteRenderer& dinner = Picture(table, "Dinner", "digpowers/dinner", Vec3(0, 6, 0), 2.2f, 34);
  dinner.Object().SetActive(false);
  auto idle = std::make_shared<Clip>(Clip{.name = "Idle"});
  idle->tracks = {{"Dinner", "active", Curve::Constant(0)}};
  auto intro = std::make_shared<Clip>(Clip{.name = "MoveIntro"});
  intro->tracks = {{"Dinner", "active", Curve::Constant(1)}, {"Dinner", "y", {{0, 6}, {0.8f, 0, Ease::OutBounce}}}};
  intro->events = {{0.8f, "HarvestStart"}};
  auto shake = std::make_shared<Clip>(Clip{.name = "Shake"});
  shake->tracks = {{"Dinner", "rotation", {{0, 0}, {0.15f, 8}, {0.45f, -8}, {0.6f, 0}}}};
  shake->events = {{0.6f, "ShakeEnd"}};
  auto outro = std::make_shared<Clip>(Clip{.name = "MoveOutro"});
  outro->tracks = {{"Dinner", "y", {{0, 0}, {0.8f, 6, Ease::InBack}}}, {"Dinner", "active", {{0, 1}, {0.8f, 0}}}};
  auto& animator = table.AddComponent<Animator>();
  animator.AddState({"Idle", idle});
  animator.AddState({"MoveIntro", intro});
  animator.AddState({"Shake", shake, 1, "Shake"});
  animator.AddState({"MoveOutro", outro, 1, "Idle"});
  animator.OnEvent("HarvestStart", {root, [&root] {
                                      if (auto* harvest = root.GetComponent<HarvestDinnerPickaxeScript>())
                                        harvest->HarvestStartCallback();
                                    }});
  animator.OnEvent("ShakeEnd", {root, [&root] {
                                  if (auto* harvest = root.GetComponent<HarvestDinnerPickaxeScript>())
                                    harvest->HarvestShakeCallback();
                                }});
}

/// Keeps its object at the foot of the wall, across the middle of the tap area, wherever the wall stands. It leaves
/// the pickaxe for the scene as it starts, so that swings do not carry it, and goes when the object it came from goes.
class FootOfWall : public Component {
 protected:
  void Start() override {
    if (GameObject* parent = Object().Parent()) owner = *parent;
    depth = GetTransform().LocalPosition().z;
    PickaxeScript::StandApart(Object());
    GetTransform().SetLocalEulerAngles(Vec3(0));
    LateUpdate();
  }
  void LateUpdate() override {
    if (!owner) {
      Destroy(Object());
      return;
    }
    const std::array<Vec3, 4> corners = TapClickArea::WorldCorners();
    GetTransform().SetPosition(Vec3((corners[0].x + corners[2].x) / 2, corners[0].y, depth));
  }

 private:
  Ref<GameObject> owner;
  float depth = 0;
};

/// The larkspin's bones rain onto the wall and come to rest at its foot, where they wait to be tapped; its power is
/// the rain.
void BuildLarkspin(GameObject& root) {
  PowerSteps::Base(root, 8);
  // What the bones land on: a sheet along the bottom of the wall, which rattles as each one arrives.
  GameObject& floor = GameObject::Create("BoneFloor", &root);
  floor.SetTag(std::string(LARKSPIN_GROUND_TAG));
  floor.SetLayer(RainParticleCollisionProcess::GroundLayer);
  floor.GetTransform().SetLocalPosition(Vec3(0, 0, -0.8f));
  floor.AddComponent<FootOfWall>();
  auto& sheet = floor.AddComponent<Collider>();
  sheet.isTrigger = true;
  sheet.size = Vec3(30, 0.3f, 2);
  sheet.center = Vec3(0, -0.15f, 0);
  auto& clatter = floor.AddComponent<OnCollisionHelper>();
  clatter.LayerNameToCollide = LARKSPIN_BONE_LAYER;
  auto& rattle = floor.AddComponent<AudioHelper>();
  clatter.OnCollisionEnterEvent += {floor, [&rattle] { rattle.PlayAudio("bone_slash_3"); }};
}

/// A bone that tumbles down the wall until it lands at the foot; a tap on it breaks the block, shows it in the kill
/// feed and takes the bone away.
void BuildLarkspinBone(GameObject& root) {
  root.SetLayer(LARKSPIN_BONE_LAYER);
  auto& picture = root.AddComponent<SpriteRenderer>();
  picture.SetSprite(Art::Get("digpowers/bone"));
  picture.SetSize(Vec2(0.9f));
  picture.SetSortingOrder(36);
  auto& collider = root.AddComponent<Collider>();
  collider.size = Vec3(0.9f, 0.9f, 0.2f);
  auto& body = root.AddComponent<Body>();
  body.gravityScale = 0.25f;
  body.velocity = Vec3(Chance::Cosmetic().Range(-0.8f, 0.8f), 0, 0);
  body.angularVelocity = Vec3(0, 0, Chance::Cosmetic().Range(-180.0f, 180.0f));

  // Landing: the bone stops where the sheet at the wall's foot catches it.
  auto& contact = root.AddComponent<ColliderHelper>();
  contact.OnCollisionWithTag += {root, [&body](const std::string& tag) {
                                   if (tag != LARKSPIN_GROUND_TAG) return;
                                   body.kinematic = true;
                                   body.velocity = Vec3(0);
                                   body.angularVelocity = Vec3(0);
                                 }};

  auto& tap = root.AddComponent<OnMouseDownHelper>();
  auto& blast = root.AddComponent<BlockExplosionHelper>();
  auto& crack = root.AddComponent<AudioHelper>();
  crack.AudioID = "bone_slash_1";
  auto& gone = root.AddComponent<DestroyHelper>();
  tap.CallbackHit += {root, [&blast, &crack, &gone] {
                        blast.ExplodeBlocks(1);
                        crack.PlayAudioID();
                        gone.DestroyImmediately();
                      }};
}

/// A crow, a candy and a leaf hang from the scarecrow as it levels up; its power dims the scene.
void BuildScarecrow(GameObject& root) {
  PowerSteps::Base(root, 12);
  Picture(root, "Crow", "digpowers/crow", HEAD + Vec3(-0.5f, 0.4f, 0), 0.6f);
  Picture(root, "Candy", "digpowers/candy", HEAD + Vec3(0.6f, -0.2f, 0), 0.45f);
  Picture(root, "Leaf", "digpowers/leaf", HEAD + Vec3(-0.2f, -0.6f, 0), 0.45f);
}

/// A tumbleweed rolls in along the bottom of the wall, calls its kin, and rolls away.
void BuildTumbleweed(GameObject& root) {
  PowerSteps::Base(root, 20);
  GameObject& ground = OnWall(root, "Ground", Vec3(0, -3, -0.8f));
  SpriteRenderer& weed = Picture(ground, "Weed", "mobs/mobdata_tumbleweed", Vec3(-6, 0, 0), 1.3f, 34);
  weed.Object().SetActive(false);
  auto idle = std::make_shared<Clip>(Clip{.name = "Idle"});
  idle->tracks = {{"Weed", "active", Curve::Constant(0)}};
  auto intro = std::make_shared<Clip>(Clip{.name = "Intro"});
  intro->tracks = {{"Weed", "active", Curve::Constant(1)},
                   {"Weed", "x", {{0, -6}, {1.2f, 0, Ease::OutQuad}}},
                   {"Weed", "rotation", {{0, 0}, {1.2f, -540, Ease::OutQuad}}}};
  intro->events = {{1.2f, "StartTumbleweedEffect"}};
  auto outro = std::make_shared<Clip>(Clip{.name = "Outro"});
  outro->tracks = {{"Weed", "x", {{0, 0}, {1.2f, 6, Ease::InQuad}}},
                   {"Weed", "rotation", {{0, 0}, {1.2f, -540, Ease::InQuad}}},
                   {"Weed", "active", {{0, 1}, {1.2f, 0}}}};
  auto& animator = ground.AddComponent<Animator>();
  animator.AddState({"Idle", idle});
  animator.AddState({"Intro", intro});
  animator.AddState({"Outro", outro, 1, "Idle"});
  animator.OnEvent("StartTumbleweedEffect", {root, [&root] {
                                               if (auto* weeds = root.GetComponent<TumbleweedPickaxeScript>())
                                                 weeds->StartTumbleweedEffect();
                                             }});
}

/// A halo opens over the pickaxe and three beams of light come down across the wall.
void BuildDivine(GameObject& root) {
  PowerSteps::Base(root, 15);
  SpriteRenderer& halo = Picture(root, "Halo", "ui/star", HEAD + Vec3(0, 0.6f, 0), 1.2f, 36);
  halo.SetTint(Color::Hex(0xffe27a));
  halo.Object().GetTransform().SetLocalScale(Vec3(0));
  Glow(halo.Object(), "Motes", Vec3(0),
       {.rate = 20,
        .lifetime = {0.6f, 1.2f},
        .speed = {0.3f, 1},
        .size = {0.06f, 0.16f},
        .radius = 0.4f,
        .spread = 180,
        .colorMin = Color::Hex(0xffd24a),
        .colorMax = Color::White,
        .gravity = -0.1f},
       true);
  GameObject& beams = OnWall(root, "Beams", Vec3(0, 0, 0));
  // The light runs down the beams: a bright core and soft rims, with brighter knots that the scroll carries along.
  Bitmap light(16, 8);
  for (int y = 0; y < light.Height(); ++y) {
    const float across = std::abs((static_cast<float>(y) + 0.5f) / static_cast<float>(light.Height()) * 2 - 1);
    for (int x = 0; x < light.Width(); ++x) {
      const float knot = 0.7f + 0.3f * std::sin(static_cast<float>(x) / static_cast<float>(light.Width()) * 6.2831853f);
      const float alpha = std::clamp(1 - across * across, 0.0f, 1.0f) * (across < 0.3f ? 1.0f : knot);
      light.At(x, y) = Color::White.WithAlpha(alpha).ToPixel();
    }
  }
  auto beamLight = std::make_shared<Material>("Particles/Additive");
  beamLight->SetTexture("mainTexture",
                        std::make_shared<Texture>(std::move(light), Texture::Filter::Linear, Texture::Wrap::Repeat));
  beams.AddComponent<MaterialOffsetHelper>().SetOffset(beamLight, Vec2(-3, 0));
  for (float x : {-0.9f, 0.0f, 0.9f}) {
    GameObject& beam = GameObject::Create("Beam", &beams);
    beam.GetTransform().SetLocalPosition(Vec3(x, 0, 0));
    auto& line = beam.AddComponent<LineRenderer>();
    line.SetUseWorldSpace(false);
    line.SetPoints({Vec3(x, 5, -1), Vec3(x, 5, -1)});
    line.SetColor(Color::Hex(0xfff2b0));
    line.SetMaterial(beamLight);
    line.SetWidth(0);
    line.SetSortingOrder(38);
  }
  auto idle = std::make_shared<Clip>(Clip{.name = "Idle"});
  auto intro = std::make_shared<Clip>(Clip{.name = "Intro"});
  intro->tracks = {{"Halo", "scale", {{0, 0}, {0.8f, 1, Ease::OutBack}}}};
  intro->events = {{0.8f, "StartDivineLaser"}};
  auto outro = std::make_shared<Clip>(Clip{.name = "Outro"});
  outro->tracks = {{"Halo", "scale", {{0, 1}, {0.8f, 0, Ease::InBack}}}};
  auto& animator = root.AddComponent<Animator>();
  animator.AddState({"Idle", idle});
  animator.AddState({"Intro", intro});
  animator.AddState({"Outro", outro, 1, "Idle"});
  animator.OnEvent("StartDivineLaser", {root, [&root] {
                                          if (auto* divine = root.GetComponent<DivinePickaxeScript>())
                                            divine->StartDivineLaser();
                                        }});
}

/// The cursed book turning over the pickaxe, and the skull that rises over the wall as the power begins.
void BuildCursed(GameObject& root) {
  PowerSteps::Base(root, 15);
  SpriteRenderer& book = Picture(root, "CursedBook", "digpowers/cursed_book", HEAD + Vec3(0.7f, 0.5f, 0), 0.5f);
  book.Object().AddComponent<RotateOverTime>().rotatePerSecond = Vec3(0, 0, 5);
  SpriteRenderer& skull =
      Picture(OnWall(root, "Skull", Vec3(0, 0.6f, -1)), "CursedSkull", "digpowers/skull", Vec3(0), 0.4f, 37);
  skull.Object().SetActive(false);
}

/// A sickly green mist around the pickaxe for as long as the curse lasts.
void BuildCursedMist(GameObject& root) {
  Glow(root, "Mist", HEAD,
       {.rate = 25,
        .lifetime = {1, 2},
        .speed = {0.2f, 0.6f},
        .size = {0.3f, 0.7f},
        .radius = 0.8f,
        .spread = 180,
        .colorMin = Color::Hex(0x3a6a2a, 0.5f),
        .colorMax = Color::Hex(0x8adf4a, 0.6f),
        .gravity = -0.05f},
       true);
}

/// Bubbles rising past the pickaxe while the starfish come.
void BuildCoral(GameObject& root) {
  PickaxePower& power = PowerSteps::Base(root, 10);
  auto& bubbles = Glow(root, "Bubbles", HEAD + Vec3(0.1f, -0.2f, 0),
                       {.rate = 18,
                        .lifetime = {1, 2},
                        .speed = {0.4f, 1},
                        .size = {0.08f, 0.2f},
                        .radius = 0.6f,
                        .colorMin = Color::Hex(0x7fd8ff, 0.7f),
                        .colorMax = Color::Hex(0xe0f8ff, 0.8f),
                        .gravity = -0.1f});
  power.OnPickaxePowerStart += {root, [&bubbles] { bubbles.Play(); }};
  power.OnPickaxePowerEnd += {root, [&bubbles] { bubbles.Stop(); }};
}

/// Autumn leaves that burst from the branch and drift down over the wall.
void BuildLeaf(GameObject& root) {
  PowerSteps::Base(root, 12);
  GameObject& leaves = GameObject::Create("Leaves", &root);
  // The particles' material takes the leaf's page and place, not the sprite: the place stays the leaf's.
  const SpritePtr leaf = Art::Get("digpowers/leaf");
  Art::Keep(leaf);
  auto& burst = Emitters::AddQuiet(leaves, "Burst", HEAD, SpriteMaterial(*leaf, "Particles/Alpha"));
  Emitters::SetSpray(burst, {.rate = 16,
                             .lifetime = {1.5f, 3},
                             .speed = {1, 3},
                             .size = {0.2f, 0.35f},
                             .radius = 0.6f,
                             .spread = 120,
                             .gravity = 0.25f});
  leaves.SetActive(false);
}

}  // namespace

void DigPowers::Register() {
  Resources::RegisterTemplate(Coral, &BuildCoral);
  Resources::RegisterTemplate(Leaf, &BuildLeaf);
  Resources::RegisterTemplate(Divine, &BuildDivine);
  Resources::RegisterTemplate(Cursed, &BuildCursed);
  Resources::RegisterTemplate(CursedMist, &BuildCursedMist);
  Resources::RegisterTemplate(Asteroid, &BuildAsteroid);
  Resources::RegisterTemplate(Heart, &BuildHeart);
  Resources::RegisterTemplate(HeartBurst, &BuildHeartBurst);
  Resources::RegisterTemplate(HarvestDinner, &BuildHarvestDinner);
  Resources::RegisterTemplate(Larkspin, &BuildLarkspin);
  Resources::RegisterTemplate(LarkspinBone, &BuildLarkspinBone);
  Resources::RegisterTemplate(Scarecrow, &BuildScarecrow);
  Resources::RegisterTemplate(Tumbleweed, &BuildTumbleweed);
  Resources::RegisterTemplate(Creep, &BuildCreep);
  Resources::RegisterTemplate(Gingerbread, &BuildGingerbread);
  Resources::RegisterTemplate(GingerbreadBurst, &BuildGingerbreadBurst);
  Resources::RegisterTemplate(Bunny, &BuildBunny);
  Resources::RegisterTemplate(Cheese, &BuildCheese);
  Resources::RegisterTemplate(MagicWand, &BuildMagicWand);
  Resources::RegisterTemplate(Bone, &BuildBone);
  Resources::RegisterTemplate(BoneSlash, &BuildBoneSlash);
}
