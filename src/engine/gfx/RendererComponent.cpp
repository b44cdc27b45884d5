#include "engine/gfx/RendererComponent.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/gfx/internal/SceneParts.h"
#include "engine/scene/GameObject.h"

bool RendererComponent::IsSeenBy(const Camera& camera) const {
  return IsActiveAndEnabled() && camera.SeesLayer(Object().Layer());
}

namespace {

/// The length of the renderers' list after it was last rid of renderers that are gone and of the holes that
/// disabled ones left.
size_t lengthWhenSwept = 0;

/// Where each enlisted renderer stands in the list. An entry may outlive its renderer (one destroyed without being
/// disabled, whose address a new one may take), so a place is trusted only while the list holds that renderer there.
std::unordered_map<const RendererComponent*, size_t>& Places() {
  static auto& places = *new std::unordered_map<const RendererComponent*, size_t>;
  return places;
}

/// Leaves a hole where `renderer` stands, if it stands in the list.
void TakeOut(std::vector<Ref<RendererComponent>>& renderers, const RendererComponent& renderer) {
  auto& places = Places();
  const auto place = places.find(&renderer);
  if (place == places.end()) return;
  if (place->second < renderers.size() && renderers[place->second].Get() == &renderer) {
    renderers[place->second] = Ref<RendererComponent>();
  }
  places.erase(place);
}

}  // namespace

// A burst's cubes, and a menu's covering of the scene, enable and disable renderers by the hundred among hundreds of
// others. One that is enabled goes at the end of the list; one that is disabled leaves a hole where it stood, found
// through its place without a search, so that the ones left keep the order they were enabled in. Holes and
// renderers destroyed without being disabled are swept out once the list has grown well past its length after the
// last sweep; until then drawing passes over them, as over any that is gone.
void RendererComponent::OnEnable() {
  std::vector<Ref<RendererComponent>>& renderers = TheSceneParts().renderers;
  if (enlisted) TakeOut(renderers, *this);
  if (renderers.size() >= 2 * lengthWhenSwept + 64) {
    std::erase_if(renderers, [](const Ref<RendererComponent>& held) { return !held; });
    lengthWhenSwept = renderers.size();
    auto& places = Places();
    places.clear();
    for (size_t at = 0; at < renderers.size(); ++at) places[renderers[at].Get()] = at;
  }
  Places()[this] = renderers.size();
  renderers.emplace_back(*this);
  enlisted = true;
}

void RendererComponent::OnDisable() {
  TakeOut(TheSceneParts().renderers, *this);
  enlisted = false;
}

void MeshRenderer::Collect(DrawList& list, const Camera&) const {
  if (!mesh || !material.Current()) return;
  list.meshes.push_back({.mesh = mesh,
                         .material = material.Current(),
                         .matrix = GetTransform().LocalToWorld(),
                         .layer = Object().Layer(),
                         .order = SortingOrder()});
}

void SpriteRenderer::Collect(DrawList& list, const Camera&) const {
  const Transform& transform = GetTransform();
  list.sprites.push_back({.sprite = sprite ? *sprite : Sprite{},
                          .position = transform.Position(),
                          .size = size * Vec2(transform.LossyScale()),
                          .pivot = pivot,
                          .rotation = transform.EulerAngles().z,
                          .tint = tint,
                          .flipX = flipX,
                          .flipY = flipY,
                          .layer = Object().Layer(),
                          .order = SortingOrder(),
                          .material = material});
}

void LineRenderer::Collect(DrawList& list, const Camera&) const {
  if (points.size() < 2) return;
  DrawList::LineEntry entry{
      .color = color, .width = width, .layer = Object().Layer(), .order = SortingOrder(), .material = material};
  entry.points = points;
  if (!useWorldSpace) {
    const Mat4 toWorld = GetTransform().LocalToWorld();
    for (Vec3& point : entry.points) point = Vec3(toWorld * Vec4(point, 1));
  }
  list.lines.push_back(std::move(entry));
}

MaterialPtr SpriteMaterial(const Sprite& sprite, std::string_view shader) {
  auto material = std::make_shared<Material>(shader);
  material->SetTexture("mainTexture", sprite.texture);
  if (sprite.texture) {
    // Uvs go up from the bottom of the texture; the sprite's area is counted down from its top.
    const Vec2 size(sprite.texture->Pixels().Width(), sprite.texture->Pixels().Height());
    const PixelRect& area = sprite.area;
    material->SetVector("textureTransform", Vec4(area.x / size.x, 1 - (area.y + area.height) / size.y,
                                                 area.width / size.x, area.height / size.y));
  }
  return material;
}
