/*
 * Builds and runs the winter scene in which three cubes drop into a stack, a score bar fills, the
 * tier is revealed and a chest opens on taps. SetBlocks starts it all: it pays for the build, then
 * DropAnimation lands the cubes one by one, the third bar fill calls Finish, and a second later
 * OnTap begins to accept taps. The scene and its overlay hold references to one another, and
 * whichever goes first cuts the link before ending the other, so that neither teardown runs back
 * into itself. The templates at the end create the objects that the methods above look up by
 * index, name or member.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "activities/SceneView.h"
#include "activities/vorore/VorOreBuild.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RenderImage.h"
#include "engine/core/Chance.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/VoxelUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/SmallBehaviours.h"
#include "game/GameBalance.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/BlockWall.h"
#include "platform/social/SocialInvites.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/helpers/ColorHelpers.h"
#include "save/SaveData.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/GUI_pointsHUD.h"

namespace {

// Shared by the template and LateUpdate, so the camera is built with the same angle it is later
// given for each frame.
constexpr float HEIGHT_DEGREES = 48;
/// Far from the wall, the garden and the fishing spot, where no other camera looks.
const Vec3 STAGE_AT{900, -800, 0};
/// Where each cube rests, bottom up, and its size.
constexpr float CUBE_SIZES[] = {1.7f, 1.3f, 1.0f};
// The first two are stacked exactly: 0.85 is half of 1.7, which puts the base on the snow at
// height 0, and 2.35 is 1.7 plus half of 1.3. The head at 3.55 leaves a gap of 0.05 above the
// middle's top at 3.0. A change to a size needs its own height and those above it changed too.
constexpr float CUBE_HEIGHTS[] = {0.85f, 2.35f, 3.55f};
// The camera stands 9.5 away at height 2.4, so with half of 48 degrees above the centre line the
// view ends near 6.6 at the stack's depth. A cube centred at 7 therefore starts mostly above the
// picture.
constexpr float DROP_FROM = 7;

MeshPtr WhiteCube() {
  // Built on first use and shared by the boxes; white, so that the material's colour alone decides
  // how a box looks.
  static const MeshPtr cube =
      std::make_shared<Mesh>(Voxelizer::VoxelUtil::VoxelizeTexture2D(Bitmap(1, 1, Pixel{255, 255, 255, 255}), true, 1));
  return cube;
}

/// A unit cube whose six faces each show the whole of a picture, as a block does on the wall.
MeshPtr PictureCube() {
  static const MeshPtr cube = std::make_shared<Mesh>(Mesh::Cube());
  return cube;
}

// Makes its own "Lit" material for the box, so tinting one leaves the others as they are. The
// renderer is returned so that a caller can exchange the mesh, as the three stacked cubes do.
MeshRenderer& AddBox(GameObject& parent, const std::string& name, Vec3 at, Vec3 size, Color color) {
  GameObject& box = GameObject::Create(name, &parent);
  box.GetTransform().SetLocalPosition(at);
  box.GetTransform().SetLocalScale(size);
  auto& renderer = box.AddComponent<MeshRenderer>();
  renderer.SetMesh(WhiteCube());
  renderer.SetSharedMaterial(std::make_shared<Material>("Lit"));
  renderer.OwnMaterial().SetColor("color", color);
  return renderer;
}

SpriteRenderer& AddSprite(GameObject& parent, const std::string& name, std::string_view picture, Vec3 at, float size) {
  GameObject& object = GameObject::Create(name, &parent);
  object.GetTransform().SetLocalPosition(at);
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite(kit::PictureOf(picture));
  sprite.SetSize(Vec2(size));
  sprite.SetPivot(Vec2(0.5f));
  return sprite;
}

// Reaches the children that exist at the time of the call. Something added to the stage later
// needs its layer set separately, or the scene's camera will not draw it.
void SetLayerDeep(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (GameObject* child : object.Children()) SetLayerDeep(*child, layer);
}

// Blends alpha along with the colour and does not clamp `at`; a caller that wants to keep its own
// alpha sets it afterwards.
Color Mix(Color from, Color to, float at) {
  return {from.r + (to.r - from.r) * at, from.g + (to.g - from.g) * at, from.b + (to.b - from.b) * at,
          from.a + (to.a - from.a) * at};
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The cast to unsigned char matters because toupper is undefined for negative values, which a
  // plain char may hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Halves go to the even neighbour under the default rounding mode: 2.5 becomes 2 and 3.5 becomes
// 4.
int32_t RoundEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

std::string VorOreClock(int32_t seconds) {
  // Negative waits count as 0 and whole days are dropped: 90061 seconds leave 3661, which prints
  // as 01:01:01, and exactly 86400 prints as 00:00:00.
  const int32_t inDay = ((std::max(0, seconds) % 86400) + 86400) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", inDay / 3600, inDay / 60 % 60, inDay % 60);
  return text;
}

// The scene.

void SnowMonzAnimation::Awake() {
  // A second scene removes itself and leaves Instance pointing at the first one.
  if (Instance && Instance.Get() != this) {
    Destroy(Object());
    return;
  }
  Instance = *this;
}

void SnowMonzAnimation::Start() {
  // The hat is built inactive and appears when the roll comes up 1.
  if (Chance::Range(1, 10) == 1 && easterEgg) easterEgg->SetActive(true);
}

void SnowMonzAnimation::OnDestroy() {
  // Instance is cleared before the overlay is removed: the overlay's Remove and OnDestroy look the
  // scene up there and would otherwise try to end it again. The comparison keeps a rejected
  // duplicate from clearing the live scene's entry.
  if (Instance.Get() == this) Instance = {};
  StopTone();
  // The advert events are static and outlive the scene, so handlers still attached have to be
  // taken off here, which also lifts the click block.
  if (adHandlers) AdCleanUp();
  if (UISnowMonzAnimation* overlay = UISnowmonzScript.Get()) {
    UISnowmonzScript = {};
    overlay->RemoveSelf();
  }
}

// Prefers the first material the wall itself uses for this block, so the cube looks as it does in
// the mine. When the wall is not alive or has no such material, a lit material made from the
// block's icon stands in.
void SnowMonzAnimation::Dress(MeshRenderer& cube, const BlockData& block) {
  // Each cube swaps its material through the helper it was built with.
  auto* swap = cube.Object().GetComponent<MaterialChangeHelper>();
  if (!swap) return;
  std::shared_ptr<const BlockWallScriptableObject> look;
  if (BlockLevelManager::IsAlive()) look = BlockLevelManager::Instance()->GetBlockWallResource(&block);
  const bool walled =
      look && !look->blockWallConfigs.empty() && !look->blockWallConfigs.front().singleBlockWallMaterials.empty();
  if (walled) {
    swap->materialToUse = look->blockWallConfigs.front().singleBlockWallMaterials.front();
  } else {
    // The material takes the icon's page and place, not the sprite: the place stays the icon's.
    const SpritePtr icon = kit::PictureOf(block.Icon.Name());
    Art::Keep(icon);
    swap->materialToUse = SpriteMaterial(*icon, "Lit");
  }
  swap->SwapMaterial();
}

void SnowMonzAnimation::SetBlocks(const BlockData& top, const BlockData& middle, const BlockData& bottom) {
  if (cubeTop) Dress(*cubeTop, top);
  if (cubeMiddle) Dress(*cubeMiddle, middle);
  if (cubeBottom) Dress(*cubeBottom, bottom);
  const BlockManagerData* blocks = BlockManagerData::Instance();
  // Compares addresses, not contents: the caller must pass the very object BlockManagerData refers
  // to, since a copy of the pumpkin block would get the ordinary eyes.
  const bool pumpkin = blocks && blocks->pumpkin.Get() == &top;
  if (FaceRenderer) {
    FaceRenderer->Object().SetActive(pumpkin);
    if (pumpkin && !PumpkinFaceVariations.empty()) {
      FaceRenderer->SetSprite(kit::PictureOf(Chance::Pick(PumpkinFaceVariations)));
    }
  }
  // The carved face and the googly eyes exclude each other, because both sit on the front of the
  // head.
  if (GooglyEyes) GooglyEyes->SetActive(!pumpkin);

  // The result has to be in place before the routine starts, as its scores drive the bar at each
  // landing. It also decides the rarity, so everything named after the tier is set below this
  // line.
  result = BuildVorOre(top, middle, bottom);
  if (!result.paid) {
    // Nothing was taken and nothing changed: go back and say so.
    Leave();
    // Created after Leave has asked for the entry screen, so the message follows the change of
    // screen instead of preceding it.
    UISimplePopup::CreatePopup("SEASONAL_WINTER/VORORE_CANNOT_BUILD_TITLE", "SEASONAL_WINTER/VORORE_CANNOT_BUILD_BODY",
                               true);
    return;
  }
  m_ririreRcore = result.score;
  m_rarityOfVorOre = result.rarity;
  const std::string term = "SEASONAL_WINTER/VORORE_RARITY_" + Upper(EnumName(result.rarity));
  UISnowMonzAnimation* overlay = UISnowmonzScript.Get();
  if (overlay) {
    if (overlay->tierText) overlay->tierText->SetTerm(term);
    if (overlay->tierTextPolaroid) {
      // Named now, shown with the reveal.
      overlay->tierTextPolaroid->SetTerm(term);
      overlay->tierTextPolaroid->SetColor(overlay->tierTextPolaroid->GetColor().WithAlpha(0));
    }
    if (overlay->oneOffText) overlay->oneOffText->Object().SetActive(false);
    // The chest is the VorOre's own, named after it.
    if (GameObject* name = overlay->chestRoot ? overlay->chestRoot->Find("RewardStage/ChestName") : nullptr) {
      // The path depends on the objects BuildChestStages makes under the chest root; when it finds
      // nothing, the chest keeps the name it was built with.
      if (auto* label = name->GetComponent<Label>()) label->SetTerm(term);
    }
  }
  shownDrops = GameBalance::ChestDef();
  if (overlay && overlay->chestAnimation) overlay->chestAnimation->SetupWithChestData(shownDrops);
  if (overlay) {
    for (const Ref<Image>& segment : overlay->scoreFillbar) {
      if (segment) segment->SetFillAmount(0);
    }
  }
  StartRoutine(DropAnimation());
}

Routine SnowMonzAnimation::DropAnimation() {
  // The order sets the index used throughout: 0 for the base, 1 for the middle, 2 for the head.
  // CUBE_HEIGHTS, the bar's segments and VororeBlockLanded rely on the same numbering.
  MeshRenderer* cubes[] = {cubeBottom.Get(), cubeMiddle.Get(), cubeTop.Get()};
  for (MeshRenderer* cube : cubes) {
    // Hides the holder and not just the cube, because the eyes, nose, hat, buttons and arms hang
    // from the holders and must vanish with them.
    if (cube) cube->Object().Parent()->SetActive(false);
  }
  co_await Wait::Seconds(0.4);
  for (int32_t index = 0; index < 3; ++index) {
    MeshRenderer* cube = cubes[index];
    if (!cube) continue;
    GameObject& holder = *cube->Object().Parent();
    holder.SetActive(true);
    Transform& transform = holder.GetTransform();
    const float rest = CUBE_HEIGHTS[index];
    // Moved up before the tween's first step, so the cube is not seen for a frame at its resting
    // place.
    transform.SetLocalPosition(Vec3(0, DROP_FROM, 0));
    Tweens::Number(holder, DROP_FROM, rest, 0.45, [&transform](float y) {
      transform.SetLocalPosition(Vec3(0, y, 0));
    }).Ease(Ease::OutBounce);
    // As long as the fall itself, so the sound and the score come when the cube has settled.
    co_await Wait::Seconds(0.45);
    Sounds::Play("vorore_land");
    VororeBlockLanded(index);
    // The bar's fill takes scoreFillDelay; the extra 0.15 lets it end before the next cube starts
    // to fall, so two fills do not pull at the tone's pitch together.
    co_await Wait::Seconds(scoreFillDelay + 0.15);
  }
}

int32_t SnowMonzAnimation::LandedScore(int32_t index) const {
  return index == 0 ? result.baseScore : index == 1 ? result.middleScore : result.headScore;
}

// Turns a landing into a stretch of the bar. The bar's full length stands for the Legendary
// threshold, and the first two blocks are held to 0.6 and 0.8 of it, so there is room left for the
// head to move it.
void SnowMonzAnimation::VororeBlockLanded(int32_t index) {
  VororeData* data = VororeData::Instance();
  UISnowMonzAnimation* overlay = UISnowmonzScript.Get();
  if (!data) return;
  const float R = data->Threshold(VorOreRarity::Legendary);
  // Keeps the divisions below defined when the threshold is zero or negative.
  const float safeR = R > 0 ? R : 1;
  float previous = 0, current = 0;
  const float base = static_cast<float>(result.baseScore), middle = static_cast<float>(result.middleScore);
  if (index == 0) {
    current = base;
    if (current > 0.6f * R) {
      // What goes over the cap is held back for the next landing. With a threshold of 100 and a
      // base of 70, the bar stops at 60 and 10 is carried; a middle block of 5 then brings it to
      // 60 + 5 + 10 = 75.
      m_barBuffer = current - 0.6f * R;
      current = std::trunc(0.6f * R);
    }
  } else if (index == 1) {
    previous = static_cast<float>(std::max(0, RoundEven(std::min(base, 0.6f * R))));
    current = previous + middle + static_cast<float>(RoundEven(m_barBuffer));
    if (current > 0.8f * R) {
      m_barBuffer = current - 0.2f * R;
      current = std::trunc(0.8f * R);
    }
  } else {
    previous = static_cast<float>(
        std::max(0, RoundEven(std::min(base + middle + static_cast<float>(RoundEven(m_barBuffer)), 0.8f * R))));
    // The last cap is the threshold itself, so a score beyond Legendary shows as a full bar and no
    // more.
    current = static_cast<float>(std::max(
        0, RoundEven(std::min(
               static_cast<float>(result.headScore) + previous + static_cast<float>(RoundEven(m_barBuffer)), R))));
  }
  const float e = std::clamp(previous / safeR, 0.0f, 1.0f);
  const float f = std::clamp(current / safeR, 0.0f, 1.0f);
  // Judged by the capped amounts the bar shows, not by the true total, so the colour changes in
  // step with the fill. A base of 70 against a threshold of 100 is still rated as 60 here; Finish
  // uses the whole score.
  const VorOreRarity was = data->GetRarityForScore(previous), now = data->GetRarityForScore(current);
  if (overlay && was != now) {
    const Color from = VororeData::TierColor(was), to = VororeData::TierColor(now);
    for (const Ref<Image>& segment : overlay->scoreFillbar) {
      if (!segment) continue;
      Image& image = *segment;
      // The three segments are built with different opacities, so each keeps its own while the
      // tier colour changes.
      const float alpha = image.GetColor().a;
      Tweens::Number(image, 0, 1, scoreFillDelay, [&image, from, to, alpha](float at) {
        image.SetColor(Mix(from, to, at).WithAlpha(alpha));
      }).Ease(Ease::OutQuint);
    }
    Sounds::Play("vorore_tier_up");
  }
  // The looping tone is borrowed at a landing and kept for the following ones; StopTone gives it
  // back.
  if (!fillTonePlaying) {
    fillTone = AudioManager::GetInterruptableAudioSource();
    if (fillTone && Sounds::Has("vorore_fill")) {
      fillTone->SetClip(Sounds::Clip("vorore_fill"));
      fillTone->SetLoop(true);
      fillTone->Play();
      fillTonePlaying = true;
    }
  }
  // Every landing adds at least a small step, even for a block that scores nothing: 0.05 of the
  // bar is set aside per block and the score is spread over the rest. If the base reaches 0.6, its
  // fill ends at 0.05 + 0.95 * 0.6 = 0.62, and the middle block's fill starts from that same 0.62.
  const float start = 0.05f * static_cast<float>(index) + (1 - 0.05f * static_cast<float>(index)) * e;
  const float g = 0.05f * static_cast<float>(index + 1);
  const float end = g + (1 - g) * f;
  Image* segment = overlay && index < static_cast<int32_t>(overlay->scoreFillbar.size())
                       ? overlay->scoreFillbar[static_cast<size_t>(index)].Get()
                       : nullptr;
  AudioSource* tone = fillTonePlaying ? fillTone : nullptr;
  // The tween belongs to the segment, or to the scene when there is no segment, so the tone and
  // the completion still run without a bar. The casts give both branches one type.
  auto fill = Tweens::Number(segment ? static_cast<const Tracked&>(*segment) : static_cast<const Tracked&>(*this),
                             start, end, scoreFillDelay,
                             [segment, tone](float at) {
                               if (segment) segment->SetFillAmount(at);
                               // The pitch climbs with the fill, from 1 on an empty bar to 3 on a
                               // full one.
                               if (tone) tone->SetPitch(1 + 2 * std::clamp(at, 0.0f, 1.0f));
                             })
                  .Ease(Ease::OutQuint);
  // The reveal hangs on the end of the third fill and not on the drop routine, so the tier cannot
  // show before the bar has stopped.
  if (index == 2) fill.OnComplete({this, &SnowMonzAnimation::Finish});
  if (overlay) overlay->ProgressPapaEmote();
}

// Called both at the reveal and when the scene is destroyed. Clearing the pointer makes the second
// call do nothing, so the borrowed source is not returned twice.
void SnowMonzAnimation::StopTone() {
  if (fillTone) {
    fillTone->Stop();
    AudioManager::ReturnInterruptableAudioSource(fillTone);
  }
  fillTone = nullptr;
  fillTonePlaying = false;
}

// Works with two tiers: the one the score alone earns picks the colour and the effects, while the
// build's own rarity decides the rainbow and the one-off line. A build rarer than Legendary thus
// still shows the effects of its score's tier.
void SnowMonzAnimation::Finish() {
  UISnowMonzAnimation* overlay = UISnowmonzScript.Get();
  if (overlay) overlay->ShowPolaroidShareAfterDelay(2);
  StopTone();
  VororeData* data = VororeData::Instance();
  const VorOreRarity tier = data ? data->GetRarityForScore(static_cast<float>(m_ririreRcore)) : VorOreRarity::Cute;
  const Color color = VororeData::TierColor(tier);
  if (overlay && overlay->tierText) {
    Label& text = *overlay->tierText;
    Label* polaroid = overlay->tierTextPolaroid.Get();
    Transform& transform = text.Object().GetTransform();
    transform.SetLocalScale(Vec3(0.5f, 0.5f, 1));
    text.Object().SetActive(true);
    if (m_rarityOfVorOre > VorOreRarity::Legendary) StartRoutine(RainbowTier());
    const bool rainbow = m_rarityOfVorOre > VorOreRarity::Legendary;
    // In the rainbow case the tween touches the alpha alone, because RainbowTier rewrites the
    // colour at the end of each frame and would fight over it. Either way the text grows from 0.5
    // to 1.1 and then settles to 1 in a tenth of a second.
    Tweens::Number(text, 0, 1, 0.5,
                   [&text, polaroid, &transform, color, rainbow](float at) {
                     if (!rainbow) {
                       text.SetColor(color.WithAlpha(at));
                       if (polaroid) polaroid->SetColor(color.WithAlpha(at));
                     } else {
                       text.SetColor(text.GetColor().WithAlpha(at));
                     }
                     const float scale = 0.5f + 0.6f * at;
                     transform.SetLocalScale(Vec3(scale, scale, 1));
                   })
        .Ease(Ease::OutQuint)
        .OnComplete(Callback<>(text, [&transform, &text] {
          Tweens::Number(text, 1.1f, 1.0f, 0.1,
                         [&transform](float scale) { transform.SetLocalScale(Vec3(scale, scale, 1)); });
        }));
  }
  // A one-of-a-kind VorOre says so, fading in under its name.
  if (overlay && overlay->oneOffText && m_rarityOfVorOre > VorOreRarity::Legendary) {
    Label& oneOff = *overlay->oneOffText;
    oneOff.Object().SetActive(true);
    const Color shown = oneOff.GetColor();
    Tweens::Number(oneOff, 0, 1, 1.0, [&oneOff, shown](float at) { oneOff.SetColor(shown.WithAlpha(at)); });
  }
  // A tier may switch on several objects, and any of them may be absent, hence the check before
  // each is shown. Tiers above Legendary have no row of their own.
  const std::pair<VorOreRarity, std::vector<GameObject*>> effects[] = {
      {VorOreRarity::Cute, {CuteEffect.Get()}},
      {VorOreRarity::Rare, {RareEffect.Get(), Sunglasses.Get()}},
      {VorOreRarity::Epic, {EpicEffect.Get()}},
      {VorOreRarity::Legendary, {LegendaryEffect.Get(), LegendaryEffectFire.Get()}},
  };
  for (const auto& [kind, objects] : effects) {
    if (kind != tier) continue;
    for (GameObject* effect : objects) {
      if (effect) effect->SetActive(true);
    }
  }
  // The sunglasses take the place of the eyes on the same spot of the head.
  if (GooglyEyes && tier == VorOreRarity::Rare) GooglyEyes->SetActive(false);
  // This flag is what OnTap waits for, so an impatient tap during the drop or the reveal cannot
  // open the chest early.
  Tweens::Call(*this, 1.0, {this, [this] {
                              m_introFinished = true;
                              if (UISnowMonzAnimation* shown = UISnowmonzScript.Get()) {
                                if (shown->tapHint) shown->tapHint->SetActive(true);
                              }
                            }});
}

Routine SnowMonzAnimation::RainbowTier() {
  // Has no end of its own: it runs until the overlay or its tier label is gone.
  while (true) {
    co_await Wait::EndOfFrame();
    UISnowMonzAnimation* overlay = UISnowmonzScript.Get();
    if (!overlay || !overlay->tierText) co_return;
    // Without the points display the hue is taken from the clock at 0.3 turns a second, a full
    // round in about 3.3 seconds.
    const Color rainbow = GUI_pointsHUD::Instance
                              ? GUI_pointsHUD::Instance->rainbowColorCycle()
                              : Color::FromHsv({std::fmod(static_cast<float>(Time::Now()) * 0.3f, 1.0f), 0.6f, 1});
    // Keeps the alpha that the reveal's tween is fading in at the same time.
    overlay->tierText->SetColor(rainbow.WithAlpha(overlay->tierText->GetColor().a));
    if (overlay->tierTextPolaroid) overlay->tierTextPolaroid->SetColor(rainbow);
  }
}

bool SnowMonzAnimation::ChestDone() const {
  UISnowMonzAnimation* overlay = UISnowmonzScript.Get();
  ChestAnimationNew* chest = overlay ? overlay->chestAnimation.Get() : nullptr;
  // A missing chest counts as done, so a caller waiting for it is not held up for good.
  return !chest || chest->DropFinished;
}

// Moves through stages by tap: the first shows and opens the chest, the following ones drive it
// until its drops are finished, and the next may bring the offer to end the wait.
void SnowMonzAnimation::OnTap() {
  if (!m_introFinished) return;
  UISnowMonzAnimation* overlay = UISnowmonzScript.Get();
  ChestAnimationNew* chest = overlay ? overlay->chestAnimation.Get() : nullptr;
  if (!chestOpened) {
    chestOpened = true;
    if (overlay && overlay->tapHint) overlay->tapHint->SetActive(false);
    if (overlay && overlay->chestRoot) overlay->chestRoot->SetActive(true);
    if (chest) {
      chest->ChestIntroComplete();
      chest->OpenChest();
    }
    if (overlay && overlay->fillbarFadeGroup) {
      CanvasGroup& group = *overlay->fillbarFadeGroup;
      Tweens::Number(group, group.Alpha(), 0, 0.5, [&group](float alpha) { group.SetAlpha(alpha); });
    }
    return;
  }
  if (chest && !chest->DropFinished) {
    chest->ChestIntroComplete();
    chest->OpenChest();
    return;
  }
  if (chestEnded) return;
  const bool subscriber = EliteSubController::IsSubscribed();
  const bool offer =
      VororeDropData::canWatchSnowAd &&
      (subscriber || (AdsController::IsAlive() && AdsController::Instance()->IsAdReady(AdPlacements::VororeExtra)));
  // Nothing is marked as ended here, so a later tap asks again and can still make the offer if an
  // advert has become ready in the meantime.
  if (!offer) return;
  // Spent when the offer is made, not when it is accepted: answering no uses it up as well.
  VororeDropData::canWatchSnowAd = false;
  if (subscriber) {
    UISimplePopup::CreatePopup("SEASONAL_WINTER/VORORE_AD_BOOST_TITLE", "SEASONAL_WINTER/VORORE_AD_BOOST_SUB", false,
                               {*this, &SnowMonzAnimation::ShowAdForExtraVorore});
  } else {
    UISimplePopup::CreatePopup_TwoButton({.titleTerm = "SEASONAL_WINTER/VORORE_AD_BOOST_TITLE",
                                          .messageTerm = "SEASONAL_WINTER/VORORE_AD_BOOST_BODY",
                                          .CallbackFn = {*this, &SnowMonzAnimation::ShowAdForExtraVorore},
                                          .yesTerm = "UI_POPUP/RESPONSE_YES",
                                          .noTerm = "UI_POPUP/RESPONSE_NOTHANKS",
                                          .showInstantly = true,
                                          .p_allowBGCancel = false,
                                          .alternativeScreenToShow = UISimplePopup::DefaultScreen});
  }
  chestEnded = true;
  if (chest) chest->EndChestAnimation();
}

void SnowMonzAnimation::ShowAdForExtraVorore() {
  // Both popups lead here. A subscriber gets the reward at once, without an advert.
  if (EliteSubController::IsSubscribed()) {
    ClearWaitAndReturn();
    return;
  }
  if (!AdsController::IsAlive()) return;
  // Takes off handlers from an earlier attempt, so one advert cannot be rewarded twice. It must
  // come before the click block is registered, since it lifts that block too.
  AdCleanUp();
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->RegisterClickBlockSource(CLICK_BLOCK_KEY);
  AdsController::AdCompletedEvent += {this, &SnowMonzAnimation::AdRewarded};
  AdsController::AdClosedEvent += {this, &SnowMonzAnimation::AdClosed};
  AdsController::AdFailedEvent += {this, &SnowMonzAnimation::AdCleanUp};
  // Set before the advert is shown, as the handlers are attached, so that destroying the scene
  // from here on detaches them.
  adHandlers = true;
  AdsController::Instance()->ShowAdForPlacement(AdPlacements::VororeExtra);
}

void SnowMonzAnimation::AdRewarded(AdPlacements placement) {
  // The event is raised for other placements too, and those must not clear the visitor's wait.
  if (placement != AdPlacements::VororeExtra) return;
  AdCleanUp();
  ClearWaitAndReturn();
}

// Lifts the click block but leaves the handlers on, so a reward reported after the advert has
// closed still counts.
void SnowMonzAnimation::AdClosed() {
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->UnregisterClickBlockSource(CLICK_BLOCK_KEY);
}

void SnowMonzAnimation::AdCleanUp() {
  AdsController::AdCompletedEvent -= {this, &SnowMonzAnimation::AdRewarded};
  AdsController::AdClosedEvent -= {this, &SnowMonzAnimation::AdClosed};
  AdsController::AdFailedEvent -= {this, &SnowMonzAnimation::AdCleanUp};
  adHandlers = false;
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->UnregisterClickBlockSource(CLICK_BLOCK_KEY);
}

void SnowMonzAnimation::ClearWaitAndReturn() {
  // Cleared before Leave, so the entry screen it opens already finds no wait.
  SaveData::Instance().snowmonVisitTimer = 0;
  Leave();
}

// Destroying the scene also takes the overlay with it, through OnDestroy. Reached after an unpaid
// build, after the reward, and when the player closes the overlay.
void SnowMonzAnimation::Leave() {
  Destroy(Object());
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->Show(UISnowmonBuildScreen::ScreenName);
}

void SnowMonzAnimation::LateUpdate() {
  UISnowMonzAnimation* overlay = UISnowmonzScript.Get();
  if (!sceneCamera || !overlay || !overlay->view) return;
  // A narrow picture (turned sideways it is a column) widens the view so that the whole VorOre stays in.
  ShowCameraIn(*overlay->view, renderTexture, *sceneCamera, 60, HEIGHT_DEGREES);
}

// The overlay.

void UISnowMonzAnimation::ProgressPapaEmote() {
  // Starts from -1, so the first landing shows entry 0 and three landings use up the three faces.
  // Past the end the face stays as it is and merely pops.
  ++emoteIndex;
  if (PapaFaceImg && emoteIndex >= 0 && emoteIndex < static_cast<int32_t>(PapaEmotes.size())) {
    PapaFaceImg->SetSprite(kit::PictureOf(PapaEmotes[static_cast<size_t>(emoteIndex)]));
  }
  if (!PapaFaceImg) return;
  Transform& transform = PapaFaceImg->Object().GetTransform();
  Tweens::Number(*PapaFaceImg, 0, 1, 0.3, [&transform](float at) {
    // Half a sine wave: the scale goes from 1 up to 1.25 halfway and back to 1, so the face ends
    // at its normal size.
    const float pop = 1 + 0.25f * std::sin(at * 3.14159f);
    transform.SetLocalScale(Vec3(pop, pop, 1));
  });
}

void UISnowMonzAnimation::ShowPolaroidShareAfterDelay(float delay) { StartRoutine(Polaroid(delay)); }

// Plays the snapshot: the flash reaches full white in 0.2 seconds, the share group is switched on
// behind it, and the white then holds for 0.2 and fades over 0.3.
Routine UISnowMonzAnimation::Polaroid(float delay) {
  co_await Wait::Seconds(delay);
  Sounds::Play("vorore_polaroid");
  if (flash) {
    Image& white = *flash;
    white.Object().SetActive(true);
    Tweens::Number(white, 0, 1, 0.2, [&white](float alpha) { white.SetColor(Color::White.WithAlpha(alpha)); });
  }
  co_await Wait::Seconds(0.2);
  if (shareGroup) {
    shareGroup->SetAlpha(1);
    shareGroup->SetInteractable(true);
  }
  if (flash) {
    Image& white = *flash;
    Tweens::Number(white, 1, 0, 0.3, [&white](float alpha) { white.SetColor(Color::White.WithAlpha(alpha)); })
        .Delay(0.2)
        .OnComplete(Callback<>(*this, [this] {
          // The group can already be pressed while the white fades, but Share ignores presses
          // until this is set, so the flash does not end up in the shared picture.
          screenCapEnabled = true;
          if (flash) flash->Object().SetActive(false);
        }));
  }
  co_await Wait::Seconds(0.6);
  if (shareButton) {
    Transform& transform = shareButton->GetTransform();
    Tweens::Number(*shareButton, 0, 1, 0.35, [&transform](float at) {
      const float pop = 1 + 0.2f * std::sin(at * 3.14159f);
      transform.SetLocalScale(Vec3(pop, pop, 1));
    });
  }
}

void UISnowMonzAnimation::Share() {
  if (!screenCapEnabled) return;
  SocialEvent::ShareScreenshot("Check out this VorOre I crafted in Tunnelmancer!", SocialEvent::shareType::SnowMonz);
}

void UISnowMonzAnimation::Remove() {
  UIScreen::Remove();
  if (SnowMonzAnimation* scene = SnowMonzAnimation::Instance.Get()) {
    // Cut before Leave, so the scene's OnDestroy finds no overlay and does not remove this one a
    // second time.
    scene->UISnowmonzScript = {};
    scene->Leave();
  }
}

void UISnowMonzAnimation::OnDestroy() {
  // Covers an overlay destroyed without Remove. After Remove the link is already empty and nothing
  // happens here. The scene is destroyed directly, not through Leave, so no other screen is
  // opened.
  if (SnowMonzAnimation* scene = SnowMonzAnimation::Instance.Get(); scene && scene->UISnowmonzScript.Get() == this) {
    scene->UISnowmonzScript = {};
    Destroy(scene->Object());
  }
  UIScreen::OnDestroy();
}

// The templates.

namespace {

void BuildStage(GameObject& root) {
  root.GetTransform().SetPosition(STAGE_AT);
  auto& scene = root.AddComponent<SnowMonzAnimation>();
  GameObject& eye = GameObject::Create("VorOreCamera", &root);
  eye.GetTransform().SetLocalPosition(Vec3(0, 2.4f, -9.5f));
  auto& camera = eye.AddComponent<CameraComponent>();
  Camera& view = camera.Settings();
  view.fieldOfView = HEIGHT_DEGREES;
  view.clearColor = Color(0.55f, 0.72f, 0.9f, 1);
  // A mask with the single bit 27 set: the camera draws that layer and nothing else, which is why
  // the whole stage is moved onto it below.
  view.layerMask = 1u << SnowMonzAnimation::LAYER;
  scene.renderTexture = std::make_shared<RenderTarget>(Vec2i{400, 500});
  view.target = scene.renderTexture;
  scene.sceneCamera = camera;
  eye.AddComponent<FieldOfViewHelper>().cameraToAdjust = camera;
  GameObject& sun = GameObject::Create("VorOreLight", &root);
  sun.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(40.0f), Vec3(1, -0.6f, 0)));
  Lighting& light = sun.AddComponent<LightComponent>().Settings();
  light.ambient = Color(0.62f, 0.64f, 0.72f, 1);
  light.intensity = 0.75f;
  // Snow underfoot and a few drifts behind.
  AddBox(root, "Snow", Vec3(0, -0.25f, 3), Vec3(30, 0.5f, 20), Color(0.93f, 0.96f, 1, 1));
  for (const float x : {-5.5f, -3.0f, 4.0f, 6.5f}) {
    // Drifts further to the side also stand further back: x = -3 gives a depth of 8.9 and x = -5.5
    // gives 9.65.
    AddBox(root, "Drift", Vec3(x, 0.3f, 8 + std::abs(x) * 0.3f), Vec3(2.5f, 1.2f, 1.5f), Color(0.88f, 0.92f, 0.98f, 1));
  }
  AddBox(root, "Tree", Vec3(-4.5f, 1.5f, 6), Vec3(0.4f, 3, 0.4f), Color(0.4f, 0.26f, 0.15f, 1));
  AddBox(root, "Leaves", Vec3(-4.5f, 3.5f, 6), Vec3(2, 2, 2), Color(0.2f, 0.45f, 0.3f, 1));
  Ref<MeshRenderer>* slots[] = {&scene.cubeBottom, &scene.cubeMiddle, &scene.cubeTop};
  const char* names[] = {"Base", "Middle", "Head"};
  for (int index = 0; index < 3; ++index) {
    GameObject& holder = GameObject::Create(names[index], &root);
    holder.GetTransform().SetLocalPosition(Vec3(0, CUBE_HEIGHTS[index], 0));
    const float size = CUBE_SIZES[index];
    // The size is put on the cube and not on its holder, so what is attached to the holder keeps
    // its own measures.
    MeshRenderer& cube = AddBox(holder, "Cube", Vec3(0), Vec3(size), Color::White);
    cube.SetMesh(PictureCube());
    // Dress finds the cube's material through this helper; a cube without it would keep the plain
    // white look.
    cube.Object().AddComponent<MaterialChangeHelper>().meshRenderer = cube;
    *slots[index] = cube;
  }
  GameObject& head = *root.Find("Head");
  // The camera looks from the negative side, so the front of the head is at -0.5, and a further
  // 0.05 keeps the pictures clear of the cube's surface. The sunglasses go another 0.02 nearer so
  // that they lie over the eyes.
  const float front = -CUBE_SIZES[2] / 2 - 0.05f;
  scene.GooglyEyes = AddSprite(head, "GooglyEyes", "vorore/eyes", Vec3(0, 0.12f, front), 0.7f).Object();
  auto& face = AddSprite(head, "Face", "vorore/face_0", Vec3(0, 0, front), 0.9f);
  scene.FaceRenderer = face;
  face.Object().SetActive(false);
  scene.PumpkinFaceVariations = {"vorore/face_0", "vorore/face_1", "vorore/face_2"};
  scene.Sunglasses = AddSprite(head, "Sunglasses", "vorore/sunglasses", Vec3(0, 0.14f, front - 0.02f), 0.8f).Object();
  // A nose of carrot on every VorOre.
  AddBox(head, "Nose", Vec3(0, -0.1f, front - 0.18f), Vec3(0.14f, 0.14f, 0.4f), Color(0.95f, 0.5f, 0.12f, 1));
  scene.easterEgg = AddSprite(head, "TopHat", "vorore/tophat", Vec3(0, 0.85f, front + 0.3f), 0.8f).Object();
  GameObject& middle = *root.Find("Middle");
  for (const float y : {0.3f, -0.05f, -0.4f}) {
    AddBox(middle, "Button", Vec3(0, y, -CUBE_SIZES[1] / 2 - 0.05f), Vec3(0.16f, 0.16f, 0.1f),
           Color(0.15f, 0.15f, 0.18f, 1));
  }
  for (const float side : {-1.0f, 1.0f}) {
    GameObject& arm =
        AddBox(middle, "Arm", Vec3(side * 1.15f, 0.2f, 0), Vec3(1.1f, 0.1f, 0.1f), Color(0.4f, 0.26f, 0.15f, 1))
            .Object();
    arm.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(side * 25.0f), Vec3(0, 0, 1)));
  }
  // Builds a hidden group of pictures that Finish switches on for its tier. A group with a spin
  // turns as a whole, so pictures placed away from its centre, like the four stars at distance 2,
  // circle the stack.
  const auto effect = [&root](const std::string& name, const std::vector<std::pair<std::string, Vec3>>& pictures,
                              float size, float spin) -> GameObject& {
    GameObject& holder = GameObject::Create(name, &root);
    for (const auto& [picture, at] : pictures) AddSprite(holder, picture, picture, at, size);
    if (spin != 0) holder.AddComponent<GemSimpleRotate>().gemRotationSpeed = spin;
    holder.SetActive(false);
    return holder;
  };
  scene.CuteEffect = effect(
      "CuteEffect",
      {{"vorore/heart", {-1.6f, 3.2f, -1}}, {"vorore/heart", {1.6f, 2.6f, -1}}, {"vorore/heart", {1.2f, 4.2f, -1}}},
      0.7f, 0);
  scene.RareEffect =
      effect("RareEffect", {{"vorore/sparkle", {-1.5f, 3.6f, -1}}, {"vorore/sparkle", {1.5f, 3.0f, -1}}}, 0.8f, 0);
  scene.EpicEffect = effect("EpicEffect",
                            {{"vorore/star", {-2, 1.5f, 0}},
                             {"vorore/star", {2, 1.5f, 0}},
                             {"vorore/star", {0, 1.5f, 2}},
                             {"vorore/star", {0, 1.5f, -2}}},
                            0.8f, 60);
  scene.LegendaryEffect = effect("LegendaryEffect", {{"vorore/crown", {0, 4.45f, -0.2f}}}, 1.0f, 0);
  scene.LegendaryEffectFire = effect(
      "LegendaryEffectFire", {{"vorore/fire", {-1.3f, 0.6f, -1.2f}}, {"vorore/fire", {1.3f, 0.6f, -1.2f}}}, 1.1f, 0);
  // Comes after everything has been added, because it sets the objects that are there and not
  // those that follow.
  SetLayerDeep(root, SnowMonzAnimation::LAYER);
  scene.easterEgg->SetActive(false);
  scene.Sunglasses->SetActive(false);
  face.Object().SetActive(false);
}

void BuildOverlay(GameObject& root) {
  auto& screen = kit::Page<UISnowMonzAnimation>(root, "SEASONAL_WINTER/BUILD_TITLE");
  screen.isModal = true;
  RectOf(*root.Find("Window")).Fill();
  auto body = kit::Column(screen.Body());
  // Held as a reference that can be tested, so the share button's callback checks the screen
  // before using it.
  Ref<UISnowMonzAnimation> self = screen;
  GameObject& viewPart = kit::MakePart(body.Object(), "VorOreView");
  kit::Fix(viewPart, {-1, -1}, {1, 1});
  screen.view = viewPart.AddComponent<RenderImage>();
  // Papa Dovuz watches from the corner.
  GameObject& papa = kit::MakePart(viewPart, "PapaFace");
  RectOf(papa).Place(Vec2(0, 1), Vec2(110), Vec2(70, -70));
  screen.PapaFaceImg = papa.AddComponent<Image>();
  screen.PapaFaceImg->SetSprite(kit::PictureOf("vorore/papa_0"));
  screen.PapaFaceImg->SetPreserveAspect(true);
  screen.PapaFaceImg->SetRaycastTarget(false);
  screen.PapaEmotes = {"vorore/papa_1", "vorore/papa_2", "vorore/papa_3"};
  Label& tier = kit::MakeLabel(viewPart, "Tier", kit::Literal(""), Theme::OnWorld(TextRole::Hero));
  RectOf(tier.Object()).SetAnchors(Vec2(0, 0.02f), Vec2(1, 0.16f));
  tier.Object().SetActive(false);
  screen.tierText = tier;
  Label& oneOff =
      kit::MakeLabel(viewPart, "OneOff", "SEASONAL_WINTER/VORORE_ONE_OFF", Theme::OnWorld(TextRole::Heading));
  RectOf(oneOff.Object()).SetAnchors(Vec2(0, 0.16f), Vec2(1, 0.23f));
  oneOff.Object().SetActive(false);
  screen.oneOffText = oneOff;
  Label& hint =
      kit::MakeLabel(viewPart, "TapHint", "SEASONAL_WINTER/VORORE_TAP_CHEST", Theme::OnWorld(TextRole::Heading));
  RectOf(hint.Object()).SetAnchors(Vec2(0.25f, 0.86f), Vec2(0.95f, 0.93f));
  hint.Object().SetActive(false);
  screen.tapHint = hint.Object();
  // Taps anywhere on the picture reach the scene; what lies over it (a popup) takes them first.
  GameObject& tap = kit::MakePart(viewPart, "SceneTap");
  RectOf(tap).Fill();
  tap.AddComponent<Image>().SetColor(Color::Clear);
  tap.AddComponent<Button>().OnClick += Callback<>(screen, [] {
    // The scene is looked up at the moment of the tap, as the overlay's template is built without
    // knowing which scene it will serve.
    if (SnowMonzAnimation* scene = SnowMonzAnimation::Instance.Get()) scene->OnTap();
  });
  // The chest, hidden until the first tap after the reveal. Like any chest it dims the whole window, all but the
  // cross that leaves, and each tap on it goes on to the scene.
  GameObject& window = *root.Find("Window");
  GameObject& chest = kit::MakePart(window, "ChestScene");
  // Takes the chest out of the window's own arrangement, so it can cover the whole window instead
  // of getting a slot among the other parts.
  chest.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(chest).Fill();
  chest.AddComponent<Image>().SetColor(Color::Clear);
  chest.AddComponent<Button>().OnClick += Callback<>(screen, [] {
    if (SnowMonzAnimation* scene = SnowMonzAnimation::Instance.Get()) scene->OnTap();
  });
  // Borrows the look of the free chest; SetBlocks puts the VorOre's name on it. Without that data
  // chestAnimation stays unset, which OnTap and ChestDone allow for.
  if (const ChestManagerData* chests = ChestManagerData::Instance()) {
    if (const ChestEntity* free = chests->freeChestEntity.Get()) screen.chestAnimation = BuildChestStages(chest, *free);
  }
  const std::vector<GameObject*> parts = window.Children();
  const auto close = std::ranges::find_if(parts, [](const GameObject* part) { return part->Name() == "Close"; });
  // Puts the chest just before the closing cross among the siblings, so the cross lies above it
  // and can still be pressed while the chest covers the rest.
  if (close != parts.end()) chest.SetSiblingIndex(static_cast<int>(close - parts.begin()));
  chest.SetActive(false);
  screen.chestRoot = chest;
  GameObject& white = kit::MakePart(viewPart, "Flash");
  RectOf(white).Fill();
  screen.flash = white.AddComponent<Image>();
  screen.flash->SetColor(Color::White.WithAlpha(0));
  // Lets taps through, since the flash covers the whole picture, the tap area included.
  screen.flash->SetRaycastTarget(false);
  white.SetActive(false);
  // The score bar: three fills over one track, each reaching further.
  auto barArea = body.Column();
  barArea.Object().SetName("ScoreBar");
  auto& fade = barArea.Object().AddComponent<CanvasGroup>();
  screen.fillbarFadeGroup = fade;
  GameObject& track = kit::MakePart(barArea.Object(), "Track");
  kit::Fix(track, {-1, 34}, {1, 0});
  Image& trackImage = track.AddComponent<Image>();
  Theme::Paint(trackImage, Theme::Rounded(), Theme::Shade(Tone::Panel, 0.4f));
  // The segment's number is the landing's index. All three span the full track and differ in fill
  // and in opacity, 0.55, 0.75 and 0.95, so the shares of the three blocks can be told apart.
  for (int index = 0; index < 3; ++index) {
    GameObject& segmentPart = kit::MakePart(track, "Segment" + std::to_string(index));
    RectOf(segmentPart).Fill();
    Image& segment = segmentPart.AddComponent<Image>();
    Theme::Paint(segment, Theme::Rounded(), Color::White);
    segment.SetType(Image::Type::Filled);
    segment.SetFillMethod(Image::Fill::Horizontal);
    segment.SetFillAmount(0);
    segment.SetColor(Color::White.WithAlpha(0.55f + 0.2f * static_cast<float>(index)));
    segment.SetRaycastTarget(false);
    screen.scoreFillbar.emplace_back(segment);
  }
  auto bottom = body.Row();
  screen.tierTextPolaroid = bottom.Heading(kit::Literal(""));
  auto& share = bottom.Button("SEASONAL_WINTER/VORORE_SHARE",
                              Callback<>(screen,
                                         [self] {
                                           if (self) self->Share();
                                         }),
                              Tone::Card);
  share.Object().SetName("SharePolaroid");
  screen.shareButton = share.Object();
  auto& shareGroup = share.Object().AddComponent<CanvasGroup>();
  // Polaroid raises both values later. Until then the button can be neither seen nor pressed.
  shareGroup.SetAlpha(0);
  shareGroup.SetInteractable(false);
  screen.shareGroup = shareGroup;
}

}  // namespace

// Has to run before the scene or its overlay is first asked for by name. The overlay's key carries
// the prefix of the screen manager, while the scene's is the whole path.
void RegisterVorOreSceneTemplates() {
  Resources::RegisterTemplate(std::string(SnowMonzAnimation::TEMPLATE), &BuildStage);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UISnowMonzAnimation::ScreenName, &BuildOverlay);
}
