/*
 * Switches a swatch between an empty look, a colour and an add button, and passes its taps on to
 * the creator area. The area keeps the recent colours and learns which swatch was tapped; the
 * swatch itself only remembers its last accepted colour.
 */
#include "pickaxes/creator/PreviousColorComponent.h"

#include "engine/canvas/ColorPicker.h"
#include "engine/canvas/Image.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/creator/CreatorColors.h"
#include "pickaxes/creator/PickaxeCreatorArea.h"

void PreviousColorComponent::SetColor(Color color) {
  SetupEmpty();
  // The test is exact, so an alpha of 0.99 is refused just like 0.
  if (color.a != 1) return;
  if (previousColorButton) previousColorButton->SetActive(true);
  if (colorDisplay) colorDisplay->SetColor(color);
  colorSet = color.WithAlpha(1);
}

void PreviousColorComponent::SetupEmpty() {
  if (addColorButton) addColorButton->SetActive(false);
  if (previousColorButton) previousColorButton->SetActive(false);
}

// Leaves the colour button as it was, so a swatch that shows a colour needs SetupEmpty first.
void PreviousColorComponent::SetupAddColorMode() {
  if (addColorButton) addColorButton->SetActive(true);
}

void PreviousColorComponent::SetupSelected(bool selected) {
  if (colorOutline) colorOutline->SetActive(selected);
}

void PreviousColorComponent::WhenColorSelected() {
  if (!pickaxeCreatorArea) return;
  pickaxeCreatorArea->WhenColorSelectFromPresets(*this);
  if (pickaxeCreatorArea->colorPicker) pickaxeCreatorArea->colorPicker->SetCurrentColor(colorSet);
}

void PreviousColorComponent::WhenNewColorAdd() {
  if (addColorButton) addColorButton->SetActive(false);
  if (!pickaxeCreatorArea) return;
  pickaxeCreatorArea->AddPreviousColorIfNotExist(CreatorColors::colorSelected(), *this);
  pickaxeCreatorArea->WhenColorSelectFromPresets(*this);
}
