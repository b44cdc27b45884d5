#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

/// Plays clips as a small state machine: a state plays one clip at a speed; a trigger moves to another state, with a
/// cross-fade; a state that is not looped may go on to a next state when its clip ends. A screen's animator, for
/// instance, has "Intro" -> "Idle" and "Outro" -> "IdleOutro", reached by the triggers "Intro" and "Outro".
///
/// States sit on layers, each playing one state at a time. Layer 0 is the base; a higher layer's clip overrides, for
/// the properties it animates, what the layers below it give, so a hit can squash a mob's picture while the base
/// layer keeps moving the mob along its path. Each layer starts in the first state added to it.
///
/// Flags are named switches that stay as set: a flag transition leaves its state while the flag has the value it
/// waits for, checked on every update.
///
///     animator.AddState({"Rest", rest, 1, "", 1});
///     animator.AddState({"Hit", squash, 1, "", 1});
///     animator.AddFlagTransition("Rest", "HitAnim", true, "Hit");
///     animator.AddFlagTransition("Hit", "HitAnim", false, "Rest");
class Animator : public Component {
 public:
  /// Something a state does as the animator enters and leaves it, whatever moved it there: a trigger, a flag, the
  /// end of the state before or `Play`. Entering a state anew leaves it first.
  class StateBehaviour {
   public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, int /*layer*/) {}
  };

  struct State {
    /// Names one state across all layers.
    std::string name;
    ClipPtr clip;
    float speed = 1;
    /// Where it goes when a clip that does not loop ends; empty to stay.
    std::string next;
    int layer = 0;
  };

  void AddState(State state);
  /// Setting `trigger` from any state goes to `state`, blending over `crossFade` seconds.
  void AddTransition(std::string trigger, std::string state, float crossFade = 0);
  /// While the layer of `from` is in it and `flag` is `value`, it goes to `state`.
  void AddFlagTransition(std::string from, std::string flag, bool value, std::string state, float crossFade = 0);
  /// While the layer of `from` is in it and the whole-number parameter `parameter` is `value`, it goes to `state`.
  void AddIntegerTransition(std::string from, std::string parameter, int value, std::string state, float crossFade = 0);
  /// Attaches `behaviour` to the state of that name; it lives as long as the animator.
  void AddStateBehaviour(const std::string& state, std::shared_ptr<StateBehaviour> behaviour);
  void SetTrigger(const std::string& trigger);
  /// A flag never set is false.
  bool Flag(const std::string& flag) const;
  void SetFlag(const std::string& flag, bool value);
  /// A whole-number parameter never set is 0.
  int Integer(const std::string& parameter) const;
  void SetInteger(const std::string& parameter, int value);
  /// Goes straight to `state`, from its start, on the state's own layer.
  void Play(const std::string& state, float crossFade = 0);
  /// Empty for a layer that has no state playing.
  const std::string& CurrentStateName(int layer = 0) const;
  /// Seconds into the current state's clip of the base layer, divided by its length.
  float NormalizedTime() const;
  /// Moves the base layer's clip to a fraction of its length, firing no events on the way.
  void SetNormalizedTime(float normalized);
  bool HasState(const std::string& name) const { return Find(name) != nullptr; }
  /// Multiplies every state's speed.
  float Speed() const { return speed; }
  void SetSpeed(float speed) { this->speed = speed; }
  /// Runs in real time, untouched by the time scale; screens need that while the game is paused.
  void SetUnscaledTime(bool unscaled) { unscaledTime = unscaled; }

  /// Called when a clip passes an event of that name, even when a frame steps over it.
  void OnEvent(std::string name, Callback<> handler);

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Playing {
    std::string state;
    float time = 0;
  };
  struct Layer {
    Playing current;
    Playing previous;
    float fade = 0;
    float fadeLength = 0;
    /// The current state has not advanced since it began, so a marker at its start is still ahead.
    bool justStarted = false;
  };
  struct FlagTransition {
    std::string from;
    std::string flag;
    bool value;
    std::string state;
    float crossFade;
    /// Set for a transition on a whole-number parameter, which `flag` then names.
    std::optional<int> number;
  };

  const State* Find(const std::string& name) const;
  Layer& LayerOf(int layer);
  void FollowFlags();
  void Advance(Layer& layer, float seconds);
  /// `justStarted`: the state began at `from`, so a marker right there passes too.
  void FireEvents(const Clip& clip, float from, float to, bool justStarted);
  void Sample();
  void TellBehaviours(const std::string& left, const std::string& entered, int layer);

  std::vector<State> states;
  std::map<std::string, std::pair<std::string, float>> transitions;
  std::vector<FlagTransition> flagTransitions;
  std::map<std::string, bool> flags;
  std::map<std::string, int> integers;
  std::multimap<std::string, Callback<>> handlers;
  std::multimap<std::string, std::shared_ptr<StateBehaviour>> stateBehaviours;
  std::vector<Layer> layers;
  float speed = 1;
  bool unscaledTime = false;
};
