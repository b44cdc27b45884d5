/*
 * Fills the static fields that screens and effects read, then serves sounds, chance rolls, rarity
 * colours and pooled explosions from them. Init runs the private fill steps and ends with FindGUI,
 * which can also run alone to look up the scene objects again. Until Init has run, the colours
 * hold their defaults and the pool is empty. Explosions leave the pool through
 * blockExplosionFromPool and have to be put back by their user.
 */
#include "foundation/ResourceManager.h"

#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/ColorExtensions.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/RainEffect.h"
#include "ui/legacy/GUI_imagePulse.h"
#include "ui/legacy/GUI_pointsHUD.h"
#include "ui/legacy/InventoryPop.h"
#include "ui/legacy/PopupViewController.h"
#include "ui/legacy/mainGUI.h"

namespace {

TexturePtr Pixel1x1(Color color) { return std::make_shared<Texture>(Bitmap(1, 1, color.ToPixel())); }

}  // namespace

void ResourceManager::Init() {
  Quad_ScreenBlock = GameObject::FindAnywhere("Quad_ScreenBlock");
  FillExplosionPool();
  GemParticleSystem = Resources::Instantiate("ParticleSystems/Sparkle");
  SetColors();
  MakeTextures();
  FindGUI();
}

void ResourceManager::PlayCriticalHit() {
  // Only heard, so the draw comes from the cosmetic dice and leaves gameplay rolls alone.
  const char* path = CRITICAL_HIT_PATHS.at(static_cast<size_t>(Chance::Cosmetic().Range(0, 3)));
  // The clip is fetched only after the check; a sound that is not there goes to the player as
  // null.
  AudioManager::Play(Sounds::Has(path) ? Sounds::Clip(path) : nullptr, 0);
}

void ResourceManager::FillExplosionPool() {
  GameObject& holder = GameObject::Create("ExplodeCubes");
  // Clearing drops the references but destroys nothing, and without it a second fill would add 28
  // more entries to the old ones.
  BlockExplosionPool.clear();
  for (int made = 0; made < MAX_BLOCKEXPLOSION_POOL_SIZE; ++made) {
    GameObject* explosion = Resources::Instantiate("Prefabs/ExplodeCubes", &holder);
    if (!explosion) return;  // the store has logged the missing template
    // Copies wait inactive, and blockExplosionFromPool does not switch them on, so whoever takes
    // one must do that.
    explosion->SetActive(false);
    BlockExplosionPool.emplace_back(explosion);
  }
}

void ResourceManager::SetColors() {
  using ColorExtensions::FromHex;
  strColor = FromHex("#FF3737");
  critColor = FromHex("#FF9A00");
  powColor = Color{0, 1, 1, 1};
  qualityCommon = FromHex("#518CCF");
  qualityRare = FromHex("#F77800");
  qualityEpic = FromHex("#811CE7");
  qualityLegendary = FromHex("#E02E34");
  seasonalColor = FromHex("#2EE0D1FF");
  // The four skill colours are parsed from the public hex strings, so changing a string changes
  // its colour too.
  skillOrange = FromHex(skillOrangeHex);
  skillGreen = FromHex(skillGreenHex);
  skillBlue = FromHex(skillBlueHex);
  skillPink = FromHex(skillPinkHex);
  skillGray = FromHex("#BDBDBD");
  trackedQuestColor = FromHex("#85FFF5");
}

void ResourceManager::MakeTextures() {
  black30Pixel = Pixel1x1(Color::Black.WithAlpha(0.3f));
  black40Pixel = Pixel1x1(Color::Black.WithAlpha(0.4f));
  black60Pixel = Pixel1x1(Color::Black.WithAlpha(0.6f));
  black80Pixel = Pixel1x1(Color::Black.WithAlpha(0.8f));
  black85Pixel = Pixel1x1(Color::Black.WithAlpha(0.85f));
  black95Pixel = Pixel1x1(Color::Black.WithAlpha(0.95f));
  white65Pixel = Pixel1x1(Color::White.WithAlpha(0.65f));
  white95Pixel = Pixel1x1(Color::White.WithAlpha(0.95f));
  buttonTexture = Resources::Load<Texture>("Textures/GUI/empty_button");
  smallButtonTexture = Resources::Load<Texture>("Textures/GUI/small_button");
  scrollThumb = Resources::Load<Texture>("Textures/GUI/scrollCrumb");
  runicIcon = Resources::Load<Sprite>("Textures/GUI/RunicIcon");
  runicPileIcon = Resources::Load<Sprite>("Textures/GUI/RunicPile");
  offerIcon = Resources::Load<Sprite>("Textures/GUI/Offer");
}

void ResourceManager::FindGUI() {
  // When an object is not found, its fields are not assigned and keep what an earlier call gave
  // them.
  if (GameObject* gui = GameObject::FindAnywhere("GUI")) {
    // The leading :: names the class; inside this class the plain name means the static field.
    mainGUI = gui->GetComponent<::mainGUI>();
    pointsHUD = gui->GetComponent<GUI_pointsHUD>();
    imagePulse = gui->GetComponentInChildren<GUI_imagePulse>();
    inventoryPop = gui->GetComponent<::InventoryPop>();
  }
  if (GameObject* popups = GameObject::FindAnywhere("GUI_popup")) {
    PopupViewController = popups->GetComponent<::PopupViewController>();
  }
  // The main camera's animation may sit on a rig above the camera itself.
  if (GameObject* camera = GameObject::FindAnywhere(CameraComponent::mainName)) {
    if (auto* animation = camera->GetComponentInParent<cameraAnimation>()) cameraAnimation::Registered = *animation;
    // Emptied first so that a repeated call does not list the same rain twice. Without a main
    // camera the old list stays.
    rainEffects.clear();
    for (RainEffect* rain : camera->GetComponents<RainEffect>()) rainEffects.emplace_back(*rain);
  }
}

StandardRandom& ResourceManager::rand() {
  static StandardRandom shared;
  return shared;
}

// At 0.25, a draw of 0.2 passes and one of 0.3 fails. From 1 on, the first test settles it and the
// generator does not advance; below 0 the roll fails but still uses a draw.
bool ResourceManager::RollForChance(double chance) { return chance >= 1 || chance >= rand().NextDouble(); }

Color ResourceManager::GetColorForRarity(Rarity rarity) {
  switch (rarity) {
    case Rarity::Common:
      return qualityCommon;
    case Rarity::Rare:
      return qualityRare;
    case Rarity::Epic:
      return qualityEpic;
    case Rarity::Legendary:
      return qualityLegendary;
  }
  // Reached when a number that matches no enumerator was cast to Rarity.
  return Color::White;
}

GameObject* ResourceManager::blockExplosionFromPool() {
  while (!BlockExplosionPool.empty()) {
    // Copied, not referenced, because the erase on the next line would invalidate a reference into
    // the vector. Entries whose object is gone are dropped as the loop meets them.
    const Ref<GameObject> first = BlockExplosionPool.front();
    BlockExplosionPool.erase(BlockExplosionPool.begin());
    if (first) return first.Get();
  }
  return nullptr;
}
