#pragma once

#include <functional>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

/// A running tween's number, to cancel or complete it; -1 is none.
using TweenId = int;

/// How a tween runs. The setters apply to a tween that has not begun yet; a tween begins after its delay, and only then
/// reads the value it starts from.
///
///     Tweens::Scale(button, Vec3(1.2f), 0.2).Ease(Ease::OutElastic).OnComplete({this, &UIPop::Settle});
class TweenSetup {
 public:
  explicit TweenSetup(TweenId id) : id(id) {}

  TweenSetup& Delay(double seconds);
  TweenSetup& Ease(Ease ease);
  /// Runs `count` times in all (-1 for ever), starting over each time.
  TweenSetup& Repeat(int count);
  /// Goes there and back `count` times (-1 for ever); a finite ping-pong ends where it started.
  TweenSetup& PingPong(int count = -1);
  /// Counts real seconds, so that it runs on while the game's time is slowed or stopped.
  TweenSetup& RealTime();
  TweenSetup& OnComplete(Callback<> callback);
  /// Called with the eased progress after every step.
  TweenSetup& OnUpdate(Callback<float> callback);

  TweenId Id() const { return id; }
  operator TweenId() const { return id; }

 private:
  TweenId id;
};

/// Moves values over time. Every tween belongs to a target and dies with it, without completing; a target in the scene
/// dies as it is destroyed, not at the end of that frame, so that nothing steps or completes on what is going.
namespace Tweens {

/// The general form: tweens whatever `read` and `write` reach, from the value read when it begins to `to`.
template <class T>
TweenSetup Value(const Tracked& target, std::function<T()> read, std::function<void(T)> write, T to, double seconds);

/// Moves `write` from `from` to `to`, ignoring the current value.
TweenSetup Number(const Tracked& target, float from, float to, double seconds, std::function<void(float)> write);

/// Along a path of points through `write`, at even speed between them.
TweenSetup Path(const Tracked& target, std::vector<Vec3> points, double seconds, std::function<void(Vec3)> write);

/// Waits, then calls back: a timer that can be cancelled with the others.
TweenSetup Call(const Tracked& target, double seconds, Callback<> callback);

void Cancel(TweenId id);
/// Jumps to the end and completes it now.
void CompleteNow(TweenId id);
/// Every tween of `target`; with `complete`, each jumps to its end and completes.
void CancelAll(const Tracked& target, bool complete = false);
bool IsTweening(TweenId id);
bool IsTweening(const Tracked& target);
/// At most this many tweens run at once; more are refused with a warning.
void SetCapacity(int capacity);
int Count();

namespace internal {
/// Makes the tween's step function when it begins.
using Begin = std::function<std::function<void(float)>()>;
TweenSetup Add(const Tracked& target, double seconds, Begin begin);
}  // namespace internal

template <class T>
TweenSetup Value(const Tracked& target, std::function<T()> read, std::function<void(T)> write, T to, double seconds) {
  return internal::Add(target, seconds, [read = std::move(read), write = std::move(write), to] {
    return std::function<void(float)>([from = read(), to, write](float k) {
      if constexpr (std::is_same_v<T, Quat>) {
        write(glm::slerp(from, to, k));
      } else {
        write(Lerp(from, to, k));
      }
    });
  });
}

}  // namespace Tweens
