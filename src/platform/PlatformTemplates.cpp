#include "platform/PlatformTemplates.h"

#include "engine/scene/Resources.h"
#include "platform/rating/UIRatePopup.h"
#include "ui/UIScreenManager.h"

void RegisterPlatformTemplates() {
  const std::string& folder = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(folder + UIRatePopup::ScreenName, BuildRatePopup);
}
