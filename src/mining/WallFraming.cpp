#include "mining/WallFraming.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "mining/MainSceneObjects.h"
#include "ui/kit/Theme.h"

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
  // Sideways the camera rises until the pickaxe's pivot, at the handle's end, stands at its height in the view, which
  // sets the whole pickaxe at the view's foot however near a wider screen brings it.
  const float depth = distance + MainSceneObjects::PickaxePivot[2];
  const float rise = MainSceneObjects::PickaxePivot[1] - (LandscapePivotHeight - 0.5f) * 2 * depth * slope;
  const float lift = landscape && !fighting ? std::clamp(rise, 0.0f, LandscapeLift) : 0;
  // Sideways the camera stands left of the wall's middle, as far as the wall reaches past the view's left side.
  const float reach = MainSceneObjects::WallColumns * MainSceneObjects::TileSize / 2 - distance * slope * aspect;
  const float shift = landscape && !fighting ? std::clamp(reach, 0.0f, LandscapeShift) : 0;
  const Vec3 framed(position.x - shift + appliedShift, position.y + lift - appliedLift, -distance);
  appliedLift = lift;
  appliedShift = shift;
  if (framed != position) transform.SetPosition(framed);
}
