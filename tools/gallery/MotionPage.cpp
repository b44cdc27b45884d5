#include "tools/gallery/MotionPage.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/art/Art.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/VoxelUtil.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "ui/kit/Parts.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"

using kit::Literal;

namespace {

/// World units the stage shows at least, across and from its bottom to its top, whatever its size on screen.
constexpr float STAGE_WIDTH = 14, STAGE_HEIGHT = 10;
/// Canvas units the stage takes on the page.
constexpr float STAGE_UNITS = 420;
/// The layers of the queries: pickaxes, runic orbs, and everything else on the stage.
constexpr int PICKAXE_LAYER = 8, RUNIC_LAYER = 9, STAGE_LAYER = 10;
constexpr uint32_t STAGE_LAYERS = 1u << PICKAXE_LAYER | 1u << RUNIC_LAYER | 1u << STAGE_LAYER;

/// A white square, or a white ring with a faint inside, to tint.
SpritePtr Plain(bool ring = false) {
  constexpr int SIZE = 32;
  Bitmap pixels(SIZE, SIZE, ring ? Pixel{} : Pixel{255, 255, 255, 255});
  if (ring) {
    for (int y = 0; y < SIZE; ++y) {
      for (int x = 0; x < SIZE; ++x) {
        const float reach = glm::length(Vec2(x, y) + 0.5f - SIZE / 2.0f) / (SIZE / 2.0f);
        if (reach <= 1) pixels.At(x, y) = {255, 255, 255, static_cast<uint8_t>(reach > 0.85f ? 255 : 40)};
      }
    }
  }
  return std::make_shared<Sprite>(Sprite{std::make_shared<Texture>(std::move(pixels)), {0, 0, SIZE, SIZE}});
}

SpriteRenderer& AddSprite(GameObject& object, SpritePtr sprite, Vec2 size, Color tint, int order = 0) {
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.SetSprite(std::move(sprite));
  renderer.SetSize(size);
  renderer.SetTint(tint);
  renderer.SetSortingOrder(order);
  return renderer;
}

GameObject& Place(GameObject& parent, std::string name, Vec2 at) {
  GameObject& object = GameObject::Create(std::move(name), &parent);
  object.GetTransform().SetLocalPosition(Vec3(at, 0));
  object.SetLayer(STAGE_LAYER);
  return object;
}

void SetText(Label& label, std::string text) {
  if (label.Text() != text) label.SetText(std::move(text));
}

/// Shows the world's demos, one at a time, through a camera of their own whose view is the stage rectangle, so that
/// nothing of them strays over the rest of the page; in landscape the view is the screen beside the menus instead,
/// where the game shows its wall, and the rectangle folds away. The page lets the world show through while the stage
/// is on screen: its background goes, and the main camera clears to the same colour instead.
class MotionStage : public Component {
 public:
  /// Far from whatever else the scene holds, so that no other camera sees the demos.
  static constexpr Vec3 PLACE{1000, 0, 0};

  Ref<GameObject> world;
  Ref<CameraComponent> camera;
  std::vector<Ref<GameObject>> demos;

  void Show(int demo) {
    current = demo;
    for (size_t index = 0; index < demos.size(); ++index) {
      if (demos[index]) demos[index]->SetActive(world && world->ActiveSelf() && static_cast<int>(index) == current);
    }
  }
  /// Where the stage is on the screen, in pixels from the bottom left.
  Rect OnScreen() const {
    const Vec2 surface(glm::max(Input::ScreenSize(), Vec2i(1)));
    if (surface.x > surface.y) {
      const float menus = surface.x * Theme::LandscapeMenuShare;
      return {menus, 0, surface.x - menus, surface.y};
    }
    const auto corners = RectOf(Object()).WorldCorners();
    return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  }
  /// Where a point of the window (pixels, y down) falls on the stage's plane, if it falls on the stage.
  std::optional<Vec2> StagePoint(Vec2 window) const {
    const Vec2 surface(glm::max(Input::ScreenSize(), Vec2i(1)));
    const Vec2 screen(window.x, surface.y - window.y);
    const Rect rect = OnScreen();
    if (!camera || screen.x < rect.x || screen.x > rect.x + rect.width || screen.y < rect.y ||
        screen.y > rect.y + rect.height) {
      return std::nullopt;
    }
    const Ray ray = camera->Placed().ScreenPointToRay(screen, surface);
    if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
    return Vec2(ray.GetPoint((PLACE.z - ray.origin.z) / ray.direction.z));
  }

