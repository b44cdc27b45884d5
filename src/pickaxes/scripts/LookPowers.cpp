#include "pickaxes/scripts/LookPowers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/GestureRecognizer.h"
#include "engine/canvas/GestureView.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/SpectrumVisualizer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/Extensions.h"
#include "game/GameData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerGUI.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "pickaxes/power/PickaxePowerParticles.h"
#include "pickaxes/scripts/LookPickaxeScripts.h"
#include "pickaxes/scripts/PencilPickaxeScript.h"
#include "pickaxes/scripts/PowerSteps.h"
#include "pickaxes/scripts/ShowPickaxeScripts.h"
#include "pickaxes/scripts/SonoPickaxeScripts.h"
#include "presentation/helpers/GameHelpers.h"
#include "presentation/helpers/RelayHelpers.h"
#include "presentation/particles/Emitters.h"
#include "presentation/particles/ExplodeBlocks.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/UIMainCanvas.h"

namespace {

using PowerSteps::Base;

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
  record.GetTransform().SetLocalPosition(Vec3(-1.6f, -1.7f, -1.2f));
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
  rhythm.GetTransform().SetLocalPosition(Vec3(-2.55f, -3.6f, -1.0f));
  auto& bars = rhythm.AddComponent<SpectrumVisualizer>();
  bars.SetBarCount(14);
  bars.SetBarSize(Vec2(0.3f, 1.4f));
  bars.SetGap(0.075f);
  bars.SetColors(Color::Hex(0x55e0ff), Color::Hex(0xff6ad5));
  bars.SetSortingOrder(29);
  rhythm.SetActive(false);
}

/// Keeps the pencil's sheet over the wall: between the header with the power bar and the menu bar upright, the wall's
/// share sideways.
class PencilSheetLayout : public Component {
 protected:
  void LateUpdate() override {
    const Vec2 screen = Canvases::ScreenSize();
    const bool wide = screen.x > screen.y;
    RectTransform& rect = RectOf(Object());
    rect.SetAnchors(Vec2(wide ? Theme::LandscapeMenuShare : 0, 0), Vec2(1));
    RectTransformExtensions::SetLeftTopRightBottom(rect, Theme::Margin,
                                                   Theme::HeaderHeight + Theme::Margin + (wide ? 60 : 150),
                                                   Theme::Margin, (wide ? 0 : Theme::MenuBarHeight) + Theme::Margin);
  }
};

/// What each shape brings to life, by its name: a picture and what it is called.
struct ShownShape {
  const char* name;
  const char* picture;
};
constexpr ShownShape SHOWN[] = {{"Sun", "pickaxe_looks/pencil_sun"},
                                {"Mountain", "pickaxe_looks/pencil_mountain"},
                                {"Star", "pickaxe_looks/pencil_star"},
                                {"House", "pickaxe_looks/pencil_house"},
                                {"Lightning", "pickaxe_looks/pencil_bolt"},
                                {"Diamond", "pickaxe_looks/pencil_gem"},
                                {"Infinity", "pickaxe_looks/pencil_pearl"},
                                {"L", ""},
                                {"E", ""},
                                {"A", ""},
                                {"D", ""}};

PencilPickaxeScript* PencilOf(GameObject& root) { return root.GetComponent<PencilPickaxeScript>(); }

