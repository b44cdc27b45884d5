/*
 * Gives a drill its pictures, particles and sounds and keeps the last two in step with its state.
 * BuildDrillLook puts the parts together once; from then on Update compares the drill's state with
 * the `drilling` flag and calls StartDrilling or StopDrilling only when they differ. The effects
 * are therefore switched once per change and not restarted every frame.
 */
#include "presentation/drill/DrillLook.h"

#include <memory>

#include "abilities/kinds/Drill.h"
#include "engine/art/Art.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "presentation/Quality.h"
#include "presentation/audio/AudioBehaviours.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/particles/Emitters.h"

void DrillLook::Update() {
  // A drill that is missing or gone counts as not running, so losing it mid-run still leads to
  // StopDrilling.
  const bool running = drill && drill->CurrentDrillState == DrillState::Running;
  if (running && !drilling) StartDrilling();
  if (!running && drilling) StopDrilling();
}

void DrillLook::StartDrilling() {
  drilling = true;
  const int quality = GraphicsQuality();
  // The lowest quality leaves out the sparks but keeps the steam and the sound.
  if (sparks && quality > 0) sparks->Play();
  if (steam) steam->Play();
  if (sound) sound->PlayerInterruptableAudioLoop(AudioManager::ClipOrNone("drill_loop"));
}

void DrillLook::StopDrilling() {
  drilling = false;
  // Stopped without asking the quality, which may have changed since the run began.
  if (sparks) sparks->Stop();
  if (steam) {
    steam->Stop();
    if (GraphicsQuality() > 0) steam->Emit(12);
  }
  if (sound) sound->StopInterruptableAudio();
  if (hiss) hiss->PlayAudioAtTransform("drill_hiss");
}

namespace {

SpriteRenderer& SpritePicture(GameObject& object, std::string_view id, Vec2 size, int order) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get(id));
  sprite.SetSize(size);
  sprite.SetSortingOrder(order);
  return sprite;
}

void SparkSettings(ParticleSettings& spark) {
  Emitters::SetSpray(spark, {.rate = 40,
                             .lifetime = {0.25f, 0.5f},
                             .speed = {3, 6},
                             .size = {0.04f, 0.1f},
                             .radius = 0.3f,
                             .spread = 70,
                             .colorMin = Color::Hex(0xffc83d),
                             .gravity = 1});
  spark.colorOverLifetime.keys = {{0, Color::White}, {1, Color::Hex(0xff5a1f, 0)}};
}

void SteamSettings(ParticleSettings& steam) {
  // Quality is read once, as the look is built, so a later change does not alter this drill's
  // steam rate; StopDrilling reads it afresh for its closing burst.
  Emitters::SetSpray(steam, {.rate = GraphicsQuality() >= 2 ? 12.0f : 6.0f,
                             .lifetime = {0.8f, 1.4f},
                             .speed = {0.4f, 1},
                             .size = {0.3f, 0.6f},
                             .radius = 0.2f,
                             .spread = 35,
                             .colorMin = Color::Hex(0xf6f1e4, 0.45f),
                             .colorMax = Color::Hex(0xaaa4c8, 0.3f)});
  // The curve climbs from 0.6 to 1.8, so a puff ends at three times the size it began with.
  steam.sizeOverLifetime.keys = {{0, 0.6f}, {1, 1.8f}};
}

}  // namespace

void BuildDrillLook(GameObject& root, GameObject& body, GameObject& head) {
  SpritePicture(body, "effects/drill_body", {1.4f, 1.6f}, 12);
  head.GetTransform().SetLocalPosition({0, 0.42f, -0.05f});
  SpritePicture(head, "effects/drill_head", {1.1f, 1.1f}, 13);
  auto& look = root.AddComponent<DrillLook>();
  look.sparks = Emitters::AddQuiet(body, "Sparks", {0, 0.9f, -0.1f}, std::make_shared<Material>("Particles/Additive"));
  SparkSettings(look.sparks->System().settings);
  look.steam = Emitters::AddQuiet(body, "Steam", {0.55f, -0.2f, -0.05f}, Emitters::SoftDot("Particles/Alpha"));
  SteamSettings(look.steam->System().settings);
  // The drill component has to be on `root` before this runs; otherwise `drill` is left empty and,
  // until something sets it, the effects do not start.
  if (auto* drill = root.GetComponent<DrillObject>()) look.drill = *drill;
  // Its sources go back with it, so a drill removed mid-run leaves no grinding behind.
  auto& sound = root.AddComponent<AudioDelayPlay>();
  sound.AudioClipToPlay = AudioManager::ClipOrNone("drill_startup");
  look.sound = sound;
  look.hiss = root.AddComponent<AudioHelper>();
}
