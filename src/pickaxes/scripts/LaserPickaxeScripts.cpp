/*
 * Draws beams as flat quads stretched between two points and turns a held tap into mining hits.
 * One component raises, sustains and lowers the width, hum and hit glow of a single beam through
 * its Start, Loop and End states. Another owns a set of such beams, puts them all on one end
 * marker under the pointer, and only changes their states, textures and pitch limits. Its taps go
 * in order: the touch is recorded, a warm-up routine runs, then hits are spaced by time. Power
 * events swap textures and add the side beams, while a simpler component stretches one scrolling
 * strip without hits or sound.
 */
#include "pickaxes/scripts/LaserPickaxeScripts.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Sounds.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "game/GameData.h"
#include "mining/wall/TapClickArea.h"
#include "pickaxes/scripts/PowerParts.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "ui/legacy/FadeGUI.h"

namespace {

/// Beams keep out of the rays that aim them.
constexpr int IGNORE_RAYCAST_LAYER = 2;
// All layer bits except bit 2, so a ray cast with this mask passes through anything Awake put on
// that layer.
constexpr uint32_t AIM_MASK = ~(1u << IGNORE_RAYCAST_LAYER);

// One mesh serves all strips; length and width come only from each strip's scale.
const std::shared_ptr<Mesh>& UnitQuad() {
  static const auto quad = std::make_shared<Mesh>(Mesh::Quad(Vec2(1)));
  return quad;
}

/// Lays a unit quad on `strip` from `from` to `to`, `width` across, turned about its length to face the main camera.
void Stretch(GameObject& strip, Vec3 from, Vec3 to, float width) {
  // Builds a right-handed basis: x runs along the strip, y lies across it and square to the line
  // of sight, z points away from the eye. For a strip along +X at the origin and an eye at (0, 0,
  // -10), y is (0, 1, 0) and z is (0, 0, 1).
  const Vec3 along = to - from;
  const float length = glm::length(along);
  Transform& transform = strip.GetTransform();
  const Vec3 middle = (from + to) * 0.5f;
  transform.SetPosition(middle);
  const CameraComponent* camera = CameraComponent::Main();
  const Vec3 eye = camera ? camera->GetTransform().Position() : Vec3(0, 0, -10);
  // Both fallbacks keep the basis finite: x when the two ends coincide, y when the strip points
  // straight at the eye and the cross product vanishes.
  const Vec3 x = length > 1e-5f ? along / length : Vec3(1, 0, 0);
  Vec3 y = glm::cross(middle - eye, x);
  y = glm::length(y) > 1e-5f ? glm::normalize(y) : Vec3(0, 1, 0);
  const Vec3 z = glm::cross(x, y);
  const Quat world = glm::quat_cast(glm::mat3(x, y, z));
  const Quat parent = strip.Parent() ? strip.Parent()->GetTransform().Rotation() : Quat(1, 0, 0, 0);
  // Rotation and scale are worked out in world space, so the parent's share is taken out before
  // they are stored as local values. A length of 4 under a parent scaled by 2 is stored as 2.
  transform.SetLocalRotation(glm::inverse(parent) * world);
  const Vec3 parentScale = strip.Parent() ? strip.Parent()->GetTransform().LossyScale() : Vec3(1);
  transform.SetLocalScale(Vec3(std::max(length, 1e-4f) / parentScale.x, std::max(width, 0.0f) / parentScale.y, 1));
}

/// A strip's own material, drawing `texture` and scrolled along it.
Material& StripMaterial(MeshRenderer& renderer) {
  // The base material is made on first use, so callers need no setup step before they set a colour
  // or texture.
  if (!renderer.SharedMaterial()) renderer.SetSharedMaterial(std::make_shared<Material>("Unlit/Transparent"));
  return renderer.OwnMaterial();
}

}  // namespace

// The beam.

