#include "pickaxes/scripts/LookPowers.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/art/Art.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/SpectrumVisualizer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "pickaxes/scripts/SonoPickaxeScripts.h"
#include "presentation/particles/Emitters.h"

namespace {

/// The power's runner and its length; `breaksBlocks` gives it the plain power's every-hit break and boost.
void Base(GameObject& root, int seconds, bool breaksBlocks) {
  root.AddComponent<PickaxePower>();
  auto& duration = root.AddComponent<PickaxePowerObjectScript>();
  duration.DurationInSeconds = seconds;
  duration.instantBlockBreak = breaksBlocks;
}

SpriteRenderer& Picture(GameObject& object, std::string_view id, Vec2 size, int order) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get(id));
  sprite.SetSize(size);
  sprite.SetSortingOrder(order);
  return sprite;
}

/// Twenty seconds of music: the record spins up, flicking through its three labels, and settles on one; its beat
/// breaks the blocks while the bars leap along the foot of the wall.
void BuildSono(GameObject& root) {
  Base(root, 20, false);

  auto& trail = Emitters::AddQuiet(root, "MusicTrail", Vec3(0, 0, -0.3f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(trail, {.rate = 14,
                             .lifetime = {0.8f, 1.4f},
                             .speed = {0.4f, 1.0f},
                             .size = {0.08f, 0.18f},
                             .radius = 0.5f,
                             .spread = 60,
                             .colorMin = Color::Hex(0x55e0ff),
                             .colorMax = Color::Hex(0xff6ad5),
                             .gravity = -0.1f});
  trail.SetPlayOnStart(true);
  trail.Object().SetActive(false);

  auto& sparks = Emitters::AddQuiet(root, "SonoParticles", Vec3(0, 0, -0.4f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(sparks, {.rate = 40,
                              .lifetime = {0.5f, 1.0f},
                              .speed = {1.5f, 3.0f},
                              .size = {0.06f, 0.14f},
                              .radius = 0.8f,
                              .spread = 180,
                              .colorMin = Color::Hex(0xffe066),
                              .colorMax = Color::Hex(0xff6ad5)});
  sparks.SetPlayOnStart(true);
  sparks.Object().SetActive(false);

  // The turntable, low in front of the wall.
  GameObject& record = GameObject::Create("Record", &root);
  record.GetTransform().SetLocalPosition(Vec3(0, -2.4f, -1.2f));
  GameObject& disc = GameObject::Create("Disc", &record);
  Picture(disc, "pickaxe_looks/sono_record", Vec2(1.6f), 30);
  GameObject& label = GameObject::Create("Label", &disc);
  label.GetTransform().SetLocalPosition(Vec3(0, 0, -0.01f));
  auto& labelSprite = Picture(label, "pickaxe_looks/sono_label", Vec2(0.6f), 31);
  auto& script = record.AddComponent<SonoRecordScript>();
  script.recordRenderer = labelSprite;
  // Spins up over two seconds, flicking to another label every quarter of a second, and settles.
  auto spin = std::make_shared<Clip>();
  spin->name = "Spin";
  spin->tracks = {{"Disc", "rotation", Curve{{0, 0, Ease::InQuad}, {2.2f, -1440, Ease::OutQuad}, {2.5f, -1500}}}};
  for (int flick = 0; flick < 8; ++flick) spin->events.push_back({0.25f * static_cast<float>(flick), "Flick"});
  spin->events.push_back({2.5f, "Chosen"});
  auto& animator = record.AddComponent<Animator>();
  animator.AddState({"Rest", std::make_shared<Clip>(), 1, "", 0});
  animator.AddState({SonoPickaxeScript::RecordSpinState, spin, 1, "", 0});
  animator.OnEvent("Flick", {script, &SonoRecordScript::UpdateRandomTrack});
  animator.OnEvent("Chosen", {script, &SonoRecordScript::SetRandomTrackComplete});
  record.SetActive(false);

  // The bars, along the foot of the wall.
  GameObject& rhythm = GameObject::Create("Rhythm", &root);
  rhythm.GetTransform().SetLocalPosition(Vec3(-3.0f, -3.6f, -1.0f));
  auto& bars = rhythm.AddComponent<SpectrumVisualizer>();
  bars.SetBarCount(16);
  bars.SetBarSize(Vec2(0.3f, 1.6f));
  bars.SetGap(0.075f);
  bars.SetColors(Color::Hex(0x55e0ff), Color::Hex(0xff6ad5));
  bars.SetSortingOrder(29);
  rhythm.SetActive(false);
}

}  // namespace

void LookPowers::Register() { Resources::RegisterTemplate(Sono, &BuildSono); }