 protected:
  void OnEnable() override {
    SeeThrough(true);
    if (world) world->SetActive(true);
    Show(current);
  }
  void OnDisable() override {
    SeeThrough(false);
    if (world) world->SetActive(false);
  }
  void OnDestroy() override {
    if (world) Destroy(*world);
  }
  void LateUpdate() override { Arrange(); }

 private:
  void SeeThrough(bool on) {
    GameObject* area = &Object();
    while (area && area->Name() != "MenuArea") area = area->Parent();
    if (Image* background = area ? area->GetComponent<Image>() : nullptr) {
      background->SetColor(on ? Color::Clear : Theme::Of(Tone::Panel));
    }
    // Kept, since a hidden object is found no more.
    if (!wall) wall = GameObject::FindAnywhere("Wall");
    if (wall) wall->SetActive(!on);
    if (CameraComponent* main = CameraComponent::Main()) {
      main->Settings().clearColor = Theme::Of(on ? Tone::Panel : Tone::Ink);
    }
  }

  /// The camera's view follows the stage and shows at least `STAGE_WIDTH` by `STAGE_HEIGHT` units.
  void Arrange() {
    const Vec2 surface(glm::max(Input::ScreenSize(), Vec2i(1)));
    if (const bool wide = surface.x > surface.y; wide != landscape) {
      landscape = wide;
      kit::Fix(Object(), {-1, landscape ? 0 : STAGE_UNITS}, {1, 0});
    }
    const Rect rect = OnScreen();
    if (!camera || rect.width <= 0 || rect.height <= 0) return;
    camera->Settings().orthographicSize = std::max(STAGE_HEIGHT, STAGE_WIDTH * rect.height / rect.width) / 2;
    camera->Settings().viewport = {rect.x / surface.x, rect.y / surface.y, rect.width / surface.x,
                                   rect.height / surface.y};
  }

  Ref<GameObject> wall;
  int current = 0;
  bool landscape = false;
};

/// Counts the contacts of an emitter's particles and lights the box they land on.
class ContactCount : public Component {
 public:
  Ref<Label> label;
  Ref<SpriteRenderer> box;
  int contacts = 0;

  void Hear(const ParticleContact&) {
    ++contacts;
    glow = 1;
  }

 protected:
  void LateUpdate() override {
    glow = std::max(0.0f, glow - static_cast<float>(Time::DeltaTime()) * 4);
    if (box) box->SetTint(Lerp(Color(0.75f, 0.72f, 0.8f, 1), Theme::Of(Tone::Picks), glow));
    if (label) SetText(*label, fmt::format("Contacts with the box: {}", contacts));
  }

 private:
  float glow = 0;
};

/// Turns its object about an axis, degrees a second.
class Spin : public Component {
 public:
  Vec3 degrees{0};

 protected:
  void Update() override { GetTransform().Rotate(degrees * static_cast<float>(Time::DeltaTime())); }
};

/// Goes to and fro along x between `-reach` and `reach`, in `seconds` a round.
class Sweep : public Component {
 public:
  float reach = 5;
  double seconds = 6;

 protected:
  void Update() override {
    Vec3 at = GetTransform().LocalPosition();
    at.x = reach * static_cast<float>(std::sin(Time::Now() * glm::two_pi<double>() / seconds));
    GetTransform().SetLocalPosition(at);
  }
};

/// The pickaxes in reach of a sweeping sphere, which asks of their layer only; and the point under the finger.
class QueryView : public Component {
 public:
  std::vector<Ref<SpriteRenderer>> items;
  Ref<GameObject> probe;
  float reach = 1.4f;
  Ref<Label> reachLabel, fingerLabel;
  Ref<MotionStage> stage;

