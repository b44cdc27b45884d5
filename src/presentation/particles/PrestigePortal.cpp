/*
 * Builds the two particle children of the prestige effect, a pearl that is active from the start
 * and a portal that is left inactive. The portal's reference goes into the script, which switches
 * it on once the pearl's clip has ended.
 */
#include "presentation/particles/PrestigePortal.h"

#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "presentation/helpers/ColorHelpers.h"
#include "presentation/particles/Emitters.h"
#include "presentation/particles/PrestigeEffect.h"

/// A violet pearl that swells and glows before the portal opens.
void BuildPrestigePearl(GameObject& root) {
  GameObject& pearl = GameObject::Create("Pearl", &root);
  auto& glow = pearl.AddComponent<ParticleEmitter>();
  glow.SetSharedMaterial(Emitters::SoftDot("Particles/Additive"));
  ParticleSettings& settings = glow.System().settings;
  settings.rateOverTime = 60;
  settings.lifetime = {0.4f, 0.8f};
  settings.startSpeed = {0.1f, 0.4f};
  settings.startSize = {0.3f, 0.6f};
  settings.spread = 180;
  settings.startColorMin = Color::Hex(0xb678ff);
  settings.startColorMax = Color::Hex(0xf6f1e4);
  settings.colorOverLifetime.keys = {{0, Color::White}, {1, Color::Clear}};
}

/// A ring of sparks drawn inward, spinning.
void BuildPrestigePortal(GameObject& root, PrestigeEffectScript& script) {
  GameObject& portal = GameObject::Create("Portal", &root);
  auto& swirl = portal.AddComponent<ParticleEmitter>();
  // The emitter and the colour tween below hold this same material, which is how the changing hue
  // reaches the sparks.
  const auto light = std::make_shared<Material>("Particles/Additive");
  swirl.SetSharedMaterial(light);
  ParticleSettings& settings = swirl.System().settings;
  settings.rateOverTime = 400;
  // At 400 a second and one second of life at most, about 400 sparks live at once, so the cap
  // leaves room to spare.
  settings.maxParticles = 800;
  settings.lifetime = {0.6f, 1.0f};
  settings.radius = 2.2f;
  // Negative speed moves sparks towards the centre: between 1.2 units (2.0 for 0.6 seconds) and
  // 3.5 units.
  settings.startSpeed = {-3.5f, -2.0f};
  settings.spread = 180;
  settings.startSize = {0.08f, 0.22f};
  settings.rotationSpeed = {-360, 360};
  // Pale sparks, coloured by their material, which runs from blue through violet to white while the portal is open.
  settings.startColorMin = Color::Hex(0xd8e8ff);
  settings.startColorMax = Color::White;
  settings.colorOverLifetime.keys = {{0, Color::Clear}, {0.2f, Color::White}, {1, Color::Clear}};
  auto& hue = portal.AddComponent<ColorOverTimeMaterial>();
  hue.MaterialInstance = light;
  hue.ColorsToTweenThrough = {Color::Hex(0x4db8ff), Color::Hex(0xb678ff), Color::Hex(0xf6f1e4)};
  hue.ColorChangeRate = 0.5f;
  portal.SetActive(false);
  script.portalEffect = portal;
}
