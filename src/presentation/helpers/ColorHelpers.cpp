/*
 * Small components that change how an object looks while the game runs: they flash colours, swap
 * or scroll textures, fade tints and step through sprites. The flashing helpers share Flash, which
 * paints at once and paints back after a delay. Those that animate over time work from Update or a
 * tween. Several write straight into a material that may outlive them, so they note its value in
 * Start and can put it back later.
 */
#include "presentation/helpers/ColorHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RawImage.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace {

Color Lerp(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace

// `running` counts flashes instead of marking one, because the indexed ChangeColorForFrame can
// start a flash during another; with a plain flag the first to finish would report that none is
// left. It is held by reference until the delayed call runs, so it must live as long as `owner`,
// as a member of it does.
void Flash(Component& owner, Callback<Color> paint, Color flash, Color rest, int& running) {
  ++running;
  paint(flash);
  owner.Invoke({owner,
                [paint, rest, &running] {
                  paint(rest);
                  --running;
                }},
               flashSeconds);
}

void SpriteColorHelper::ChangeColorForFrame() {
  if (flashing > 0) return;
  Flash(*this, {this, &SpriteColorHelper::Paint}, NewColor, DefaultColor, flashing);
}

void SpriteColorHelper::Paint(Color color) {
  if (SpriteRenderer* renderer = SpriteRendererToChange.Get()) renderer->SetTint(color);
}

void MaterialColorHelper::Start() {
  if (CurrentColorMode == ColorMode::RendererChange) StandardMaterial = GetMaterialUsed();
  if (StandardMaterial) startColor = StandardMaterial->GetColor("color");
}

// Works without Start having run, since MaterialTextureHelper calls it from its own Start. The
// material is read back only after OwnMaterial, so the caller gets the one the renderer uses from
// then on. A renderer that is missing or has no material falls back to `StandardMaterial`, which
// may be null.
MaterialPtr MaterialColorHelper::GetMaterialUsed() {
  if (CurrentColorMode != ColorMode::RendererChange) return StandardMaterial;
  MeshRenderer* renderer = MeshRendererInstance.Get();
  if (!renderer || !renderer->SharedMaterial()) return StandardMaterial;
  renderer->OwnMaterial();
  return renderer->SharedMaterial();
}

void MaterialColorHelper::ChangeColorForFrame() {
  if (flashing > 0) return;
  Flash(*this, {this, &MaterialColorHelper::Paint}, NewColor, DefaultColor, flashing);
}

void MaterialColorHelper::ChangeColorForFrame(int colorIndex) {
  // An index outside the array is ignored; the negative test has to come before the cast to
  // size_t, which would turn -1 into a huge number.
  if (colorIndex < 0 || colorIndex >= static_cast<int>(NewColorArray.size())) return;
  Flash(*this, {this, &MaterialColorHelper::Paint}, NewColorArray[static_cast<size_t>(colorIndex)], DefaultColor,
        flashing);
}

void MaterialColorHelper::ChangeColorToNew() { Paint(NewColor); }

void MaterialColorHelper::ChangeColorToDefault() { Paint(DefaultColor); }

void MaterialColorHelper::Paint(Color color) {
  if (!destroyed && StandardMaterial) StandardMaterial->SetColor("color", color);
}

void MaterialColorHelper::OnDestroy() {
  if (!startColor || !StandardMaterial) return;
  StandardMaterial->SetColor("color", *startColor);
  // From here Paint does nothing, so a late call cannot undo the colour just put back.
  destroyed = true;
}

void MaterialOffsetHelper::SetOffset(MaterialPtr materialToUse, Vec2 offsetRate) {
  MaterialToUse = std::move(materialToUse);
  OffsetRate = offsetRate;
}

void MaterialOffsetHelper::Update() {
  if (!MaterialToUse) return;
  Vec4 transform = MaterialToUse->GetVector("textureTransform");
  // The rate is per second: 0.5 over a frame of 0.02 s moves the offset by 0.01. The z and w parts
  // are written back as they were.
  const Vec2 step = OffsetRate * static_cast<float>(Time::DeltaTime());
  transform.x += step.x;
  transform.y += step.y;
  MaterialToUse->SetVector("textureTransform", transform);
}

void MaterialOffsetHelper::ResetOffset() {
  if (!MaterialToUse) return;
  const Vec4 transform = MaterialToUse->GetVector("textureTransform");
  MaterialToUse->SetVector("textureTransform", {0, 0, transform.z, transform.w});
}

void MaterialTextureHelper::Start() {
  if (CurrentMode == Mode::InstanceMaterial && MaterialColorHelperInstance)
    MaterialToChangeTexture = MaterialColorHelperInstance->GetMaterialUsed();
  if (MaterialToChangeTexture) startingTexture = MaterialToChangeTexture->GetTexture("mainTexture");
}

void MaterialTextureHelper::OnDestroy() {
  if (MaterialToChangeTexture) MaterialToChangeTexture->SetTexture("mainTexture", startingTexture);
}

void MaterialTextureHelper::SetTexture(const TexturePtr& texture) {
  if (MaterialToChangeTexture) MaterialToChangeTexture->SetTexture("mainTexture", texture);
}

// Null when there are no textures. The pointer leads into `TexturesToUse`, so it holds only while
// that array is unchanged. The index relies on Range leaving out its upper end.
const TexturePtr* MaterialTextureHelper::RandomTexture() const {
  if (TexturesToUse.empty()) return nullptr;
  return &TexturesToUse[static_cast<size_t>(Chance::Cosmetic().Range(0, static_cast<int>(TexturesToUse.size())))];
}

void MaterialTextureHelper::ChangeTextureOfMaterial(const TexturePtr& textureToUse) {
  // A timed swap still waiting would later put its old texture over the new one, so it is stopped
  // first. The stopped routine never reaches its last line, hence `changing` is cleared by hand.
  if (changing) {
    StopAllRoutines();
    changing = false;
  }
  SetTexture(textureToUse);
}

void MaterialTextureHelper::ChangeTextureOfMaterialRandom() {
  if (const TexturePtr* texture = RandomTexture()) ChangeTextureOfMaterial(*texture);
}

void MaterialTextureHelper::ChangeTextureOfMaterialForDefinedSeconds(const TexturePtr& textureToUse) {
  if (!changing) StartRoutine(ShowFor(textureToUse, DelayInSeconds));
}

void MaterialTextureHelper::ChangeTextureOfMaterialForFrame(const TexturePtr& textureToUse) {
  // A tenth of a second: long enough to be seen as a flicker.
  if (!changing) StartRoutine(ShowFor(textureToUse, 0.1));
}

void MaterialTextureHelper::ChangeTextureOfMaterialForSecondsRandom(float /*seconds*/) {
  if (const TexturePtr* texture = RandomTexture()) StartRoutine(ShowFor(*texture, DelayInSeconds));
}

// Puts back the texture that was showing when it began, not `startingTexture`, so a lasting change
// made earlier survives a flicker. `texture` is taken by value because the routine runs on after
// the caller's reference may have ended.
Routine MaterialTextureHelper::ShowFor(TexturePtr texture, double seconds) {
  changing = true;
  const TextureSource before =
      MaterialToChangeTexture ? MaterialToChangeTexture->GetTexture("mainTexture") : TextureSource{};
  SetTexture(texture);
  co_await Wait::Seconds(seconds);
  if (MaterialToChangeTexture) MaterialToChangeTexture->SetTexture("mainTexture", before);
  changing = false;
}

void RawImageOffsetHelper::Update() {
  if (!rawImage) return;
  ::Rect window = rawImage->UvRect();
  const Vec2 step = OffsetRate * static_cast<float>(Time::DeltaTime());
  window.x += step.x;
  window.y += step.y;
  rawImage->SetUvRect(window);
}

void FadeSpriteHelper::Start() {
  auto* sprite = Object().GetComponent<SpriteRenderer>();
  if (!sprite) return;
  const Ref<SpriteRenderer> faded = *sprite;
  const float alpha = sprite->Tint().a;
  // Only alpha is written, over the tint of the moment, so colour changes made elsewhere are kept.
  // The tween belongs to the object rather than this component, which is why OnDestroy cancels by
  // object.
  Tweens::Number(Object(), alpha, 0.6f, 1, [faded](float value) {
    if (faded) faded->SetTint(faded->Tint().WithAlpha(value));
  }).PingPong();
}

void FadeSpriteHelper::OnDestroy() { Tweens::CancelAll(Object()); }

void MaterialChangeHelper::SwapMaterial() {
  if (MeshRenderer* renderer = meshRenderer.Get(); renderer && materialToUse)
    renderer->SetSharedMaterial(materialToUse);
}

void ColorOverTimeMaterial::Start() {
  // Counting at least one keeps the remainder below from dividing by zero; with a single colour
  // `next` is 0 and the colour blends into itself.
  const size_t count = std::max<size_t>(ColorsToTweenThrough.size(), 1);
  current = 0;
  next = 1 % count;
  if (MaterialInstance) remembered = MaterialInstance->GetColor(MaterialColorString);
}

void ColorOverTimeMaterial::Update() {
  if (!MaterialInstance || ColorsToTweenThrough.empty()) return;
  const size_t count = ColorsToTweenThrough.size();
  timer += static_cast<float>(Time::DeltaTime());
  // Three colours run 0 to 1, 1 to 2, 2 to 0 and round again. With a rate of 2, half a second into
  // a step gives t = 0.25. A rate of zero skips the division and shows the next colour outright.
  if (timer > ColorChangeRate) {
    timer = 0;
    current = (current + 1) % count;
    next = (current + 1) % count;
  }
  const float t = ColorChangeRate > 0 ? std::min(1.0f, timer / ColorChangeRate) : 1.0f;
  MaterialInstance->SetColor(MaterialColorString, Lerp(ColorsToTweenThrough[current], ColorsToTweenThrough[next], t));
}

void ColorOverTimeMaterial::ResetColorMaterial() {
  if (MaterialInstance && remembered) MaterialInstance->SetColor(MaterialColorString, *remembered);
}

void ValueOverTimeMaterial::Start() {
  if (MaterialToModify) remembered = MaterialToModify->GetFloat(MaterialPropertyString);
}

void ValueOverTimeMaterial::Update() {
  if (!MaterialToModify) return;
  const float from = MaterialMinMax.x, to = MaterialMinMax.y;
  // Written before `t` moves on, so each run starts exactly at its first end. At a rate of change
  // of 0.5 a run takes about two seconds.
  MaterialToModify->SetFloat(MaterialPropertyString, from + (to - from) * std::clamp(t, 0.0f, 1.0f));
  t += MaterialPropertyRateOfChange * static_cast<float>(Time::DeltaTime());
  // Past the end it turns round: the ends swap and the run starts again.
  if (t > 1) {
    t = 0;
    std::swap(MaterialMinMax.x, MaterialMinMax.y);
  }
}

void ValueOverTimeMaterial::OnDestroy() {
  if (MaterialToModify && remembered) MaterialToModify->SetFloat(MaterialPropertyString, *remembered);
}

// The blend is counted in seconds, not as a share of `rate`. With a rate of 3 it is 0.5 at half a
// second, 1 from one second to five, and 0.5 again at 5.5. A rate of zero or less gives the end
// colour and keeps fmod from a zero divisor.
float ColorOverTime::Blend(double now, float rate) {
  if (rate <= 0) return 1;
  // Up to `rate` and back down over twice that; past 1 the end colour holds.
  const double phase = std::fmod(now, 2.0 * rate);
  const double p = phase < rate ? phase : 2.0 * rate - phase;
  return std::min(1.0f, static_cast<float>(p));
}

void ColorOverTime::Update() {
  if (!textComponent) return;
  const float t = Blend(Time::Now(), rate);
  textComponent->SetColor(
      {startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
       startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t});
}

// `SpriteArray` must not be empty; Update checks that before calling.
void SpriteCycleHelper::ShowNext(const std::function<void(const SpritePtr&)>& show) {
  show(SpriteArray[position]);
  position = (position + 1) % SpriteArray.size();
}

void SpriteCycleHelper::Update() {
  if (SpriteArray.empty() || Time::Now() < nextActionTime) return;
  // The next change is timed from now, so a long frame delays the cycle and is not made up for.
  nextActionTime = Time::Now() + RateOfCycle;
  if (SpriteRendererToUse) ShowNext([this](const SpritePtr& sprite) { SpriteRendererToUse->SetSprite(sprite); });
  if (ImageToUse) ShowNext([this](const SpritePtr& sprite) { ImageToUse->SetSprite(sprite); });
}

void SpriteRendererCycleHelper::Start() {
  playing = ShouldContinuouslyCycle;
  // Zero frames per second or fewer gives no wait at all, so a playing cycle then moves on at
  // every Update.
  secondsPerFrame = FramesPerSecond > 0 ? 1.0 / FramesPerSecond : 0;
  nextFrameTime = Time::Now() + secondsPerFrame;
  position = 0;
}

void SpriteRendererCycleHelper::Show(size_t index) {
  if (SpriteRendererToUse && index < SpriteArray.size()) SpriteRendererToUse->SetSprite(SpriteArray[index]);
}

void SpriteRendererCycleHelper::Update() {
  if (!playing || !SpriteRendererToUse || SpriteArray.empty() || Time::Now() < nextFrameTime) return;
  position = (position + 1) % SpriteArray.size();
  Show(position);
  // Added to the time that was due, not to now, so lateness is caught up one frame per Update: at
  // 10 frames a second, a frame due at 1.0 but shown at 1.25 leaves the next due at 1.1, already
  // past.
  nextFrameTime += secondsPerFrame;
}

void SpriteRendererCycleHelper::IncrementSprite() {
  // Shows first and steps after. With three sprites and `ShouldCycle` off, `position` comes to
  // rest at 3 and further calls change nothing.
  if (position < SpriteArray.size()) Show(position++);
  // Starts over only after the last frame has shown, so a cycle by hand shows every frame.
  if (ShouldCycle && position >= SpriteArray.size()) position = 0;
}
