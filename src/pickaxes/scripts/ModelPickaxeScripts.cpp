/*
 * Animates pickaxe parts and keeps model variants and copies in step. The clock hands and the
 * shard advance on frame time, from an angle or a time debt they keep themselves. The quality
 * switch acts at start and whenever GameData raises QualityChange. The duplicate takes its mesh
 * and material once at start but reads the held pickaxe's rotation every frame.
 */
#include "pickaxes/scripts/ModelPickaxeScripts.h"

#include <cmath>

#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/GameData.h"
#include "pickaxes/PickaxeScript.h"
#include "presentation/Quality.h"

namespace {

// The remainder keeps its sign, so a clockwise hand at -350 turned by -20 reaches -370 and is
// stored as -10.
void TurnHand(const Ref<GameObject>& hand, float& angle, float degrees) {
  if (!hand) return;
  angle = std::fmod(angle + degrees, 360.0f);
  hand->GetTransform().SetLocalEulerAngles(Vec3(0, 0, angle));
}

}  // namespace

void ClockTickingEffect::Start() {
  if (HourHand) hourAngle = HourHand->GetTransform().LocalEulerAngles().z;
  if (MinuteHand) minuteAngle = MinuteHand->GetTransform().LocalEulerAngles().z;
}

void ClockTickingEffect::Update() {
  const float seconds = static_cast<float>(Time::DeltaTime());
  const float direction = ShouldGoBackwards ? 1.0f : -1.0f;
  TurnHand(HourHand, hourAngle, direction * HourRate * seconds);
  TurnHand(MinuteHand, minuteAngle, direction * MinuteRate * seconds);
}

void CopperShardPickaxeRotation::Update() {
  owed += Time::DeltaTime();
  // With nothing owed before, a 0.05 second frame takes two steps and carries about 0.01 over.
  for (; owed >= StepSeconds; owed -= StepSeconds) {
    // Time is paid off even while rotation is off, so switching it on again brings no burst of
    // overdue steps.
    if (!isRotating) continue;
    Transform& turned = GetTransform();
    turned.SetLocalRotation(turned.LocalRotation() * FromEuler(speed));
  }
}

void DualRendererQualityScript::Start() {
  if (GameData::IsAlive()) GameData::Instance()->QualityChange += {this, &DualRendererQualityScript::CheckQuality};
  CheckQuality();
}

void DualRendererQualityScript::CheckQuality() {
  const bool fine = GraphicsQuality() == 2;
  if (highQuality) highQuality->SetActive(fine);
  if (lowQuality) lowQuality->SetActive(!fine);
  // Comes after both switches, so the renderer is refreshed with the right version already active.
  if (PickaxeScript::Instance) PickaxeScript::Instance->UpdateRenderer();
}

void DualRendererQualityScript::OnDestroy() {
  if (GameData::IsAlive()) GameData::Instance()->QualityChange -= {this, &DualRendererQualityScript::CheckQuality};
}

void DummyDuplicatedPickaxeScript::Start() { Wear(); }

void DummyDuplicatedPickaxeScript::Wear() {
  if (!meshRenderer || !PickaxeScript::PickaxeInScene) return;
  const auto* worn = PickaxeScript::PickaxeInScene->GetComponentInChildren<MeshRenderer>();
  if (!worn) return;
  meshRenderer->SetMesh(worn->GetMesh());
  meshRenderer->SetSharedMaterial(worn->SharedMaterial());
}

void DummyDuplicatedPickaxeScript::Update() {
  if (!PickaxeScript::PickaxeInScene) return;
  const Vec3 held = PickaxeScript::PickaxeInScene->GetTransform().EulerAngles();
  // Without a custom turn only the tilt about z is followed; with one, all three held angles are
  // added to it.
  GetTransform().SetEulerAngles(UseCustomRotation ? customRotation + held : Vec3(0, 180, held.z));
}
