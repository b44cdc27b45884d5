/*
 * Paints blots as small white bitmaps, shows each as a tinted sprite on a child object, and
 * removes it once it has faded. Splat appends to the list, so it stays in order of age with the
 * oldest in front. Update ages the entries, thins their tint and drops those that are done or
 * whose renderer has gone.
 */
#include "presentation/particles/PaintSplatter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Bitmap.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"

namespace {

constexpr int BLOT_PIXELS = 24;

/// A white blot with hard pixel edges, to be tinted: a wobbling disc and a few droplets flung from it.
SpritePtr MakeBlot(Dice& dice) {
  Bitmap pixels(BLOT_PIXELS, BLOT_PIXELS);
  const float middle = (BLOT_PIXELS - 1) / 2.0f;
  // Only pixels of the bitmap are visited, so a circle reaching past the edge is cut off there.
  const auto paint = [&](float cx, float cy, float radius) {
    for (int y = 0; y < BLOT_PIXELS; ++y) {
      for (int x = 0; x < BLOT_PIXELS; ++x) {
        if (std::hypot(x - cx, y - cy) <= radius) pixels.At(x, y) = Color::White.ToPixel();
      }
    }
  };
  paint(middle, middle, dice.Range(5.0f, 6.5f));
  for (int lobe = 0; lobe < 4; ++lobe) {
    const float angle = dice.Range(0.0f, 6.2831853f), reach = dice.Range(3.0f, 5.0f);
    paint(middle + std::cos(angle) * reach, middle + std::sin(angle) * reach, dice.Range(2.5f, 4.0f));
  }
  for (int drop = 0; drop < 5; ++drop) {
    // Beyond the main disc, whose radius is at most 6.5; the smallest droplets can fall between
    // pixel centres and leave no mark.
    const float angle = dice.Range(0.0f, 6.2831853f), reach = dice.Range(8.5f, 11.0f);
    paint(middle + std::cos(angle) * reach, middle + std::sin(angle) * reach, dice.Range(0.6f, 1.6f));
  }
  auto texture = std::make_shared<Texture>(std::move(pixels));
  return std::make_shared<Sprite>(Sprite{texture, {0, 0, BLOT_PIXELS, BLOT_PIXELS}});
}

}  // namespace

void PaintSplatterManager::Splat(Vec3 position, Color color) {
  // The floor of 1 means the list is never empty when front() is read, even with maxSplats at 0.
  if (static_cast<int>(splats.size()) >= std::max(1, maxSplats)) {
    if (splats.front().renderer) Destroy(splats.front().renderer->Object());
    splats.erase(splats.begin());
  }
  Dice& dice = Chance::Cosmetic();
  GameObject& blot = GameObject::Create("Splat", &Object());
  blot.GetTransform().SetPosition(position);
  blot.GetTransform().SetLocalEulerAngles({0, 0, dice.Range(0.0f, 360.0f)});
  auto& renderer = blot.AddComponent<SpriteRenderer>();
  renderer.SetSprite(MakeBlot(dice));
  renderer.SetSize(Vec2(dice.Range(minSize, maxSize)));
  renderer.SetTint(color);
  renderer.SetSortingOrder(sortingOrder);
  splats.push_back({renderer, color, 0});
}

void PaintSplatterManager::Update() {
  const float step = static_cast<float>(Time::DeltaTime());
  for (auto splat = splats.begin(); splat != splats.end();) {
    splat->age += step;
    // Negative during the hold, then 0 to 1: with the defaults, age 3.25 gives 0.75 / 1.5 = 0.5,
    // half the alpha.
    const float fading = (splat->age - holdSeconds) / std::max(fadeSeconds, 0.01f);
    if (!splat->renderer || fading >= 1) {
      if (splat->renderer) Destroy(splat->renderer->Object());
      splat = splats.erase(splat);
      continue;
    }
    // Worked from the stored colour, not the current tint, so the fading does not compound from
    // frame to frame.
    splat->renderer->SetTint(splat->color.WithAlpha(splat->color.a * (1 - std::clamp(fading, 0.0f, 1.0f))));
    ++splat;
  }
}

void RegisterPaintSplatterTemplate() {
  Resources::RegisterTemplate(PaintSplatterManager::TEMPLATE, [](GameObject& root) {
    // Just before the wall's face, so the blots sit on it rather than in it.
    root.GetTransform().SetPosition({0, 0, -0.6f});
    root.AddComponent<PaintSplatterManager>();
  });
}
