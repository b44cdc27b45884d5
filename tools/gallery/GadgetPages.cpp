/*
 * Builds a gallery page of five tabs: shape recognition, a spectrum, a colour picker, a model
 * drawn by its own camera, and the clipboard. BuildGadgetsPage makes one panel for each tab and
 * hands it to a builder function. The spectrum and the model are scenes outside the canvas; a
 * camera draws each into a RenderTarget that a RenderImage on the page displays. LiveWhileShown on
 * their panels switches those scenes on and off with the tab. Button callbacks run long after the
 * builders return, so what they use is held in components, references or shared pointers.
 */
#include "tools/gallery/GadgetPages.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/Sounds.h"
#include "engine/canvas/ColorPicker.h"
#include "engine/canvas/GestureRecognizer.h"
#include "engine/canvas/GestureView.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RenderImage.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/SpectrumVisualizer.h"
#include "engine/gfx/VoxelUtil.h"
#include "engine/host/Clipboard.h"
#include "engine/scene/Time.h"
#include "ui/kit/Grid.h"
#include "ui/kit/Parts.h"
#include "ui/kit/TabStrip.h"

using kit::Literal;

namespace {

/// Where the pages' own scenes stand, far out of the main camera's sight.
constexpr Vec3 STAGE_PLACE{0, -1000, 0};
/// The layers of the spectrum's scene and the model's, which only their own cameras see.
constexpr int BEAT_LAYER = 20;
// Each layer becomes one bit of a camera's layerMask, so the two numbers must differ.
constexpr int MODEL_LAYER = 21;
/// The canvas size of the pictures that cameras draw for the pages.
constexpr Vec2 PICTURE_SIZE{480, 300};

/// Keeps its objects active exactly while its own object is: a page's scene lives while the page is shown.
class LiveWhileShown : public Component {
 public:
  // Filled by the page builders after the component is added, so an enable before that finds the
  // list empty and does nothing.
  std::vector<Ref<GameObject>> objects;

 protected:
  void OnEnable() override { SetLive(true); }
  void OnDisable() override { SetLive(false); }

 private:
  // An object may be gone before its page is, so each reference is tested first.
  void SetLive(bool live) {
    for (const Ref<GameObject>& object : objects) {
      if (object) object->SetActive(live);
    }
  }
};

/// Turns its object about the vertical, as a display stand does.
class Spin : public Component {
 public:
  // At 45 a full turn takes eight seconds.
  float degreesPerSecond = 45;

