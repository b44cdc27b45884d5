/*
 * Creates, detaches, disables and destroys objects for authored events, at once or after a delay.
 * Delayed steps go through Invoke or a tween, and what they act on may vanish while they wait, so
 * references to other objects are checked again when the step runs. Copies kept in a reference can
 * be destroyed later by the helper that made them.
 */
#include "presentation/helpers/LifetimeHelpers.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/Resources.h"
#include "presentation/particles/PaintSplatter.h"

void GameObjectSpawnerHelper::SpawnGameObject(const std::string& path) { Resources::Instantiate(path); }

GameObject* GameObjectSpawnerHelper::SpawnGameObjectAtThisGameObjectPosition(const std::string& path) {
  GameObject* copy = Resources::Instantiate(path);
  if (copy) {
    copy->GetTransform().SetPosition(GetTransform().Position());
    // Only the position is taken from this object; the copy's rotation is set to the identity,
    // whatever this object's or the template's is.
    copy->GetTransform().SetRotation(Quat(1, 0, 0, 0));
  }
  return copy;
}

void GameObjectSpawnerHelper::SpawnGameObjectAttached() {
  // The reference holds one copy. Spawning again replaces it, and DestroyGameObjectAttached then
  // reaches only the newest.
  GameObjectSpawned = Resources::Instantiate(GameObjectToSpawnInstance);
}

void GameObjectSpawnerHelper::SpawnGameObjectToTranform() {
  GameObjectSpawned = Resources::Instantiate(GameObjectToSpawnInstance, transformToSpawnUnder.Get());
}

void GameObjectSpawnerHelper::DestroyGameObjectAttached() {
  // The reference gives null once the copy has gone, so a repeated call does nothing.
  if (GameObject* spawned = GameObjectSpawned.Get()) Destroy(*spawned);
}

void DestroyHelper::DelayDestroy(float secondsDelay) {
  Invoke({this, &DestroyHelper::DestroyImmediately}, secondsDelay);
}

void DestroyHelper::DestroyImmediately() { Destroy(Object()); }

void DisableGameObjectHelper::DisableGameObject() { Object().SetActive(false); }

void DisableGameObjectHelper::DisableGameObjectDelay(float secondsDelay) {
  Invoke({this, &DisableGameObjectHelper::DisableGameObject}, secondsDelay);
}

void DetachHelper::DetachTransforms() {
  for (const Ref<GameObject>& detached : transformsToDetach) {
    GameObject* object = detached.Get();
    if (!object) continue;
    object->SetParent(nullptr);
    // The countdown goes with the detached object: what it left, such as a trail, is often gone by then.
    if (shouldDestroyAfterDetaching) object->AddComponent<DestroyHelper>().DelayDestroy(secondsToDestroy);
  }
}

void DelayEnableDisableMeshRenderer::Start() {
  Invoke({this,
          [this] {
            // The renderer is looked up when the delay ends, not when it starts, so one destroyed
            // meanwhile is skipped.
            if (MeshRenderer* renderer = MeshRendererToEnableAfterDelay.Get()) renderer->SetEnabled(!ShouldDisable);
          }},
         DelaySeconds);
}

void ParticleSystemHelper::Awake() {
  // A target set beforehand is kept; only an empty one is filled from this object.
  if (!targetParticleSystem) targetParticleSystem = Object().GetComponent<ParticleEmitter>();
}

void ParticleSystemHelper::Emit(int numParticles) {
  if (ParticleEmitter* emitter = targetParticleSystem.Get()) emitter->Emit(numParticles);
}

void ParticleSystemHelper::Play() {
  if (ParticleEmitter* emitter = targetParticleSystem.Get()) emitter->Play();
}

void AutoDestroyGameObject::Start() {
  if (FadeCanvasWithDelay && CGtoFade) {
    const Ref<CanvasGroup> group = CGtoFade;
    // Gone from sight a tenth of a second before the object goes.
    Tweens::Number(*this, group->Alpha(), 0, std::max(0.0f, SecondsBeforeDestroyingGameObject - 0.1f),
                   [group](float a) {
                     if (group) group->SetAlpha(a);
                   });
  }
  Invoke({this, &AutoDestroyGameObject::DestroyNow}, SecondsBeforeDestroyingGameObject);
}

void SplatterHelper::Awake() {
  GameObject* copy = Resources::Instantiate(splatterMeshSystem);
  if (copy) splatter = copy->GetComponent<PaintSplatterManager>();
}

void SplatterHelper::SpawnSplatEffectAtCurrentTransform() {
  if (splatter) splatter->Splat({0, 0, 0}, colorToSplat);
}

void SplatterHelper::OnDestroy() {
  // The copy was made without a parent, so it would not go along with this object and has to be
  // destroyed here.
  if (splatter) Destroy(splatter->Object());
}