 protected:
  void LateUpdate() override {
    if (!probe) return;
    const std::vector<Collider*> found =
        Physics::OverlapSphere(probe->GetTransform().Position(), reach, 1u << PICKAXE_LAYER);
    for (const Ref<SpriteRenderer>& item : items) {
      if (!item) continue;
      const bool inReach = std::ranges::find(found, item->Object().GetComponent<Collider>()) != found.end();
      item->SetTint(inReach ? Color::White : Color(0.45f, 0.45f, 0.55f, 1));
    }
    if (reachLabel) SetText(*reachLabel, fmt::format("Pickaxes in the sphere's reach: {}", found.size()));
    Point();
  }

 private:
  void Point() {
    if (!stage || !fingerLabel || !Input::WasPointerPressed()) return;
    const std::optional<Vec2> at = stage->StagePoint(Input::PointerPosition());
    if (!at) return;
    Collider* under = Physics::OverlapPoint(*at, STAGE_LAYERS);
    SetText(*fingerLabel, under ? "Under the finger: " + under->Object().Name() : "Under the finger: nothing");
  }
};

/// Tells of a trigger's contact as it begins, goes on and ends.
class GateView : public Component {
 public:
  Ref<Label> label;
  Ref<SpriteRenderer> picture;

  void Entered(Collider&) {
    ++entered;
    inside = true;
  }
  void Stayed(Collider&) { ++stayed; }
  void Left(Collider&) {
    ++left;
    inside = false;
  }

 protected:
  void LateUpdate() override {
    if (picture) picture->SetTint(inside ? Theme::Of(Tone::Go).WithAlpha(0.8f) : Color(0.4f, 0.4f, 0.5f, 0.6f));
    if (label) SetText(*label, fmt::format("Gate: entered {}, inside for {} frames, left {}", entered, stayed, left));
  }

 private:
  int entered = 0, stayed = 0, left = 0;
  bool inside = false;
};

/// Shows an animator's states on both layers and raises its hit flag for a second at a press.
class LayerView : public Component {
 public:
  Ref<Animator> animator;
  Ref<Label> label;

  void Hit() {
    if (animator) StartRoutine(RaiseFlag());
  }

 protected:
  void LateUpdate() override {
    if (!animator || !label) return;
    SetText(*label, fmt::format("Layer 0: {}   Layer 1: {}   HitAnim: {}", animator->CurrentStateName(0),
                                animator->CurrentStateName(1), animator->Flag("HitAnim") ? "up" : "down"));
  }