/// A touch too small to be a drawing, which costs no pencil.
bool IsTap(const GestureRecognizer& pad) {
  Vec2 low(1e9f), high(-1e9f);
  for (const GestureStroke& stroke : pad.Strokes()) {
    for (const Vec2& point : stroke) {
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
  }
  return high.x - low.x <= pad.MinimumSize() && high.y - low.y <= pad.MinimumSize();
}

/// Twenty seconds of drawing on a sheet over the wall. Each shape the pencil knows comes to life on the sheet; a
/// scribble it does not know costs one of three pencils, and with the last the sheet goes and the hits break blocks
/// for what is left of the power.
void BuildPencil(GameObject& root) {
  Base(root, 20, true);
  auto& power = *root.GetComponent<PickaxePower>();

  GameObject& board = kit::MakeCanvas("PencilPaper", UIHUDController::CanvasOrder + 1);
  board.SetParent(&root, false);
  GameObject& sheet = kit::MakePart(board, "Sheet");
  sheet.AddComponent<PencilSheetLayout>();
  auto column = kit::Column(sheet);
  column.Pad(0);
  column.Caption("PENCIL/Hint", Tone::Text);

  GameObject& padBack = kit::MakePart(column.Object(), "PadBack");
  kit::Fix(padBack, {-1, 200}, {1, 1});
  Image& paper = padBack.AddComponent<Image>();
  Theme::Paint(paper, Theme::Rounded(), Color(0.96f, 0.93f, 0.84f, 0.85f));
  GameObject& padObject = kit::MakePart(padBack, "Pad");
  RectOf(padObject).Fill();
  auto& pad = padObject.AddComponent<GestureRecognizer>();
  pad.SetColor(Color::Hex(0x2b2838));
  pad.SetInkWidth(10);

  // The last shape recognised, small in the top corner, and the objects the shapes bring to life in the middle.
  GameObject& viewerRoot = kit::MakePart(padBack, "ViewerRoot");
  RectOf(viewerRoot).Place(Vec2(1, 1), Vec2(70), Vec2(-45, -45));
  GameObject& viewerObject = kit::MakePart(viewerRoot, "Viewer");
  RectOf(viewerObject).Fill();
  auto& viewer = viewerObject.AddComponent<GestureView>();
  viewer.SetColor(Theme::Of(Tone::Runic));
  viewer.SetRaycastTarget(false);
  GameObject& shown = kit::MakePart(padBack, "Shown");
  RectOf(shown).Fill();
  for (const ShownShape& shape : SHOWN) {
    GameObject& object = kit::MakePart(shown, shape.name);
    RectOf(object).Place(Vec2(0.5f), Vec2(220, 200));
    auto stack = kit::Column(object);
    if (*shape.picture) {
      stack.Picture(shape.picture, 120).SetRaycastTarget(false);
    } else {
      stack.Title(kit::Literal(shape.name), Tone::Runic).SetRaycastTarget(false);
    }
    stack.Heading(std::string("PENCIL/") + shape.name, Tone::Text).SetRaycastTarget(false);
    object.SetActive(false);
  }
  // The shapes that pay, and the letters of the secret word, do so as they come to life.
  const auto onShown = [&root, &shown](const char* name, void (PencilPickaxeScript::*call)()) {
    GameObject* object = shown.Find(name);
    if (!object) return;
    object->AddComponent<GenericHelper>().OnEnabledCallback += {root, [&root, call] {
                                                                  if (PencilPickaxeScript* pencil = PencilOf(root))
                                                                    (pencil->*call)();
                                                                }};
  };
  onShown("Diamond", &PencilPickaxeScript::RedeemRunic);
  onShown("Infinity", &PencilPickaxeScript::RedeemEnderPearls);
  for (const char* letter : {"L", "E", "A", "D"}) onShown(letter, &PencilPickaxeScript::DisplayLetterConfirmed);

  auto strokes = column.Row();
  strokes.Object().SetName("Strokes");
  for (int i = 0; i < PencilPickaxeScript::Strokes; ++i) {
    strokes.Picture("boss_paper/pencil", 48).SetRaycastTarget(false);
  }
  board.SetActive(false);

  const auto closeSheet = [&root, &board] {
    board.SetActive(false);
    if (PencilPickaxeScript* pencil = PencilOf(root)) pencil->SetPaperShader(false);
  };
  pad.OnRecognized += {root, [&root, &pad](const GestureMatch& match) {
                         PencilPickaxeScript* pencil = PencilOf(root);
                         if (!pencil) return;
                         pencil->OnRecognitionResult(match);
                         if (match.Matched() || IsTap(pad)) return;
                         Sounds::Play("paper_miss");
                         pencil->StrikeOnePencilStroke();
                         if (pencil->StrokesRemain == 0) pencil->OnPaperEnd();
                       }};
  power.OnPickaxePowerStart += {root, [&root, &board, closeSheet] {
                                  PencilPickaxeScript* pencil = PencilOf(root);
                                  if (!pencil) return;
                                  board.SetActive(true);
                                  pencil->OnStartPower();
                                  pencil->RestoreAllStrokeImages();
                                  pencil->SetPaperShader(true);
                                  pencil->OnRecognitionSuccess += {root, [] { Sounds::Play("paper_cut"); }};
                                  pencil->OnPaperEnd += {root, closeSheet};
                                  pencil->OnEndPickaxePower +=
                                      {root, [] {
                                         PickaxePowerController::CurrentDuration = 0;
                                         if (PickaxePowerGUI* bar = PickaxePowerGUI::Instance())
                                           bar->RefreshDurationAnimation();
                                       }};
                                }};
  power.OnPickaxePowerEnd += {root, [&root, closeSheet] {
                                closeSheet();
                                if (PencilPickaxeScript* pencil = PencilOf(root)) {
                                  pencil->OnEndPower();
                                  pencil->OnRecognitionSuccess.Clear();
                                  pencil->OnPaperEnd.Clear();
                                  pencil->OnEndPickaxePower.Clear();
                                }
                              }};
}

/// Fifteen seconds in which a rainbow sweeps from side to side behind the pickaxe, narrowing as the power runs out;
/// every hit breaks its block.
void BuildRainbow(GameObject& root) {
  Base(root, 15, true);
  root.GetTransform().SetLocalScale(Vec3(0, 1, 1));
  GameObject& arc = GameObject::Create("Rainbow", &root);
  arc.GetTransform().SetLocalPosition(Vec3(0, 1.2f, 1.5f));
  Picture(arc, "pickaxe_looks/rainbow_arc", Vec2(1, 3.2f), 5);
}

/// Ten seconds behind a shield of rocks that spins round the pickaxe; every tap throws a piece of it, and every hit
/// breaks its block.
void BuildRockShield(GameObject& root) {
  Base(root, 10, true);
  GameObject& shield = GameObject::Create("SpinningShield", &root);
  shield.GetTransform().SetLocalPosition(Vec3(-1.9f, 2.9f, -0.6f));
  constexpr int ROCKS = 6;
  for (int i = 0; i < ROCKS; ++i) {
    GameObject& rock = GameObject::Create("Rock" + std::to_string(i), &shield);
    const float turn = 2 * 3.14159265f * static_cast<float>(i) / ROCKS;
    rock.GetTransform().SetLocalPosition(Vec3(1.3f * std::cos(turn), 1.3f * std::sin(turn), 0));
    Picture(rock, "pickaxe_looks/shield_rock", Vec2(0.6f), 25);
  }
  auto spin = std::make_shared<Clip>();
  spin->name = "Spin";
  spin->loop = true;
  spin->tracks = {{"", "rotation", Curve{{0, 0, Ease::Linear}, {1.2f, -360}}}};
  shield.AddComponent<Animator>().AddState({"Spin", spin, 1, "", 0});
  shield.SetActive(false);
  auto& dust =
      Emitters::AddQuiet(root, "ShieldParticles", Vec3(-1.9f, 2.9f, -0.7f), Emitters::SoftDot("Particles/Alpha"));
  Emitters::SetSpray(dust, {.rate = 30,
                            .lifetime = {0.4f, 0.8f},
                            .speed = {0.5f, 1.5f},
                            .size = {0.06f, 0.14f},
                            .radius = 1.5f,
                            .spread = 180,
                            .colorMin = Color::Hex(0x6b5e52),
                            .colorMax = Color::Hex(0xb8a48c),
                            .gravity = 0.3f});
  dust.SetPlayOnStart(true);
  dust.Object().SetActive(false);
}

/// A rock thrown off the shield, in front of the wall.
void BuildShieldPiece(GameObject& root) {
  root.AddComponent<RockShieldPiece>();
  GameObject& rock = GameObject::Create("Rock", &root);
  rock.GetTransform().SetLocalPosition(Vec3(0, 0, -1.5f));
  Picture(rock, "pickaxe_looks/shield_rock", Vec2(0.7f), 26);
}

/// The blocks each of the pinata's three bursts knocks off the wall, and the moment before they start to fall.
constexpr int32_t PINATA_HAUL[] = {4, 8, 16};
constexpr float PINATA_FUSE = 0.3f;

/// Ten seconds in which every hit breaks its block and counts toward the pinata: at ten, twenty-five and fifty hits
/// it bursts, each time with more sweets and a bigger run of blocks tumbling off the wall after them.
void BuildPinata(GameObject& root) {
  Base(root, 10);
  auto& power = *root.GetComponent<PickaxePower>();
  // Every hit breaks its block for exactly as long as the pinata hangs there.
  GameObject& smashing = GameObject::Create("Smashing", &root);
  smashing.SetActive(false);
  smashing.AddComponent<InstantBlockBreakHelper>().pickaxeDataToUse = PickaxeData::PinataPickaxe();
  power.OnPickaxePowerStart += {root, [&smashing] { smashing.SetActive(true); }};
  power.OnPickaxePowerEnd += {root, [&smashing] { smashing.SetActive(false); }};
  const auto burst = [&root](const char* name, int count, float speed) -> ParticleEmitter& {
    auto& sweets = Emitters::AddQuiet(root, name, Vec3(0, 0.8f, -0.6f), Emitters::SoftDot("Particles/Alpha"));
    Emitters::SetSpray(sweets, {.burst = count,
                                .lifetime = {0.8f, 1.4f},
                                .speed = {speed * 0.5f, speed},
                                .size = {0.08f, 0.18f},
                                .spread = 80,
                                .colorMin = Color::Hex(0xff4fa3),
                                .colorMax = Color::Hex(0x4fe3ff),
                                .gravity = 1});
    return sweets;
  };
  ParticleEmitter& small = burst("SweetsSmall", 20, 3);
  ParticleEmitter& medium = burst("SweetsMedium", 45, 4.5f);
  ParticleEmitter& large = burst("SweetsLarge", 90, 6);
  const auto pinata = [&root] { return root.GetComponent<PinataPickaxeScript>(); };
  power.OnPickaxePowerStart += {root, [&root, pinata, &small, &medium, &large] {
                                  PinataPickaxeScript* script = pinata();
                                  if (!script) return;
                                  script->ResetPinataHitCounts();
                                  script->pinataHit1.Clear();
                                  script->pinataHit2.Clear();
                                  script->pinataHit3.Clear();
                                  script->pinataHit1 += {root, [&small] {
                                                           small.Play();
                                                           Sounds::Play("pinata_pop_small");
                                                           ExplodeBlocks::Spawn(PINATA_HAUL[0], PINATA_FUSE);
                                                         }};
                                  script->pinataHit2 += {root, [&medium] {
                                                           medium.Play();
                                                           Sounds::Play("pinata_pop_medium");
                                                           ExplodeBlocks::Spawn(PINATA_HAUL[1], PINATA_FUSE);
                                                         }};
                                  script->pinataHit3 += {root, [&large] {
                                                           large.Play();
                                                           Sounds::Play("pinata_pop_large");
                                                           ExplodeBlocks::Spawn(PINATA_HAUL[2], PINATA_FUSE);
                                                         }};
                                }};
  // Every hit of the power, a tap or a swing, strikes the pinata.
  auto& hits = root.AddComponent<TouchPickHelper>();
  hits.OnTouchSwingHit += {root, [pinata] {
                             if (PinataPickaxeScript* script = pinata()) script->HitPinataPickaxe();
                           }};
  power.OnPickaxePowerStart += {hits, &TouchPickHelper::StartListening};
  power.OnPickaxePowerEnd += {hits, &TouchPickHelper::StopListening};
}

/// A night sky closing in on the view from its edges, under the menus, for the fireworks to burst in.
void BuildFireworkCamera(GameObject& root) {
  GameObject& canvas = kit::MakeCanvas("FireworkNight", UIMainCanvas::BackgroundOrder - 1);
  canvas.SetParent(&root, false);
  constexpr int SIZE = 64;
  Bitmap night(SIZE, SIZE);
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / SIZE * 2 - 1, v = (static_cast<float>(y) + 0.5f) / SIZE * 2 - 1;
      const float reach = std::clamp((std::sqrt(u * u + v * v) - 0.35f) / 0.9f, 0.0f, 1.0f);
      night.At(x, y) = Color::Hex(0x060a24).WithAlpha(0.85f * reach * reach * (3 - 2 * reach)).ToPixel();
    }
  }
  GameObject& sky = kit::MakePart(canvas, "Sky");
  RectTransform& rect = RectOf(sky);
  rect.SetAnchors(Vec2(0), Vec2(1));
  rect.SetSizeDelta(Vec2(0));
  Image& image = sky.AddComponent<Image>();
  image.SetSprite(std::make_shared<Sprite>(Sprite{
      .texture = std::make_shared<Texture>(std::move(night), Texture::Filter::Linear), .area = {0, 0, SIZE, SIZE}}));
  image.SetRaycastTarget(false);
}

