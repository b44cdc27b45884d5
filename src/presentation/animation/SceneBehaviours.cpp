/*
 * Holds scene effects that run by themselves once their component is enabled: gravity, the dark
 * veil, the teaser figure, weather with its splashes, and a swaying picture. The veil is a clip on
 * the interface camera, built once and played on demand. The teaser is a chain of steps in which
 * each one picks the next, through two member pointers run by Update and OnGUI and through timed
 * routines. Weather sets up its emitter at the start, while splashes answer that emitter's
 * collision event. The swaying picture compares its fields with those last applied and rebuilds
 * when they differ.
 */
#include "presentation/animation/SceneBehaviours.h"

#include <algorithm>
#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Gui.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/Material.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "game/GameData.h"
#include "presentation/animation/AnimationHelper.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/camera/CameraController.h"
#include "presentation/helpers/GameHelpers.h"
#include "ui/kit/Theme.h"

// Writes into the shared game data, and nothing here puts the old value back when the component
// goes. The field is set before UpdateGravity so that the update can see it.
void GravityModifier::Start() {
  if (!GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  (IsBiomeGravity ? game.CurrentBiomeGravity : game.CurrentPickaxeGravity) = GravityModifierValue;
  game.UpdateGravity();
}

// Relies on AddIntroTo having given the same camera its AnimationHelper and the state named
// INTRO_CLIP; without a camera or helper nothing happens.
void DarkMatterEffectHelper::StartEffect() {
  CameraComponent* camera = CameraController::GetCameraOfType(CameraController::CameraType::UI);
  if (!camera) return;
  if (auto* helper = camera->Object().GetComponent<AnimationHelper>()) helper->PlayAnimation(INTRO_CLIP);
}

namespace {

/// Over the world and its flashes, under the HUD and every menu.
constexpr int DARK_VOID_ORDER = -6;
/// How dark the veil gets at its deepest.
constexpr float DARK_VOID_ALPHA = 0.9f;
/// Seconds: the dark rises, holds, and has lifted.
constexpr float DARK_VOID_RISEN = 0.35f, DARK_VOID_HELD = 1.1f, DARK_VOID_LIFTED = 2.6f;

}  // namespace

void DarkMatterEffectHelper::AddIntroTo(GameObject& uiCamera) {
  GameObject& veil = GameObject::Create("DarkVoid", &uiCamera);
  veil.AddComponent<Canvas>().SetSortingOrder(DARK_VOID_ORDER);
  veil.AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
  // Only a look: taps go through it to the wall.
  auto& fade = veil.AddComponent<CanvasGroup>();
  // Starts clear, since the clip raises the alpha from 0.
  fade.SetAlpha(0);
  fade.SetBlocksRaycasts(false);
  GameObject& cover = GameObject::Create("Cover", &veil);
  cover.AddComponent<RectTransform>().Fill();
  auto& dark = cover.AddComponent<Image>();
  dark.SetColor(Color::Hex(0x0b0614));
  dark.SetRaycastTarget(false);
  // Hidden between arrivals, so that no frame walks it while it shows nothing.
  veil.SetActive(false);

  // The veil's fade is the canvas alpha, which the kit gives the clips.
  Theme::RegisterAnimatedProperties();
  auto intro = std::make_shared<Clip>();
  intro->name = INTRO_CLIP;
  // The tracks find the veil by its object name, so "DarkVoid" has to match the name given above.
  // The alpha climbs to 0.9 by 0.35 s, stays until 1.1 s and is back at 0 at 2.6 s. The active
  // track switches the hidden veil on at time 0 and holds it at 1 until 2.59 s, so that it is not
  // switched off before the fade is over.
  intro->tracks = {
      {"DarkVoid", "alpha",
       Curve{{0, 0, Ease::OutQuad},
             {DARK_VOID_RISEN, DARK_VOID_ALPHA},
             {DARK_VOID_HELD, DARK_VOID_ALPHA, Ease::InOutSine},
             {DARK_VOID_LIFTED, 0}}},
      {"DarkVoid", "active",
       Curve{{0, 1, Ease::Linear}, {DARK_VOID_LIFTED - 0.01f, 1, Ease::Linear}, {DARK_VOID_LIFTED, 0}}},
  };
  // The animator sits on the camera and not on the veil, which is inactive between plays. The
  // helper is given no animator and takes the one on its own object as it awakes, so the animator
  // is added first.
  auto& animator = uiCamera.AddComponent<Animator>();
  animator.AddState({"Idle", std::make_shared<Clip>(Clip{.name = "Idle"})});
  animator.AddState({INTRO_CLIP, intro});
  uiCamera.AddComponent<AnimationHelper>();
}

namespace {

/// The figure is drawn over every older-layer part but the topmost popups.
constexpr int TEASER_GUI_DEPTH = 7;
/// Below this brightness the dark has fallen and the sound rises.
constexpr float DARK_ENOUGH = 0.2f;

/// The part of the window the figure stands in: all of it upright, the wall's side beside the menus when turned, and
/// never wider than an upright phone of that height, so that a wide window does not blow the figure up.
Rect FigureStage(Vec2 screen) {
  const float left = Input::IsLandscape() ? screen.x * Theme::LandscapeMenuShare : 0;
  // A 1920 x 1080 window allows at most 1080 * 9 / 16 = 607.5 pixels; a 1080 x 2400 one would
  // allow 1350 and so keeps its full 1080. What is left over is split evenly on both sides.
  const float width = std::min(screen.x - left, screen.y * 9 / 16);
  return {left + (screen.x - left - width) / 2, 0, width, screen.y};
}

}  // namespace

// Resets the whole sequence, so enabling the teaser again plays it from the dimming on.
void VexmoorTeaser::OnEnable() {
  LightComponent* light = MainLight();
  if (light) restIntensity = light->Settings().intensity;
  // The master's starting brightness wins over the one just read, which may be a value halfway
  // through a fade. Both are taken before the light is set to 1 below, or that 1 would be what
  // comes back.
  if (const Ref<MasterLightScript> master = MasterLightScript::Instance)
    restIntensity = master->defaultNonShadowIntensity;
  if (light) light->Settings().intensity = 1;
  State = &VexmoorTeaser::DimLight;
  GUIState = nullptr;
  const Vec2 screen = Canvases::ScreenSize();
  const Rect stage = FigureStage(screen);
  // On a 1080 x 1920 stage the figure is 810 x 1620 with 135 pixels free on each side. It waits
  // with its top at 2160, 240 below the edge, and comes to rest with its top at 576, so its lowest
  // 276 pixels stay off the screen.
  cWidth = stage.width * 0.75f;
  cHeight = cWidth * 2;
  // Waiting below the bottom edge.
  rectPos = {stage.x + stage.width * 0.125f, screen.y * 0.125f + screen.y, cWidth, cHeight};
  activeTexture = VexmoorBlackTexture;
  restDes = {rectPos.x, screen.y * 0.3f};
}

// Restoring here covers both ways out, the object being destroyed and the teaser merely being
// switched off.
void VexmoorTeaser::OnDisable() { RestoreLight(); }

void VexmoorTeaser::RestoreAndThenDestroyThis() { Destroy(Object()); }

void VexmoorTeaser::RestoreLight() const {
  if (LightComponent* light = MainLight()) light->Settings().intensity = restIntensity;
}

void VexmoorTeaser::Update() {
  if (State) (this->*State)();
}

// Draws before running the step, so a step that changes the picture or place shows from the next
// pass.
void VexmoorTeaser::OnGUI() {
  if (activeTexture) {
    Gui::SetDepth(TEASER_GUI_DEPTH);
    Gui::DrawTexture(rectPos, *activeTexture);
  }
  if (GUIState) (this->*GUIState)();
}

// Takes a share of the remaining brightness each frame: at speed 1.5 and 60 frames a second that
// is 2.5 %, about 1.1 s from 1 down to 0.2. Such an approach only creeps towards 0, so the step
// ends at DARK_ENOUGH and the light stays where it was then. Without a light the sequence moves on
// at once.
void VexmoorTeaser::DimLight() {
  LightComponent* light = MainLight();
  if (!light) {
    State = &VexmoorTeaser::IntroParticleSystem;
    return;
  }
  float& intensity = light->Settings().intensity;
  // The share is held between 0 and 1, so one long frame lands on lowIntensity and does not
  // overshoot it.
  intensity +=
      (lowIntensity - intensity) * std::min(1.0f, std::max(0.0f, fadeSpeed * static_cast<float>(Time::DeltaTime())));
  if (intensity <= DARK_ENOUGH) State = &VexmoorTeaser::IntroParticleSystem;
}

void VexmoorTeaser::IntroParticleSystem() {
  AudioManager::Play(SFX_ParticleSystemEntrance, 0);
  // Cleared so that Update does not play the sound and start the wait again on the next frame;
  // from here the routine carries the sequence on.
  State = nullptr;
  StartRoutine(WaitThenExecute(15, &VexmoorTeaser::IntroVexmoor));
}

void VexmoorTeaser::IntroVexmoor() {
  AudioManager::Play(SFX_VexmoorDramatic, 0.25f);
  GUIState = &VexmoorTeaser::AnimateVexmoorIn;
}

// Must run for one pass only, which the change of GUIState ensures; otherwise every pass would add
// another tween and eight more flashes. The slide is over at 0.15 + 0.06 = 0.21 s, before the
// first flash at 0.35 s.
void VexmoorTeaser::AnimateVexmoorIn() {
  Tweens::Value<Vec2>(
      *this, [this] { return rectPos.Min(); }, [this](Vec2 at) { rectPos.x = at.x, rectPos.y = at.y; }, restDes, 0.06)
      .Delay(0.15)
      .Ease(Ease::OutQuad);
  GUIState = &VexmoorTeaser::ButtonVexmoor;
  // Two bursts of flicker; an even number of toggles from the shadow ends on the shadow.
  for (const double at : {0.35, 0.4, 0.45, 0.5, 2.35, 2.4, 2.45, 2.5}) {
    StartRoutine(WaitThenExecute(at, &VexmoorTeaser::FlashVexmoor));
  }
}

void VexmoorTeaser::FlashVexmoor() {
  activeTexture = activeTexture == VexmoorRegularTexture ? VexmoorBlackTexture : VexmoorRegularTexture;
}

void VexmoorTeaser::ButtonVexmoor() {
  // Tests the same rectangle that is drawn, so the tap area follows the figure while it slides,
  // and a tap counts only while this step is the current one.
  if (Gui::Button(rectPos)) GUIState = &VexmoorTeaser::AnimateVexmoorOut;
}

// Slides back to the height it waited at, 1.125 screen heights down, and takes 0.15 + 0.25 = 0.4 s
// in all.
void VexmoorTeaser::AnimateVexmoorOut() {
  const float bottom = Canvases::ScreenSize().y;
  Tweens::Value<Vec2>(
      *this, [this] { return rectPos.Min(); }, [this](Vec2 at) { rectPos.x = at.x, rectPos.y = at.y; },
      Vec2(restDes.x, bottom * 1.125f), 0.25)
      .Delay(0.15)
      .Ease(Ease::OutQuad);
  GUIState = &VexmoorTeaser::FadeInText;
}

// Runs on the pass after the slide out was started, so listeners hear the event while the figure
// is still moving and have to leave it 0.4 s before removing it. The step is cleared first so that
// the event is raised once.
void VexmoorTeaser::FadeInText() {
  GUIState = nullptr;
  OnFigureGone();
}

Routine VexmoorTeaser::WaitThenExecute(double seconds, Step step) {
  co_await Wait::Seconds(seconds);
  (this->*step)();
}

void BuildVexmoorTeaser(GameObject& root) {
  auto& teaser = root.AddComponent<VexmoorTeaser>();
  teaser.SFX_ParticleSystemEntrance = AudioManager::ClipOrNone("vexmoor_stir");
  teaser.SFX_VexmoorDramatic = AudioManager::ClipOrNone("vexmoor_reveal");
  teaser.fadeSpeed = 1.5f;
  // OnEnable copies the shadow into activeTexture, so it has to be set before the enable that is
  // to show it.
  teaser.VexmoorBlackTexture = Art::Get("effects/vexmoor_shadow");
  teaser.VexmoorRegularTexture = Art::Get("effects/vexmoor");
  // Tapped away, it leaves a parting word, is below the screen within 0.4 s, and the light comes back as it goes.
  auto& words = root.AddComponent<ChatBoxHelper>();
  words.WeightedChatBoxes = {{.BaseWeight = 1, .ChatBoxDataObject = "VexmoorWatching"},
                             {.BaseWeight = 1, .ChatBoxDataObject = "VexmoorSoon"}};
  // The words come from a component on the same object, so they are started by the event itself,
  // ahead of the removal half a second later.
  teaser.OnFigureGone += {words, &ChatBoxHelper::StartWeightedChat};
  teaser.OnFigureGone +=
      {teaser, [&teaser] { teaser.Invoke({teaser, &VexmoorTeaser::RestoreAndThenDestroyThis}, 0.5); }};
}

// The enum's value is the index, so its order and the table's must match: Moderate is 2 and gives
// 100. Custom is 6, past the end, and gives 0.
float WeatherController::EmissionRate(WeatherIntensity intensity) {
  constexpr std::array<float, 6> RATES{30, 60, 100, 200, 400, 600};
  const auto index = static_cast<size_t>(intensity);
  return index < RATES.size() ? RATES[index] : 0;
}

void WeatherController::Start() {
  if (!particles) return;
  ParticleSystem& system = particles->System();
  // Particles already out were made with the old settings, so they go before the new ones apply.
  system.Clear();
  // Custom has to skip this, since its rate of 0 would stop the emitter.
  if (RainIntensity != WeatherIntensity::Custom) {
    system.settings.rateOverTime = EmissionRate(RainIntensity);
    if (RainIntensity == WeatherIntensity::Stormy) MakeStormy(system.settings);
  }
  // Already falling across the whole view when it appears.
  particles->Play();
  // Runs one full duration ahead in a single step, after the settings are final, so the particles
  // it makes already have the right rate and drift.
  particles->Step(system.settings.duration);
}

// Leans the fall about 22 degrees from straight down, towards negative x.
void RainController::MakeStormy(ParticleSettings& settings) const {
  settings.direction = {-0.4f, -1, 0};
  settings.spread = 4;
  settings.lifetime = 20;
}

// Snow is driven more sideways than down, about 59 degrees from the vertical, and scatters wider
// than rain.
void SnowController::MakeStormy(ParticleSettings& settings) const {
  settings.direction = {-1, -0.6f, 0};
  settings.spread = 10;
  settings.lifetime = 15;
}

void ParticleCollisionProcess::Start() {
  particle1 = Object().GetComponent<ParticleEmitter>();
  if (particle1) particle1->OnParticleCollision += {this, &ParticleCollisionProcess::Landed};
}

// Takes off the same pair that Start added, so the emitter does not call a component that is gone.
// The emitter may have gone first, hence the test.
void ParticleCollisionProcess::OnDestroy() {
  if (particle1) particle1->OnParticleCollision -= {this, &ParticleCollisionProcess::Landed};
}

void ParticleCollisionProcess::Landed(const ParticleContact& contact) {
  if (!contact.collider) return;
  const int layer = contact.collider->Object().Layer();
  // The last branch makes a temporary, so the whole expression yields a copy, which the const
  // reference keeps alive to the end of the function. Other layers and a splash that was not set
  // both end at the test below.
  const Ref<ParticleEmitter>& splash = layer == GroundLayer  ? GroundSplash()
                                       : layer == WaterLayer ? WaterSplash()
                                                             : Ref<ParticleEmitter>();
  if (!splash) return;
  // One emitter serves every landing, so it is moved to the contact point before it emits.
  splash->Object().GetTransform().SetPosition(contact.point);
  splash->Emit(1);
}

void WavySprite::Awake() { Instance = *this; }

// The order matters: GenerateMesh writes into the mesh that SetMeshAndMaterial creates.
void WavySprite::OnEnable() {
  mr = Object().GetComponent<MeshRenderer>();
  SetMeshAndMaterial();
  GenerateMesh();
  if (mr) orderInLayer = mr->SortingOrder();
  StartRoutine(ShowMeshAtEndOfFrame());
}

// The wait gives Update a chance to apply the texture and its proportions before the picture
// shows.
Routine WavySprite::ShowMeshAtEndOfFrame() {
  co_await Wait::EndOfFrame();
  if (meshToShow) meshToShow->SetEnabled(true);
}

// Can be called repeatedly: it creates only what is missing, and a renderer that already has a
// material keeps it.
void WavySprite::SetMeshAndMaterial() {
  if (!mesh) mesh = std::make_shared<Mesh>();
  if (!mat) mat = std::make_shared<Material>("Custom/WavySprite");
  if (!mr) return;
  if (mr->GetMesh() != mesh) mr->SetMesh(mesh);
  if (!mr->SharedMaterial()) mr->SetSharedMaterial(mat);
}

void WavySprite::GenerateMesh() {
  // The divisions are inner lines, and the two outer edges are added: 10 gives 12 x 12 = 144
  // vertices and 121 cells. Zero or less still gives one cell, so the divisions by columns - 1 and
  // rows - 1 below never divide by zero.
  const int columns = std::max(divisionsX, 0) + 2, rows = std::max(divisionsY, 0) + 2;
  std::vector<Vec3> vertices;
  std::vector<Vec2> uvs;
  vertices.reserve(static_cast<size_t>(columns) * rows);
  uvs.reserve(vertices.capacity());
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(columns - 1);
      const float v = static_cast<float>(i) / static_cast<float>(rows - 1);
      // Centred sideways on the object and standing on its origin.
      vertices.emplace_back((u - 0.5f) * meshWidth, v * meshHeight, 0);
      uvs.emplace_back(u, v);
    }
  }
  std::vector<uint32_t> triangles;
  const auto at = [columns](int i, int j) { return static_cast<uint32_t>(i * columns + j); };
  // Starts at 1 because each cell is built back from its far corner to the row and column before.
  for (int i = 1; i < rows; ++i) {
    for (int j = 1; j < columns; ++j) {
      triangles.insert(triangles.end(),
                       {at(i - 1, j - 1), at(i, j - 1), at(i, j), at(i, j), at(i - 1, j), at(i - 1, j - 1)});
    }
  }
  mesh->Clear();
  if (vertices.size() > 65535) mesh->SetIndexFormat(Mesh::IndexFormat::UInt32);
  mesh->SetPositions(std::move(vertices));
  mesh->SetUvs(std::move(uvs));
  mesh->SetIndices(std::move(triangles));
}

