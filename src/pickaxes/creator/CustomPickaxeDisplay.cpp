/*
 * Puts a drawn pickaxe's model on a stage of its own and shows the stage camera's picture in the
 * interface. The display asks the manager for a stage; the manager instantiates the template, has
 * the stage build the model, then moves the stage to its spawn point and sets the model's layer.
 * Drags then turn the model itself, while the wheel scales the mount above it, so the two do not
 * disturb each other. The display owns its stage and destroys it when another pickaxe is set up or
 * when it goes itself.
 */
#include "pickaxes/creator/CustomPickaxeDisplay.h"

#include <memory>

#include "engine/canvas/RenderImage.h"
#include "engine/data/Archive.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/creator/CustomPickaxeScript.h"
#include "presentation/camera/CameraHelpers.h"
#include "ui/kit/Theme.h"

CustomPickaxeScript* CustomPickaxeDisplayData::Setup(const CustomPickaxeData& customPickaxeData) {
  if (gameObjectSpawned) Destroy(*gameObjectSpawned);
  // Both references are emptied before the build, so a slot that gives no model leaves the stage
  // bare instead of naming the old one.
  gameObjectSpawned = {};
  customPickaxeScript = {};
  GameObject* made = customPickaxeData.GetPickaxeSpawnedGameObject();
  if (!made) return nullptr;
  made->SetParent(spawnTransform ? spawnTransform.Get() : &Object(), false);
  // The stage shows the model standing upright at its centre, not hanging from the wall's pivot.
  made->GetTransform().SetLocalPosition(Vec3(0));
  // Turns act on the model's root, so this offset of the slab decides which point of the pickaxe
  // they go around.
  if (GameObject* graphic = made->Find("Graphic")) graphic->GetTransform().SetLocalPosition(Vec3(1.7f, -1.7f, 0));
  gameObjectSpawned = *made;
  CustomPickaxeScript* script = made->GetComponentInChildren<CustomPickaxeScript>(true);
  if (script) {
    // Held still: the model turns by the finger, not with the phone.
    script->SetFrozen(true);
    customPickaxeScript = *script;
  }
  return script;
}

void CustomPickaxeDisplayManagerData::Describe(Archive& archive) {
  archive("prefabForCustomPickaxeDisplay", prefabForCustomPickaxeDisplay);
  archive("spawnPointX", spawnPointX);
  archive("spawnPointY", spawnPointY);
  archive("spawnPointZ", spawnPointZ);
  archive("layerMaskForDisplay", layerMaskForDisplay);
}

CustomPickaxeDisplayData* CustomPickaxeDisplayManager::Spawn(const CustomPickaxeData& customPickaxeData) {
  const CustomPickaxeDisplayManagerData* config = CustomPickaxeDisplayManagerData::Instance();
  if (!config) return nullptr;
  GameObject* stage = Resources::Instantiate(config->prefabForCustomPickaxeDisplay);
  CustomPickaxeDisplayData* data = stage ? stage->GetComponent<CustomPickaxeDisplayData>() : nullptr;
  if (!data) return nullptr;
  CustomPickaxeScript* script = data->Setup(customPickaxeData);
  // The model already hangs under the stage, so this one move carries it along with the camera.
  stage->GetTransform().SetPosition(Vec3(config->spawnPointX, config->spawnPointY, config->spawnPointZ));
  // The stage camera draws a single layer, and the stage's own Setup does not assign it; a model
  // left on another layer would be missing from the picture.
  if (script) script->SetLayer(config->layerMaskForDisplay);
  return data;
}

void CustomPickaxeDisplay::Setup(const CustomPickaxeData& customPickaxeData) {
  if (currentCustomPickaxeDisplayData) Destroy(currentCustomPickaxeDisplayData->Object());
  const Ref<CustomPickaxeDisplayManager> manager = CustomPickaxeDisplayManager::Instance();
  CustomPickaxeDisplayData* data = manager ? manager->Spawn(customPickaxeData) : nullptr;
  currentCustomPickaxeDisplayData = data ? Ref<CustomPickaxeDisplayData>(*data) : Ref<CustomPickaxeDisplayData>();
  if (rawImage && data && data->displayCamera) rawImage->SetPicture(data->displayCamera->Settings().target);
  if (zoom && data && data->spawnTransform) {
    // A new model stands as near as the last one did.
    const float kept = zoom->transformToScale ? zoom->transformToScale->GetTransform().LocalScale().x : 1;
    // Only after the old scale was read, since from here on the zoom refers to the new mount. With
    // no earlier mount the scale starts at 1.
    zoom->transformToScale = data->spawnTransform;
    zoom->SetScale(kept);
  }
}

