/*
 * Makes a halo out of a picture's own pixels and pulses it. AddTo builds the hidden child with its
 * image and component; Show switches it on or off and sets the colour, the shared halo sprite and
 * the rectangle. From then on LateUpdate rewrites the image's colour with the current alpha.
 */
#include "pickaxes/ui/UIPickaxeGlow.h"

#include <map>
#include <memory>

#include "engine/art/Outline.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "pickaxes/PickaxeController.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/mainGUI.h"

namespace {

/// One of the art's own pixels for each `texelsPerPixel` square of the picture.
Bitmap ArtPixels(const Sprite& sprite) {
  const Bitmap texels = sprite.Pixels();
  // With 4 texels per pixel, a picture of 64 by 64 texels gives 16 by 16 art pixels.
  const int step = std::max(1, sprite.texelsPerPixel);
  Bitmap art(texels.Width() / step, texels.Height() / step);
  for (int y = 0; y < art.Height(); ++y) {
    for (int x = 0; x < art.Width(); ++x) art.At(x, y) = texels.At(x * step, y * step);
  }
  return art;
}

}  // namespace

UIPickaxeGlow& UIPickaxeGlow::AddTo(Image& picture) {
  GameObject& object = kit::MakePart(picture.Object(), "Glow");
  auto& halo = object.AddComponent<Image>();
  halo.SetPreserveAspect(true);
  halo.SetRaycastTarget(false);
  auto& glow = object.AddComponent<UIPickaxeGlow>();
  glow.image = halo;
  object.SetActive(false);
  return glow;
}

SpritePtr UIPickaxeGlow::HaloOf(const SpritePtr& picture) {
  // Static, so that the glows share one halo for each sprite and its outline is worked out once.
  static std::map<const Sprite*, SpritePtr> made;
  if (!picture) return nullptr;
  auto& halo = made[picture.get()];
  if (!halo) {
    const int step = std::max(1, picture->texelsPerPixel);
    // The halo is drawn at art size and then scaled, so at 4 texels per pixel its width of 2
    // becomes 8 texels.
    Bitmap pixels = ScaledUp(Halo(ArtPixels(*picture), HaloWidth), step);
    const PixelRect area{0, 0, pixels.Width(), pixels.Height()};
    halo = std::make_shared<Sprite>(Sprite{std::make_shared<Texture>(std::move(pixels)), area, step});
  }
  return halo;
}

void UIPickaxeGlow::Show(const PickaxeData& pickaxe, const SpritePtr& picture) {
  const bool glows = picture && PickaxeController::HasGlow(pickaxe);
  Object().SetActive(glows);
  if (!glows) return;
  color = PickaxeController::GetGlowColor(pickaxe);
  image->SetSprite(HaloOf(picture));
  // The halo's rectangle is the picture's, grown on each side by the halo's share of the picture, so that both fit
  // their rectangles at one scale and lie one over the other.
  const Vec2 size = picture->Size() / static_cast<float>(std::max(1, picture->texelsPerPixel));
  // A picture 16 art pixels wide gives 2 / 16 = 0.125, so the anchors run from -0.125 to 1.125.
  const Vec2 reach(HaloWidth / std::max(size.x, 1.0f), HaloWidth / std::max(size.y, 1.0f));
  RectTransform& rect = RectOf(Object());
  rect.SetAnchors(-reach, Vec2(1) + reach);
  rect.SetSizeDelta(Vec2(0));
  rect.SetAnchoredPosition(Vec2(0));
  // Applies the new colour at once, or the old one would stay until the next LateUpdate.
  LateUpdate();
}

bool UIPickaxeGlow::IsShown() const { return Object().ActiveSelf(); }

void UIPickaxeGlow::LateUpdate() {
  const float pulse = ResourceManager::mainGUI ? ResourceManager::mainGUI->GlowAlphaLerp() : 0;
  image->SetColor(color.WithAlpha(pulse));
}
