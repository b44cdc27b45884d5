/*
 * Refreshes a screen's leaderboards on a timer and draws the answers into their holders.
 * UpdateStats either queues every holder for a new read or redraws from the kept results.
 * ReadQueue takes holder indices off the shared queue and sends the reads, and Answered keeps each
 * result by its kind and draws it. A missing result leaves the figures already on screen as they
 * are.
 */
#include "online/leaderboards/LeaderboardHelper.h"

#include <algorithm>
#include <utility>

#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "events/teams/TeamDefinition.h"
#include "events/teams/TeamManager.h"
#include "events/teams/ui/TeamWidgets.h"
#include "services/backend/Backend.h"
#include "ui/widgets/UITextCountdownHelper.h"

// The stars stay hidden until a result shows which bar is the player's own team. The repeating
// routine waits before its first refresh, so the direct call to UpdateStats is what fills the
// screen at the start.
void LeaderboardHelper::Start() {
  for (UILeaderboardHolder& holder : LeaderboardHolders) {
    for (const Ref<TeamProgressBar>& bar : holder.TeamProgressBars) {
      if (bar && bar->TeamStar) bar->TeamStar->SetActive(false);
    }
  }
  StartRoutine(RefreshRepeatedly());
  UpdateStats();
}

Routine LeaderboardHelper::RefreshRepeatedly() {
  while (true) {
    co_await Wait::Seconds(REFRESH_SECONDS);
    UpdateStats();
  }
}

void LeaderboardHelper::UpdateStats() {
  const double now = Clock::Utc();
  // Both kinds must have a result before a redraw will do. With both present and a last check at
  // 1000, a call at 1020 redraws and one at 1031 reads. The timer's calls come 60 s apart and so
  // normally read; the redraw serves calls made in between.
  if (now - lastCheckedTime > FRESH_SECONDS || !lastResultProgressBarData || !lastResultPersonalData) {
    lastCheckedTime = now;
    // Drops indices left over from an earlier refresh, so that no holder is queued twice.
    CurrentQueue.clear();
    for (size_t i = 0; i < LeaderboardHolders.size(); ++i) CurrentQueue.push_back(i);
    StartRoutine(ReadQueue());
    return;
  }
  for (UILeaderboardHolder& holder : LeaderboardHolders) {
    if (holder.LeaderboardRequestType == LeaderboardRequestType::GetLeaderboard) {
      UpdateProgressBarLeaderboardEntriesWithResult(lastResultProgressBarData, holder);
    } else {
      UpdatePersonalRankWithResult(lastResultPersonalData, holder);
    }
  }
}

Routine LeaderboardHelper::ReadQueue() {
  while (!CurrentQueue.empty()) {
    // One frame's grace for the read before; a read that never answers holds the next one up no longer.
    if (IsRequestInProgress) co_await Wait::NextFrame();
    // Another ReadQueue works on the same queue and may have emptied it during the wait; front()
    // on an empty deque is undefined.
    if (CurrentQueue.empty()) co_return;
    IsRequestInProgress = true;
    const size_t index = CurrentQueue.front();
    CurrentQueue.pop_front();
    if (index >= LeaderboardHolders.size()) continue;
    const UILeaderboardHolder& holder = LeaderboardHolders[index];
    // Captures the index and not the holder, since the vector may have changed by the time the
    // answer comes. Answered checks the index again for the same reason.
    auto answer =
        Callback<PFLeaderboard::Result>(this, [this, index](PFLeaderboard::Result result) { Answered(index, result); });
    if (holder.LeaderboardRequestType == LeaderboardRequestType::GetLeaderboard) {
      PFLeaderboard::GetLeaderboard(holder.LeaderboardID, 0, 10, false, answer);
    } else {
      // One entry around the player is the player's own, which is why the drawing code can take
      // the front entry.
      PFLeaderboard::GetLeaderboardAroundPlayer(holder.LeaderboardID, 1, false, answer);
    }
  }
}

