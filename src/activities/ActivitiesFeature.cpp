#include "activities/ActivitiesFeature.h"

#include "activities/furnace/ui/UIFurnaceTab.h"

void RegisterActivityTemplates() { RegisterFurnaceTemplates(); }
