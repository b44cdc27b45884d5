#include "pickaxes/scripts/LightAndTimePowers.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/MainSceneObjects.h"
#include "mining/biomes/special/SunEffect.h"
#include "mining/wall/TapClickArea.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/effects/PickaxeGenerator.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "pickaxes/scripts/CelestialPickaxeScripts.h"
#include "pickaxes/scripts/GlitchAndDayPickaxeScripts.h"
#include "pickaxes/scripts/LaserPickaxeScripts.h"
#include "pickaxes/scripts/ModelPickaxeScripts.h"
#include "pickaxes/scripts/PowerSteps.h"
#include "pickaxes/scripts/TimePickaxeScripts.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/helpers/ColorHelpers.h"
#include "presentation/helpers/RelayHelpers.h"
#include "presentation/particles/Emitters.h"
#include "presentation/particles/ParticleTextures.h"
#include "ui/TapClickHelper.h"
#include "ui/behaviours/UITweenBehaviours.h"

namespace {

using PowerSteps::On;

/// A soft round light of `color`, `size` across, drawn over the pickaxe.
SpriteRenderer& Glow(GameObject& parent, const char* name, Vec3 place, float size, Color color, int order = 14) {
  GameObject& object = GameObject::Create(name, &parent);
  object.GetTransform().SetLocalPosition(place);
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.SetSprite(std::make_shared<Sprite>(Sprite{.texture = ParticleTextures::SoftDot(), .area = {0, 0, 12, 12}}));
  renderer.SetMaterial(Emitters::SoftDot("Particles/Additive"));
  renderer.SetSize(Vec2(size));
  renderer.SetTint(color);
  renderer.SetSortingOrder(order);
  return renderer;
}

/// A picture drawn by `paint`, which gives the colour of each point of a square from (-1, -1) to (1, 1); made once
/// for each name and kept.
SpritePtr Drawn(const std::string& name, int size, const std::function<Color(float x, float y)>& paint) {
  static std::map<std::string, SpritePtr> made;
  if (auto found = made.find(name); found != made.end()) return found->second;
  Bitmap pixels(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size * 2 - 1, v = 1 - (y + 0.5f) / size * 2;
      pixels.At(x, y) = paint(u, v).ToPixel();
    }
  }
  auto sprite = std::make_shared<Sprite>(
      Sprite{.texture = std::make_shared<Texture>(std::move(pixels)), .area = {0, 0, size, size}});
  return made[name] = sprite;
}

/// A flat picture on a new child of `parent`.
SpriteRenderer& Picture(GameObject& parent, const char* name, Vec3 place, float size, SpritePtr sprite,
                        int order = 15) {
  GameObject& object = GameObject::Create(name, &parent);
  object.GetTransform().SetLocalPosition(place);
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.SetSprite(std::move(sprite));
  renderer.SetSize(Vec2(size));
  renderer.SetSortingOrder(order);
  return renderer;
}

float Radius(float x, float y) { return std::sqrt(x * x + y * y); }
float Angle(float x, float y) { return std::atan2(y, x); }

/// The moon: pale grey with darker craters, a shade to one side.
SpritePtr MoonPicture() {
  return Drawn("moon", 28, [](float x, float y) {
    const float r = Radius(x, y);
    if (r > 0.95f) return Color::Clear;
    const auto crater = [&](float cx, float cy, float cr) { return Radius(x - cx, y - cy) < cr; };
    Color color = Color::Hex(0xd8dbe6);
    if (crater(-0.3f, 0.35f, 0.22f) || crater(0.35f, -0.2f, 0.28f) || crater(-0.1f, -0.5f, 0.14f) ||
        crater(0.45f, 0.5f, 0.1f))
      color = Color::Hex(0xa7abbd);
    if (x + y > 0.9f) color = color * 0.8f;
    if (r > 0.85f) color = Color::Hex(0x7d8196);
    return color.WithAlpha(1);
  });
}

