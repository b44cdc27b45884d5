/*
 * Animates the small team widgets: a standings bar, an emblem, a name and the roulette that drives
 * the last two. Emblem and name keep a TeamID and look the definition up whenever they are enabled
 * or given a new id; an unknown id leaves the old picture or text. The roulette receives its
 * result beforehand in endSelectedTeam and raises OnComplete after showing it.
 */
#include "events/teams/ui/TeamWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "events/teams/TeamDefinition.h"
#include "events/teams/TeamManager.h"
#include "events/ui/UIEventPopups.h"
#include "presentation/audio/AudioManager.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Words.h"

namespace {

constexpr double FILL_SECONDS = 0.25;
constexpr float PUNCH = 0.1f;

}  // namespace

void TeamProgressBar::Start() {
  if (ProgressBarImage) ProgressBarImage->SetValue(0);
}

void TeamProgressBar::UpdateProgress(float fraction) {
  Tweens::CancelAll(*this, true);
  const Ref<TeamProgressBar> self = *this;
  // Out and back once: a bounce that ends at the size it began with.
  Tweens::Number(*this, 0, 1, FILL_SECONDS, [self](float k) {
    // Half way through, at k = 0.5, the sine is 1 and the scale 1.1. The completion handler sets
    // exactly 1, as the sine of the rounded pi is not quite 0.
    if (self) self->GetTransform().SetLocalScale(Vec3(1 + PUNCH * std::sin(k * 3.14159265f)));
  }).OnComplete({this, [this] { GetTransform().SetLocalScale(Vec3(1)); }});
  if (!ProgressBarImage) return;
  Tweens::Number(*this, ProgressBarImage->Value(), fraction, FILL_SECONDS, [bar = ProgressBarImage](float value) {
    if (bar) bar->SetValue(value);
  });
}

void TeamImageHelper::OnEnable() { UpdateImage(); }

void TeamImageHelper::Start() {
  if (UseCurrentTeamStat) StartRoutine(FollowCurrentTeam());
}

Routine TeamImageHelper::FollowCurrentTeam() {
  while (true) {
    co_await Wait::Seconds(1);
    const int32_t current = TeamManager::TeamSelectedSaveData().lastTeamSelected;
    // Between teams the save holds 0, and the emblem then keeps its last picture.
    if (current != 0 && EventTeamConfigScriptableObject::GetTeamForID(current)) UpdateImage(current);
  }
}

void TeamImageHelper::UpdateImage() {
  if (!TeamManager::Instance || !TeamImageInstance) return;
  if (const TeamDefinition* team = TeamManager::Instance->GetTeamDefinitionForID(TeamID)) {
    ShowPicture(*TeamImageInstance, team->image.Name());
  }
}

void TeamImageHelper::UpdateImage(int32_t newTeamId) {
  TeamID = newTeamId;
  UpdateImage();
}

void TeamNameHelper::OnEnable() { UpdateText(); }

void TeamNameHelper::UpdateText() {
  if (!TeamTextInstance) return;
  if (const TeamDefinition* team = EventTeamConfigScriptableObject::GetTeamForID(TeamID)) {
    kit::Words(team->term).ShowOn(*TeamTextInstance);
  }
}

void TeamNameHelper::UpdateText(int32_t newTeamId) {
  TeamID = newTeamId;
  UpdateText();
}

void TeamRandomHelper::StartRoullette() { StartRoutine(Roulette()); }

void TeamRandomHelper::ShowTeam(const TeamDefinition* team) {
  if (!team) return;
  if (teamLogo) teamLogo->UpdateImage(team->id);
  if (teamText) teamText->UpdateText(team->id);
}

Routine TeamRandomHelper::Roulette() {
  const double start = Time::RealTime();
  double elapsed = 0;
  size_t index = 0;
  while (elapsed < rouletteDuration && !TeamDefinitionsToCycle.empty()) {
    elapsed = Time::RealTime() - start;
    // The loop test used the previous pass's time, so a pass may begin late: 2.3 s of 2 s would
    // give 1.3225 without the clamp.
    const float a = std::clamp(lerpCurve(static_cast<float>(elapsed) / rouletteDuration), 0.0f, 1.0f);
    ShowTeam(TeamDefinitionsToCycle[index]);
    index = (index + 1) % TeamDefinitionsToCycle.size();
    AudioManager::Play(AudioLabel::TabClick, 0);
    // With the default delays, one second into a two-second spin a is 0.25 and the wait 0.05 +
    // 0.95 * 0.25 = 0.2875 s.
    co_await Wait::RealSeconds(delayBetweenChangeStart + (delayBetweenChangeEnd - delayBetweenChangeStart) * a);
  }
  ShowTeam(endSelectedTeam);
  OnComplete();
}
