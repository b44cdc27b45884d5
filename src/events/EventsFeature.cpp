/*
 * Registers the builders of the event screens with Resources under their template paths: the daily
 * reward popup directly, the other groups through a function of their own.
 */
#include "events/EventsFeature.h"

#include "engine/scene/Resources.h"
#include "events/buff/ui/UIBuffScreens.h"
#include "events/dailyrewards/ui/UIDailyRewards.h"
#include "events/egghunt/UIFestiveEggPopup.h"
#include "events/lucky/UILuckyEventScreen.h"
#include "events/quests/ui/UIQuestTab.h"
#include "events/scrolls/ScrollEventController.h"
#include "events/ui/UIEventPopups.h"
#include "events/ui/UISeasonalScreens.h"
#include "ui/UIScreenManager.h"

void RegisterEventTemplates() {
  // The path joins the screen prefix and the screen's own name.
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIDailyRewards::ScreenName, BuildDailyRewardScreen);
  RegisterQuestTemplates();
  RegisterEventPopupTemplates();
  RegisterSeasonalScreenTemplates();
  RegisterBuffTemplates();
  RegisterEggHuntTemplates();
  RegisterScrollTemplates();
  RegisterLuckyTemplates();
}