void baseLaserScript::Awake() {
  GameObject& strip = GameObject::Create("Line", &Object());
  auto& renderer = strip.AddComponent<MeshRenderer>();
  renderer.SetMesh(UnitQuad());
  renderer.SetSortingOrder(20);
  line = renderer;
  Material& material = StripMaterial(renderer);
  material.SetColor("color", StartColor);
  if (texture) material.SetTexture("mainTexture", texture);
  Object().SetLayer(IGNORE_RAYCAST_LAYER);
  strip.SetLayer(IGNORE_RAYCAST_LAYER);
  // Has to follow the assignment of `line`, because SetShown does nothing without it.
  SetShown(false);
  CurrentWidth = 0;
  // Only a primary beam that does not emit its own particles takes over the hit effect, and then
  // OnDestroy destroys that effect too.
  if (IsPrimary() && !MakeParticle && LaserHitEffect) {
    madeEffect = LaserHitEffect;
    LaserHitEffect->SetActive(true);
    sparks = LaserHitEffect->GetComponentInChildren<ParticleEmitter>(true);
    glow = LaserHitEffect->GetComponentInChildren<SpriteRenderer>(true);
  }
  if (IsPrimary()) {
    // The source is borrowed and goes back in OnDestroy. It is only prepared here; playback begins
    // with the first LaserAudioMute(false).
    hum = AudioManager::GetInterruptableAudioSource();
    if (hum) {
      hum->SetClip(AudioManager::ClipOrNone("laser_hum"));
      hum->SetLoop(true);
      hum->SetVolume(0);
      hum->SetPitch(0);
    }
  }
}

void baseLaserScript::OnDestroy() {
  if (madeEffect) Destroy(*madeEffect);
  if (hum) {
    // Stopped before it is returned, so a looping hum does not go back to the lender still
    // playing.
    hum->Stop();
    AudioManager::ReturnInterruptableAudioSource(hum);
    hum = nullptr;
  }
}

// Works before and after Awake: without a strip the texture is only remembered, with one it is
// also applied at once.
void baseLaserScript::SetLaserType(TexturePtr laserTexture) {
  texture = std::move(laserTexture);
  if (line) StripMaterial(*line).SetTexture("mainTexture", texture);
}

void baseLaserScript::SetSoundPitch(float pitch) {
  if (!IsPrimary()) return;
  // MaxPitch is the ceiling at the moment of the call. To go higher, raise it first with
  // SetMaxSoundPitch; lowering it leaves CurrentPitch as it was until the next call here.
  CurrentPitch = std::clamp(pitch, 0.0f, MaxPitch);
  if (hum) hum->SetPitch(CurrentPitch);
}

void baseLaserScript::SetMaxSoundPitch(float pitch) {
  if (IsPrimary()) MaxPitch = pitch;
}

void baseLaserScript::LaserAudioMute(bool mute) {
  if (!IsPrimary()) return;
  muted = mute;
  if (!hum) return;
  hum->SetVolume(mute ? 0.0f : 0.35f);
  // Muting only drops the volume and the clip runs on, so unmuting must not call Play again on a
  // source that is already playing.
  if (!mute && !hum->IsPlaying()) hum->Play();
}

bool baseLaserScript::Shown() const { return line && line->Enabled(); }

float baseLaserScript::SoundPitch() const { return IsPrimary() ? CurrentPitch : 0.0f; }

void baseLaserScript::SetShown(bool shown) {
  if (line) line->SetEnabled(shown);
}

// The width is part of the strip's scale, so a new value shows only once the strip is laid out
// again.
void baseLaserScript::ApplyWidth() {
  if (line) Place();
}

void baseLaserScript::Place() {
  if (!line || !startPos || !endPos) return;
  Stretch(line->Object(), startPos->GetTransform().Position(), endPos->GetTransform().Position(), CurrentWidth);
}

void baseLaserScript::UpdateHitParticles() {
  if (!IsPrimary()) return;
  const bool burning = isHit && CurrentWidth > 0;
  // Grows by 0.1 per call, not per second, so ten calls take the glow from nothing to full. The
  // value may pass 1 and is clamped where it is used; it returns to 0 as soon as the beam stops
  // burning.
  if (burning) LightIntensity += 0.1f;
  if (sparks) {
    if (burning && !sparks->IsEmitting()) sparks->Play();
    if (!burning && sparks->IsEmitting()) sparks->Stop();
  }
  if (glow) {
    glow->SetEnabled(burning);
    glow->SetTint(glow->Tint().WithAlpha(burning ? std::clamp(LightIntensity, 0.0f, 1.0f) : 0.0f));
  }
  if (!burning) LightIntensity = 0;
}