void LeaderboardHelper::Answered(size_t index, const PFLeaderboard::Result& result) {
  IsRequestInProgress = false;
  if (index >= LeaderboardHolders.size()) return;
  UILeaderboardHolder& holder = LeaderboardHolders[index];
  if (holder.LeaderboardRequestType == LeaderboardRequestType::GetLeaderboard) {
    lastResultProgressBarData = result;
    UpdateProgressBarLeaderboardEntriesWithResult(result, holder);
  } else {
    // A failed read stores none here, which makes the next UpdateStats read again without waiting
    // out the 30 s.
    lastResultPersonalData = result;
    UpdatePersonalRankWithResult(result, holder);
  }
}

void LeaderboardHelper::RedrawHolders(LeaderboardRequestType type, const PFLeaderboard::Result& result) {
  for (UILeaderboardHolder& holder : LeaderboardHolders) {
    if (holder.LeaderboardRequestType != type) continue;
    if (type == LeaderboardRequestType::GetLeaderboard) {
      UpdateProgressBarLeaderboardEntriesWithResult(result, holder);
    } else {
      UpdatePersonalRankWithResult(result, holder);
    }
  }
}

void LeaderboardHelper::UpdateProgressBarLeaderboardEntriesWithResult(const PFLeaderboard::Result& result,
                                                                      UILeaderboardHolder& holder) {
  // An answer can arrive when the object is already on its way out, so that is checked before
  // anything is drawn.
  if (Object().IsDoomed() || !result || result->entries.empty()) return;
  if (!holder.TeamProgressBars.empty()) {
    struct Matched {
      Ref<TeamProgressBar> bar;
      int value = 0;
    };
    std::vector<Matched> matched;
    const int32_t ownTeam = TeamManager::TeamSelectedSaveData().lastTeamSelected;
    for (const Ref<TeamProgressBar>& bar : holder.TeamProgressBars) {
      if (!bar) continue;
      const TeamDefinition* team = EventTeamConfigScriptableObject::GetTeamForID(bar->TeamID);
      if (!team) continue;
      // Each team stands on the leaderboard as an entry under a player id of its own. A bar whose
      // team is not among the entries is left out of the order and the shares.
      const auto entry =
          std::ranges::find(result->entries, team->GetPlayerIDForEnvironment(), &LeaderboardEntry::playerId);
      if (entry == result->entries.end()) continue;
      matched.push_back({bar, entry->value});
      if (bar->TeamStar) bar->TeamStar->SetActive(bar->TeamID == ownTeam);
    }
    // Largest first; equal values keep the order of the list.
    for (size_t i = 1; i < matched.size(); ++i) {
      // Insertion sort; the strict comparison is what keeps equal values in place. Values 3, 9, 9
      // become 9, 9, 3 with the two nines in their first order.
      for (size_t j = i; j > 0 && matched[j - 1].value < matched[j].value; --j) std::swap(matched[j - 1], matched[j]);
    }
    std::vector<int> values;
    for (const Matched& m : matched) values.push_back(m.value);
    // Shares are taken among the matched teams alone and come back in the same order, so one index
    // serves both lists: 60, 30 and 10 give 0.6, 0.3 and 0.1.
    const std::vector<float> shares = PFLeaderboard::Shares(values);
    for (size_t rank = 0; rank < matched.size(); ++rank) {
      matched[rank].bar->Object().SetSiblingIndex(static_cast<int>(rank));
      matched[rank].bar->UpdateProgress(shares[rank]);
    }
  }
  if (holder.TimeRemainingComponent) holder.TimeRemainingComponent->SetTimeRemaining(result->nextReset);
}

void LeaderboardHelper::UpdatePersonalRankWithResult(const PFLeaderboard::Result& result, UILeaderboardHolder& holder) {
  if (result && !result->entries.empty()) {
    const LeaderboardEntry& own = result->entries.front();
    // Position 0 with value 0 is taken as having no rank yet, and the texts stay as they were.
    // Positions count from 0, so position 0 with value 50 shows rank 1.
    if (own.position != 0 || own.value != 0) {
      if (holder.RankText) holder.RankText->SetText(std::to_string(own.position + 1));
      if (holder.ValueText) holder.ValueText->SetText(std::to_string(own.value));
    }
  }
  // Set apart from the rank, because a board without entries still has its next reset.
  if (result && holder.TimeRemainingComponent) holder.TimeRemainingComponent->SetTimeRemaining(result->nextReset);
}
