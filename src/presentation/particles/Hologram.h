#pragma once

#include <string>
#include <vector>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/ParticleEmitter.h"

/// Turns its object steadily, in degrees per second about each axis; read every frame, so a driver may change them.
class HoloRotator : public Component {
 public:
  /// Moves the object to the centre of its renderer's bounds when it starts.
  bool useCenter = false;
  float speedX = 0, speedY = 0, speedZ = 0;

 protected:
  void Start() override;
  void Update() override;
};

/// Gathers the particles of its object's emitter onto the vertices of a mesh (or onto tagged marker objects) and
/// keeps them shimmering there: the picture of a pickaxe made of light. Particle i goes to vertex i; particles
/// beyond the vertices gather at the origin of the gathering.
class HologramControlScript : public Component {
 public:
  enum class ParticleEnd { Dissolve, Evap };

  /// Particles gather while true.
  bool Enable = true;
  float JitterAmount = 0;
  float ParticleSpeed = 0.5f;
  int ParticleRate = 100;
  /// Recolours one random particle a frame.
  bool UseRandomColor = false;
  /// Keeps the particles alive for ever.
  bool ParticleStatic = true;
  ParticleEnd ParticleEndType = ParticleEnd::Dissolve;
  Vec3 EvapDir{0, 0.2f, 0};
  bool UseWayPoints = false;
  std::string WaypointTag = "WayPoint";
  std::vector<Ref<GameObject>> WayPoints;
  MeshPtr SourceMeshObject;
  /// Where the gathering stands and how it is turned; the object itself when not set.
  Ref<GameObject> GatherPos;
  Vec3 GatherT{0};
  Quat GatherR{1, 0, 0, 0};
  /// Read every frame: the upgrade effect grows the picture with it.
  float GatherScale = 1;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void ReadTargets();
  /// Draws one particle towards its place; `swing` scales its jitter.
  void Steer(Particle& particle, size_t index, size_t total, float k, float swing);
  void Fade(Particle& particle) const;

  Ref<ParticleEmitter> PartSystem;
  std::vector<Vec3> newVertices;
};