void baseLaserScript::Update() {
  // The share of full width or pitch gained or lost in this frame. At 60 frames a second it is
  // about 0.167, so a beam opens in about six frames; a frame of 0.1 seconds or more does it in
  // one step.
  const float s = std::clamp(static_cast<float>(Time::DeltaTime()) * 10, 0.0f, 1.0f);
  // Aim along the beam and see what it meets.
  const Vec3 from = startPos ? startPos->GetTransform().Position() : GetTransform().Position();
  const Vec3 toward = endPos ? endPos->GetTransform().Position() - from : GetTransform().Forward();
  // With an end marker the ray reaches half a unit past it, so a surface lying right at the marker
  // still counts as hit. A marker 3 units away gives 3.5, unless MaxLength is shorter.
  const float reach = glm::length(toward) > 0 ? glm::length(toward) + 0.5f : MaxLength;
  const std::optional<RaycastHit> hit = Physics::Raycast(Ray{from, glm::length(toward) > 0 ? toward : Vec3(0, 0, 1)},
                                                         std::min(reach, MaxLength), AIM_MASK);
  if (hit) {
    isHit = true;
    // Affects only how often the texture repeats along the strip; the strip itself is laid from
    // startPos to endPos.
    NowLength = hit->distance;
    if (MakeParticle && LaserHitEffect) {
      if (auto* emitter = LaserHitEffect->GetComponentInChildren<ParticleEmitter>(true)) {
        LaserHitEffect->GetTransform().SetPosition(hit->point);
        emitter->Emit(1);
      }
    } else if (IsPrimary() && madeEffect) {
      if (!endPos) return;
      madeEffect->GetTransform().SetPosition(endPos->GetTransform().Position());
    }
  } else {
    isHit = false;
    NowLength = MaxLength;
  }
  UpdateHitParticles();

  switch (LaserState) {
    case State::End:
      if (!Shown()) return;
      // Hiding comes one update after the beam has closed. The shrinking step below clamps the
      // width to 0 and mutes the hum, and the next update finds 0 here and switches the strip off.
      if (CurrentWidth <= 0) {
        CurrentWidth = 0;
        SetSoundPitch(0);
        UpdateHitParticles();
        SetShown(false);
        break;
      }
      CurrentWidth -= Width * s;
      SetSoundPitch(std::max(0.0f, CurrentPitch - MaxPitch * s));
      if (CurrentWidth <= 0) {
        CurrentWidth = 0;
        SetSoundPitch(0);
        UpdateHitParticles();
        LaserAudioMute(true);
      }
      ApplyWidth();
      break;
    case State::Loop:
      if (CurrentWidth != Width) {
        const float step = std::lerp(CurrentWidth, Width, s);
        CurrentWidth =
            CurrentWidth < Width ? std::min(Width, CurrentWidth + step) : std::max(Width, CurrentWidth - step);
        ApplyWidth();
      }
      break;
    case State::Start:
      SetShown(true);
      CurrentWidth += Width * s;
      if (muted) LaserAudioMute(false);
      SetSoundPitch(CurrentPitch + MaxPitch * s);
      if (CurrentWidth >= Width) {
        // Set to exactly Width, so the inequality test in Loop finds nothing to do while Width
        // stays the same.
        CurrentWidth = Width;
        LaserState = State::Loop;
      }
      ApplyWidth();
      break;
  }
  Place();
  if (line) {
    // An infinite length cannot be used for tiling, so 10 stands in for it.
    const float length = std::isfinite(NowLength) ? NowLength : 10.0f;
    // The remainder is taken in double before the cast, so a long session does not wear away the
    // float's precision. The wrap at 1000 becomes 100 after the division by 10, a whole number of
    // repeats, so a repeating texture shows no jump.
    const float scroll = static_cast<float>(std::fmod(Time::Now() * -30 * Offset, 1000.0));
    // A length of 5 gives 5 / 10 * 4 = 2 repeats, and lengths under 1 are held at 0.4.
    StripMaterial(*line).SetVector("textureTransform", Vec4(scroll / 10, 0, std::max(length / 10, 0.1f) * 4, 1));
  }
}

