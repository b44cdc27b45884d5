/*
 * Builds the shared pieces of a boss fight's stage and wires up how the fight begins and ends. A
 * fight lays out its backdrop, props and marks here, then hooks its play onto the BossScript's
 * events: StartWithIntro listens for the activation, EndWith for the win and the loss. The
 * functions keep no state of their own; waits run as routines or tweens started on the fight or
 * the object they change. The hooks must be in place before BossScript::StartBoss raises the
 * activation, or the intro never runs.
 */
#include "chests_bosses/bosses/BossProps.h"

#include <utility>

#include "chests_bosses/bosses/BossScript.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "presentation/helpers/MotionHelpers.h"
#include "presentation/helpers/RelayHelpers.h"
#include "ui/legacy/ChatBoxController.h"

namespace BossProps {

namespace {

/// Seconds an ended fight stays before it clears away.
constexpr float END_SECONDS = 1.5f;
/// The wall's middle.
const Vec3 STAGE_AT(0, 0.3f, STAGE_Z);
/// How the player's mark jumps when a shot strikes it, and for how many seconds.
constexpr float STRUCK_SCALE = 1.5f, STRUCK_SECONDS = 0.25f;

/// Real seconds a fight waits at most for its opening words to go.
constexpr double WORDS_WAIT_LIMIT = 10;

// The Ref turns false once the chat box is gone, which ends the wait early. With no words the
// clock is never touched and `play` runs at once.
Routine AfterWords(BossScript* fight, Ref<UIChatBoxInstance> words, Callback<> play) {
  if (words) {
    fight->PauseTimer();
    const double until = Time::RealTime() + WORDS_WAIT_LIMIT;
    while (words && Time::RealTime() < until) co_await Wait::NextFrame();
    fight->ResumeTimer();
  }
  play();
}

Routine Intro(BossScript* fight, double introSeconds, Callback<> play) {
  // The bars come a frame later: the controller announces the fight only after starting it.
  co_await Wait::NextFrame();
  fight->ShowBossTimer();
  // ShowBossTimer has already started the countdown, so while the timer ticks the intro's seconds
  // come off the fight's clock.
  co_await Wait::Seconds(introSeconds);
  play();
}

}  // namespace

SpriteRenderer& AddSprite(GameObject& object, std::string_view picture, Vec2 size, int order) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get(picture));
  sprite.SetSize(size);
  sprite.SetSortingOrder(order);
  return sprite;
}

