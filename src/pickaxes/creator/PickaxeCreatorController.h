#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Tracked.h"
#include "foundation/SingletonBehaviour.h"
#include "pickaxes/creator/PickaxeCreatorSaveData.h"

class PickaxeCreatorArea;
struct PickaxeCreatorTemplateEntity;

/// Opens and closes the pickaxe creator, keeps the drawings in their slot files and lists the starting templates.
/// Lives across scenes.
class PickaxeCreatorController : public M8::SingletonBehaviour<PickaxeCreatorController> {
 public:
  /// A slot's file is the data folder's path, then these around the slot's number.
  static constexpr std::string_view SLOT_PREFIX = "/creator";
  static constexpr std::string_view SLOT_EXTENSION = ".json";

  /// After a drawing was written to its slot, with the slot's number.
  static inline Event<int32_t> OnSlotSaved;

  /// The open editor, if any.
  Ref<PickaxeCreatorArea> pickaxeCreatorAreaInstance;

  /// Opens the editor; nothing while one is open.
  void ShowPickaxeCreator();
  void HidePickaxeCreator();
  bool IsOpen() const { return static_cast<bool>(pickaxeCreatorAreaInstance); }
  /// An editor is open; never makes the controller.
  static bool IsEditorOpen();
  /// The back key closes the editor's open panel, or else the editor. False when no editor is open.
  static bool BackKey();

  static std::string GetSaveLocation(int32_t slotNumber);
  /// Writes the drawing to the slot's file in one piece: a failed write leaves the earlier drawing as it was. False,
  /// with the failure logged, when it could not be written.
  static bool SavePickaxeSlot(int32_t slotNumber, const PickaxeCreatorSaveData& record);
  /// The slot's drawing; none when it has no file or the file holds no drawing.
  static std::optional<PickaxeCreatorSaveData> LoadPickaxeSlot(int32_t slotNumber);

  static const std::vector<PickaxeCreatorTemplateEntity>& GetPickaxeCreatorTemplates();
  /// The drawing of slot 0, or none. Nothing in the game calls it yet.
  static std::vector<std::optional<PickaxeCreatorSaveData>> GetCustomPickaxes();
};

/// Entry points for controls that open and close the creator.
class PickaxeCreatorAreaShowHelper : public Component {
 public:
  void Show();
  void Hide();
};