 protected:
  void Update() override {
    Transform& transform = GetTransform();
    Vec3 angles = transform.LocalEulerAngles();
    // Scaled by the frame's length, so the speed does not depend on the frame rate: a frame of
    // 0.02 s turns it by 0.9 degrees.
    angles.y += degreesPerSecond * static_cast<float>(Time::DeltaTime());
    transform.SetLocalEulerAngles(angles);
  }
};

// Shapes

GesturePatternPtr Pattern(std::string name, std::vector<GestureStroke> strokes) {
  // Patterns are shared and cannot be changed afterwards, so the pad and the views can hold the
  // same one.
  return std::make_shared<const GesturePattern>(GesturePattern{std::move(name), std::move(strokes)});
}

// A circle of radius 1 that starts at (1, 0). It has one point more than asked for, so that the
// last falls on the first and closes the ring: 32 gives 33 points, 11.25 degrees apart. The count
// must be above zero, as the angle is divided by it.
GestureStroke Ring(int points) {
  GestureStroke ring;
  for (int i = 0; i <= points; ++i) {
    const float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
    ring.emplace_back(std::cos(turn), std::sin(turn));
  }
  return ring;
}

/// The shapes the pad knows, in the units of a square two across.
std::vector<GesturePatternPtr> Shapes() {
  // A pattern is a list of strokes, each drawn without lifting the finger. Cross is the one with
  // two strokes; the closed shapes repeat their first point at the end.
  return {
      Pattern("Circle", {Ring(32)}),
      Pattern("Square", {{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}}),
      Pattern("Triangle", {{{0, 1}, {0.9f, -0.7f}, {-0.9f, -0.7f}, {0, 1}}}),
      Pattern("Zigzag", {{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}}),
      Pattern("Line", {{{-1, 0}, {1, 0}}}),
      Pattern("Cross", {{{-1, 1}, {1, -1}}, {{1, 1}, {-1, -1}}}),
      Pattern("Tick", {{{-1, 0}, {-0.3f, -0.8f}, {1, 1}}}),
  };
}

// Adds a view that draws the pattern in the theme's text colour. The pattern may be null, which
// leaves the view blank until one is set.
GestureView& AddView(GameObject& parent, const GesturePatternPtr& pattern, Vec2 size) {
  GameObject& object = kit::MakePart(parent, "Shape");
  kit::Fix(object, size, {0, 0});
  auto& view = object.AddComponent<GestureView>();
  view.SetPattern(pattern);
  view.SetColor(Theme::Of(Tone::Text));
  view.SetInkWidth(5);
  // The picture is only for show, so touches are not to stop at it.
  view.SetRaycastTarget(false);
  return view;
}

void BuildShapesPage(kit::Stack page) {
  page.Heading(Literal("Draw a shape"));
  auto result = page.Row();
  GestureView& shown = AddView(result.Object(), nullptr, Vec2(56));
  // Replaces the colour AddView gave it with the one the pad draws in.
  shown.SetColor(Theme::Of(Tone::Picks));
  auto& verdict = result.Body(Literal("Draw one of the shapes below, then lift your finger."));
  verdict.Object().SetName("Verdict");

  GameObject& paper = kit::MakePart(page.Object(), "Paper");
  kit::Fix(paper, {-1, 340}, {1, 0});
  Theme::Paint(paper.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Ink));
  GameObject& padObject = kit::MakePart(paper, "Pad");
  RectOf(padObject).Fill();
  auto& pad = padObject.AddComponent<GestureRecognizer>();
  pad.SetColor(Theme::Of(Tone::Picks));
  // Must come before the loop below, which reads the patterns back from the pad.
  pad.SetPatterns(Shapes());
  // Runs for each finished drawing. When no shape matched, the pattern is null: the view is then
  // cleared and only the score is given.
  pad.OnRecognized += Callback<const GestureMatch&>(verdict, [&verdict, &shown](const GestureMatch& match) {
    shown.SetPattern(match.pattern);
    verdict.SetText(match.pattern ? fmt::format("{}, score {:.2f}", match.pattern->name, match.score)
                                  : fmt::format("No match, score {:g}", match.score));
  });

  auto known = page.Grid(64);
  // Taken from the pad's own list, so the shapes on display are the ones it looks for.
  for (const GesturePatternPtr& pattern : pad.Patterns()) {
    GameObject& cell = kit::MakePart(known.Object(), pattern->name);
    Theme::Paint(cell.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Card));
    GestureView& view = AddView(cell, pattern, Vec2(0));
    // Filling the cell with a margin of 12 sets the size, which is why AddView was given none.
    RectOf(view.Object()).Fill(12);
  }
  known.Object().GetComponent<kit::Grid>()->SetCellSize(Vec2(64));
}

// Beat

struct BeatStage {
  // The root is what gets switched with the page; the pointers do not own their objects, while the
  // picture is shared with the camera that draws it.
  GameObject* root;
  SpectrumVisualizer* spectrum;
  RenderTargetPtr picture;
};

