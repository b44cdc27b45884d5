/*
 * Opens at most one editor at a time from the template named in the configuration, and keeps
 * drawings as one JSON file for each slot. Showing and hiding both work on the reference to the
 * open editor, and the static questions about it go through the shared controller. The slot
 * functions need no controller: saving turns the record into text, writes it and then raises the
 * event, while loading turns a missing, unreadable or malformed file into no drawing. The helper
 * component at the end only forwards to the controller when there is one.
 */
#include "pickaxes/creator/PickaxeCreatorController.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/DataError.h"
#include "engine/data/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "pickaxes/creator/PickaxeCreatorArea.h"
#include "pickaxes/creator/PickaxeCreatorControllerData.h"

void PickaxeCreatorController::ShowPickaxeCreator() {
  if (pickaxeCreatorAreaInstance) return;
  const PickaxeCreatorControllerData* config = PickaxeCreatorControllerData::Instance();
  if (!config) return;
  GameObject* made = Resources::Instantiate(config->pickaxeCreatorPrefab);
  // A failed instantiation is carried on as a null editor, so it ends in the same error branch as
  // a template without one.
  PickaxeCreatorArea* area = made ? made->GetComponentInChildren<PickaxeCreatorArea>(true) : nullptr;
  if (!area) {
    Log::Error("The pickaxe creator's template {} holds no editor", config->pickaxeCreatorPrefab);
    // Nothing would hold a reference to this object, so HidePickaxeCreator could never remove it
    // later.
    if (made) Destroy(*made);
    return;
  }
  pickaxeCreatorAreaInstance = *area;
}

void PickaxeCreatorController::HidePickaxeCreator() {
  if (!pickaxeCreatorAreaInstance) return;
  // The call goes through the reference, so it has to come before the clearing, which lets the
  // next ShowPickaxeCreator build a new editor.
  pickaxeCreatorAreaInstance->WhenClose();
  pickaxeCreatorAreaInstance = {};
}

bool PickaxeCreatorController::IsEditorOpen() {
  // The state is tested first, so that instance() is not asked before the controller is
  // initialized.
  return State() == M8::InstanceState::Initialized && instance() && instance()->IsOpen();
}

bool PickaxeCreatorController::BackKey() {
  if (!IsEditorOpen()) return false;
  instance()->pickaxeCreatorAreaInstance->OnBack();
  return true;
}

std::string PickaxeCreatorController::GetSaveLocation(int32_t slotNumber) {
  // The prefix brings its own slash: slot 0 becomes the data directory followed by
  // "/creator0.json".
  return Paths::DataDirectory().string() + std::string(SLOT_PREFIX) + std::to_string(slotNumber) +
         std::string(SLOT_EXTENSION);
}

bool PickaxeCreatorController::SavePickaxeSlot(int32_t slotNumber, const PickaxeCreatorSaveData& record) {
  try {
    WriteFileAtomically(GetSaveLocation(slotNumber), record.ToJson());
  } catch (const DataError& error) {
    Log::Error("The pickaxe drawing of slot {} could not be saved: {}", slotNumber, error.what());
    return false;
  }
  // Raised after the write has returned, so a listener that loads the slot finds the new drawing;
  // the failure path above never gets here.
  OnSlotSaved(slotNumber);
  return true;
}

std::optional<PickaxeCreatorSaveData> PickaxeCreatorController::LoadPickaxeSlot(int32_t slotNumber) {
  const std::filesystem::path file = GetSaveLocation(slotNumber);
  std::error_code missing;
  // With the error code passed in, a failing file query gives false instead of throwing, and
  // counts as an empty slot.
  if (!std::filesystem::is_regular_file(file, missing)) return std::nullopt;
  try {
    std::optional<PickaxeCreatorSaveData> record = PickaxeCreatorSaveData::FromJson(ReadFile(file));
    if (!record) Log::Warning("The pickaxe drawing of slot {} holds no drawing", slotNumber);
    return record;
  } catch (const DataError& error) {
    Log::Warning("The pickaxe drawing of slot {} could not be read: {}", slotNumber, error.what());
    return std::nullopt;
  }
}

const std::vector<PickaxeCreatorTemplateEntity>& PickaxeCreatorController::GetPickaxeCreatorTemplates() {
  // Static, because the function returns a reference that must outlive the call.
  static const std::vector<PickaxeCreatorTemplateEntity> none;
  const PickaxeCreatorControllerData* config = PickaxeCreatorControllerData::Instance();
  return config ? config->creatorTemplateEntities : none;
}

std::vector<std::optional<PickaxeCreatorSaveData>> PickaxeCreatorController::GetCustomPickaxes() {
  // The list has one entry even when the slot is empty, so test the entry and not the list's size.
  return {LoadPickaxeSlot(0)};
}

void PickaxeCreatorAreaShowHelper::Show() {
  if (const Ref<PickaxeCreatorController> controller = PickaxeCreatorController::instance())
    controller->ShowPickaxeCreator();
}

void PickaxeCreatorAreaShowHelper::Hide() {
  if (const Ref<PickaxeCreatorController> controller = PickaxeCreatorController::instance())
    controller->HidePickaxeCreator();
}
