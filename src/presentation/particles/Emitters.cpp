#include "presentation/particles/Emitters.h"

#include <memory>
#include <utility>

#include "presentation/particles/ParticleTextures.h"

MaterialPtr Emitters::SoftDot(const char* shader) {
  auto material = std::make_shared<Material>(shader);
  material->SetTexture("mainTexture", ParticleTextures::SoftDot());
  return material;
}

ParticleEmitter& Emitters::AddQuiet(GameObject& parent, const char* name, Vec3 place, MaterialPtr material) {
  GameObject& object = GameObject::Create(name, &parent);
  object.GetTransform().SetLocalPosition(place);
  auto& emitter = object.AddComponent<ParticleEmitter>();
  emitter.SetPlayOnStart(false);
  emitter.SetSharedMaterial(std::move(material));
  return emitter;
}
