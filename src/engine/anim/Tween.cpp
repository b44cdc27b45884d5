/*
 * Keeps every tween in one shared list and advances it once per run of the world's animate phase.
 * A tween is added with a function that makes its step, is then adjusted through its setup object,
 * and waits out its delay; its first step makes the step function, and each step feeds that the
 * eased progress. Ending a tween only marks it dead, and the records are removed after the whole
 * list has been stepped. Outside code holds ids, not pointers, so a call with the id of an ended
 * tween finds nothing.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <deque>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

struct Running {
  TweenId id;
  Lifetime target;
  /// The target when it is part of the scene, which counts as gone from the moment it is destroyed: what is left of it
  /// until the end of the frame is no longer there to be animated.
  const GameObject* object = nullptr;
  const Component* component = nullptr;
  double duration;
  double delay = 0;
  // Counts from the first step and includes the delay.
  double elapsed = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1 for ever
  bool pingPong = false;
  bool realTime = false;
  bool dead = false;
  // Called once, by the first `Apply`; until then `step` is empty, which marks the tween as not
  // begun.
  Tweens::internal::Begin begin;
  std::function<void(float)> step;
  Callback<> onComplete;
  Callback<float> onUpdate;
};

struct Tweening {
  /// A deque, so that a tween whose callback starts others stays where it is while it runs.
  std::deque<Running> running;
  TweenId nextId = 0;
  int capacity = 3000;
  bool stepping = false;

  Running* Find(TweenId id) {
    for (Running& tween : running) {
      if (tween.id == id && !tween.dead) return &tween;
    }
    return nullptr;
  }
};

void StepAll();

Tweening& TheTweens() {
  // The first use of any tween function registers the stepping, once. The list is never deleted,
  // so it can still be reached while other statics are being destroyed.
  static Tweening& tweening = []() -> Tweening& {
    World::Get().AddSystem(World::Phase::Animate, StepAll);
    return *new Tweening;
  }();
  return tweening;
}

/// The progress along one pass, 0 to 1, of a tween `elapsed` seconds after its delay; and whether it is over.
std::pair<float, bool> Progress(const Running& tween, double elapsed) {
  // Avoids dividing by zero. Without a duration a tween is over at its first step, unless it
  // repeats for ever: then it stays at its end value.
  if (tween.duration <= 0) return {tween.pingPong ? 0.0f : 1.0f, tween.loops >= 0};
  const double passes = elapsed / tween.duration;
  const double total = tween.loops < 0 ? -1 : tween.loops * (tween.pingPong ? 2.0 : 1.0);
  if (total >= 0 && passes >= total) return {tween.pingPong ? 0.0f : 1.0f, true};
  // Whole passes pick the direction and the rest is the position. For a ping-pong of 2 s, 2.5 s in
  // makes 1.25 passes: pass 1 is odd, so 0.25 turns into 0.75 on the way back.
  const auto pass = static_cast<long>(passes);
  auto within = static_cast<float>(passes - static_cast<double>(pass));
  if (tween.pingPong && pass % 2 == 1) within = 1 - within;
  return {within, false};
}

void Finish(Running& tween) {
  // Marked before the callback runs, so that the callback already sees this tween as ended and
  // cannot complete it a second time by its id.
  tween.dead = true;
  Guarded(tween.onComplete.OwnerType(), "tween completion", tween.onComplete);
}

void Apply(Running& tween, float within) {
  // Made here and not when the tween is added, so that the starting value is read after the delay.
  if (!tween.step) tween.step = tween.begin();
  const float eased = Evaluate(tween.ease, within);
  tween.step(eased);
  tween.onUpdate(eased);
}

bool TargetGone(const Running& tween) {
  // Must come first: `object` and `component` are plain pointers and may be followed only while
  // the target lives.
  if (!tween.target.IsLive()) return true;
  return (tween.object && tween.object->IsDoomed()) || (tween.component && tween.component->IsDoomed());
}

void StepOne(Running& tween) {
  if (TargetGone(tween)) {
    tween.dead = true;
    return;
  }
  tween.elapsed += tween.realTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  if (tween.elapsed < tween.delay) return;
  // Time beyond the delay is carried over: with a delay of 1 s and 1.02 s elapsed, the first step
  // is already 0.02 s in.
  const auto [within, over] = Progress(tween, tween.elapsed - tween.delay);
  Apply(tween, within);
  if (over) Finish(tween);
}

void StepAll() {
  Tweening& tweens = TheTweens();
  tweens.stepping = true;
  // Tweens added by a step or a completion begin with the next frame.
  const size_t count = tweens.running.size();
  for (size_t index = 0; index < count; ++index) {
    if (tweens.running[index].dead) continue;
    Guarded(typeid(Tweening), "tween step", [&] { StepOne(tweens.running[index]); });
  }
  tweens.stepping = false;
  // The only place where records are removed. Doing it during the loop would shift the indices and
  // the references that running steps hold.
  std::erase_if(tweens.running, [](const Running& tween) { return tween.dead; });
}

}  // namespace

TweenSetup Tweens::internal::Add(const Tracked& target, double seconds, Begin begin) {
  Tweening& tweens = TheTweens();
  // `Count` leaves out dead tweens, so a cancelled one makes room at once, even before its record
  // is removed.
  if (Count() >= tweens.capacity) {
    Log::Warning("more than {} tweens at once; one was refused", tweens.capacity);
    // Ids start at 0, so setters chained onto this one find no tween and do nothing.
    return TweenSetup(-1);
  }
  const TweenId id = tweens.nextId++;
  tweens.running.push_back({.id = id,
                            .target = target.GetLifetime(),
                            .object = dynamic_cast<const GameObject*>(&target),
                            .component = dynamic_cast<const Component*>(&target),
                            .duration = seconds,
                            .begin = std::move(begin)});
  return TweenSetup(id);
}

TweenSetup Tweens::Number(const Tracked& target, float from, float to, double seconds,
                          std::function<void(float)> write) {
  return internal::Add(target, seconds, [from, to, write = std::move(write)] {
    return std::function<void(float)>([from, to, write](float k) { write(Lerp(from, to, k)); });
  });
}

TweenSetup Tweens::Path(const Tracked& target, std::vector<Vec3> points, double seconds,
                        std::function<void(Vec3)> write) {
  return internal::Add(target, seconds, [points = std::move(points), write = std::move(write)] {
    std::vector<float> distances{0};
    for (size_t index = 1; index < points.size(); ++index) {
      distances.push_back(distances.back() + glm::distance(points[index - 1], points[index]));
    }
    return std::function<void(float)>([points, distances, write](float k) {
      if (points.empty()) return;
      const float along = k * distances.back();
      // The leg is found by distance, not by point number, which keeps the speed even. With
      // distances 0, 3 and 4, k = 0.9 gives 3.6, which is 0.6 of the way along leg 2. The last leg
      // also serves when the easing overshoots 1.
      size_t leg = 1;
      while (leg + 1 < points.size() && distances[leg] < along) ++leg;
      // A single point has no leg, and `distances[1]` below would not exist.
      if (points.size() == 1) return write(points[0]);
      const float span = distances[leg] - distances[leg - 1];
      write(Lerp(points[leg - 1], points[leg], span > 0 ? (along - distances[leg - 1]) / span : 1));
    });
  });
}

TweenSetup Tweens::Call(const Tracked& target, double seconds, Callback<> callback) {
  // The step does nothing; the duration is the wait and the completion is the call. Even with 0
  // seconds the callback waits for the next stepping.
  TweenSetup setup = internal::Add(target, seconds, [] { return std::function<void(float)>([](float) {}); });
  return setup.Ease(Ease::Linear).OnComplete(std::move(callback));
}

void Tweens::Cancel(TweenId id) {
  if (Running* tween = TheTweens().Find(id)) tween->dead = true;
}

void Tweens::CompleteNow(TweenId id) {
  Running* tween = TheTweens().Find(id);
  if (!tween) return;
  if (tween->target.IsLive()) {
    // A tween still in its delay begins here, reading its start value now. A ping-pong ends at 0,
    // where it started.
    Guarded(typeid(Tweening), "tween step", [&] { Apply(*tween, tween->pingPong ? 0.0f : 1.0f); });
  }
  // Looking it up again: the step may have cancelled or completed it.
  if ((tween = TheTweens().Find(id))) Finish(*tween);
}

void Tweens::CancelAll(const Tracked& target, bool complete) {
  // The ids are gathered first because a completion may add tweens, which would invalidate the
  // iteration. Tweens added that way are left running.
  std::vector<TweenId> ids;
  for (const Running& tween : TheTweens().running) {
    if (!tween.dead && tween.target == target.GetLifetime()) ids.push_back(tween.id);
  }
  for (TweenId id : ids) complete ? CompleteNow(id) : Cancel(id);
}

bool Tweens::IsTweening(TweenId id) { return TheTweens().Find(id) != nullptr; }

bool Tweens::IsTweening(const Tracked& target) {
  return std::ranges::any_of(TheTweens().running,
                             [&](const Running& tween) { return !tween.dead && tween.target == target.GetLifetime(); });
}

void Tweens::SetCapacity(int capacity) { TheTweens().capacity = capacity; }

int Tweens::Count() {
  return static_cast<int>(std::ranges::count_if(TheTweens().running, [](const Running& tween) { return !tween.dead; }));
}

// Setup

namespace {

template <class Edit>
TweenSetup& Change(TweenSetup& setup, Edit change) {
  if (Running* tween = TheTweens().Find(setup.Id())) change(*tween);
  return setup;
}

}  // namespace

TweenSetup& TweenSetup::Delay(double seconds) {
  return Change(*this, [&](Running& tween) { tween.delay = seconds; });
}
TweenSetup& TweenSetup::Ease(::Ease ease) {
  return Change(*this, [&](Running& tween) { tween.ease = ease; });
}
TweenSetup& TweenSetup::Repeat(int count) {
  return Change(*this, [&](Running& tween) { tween.loops = count; });
}
TweenSetup& TweenSetup::PingPong(int count) {
  return Change(*this, [&](Running& tween) {
    // One count is two passes: `PingPong(1)` on a tween of 0.5 s takes 1 s.
    tween.loops = count;
    tween.pingPong = true;
  });
}
TweenSetup& TweenSetup::RealTime() {
  return Change(*this, [&](Running& tween) { tween.realTime = true; });
}
TweenSetup& TweenSetup::OnComplete(Callback<> callback) {
  // Replaces the callback set before, including the one that `Call` waits to run.
  return Change(*this, [&](Running& tween) { tween.onComplete = std::move(callback); });
}
TweenSetup& TweenSetup::OnUpdate(Callback<float> callback) {
  return Change(*this, [&](Running& tween) { tween.onUpdate = std::move(callback); });
}