// Builds the spectrum's scene: a camera that sees only BEAT_LAYER, and the bars on that layer.
// Camera and bars share one root, so moving or hiding it takes both along.
BeatStage BuildBeatStage() {
  GameObject& root = GameObject::Create("BeatStage");
  root.GetTransform().SetPosition(STAGE_PLACE);
  GameObject& cameraObject = GameObject::Create("BeatCamera", &root);
  cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
  Camera& camera = cameraObject.AddComponent<CameraComponent>().Settings();
  camera.projection = Camera::Projection::Orthographic;
  camera.orthographicSize = 3.3f;
  camera.clearColor = Theme::Of(Tone::Ink);
  camera.layerMask = 1u << BEAT_LAYER;
  // The same picture goes to the camera, which draws into it, and through the returned stage to
  // the page, which shows it.
  auto picture = std::make_shared<RenderTarget>(Vec2i(PICTURE_SIZE));
  camera.target = picture;
  GameObject& bars = GameObject::Create("Spectrum", &root);
  bars.SetLayer(BEAT_LAYER);
  auto& spectrum = bars.AddComponent<SpectrumVisualizer>();
  spectrum.SetBarCount(16);
  spectrum.SetBarSize({0.5f, 6});
  spectrum.SetGap(0.12f);
  spectrum.SetColors(Theme::Of(Tone::Energy), Theme::Of(Tone::Runic));
  // Sixteen bars of 0.5 and the fifteen gaps of 0.12 between them make 9.8, so the bars start at
  // -4.9 to stand centred. These numbers must follow the bar count, size and gap set above.
  const float width = 16 * 0.5f + 15 * 0.12f;
  bars.GetTransform().SetLocalPosition({-width / 2, -3.1f, 0});
  // Without this music the visualizer simply gets no clip.
  if (Sounds::Has("music_mine")) spectrum.SetClip(Sounds::Clip("music_mine"));
  return {&root, &spectrum, picture};
}

RenderImage& AddPicture(kit::Stack page, const RenderTargetPtr& picture, Vec2 size) {
  GameObject& object = kit::MakePart(page.Object(), "Picture");
  kit::Fix(object, size, {0, 0});
  auto& image = object.AddComponent<RenderImage>();
  image.SetPicture(picture);
  return image;
}

void BuildBeatPage(kit::Stack page, LiveWhileShown& live) {
  const BeatStage stage = BuildBeatStage();
  // From here on the scene is switched together with the page.
  live.objects.emplace_back(*stage.root);
  page.Heading(Literal("Spectrum"));
  AddPicture(page, stage.picture, PICTURE_SIZE);
  Ref<SpectrumVisualizer> spectrum = *stage.spectrum;
  auto& rate = page.Body(Literal(fmt::format("{:g} beats a second", spectrum->BeatsPerSecond())));
  // Makes the callback for one button: it multiplies the beat rate by the factor given.
  auto change = [spectrum, &rate](float factor) {
    return Callback<>(rate, [spectrum, &rate, factor] {
      if (!spectrum) return;
      // Keeps the rate between 0.5 and 8, so slowing down from 0.5 or speeding up from 8 changes
      // nothing.
      spectrum->SetBeatsPerSecond(std::clamp(spectrum->BeatsPerSecond() * factor, 0.5f, 8.0f));
      // Reads the rate back, so that the line shows what the visualizer really uses.
      rate.SetText(fmt::format("{:g} beats a second", spectrum->BeatsPerSecond()));
    });
  };
  auto buttons = page.Row();
  buttons.Button(Literal("Slower"), change(0.5f), Tone::Card);
  buttons.Button(Literal("Faster"), change(2), Tone::Energy);
}

// Colour