/// The sun: a bright disc with eight rays about it.
SpritePtr SunPicture() {
  return Drawn("sun", 32, [](float x, float y) {
    const float r = Radius(x, y);
    if (r < 0.5f) return Lerp(Color::Hex(0xfff6b0), Color::Hex(0xffc233), r / 0.5f);
    if (r < 0.58f) return Color::Hex(0xff8a1e);
    const float ray = std::cos(Angle(x, y) * 8);
    if (r < 0.98f && ray > 0.55f + (r - 0.58f)) return Color::Hex(0xffb020);
    return Color::Clear;
  });
}

/// The sun dial's face: a golden ring, twelve hour marks and a shadow-casting blade.
SpritePtr DialPicture() {
  return Drawn("sundial", 64, [](float x, float y) {
    const float r = Radius(x, y), a = Angle(x, y);
    if (r > 0.97f) return Color::Clear;
    if (r > 0.88f) return Color::Hex(0xb8862b);
    const float hour = std::fmod(a / (2 * std::numbers::pi_v<float>)*12 + 12.5f, 1.0f);
    if (r > 0.72f && std::abs(hour - 0.5f) < 0.06f) return Color::Hex(0x5b3d12);
    if (std::abs(x) < 0.07f && y > -0.05f && y < 0.7f - std::abs(x) * 2) return Color::Hex(0x6e4a14);
    if (r < 0.12f) return Color::Hex(0xffd76a);
    return Lerp(Color::Hex(0xffe9a8), Color::Hex(0xe8b54a), r);
  });
}

/// A fan of `blades` steel blades round a hub.
SpritePtr FanPicture(int blades) {
  return Drawn("fan" + std::to_string(blades), 28, [blades](float x, float y) {
    const float r = Radius(x, y), a = Angle(x, y);
    if (r < 0.18f) return Color::Hex(0x4a5260);
    if (r > 0.95f) return Color::Clear;
    const float phase = std::fmod(a / (2 * std::numbers::pi_v<float>)*blades + 10, 1.0f);
    if (phase < 0.32f) return Lerp(Color::Hex(0xdfe6ee), Color::Hex(0x8c98a8), phase / 0.32f);
    return Color::Clear;
  });
}

