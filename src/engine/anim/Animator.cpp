/*
 * Runs the state machine and writes the animated values to the scene. Each update first follows
 * the flag transitions, then moves every layer's clip, fires the markers it passed and samples all
 * layers into the objects' properties. Every change of state, whether by trigger, flag, clip end
 * or start, goes through `Play`. Event handlers and state behaviours run in the middle of this and
 * may call `Play` themselves, so values needed after such a call are copied or looked up again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void Animator::AddState(State state) {
  state.layer = std::max(state.layer, 0);
  // Makes the layer now, so that `Start` and `Update` reach it and `FollowFlags` can index by it.
  LayerOf(state.layer);
  states.push_back(std::move(state));
}

void Animator::AddTransition(std::string trigger, std::string state, float crossFade) {
  // A trigger has one target: adding it again replaces the earlier state and fade.
  transitions.insert_or_assign(std::move(trigger), std::pair(std::move(state), crossFade));
}

void Animator::AddFlagTransition(std::string from, std::string flag, bool value, std::string state, float crossFade) {
  // The order of adding counts: when several transitions out of a state hold, the first one added
  // wins.
  flagTransitions.push_back({std::move(from), std::move(flag), value, std::move(state), crossFade});
}

void Animator::AddIntegerTransition(std::string from, std::string parameter, int value, std::string state,
                                    float crossFade) {
  // The `false` only fills the place of the flag's value; with `number` set, `FollowFlags`
  // compares the whole number instead.
  flagTransitions.push_back({std::move(from), std::move(parameter), false, std::move(state), crossFade, value});
}

void Animator::AddStateBehaviour(const std::string& state, std::shared_ptr<StateBehaviour> behaviour) {
  if (behaviour) stateBehaviours.emplace(state, std::move(behaviour));
}

// Several handlers may share a name; they are called in the order they were added.
void Animator::OnEvent(std::string name, Callback<> handler) { handlers.emplace(std::move(name), std::move(handler)); }

const Animator::State* Animator::Find(const std::string& name) const {
  // If two states share a name, the first one added is found.
  for (const State& state : states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

// Needs an index of 0 or more, which `AddState` ensures for states. Growing the list moves the
// layers, so references taken earlier no longer hold.
Animator::Layer& Animator::LayerOf(int layer) {
  const auto index = static_cast<size_t>(layer);
  if (layers.size() <= index) layers.resize(index + 1);
  return layers[index];
}

void Animator::SetTrigger(const std::string& trigger) {
  const auto found = transitions.find(trigger);
  if (found == transitions.end()) {
    Log::Warning("the animator of \"{}\" has no trigger \"{}\"", Object().Name(), trigger);
    return;
  }
  // Moves at once and is not remembered, unlike a flag, which waits for the next update.
  Play(found->second.first, found->second.second);
}

bool Animator::Flag(const std::string& flag) const {
  const auto found = flags.find(flag);
  return found != flags.end() && found->second;
}

void Animator::SetFlag(const std::string& flag, bool value) { flags.insert_or_assign(flag, value); }

int Animator::Integer(const std::string& parameter) const {
  const auto found = integers.find(parameter);
  return found != integers.end() ? found->second : 0;
}

void Animator::SetInteger(const std::string& parameter, int value) { integers.insert_or_assign(parameter, value); }

void Animator::Play(const std::string& name, float crossFade) {
  const State* state = Find(name);
  if (!state) {
    Log::Warning("the animator of \"{}\" has no state \"{}\"", Object().Name(), name);
    return;
  }
  Layer& layer = LayerOf(state->layer);
  // A play in the middle of a fade blends from the state that was current; the one before it drops
  // out.
  layer.previous = layer.current;
  layer.current = {name, 0};
  layer.justStarted = true;
  // The first state on a layer has nothing to blend from, so it starts without a fade.
  layer.fadeLength = layer.previous.state.empty() ? 0 : crossFade;
  layer.fade = 0;
  // Copied: a behaviour may play another state, or add a layer, which moves the layers.
  const std::string left = layer.previous.state;
  const int index = state->layer;
  // Shows the new state's start without waiting for an update. Behaviours are told afterwards, so
  // even `OnStateExit` finds the new state as the current one.
  Sample();
  TellBehaviours(left, name, index);
}

void Animator::TellBehaviours(const std::string& left, const std::string& entered, int layer) {
  if (stateBehaviours.empty()) return;
  const auto tell = [this, layer](const std::string& state, bool entering) {
    // A snapshot, so that a behaviour attached meanwhile waits for the next move.
    std::vector<std::shared_ptr<StateBehaviour>> told;
    for (auto [at, end] = stateBehaviours.equal_range(state); at != end; ++at) told.push_back(at->second);
    for (const auto& behaviour : told) {
      if (entering) {
        behaviour->OnStateEnter(*this, layer);
      } else {
        behaviour->OnStateExit(*this, layer);
      }
    }
  };
  if (!left.empty()) tell(left, false);
  tell(entered, true);
}

const std::string& Animator::CurrentStateName(int layer) const {
  // The result is a reference, so the empty name has to outlive the call.
  static const std::string none;
  return layer >= 0 && static_cast<size_t>(layer) < layers.size() ? layers[layer].current.state : none;
}

float Animator::NormalizedTime() const {
  const State* state = layers.empty() ? nullptr : Find(layers.front().current.state);
  const float length = state && state->clip ? state->clip->Length() : 0;
  // 0.5 seconds into a clip of 2 gives 0.25. Without a layer, state or clip, or with a clip of no
  // length, the answer is 1, as if it had ended.
  return length > 0 ? layers.front().current.time / length : 1;
}

void Animator::SetNormalizedTime(float normalized) {
  const State* state = layers.empty() ? nullptr : Find(layers.front().current.state);
  // Only the time changes here; the objects follow at the next sampling.
  if (state && state->clip) layers.front().current.time = normalized * state->clip->Length();
}

void Animator::Start() {
  for (size_t index = 0; index < layers.size(); ++index) {
    // A layer set playing before the start keeps its state.
    if (!layers[index].current.state.empty()) continue;
    const auto first = std::ranges::find(states, static_cast<int>(index), &State::layer);
    if (first != states.end()) Play(first->name);
  }
}

void Animator::Update() {
  // Flags come first, so a state entered through one already advances in this update.
  FollowFlags();
  const auto seconds = static_cast<float>(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  // By index: an event handler may add a state on a new layer, which moves the layers.
  for (size_t index = 0; index < layers.size(); ++index) Advance(layers[index], seconds);
}

void Animator::FollowFlags() {
  std::vector<bool> moved(layers.size());
  for (const FlagTransition& transition : flagTransitions) {
    const State* from = Find(transition.from);
    // Skips a transition whose layer is in another state or has already moved. If A leads to B and
    // B to C and both flags hold, this update ends in B and the next one in C.
    if (!from || moved[from->layer] || layers[from->layer].current.state != transition.from) continue;
    const bool holds =
        transition.number ? Integer(transition.flag) == *transition.number : Flag(transition.flag) == transition.value;
    if (!holds) continue;
    // One move a layer an update, so that a chain of flag transitions takes a step at a time.
    moved[from->layer] = true;
    Play(transition.state, transition.crossFade);
  }
}

void Animator::Advance(Layer& layer, float seconds) {
  const State* state = Find(layer.current.state);
  // Without a clip there is no end to reach, so `next` is not followed.
  if (!state || !state->clip) return;
  const int index = state->layer;
  const Clip& clip = *state->clip;
  const float length = clip.Length();
  const float from = layer.current.time;
  float to = from + seconds * state->speed * speed;
  // A step that does not move leaves a marker at the start still ahead.
  const bool fresh = to > from && std::exchange(layer.justStarted, false);
  if (layer.fadeLength > 0) {
    // The fade counts plain seconds; the speeds of state and animator scale only the clips' times.
    layer.fade += seconds;
    if (const State* old = Find(layer.previous.state); old && old->clip) {
      layer.previous.time += seconds * old->speed * speed;
    }
  }
  // The time moves first, so that a handler that plays another state is not undone.
  if (clip.loop && length > 0) {
    // Keeps the unwrapped end for the markers. In a clip of 2 seconds, a step of 0.5 from 1.8
    // reaches 2.3 and stores 0.3; a marker at 0.1 passes at 2.1, which the wrapped time would
    // miss.
    const float reached = to;
    while (to >= length) to -= length;
    layer.current.time = to;
    FireEvents(clip, from, reached, fresh);
  } else {
    // Held at the end, so later updates start and stop there and fire nothing more.
    layer.current.time = std::min(to, length);
    FireEvents(clip, from, layer.current.time, fresh);
  }
  Sample();
  // An event handler may have moved on to another state, or added a layer.
  const Layer& now = layers[index];
  // A handler that restarted this same state has set its time back to 0, so the time check keeps
  // it from going on to `next`.
  if (Find(now.current.state) == state && !clip.loop && now.current.time >= length && !state->next.empty()) {
    Play(state->next);
  }
}

void Animator::FireEvents(const Clip& clip, float from, float to, bool justStarted) {
  const float length = clip.Length();
  for (const Clip::Marker& marker : clip.events) {
    int passes = 0;
    if (clip.loop && length > 0) {
      // Every pass of the marker within (from, to], however many loops the step spans.
      for (float lap = std::floor(from / length) * length; lap <= to; lap += length) {
        const float at = lap + marker.time;
        // A marker at the very start of the clip passes as the state begins, and then with each new loop.
        passes += (at > from || (justStarted && at == from)) && at <= to;
      }
    } else {
      passes = (marker.time > from || (justStarted && marker.time == from)) && marker.time <= to && to > from;
    }
    for (int pass = 0; pass < passes; ++pass) {
      const auto [first, last] = handlers.equal_range(marker.name);
      // Collected before any is called, so a handler added by one of them waits for the next pass.
      std::vector<Callback<>> called;
      for (auto at = first; at != last; ++at) called.push_back(at->second);
      for (const Callback<>& handler : called) Guarded(handler.OwnerType(), "clip event", handler);
    }
  }
}

void Animator::Sample() {
  // Gathers one final value for each path and property before writing, so an overridden value
  // never reaches the object.
  std::map<std::pair<std::string, std::string>, float> values;
  const auto sample = [&](const Playing& playing, float weight, bool blend) {
    const State* state = Find(playing.state);
    if (!state || !state->clip) return;
    for (const Clip::Track& track : state->clip->tracks) {
      const float value = track.curve.Evaluate(playing.time);
      const auto key = std::pair(track.path, track.property);
      const auto found = values.find(key);
      // With 0.1 of a 0.4 second fade gone the weight is 0.25, so 10 fading to 20 gives 12.5. A
      // property with no earlier value takes the new one in full, and one that only the previous
      // state animates keeps that state's value during the fade.
      values[key] = blend && found != values.end() ? Lerp(found->second, value, weight) : value;
    }
  };
  // Each layer over the ones below: a fading layer blends from its previous state, which overrides the lower layers.
  for (const Layer& layer : layers) {
    const bool fading = layer.fadeLength > 0 && layer.fade < layer.fadeLength;
    if (fading) sample(layer.previous, 1, false);
    sample(layer.current, fading ? layer.fade / layer.fadeLength : 1, fading);
  }
  for (const auto& [key, value] : values) {
    // An empty path means the animator's own object; a path that finds nothing is passed over.
    GameObject* target = key.first.empty() ? &Object() : Object().Find(key.first);
    if (!target) continue;
    Guarded(typeid(*this), "animated property", [&] { Clip::Property(key.second)(*target, value); });
  }
}