void BuildColourPage(kit::Stack page) {
  page.Heading(Literal("Colour"));
  ColorPicker& picker = page.ColorPicker();
  auto& picked = page.Caption(Literal("Picker: no change yet"));
  auto& typed = page.Caption(Literal("Text: no change yet"));
  picked.Object().SetName("PickerNotices");
  typed.Object().SetName("TextNotices");
  // How often each notification came, and the colour it brought.
  auto counter = [](Label& label, const char* source) {
    // Each call of counter makes its own count. It is on the heap because the callback outlives
    // this function, and copies of the callback must share it.
    auto count = std::make_shared<int>(0);
    return Callback<Color>(label, [&label, source, count](Color color) {
      label.SetText(
          fmt::format("{}: {} {}, last #{}", source, ++*count, *count == 1 ? "change" : "changes", color.ToHexRgb()));
    });
  };
  // The two events are counted apart, so the lines show which of them a change sets off: one for
  // the picker, one for the text.
  picker.OnColorChanged += counter(picked, "Picker");
  picker.OnHexChanged += counter(typed, "Text");
  auto presets = page.Row();
  const std::pair<const char*, Tone> tones[] = {{"Gold", Tone::Picks}, {"Green", Tone::Go}, {"Runic", Tone::Runic}};
  Ref<ColorPicker> held = picker;
  for (const auto& [name, tone] : tones) {
    // Taken from the theme while the page is built, so the button carries a fixed colour.
    const Color color = Theme::Of(tone);
    presets.Button(Literal(name), Callback<>(picker, [held, color] { held->SetCurrentColor(color); }), tone);
  }
}

// Camera

struct ModelStage {
  GameObject* root;
  MeshRenderer* model;
  RenderTargetPtr picture;
};

// Turns a picture into a mesh three units high whatever its resolution: with 16 rows of pixels
// each gets 3 / 16 = 0.1875. Gives null for an unknown picture or one without height, which also
// keeps the division from zero.
MeshPtr Voxelized(std::string_view picture) {
  const SpritePtr sprite = kit::PictureOf(picture);
  if (!sprite) return nullptr;
  const Bitmap pixels = sprite->Pixels();
  if (pixels.Height() <= 0) return nullptr;
  return std::make_shared<Mesh>(
      Voxelizer::VoxelUtil::VoxelizeTexture2D(pixels, true, 3.0f / static_cast<float>(pixels.Height())));
}

// Builds the model's scene: camera, light and a spinning object under one root. The model gets its
// material here but no mesh; BuildCameraPage sets that.
ModelStage BuildModelStage() {
  GameObject& root = GameObject::Create("ModelStage");
  // A hundred units beside the spectrum's scene, so that the two do not stand in the same place.
  root.GetTransform().SetPosition(STAGE_PLACE + Vec3(100, 0, 0));
  GameObject& cameraObject = GameObject::Create("ModelCamera", &root);
  cameraObject.GetTransform().SetLocalPosition({0, 0, -6});
  Camera& camera = cameraObject.AddComponent<CameraComponent>().Settings();
  camera.fieldOfView = 36;
  // Lighter than the model's dark outline.
  camera.clearColor = Theme::Of(Tone::Card);
  camera.layerMask = 1u << MODEL_LAYER;
  auto picture = std::make_shared<RenderTarget>(Vec2i(PICTURE_SIZE));
  camera.target = picture;
  GameObject& light = GameObject::Create("ModelLight", &root);
  // On the model's layer, like the model itself, the one layer this camera looks at.
  light.SetLayer(MODEL_LAYER);
  light.GetTransform().SetLocalEulerAngles({30, -30, 0});
  Lighting& lighting = light.AddComponent<LightComponent>().Settings();
  lighting.ambient = Color{0.45f, 0.42f, 0.5f, 1};
  GameObject& model = GameObject::Create("Model", &root);
  model.SetLayer(MODEL_LAYER);
  model.AddComponent<Spin>();
  auto& renderer = model.AddComponent<MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<Material>("Lit/Glow"));
  return {&root, &renderer, picture};
}