/// A burst of `count` glints that plays when its object is switched on.
ParticleEmitter& Burst(GameObject& parent, const char* name, Vec3 place, int count, Color from, Color to, float speed) {
  auto& emitter = Emitters::AddQuiet(parent, name, place, Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(emitter, {.burst = count,
                               .duration = 1.5f,
                               .lifetime = {0.6f, 1.4f},
                               .speed = {speed * 0.3f, speed},
                               .size = {0.08f, 0.26f},
                               .radius = 0.2f,
                               .spread = 180,
                               .colorMin = from,
                               .colorMax = to});
  emitter.SetPlayOnStart(true);
  return emitter;
}

// The laser.

/// The head of the pickaxe, in the pickaxe's own space, where the lasers come out.
constexpr Vec3 LASER_HEAD{-1.15f, 2.45f, -0.3f};

/// Markers on the pickaxe's head: the center laser slides out of the tip, two more on each side of it.
void BuildLaser(GameObject& root) {
  PowerSteps::Base(root, 15);
  GameObject& markers = GameObject::Create("LaserMarkers", &root);
  const auto pair = [&markers](const std::string& name, Vec3 from, Vec3 to, float size, Color color) {
    GameObject& start = GameObject::Create(name + "Start0", &markers);
    start.GetTransform().SetLocalPosition(from);
    Glow(markers, (name + "End0").c_str(), to, size, color);
  };
  const Color red = Color::Hex(0xff3040, 0.9f);
  pair("Center", LASER_HEAD, LASER_HEAD + Vec3(-0.35f, 0.35f, 0), 0.35f, red);
  // The left and right lists are pairs of equal size: two lenses on each side.
  for (int i = 0; i < 2; ++i) {
    const float spread = 0.35f + 0.3f * static_cast<float>(i);
    const auto add = [&](const char* side, Vec3 offset) {
      GameObject& start = GameObject::Create(std::string(side) + "Start" + std::to_string(i), &markers);
      start.GetTransform().SetLocalPosition(LASER_HEAD);
      Glow(markers, (std::string(side) + "End" + std::to_string(i)).c_str(), LASER_HEAD + offset, 0.22f,
           Color::Hex(0xff8030, 0.9f));
    };
    add("Left", Vec3(-spread - 0.2f, -spread * 0.3f, 0));
    add("Right", Vec3(spread * 0.3f, spread + 0.2f, 0));
  }
  // A thin ray between the tip and the extended lens shows the lens sliding out.
  GameObject& ray = GameObject::Create("TipRay", &root);
  auto& tip = root.AddComponent<LaserPickaxeScript>();
  tip.lineRendObject = ray;
  tip.startPos = markers.Find("CenterStart0");
  tip.endPos = markers.Find("CenterEnd0");
  auto& renderer = ray.AddComponent<MeshRenderer>();
  renderer.SetMesh(std::make_shared<Mesh>(Mesh::Quad(Vec2(1))));
  renderer.SetSortingOrder(13);
  auto material = std::make_shared<Material>("Unlit/Transparent");
  material->SetTexture("mainTexture", MainLaserPickaxeScript::BeamTexture(0));
  renderer.SetSharedMaterial(material);
}

/// The beams: one main beam to the finger with its sparks, and two side beams of each of the other two kinds.
void BuildLaserBeams(GameObject& root) {
  GameObject& main = GameObject::Create("MainLaser", &root);
  GameObject::Create("endPosmainLaser", &main);
  GameObject& hit = GameObject::Create("HitEffect", &root);
  auto& sparks = Emitters::AddQuiet(hit, "Sparks", Vec3(0, 0, -0.1f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(sparks, {.rate = 60,
                              .lifetime = {0.15f, 0.4f},
                              .speed = {1.5f, 4},
                              .size = {0.05f, 0.14f},
                              .spread = 180,
                              .colorMin = Color::Hex(0xff6030),
                              .colorMax = Color::Hex(0xfff0a0),
                              .gravity = 0.4f});
  Glow(hit, "Glow", Vec3(0, 0, -0.05f), 0.9f, Color::Hex(0xff5040), 21);
  auto& beam = main.AddComponent<baseLaserScript>();
  beam.Width = 0.22f;
  beam.LaserHitEffect = hit;
  beam.StartColor = Color::White;
  for (int i = 0; i < 4; ++i) {
    GameObject& side = GameObject::Create("SideLaser" + std::to_string(i), &root);
    auto& laser = side.AddComponent<baseLaserScript>();
    laser.currentLaserType = i % 2 == 0 ? baseLaserScript::LaserType::Secondary : baseLaserScript::LaserType::Tertiary;
    laser.Width = 0.1f;
    laser.Offset = 1.5f;
    laser.StartColor = Color::White.WithAlpha(0.85f);
  }
}

// The moon, the sun, the dial and the turbine.

/// Where the celestial bodies hang: just off the pickaxe's head.
constexpr Vec3 BODY_PLACE{-1.55f, 2.9f, -0.4f};

void BuildCharges(GameObject& root, SpritePtr body, Color from, Color to) {
  PowerSteps::Base(root, 20);
  SpriteRenderer& picture = Picture(root, "Body", BODY_PLACE, 0.9f, std::move(body), 16);
  picture.Object().AddComponent<RotateOverTime>().rotatePerSecond = Vec3(0, 0, 15);
  GameObject& buildUp = GameObject::Create("BuildUp", &root);
  Burst(buildUp, "Glints", BODY_PLACE, 24, from, to, 1.6f);
  buildUp.SetActive(false);
  GameObject& full = GameObject::Create("PowerEffect", &root);
  Burst(full, "Dust", BODY_PLACE, 90, from, to, 4.5f);
  Glow(full, "Halo", BODY_PLACE, 2.6f, from.WithAlpha(0.6f), 13);
  full.SetActive(false);
}

void BuildLunar(GameObject& root) { BuildCharges(root, MoonPicture(), Color::Hex(0xbfd4ff), Color::Hex(0xffffff)); }

void BuildSolar(GameObject& root) { BuildCharges(root, SunPicture(), Color::Hex(0xffc040), Color::Hex(0xfff4c0)); }

/// The dial stands in front of the wall and takes the taps that spin it.
void BuildSunDial(GameObject& root) {
  root.GetTransform().SetPosition(Vec3(0, 0.6f, -1.2f));
  auto& dial = root.AddComponent<SunDialScript>();
  SpriteRenderer& face = Picture(root, "Face", Vec3(0), 3.6f, DialPicture(), 30);
  dial.RotateOverTimeInstance = face.Object().AddComponent<RotateOverTime>();
  auto& fire = Emitters::AddQuiet(root, "Fire", Vec3(0, 0, -0.1f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(fire, {.rate = 70,
                            .lifetime = {0.4f, 0.9f},
                            .speed = {0.6f, 1.6f},
                            .size = {0.2f, 0.5f},
                            .radius = 1.6f,
                            .spread = 30,
                            .colorMin = Color::Hex(0xff5010),
                            .colorMax = Color::Hex(0xffd040),
                            .gravity = -0.2f});
  dial.fireParticleSystem = fire;
  auto& collider = root.AddComponent<Collider>();
  collider.size = Vec3(3.6f, 3.6f, 0.2f);
  // Every tap spins it faster: a tap of the wall around it, or of the dial itself, whose face then flashes gold and
  // throws sparks from where it was struck.
  auto& tap = root.AddComponent<TapClickHelper>();
  tap.OnTap += {dial, [&dial] { dial.IncreaseSpeed(); }};
  auto& flash = face.Object().AddComponent<SpriteColorHelper>();
  flash.SpriteRendererToChange = face;
  flash.NewColor = Color::Hex(0xffd060);
  flash.DefaultColor = Color::White;
  auto& sparks = Emitters::AddQuiet(root, "Struck", Vec3(0), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(sparks, {.burst = 10,
                              .lifetime = {0.2f, 0.45f},
                              .speed = {1.5f, 3.5f},
                              .size = {0.06f, 0.14f},
                              .spread = 180,
                              .colorMin = Color::Hex(0xffb030),
                              .colorMax = Color::Hex(0xfff0b0)});
  auto& struck = root.AddComponent<OnMouseDownRaycastHelper3D>();
  struck.CallbackHit += {dial, [&dial, &flash, &sparks](Vec3 point) {
                           dial.IncreaseSpeed();
                           flash.ChangeColorForFrame();
                           sparks.GetTransform().SetPosition(point);
                           sparks.Emit(10);
                         }};
  // Spun in the sun by a player hot enough that the wall glows, every block it breaks brings up a sunstone.
  auto& sunstone = root.AddComponent<OverheatHelper>();
  if (const BlockManagerData* blocks = BlockManagerData::Instance())
    sunstone.blockDataToSpawn = blocks->sunstoneBlock.Get();
  sunstone.shouldCheckForBiome = true;
  if (const BiomeManagerData* biomes = BiomeManagerData::Instance()) sunstone.biomeToCheckFor = biomes->sunBiome.Get();
  sunstone.shouldCheckForOverheat = true;
  sunstone.range = {static_cast<int32_t>(SunEffect::FLASH_HEAT) + 1, std::numeric_limits<int32_t>::max()};
  dial.OnStart += {dial, [&dial, &sunstone] {
                     dial.StartSunDial();
                     sunstone.StartCheckForBlockBreak();
                   }};
  dial.OnSpinComplete += {dial, [&dial, &sunstone] {
                            sunstone.EndCheckForBlockBreak();
                            dial.ShutdownSunDial();
                            dial.Invoke({dial, [&dial] { dial.Cleanup(); }}, 1);
                          }};
}

/// The turbine's blades turn on its head; each tap of the wall spins them faster while the power runs.
void BuildTurbine(GameObject& root) {
  PickaxePower& power = PowerSteps::Base(root, 15);
  GameObject& blades = GameObject::Create("Blades", &root);
  blades.GetTransform().SetLocalPosition(BODY_PLACE);
  blades.AddComponent<RotateOverTime>().rotatePerSecond = Vec3(0, 0, 100);
  Picture(blades, "ThreeTurbine", Vec3(0), 1.2f, FanPicture(3), 16);
  Picture(blades, "FourTurbine", Vec3(0), 1.2f, FanPicture(4), 16);
  // The spin game is the turbine's script, which the wiring puts on once the template is built.
  power.OnPickaxePowerStart += On(root, &SpinGame::StartSunDial);
  power.OnPickaxePowerEnd += On(root, &SpinGame::ShutdownSunDial);
  TapClickArea::OnTapEvent += {root, [&root] {
                                 if (PickaxePowerController::IsActive()) On(root, &SpinGame::IncreaseSpeed)();
                               }};
}

// Frost, glitch, clock, hammer and volcano.

/// A shard of copper crystal: a long diamond, lit on its upper left facets.
SpritePtr ShardPicture() {
  return Drawn("coppershard", 32, [](float x, float y) {
    const float edge = std::abs(x) * 1.9f + std::abs(y);
    if (edge > 0.95f) return Color::Clear;
    if (edge > 0.8f) return Color::Hex(0x5a2a12);
    Color face = x < 0 ? Color::Hex(0xf0a060) : Color::Hex(0xb85a24);
    if (y > 0) face = face * 1.15f;
    if (std::abs(x) < 0.05f) face = Color::Hex(0xffd8a8);
    return face.WithAlpha(1);
  });
}

/// The copper shard pickaxe itself: its model in a fine and a plain version, shown by the graphics quality, and a
/// shard of crystal turning slowly beside its head.
void BuildCopperShardPickaxe(GameObject& root) {
  MainSceneObjects::BuildPickaxe(root);
  GameObject& fine = *root.Find("Graphic");
  GameObject& plain = GameObject::Create("GraphicPlain", &root);
  plain.GetTransform().SetLocalScale(fine.GetTransform().LocalScale());
  plain.GetTransform().SetLocalEulerAngles(Vec3(0, 180, 0));
  auto& model = plain.AddComponent<MeshRenderer>();
  model.SetSortingOrder(10);
  model.SetSharedMaterial(std::make_shared<Material>("Shaded/Glow"));
  plain.AddComponent<PickaxeGenerator>().combinedMeshRenderer = model;
  auto& quality = root.AddComponent<DualRendererQualityScript>();
  quality.highQuality = fine;
  quality.lowQuality = plain;
  GameObject& shard = GameObject::Create("Shard", &root);
  shard.GetTransform().SetLocalPosition(Vec3(-3.1f, 3.2f, -0.3f));
  Picture(shard, "Crystal", Vec3(0), 0.7f, ShardPicture(), 12);
  shard.AddComponent<CopperShardPickaxeRotation>();
}

void BuildCopperShard(GameObject& root) {
  PowerSteps::Base(root, 12, true);
  GameObject& chill = GameObject::Create("Chill", &root);
  auto& flakes = Emitters::AddQuiet(chill, "Flakes", BODY_PLACE, Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(flakes, {.rate = 25,
                              .lifetime = {0.8f, 1.6f},
                              .speed = {0.2f, 0.8f},
                              .size = {0.05f, 0.14f},
                              .radius = 0.6f,
                              .spread = 180,
                              .colorMin = Color::Hex(0xa8e8ff),
                              .colorMax = Color::Hex(0xffffff),
                              .gravity = 0.05f});
  PickaxePower& power = *root.GetComponent<PickaxePower>();
  power.OnPickaxePowerStart += {root, [&flakes] { flakes.Play(); }};
  power.OnPickaxePowerEnd += {root, [&flakes] { flakes.Stop(); }};
}

/// Squares of broken picture that jump about the pickaxe: they flicker in, jitter in a loop and fade out.
/// How long the picture shows static as the glitch comes on.
constexpr float GLITCH_STATIC_SECONDS = 0.4f;

void BuildGlitch(GameObject& root) {
  PickaxePower& power = PowerSteps::Base(root, 15, true);
  // The picture breaks into static for a moment as the glitch comes on.
  auto& noise = root.AddComponent<CameraEffectHelper>();
  power.OnPickaxePowerStart += {root, [&noise] { noise.DoStaticEffect(GLITCH_STATIC_SECONDS); }};
  GameObject& glitch = GameObject::Create("Glitch", &root);
  const Color tints[] = {Color::Hex(0xff2bd6, 0.8f), Color::Hex(0x20f0ff, 0.8f), Color::Hex(0x9bff3a, 0.7f)};
  for (int i = 0; i < 6; ++i) {
    SpriteRenderer& square =
        Picture(glitch, ("Shard" + std::to_string(i)).c_str(),
                BODY_PLACE + Vec3(0.5f * static_cast<float>(i % 3) - 0.5f, 0.45f * static_cast<float>(i / 3) - 0.2f, 0),
                0.32f, Drawn("glitch_block", 4, [](float, float) { return Color::White; }), 17);
    square.SetTint(tints[i % 3]);
    square.Object().SetActive(false);
  }
  auto& animator = glitch.AddComponent<Animator>();
  const auto clip = [](const char* name, float length, bool loop, float shown, const char* event) {
    auto made = std::make_shared<Clip>();
    made->name = name;
    made->length = length;
    made->loop = loop;
    for (int i = 0; i < 6; ++i) {
      const std::string path = "Shard" + std::to_string(i);
      const float phase = 0.07f * static_cast<float>(i);
      made->tracks.push_back({path, "active", Curve{{0, shown}, {length, shown}}});
      made->tracks.push_back({path, "x",
                              Curve{{0, -0.5f + 0.5f * static_cast<float>(i % 3), Ease::Linear},
                                    {phase, -0.2f + 0.3f * static_cast<float>(i % 2), Ease::Linear},
                                    {length, -0.5f + 0.5f * static_cast<float>(i % 3), Ease::Linear}}});
    }
    if (event) made->events.push_back({length, event});
    return made;
  };
  animator.AddState({"GlitchIntroAnimation", clip("GlitchIntroAnimation", 0.6f, false, 1, "PlayLoop"), 1, "", 0});
  animator.AddState({"GlitchLoopAnimation", clip("GlitchLoopAnimation", 0.45f, true, 1, "CheckIn"), 1, "", 0});
  animator.AddState({"GlitchOutroAnimation", clip("GlitchOutroAnimation", 0.3f, false, 0, nullptr), 1, "", 0});
  animator.OnEvent("PlayLoop", On(root, &GlitchPickaxeScript::PlayLoopAnimation));
  animator.OnEvent("CheckIn", On(root, &GlitchPickaxeScript::LoopAnimationCheckIn));
}

/// A clock face with its hour marks, and one hand.
SpritePtr ClockFacePicture() {
  return Drawn("clockface", 48, [](float x, float y) {
    const float r = Radius(x, y), a = Angle(x, y);
    if (r > 0.97f) return Color::Clear;
    if (r > 0.86f) return Color::Hex(0x3b2a5c);
    const float hour = std::fmod(a / (2 * std::numbers::pi_v<float>)*12 + 12.5f, 1.0f);
    if (r > 0.68f && std::abs(hour - 0.5f) < 0.08f) return Color::Hex(0x2a1d45);
    // The upper half shows the sun, the lower the moon, so that a turn reads as day into night.
    if (r < 0.6f && y > 0.15f && Radius(x, y - 0.38f) < 0.17f) return Color::Hex(0xffc233);
    if (r < 0.6f && y < -0.15f && Radius(x, y + 0.38f) < 0.16f && Radius(x - 0.07f, y + 0.34f) > 0.12f)
      return Color::Hex(0xdfe6ff);
    return y >= 0 ? Color::Hex(0xbfe0ff) : Color::Hex(0x3f4f8f);
  });
}

SpritePtr HandPicture() {
  return Drawn("clockhand", 32, [](float x, float y) {
    return std::abs(x) < 0.08f && y > -0.1f && y < 0.8f ? Color::Hex(0x1b1230) : Color::Clear;
  });
}

void BuildCircadian(GameObject& root) {
  PowerSteps::Base(root, 15, true);
  GameObject& clock = GameObject::Create("Clock", &root);
  clock.GetTransform().SetLocalPosition(BODY_PLACE + Vec3(0.2f, 0.2f, -0.2f));
  Picture(clock, "Face", Vec3(0), 1.5f, ClockFacePicture(), 18);
  // Day runs into night: the clock races through a day every six seconds.
  auto& ticking = clock.AddComponent<ClockTickingEffect>();
  ticking.HourRate = 120;
  ticking.MinuteRate = 1440;
  ticking.HourHand = Picture(clock, "HourHand", Vec3(0, 0, -0.01f), 0.8f, HandPicture(), 19).Object();
  ticking.MinuteHand = Picture(clock, "MinuteHand", Vec3(0, 0, -0.02f), 1.2f, HandPicture(), 20).Object();
}

/// The second hammer: a copy of the pickaxe in hand, hung from its own pivot as the pickaxe hangs from its handle,
/// facing it and swinging with it.
void BuildMythicDummy(GameObject& root) {
  GameObject& model = GameObject::Create("Hammer", &root);
  auto& renderer = model.AddComponent<MeshRenderer>();
  renderer.SetSortingOrder(10);
  if (PickaxeScript::Instance && PickaxeScript::Instance->pickaxeGenerator) {
    const Transform& held = PickaxeScript::Instance->pickaxeGenerator->GetTransform();
    model.GetTransform().SetLocalPosition(held.LocalPosition());
    model.GetTransform().SetLocalScale(held.LocalScale());
    model.GetTransform().SetLocalEulerAngles(held.LocalEulerAngles());
  }
  root.AddComponent<DummyDuplicatedPickaxeScript>().meshRenderer = renderer;
}

/// A flash of gold where the second hammer strikes.
void BuildMythicHit(GameObject& root) {
  Burst(root, "Sparks", Vec3(0), 30, Color::Hex(0xffd040), Color::Hex(0xffffff), 3.5f);
  Glow(root, "Flash", Vec3(0), 1.4f, Color::Hex(0xffe080, 0.8f), 21);
}

void BuildMythicHammer(GameObject& root) { PowerSteps::Base(root, 15, true); }

/// Spikes of rock that rise from below the view one after another.
void BuildMolten(GameObject& root) {
  PowerSteps::Base(root, 15, true);
  Glow(root, "MoltenGlow", BODY_PLACE + Vec3(0.3f, -0.2f, 0.1f), 1.6f, Color::White, 12);
  GameObject& spikes = GameObject::Create("Spikes", &root);
  // Under the pickaxe's pivot, so that the rocks rise along the bottom of the wall.
  spikes.GetTransform().SetLocalPosition(Vec3(-2, -0.8f, 1.6f));
  const SpritePtr rock = Drawn("spike", 32, [](float x, float y) {
    const float half = (1 - y) * 0.42f;
    if (std::abs(x) > half) return Color::Clear;
    const Color edge = Color::Hex(0x2b1a16), core = Color::Hex(0xff6a1a);
    return std::abs(x) > half * 0.55f ? edge : Lerp(Color::Hex(0xffd050), core, (1 - y) / 2);
  });
  const float places[] = {-2.3f, 1.9f, -0.8f, 0.6f};
  for (int i = 0; i < 4; ++i) {
    GameObject& spike = GameObject::Create("Spike" + std::to_string(i), &spikes);
    spike.GetTransform().SetLocalPosition(Vec3(places[i], MoltenPickaxeScript::SPIKE_DOWN_Y, 0));
    Picture(spike, "Rock", Vec3(0, 0.9f, 0), 2.2f, rock, 9);
    Burst(spike, "Embers", Vec3(0, 1.6f, -0.1f), 25, Color::Hex(0xff5010), Color::Hex(0xffd040), 3);
    spike.SetActive(false);
  }
}

// Time.

void BuildTime(GameObject& root) { PowerSteps::Base(root, 15, true); }

/// The clock over the view, drawn small: it grows in sevenfold.
void BuildClockIcon(GameObject& root) {
  root.GetTransform().SetPosition(Vec3(0, 0.2f, -2.5f));
  auto& icon = root.AddComponent<TimePickaxeClockIconScript>();
  Picture(root, "Face", Vec3(0), 0.36f, ClockFacePicture(), 40);
  icon.ClockHandToTurn = Picture(root, "Hand", Vec3(0, 0, -0.01f), 0.29f, HandPicture(), 41).Object();
}

void BuildUnstable(GameObject& root) {
  PowerSteps::Base(root, 15, true);
  const auto streaks = [&root](const char* name, Color from, Color to, float gravity, float speed) {
    GameObject& effect = GameObject::Create(name, &root);
    auto& emitter = Emitters::AddQuiet(effect, "Streaks", BODY_PLACE, Emitters::SoftDot("Particles/Additive"));
    Emitters::SetSpray(emitter, {.rate = 90,
                                 .lifetime = {0.5f, 1.2f},
                                 .speed = {speed * 0.5f, speed},
                                 .size = {0.12f, 0.32f},
                                 .radius = 1.4f,
                                 .spread = 180,
                                 .colorMin = from,
                                 .colorMax = to,
                                 .gravity = gravity});
    emitter.SetPlayOnStart(true);
    effect.SetActive(false);
  };
  streaks("SpeedUp", Color::Hex(0xff7a1a), Color::Hex(0xffe070), -0.4f, 4);
  streaks("SlowDown", Color::Hex(0x5a8cff), Color::Hex(0xc8e0ff), 0.02f, 0.4f);
}

}  // namespace

void LightAndTimePowers::Register() {
  Resources::RegisterTemplate(Laser, &BuildLaser);
  Resources::RegisterTemplate(std::string(MainLaserPickaxeScript::BEAMS_TEMPLATE), &BuildLaserBeams);
  Resources::RegisterTemplate(Lunar, &BuildLunar);
  Resources::RegisterTemplate(Solar, &BuildSolar);
  Resources::RegisterTemplate(std::string(LunarPickaxeScript::DIAL_TEMPLATE), &BuildSunDial);
  Resources::RegisterTemplate(Turbine, &BuildTurbine);
  Resources::RegisterTemplate(CopperShard, &BuildCopperShard);
  Resources::RegisterTemplate(CopperShardPickaxe, &BuildCopperShardPickaxe);
  Resources::RegisterTemplate(Glitch, &BuildGlitch);
  Resources::RegisterTemplate(Circadian, &BuildCircadian);
  Resources::RegisterTemplate(MythicHammer, &BuildMythicHammer);
  Resources::RegisterTemplate(std::string(MythicHammerScript::DUMMY_TEMPLATE), &BuildMythicDummy);
  Resources::RegisterTemplate(std::string(MythicHammerScript::HIT_TEMPLATE), &BuildMythicHit);
  Resources::RegisterTemplate(Molten, &BuildMolten);
  Resources::RegisterTemplate(TimePower, &BuildTime);
  Resources::RegisterTemplate(std::string(TimePickaxeScript::CLOCK_ICON_TEMPLATE), &BuildClockIcon);
  Resources::RegisterTemplate(Unstable, &BuildUnstable);
}