// The laser pickaxe.

TexturePtr MainLaserPickaxeScript::BeamTexture(int level) {
  // The three textures are built on the first call and shared from then on; levels outside 0 to 2
  // are clamped to the nearest.
  static const std::array<TexturePtr, 3> textures = [] {
    const Color cores[] = {Color::Hex(0xff4040), Color::Hex(0xffa030), Color::Hex(0xe8f4ff)};
    const Color rims[] = {Color::Hex(0xa01030), Color::Hex(0xd04010), Color::Hex(0x40a0ff)};
    std::array<TexturePtr, 3> made;
    for (int i = 0; i < 3; ++i) {
      constexpr int W = 16, H = 8;
      Bitmap pixels(W, H);
      for (int y = 0; y < H; ++y) {
        // Distance of the row's centre from the beam's middle, from 0 to 1. Of the 8 rows, 3 and 4
        // give 0.125 and fall in the core; rows 2 and 5 give 0.375 and are already rim, and rows 0
        // and 7 give 0.875, where alpha is at most about 0.19.
        const float across = std::abs((y + 0.5f) / H * 2 - 1);
        for (int x = 0; x < W; ++x) {
          // A bright core with a softer rim, and a pulse that runs along the beam.
          const float pulse = 0.75f + 0.25f * std::sin(x / static_cast<float>(W) * 6.2831853f);
          const Color color = across < 0.35f ? Lerp(Color::White, cores[i], across / 0.35f) : rims[i];
          const float alpha = across < 0.35f ? 1.0f : std::clamp((1 - across) / 0.65f, 0.0f, 1.0f) * pulse;
          pixels.At(x, y) = color.WithAlpha(alpha).ToPixel();
        }
      }
      made[i] = std::make_shared<Texture>(std::move(pixels), Texture::Filter::Linear, Texture::Wrap::Repeat);
    }
    return made;
  }();
  return textures[std::clamp(level, 0, 2)];
}

// Order matters here: the markers are collected, the beams are tied to them, the extended
// positions are read, and only then are the markers pulled back.
void MainLaserPickaxeScript::Start() {
  mainCamera = CameraComponent::Main();
  if (!defaultTexture) defaultTexture = BeamTexture(0);
  if (!levelOneTexture) levelOneTexture = BeamTexture(1);
  if (!levelTwoTexture) levelTwoTexture = BeamTexture(2);
  const auto markers = [this](const char* group, std::vector<Ref<GameObject>>& ends,
                              std::vector<Ref<GameObject>>& starts) {
    // Lists that are already filled are kept. Otherwise names are tried from 0 upwards until an
    // end or its start is missing, so a gap in the numbering hides the markers after it, and both
    // lists stay equally long.
    if (!ends.empty()) return;
    for (int i = 0;; ++i) {
      GameObject* end = Object().Find(std::string(group) + "End" + std::to_string(i));
      GameObject* start = Object().Find(std::string(group) + "Start" + std::to_string(i));
      if (!end || !start) break;
      ends.emplace_back(*end);
      starts.emplace_back(*start);
    }
  };
  markers("LaserMarkers/Center", centerLaserEndPosObject, centerLaserStartPosObject);
  markers("LaserMarkers/Left", leftLaserEndPosObject, leftLaserStartPosObject);
  markers("LaserMarkers/Right", rightLaserEndPosObject, rightLaserStartPosObject);

  if (GameObject* parent = Resources::Instantiate(BEAMS_TEMPLATE)) {
    laserParent = *parent;
    for (baseLaserScript* laser : parent->GetComponentsInChildren<baseLaserScript>(true)) lasers.emplace_back(*laser);
    endPosMainLaser = parent->Find("MainLaser/endPosmainLaser");
    // Each beam runs from a marker on the pickaxe to the point under the finger.
    size_t side = 0;
    for (const Ref<baseLaserScript>& laser : lasers) {
      // All beams share this one marker, so moving it in Update aims them all.
      laser->endPos = endPosMainLaser;
      if (laser->currentLaserType == baseLaserScript::LaserType::Primary) {
        if (!centerLaserEndPosObject.empty()) laser->startPos = centerLaserEndPosObject.front();
      } else {
        auto& group = laser->currentLaserType == baseLaserScript::LaserType::Secondary ? leftLaserEndPosObject
                                                                                       : rightLaserEndPosObject;
        // The counter is shared by the left and right groups and halved, so side beams listed
        // left, right, left, right get markers 0, 0, 1, 1 of their own group. The remainder wraps
        // round when there are more beams than markers.
        if (!group.empty()) laser->startPos = group[side++ / 2 % group.size()];
      }
      laser->SetLaserType(defaultTexture);
    }
  }
  const auto first = [](const std::vector<Ref<GameObject>>& list) {
    return list.empty() || !list.front() ? Vec3(0) : list.front()->GetTransform().LocalPosition();
  };
  // Must be read before the loop at the end of this method retracts the ends, or the extended
  // target would equal the retracted position. The first marker's position is the target for its
  // whole group.
  centerExtended = first(centerLaserEndPosObject);
  leftExtended = first(leftLaserEndPosObject);
  rightExtended = first(rightLaserEndPosObject);
  // The beams stay inactive until the first WarmUp finishes; after that this class hides them
  // through their End state instead.
  if (laserParent) laserParent->SetActive(false);

  PickaxePowerController::PickaxePowerEvent += {this, &MainLaserPickaxeScript::onPowerStateChange};
  subscribed = true;

  // The lasers start retracted into the pickaxe.
  for (auto [ends, starts] : {std::pair{&centerLaserEndPosObject, &centerLaserStartPosObject},
                              std::pair{&leftLaserEndPosObject, &leftLaserStartPosObject},
                              std::pair{&rightLaserEndPosObject, &rightLaserStartPosObject}}) {
    for (size_t i = 0; i < ends->size() && i < starts->size(); ++i) {
      if ((*ends)[i] && (*starts)[i])
        (*ends)[i]->GetTransform().SetLocalPosition((*starts)[i]->GetTransform().LocalPosition());
    }
  }
}

