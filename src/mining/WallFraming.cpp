#include "mining/WallFraming.h"

#include <algorithm>
#include <cmath>

#include "abilities/ui/UIAbilityScreen.h"
#include "abilities/ui/UIStatusEffectController.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "mining/MainSceneObjects.h"
#include "pickaxes/PickaxeScript.h"
#include "ui/hud/UINextGoal.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"

namespace {

/// The pickaxe's pivot where it is built to rest, before any fit.
Vec3 RestingPivot() {
  return {MainSceneObjects::PickaxePivot[0], MainSceneObjects::PickaxePivot[1], MainSceneObjects::PickaxePivot[2]};
}

/// The part of the pickaxe `root` that is drawn, at full size and at rest, in world units from its pivot: its
/// lowest and highest points and its leftmost and rightmost. The models under "Graphic" count, shown or hidden, and
/// not the halo;
/// a pickaxe without one counts as its whole square.
struct Drawn {
  float low = 0, top = MainSceneObjects::PickaxeHeight, left = -MainSceneObjects::PickaxeHeight, right = 0;
};

Drawn DrawnPart(const GameObject& root) {
  GameObject* graphic = root.Find("Graphic");
  if (!graphic) return {};
  bool any = false;
  Vec3 low(0), high(0);
  for (const MeshRenderer* model : graphic->GetComponentsInChildren<MeshRenderer>()) {
    if (model->Object().Name() == "Glow" || !model->GetMesh()) continue;
    const auto bounds = model->GetMesh()->Bounds();
    if (!bounds) continue;
    // From the model's own units to the root's, through every object between them.
    Mat4 toRoot(1);
    for (const GameObject* at = &model->Object(); at && at != &root; at = at->Parent()) {
      toRoot = at->GetTransform().LocalMatrix() * toRoot;
    }
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local((corner & 1 ? bounds->second : bounds->first).x, (corner & 2 ? bounds->second : bounds->first).y,
                       (corner & 4 ? bounds->second : bounds->first).z);
      const Vec3 placed(toRoot * Vec4(local, 1));
      low = any ? glm::min(low, placed) : placed;
      high = any ? glm::max(high, placed) : placed;
      any = true;
    }
  }
  if (!any) return {};
  return {low.y, high.y, low.x, high.x};
}

/// The foot, in pixels above the screen's foot, of the lowest panel hanging from the header over the columns from
/// `left` to `right`: the quest tracker, the next goal's card and the status cards under it; the screen's top without
/// them.
float RoomTop(Vec2 screen, float left, float right) {
  float top = screen.y;
  const auto under = [&](GameObject* panel) {
    if (!panel || !panel->ActiveInHierarchy()) return;
    const Canvas* canvas = panel->GetComponentInParent<Canvas>();
    if (canvas && !canvas->Enabled()) return;
    const Rect shown = kit::ScreenRectOf(RectOf(*panel));
    // Folded or slid out of sight it leaves the pickaxe's columns free.
    if (shown.height <= 0 || shown.x + shown.width <= left || shown.x >= right || shown.y >= screen.y) return;
    top = std::min(top, shown.y);
  };
  const UIChestDiscover* tracker = UIChestDiscover::Instance();
  under(tracker ? tracker->backgroundTransform.Get() : nullptr);
  under(UINextGoal::ShownCard());
  const UIStatusEffectController* cards = UIStatusEffectController::Instance.Get();
  under(cards ? cards->RootRect.Get() : nullptr);
  return top;
}

/// Eases `now` towards `to` for a frame of `seconds`.
float EaseTowards(float now, float to, float seconds) {
  return now + (to - now) * (1 - std::exp(-WallFraming::PickaxeFitRate * seconds));
}

}  // namespace

float WallFraming::UprightDrop() {
  const CameraComponent* camera = CameraComponent::Main();
  const WallFraming* framing = camera ? camera->Object().GetComponent<WallFraming>() : nullptr;
  const Vec2 screen = Canvases::ScreenSize();
  if (!framing || screen.x > screen.y) return 0;
  return -framing->appliedLift;
}

