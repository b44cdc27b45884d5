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
  float distance = MainSceneObjects::CameraDistance;
  if (landscape) {
    const float aspect = screen.x * (1 - share) / screen.y;
    const float height = std::max(LandscapeWidth / aspect, LandscapeMinimumHeight);
    distance = height / 2 / std::tan(glm::radians(camera.fieldOfView) / 2);
  }
  Transform& transform = GetTransform();
  const Vec3 position = transform.Position();
  // A fight hides the tracker the lift makes room for, and needs the wall's whole height for its play area.
  const bool fighting = BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive();
  const float lift = landscape && !fighting ? LandscapeLift : 0;
  const Vec3 framed(position.x, position.y + lift - appliedLift, -distance);
  appliedLift = lift;
  if (framed != position) transform.SetPosition(framed);
}