void MainLaserPickaxeScript::OnDestroy() {
  // The beams were instantiated without this object as their parent, so they are destroyed
  // explicitly.
  if (laserParent) Destroy(*laserParent);
  if (subscribed) PickaxePowerController::PickaxePowerEvent -= {this, &MainLaserPickaxeScript::onPowerStateChange};
}

void MainLaserPickaxeScript::ExtendLasers(double frameSeconds) {
  // Each frame covers this share of the remaining distance, about a twelfth at 60 frames a second.
  // The movement slows as it nears the target, and the cap at 1 stops a long frame from
  // overshooting.
  const float k = std::min(1.0f, static_cast<float>(5 * frameSeconds));
  const auto move = [k](std::vector<Ref<GameObject>>& ends, Vec3 target) {
    for (const Ref<GameObject>& end : ends) {
      if (!end) continue;
      Transform& t = end->GetTransform();
      t.SetLocalPosition(t.LocalPosition() + (target - t.LocalPosition()) * k);
    }
  };
  if (!centerLaserOn) {
    move(centerLaserEndPosObject, centerExtended);
    // The side markers wait for this test. From one unit away at 60 frames a second it takes about
    // 2.2 seconds to pass, and an empty centre group passes at once.
    const bool out =
        centerLaserEndPosObject.empty() || !centerLaserEndPosObject.back() ||
        glm::length(centerLaserEndPosObject.back()->GetTransform().LocalPosition() - centerExtended) < 0.00001f;
    if (out) centerLaserOn = true;
    return;
  }
  if (!initAudioPlayed) {
    initAudioPlayed = true;
    AudioManager::Play(AudioManager::ClipOrNone(initLasersAudioClip), 0.1f);
  }
  move(leftLaserEndPosObject, leftExtended);
  move(rightLaserEndPosObject, rightExtended);
}

void MainLaserPickaxeScript::SetLasers(baseLaserScript::LaserType type, bool on) {
  for (const Ref<baseLaserScript>& laser : lasers) {
    if (laser && laser->currentLaserType == type) {
      laser->SetState(on ? baseLaserScript::State::Start : baseLaserScript::State::End);
    }
  }
}

void MainLaserPickaxeScript::SetAllTextures(const TexturePtr& texture) {
  for (const Ref<baseLaserScript>& laser : lasers) {
    if (laser) laser->SetLaserType(texture);
  }
}

