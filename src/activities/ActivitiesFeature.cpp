#include "activities/ActivitiesFeature.h"

#include "activities/furnace/ui/UIFurnaceTab.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "engine/scene/Resources.h"

void RegisterActivityTemplates() {
  RegisterFurnaceTemplates();
  Resources::RegisterTemplate(UIBlockSyncTab::TEMPLATE, &UIBlockSyncTab::Build);
}
