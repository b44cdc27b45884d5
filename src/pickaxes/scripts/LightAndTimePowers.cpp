#include "pickaxes/scripts/LightAndTimePowers.h"

#include <memory>
#include <string>

#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "pickaxes/scripts/LaserPickaxeScripts.h"
#include "presentation/particles/Emitters.h"
#include "presentation/particles/ParticleTextures.h"

namespace {

/// The duration of a power and the runner of its start and end; none of these powers breaks blocks at a hit.
PickaxePower& PowerBase(GameObject& root, int seconds) {
  auto& duration = root.AddComponent<PickaxePowerObjectScript>();
  duration.DurationInSeconds = seconds;
  duration.instantBlockBreak = false;
  return root.AddComponent<PickaxePower>();
}

/// A soft round light of `color`, `size` across, drawn over the pickaxe.
SpriteRenderer& Glow(GameObject& parent, const char* name, Vec3 place, float size, Color color, int order = 14) {
  GameObject& object = GameObject::Create(name, &parent);
  object.GetTransform().SetLocalPosition(place);
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.SetSprite(std::make_shared<Sprite>(Sprite{.texture = ParticleTextures::SoftDot(), .area = {0, 0, 12, 12}}));
  renderer.SetMaterial(std::make_shared<Material>("Particles/Additive"));
  renderer.SetSize(Vec2(size));
  renderer.SetTint(color);
  renderer.SetSortingOrder(order);
  return renderer;
}

// The laser.

/// The head of the pickaxe, in the pickaxe's own space, where the lasers come out.
constexpr Vec3 LASER_HEAD{-1.15f, 2.45f, -0.3f};

/// Markers on the pickaxe's head: the center laser slides out of the tip, two more on each side of it.
void BuildLaser(GameObject& root) {
  PowerBase(root, 15);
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

}  // namespace

void LightAndTimePowers::Register() {
  Resources::RegisterTemplate(Laser, &BuildLaser);
  Resources::RegisterTemplate(std::string(MainLaserPickaxeScript::BEAMS_TEMPLATE), &BuildLaserBeams);
}
