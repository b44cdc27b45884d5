/*
 * Gathers the pickaxes that can be shown and puts the picture of one of them on the image; with no
 * image or no candidate it changes nothing.
 */
#include "pickaxes/ui/RandomPickaxeImage.h"

#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/Chance.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "ui/kit/Parts.h"

void RandomPickaxeImage::Awake() {
  if (!pickaxeImage) {
    if (auto* own = Object().GetComponent<Image>()) pickaxeImage = *own;
  }
  if (!pickaxeImage) return;
  std::vector<const PickaxeData*> drawn;
  for (const PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    if (!pickaxe->isCustomPickaxe && !pickaxe->pickaxeLevelSprites.empty()) drawn.push_back(pickaxe);
  }
  if (drawn.empty()) return;
  const PickaxeData& chosen = *Chance::Cosmetic().Pick(drawn);
  // The filter above looked at pickaxeLevelSprites only, so the list chosen here can still be
  // empty.
  const auto& pictures = chosen.hasSpecialTexture ? chosen.pickaxeGUILevelSprites : chosen.pickaxeLevelSprites;
  if (!pictures.empty()) pickaxeImage->SetSprite(kit::PictureOf(pictures.front().Name()));
}
