/*
 * Lays the game out sideways at several screen sizes and checks by geometry that the pickaxe and
 * the ability bar do not collide. The pickaxe is reduced to a cloud of screen points taken from
 * its mesh, the slots to boxes taken from their canvas corners, and the two are compared in the
 * same screen units. One game instance goes through all the sizes, so each size has to be applied
 * and given time to settle before anything is measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/PickaxeScript.h"
#include "tests/support/MainGame.h"
#include "ui/kit/Theme.h"

namespace {

struct Box {
  float left, bottom, right, top;
};

// Starts from a real point, because a box starting at zero would always stretch to the screen's
// origin.
Box Around(const Vec3& first) { return {first.x, first.y, first.x, first.y}; }

void Grow(Box& box, const Vec3& point) {
  box.left = std::min(box.left, point.x);
  box.right = std::max(box.right, point.x);
  box.bottom = std::min(box.bottom, point.y);
  box.top = std::max(box.top, point.y);
}

Box BoxOf(GameObject& object) {
  const auto corners = RectOf(object).WorldCorners();
  Box box = Around(corners[0]);
  for (const Vec3& corner : corners) Grow(box, corner);
  return box;
}

/// Points all over the pickaxe's model as the main camera shows them: its triangles' corners and points spread
/// across each, so that a slot lying inside a large face is found as well as one under an edge.
std::vector<Vec3> PickaxeOnScreen(Vec2 screen) {
  GameObject& pickaxe = PickaxeScript::Instance->Object();
  auto* model = pickaxe.GetComponentInChildren<MeshRenderer>();
  EXPECT_TRUE(model && model->GetMesh() && model->GetMesh()->IndexCount() > 0);
  // An assertion that returns cannot be used in a function with a result, so the failure is
  // recorded above and an empty list goes back, at which the caller stops.
  if (!model || !model->GetMesh()) return {};
  const Mesh& mesh = *model->GetMesh();
  const Camera camera = CameraComponent::Main()->Placed();
  const Mat4 toWorld = model->GetTransform().LocalToWorld();
  std::vector<Vec3> points;
  constexpr int STEPS = 4;
  for (int submesh = 0; submesh < mesh.SubmeshCount(); ++submesh) {
    const std::vector<uint32_t>& indices = mesh.Indices(submesh);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vec3 a = mesh.Positions()[indices[i]], b = mesh.Positions()[indices[i + 1]],
                 c = mesh.Positions()[indices[i + 2]];
      // Keeping u + v within STEPS stays inside the triangle and gives 5 + 4 + 3 + 2 + 1 = 15
      // points; u = 4, v = 0 is corner b, and u = 0, v = 4 is corner c.
      for (int u = 0; u <= STEPS; ++u) {
        for (int v = 0; u + v <= STEPS; ++v) {
          const Vec3 local = a + (b - a) * (float(u) / STEPS) + (c - a) * (float(v) / STEPS);
          points.push_back(camera.WorldToScreenPoint(Vec3(toWorld * Vec4(local, 1)), screen));
        }
      }
    }
  }
  return points;
}

// Canvas and input must be given the same size, and frames must run before measuring so that the
// layout can follow.
void Turn(Vec2 screen) {
  Canvases::SetScreenSize(screen);
  Input::Resize(screen);
  Input::NextFrame();
  Frames::RunFor(1);
}

// Sideways the ability bar runs along the foot of the wall's left side and the pickaxe stands right of it, whole in
// the wall's view and clear of every slot, on screens from 4:3 to 21:9.
TEST(SidewaysWallPlayTest, ThePickaxeStandsWholeInViewAndClearOfTheAbilityBar) {
  MainGame game;
  Ability* drill =
      AbilityController::Instance()->GetAbilityForEntity(AbilityManagerData::Instance()->drillAbility.Get());
  ASSERT_NE(drill, nullptr);
  drill->SetRawLevel(1);
  AbilityController::Instance()->EquipAbility(drill, nullptr, "abilityslot1");
  Frames::Step();
  ASSERT_TRUE(PickaxeScript::Instance);
  // The ratios are 16:9 twice, 20:9, 21:9 and 4:3.
  for (const Vec2& screen : {Vec2(960, 540), Vec2(1280, 720), Vec2(1200, 540), Vec2(1260, 540), Vec2(1024, 768)}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    Turn(screen);
    const float wallLeft = screen.x * Theme::LandscapeMenuShare;
    const std::vector<Vec3> pickaxe = PickaxeOnScreen(screen);
    ASSERT_FALSE(pickaxe.empty());
    Box whole = Around(pickaxe.front());
    for (const Vec3& point : pickaxe) Grow(whole, point);
    EXPECT_GE(whole.left, wallLeft);
    EXPECT_LE(whole.right, screen.x);
    EXPECT_GE(whole.bottom, 0);
    EXPECT_LE(whole.top, screen.y);
    GameObject& row = *UIAbilityScreen::Instance()->transformToSpawnLandscapeAbilities;
    int slots = 0;
    for (GameObject* slot : row.Children()) {
      if (!slot->ActiveInHierarchy()) continue;
      ++slots;
      const Box card = BoxOf(*slot);
      // Tests the points and not the pickaxe's whole box, which would also cover the empty corners
      // around a slanted model. The comparisons are strict, so touching a slot's edge is allowed.
      const bool under = std::ranges::any_of(pickaxe, [&card](const Vec3& point) {
        return point.x > card.left && point.x < card.right && point.y > card.bottom && point.y < card.top;
      });
      EXPECT_FALSE(under) << slot->Name();
      // With the wall starting at 360 on a 960 wide screen, the limit would be 360 + 600 * 0.6 =
      // 720.
      EXPECT_LT(card.right, wallLeft + (screen.x - wallLeft) * 0.6f) << slot->Name() << " keeps to the wall's left";
    }
    // Without this count the loop would also pass with no active slot at all.
    EXPECT_EQ(slots, 3);
  }
}

}  // namespace
