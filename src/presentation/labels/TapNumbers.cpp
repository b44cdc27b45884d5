#include "presentation/labels/TapNumbers.h"

#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Chance.h"
#include "engine/gfx/CameraComponent.h"
#include "game/GameData.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"

namespace {

constexpr std::string_view NUMBER_NAME = "TapNumber";
/// A critical number starts this much larger than a plain one.
constexpr float CRITICAL_SCALE = 1.35f;

/// Where a world point shows, 0..1 from the view's bottom left; the view's middle without a main camera.
Vec2 ViewportOf(Vec3 world) {
  const CameraComponent* camera = CameraComponent::Main();
  if (!camera) return Vec2(0.5f);
  return Vec2(camera->Placed().WorldToViewportPoint(world, Canvases::ScreenSize()));
}

}  // namespace

void TapNumbers::Start() {
  // The game state may not exist yet on the main scene's first frame; asking for it makes it.
  const Ref<GameData> game = GameData::Instance();
  game->TouchPickEvent += {this, &TapNumbers::OnHit};
  game->SwingPickEvent += {this, &TapNumbers::OnHit};
}

void TapNumbers::OnDestroy() {
  if (!GameData::IsAlive()) return;
  const Ref<GameData> game = GameData::Instance();
  game->TouchPickEvent -= {this, &TapNumbers::OnHit};
  game->SwingPickEvent -= {this, &TapNumbers::OnHit};
}

void TapNumbers::OnHit(double /*picks*/, std::string text, bool critical, double /*damage*/) {
  if (text.empty()) return;
  Pop(text.front() == '+' ? text : "+" + text, critical, Origin);
}

GameObject& TapNumbers::Pop(const std::string& text, bool critical, Vec3 where) {
  GameObject& number = kit::MakePart(Object(), std::string(NUMBER_NAME));
  const TextStyle style = Theme::OnWorld(TextRole::Hero, critical ? Tone::Warning : Tone::Picks);
  Label& label = kit::MakeLabel(number, "Text", kit::Literal(text), style);
  label.SetRaycastTarget(false);
  RectTransform& rect = RectOf(number);
  const Vec2 anchor = ViewportOf(where);
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(Vec2(320, 80));
  Dice& dice = Chance::Cosmetic();
  const Vec2 start(dice.Range(-Scatter, Scatter), dice.Range(-Scatter, Scatter) * 0.5f);
  rect.SetAnchoredPosition(start);
  RectOf(label.Object()).SetAnchors(Vec2(0), Vec2(1));
  RectOf(label.Object()).SetSizeDelta(Vec2(0));
  TextStyle centred = style;
  centred.align = TextAlign::Center;
  centred.anchor = TextAnchor::Middle;
  centred.wrap = false;
  label.SetStyle(centred);

  Transform& transform = number.GetTransform();
  const float scale = critical ? CRITICAL_SCALE : 1;
  transform.SetLocalScale(Vec3(scale * 1.25f));
  // A quick pop to full size, then a slow rise that fades in its second half.
  Tweens::Number(number, scale * 1.25f, scale, 0.12, [&transform](float s) {
    transform.SetLocalScale(Vec3(s));
  }).Ease(Ease::OutCubic);
  Tweens::Number(number, 0, Rise, Seconds, [&rect, start](float y) {
    rect.SetAnchoredPosition(start + Vec2(0, y));
  }).Ease(Ease::OutQuad);
  Tweens::Number(number, 1, 0, Seconds / 2, [&label](float alpha) {
    label.SetColor(label.GetColor().WithAlpha(alpha));
  }).Delay(Seconds / 2);
  Ref<GameObject> doomed = number;
  Tweens::Number(number, 0, 1, Seconds, [](float) {}).OnComplete({number, [doomed] {
                                                                    if (doomed) Destroy(*doomed);
                                                                  }});
  return number;
}

int TapNumbers::Showing() const {
  int count = 0;
  for (GameObject* child : Object().Children()) count += child->Name() == NUMBER_NAME && !child->IsDoomed() ? 1 : 0;
  return count;
}