 private:
  Routine RaiseFlag() {
    animator->SetFlag("HitAnim", true);
    co_await Wait::Seconds(1);
    if (animator) animator->SetFlag("HitAnim", false);
  }
};

/// Particles rain onto a box, which counts each contact.
void BuildHits(GameObject& demo, kit::Stack controls) {
  GameObject& ground = Place(demo, "Box", {0, -3});
  auto& box = AddSprite(ground, Art::Get("blocks/stone/tile"), {7, 1.2f}, Color::White);
  auto& solid = ground.AddComponent<Collider>();
  // Deep, for the particles that the cone sends off towards or away from the camera.
  solid.size = Vec3(7, 1.2f, 20);

  auto& carrots = Place(demo, "Carrots", {0, 4}).AddComponent<ParticleEmitter>();
  ParticleSettings& settings = carrots.System().settings;
  settings.rateOverTime = 24;
  settings.lifetime = {2.5f, 3.5f};
  settings.startSpeed = {2, 4};
  settings.startSize = {0.18f, 0.3f};
  settings.startColorMin = Color(1, 0.55f, 0.1f, 1);
  settings.startColorMax = Color(1, 0.8f, 0.25f, 1);
  settings.startRotation = {0, 360};
  settings.direction = {0, -1, 0};
  settings.spread = 30;
  settings.gravityModifier = 0.4f;
  carrots.collision = {.enabled = true, .layerMask = 1u << STAGE_LAYER, .bounce = 0.45f, .lifetimeLoss = 0.3f};

  auto& count = demo.AddComponent<ContactCount>();
  count.box = box;
  count.label = controls.Body(Literal(""), Tone::Text);
  carrots.OnParticleCollision += {count, &ContactCount::Hear};
  auto row = controls.Row();
  row.Button(Literal("Burst"), Callback<>(count, [&carrots] { carrots.Emit(40); }), Tone::Energy);
  row.Button(Literal("Reset"), Callback<>(count, [&count] { count.contacts = 0; }), Tone::Card);
}

/// Petals that turn over their life, pushed sideways by a force while it is on.
void BuildForces(GameObject& demo, kit::Stack controls) {
  auto& petals = Place(demo, "Petals", {-3, -4}).AddComponent<ParticleEmitter>();
  ParticleSettings& settings = petals.System().settings;
  settings.rateOverTime = 18;
  settings.lifetime = 4;
  settings.startSpeed = {1.5f, 2.5f};
  settings.startSize = {0.35f, 0.55f};
  settings.startColorMin = Color(1, 0.45f, 0.7f, 1);
  settings.startColorMax = Color(1, 0.9f, 0.5f, 1);
  settings.startRotation = {0, 360};
  settings.rotationSpeed = {-60, 60};
  settings.colorOverLifetime.keys = {{0, Color::White}, {0.8f, Color::White}, {1, Color::White.WithAlpha(0)}};
  settings.spread = 20;
  settings.force = {2.2f, 0, 0};

  auto& label = controls.Body(Literal(""), Tone::Text);
  const auto describe = [&settings, &label] {
    label.SetText(fmt::format(
        "Force {}, turning {}", settings.forceEnabled ? "on (pushing right)" : "off",
        settings.rotationSpeed.min == settings.rotationSpeed.max ? "fast, all alike" : "slow, each its own"));
  };
  describe();
  auto row = controls.Row();
  row.Button(Literal("Force"),
             Callback<>(petals,
                        [&settings, describe] {
                          settings.forceEnabled = !settings.forceEnabled;
                          describe();
                        }),
             Tone::Energy);
  row.Button(Literal("Spin"),
             Callback<>(petals,
                        [&settings, describe] {
                          const bool fast = settings.rotationSpeed.min == settings.rotationSpeed.max;
                          settings.rotationSpeed = fast ? FloatRange(-60, 60) : FloatRange(900);
                          describe();
                        }),
             Tone::Runic);
}

/// A pickaxe made of boxes, turning, lets particles out of its surface; the buttons change them as they run.
void BuildSurface(GameObject& demo, kit::Stack controls) {
  GameObject& model = Place(demo, "Pickaxe", {0, 0});
  const Bitmap picture = Art::Get("pickaxes/goldpickaxe")->Pixels();
  auto& shape = model.AddComponent<MeshRenderer>();
  shape.SetMesh(std::make_shared<Mesh>(Voxelizer::VoxelUtil::VoxelizeTexture2D(
      picture, true, 7.0f / static_cast<float>(std::max(1, picture.Height())))));
  shape.SetSharedMaterial(std::make_shared<Material>("Unlit"));
  model.AddComponent<Spin>().degrees = {0, 30, 0};

  auto& sparks = Place(demo, "Sparks", {0, 0}).AddComponent<ParticleEmitter>();
  sparks.SetSurface(shape);
  ParticleSettings& settings = sparks.System().settings;
  settings.space = ParticleSettings::Space::World;
  settings.lifetime = {1, 1.8f};
  settings.startSpeed = {0.3f, 0.8f};
  settings.startSize = {0.14f, 0.24f};
  settings.spread = 15;
  settings.gravityModifier = -0.05f;
  settings.colorOverLifetime.keys = {{0, Color::White}, {1, Color::White.WithAlpha(0)}};
  const auto additive = std::make_shared<Material>("Particles/Additive");
  const auto blended = std::make_shared<Material>("Particles/Alpha");
  sparks.SetSharedMaterial(blended);

  struct Choices {
    int rate = 1, limit = 1, colour = 1;
    bool glowing = false;
  };
  static constexpr std::array RATES{30, 120, 500};
  static constexpr std::array LIMITS{20, 300, 2000};
  static const std::array<std::pair<const char*, Color>, 4> COLOURS{{{"white", Color::White},
                                                                     {"gold", Color(1, 0.8f, 0.2f, 1)},
                                                                     {"green", Color(0.3f, 1, 0.45f, 1)},
                                                                     {"violet", Color(0.75f, 0.5f, 1, 1)}}};
  auto choices = std::make_shared<Choices>();
  auto& label = controls.Body(Literal(""), Tone::Text);
  const auto apply = [&sparks, &label, choices, additive, blended] {
    ParticleSettings& now = sparks.System().settings;
    now.rateOverTime = static_cast<float>(RATES[choices->rate]);
    now.maxParticles = LIMITS[choices->limit];
    now.startColorMin = now.startColorMax = COLOURS[choices->colour].second;
    sparks.SetSharedMaterial(choices->glowing ? additive : blended);
    label.SetText(fmt::format("{} a second, at most {}, {}, {}", RATES[choices->rate], LIMITS[choices->limit],
                              COLOURS[choices->colour].first, choices->glowing ? "adding light" : "blended"));
  };
  apply();
  auto row = controls.Row();
  const auto step = [apply](int Choices::* field, int count, std::shared_ptr<Choices> state) {
    return [apply, field, count, state] {
      state.get()->*field = (state.get()->*field + 1) % count;
      apply();
    };
  };
  row.Button(Literal("Rate"), Callback<>(sparks, step(&Choices::rate, 3, choices)), Tone::Energy);
  row.Button(Literal("Limit"), Callback<>(sparks, step(&Choices::limit, 3, choices)), Tone::Card);
  row.Button(Literal("Colour"), Callback<>(sparks, step(&Choices::colour, 4, choices)), Tone::Picks);
  row.Button(Literal("Glow"),
             Callback<>(sparks,
                        [apply, choices] {
                          choices->glowing = !choices->glowing;
                          apply();
                        }),
             Tone::Runic);
}

/// Pickaxes and orbs on two layers under a sweeping sphere that asks for the pickaxes only, a gate that a walker
/// passes, and the point test under the finger.
void BuildQueries(GameObject& demo, kit::Stack controls, MotionStage& stage) {
  auto& view = demo.AddComponent<QueryView>();
  for (int index = 0; index < 6; ++index) {
    const bool pickaxe = index % 2 == 0;
    GameObject& item = Place(demo, fmt::format("{} {}", pickaxe ? "pickaxe" : "runic orb", index / 2 + 1),
                             {-5.0f + 2.0f * static_cast<float>(index), 2.5f});
    item.SetLayer(pickaxe ? PICKAXE_LAYER : RUNIC_LAYER);
    // Pixel art is drawn at whole multiples of its pixels, so a size this large shows it doubled on an upright stage.
    auto& picture = AddSprite(item, Art::Get(pickaxe ? "ui/picks" : "ui/runic"), Vec2(1.6f), Color::White);
    auto& collider = item.AddComponent<Collider>();
    collider.shape = Collider::Shape::Sphere;
    collider.radius = 0.7f;
    view.items.emplace_back(picture);
  }
  GameObject& probe = Place(demo, "Probe", {0, 2.5f});
  AddSprite(probe, Plain(true), Vec2(view.reach * 2), Theme::Of(Tone::Energy).WithAlpha(0.85f), 5);
  probe.AddComponent<Sweep>().reach = 5;
  view.probe = probe;

  GameObject& gate = Place(demo, "gate", {0, -2});
  auto& gatePicture = AddSprite(gate, Plain(), {2, 2.6f}, Color::White, -1);
  auto& field = gate.AddComponent<Collider>();
  field.size = Vec3(2, 2.6f, 1);
  field.isTrigger = true;
  auto& gateView = gate.AddComponent<GateView>();
  gateView.picture = gatePicture;
  field.OnTriggerEnter += {gateView, &GateView::Entered};
  field.OnTriggerStay += {gateView, &GateView::Stayed};
  field.OnTriggerExit += {gateView, &GateView::Left};

  GameObject& walker = Place(demo, "walker", {0, -2});
  AddSprite(walker, Art::Get("mobs/mobdata_batbigmouth"), Vec2(1.6f), Color::White, 2);
  auto& body = walker.AddComponent<Collider>();
  body.shape = Collider::Shape::Sphere;
  body.radius = 0.5f;
  walker.AddComponent<Body>().kinematic = true;
  auto& sweep = walker.AddComponent<Sweep>();
  sweep.reach = 5;
  sweep.seconds = 5;

  view.reachLabel = controls.Body(Literal(""), Tone::Text);
  gateView.label = controls.Body(Literal(""), Tone::Text);
  view.fingerLabel =
      controls.Body(Literal("Tap the stage: the point test names what lies under the finger"), Tone::Text);
  view.stage = stage;
}

/// A walker on the base layer, squashed by the second layer while its hit flag is up.
void BuildLayers(GameObject& demo, kit::Stack controls) {
  GameObject& walker = Place(demo, "Walker", {0, -1});
  GameObject& picture = Place(walker, "Picture", {0, 0});
  AddSprite(picture, Art::Get("mobs/mobdata_batbigmouth"), Vec2(3), Color::White);
  auto& animator = walker.AddComponent<Animator>();
  const ClipPtr walk = std::make_shared<Clip>(
      Clip{.name = "Walk",
           .loop = true,
           .tracks = {{"", "x", Curve{{0, -4, Ease::InOutSine}, {2, 4, Ease::InOutSine}, {4, -4}}},
                      {"", "y",
                       Curve{{0, -1, Ease::InOutSine},
                             {1, 0, Ease::InOutSine},
                             {2, -1, Ease::InOutSine},
                             {3, 0, Ease::InOutSine},
                             {4, -1}}}}});
  const ClipPtr rest =
      std::make_shared<Clip>(Clip{.name = "Rest", .loop = true, .tracks = {{"Picture", "scale", Curve::Constant(1)}}});
  const ClipPtr squash = std::make_shared<Clip>(Clip{.name = "Hit",
                                                     .length = 1,
                                                     .tracks = {{"Picture", "scale",
                                                                 Curve{{0, 1, Ease::OutQuad},
                                                                       {0.08f, 0.7f, Ease::OutBack},
                                                                       {0.3f, 1.25f, Ease::InOutSine},
                                                                       {0.6f, 0.92f, Ease::InOutSine},
                                                                       {1, 1}}}}});
  animator.AddState({"Walk", walk});
  animator.AddState({"Rest", rest, 1, "", 1});
  animator.AddState({"Hit", squash, 1, "", 1});
  animator.AddFlagTransition("Rest", "HitAnim", true, "Hit");
  animator.AddFlagTransition("Hit", "HitAnim", false, "Rest");

  auto& view = demo.AddComponent<LayerView>();
  view.animator = animator;
  view.label = controls.Body(Literal(""), Tone::Text);
  controls.Row().Button(Literal("Hit"), Callback<>(view, &LayerView::Hit), Tone::Warning);
}

}  // namespace

