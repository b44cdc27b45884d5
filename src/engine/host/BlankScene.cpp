/*
 * Gives the world a builder that makes a camera clearing to `color`, copied in because loading
 * comes after `Register` returns.
 */
#include "engine/host/BlankScene.h"

#include "engine/gfx/CameraComponent.h"
#include "engine/scene/World.h"

void BlankScene::Register(Color color) {
  World& world = World::Get();
  if (world.HasScene(PATH)) return;
  world.RegisterScene(std::string(PATH), [color](Scene&) {
    auto& camera = GameObject::Create("MainCamera").AddComponent<CameraComponent>();
    camera.Settings().clearColor = color;
  });
}
