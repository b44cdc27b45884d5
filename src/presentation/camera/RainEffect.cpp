/*
 * Runs four independent drops and hands them to the rain filter's material. OnEnable sets up the
 * textures and staggers the layers; Update then ages each drop, lands a new one when its time is
 * up and ends with ShowLayers, which sends the result to the pass. All four layers are advanced
 * and sent whatever `rainType` says; the type goes along as a number.
 */
#include "presentation/camera/RainEffect.h"

#include <algorithm>
#include <utility>

#include "engine/core/Chance.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "presentation/camera/FilterTextures.h"

namespace {

/// The drops' size against the normal map when they fit the screen rather than follow its size.
constexpr float FIT_SCALE = 2.5f;
constexpr std::array<const char*, 4> INTENSITIES = {"_Intensity1", "_Intensity2", "_Intensity3", "_Intensity4"};
constexpr std::array<const char*, 4> PLACEMENTS = {"_NormalOffsetScale1", "_NormalOffsetScale2", "_NormalOffsetScale3",
                                                   "_NormalOffsetScale4"};

void Order(float& low, float& high) {
  if (low > high) std::swap(low, high);
}

}  // namespace

RainEffect::RainEffect() : ScreenFilter("Filter/Rain") {}

void RainEffect::OnEnable() {
  if (!NormalMap) NormalMap = FilterTextures::RainNormals();
  Pass().SetTexture("_NormalTex", NormalMap);
  overlayColor = rainColor;
  overlay = std::make_shared<Texture>(Bitmap(1, 1, rainColor.ToPixel()));
  Pass().SetTexture("_OverlayTex", overlay);
  // A fresh drop has zero intensity, so a layer shows nothing until its first landing, and the
  // random wait spreads those landings out.
  for (Drop& drop : layers) drop = {.timeLeft = Chance::Cosmetic().Range(0.0f, IntervalMax)};
  ScreenFilter::OnEnable();
}

void RainEffect::Land(Drop& drop) {
  Dice& dice = Chance::Cosmetic();
  drop.t = 0;
  drop.intensity = Intensity;
  drop.timeLeft = dice.Range(IntervalMin, IntervalMax);
  drop.acceleration = dice.Range(AccelerationMin, AccelerationMax);
  drop.x = dice.Value();
  drop.start = drop.y = dice.Value();
  drop.fadeSpeed = dice.Range(FadeSpeedMin, FadeSpeedMax);
}

void RainEffect::Update() {
  ScreenFilter::Update();
  // Limits set the wrong way round are swapped here, before Land draws from them.
  Order(AccelerationMin, AccelerationMax);
  Order(IntervalMin, IntervalMax);
  Order(FadeSpeedMin, FadeSpeedMax);
  const auto seconds = static_cast<float>(Time::DeltaTime());
  for (Drop& drop : layers) {
    drop.t += seconds;
    drop.timeLeft -= seconds;
    // Worked out from the landing point and the age, not added up frame by frame: at an
    // acceleration of 0.2 and no initial velocity, a drop one second old has moved 0.01.
    drop.y = drop.t * InitialVelocity + (drop.start + drop.acceleration * drop.t * drop.t * 0.5f * 0.1f);
    // The drying is taken off every frame, the longer the drop has lain the more.
    drop.intensity = std::max(0.0f, drop.intensity - drop.t * 0.5f * drop.fadeSpeed * 0.1f);
    if (drop.timeLeft <= 0) Land(drop);
  }
  ShowLayers();
}

void RainEffect::ShowLayers() {
  Material& pass = Pass();
  if (rainColor != overlayColor) {
    overlayColor = rainColor;
    overlay->Paste(Bitmap(1, 1, rainColor.ToPixel()), 0, 0);
  }
  pass.SetFloat("_Pass", static_cast<float>(rainType));
  pass.SetFloat("_Distortion", -Distortion);
  pass.SetFloat("_Relief", reliefEffect);
  const Vec2 screen(Input::ScreenSize());
  const Vec2 map(NormalMap->Pixels().Width(), NormalMap->Pixels().Height());
  const Vec2 scale = FitToScreen ? Vec2(FIT_SCALE) : screen / map;
  for (size_t n = 0; n < layers.size(); ++n) {
    pass.SetFloat(INTENSITIES[n], layers[n].intensity);
    // A larger `Size` makes the scale smaller: with FIT_SCALE, a size of 0.75 gives 2.5 * 0.25 =
    // 0.625.
    pass.SetVector(PLACEMENTS[n], Vec4(layers[n].x, layers[n].y, scale * (1 - Size)));
  }
}
