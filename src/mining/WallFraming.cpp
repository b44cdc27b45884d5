#include "mining/WallFraming.h"

#include <algorithm>
#include <cmath>

#include "abilities/ui/UIAbilityScreen.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "mining/MainSceneObjects.h"
#include "ui/kit/Theme.h"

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
}
