#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"

class CanvasGroup;
class MeshRenderer;
class PaintSplatterManager;
class ParticleEmitter;

// Components that make, detach, hide and destroy objects for templates and animation events. Delays are game time
// and end with the component's object.

/// Makes copies of object templates, named by their resource path.
class GameObjectSpawnerHelper : public Component {
 public:
  std::string GameObjectToSpawnInstance;
  Ref<GameObject> transformToSpawnUnder;
  /// The copy of `SpawnGameObjectAttached` or `SpawnGameObjectToTranform`, kept to destroy later.
  Ref<GameObject> GameObjectSpawned;

  /// A copy at the scene's root, placed as its template places it; not kept.
  void SpawnGameObject(const std::string& path);
  /// A copy where this object is, unturned; not kept, only handed back.
  GameObject* SpawnGameObjectAtThisGameObjectPosition(const std::string& path);
  void SpawnGameObjectAttached();
  /// A copy under `transformToSpawnUnder`, placed by the template relative to it.
  void SpawnGameObjectToTranform();
  void DestroyGameObjectAttached();
};

/// Throws paint: keeps its own copy of a splatter template and asks it for a blot in `colorToSplat`. The blot lands at
/// the world's origin, the middle of the wall's face, wherever the helper stands.
class SplatterHelper : public Component {
 public:
  std::string splatterMeshSystem = "Effects/PaintSplatter";
  Color colorToSplat = Color::White;

  void SpawnSplatEffectAtCurrentTransform();
  /// The copy's blots; none before the helper has awoken.
  PaintSplatterManager* Splatter() const { return splatter.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<PaintSplatterManager> splatter;
};

/// Destroys its own object, now or later.
class DestroyHelper : public Component {
 public:
  void DelayDestroy(float secondsDelay);
  void DestroyImmediately();
};

/// Deactivates its own object, now or later.
class DisableGameObjectHelper : public Component {
 public:
  void DisableGameObject();
  void DisableGameObjectDelay(float secondsDelay);
};

/// Moves objects out to the scene's root where they stand, and may destroy them a while after, even when this object
/// is gone by then.
class DetachHelper : public Component {
 public:
  std::vector<Ref<GameObject>> transformsToDetach;
  bool shouldDestroyAfterDetaching = false;
  float secondsToDestroy = 0;

  void DetachTransforms();
};

/// Shows, or with `ShouldDisable` hides, a renderer `DelaySeconds` after it starts.
class DelayEnableDisableMeshRenderer : public Component {
 public:
  Ref<MeshRenderer> MeshRendererToEnableAfterDelay;
  float DelaySeconds = 0;
  bool ShouldDisable = false;

 protected:
  void Start() override;
};

/// Plays or bursts a particle emitter: the one set, else its own object's.
class ParticleSystemHelper : public Component {
 public:
  Ref<ParticleEmitter> targetParticleSystem;

  void Emit(int numParticles);
  void Play();

 protected:
  void Awake() override;
};

/// Destroys its object a set time after it starts, optionally fading a canvas group out just before.
class AutoDestroyGameObject : public Component {
 public:
  float SecondsBeforeDestroyingGameObject = 1;
  bool FadeCanvasWithDelay = false;
  Ref<CanvasGroup> CGtoFade;

 protected:
  void Start() override;

 private:
  void DestroyNow() { Destroy(Object()); }
};
