/*
 * Registers, under their template names, the builders of the side activities' scenes and screens.
 * Four activities do this in functions of their own; the block-sync tab is registered directly.
 */
#include "activities/ActivitiesFeature.h"

#include "activities/fishing/FishingArea.h"
#include "activities/furnace/ui/UIFurnaceTab.h"
#include "activities/garden/GardenArea.h"
#include "activities/machines/MachineEffects.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "engine/scene/Resources.h"

void RegisterActivityTemplates() {
  RegisterFurnaceTemplates();
  RegisterMachineEffectTemplates();
  RegisterGardenTemplates();
  RegisterFishingTemplates();
  Resources::RegisterTemplate(UIBlockSyncTab::TEMPLATE, &UIBlockSyncTab::Build);
}
