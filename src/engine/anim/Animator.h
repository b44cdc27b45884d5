#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

/// Plays clips as a small state machine: a state plays one clip at a speed; a trigger moves to another state, with a
/// cross-fade; a state that is not looped may go on to a next state when its clip ends. A screen's animator, for
/// instance, has "Intro" -> "Idle" and "Outro" -> "IdleOutro", reached by the triggers "Intro" and "Outro".
class Animator : public Component {
 public:
  struct State {
    std::string name;
    ClipPtr clip;
    float speed = 1;
    /// Where it goes when a clip that does not loop ends; empty to stay.
    std::string next;
  };

  void AddState(State state);
  /// Setting `trigger` from any state goes to `state`, blending over `crossFade` seconds.
  void AddTransition(std::string trigger, std::string state, float crossFade = 0);
  /// The first state added is the default, entered when the animator starts.
  void SetTrigger(const std::string& trigger);
  /// Goes straight to `state`, from its start.
  void Play(const std::string& state, float crossFade = 0);
  const std::string& CurrentStateName() const { return current.state; }
  /// Seconds into the current state's clip, divided by its length.
  float NormalizedTime() const;
  /// Moves the current state's clip to a fraction of its length, firing no events on the way.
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

  const State* Find(const std::string& name) const;
  void Advance(float seconds);
  /// `justStarted`: the state began at `from`, so a marker right there passes too.
  void FireEvents(const Clip& clip, float from, float to, bool justStarted);
  void Sample();

  std::vector<State> states;
  std::map<std::string, std::pair<std::string, float>> transitions;
  std::multimap<std::string, Callback<>> handlers;
  Playing current;
  Playing previous;
  float fade = 0;
  float fadeLength = 0;
  float speed = 1;
  bool unscaledTime = false;
  /// The current state has not advanced since it began, so a marker at its start is still ahead.
  bool justStarted = false;
};
