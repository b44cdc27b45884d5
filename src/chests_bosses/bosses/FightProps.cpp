/*
 * Makes the pictures, stage and small effects that fights are put together from. `AddProp` and
 * `AddStage` each create a child and dress it through `AddSprite`, while the others act on what
 * already exists. Nothing is remembered between calls.
 */
#include "chests_bosses/bosses/FightProps.h"

#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/PickaxeScript.h"

namespace fightprops {

SpriteRenderer& AddSprite(GameObject& object, std::string_view picture, Vec2 size, int order) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get(picture));
  sprite.SetSize(size);
  sprite.SetSortingOrder(order);
  return sprite;
}

GameObject& AddProp(GameObject& root, std::string name, std::string_view picture, Vec3 at, Vec2 size, int order) {
  GameObject& prop = GameObject::Create(std::move(name), &root);
  prop.GetTransform().SetLocalPosition(at);
  AddSprite(prop, picture, size, order);
  return prop;
}

Collider& AddStage(GameObject& root, std::string name, std::string_view picture) {
  GameObject& stage = GameObject::Create(std::move(name), &root);
  stage.GetTransform().SetLocalPosition(Vec3(0, 0.3f, STAGE_Z));
  auto& collider = stage.AddComponent<Collider>();
  collider.size = STAGE_SIZE;
  // Takes its width and height from the collider, so the backdrop and the area that catches taps
  // match.
  AddSprite(stage, picture, Vec2(STAGE_SIZE), 15);
  return collider;
}

void SetPickaxeShown(bool shown) {
  // Without a big pickaxe there is nothing to show or hide.
  if (!PickaxeScript::Instance) return;
  if (shown) {
    PickaxeScript::Instance->ShowPickaxe();
  } else {
    PickaxeScript::Instance->HidePickaxe();
  }
}

void Flinch(GameObject& boss, float amount) {
  Transform& transform = boss.GetTransform();
  // The default 0.2 makes the boss 1.2 wide and 0.8 high. The tween ends at scale 1, so it suits
  // only bosses whose resting scale is 1.
  transform.SetLocalScale(Vec3(1 + amount, 1 - amount, 1));
  Tweens::Value<Vec3>(
      boss, [&transform] { return transform.LocalScale(); }, [&transform](Vec3 at) { transform.SetLocalScale(at); },
      Vec3(1), 0.25)
      .Ease(Ease::OutBack);
}

void Flash(SpriteRenderer& sprite, Color tint, float seconds) {
  sprite.SetTint(tint);
  // White shows the picture's own colours.
  sprite.Invoke({sprite, [&sprite] { sprite.SetTint(Color::White); }}, seconds);
}

}  // namespace fightprops
