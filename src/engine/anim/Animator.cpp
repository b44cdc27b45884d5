#include "engine/anim/Animator.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void Animator::AddState(State state) { states.push_back(std::move(state)); }

void Animator::AddTransition(std::string trigger, std::string state, float crossFade) {
  transitions.insert_or_assign(std::move(trigger), std::pair(std::move(state), crossFade));
}

void Animator::OnEvent(std::string name, Callback<> handler) { handlers.emplace(std::move(name), std::move(handler)); }

const Animator::State* Animator::Find(const std::string& name) const {
  for (const State& state : states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

void Animator::SetTrigger(const std::string& trigger) {
  const auto found = transitions.find(trigger);
  if (found == transitions.end()) {
    Log::Warning("the animator of \"{}\" has no trigger \"{}\"", Object().Name(), trigger);
    return;
  }
  Play(found->second.first, found->second.second);
}

void Animator::Play(const std::string& state, float crossFade) {
  if (!Find(state)) {
    Log::Warning("the animator of \"{}\" has no state \"{}\"", Object().Name(), state);
    return;
  }
  previous = current;
  current = {state, 0};
  justStarted = true;
  fadeLength = previous.state.empty() ? 0 : crossFade;
  fade = 0;
  Sample();
}

float Animator::NormalizedTime() const {
  const State* state = Find(current.state);
  const float length = state && state->clip ? state->clip->Length() : 0;
  return length > 0 ? current.time / length : 1;
}

void Animator::SetNormalizedTime(float normalized) {
  const State* state = Find(current.state);
  if (state && state->clip) current.time = normalized * state->clip->Length();
}

void Animator::Start() {
  if (current.state.empty() && !states.empty()) Play(states.front().name);
}

void Animator::Update() { Advance(static_cast<float>(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime())); }

void Animator::Advance(float seconds) {
  const State* state = Find(current.state);
  if (!state || !state->clip) return;
  const Clip& clip = *state->clip;
  const float length = clip.Length();
  const float from = current.time;
  float to = from + seconds * state->speed * speed;
  // A step that does not move leaves a marker at the start still ahead.
  const bool fresh = to > from && std::exchange(justStarted, false);
  if (fadeLength > 0) {
    fade += seconds;
    if (const State* old = Find(previous.state); old && old->clip) previous.time += seconds * old->speed * speed;
  }
  if (clip.loop && length > 0) {
    FireEvents(clip, from, to, fresh);
    while (to >= length) to -= length;
    current.time = to;
  } else {
    current.time = std::min(to, length);
    FireEvents(clip, from, current.time, fresh);
  }
  Sample();
  // An event handler may have moved on to another state.
  if (Find(current.state) == state && !clip.loop && current.time >= length && !state->next.empty()) {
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
      std::vector<Callback<>> called;
      for (auto at = first; at != last; ++at) called.push_back(at->second);
      for (const Callback<>& handler : called) Guarded(handler.OwnerType(), "clip event", handler);
    }
  }
}

void Animator::Sample() {
  std::map<std::pair<std::string, std::string>, float> values;
  const auto sample = [&](const Playing& playing, float weight, bool blend) {
    const State* state = Find(playing.state);
    if (!state || !state->clip) return;
    for (const Clip::Track& track : state->clip->tracks) {
      const float value = track.curve.Evaluate(playing.time);
      const auto key = std::pair(track.path, track.property);
      const auto found = values.find(key);
      values[key] = blend && found != values.end() ? Lerp(found->second, value, weight) : value;
    }
  };
  const bool fading = fadeLength > 0 && fade < fadeLength;
  if (fading) sample(previous, 1, false);
  sample(current, fading ? fade / fadeLength : 1, fading);
  for (const auto& [key, value] : values) {
    GameObject* target = key.first.empty() ? &Object() : Object().Find(key.first);
    if (!target) continue;
    Guarded(typeid(*this), "animated property", [&] { Clip::Property(key.second)(*target, value); });
  }
}
