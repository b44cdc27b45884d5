/*
 * Plays the upgrade's hologram: sparks placed on the pickaxe's shape gather, burst outwards and
 * vanish. The template builder makes the root and one child with the emitter, the hologram and the
 * rotator; Start finds those, copies the pickaxe's place and shape, and only then runs the timed
 * routine. That routine animates the hologram's GatherScale, plays the sounds and finally destroys
 * the whole object.
 */
#include "pickaxes/effects/PickaxeUpgradeParticleEffect.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeScript.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/particles/Emitters.h"
#include "presentation/particles/Hologram.h"

namespace {

void PlaySound(const std::string& name) { AudioManager::Play(AudioManager::ClipOrNone(name), 0); }

/// Every n-th vertex of the slab, so that the shape reads as the pickaxe without thousands of sparks; `scale` is the
/// slab's own, which the sparks do not take on.
MeshPtr SparkPoints(const Mesh& slab, Vec3 scale) {
  const std::vector<Vec3>& vertices = slab.Positions();
  // Divides rounding up, so the points never exceed MaxSparks: one vertex above the limit already
  // gives a step of 2 and keeps about half.
  const size_t step = std::max<size_t>(
      1, (vertices.size() + PickaxeUpgradeParticleEffect::MaxSparks - 1) / PickaxeUpgradeParticleEffect::MaxSparks);
  std::vector<Vec3> points;
  // The effect copies the slab's position and rotation but not its scale, so the scale is worked
  // into the points.
  for (size_t i = 0; i < vertices.size(); i += step) points.push_back(vertices[i] * scale);
  auto mesh = std::make_shared<Mesh>();
  mesh->SetPositions(std::move(points));
  return mesh;
}

void Build(GameObject& root) {
  root.AddComponent<PickaxeUpgradeParticleEffect>();
  GameObject& sparks = GameObject::Create("Hologram", &root);
  auto& emitter = sparks.AddComponent<ParticleEmitter>();
  emitter.SetSharedMaterial(Emitters::SoftDot("Particles/Additive"));
  ParticleSettings& settings = emitter.System().settings;
  settings.looping = true;
  settings.lifetime = 10;
  settings.radius = 1.5f;
  settings.startSize = {0.08f, 0.16f};
  settings.startColorMin = Color::Hex(0x7fe8ff);
  settings.startColorMax = Color::Hex(0xe6fbff);
  settings.space = ParticleSettings::Space::World;
  auto& hologram = sparks.AddComponent<HologramControlScript>();
  hologram.ParticleRate = 600;
  hologram.ParticleSpeed = 3;
  hologram.JitterAmount = 0.01f;
  // The opening speed; Show slows it to 25 after the burst.
  sparks.AddComponent<HoloRotator>().speedY = 90;
}

}  // namespace

void PickaxeUpgradeParticleEffect::RegisterTemplate() { Resources::RegisterTemplate(std::string(TEMPLATE), Build); }

void PickaxeUpgradeParticleEffect::Start() {
  // Either reference stays empty when the child lacks the component, which is why later uses test
  // it.
  if (auto* hologram = Object().GetComponentInChildren<HologramControlScript>()) hControlScript = *hologram;
  if (auto* rotator = Object().GetComponentInChildren<HoloRotator>()) hRotatorScript = *rotator;
  FollowPickaxe();
  StartRoutine(Show());
}

void PickaxeUpgradeParticleEffect::FollowPickaxe() {
  if (!hControlScript || !PickaxeScript::PickaxeInScene) return;
  const GameObject* graphic = PickaxeScript::PickaxeInScene->Find("Graphic");
  const auto* slab = graphic ? graphic->GetComponent<MeshRenderer>() : nullptr;
  if (!slab || !slab->GetMesh()) return;
  // The effect stays where the pickaxe was when the spin began, so the sparks do not whirl with the spin.
  Transform& place = Object().GetTransform();
  place.SetPosition(graphic->GetTransform().Position());
  place.SetRotation(graphic->GetTransform().Rotation());
  // A new mesh of points, so later changes to the slab's mesh do not reach the sparks.
  hControlScript->SourceMeshObject = SparkPoints(*slab->GetMesh(), graphic->GetTransform().LossyScale());
}

// Without the torch's flare the waits and ramps add up to about 7.65 seconds, plus a few single
// frames. The scale runs from 1 down to 0.5, up to 6, rests for two seconds and then grows to 50.
Routine PickaxeUpgradeParticleEffect::Show() {
  PlaySound(upgradeInitAudioEffect);
  PlaySound(fadeOutAudioEffect);
  // The torch's sparks flare up before they gather.
  if (PickaxeControllerData::Is(PickaxeController::ActivePickaxe(), &PickaxeControllerData::torchPickaxe))
    co_await Ramp(1, 5, 0.05);
  co_await Wait::Seconds(2.9);
  // Brings the scale back from the 5 that the torch's flare ends on, so the gathering starts from
  // 1 for every pickaxe.
  if (hControlScript) hControlScript->GatherScale = 1;
  co_await Wait::NextFrame();
  co_await Ramp(1, 0.5f, 0.05);
  PlaySound(upgradeWoosh);
  if (hControlScript) hControlScript->GatherScale = 0.5f;
  co_await Wait::NextFrame();
  co_await Ramp(0.5f, 6, 0.2);
  if (hRotatorScript) hRotatorScript->speedY = 25;
  co_await Wait::Seconds(2);
  if (hControlScript) hControlScript->GatherScale = 6;
  co_await Wait::NextFrame();
  co_await Ramp(6, 50, 2);
  co_await Wait::Seconds(0.5);
  // Comes last, as the routine runs on the object it destroys.
  Destroy(Object());
}

Routine PickaxeUpgradeParticleEffect::Ramp(float from, float to, double seconds) {
  for (double t = 0; t < 1;) {
    // The cap makes the last step land exactly on `to`, even when one long frame outlasts the
    // ramp. From 6 to 50 in 2 seconds, the scale is 28 after one second; while DeltaTime is zero
    // the ramp holds still.
    t = std::min(1.0, t + Time::DeltaTime() / seconds);
    if (hControlScript) hControlScript->GatherScale = from + (to - from) * static_cast<float>(t);
    co_await Wait::NextFrame();
  }
}
