/*
 * Keeps a pickaxe template's look in step with the equipped pickaxe: one component drives the glow
 * of its materials, the other picks which parts show. Both refresh once at start and then on the
 * controller's events, which they leave again on destruction. Only the glow's strength is written
 * frame by frame; its colour changes on an event.
 */
#include "pickaxes/effects/PickaxeLevelObjects.h"

#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "pickaxes/PickaxeController.h"
#include "ui/legacy/mainGUI.h"

namespace {

const PickaxeData* Equipped() { return PickaxeController::ActivePickaxe(); }

}  // namespace

void PickaxeGlowScript::Start() {
  // Update writes the strength only while the glow is on, so a pickaxe without glow needs this
  // zero to start dark.
  SetTextureFloatStrength(0);
  SetTextureColorGlow();
  if (PickaxeController::IsAlive()) {
    const Ref<PickaxeController> controller = PickaxeController::Instance();
    controller->PickaxeUpgraded += {this, &PickaxeGlowScript::CheckTextureUpdate};
    controller->PickaxeSwitched += {this, &PickaxeGlowScript::CheckTextureUpdate};
  }
  // The events report later changes only, so the pickaxe already equipped is read here.
  CheckTextureUpdate();
}

void PickaxeGlowScript::OnDestroy() {
  if (!PickaxeController::IsAlive()) return;
  const Ref<PickaxeController> controller = PickaxeController::Instance();
  controller->PickaxeUpgraded -= {this, &PickaxeGlowScript::CheckTextureUpdate};
  controller->PickaxeSwitched -= {this, &PickaxeGlowScript::CheckTextureUpdate};
}

void PickaxeGlowScript::CheckTextureUpdate() {
  const PickaxeData* pickaxe = Equipped();
  if (!pickaxe) return;
  colorGlow = PickaxeController::GetGlowColor(*pickaxe);
  SetTextureColorGlow();
  glowEnabled = PickaxeController::HasGlow(*pickaxe);
}

void PickaxeGlowScript::Update() {
  // When the glow turns off the strength keeps its last value, as the templates expect.
  if (glowEnabled && ResourceManager::mainGUI) SetTextureFloatStrength(ResourceManager::mainGUI->GlowAlphaLerp());
}

void PickaxeGlowScript::SetTextureColorGlow() {
  for (const Ref<MeshRenderer>& renderer : baseRenderers) {
    // The material is shared, so the colour reaches whatever else draws with it.
    if (renderer && renderer->SharedMaterial()) renderer->SharedMaterial()->SetColor(textureColorName, colorGlow);
  }
}

void PickaxeGlowScript::SetTextureFloatStrength(float strength) {
  for (const Ref<MeshRenderer>& renderer : baseRenderers) {
    if (renderer && renderer->SharedMaterial()) renderer->SharedMaterial()->SetFloat(textureStrengthName, strength);
  }
}

void PickaxeLevelGameObjectHelper::Start() {
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded += {this, &PickaxeLevelGameObjectHelper::UpdateLevelGameObjects};
  }
  UpdateLevelGameObjects();
}

void PickaxeLevelGameObjectHelper::OnDestroy() {
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded -= {this, &PickaxeLevelGameObjectHelper::UpdateLevelGameObjects};
  }
}

void PickaxeLevelGameObjectHelper::UpdateLevelGameObjects() {
  const PickaxeData* pickaxe = Equipped();
  if (!pickaxe) return;
  // Level 10 wraps to picture level 1, so parts are needed for nine levels at most.
  ShowLevel(PickaxeController::GetWrapAroundLevelForGlow(PickaxeController::GetLevel(*pickaxe)));
}

void PickaxeLevelGameObjectHelper::ShowLevel(int32_t pictureLevel) {
  if (LevelGameObjectDefinitions.empty()) return;
  // The fallback: with parts for 1, 4 and 7 and picture level 5, the loop switches all three off
  // and the line after it brings the part for 1 back. Parts that share the matching level all stay
  // on.
  const LevelToGameObject* shown = &LevelGameObjectDefinitions.front();
  for (const LevelToGameObject& definition : LevelGameObjectDefinitions) {
    if (!definition.GameObjectInstance) continue;
    const bool matches = definition.Level == pictureLevel;
    definition.GameObjectInstance->SetActive(matches);
    if (matches) shown = &definition;
  }
  if (shown->GameObjectInstance) shown->GameObjectInstance->SetActive(true);
}
