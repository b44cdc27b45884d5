/*
 * Reads the setting afresh on each call, so changes show at once.
 */
#include "presentation/Quality.h"

#include "save/SaveData.h"

int GraphicsQuality() { return SaveData::HasInstance() ? SaveData::Instance().gfxQualitySetting : 2; }
