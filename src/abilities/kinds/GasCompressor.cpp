/*
 * Turns gas in the current biome into block rewards by filling a saved tank. Each successful use
 * checks for gas, runs the base activation, adds a share to the fill and then either pays out or
 * plays the build-up sound. The fill level and the id of the gas both live in the save, so a use
 * picks up where the last one stopped.
 */
#include "abilities/kinds/GasCompressor.h"

#include "abilities/AbilitySaveData.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "engine/audio/Sounds.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/biomes/special/GasController.h"

namespace {

constexpr const char* NO_GAS = "ABILITY/NO_GAS_PRESENT";

}  // namespace

// A missing entry and an empty id both mean no gas, which is how the setter stores a null block.
const BlockData* GasCompressor::currentBlockDataFilledWith() const {
  const auto& strings = Save().stringDictionary;
  const auto found = strings.find(AbilityEntity::GAS_BLOCK_COMPRESSED);
  return found == strings.end() || found->second.empty() ? nullptr : FEntityManager::Get<BlockData>(found->second);
}

void GasCompressor::SetCurrentBlockDataFilledWith(const BlockData* block) {
  Save().stringDictionary.insert_or_assign(AbilityEntity::GAS_BLOCK_COMPRESSED, block ? block->id : std::string());
}

bool GasCompressor::ActivateAbility(bool force, bool fromAutoCast) {
  // This check comes before the base activation, so a try without gas never reaches it. An
  // automatic cast fails without raising the message.
  const GasController* gas = GasController::instance().Get();
  if (!gas || !gas->HasGasPresent()) {
    if (!fromAutoCast) RaiseFailureEvent(NO_GAS);
    return false;
  }
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  const float efficiency = GetAbilityStatTypeValue(AbilityStatType::EfficiencyPercent);
  const float perTank = GetAbilityStatTypeValue(AbilityStatType::BlockPerTank);
  const BlockData* kind = gas->CurrentGasBlock;
  // Another gas does not mix with what the tank holds: it starts over.
  if (currentBlockDataFilledWith() != kind) SetFillPercentLevel(0);
  SetCurrentBlockDataFilledWith(kind);
  // Efficiency is a percentage: 25 adds 0.25, so a fourth use fills an empty tank.
  SetFillPercentLevel(FillPercentLevel() + efficiency / 100);
  const GasControllerData* gases = GasControllerData::Instance();
  if (const GasControllerData::GasItem* item = gases ? gases->GetGasForBlockIndex(kind) : nullptr;
      item && !item->GasCompressorAbilityIcon.empty()) {
    SetAbilityIcon(item->GasCompressorAbilityIcon);
  }
  // The fill is set to zero, not reduced by one. At 40 percent a use it goes 0.4, 0.8, 1.2, and
  // the spare 0.2 is dropped.
  if (FillPercentLevel() >= 1) {
    SetFillPercentLevel(0);
    Sounds::Play("gas_pressure_release");
    Sounds::Play("gas_block_get");
    const auto blocks = static_cast<int>(perTank);
    MobControllerNew::BlockDropAnimation(kind, blocks, Vec3(0));
    GameData::AddBlockToInventory(*kind, blocks, false, 1, false);
    if (gases) SetAbilityIcon(gases->emptyGasCompressorIcon);
  } else {
    Sounds::Play("gas_pressure_buildup");
  }
  return true;
}