void MainLaserPickaxeScript::Update() {
  ExtendLasers(Time::DeltaTime());
  // Runs every frame without a tap and during the pause in PowerStart, so the next touch starts
  // from scratch. A lastTouchTime of 0 means no touch is recorded.
  if (pauseBeforePickaxePower || !TapClickArea::CurrentlyTapped) {
    lastTouchTime = 0;
    signalLaserStart = false;
    isFirstLaserHit = true;
    firstHitAt = -1;
    for (const Ref<baseLaserScript>& laser : lasers) {
      if (laser) laser->SetState(baseLaserScript::State::End);
    }
    return;
  }
  const double now = Time::Now();
  if (lastTouchTime == 0) {
    lastTouchTime = now;
  } else if (signalLaserStart) {
    if (endPosMainLaser && mainCamera) {
      const Ray ray = mainCamera->PointerRay(Input::PointerPosition());
      const std::optional<RaycastHit> hit = Physics::Raycast(ray, 100, AIM_MASK);
      endPosMainLaser->GetTransform().SetPosition(hit ? hit->point : Vec3(0));
    }
    // The flag keeps a second warm-up from starting while one is waiting. A release does not
    // cancel that routine; what it switches on is reset by the next Update without a tap.
    HitStep();
  } else if (now - lastTouchTime <= FIRST_HIT_DELAY && !isLaserBeingPrepped) {
    StartRoutine(WarmUp());
  }
}

Routine MainLaserPickaxeScript::WarmUp() {
  isLaserBeingPrepped = true;
  co_await Wait::Seconds(WARM_UP_SECONDS);
  isLaserBeingPrepped = false;
  signalLaserStart = true;
  isFirstLaserHit = true;
  firstHitAt = -1;
  if (laserParent) laserParent->SetActive(true);
  SetLasers(baseLaserScript::LaserType::Primary, true);
  // When the power is already running, a new touch brings up the side beams as well, since
  // PowerStart will not run again for it.
  if (PickaxePowerController::IsActive()) {
    SetLasers(baseLaserScript::LaserType::Secondary, true);
    SetLasers(baseLaserScript::LaserType::Tertiary, true);
  }
}