void BuildMotionPage(kit::Stack page) {
  GameObject& stagePart = kit::MakePart(page.Object(), "Stage");
  kit::Fix(stagePart, {-1, STAGE_UNITS}, {1, 0});
  auto& stage = stagePart.AddComponent<MotionStage>();
  GameObject& world = GameObject::Create("MotionStage");
  world.GetTransform().SetPosition(MotionStage::PLACE);
  stage.world = world;
  GameObject& eye = GameObject::Create("StageCamera", &world);
  eye.GetTransform().SetLocalPosition({0, 0, -20});
  auto& camera = eye.AddComponent<CameraComponent>();
  Camera& view = camera.Settings();
  view.projection = Camera::Projection::Orthographic;
  view.clearColor = Theme::Of(Tone::Ink);
  view.depth = 1;
  view.layerMask = STAGE_LAYERS;
  stage.camera = camera;

  auto& demos =
      page.TabStrip({Literal("Hits"), Literal("Force"), Literal("Surface"), Literal("Queries"), Literal("Layers")});
  demos.IgnoreSwipes();
  using Builder = void (*)(GameObject&, kit::Stack);
  const Builder builders[] = {&BuildHits, &BuildForces, &BuildSurface, nullptr, &BuildLayers};
  for (int index = 0; index < 5; ++index) {
    GameObject& demo = GameObject::Create("Demo" + std::to_string(index), &world);
    auto controls = page.Column();
    if (builders[index]) {
      builders[index](demo, controls);
    } else {
      BuildQueries(demo, controls, stage);
    }
    stage.demos.emplace_back(demo);
    demos.SetPanel(index, controls.Object());
  }
  demos.OnTabChanged += Callback<int>(stage, [&stage](int demo) { stage.Show(demo); });
  // The stage stands apart from the page: it waits, off, until the page is shown (which may be never).
  world.SetActive(false);
  stage.Show(demos.Current());
}