void CustomPickaxeDisplay::OnScroll(Vec2 delta) {
  if (!zoom || !zoom->transformToScale || delta.y == 0) return;
  // The step is added, not multiplied: from scale 1.5, a delta of -2 asks for 1.3.
  zoom->SetScale(zoom->transformToScale->GetTransform().LocalScale().x + delta.y * WHEEL_ZOOM_STEP);
}

void CustomPickaxeDisplay::Turn(Vec2 delta) {
  if (!currentCustomPickaxeDisplayData || !currentCustomPickaxeDisplayData->gameObjectSpawned) return;
  Transform& model = currentCustomPickaxeDisplayData->gameObjectSpawned->GetTransform();
  // The pointer's axes are y up.
  const float across = delta.x * rotationSpeed;
  const float up = -delta.y * rotationSpeed;
  // Multiplying on the right turns the model about its own axes, which move with it, and the
  // second turn uses the axes left by the first. At speed 0.2 a delta of (50, 10) gives 10 degrees
  // about (0, -1, 0), then 2 degrees about (1, 0, 0).
  Quat turned = model.LocalRotation() * glm::angleAxis(glm::radians(across), Vec3(0, -1, 0));
  turned = turned * glm::angleAxis(glm::radians(-up), Vec3(1, 0, 0));
  model.SetLocalRotation(turned);
}

void CustomPickaxeDisplay::OnPointerDown(PointerEvent&) { held = true; }
void CustomPickaxeDisplay::OnPointerUp(PointerEvent&) { held = false; }

// A touch count of zero passes as well, so a drag made without touches still turns the model.
void CustomPickaxeDisplay::OnDrag(PointerEvent& event) {
  // Two fingers zoom; only one turns.
  if (held && Input::Touches().size() < 2) Turn(event.delta);
}

void CustomPickaxeDisplay::OnDestroy() {
  // The stage is not a child of this object, so it would outlive the display otherwise.
  if (currentCustomPickaxeDisplayData) Destroy(currentCustomPickaxeDisplayData->Object());
}

namespace {

constexpr Vec2i STAGE_PICTURE{256, 256};

void BuildStage(GameObject& root) {
  const CustomPickaxeDisplayManagerData* config = CustomPickaxeDisplayManagerData::Instance();
  // The fallback equals the configuration's default, so camera and models agree on the layer.
  const int layer = config ? config->layerMaskForDisplay : 23;
  auto& data = root.AddComponent<CustomPickaxeDisplayData>();
  GameObject& mount = GameObject::Create("Mount", &root);
  data.spawnTransform = mount;
  GameObject& eye = GameObject::Create("DisplayCamera", &root);
  eye.GetTransform().SetLocalPosition(Vec3(0, 0, -8));
  auto& camera = eye.AddComponent<CameraComponent>();
  Camera& view = camera.Settings();
  // From 8 units away, 30 degrees span about 4.3 units at the mount (2 x 8 x tan 15°); a model
  // scaled beyond that is cut off at the edges.
  view.fieldOfView = 30;
  view.clearColor = Theme::Of(Tone::Card);
  // One bit per layer, so the configured layer must lie between 0 and 31 for the shift to be
  // defined.
  view.layerMask = 1u << layer;
  view.target = std::make_shared<RenderTarget>(STAGE_PICTURE);
  data.displayCamera = camera;
}

}  // namespace

void RegisterCustomPickaxeDisplayTemplates() {
  // The name must match `prefabForCustomPickaxeDisplay`, and registration must come before the
  // first Spawn, which looks the stage up by it.
  Resources::RegisterTemplate("Prefabs/PickaxeCreator/DisplayStage", &BuildStage);
}
