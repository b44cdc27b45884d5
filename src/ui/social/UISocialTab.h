#pragma once

#include <vector>

#include "engine/scene/Component.h"

class GameObject;
class Image;
class Label;

/// Tab 0 of the "More" menu: sharing and invitations, the inbox, the daily reward and the running season, the
/// platform's achievements and leaderboards, the pages about the game and the links outward. Each time it comes up it
/// shows the daily reward once chests may be opened, the season's row while one runs, and the player's id once known.
class UISocialTab : public Component {
 public:
  Ref<GameObject> SeasonalButton;
  Ref<GameObject> DailyButton;
  Ref<Label> seasonalButtonLabel;
  /// Take the running season's icon.
  std::vector<Ref<Image>> seasonalIcons;
  Ref<Label> PlayerIDFieldToSet;
  Ref<GameObject> playerIdRoot;

  void AchievementAction();
  void LeaderboardAction();
  /// The invitation pickaxe's popup while it is still to be earned, else a plain invitation.
  void InviteAction();
  void ShareProgressAction();
  void ShareScreenshotAction();
  void InboxAction();
  void ChangelogAction();
  void AboutAction();
  void EventBadgeAction();
  void FAQAction();
  void DiscordLinkAction();
  void DailyAction();
  void SeasonalAction();
  void LarkspinAction();
  void SetupSeasonalRow();

 protected:
  void OnEnable() override;
};

void BuildSocialTab(GameObject& panel);