void WallFraming::Apply() {
  auto* component = Object().GetComponent<CameraComponent>();
  const Vec2 screen = Canvases::ScreenSize();
  if (!component || screen.x <= 0 || screen.y <= 0) return;
  Camera& camera = component->Settings();
  const bool landscape = screen.x > screen.y;
  const float share = Theme::LandscapeMenuShare;
  camera.viewport = landscape ? Rect{share, 0, 1 - share, 1} : Rect{0, 0, 1, 1};
  const float slope = std::tan(glm::radians(camera.fieldOfView) / 2);
  float distance = MainSceneObjects::CameraDistance;
  float aspect = 1;
  if (landscape) {
    aspect = screen.x * (1 - share) / screen.y;
    const float height = std::max(LandscapeWidth / aspect, LandscapeMinimumHeight);
    distance = height / 2 / slope;
  }
  Transform& transform = GetTransform();
  const Vec3 position = transform.Position();
  // A fight hides the tracker the lift makes room for, and needs the wall's whole height for its play area.
  const bool fighting = BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive();
  // The camera rises or falls until the pickaxe's pivot, at the handle's end, stands at its height in the view:
  // sideways at the view's foot, however near a wider screen brings it, and upright above the ability bar, whose row
  // stands as many HUD units over the screen's foot however tall the screen, higher while lessons are to come. The
  // HUD's canvas is built 540 by 960 units upright and follows the screen's width, or its height on a wider screen.
  const float unitsHigh = std::max(960.0f, 540.0f * screen.y / screen.x);
  const float pivotHeight =
      landscape ? LandscapePivotHeight : (UIAbilityScreen::RowTop(false) + PortraitPivotClearance) / unitsHigh;
  const float depth = distance + MainSceneObjects::PickaxePivot[2];
  const float rise = MainSceneObjects::PickaxePivot[1] - (pivotHeight - 0.5f) * 2 * depth * slope;
  // Upright the view's foot stays on the wall.
  const float lowest = MainSceneObjects::WallRows * MainSceneObjects::TileSize / 2 - distance * slope;
  float lift = 0;
  if (!fighting) lift = landscape ? std::clamp(rise, 0.0f, LandscapeLift) : std::clamp(rise, -lowest, 0.0f);
  // Sideways the camera stands left of the wall's middle, as far as the wall reaches past the view's left side.
  const float reach = MainSceneObjects::WallColumns * MainSceneObjects::TileSize / 2 - distance * slope * aspect;
  const float shift = landscape && !fighting ? std::clamp(reach, 0.0f, LandscapeShift) : 0;
  const Vec3 framed(position.x - shift + appliedShift, position.y + lift - appliedLift, -distance);
  appliedLift = lift;
  appliedShift = shift;
  if (framed != position) transform.SetPosition(framed);
  if (CameraComponent::Main() == component) FitPickaxe(component->Placed(), landscape);
}

WallFraming::PickaxeFit WallFraming::FitBetween(const Camera& camera, Vec2 screen, Vec2 span, float roomFoot,
                                                float roomTop, float reach, float roomLeft) {
  const Vec3 pivot = RestingPivot();
  const Vec2 at(camera.WorldToScreenPoint(pivot, screen));
  // Pixels a world unit at the pickaxe's depth, up and across.
  const float unit = camera.WorldToScreenPoint(pivot + Vec3(0, 1, 0), screen).y - at.y;
  const float across = camera.WorldToScreenPoint(pivot + Vec3(1, 0, 0), screen).x - at.x;
  const float height = (span.y - span.x) * unit;
  if (unit <= 0 || height <= 0) return {};
  // The drawn handle's end stays where it stands while the whole pickaxe fits in the room; else it moves as far as
  // the room's foot allows before the pickaxe stands smaller. It never stands under the room's foot.
  const float rest = at.y + span.x * unit;
  float scale = std::min((roomTop - std::max(std::min(rest, roomTop - height), roomFoot)) / height, 1.0f);
  // Made smaller about its pivot, its head draws nearer the pivot across too.
  if (reach > 0 && across > 0) scale = std::min(scale, (at.x - roomLeft) / (reach * across));
  scale = std::clamp(scale, PickaxeLeastScale, 1.0f);
  const float foot = std::max(std::min(rest, roomTop - height * scale), roomFoot);
  return {scale, (foot - at.y) / unit - span.x * scale};
}

void WallFraming::FitPickaxe(const Camera& camera, bool landscape) {
  GameObject* pickaxe = PickaxeScript::PickaxeInScene.Get();
  if (!pickaxe) return;
  // A new pickaxe, or the screen turned: the size is taken at once rather than eased into.
  const bool fresh = pickaxe != fitted.Get() || landscape != fittedLandscape;
  fitted = *pickaxe;
  fittedLandscape = landscape;
  PickaxeFit target;
  auto* script = pickaxe->GetComponent<PickaxeScript>();
  const Vec2 screen = Canvases::ScreenSize();
  Drawn drawn = DrawnPart(*pickaxe);
  // Measured as it hangs at rest, without the stand-off the fit gave it.
  if (script) {
    drawn.low -= script->StandOff();
    drawn.top -= script->StandOff();
  }
  const Vec3 pivot = RestingPivot();
  const float left = camera.WorldToScreenPoint(pivot + Vec3(drawn.left, 0, 0), screen).x;
  const float right = camera.WorldToScreenPoint(pivot + Vec3(drawn.right, 0, 0), screen).x;
  const float hud = UIAbilityScreen::HudScale(screen);
  const float gap = PickaxeRoomGap * hud;
  const float top = RoomTop(screen, std::min(left, right), std::max(left, right)) - gap;
  if (!landscape) {
    target = FitBetween(camera, screen, {drawn.low, drawn.top}, UIAbilityScreen::RowTop(false) * hud + gap, top);
  } else {
    target = FitBetween(camera, screen, {drawn.low, drawn.top}, gap, top, std::max(-drawn.left, 0.0f),
                        UIAbilityScreen::LandscapeSlotsRight(screen) + gap);
  }
  const float seconds = static_cast<float>(Time::UnscaledDeltaTime());
  const PickaxeFit now = fresh ? target
                               : PickaxeFit{EaseTowards(appliedFit.scale, target.scale, seconds),
                                            EaseTowards(appliedFit.rise, target.rise, seconds)};
  if (now.scale != appliedFit.scale || fresh) pickaxe->GetTransform().SetLocalScale(Vec3(now.scale));
  // The slab hangs from the pivot in the pickaxe's own units, which its scale shrinks.
  if (script) script->SetStandOff(now.rise / now.scale);
  appliedFit = now;
}
