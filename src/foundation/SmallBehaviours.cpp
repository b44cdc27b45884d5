/*
 * Four components, each driven by engine hooks. The two rotating ones work from their current
 * transforms in every `Update`; the other two set themselves up once in `Start`, by subscribing to
 * a collider's trigger or by finding the scroll view that the four drag handlers then forward to.
 */
#include "foundation/SmallBehaviours.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"

void RotationInverseHelper::Update() {
  if (!TransformToInvertFrom) return;
  const Vec3 degrees = TransformToInvertFrom->GetTransform().LocalPosition() - GetTransform().LocalPosition();
  GetTransform().SetEulerAngles(degrees);
}

void GemSimpleRotate::Update() {
  const float degrees = gemRotationSpeed * static_cast<float>(Time::DeltaTime());
  Transform& transform = GetTransform();
  // The step multiplies from the left, so it turns about a fixed Y axis even when the object is
  // tilted. At speed 5, a 0.02 s frame adds 0.1 degrees.
  transform.SetRotation(glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)) * transform.Rotation());
}

void QuadFloorScript::Start() {
  Collider* floor = Object().GetComponent<Collider>();
  if (!floor) return;
  floor->OnTriggerEnter += {this, [](Collider& other) {
                              if (other.Object().Tag() == "ExplodeBlocks") other.Object().SetActive(false);
                            }};
}

void PassDrag::Start() {
  const GameObject* parent = Object().Parent();
  // The search starts at the parent, so a scroll view on this very object is not considered.
  // Without a parent the reference stays empty and the handlers do nothing.
  if (ScrollView* found = parent ? parent->GetComponentInParent<ScrollView>() : nullptr) scrollView = *found;
}

void PassDrag::OnInitializePotentialDrag(PointerEvent& event) {
  if (scrollView) scrollView->OnInitializePotentialDrag(event);
}

void PassDrag::OnBeginDrag(PointerEvent& event) {
  if (scrollView) scrollView->OnBeginDrag(event);
}

void PassDrag::OnDrag(PointerEvent& event) {
  if (scrollView) scrollView->OnDrag(event);
}

void PassDrag::OnEndDrag(PointerEvent& event) {
  if (scrollView) scrollView->OnEndDrag(event);
}
