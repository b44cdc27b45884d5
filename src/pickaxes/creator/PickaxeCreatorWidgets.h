#pragma once

#include <string>

class GameObject;
class PickaxeCreatorSlotWidget;
class PickaxeCreatorTemplateSlotWidget;

/// The pickaxe creator's templates: the editor with its canvas, and the widgets of its menus.
namespace CreatorWidgets {

/// The whole editor: its grid and camera far from the wall, and its canvas over every screen.
void BuildEditor(GameObject& root);
/// A template of the "new" menu under `parent`: its picture, and a tap that starts from it.
PickaxeCreatorTemplateSlotWidget& TemplateSlot(GameObject& parent, const std::string& id);
/// A slot of the save or the load menu under `parent`: the picture of its drawing and its button.
PickaxeCreatorSlotWidget& Slot(GameObject& parent, bool forSaving);
/// Registers the creator's templates.
void RegisterTemplates();

}  // namespace CreatorWidgets