// Called each frame while the beam is held on; the time since the last hit, not the call itself,
// decides whether a hit lands.
void MainLaserPickaxeScript::HitStep() {
  const double now = Time::Now();
  if (isFirstLaserHit) {
    // The first quarter second of a beam never hits.
    if (firstHitAt < 0) firstHitAt = now + FIRST_HIT_DELAY;
    if (now < firstHitAt) return;
    isFirstLaserHit = false;
    return;
  }
  if (!GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  if (PickaxePowerController::IsActive()) {
    // lastLaserBlockHit is shared by both modes and survives a release, so tapping quickly cannot
    // beat the spacing.
    if (now - lastLaserBlockHit > POWER_HIT_SPACING) {
      game.laserPick();
      game.touchPick(0);
      lastLaserBlockHit = now;
    }
  } else if (now - lastLaserBlockHit > HIT_SPACING) {
    game.touchPick(0);
    lastLaserBlockHit = now;
  }
}

void MainLaserPickaxeScript::onPowerStateChange(PowerState state) {
  switch (state) {
    case PowerState::LevelOne:
      SetAllTextures(levelOneTexture);
      break;
    case PowerState::LevelTwo:
      SetAllTextures(levelTwoTexture);
      break;
    case PowerState::Ready:
    case PowerState::Cooldown:
    case PowerState::CooldownComplete:
      SetAllTextures(defaultTexture);
      break;
    case PowerState::Active:
      // The textures for these two events change inside the routines, timed to the white flash,
      // not at once.
      StartRoutine(PowerStart());
      break;
    case PowerState::End:
      StartRoutine(PowerEnd());
      break;
  }
}

Routine MainLaserPickaxeScript::PowerStart() {
  // While this is set, Update ends all beams and forgets the touch, so a finger held through the
  // flash goes through WarmUp again.
  pauseBeforePickaxePower = true;
  if (FadeGUI* fade = PowerParts::BackgroundFade()) fade->FadeIn(0.1f, Color::White);
  AudioManager::Play(AudioManager::ClipOrNone(ppActiveAudioClip), 0);
  co_await Wait::Seconds(0.1);
  // Fetched again after the wait, because the fade may be gone by then.
  if (FadeGUI* fade = PowerParts::BackgroundFade()) fade->FadeOut(0.5f);
  for (const Ref<baseLaserScript>& laser : lasers) {
    // Only lifts the ceiling; the pitch climbs towards 2 the next time a primary beam passes
    // through Start.
    if (laser) laser->SetMaxSoundPitch(2);
  }
  pauseBeforePickaxePower = false;
  if (CameraShaker* shaker = CameraShaker::Default()) {
    // The shake rises for half the power and falls for the other half: a duration of 10 gives 5
    // and 5. A negative duration counts as 0.
    const float half = std::max(0.0f, PickaxePowerController::CurrentDuration / 2);
    shaker->ShakeOnce({.magnitude = 3,
                       .roughness = 16.29f,
                       .fadeIn = half,
                       .fadeOut = half,
                       .positionInfluence = Vec3(0.4f, 0.15f, 0),
                       .rotationInfluence = Vec3(1)});
  }
  co_await Wait::Seconds(0.5);
  SetAllTextures(levelTwoTexture);
  SetLasers(baseLaserScript::LaserType::Secondary, true);
  SetLasers(baseLaserScript::LaserType::Tertiary, true);
}

Routine MainLaserPickaxeScript::PowerEnd() {
  AudioManager::Play(AudioManager::ClipOrNone(ppEndAudioClip), 0.5f);
  if (FadeGUI* fade = PowerParts::BackgroundFade()) fade->FadeInWithHold(0.5f, 1, Color::White);
  // Matches the half second of fading in plus the one second of hold, so the side beams and
  // textures change behind the white screen.
  co_await Wait::Seconds(1.5);
  for (const Ref<baseLaserScript>& laser : lasers) {
    if (!laser) continue;
    // The ceiling goes down first and the pitch is set after it, because lowering the ceiling
    // alone would leave the hum at its higher pitch.
    laser->SetMaxSoundPitch(1);
    laser->SetSoundPitch(1);
  }
  SetLasers(baseLaserScript::LaserType::Secondary, false);
  SetLasers(baseLaserScript::LaserType::Tertiary, false);
  SetAllTextures(defaultTexture);
}

// The decorative beam.

void LaserPickaxeScript::Start() {
  if (!lineRendObject) return;
  auto* renderer = lineRendObject->GetComponent<MeshRenderer>();
  if (!renderer) {
    renderer = &lineRendObject->AddComponent<MeshRenderer>();
    renderer->SetMesh(UnitQuad());
    renderer->SetSortingOrder(12);
  }
  // Both ends are the same point and the width is 0, so nothing shows until the first Update
  // stretches the strip.
  if (startPos) Stretch(*lineRendObject, startPos->GetTransform().Position(), startPos->GetTransform().Position(), 0);
}

void LaserPickaxeScript::Update() {
  if (!lineRendObject || !startPos || !endPos) return;
  auto* renderer = lineRendObject->GetComponent<MeshRenderer>();
  if (!renderer) return;
  // Stretch divides by the parent's scale, so the stored local width is multiplied by it first and
  // survives from frame to frame: 0.2 under a parent scaled by 3 is passed as 0.6 and stored as
  // 0.2 again. The zero width left by Start falls back to 0.06.
  const float width = lineRendObject->GetTransform().LocalScale().y;
  Stretch(*lineRendObject, startPos->GetTransform().Position(), endPos->GetTransform().Position(),
          width > 1e-3f
              ? width * (lineRendObject->Parent() ? lineRendObject->Parent()->GetTransform().LossyScale().y : 1)
              : 0.06f);
  textureOffset -= static_cast<float>(2 * Time::DeltaTime());
  // Adding 10 moves a repeating texture by whole repeats, so the wrap does not show: -10.01
  // becomes -0.01.
  if (textureOffset < -10) textureOffset += 10;
  StripMaterial(*renderer).SetVector("textureTransform", Vec4(textureOffset, 0, 1, 1));
}
