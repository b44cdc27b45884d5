/*
 * Draws a full-screen colour that fades in, holds and fades out. A flash finds or builds the one
 * overlay, `Begin` resets its timing, and `Update` works out the opacity from the time elapsed
 * until the flash is over.
 */
#include "presentation/screen/ScreenFlash.h"

#include <algorithm>
#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* OVERLAY_NAME = "ScreenFlash";
// Empties when the overlay is destroyed, so the next flash builds a new one.
Ref<ScreenFlash> overlay;

}  // namespace

ScreenFlash& ScreenFlash::Overlay() {
  if (overlay) return *overlay;
  GameObject& root = GameObject::Create(OVERLAY_NAME);
  root.AddComponent<Canvas>().SetSortingOrder(CanvasOrder);
  root.AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
  GameObject& cover = GameObject::Create("Cover", &root);
  cover.AddComponent<RectTransform>().Fill();
  auto& picture = cover.AddComponent<Image>();
  picture.SetColor(Color::Clear);
  // A flash is only a look: taps go through it to the wall.
  picture.SetRaycastTarget(false);
  auto& flash = root.AddComponent<ScreenFlash>();
  flash.image = picture;
  overlay = flash;
  return flash;
}

void ScreenFlash::FadeInWithHold(Color color, float seconds, float hold) { Overlay().Begin(color, seconds, hold); }

Color ScreenFlash::Showing() { return overlay && overlay->image ? overlay->image->GetColor() : Color::Clear; }

void ScreenFlash::Begin(Color color, float seconds, float holdSeconds) {
  // Only the opacity carries over from a flash still showing; the hue switches to the new colour
  // at once.
  fromAlpha = image ? image->GetColor().a : 0;
  target = color;
  fade = std::max(seconds, 0.0f);
  hold = std::max(holdSeconds, 0.0f);
  elapsed = 0;
  running = true;
}

void ScreenFlash::Update() {
  if (!running || !image) return;
  elapsed += static_cast<float>(Time::UnscaledDeltaTime());
  float alpha = 0;
  // With a fade of 0.5 and a hold of 1, the colour is full from 0.5 to 1.5 seconds and gone at 2.
  // A fade of 0 enters neither branch that divides by it.
  if (elapsed < fade) {
    alpha = fromAlpha + (target.a - fromAlpha) * (elapsed / fade);
  } else if (elapsed < fade + hold) {
    alpha = target.a;
  } else if (elapsed < fade * 2 + hold) {
    alpha = target.a * (1 - (elapsed - fade - hold) / fade);
  } else {
    // Opacity is still 0 here, so the last write below clears the screen.
    running = false;
  }
  image->SetColor(target.WithAlpha(std::clamp(alpha, 0.0f, 1.0f)));
}