void BuildCameraPage(kit::Stack page, LiveWhileShown& live) {
  const ModelStage stage = BuildModelStage();
  live.objects.emplace_back(*stage.root);
  page.Heading(Literal("Camera"));
  AddPicture(page, stage.picture, PICTURE_SIZE);
  page.Caption(Literal("A camera of its own draws this model into a picture on the canvas."));
  // Static, because the button's callback still reads the list after this function has returned.
  static const char* const models[] = {"pickaxes/goldpickaxe", "gear/leather_boots", "pickaxes/diamondpickaxe"};
  Ref<MeshRenderer> model = *stage.model;
  // The index of the model on show, shared with the callback so that it lasts from press to press.
  auto shown = std::make_shared<size_t>(0);
  model->SetMesh(Voxelized(models[0]));
  page.Button(Literal("Next model"),
              Callback<>(*stage.model,
                         [model, shown] {
                           *shown = (*shown + 1) % std::size(models);
                           // The index wraps, so the presses go 1, 2, 0 and round again; a picture
                           // that cannot be found leaves the model without a mesh.
                           model->SetMesh(Voxelized(models[*shown]));
                         }),
              Tone::Card);
  // The light a glowing model gives off of its own, as pickaxes past level nine do.
  page.Button(Literal("Glow"),
              Callback<>(*stage.model,
                         [model] {
                           // The material was made for this model alone, so changing the shared
                           // one affects nothing else on the page.
                           Material& material = *model->SharedMaterial();
                           // The strength itself is the switch: 0 means off, and a press then sets
                           // 0.5; any other value goes back to 0.
                           const bool on = material.GetFloat("_MKGlowTexStrength") == 0;
                           material.SetColor("_MKGlowTexColor", Theme::Of(Tone::Runic));
                           material.SetFloat("_MKGlowTexStrength", on ? 0.5f : 0);
                         }),
              Tone::Card);
}

// Clipboard

void BuildClipboardPage(kit::Stack page) {
  page.Heading(Literal("Clipboard"));
  InputField& field = page.Field(Literal("Type something to copy"));
  field.SetCharacterLimit(60);
  // The buttons' row comes before the line they write to.
  auto buttons = page.Row();
  auto& pasted = page.Body(Literal("Copy, then paste it back; other programs can paste it too."));
  pasted.Object().SetName("Pasted");
  // The text is read when the button is pressed, not when the page is built.
  buttons.Button(Literal("Copy"), Callback<>(field, [&field] { Clipboard::SetText(field.Text()); }), Tone::Energy);
  buttons.Button(Literal("Paste"),
                 Callback<>(pasted,
                            [&pasted] {
                              // Empty when the clipboard has no text to give, for example when it
                              // holds something else.
                              const auto text = Clipboard::Text();
                              pasted.SetText(text ? "Pasted: " + *text : std::string("The clipboard holds no text."));
                            }),
                 Tone::Go);
}

}  // namespace

// Puts the tabs above one column that holds all the panels. The panel numbers used below must
// follow the order of the titles given to the strip.
void BuildGadgetsPage(kit::Stack page) {
  auto& tabs =
      page.TabStrip({Literal("Shapes"), Literal("Beat"), Literal("Colour"), Literal("Camera"), Literal("Clipboard")});
  // Strokes and drags on these pages must not turn them.
  tabs.IgnoreSwipes();
  auto pages = page.Column();
  pages.Object().SetName("GadgetPages");
  // Makes a column and ties it to the tab of that index, so that the strip shows it for that tab.
  // It captures by reference, which is fine as it is used only within this function.
  auto panel = [&](int index) {
    auto column = pages.Column();
    column.Object().SetName("Gadget" + std::to_string(index));
    tabs.SetPanel(index, column.Object());
    return column;
  };
  BuildShapesPage(panel(0));
  // Each scene lives only while its own page shows.
  const auto beat = panel(1);
  // The component goes on the panel's own object, the one the tab strip switches, so its enable
  // and disable follow the tab.
  BuildBeatPage(beat, beat.Object().AddComponent<LiveWhileShown>());
  BuildColourPage(panel(2));
  const auto camera = panel(3);
  BuildCameraPage(camera, camera.Object().AddComponent<LiveWhileShown>());
  BuildClipboardPage(panel(4));
}
