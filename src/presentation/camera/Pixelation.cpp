/*
 * Turns the pixelating filter on and off as the pickaxe's power changes. Events lead to
 * CheckPowerState, which either starts a Bounce or goes straight back to the plain picture. The
 * bounce's tweens feed block sizes to ShowAt, which sets the filter's cell count and switches it
 * on; ResetTarget switches it off.
 */
#include "presentation/camera/Pixelation.h"

#include "engine/anim/Tween.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "presentation/Quality.h"
#include "save/SaveData.h"

namespace {

constexpr double BOUNCE_SECONDS = 1;

bool RetroInHand() {
  // The save is asked for first, so without one the active pickaxe is not looked up.
  return SaveData::HasInstance() &&
         PickaxeControllerData::Is(PickaxeController::ActivePickaxe(), &PickaxeControllerData::retroPickaxe);
}

}  // namespace

Pixelation& Pixelation::AddTo(GameObject& camera) {
  auto& filter = camera.AddComponent<ScreenFilter>("Filter/Pixelate");
  filter.SetEnabled(false);
  auto& pixelation = camera.AddComponent<Pixelation>();
  pixelation.pixelFilter = filter;
  return pixelation;
}

void Pixelation::Start() { StartRoutine(StartNextFrame()); }

Routine Pixelation::StartNextFrame() {
  co_await Wait::NextFrame();
  ResetTarget();
  Subscribe(true);
  CheckPowerState(PickaxePowerController::CurrentPowerState());
}

void Pixelation::Subscribe(bool on) {
  // Handlers are removed before they are added, so a repeated call leaves one subscription and not
  // two. The biome controller is checked each time because it may already be gone when OnDestroy
  // calls this.
  PickaxePowerController::PickaxePowerEvent -= {this, &Pixelation::CheckPowerState};
  if (BiomeController::IsAlive()) BiomeController::Instance()->BiomeChange -= {this, &Pixelation::CheckCameraEffect};
  if (!on) return;
  PickaxePowerController::PickaxePowerEvent += {this, &Pixelation::CheckPowerState};
  if (BiomeController::IsAlive()) BiomeController::Instance()->BiomeChange += {this, &Pixelation::CheckCameraEffect};
}

void Pixelation::OnDestroy() { Subscribe(false); }

void Pixelation::CheckCameraEffect() {
  if (isMainCamera) CheckPowerState(PickaxePowerController::CurrentPowerState());
}

void Pixelation::CheckPowerState(PowerState state) {
  if ((state == PowerState::Active || state == PowerState::End) && RetroInHand()) {
    Bounce(state == PowerState::Active);
  } else {
    ResetTarget();
  }
}

// With quality above 0 it runs in two stages of a second each. By default the block size goes from
// 1 to 50 and then to 15 on the way in, and from 15 to 50 and then to 1 on the way out.
void Pixelation::Bounce(bool in) {
  const float start = in ? 1.0f : static_cast<float>(pixelInt);
  const float end = in ? static_cast<float>(pixelInt) : 1.0f;
  if (in) effectEnabled = true;
  // A bounce that has not finished gives way to the new one rather than fight it frame by frame.
  Tweens::CancelAll(*this);
  if (GraphicsQuality() == 0) {
    ResetTarget();
    // ShowAt switches the filter on even for a block size of 1, so the way out needs the
    // ResetTarget below to switch it off again.
    ShowAt(end);
    effectEnabled = in;
    if (!in) ResetTarget();
    return;
  }
  const auto write = [this](float blockSize) { ShowAt(blockSize); };
  const auto settle = [this, in, end, write] {
    Tweens::Number(*this, static_cast<float>(maxPixelAnimate), end, BOUNCE_SECONDS, write)
        .Ease(Ease::InBounce)
        .OnComplete(Callback<>(*this, [this, in] {
          effectEnabled = in;
          if (!in) ResetTarget();
        }));
  };
  Tweens::Number(*this, start, static_cast<float>(maxPixelAnimate), BOUNCE_SECONDS, write)
      .Ease(Ease::InOutBounce)
      .OnComplete(Callback<>(*this, settle));
}

// On a 1920 by 1080 screen a block size of 15 gives 128 by 72 cells, and 50 gives 38 by 21.
// `blockSize` must not be zero.
void Pixelation::ShowAt(float blockSize) {
  const Vec2i screen = Input::ScreenSize();
  resolution = Vec2i(static_cast<int>(static_cast<float>(screen.x) / blockSize),
                     static_cast<int>(static_cast<float>(screen.y) / blockSize));
  if (!pixelFilter) return;
  pixelFilter->Pass().SetVector("cells", Vec4(resolution.x, resolution.y, 0, 0));
  pixelFilter->SetEnabled(true);
}

void Pixelation::ResetTarget() {
  resolution = Input::ScreenSize();
  if (pixelFilter) pixelFilter->SetEnabled(false);
}
