#include "chests_bosses/bosses/BossProps.h"

#include "chests_bosses/bosses/BossScript.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "pickaxes/PickaxeScript.h"

namespace BossProps {

namespace {

/// Covers the whole wall and a little more, in either orientation.
const Vec3 STAGE_SIZE(9, 11, 0.1f);
/// The wall's middle.
const Vec3 STAGE_AT(0, 0.3f, STAGE_Z);

Routine Intro(BossScript* fight, double introSeconds, Callback<> play) {
  // The bars come a frame later: the controller announces the fight only after starting it.
  co_await Wait::NextFrame();
  fight->ShowBossTimer();
  co_await Wait::Seconds(introSeconds);
  play();
}

}  // namespace

void SetPickaxeShown(bool shown) {
  if (!PickaxeScript::Instance) return;
  if (shown) {
    PickaxeScript::Instance->ShowPickaxe();
  } else {
    PickaxeScript::Instance->HidePickaxe();
  }
}

SpriteRenderer& AddSprite(GameObject& object, const std::string& picture, Vec2 size, int order) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get(picture));
  sprite.SetSize(size);
  sprite.SetSortingOrder(order);
  return sprite;
}

GameObject& AddProp(GameObject& parent, const std::string& name, const std::string& picture, Vec3 at, Vec2 size,
                    int order) {
  GameObject& prop = GameObject::Create(name, &parent);
  prop.GetTransform().SetLocalPosition(at);
  if (!picture.empty()) AddSprite(prop, picture, size, order);
  return prop;
}

Collider& MakeTappable(GameObject& object, Vec2 size, Callback<const PointerPress&> onPress) {
  auto& collider = object.AddComponent<Collider>();
  collider.size = Vec3(size, 0.2f);
  collider.OnPointerDown += std::move(onPress);
  return collider;
}

GameObject& AddStage(GameObject& root, const std::string& name, const std::string& picture) {
  GameObject& stage = AddProp(root, name, picture, STAGE_AT, Vec2(STAGE_SIZE), 15);
  stage.AddComponent<Collider>().size = STAGE_SIZE;
  return stage;
}

void StartWithIntro(BossScript& fight, double introSeconds, Callback<> play) {
  fight.onBossActivate += {fight, [&fight, introSeconds, play] {
                             SetPickaxeShown(false);
                             fight.StartRoutine(Intro(&fight, introSeconds, play));
                           }};
}

void Flinch(GameObject& target) {
  Transform& transform = target.GetTransform();
  const Vec3 rest = transform.LocalScale();
  transform.SetLocalScale(rest * Vec3(1.2f, 0.8f, 1));
  Tweens::Value<Vec3>(
      target, [&transform] { return transform.LocalScale(); }, [&transform](Vec3 at) { transform.SetLocalScale(at); },
      rest, 0.25)
      .Ease(Ease::OutBack);
}

void MoveTo(GameObject& target, Vec3 local, double seconds, Ease ease) {
  Transform& transform = target.GetTransform();
  Tweens::Value<Vec3>(
      target, [&transform] { return transform.LocalPosition(); },
      [&transform](Vec3 at) { transform.SetLocalPosition(at); }, local, seconds)
      .Ease(ease);
}

void FlashTint(GameObject& target, Color tint, double seconds) {
  for (SpriteRenderer* sprite : target.GetComponentsInChildren<SpriteRenderer>()) sprite->SetTint(tint);
  Tweens::Call(target, seconds, {target, [&target] {
                                   for (SpriteRenderer* sprite : target.GetComponentsInChildren<SpriteRenderer>())
                                     sprite->SetTint(Color::White);
                                 }});
}

}  // namespace BossProps