GameObject& AddProp(GameObject& parent, std::string name, std::string_view picture, Vec3 at, Vec2 size, int order) {
  GameObject& prop = GameObject::Create(std::move(name), &parent);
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

GameObject& AddStage(GameObject& root, std::string name, std::string_view picture) {
  // Order 15 puts the backdrop one below 16, where the props begin.
  GameObject& stage = AddProp(root, std::move(name), picture, STAGE_AT, Vec2(STAGE_SIZE), 15);
  stage.AddComponent<Collider>().size = STAGE_SIZE;
  return stage;
}

void PlayAfterWords(BossScript& fight, Ref<UIChatBoxInstance> words, Callback<> play) {
  fight.StartRoutine(AfterWords(&fight, std::move(words), std::move(play)));
}

void StartWithIntro(BossScript& fight, double introSeconds, Callback<> play) {
  fight.onBossActivate +=
      {fight, [&fight, introSeconds, play] { fight.StartRoutine(Intro(&fight, introSeconds, play)); }};
}

GameObject& AddPlayerMark(GameObject& root, std::string name, std::string_view picture, Vec3 at) {
  GameObject& mark = AddProp(root, std::move(name), picture, at, Vec2(0.9f), 19);
  auto& reach = mark.AddComponent<Collider>();
  reach.shape = Collider::Shape::Sphere;
  // The reach stays just inside the picture, whose half width is 0.9 / 2 = 0.45, so a shot has to
  // overlap the drawn mark before it counts.
  reach.radius = 0.4f;
  reach.isTrigger = true;
  // A shot that strikes the mark makes it jump, and it settles a moment later.
  auto& size = mark.AddComponent<TransformHelper>();
  size.TransformInstance = mark;
  auto& settle = mark.AddComponent<IntervalHelper>();
  settle.Interval = STRUCK_SECONDS;
  // The two helpers work as a pair: a strike sets the scale to 1.5 and starts the interval, and
  // 0.25 seconds later the interval's event resets the scale.
  settle.TriggerEvent += {size, &TransformHelper::ResetScale};
  mark.AddComponent<OnTriggerHelper>().OnTriggerEvent += {size, [&size, &settle] {
                                                            size.SetScale(STRUCK_SCALE);
                                                            settle.TriggerAfterInterval();
                                                          }};
  return mark;
}

void EndWith(BossScript& fight, std::function<void()> stop, std::string defeatSound) {
  fight.onBossSuccess += {fight, [&fight, stop, defeatSound] {
                            stop();
                            if (!defeatSound.empty()) Sounds::Play(defeatSound);
                            fight.CleanUpBossWithDelay(END_SECONDS);
                          }};
  fight.onBossFailure += {fight, [&fight, stop] {
                            stop();
                            // EndBossFailure stops the fight's routines before it raises this
                            // event, so the delayed clean-up is requested after that stop and is
                            // not caught by it.
                            fight.CleanUpBossWithDelay(END_SECONDS);
                          }};
}

void Flinch(GameObject& target, float amount) {
  // Back to the usual size, not to the size found: a flinch during a flinch would otherwise keep the squash.
  Transform& transform = target.GetTransform();
  // The default amount of 0.2 gives a width of 1.2 and a height of 0.8, which the tween then
  // brings back to 1.
  transform.SetLocalScale(Vec3(1 + amount, 1 - amount, 1));
  Tweens::Value<Vec3>(
      target, [&transform] { return transform.LocalScale(); }, [&transform](Vec3 at) { transform.SetLocalScale(at); },
      Vec3(1), 0.25)
      .Ease(Ease::OutBack);
}

void MoveTo(GameObject& target, Vec3 local, double seconds, Ease ease) {
  Transform& transform = target.GetTransform();
  Tweens::Value<Vec3>(
      target, [&transform] { return transform.LocalPosition(); },
      [&transform](Vec3 at) { transform.SetLocalPosition(at); }, local, seconds)
      .Ease(ease);
}

void TurnPlacement::LateUpdate() {
  const int sidewaysNow = Input::IsLandscape() ? 1 : 0;
  // The field starts at -1, which matches neither 0 nor 1, so the first LateUpdate places the
  // creature. After that only a turn does, which leaves the position free for other movement such
  // as MoveTo in between.
  if (placedSideways == sidewaysNow) return;
  placedSideways = sidewaysNow;
  GetTransform().SetLocalPosition(sidewaysNow ? sideways : upright);
  if (auto* sprite = Object().GetComponent<SpriteRenderer>()) sprite->SetSize(sidewaysNow ? sidewaysSize : uprightSize);
}

void PlaceByTurn(GameObject& creature, Vec3 upright, Vec2 uprightSize, Vec3 sideways, Vec2 sidewaysSize) {
  auto& placement = creature.AddComponent<TurnPlacement>();
  placement.upright = upright;
  placement.uprightSize = uprightSize;
  placement.sideways = sideways;
  placement.sidewaysSize = sidewaysSize;
}

void FlashTint(GameObject& target, Color tint, double seconds) {
  for (SpriteRenderer* sprite : target.GetComponentsInChildren<SpriteRenderer>()) sprite->SetTint(tint);
  // The sprites are looked up again when the time is over, so one removed meanwhile is not
  // touched. They go back to white, not to a tint they had before.
  Tweens::Call(target, seconds, {target, [&target] {
                                   for (SpriteRenderer* sprite : target.GetComponentsInChildren<SpriteRenderer>())
                                     sprite->SetTint(Color::White);
                                 }});
}

}  // namespace BossProps
