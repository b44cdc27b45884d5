#include "pickaxes/scripts/DigPowers.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/art/Art.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "pickaxes/scripts/BurstPickaxeScripts.h"
#include "presentation/particles/Emitters.h"
#include "ui/behaviours/UITweenBehaviours.h"

#include <glm/gtx/quaternion.hpp>

namespace {

/// Keeps its object at a place on the wall, unturned, however the pickaxe it hangs from swings.
class WallAnchor : public Component {
 public:
  Vec3 worldPosition{0};

 protected:
  void Start() override { LateUpdate(); }
  void LateUpdate() override {
    GetTransform().SetPosition(worldPosition);
    GetTransform().SetRotation(Quat(1, 0, 0, 0));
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

GameObject& OnWall(GameObject& parent, const char* name, Vec3 place) {
  GameObject& object = GameObject::Create(name, &parent);
  object.AddComponent<WallAnchor>().worldPosition = place;
  return object;
}

/// The parts every themed power starts from: its length, and the runner of its steps.
PickaxePower& PowerBase(GameObject& root, int32_t seconds) {
  auto& duration = root.AddComponent<PickaxePowerObjectScript>();
  duration.DurationInSeconds = seconds;
  duration.instantBlockBreak = false;
  return root.AddComponent<PickaxePower>();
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
  PowerBase(root, 20);
  SpriteRenderer& gem = Picture(root, "Gem", "digpowers/wand_gem", Vec3(0, 1.3f, -0.3f), 0.6f);
  gem.Object().AddComponent<RotateOverTime>().rotatePerSecond = Vec3(0, 20, 0);
  GameObject& enchant = GameObject::Create("Power1", &root);
  Glow(enchant, "Motes", Vec3(0, 1.3f, -0.3f),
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
  Glow(stars, "Stars", Vec3(0, 1.3f, -0.3f),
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
  Glow(shatter, "Shards", Vec3(0, 1.3f, -0.3f),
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
  PickaxePower& power = PowerBase(root, 15);
  auto& eyes = Glow(root, "WolfEyes", Vec3(0, 0.8f, -0.4f),
                    {.rate = 12,
                     .lifetime = {0.6f, 1},
                     .speed = {0.05f, 0.2f},
                     .size = {0.12f, 0.22f},
                     .radius = 0.15f,
                     .colorMin = Color::Hex(0xff2a2a),
                     .colorMax = Color::Hex(0xff8a5a),
                     .world = false});
  power.OnPickaxePowerStart += {root, [&eyes] { eyes.Play(); }};
  power.OnPickaxePowerEnd += {root, [&eyes] { eyes.Stop(); }};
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
  PowerBase(root, 8);
  SpriteRenderer& head = Picture(root, "CreepHeadRed", "digpowers/creep_head", Vec3(0, 1.2f, -0.4f), 1.1f);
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
  PowerBase(root, 15);
  GameObject& ring = OnWall(root, "MiniMobs", Vec3(0, 0.4f, -0.6f));
  auto show = std::make_shared<Clip>();
  show->name = "Show";
  for (int i = 0; i < DigPowers::GingerbreadMiniMobs; ++i) {
    const std::string name = "MiniMob" + std::to_string(i);
    GameObject& mob = GameObject::Create(name, &ring);
    const float turn = glm::radians(90.0f + 360.0f * static_cast<float>(i) / DigPowers::GingerbreadMiniMobs);
    mob.GetTransform().SetLocalPosition(Vec3(2.1f * std::cos(turn), 2.3f * std::sin(turn), 0));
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
  PickaxePower& power = PowerBase(root, 12);
  SpriteRenderer& eyes = Picture(root, "BunnyEyes", "digpowers/bunny_eyes", Vec3(0, 1.2f, -0.5f), 0.8f);
  eyes.Object().SetActive(false);
  auto& carrots = Glow(root, "Carrots", Vec3(0, 1.1f, -0.4f),
                       {.rate = 14,
                        .lifetime = {1, 1.4f},
                        .speed = {7, 9},
                        .size = {0.16f, 0.26f},
                        .spread = 8,
                        .colorMin = Color::Hex(0xff7a1a),
                        .colorMax = Color::Hex(0xffa040),
                        .gravity = 0.2f});
  carrots.collision.enabled = true;
  carrots.collision.lifetimeLoss = 1;
  carrots.Object().AddComponent<AimAtWall>();
  carrots.Object().AddComponent<BunnyParticleColliderScript>();
  power.OnPickaxePowerStart += {root, [&carrots] { carrots.Play(); }};
  power.OnPickaxePowerEnd += {root, [&carrots] { carrots.Stop(); }};
}

/// A warm yellow glow about the pickaxe while the wall is cheese.
void BuildCheese(GameObject& root) {
  PickaxePower& power = PowerBase(root, 30);
  auto& glow = Glow(root, "CheeseGlow", Vec3(0, 1, -0.4f),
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

}  // namespace

void DigPowers::Register() {
  Resources::RegisterTemplate(Creep, &BuildCreep);
  Resources::RegisterTemplate(Gingerbread, &BuildGingerbread);
  Resources::RegisterTemplate(GingerbreadBurst, &BuildGingerbreadBurst);
  Resources::RegisterTemplate(Bunny, &BuildBunny);
  Resources::RegisterTemplate(Cheese, &BuildCheese);
  Resources::RegisterTemplate(MagicWand, &BuildMagicWand);
  Resources::RegisterTemplate(Bone, &BuildBone);
  Resources::RegisterTemplate(BoneSlash, &BuildBoneSlash);
}