/// Fine dark scan lines over the whole view, as on an old television.
void BuildRetroCameraEffect(GameObject& root) {
  GameObject& canvas = kit::MakeCanvas("RetroScanLines", UIHUDController::CanvasOrder + 2);
  canvas.SetParent(&root, false);
  constexpr int LINES = 160;
  for (int line = 0; line < LINES; ++line) {
    GameObject& band = kit::MakePart(canvas, "Line");
    RectTransform& rect = RectOf(band);
    const float at = (static_cast<float>(line) + 0.5f) / LINES;
    rect.SetAnchors(Vec2(0, at), Vec2(1, at));
    rect.SetSizeDelta(Vec2(0, 1.5f));
    Image& image = band.AddComponent<Image>();
    image.SetColor(Color(0, 0, 0, 0.22f));
    image.SetRaycastTarget(false);
  }
}

/// Ten seconds with the hammer raised high and burning while embers rain down the wall; every hit breaks its block.
void BuildFlameHammer(GameObject& root) {
  Base(root, 10, true);
  BuildPowerFlames(root);
  auto& embers = Emitters::AddQuiet(root, "FireRain", Vec3(0, 5, -0.8f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(embers, {.rate = 60,
                              .lifetime = {1.2f, 2.0f},
                              .speed = {0.5f, 1.5f},
                              .size = {0.06f, 0.16f},
                              .radius = 3,
                              .spread = 20,
                              .colorMin = Color::Hex(0xff7a1f),
                              .colorMax = Color::Hex(0xffd23f),
                              .gravity = 0.35f});
  embers.System().settings.direction = Vec3(0, -1, 0);
}

/// A firework going off: a ring of coloured sparks that fall and fade.
void BuildFireworkBurst(GameObject& root) {
  auto& sparks = Emitters::AddQuiet(root, "Sparks", Vec3(0), Emitters::SoftDot("Particles/Additive"));
  const Color colours[] = {Color::Hex(0xff4f6d), Color::Hex(0x4fe3ff), Color::Hex(0xffe066), Color::Hex(0x9dff4f)};
  const Color colour = colours[Chance::Cosmetic().Range(0, 4)];
  Emitters::SetSpray(sparks, {.burst = 70,
                              .lifetime = {0.8f, 1.4f},
                              .speed = {2.5f, 3.5f},
                              .size = {0.06f, 0.12f},
                              .spread = 180,
                              .colorMin = colour,
                              .colorMax = Color::White,
                              .gravity = 0.25f});
  sparks.SetPlayOnStart(true);
}

/// A rocket standing ready below the view, to rise into place.
void BuildFireworkRocket(GameObject& root) {
  root.GetTransform().SetPosition(Vec3(0, -6, -1.2f));
  root.AddComponent<FireworkObjectScript>();
  GameObject& rocket = GameObject::Create("Rocket", &root);
  rocket.GetTransform().SetLocalEulerAngles(Vec3(0, 0, 45));
  Picture(rocket, "pickaxe_looks/firework_rocket", Vec2(0.8f), 24);
}

}  // namespace

void LookPowers::Register() {
  Resources::RegisterTemplate(FlameHammer, &BuildFlameHammer);
  Resources::RegisterTemplate(FireworkEffectScript::BurstTemplate, &BuildFireworkBurst);
  Resources::RegisterTemplate(FireworkEffectScript::RocketTemplate, &BuildFireworkRocket);
  Resources::RegisterTemplate(FireworkEffectScript::CameraTemplate, &BuildFireworkCamera);
  Resources::RegisterTemplate(Sono, &BuildSono);
  Resources::RegisterTemplate(Pencil, &BuildPencil);
  Resources::RegisterTemplate(Rainbow, &BuildRainbow);
  Resources::RegisterTemplate(RockShield, &BuildRockShield);
  Resources::RegisterTemplate(Pinata, &BuildPinata);
  Resources::RegisterTemplate(RockShieldPickaxeScript::ShieldPieceTemplate, &BuildShieldPiece);
  Resources::RegisterTemplate(RetroPickaxeScript::CameraEffectTemplate, &BuildRetroCameraEffect);
}