void WavySprite::Update() {
  seconds += static_cast<float>(Time::DeltaTime());
  // The time changes every frame, so it is set apart from the fields compared in ApplyChanges and
  // causes no rebuild.
  if (mat) mat->SetFloat("time", seconds);
  ApplyChanges();
}

void WavySprite::ApplyChanges() {
  // The renderer's order is read first, so a change made there is picked up here.
  if (mr) orderInLayer = mr->SortingOrder();
  // The wave direction and static side last applied start out empty and equal no value, so the
  // first call always goes through and fills the material.
  const bool same = applied.texture == texture && applied.divisionsX == divisionsX &&
                    applied.divisionsY == divisionsY && applied.waveDirection == waveDirection &&
                    applied.staticSide == staticSide && applied.waveFrequency == waveFrequency &&
                    applied.waveForce == waveForce && applied.waveSpeed == waveSpeed &&
                    applied.orderInLayer == orderInLayer;
  if (same) return;
  SetMeshAndMaterial();
  applied.divisionsX = divisionsX;
  applied.divisionsY = divisionsY;
  if (applied.waveDirection != waveDirection) {
    mat->SetFloat("_WaveDirection", static_cast<float>(waveDirection));
    applied.waveDirection = waveDirection;
  }
  if (applied.staticSide != staticSide) {
    // The shader counts the sides from 1 and keeps 0 for none.
    const float side = staticSide == objSides::None ? 0.0f : static_cast<float>(staticSide) + 1;
    mat->SetFloat("_StaticSide", side);
    applied.staticSide = staticSide;
  }
  mat->SetFloat("_WaveFrequency", waveFrequency);
  mat->SetFloat("_WaveForce", waveForce);
  mat->SetFloat("_WaveSpeed", waveSpeed);
  applied.waveFrequency = waveFrequency;
  applied.waveForce = waveForce;
  applied.waveSpeed = waveSpeed;
  if (applied.texture != texture) {
    mat->SetTexture("_MainTex", texture);
    const float width = texture ? static_cast<float>(texture->Pixels().Width()) : 1;
    const float height = texture ? static_cast<float>(texture->Pixels().Height()) : 1;
    // The longer side becomes 1: a 200 x 100 picture gives 1 x 0.5, a 100 x 200 one 0.5 x 1, and
    // no picture 1 x 1. GenerateMesh reads these sizes, so it comes last.
    meshWidth = width > height ? 1 : width / height;
    meshHeight = width > height ? height / width : 1;
    applied.texture = texture;
  }
  if (applied.orderInLayer != orderInLayer && mr) mr->SetSortingOrder(orderInLayer);
  applied.orderInLayer = orderInLayer;
  // Any difference rebuilds the whole grid, so a wave setting changed every frame costs a new mesh
  // every frame.
  GenerateMesh();
}
