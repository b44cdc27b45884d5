// The look and feel, for GameData: the graphics quality and the gravity that effects fall by.

#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "platform/PlatformController.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"

void GameData::SetGFXQualityLevel(int32_t newLevel, bool playSFX) {
  // A weak graphics card keeps the lowest quality whatever was asked for.
  const int32_t level = PlatformController::IsLowEndGraphicsDevice() ? 0 : newLevel;
  if (playSFX) {
    AudioManager::Play(AudioLabel::TabSmallClick, 0);
  }
  if (level < 0 || level > 2) return;
  SaveData::Instance().gfxQualitySetting = level;
  QualityChange();
}

void GameData::UpdateGravity() {
  CurrentGravity = CurrentBiomeGravity;
  if (CurrentBiomeGravity == GRAVITY_CONSTANT && CurrentPickaxeGravity != GRAVITY_CONSTANT) {
    CurrentGravity = CurrentPickaxeGravity;
  }
  GravityChanged();
}
