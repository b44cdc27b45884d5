/*
 * Builds a gallery page on which screen filters are switched over a lit wall of tiles.
 * BuildFiltersPage makes the wall, adds the filters to the main camera, stores references to them
 * in a FilterStage on the page's own object, and then adds the buttons. The stage's enable and
 * disable swap the two walls as the page comes and goes. Its Update asks the effects themselves
 * what is showing and writes that to the status line, so the buttons need not report anything.
 */
#include "tools/gallery/FilterSamples.h"

#include <memory>
#include <string>

#include "engine/art/Art.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "presentation/camera/CameraEffect.h"
#include "presentation/camera/FrostEffect.h"
#include "presentation/camera/Pixelation.h"
#include "presentation/camera/RainEffect.h"
#include "ui/kit/Theme.h"

using kit::Literal;

namespace {

// Differs from "Wall", the name by which BuildFiltersPage looks up the canvas's wall after this
// one is made.
constexpr const char* WALL_NAME = "FilterWall";
/// How far before the camera the wall stands, and its tiles across and down.
constexpr float WALL_DISTANCE = 10;
// Both are odd, so the whole-number halves in BuildWorldWall centre the wall: columns run from -3
// to 3 and rows from -5 to 5.
constexpr int WALL_COLUMNS = 7, WALL_ROWS = 11;

/// The wall the filters are seen over: stone with ore, lit from the middle. Hidden until the page shows.
GameObject& BuildWorldWall() {
  // The order matters: the roll below picks a material by its index here.
  const char* tiles[] = {"blocks/stone/tile", "blocks/coal/tile", "blocks/gold/tile", "blocks/emerald/tile"};
  std::vector<MaterialPtr> materials;
  for (const char* tile : tiles) materials.push_back(SpriteMaterial(*Art::Get(tile), "Lit"));
  // One mesh serves all tiles. Its side of 1.2 equals the step between tiles, so they meet without
  // gaps.
  const auto quad = std::make_shared<Mesh>(Mesh::Quad(Vec2(1.2f)));
  GameObject& wall = GameObject::Create(WALL_NAME);
  for (int row = 0; row < WALL_ROWS; ++row) {
    for (int column = 0; column < WALL_COLUMNS; ++column) {
      GameObject& tile = GameObject::Create("Tile", &wall);
      tile.GetTransform().SetPosition(
          {(column - WALL_COLUMNS / 2) * 1.2f, (row - WALL_ROWS / 2) * 1.2f, WALL_DISTANCE});
      auto& renderer = tile.AddComponent<MeshRenderer>();
      renderer.SetMesh(quad);
      // Scrambles the tile's index and keeps the top four bits, a number from 0 to 15. The wall
      // looks mixed but comes out the same each time: tile 0 rolls 0 and is stone, tile 1 rolls 9
      // and is coal.
      const uint32_t roll = (static_cast<uint32_t>(row * WALL_COLUMNS + column) * 0x9e3779b9u) >> 28;
      // Of the 16 rolls, 9 give stone, 3 coal, 2 gold and 2 emerald.
      renderer.SetSharedMaterial(materials[roll < 9 ? 0 : roll < 12 ? 1 : roll < 14 ? 2 : 3]);
    }
  }
  auto& light = GameObject::Create("Light", &wall).AddComponent<LightComponent>();
  light.GetTransform().SetPosition({0, 0, WALL_DISTANCE - 3});
  light.Settings() = {.kind = Lighting::Kind::Point, .range = 9, .intensity = 1.3f, .ambient = {0.2f, 0.2f, 0.25f, 1}};
  wall.SetActive(false);
  return wall;
}

/// Shows the world while the page does, and takes every filter off when it goes.
class FilterStage : public Component {
 public:
  // Set at the end of the build; Update does nothing until then.
  Ref<Label> status;
  /// The world's wall, and the canvas's that it stands in for.
  Ref<GameObject> world, canvasWall;
  /// The menus' backing, see-through while the page shows so that the world shows behind its buttons.
  Ref<Image> backing;
  // While this is unset the build has not reached the filters, so OnDisable and Update leave them
  // alone.
  Ref<CameraEffect> effect;
  Ref<Pixelation> pixels;
  Ref<RainEffect> rain;
  Ref<ScreenFilter> psycho, drost, artefact;
  // Which way the next ToggleGrey fades.
  bool greyKept = false;
  // The text last written to the status line, kept so that the label is touched only when it
  // changes.
  std::string shown;

  void Toggle(const Ref<ScreenFilter>& filter) { filter->SetEnabled(!filter->Enabled()); }
  // Bounce takes the state wanted, so it is given the opposite of the present one.
  void TogglePixels() { pixels->Bounce(!pixels->effectEnabled); }
  // The two fades mirror each other: from 0 to 0.5 on one press, from 0.5 back to 0 on the next.
  void ToggleGrey() {
    greyKept = !greyKept;
    if (greyKept) {
      effect->FadeGrayScale(0, 0.5f, 1, false);
    } else {
      effect->FadeGrayScale(0.5f, 0, 1, true);
    }
  }

 protected:
  void OnEnable() override { Show(true); }
  void OnDisable() override {
    Show(false);
    if (!effect) return;
    // The cast on the first entry gives the list a single type, as RainEffect is a class of its
    // own.
    for (ScreenFilter* filter : {static_cast<ScreenFilter*>(rain.Get()), psycho.Get(), drost.Get(), artefact.Get()}) {
      filter->SetEnabled(false);
    }
    // These setters share one signature, so a list of member pointers can switch them all off.
    for (auto set : {&CameraEffect::SetGlitchEffect, &CameraEffect::SetPaperEffect, &CameraEffect::SetVoidGlitchEffect,
                     &CameraEffect::SetVoidAmbianceEffect, &CameraEffect::SetSecondaryBeastEffect}) {
      (effect.Get()->*set)(false);
    }
    // Asked first, so that no bounce is started for pixels that are already off.
    if (pixels->effectEnabled) pixels->Bounce(false);
  }
  // Looks afresh each frame, because some effects end without a press: the black and white runs
  // through its phases by itself.
  void Update() override {
    if (!status || !effect) return;
    std::string on;
    // Puts a comma before each name but the first, as in "rain, glitch".
    const auto add = [&on](bool showing, const char* name) {
      if (showing) on += std::string(on.empty() ? "" : ", ") + name;
    };
    // The frost button makes a new object and keeps no reference to it, so it is looked up by
    // name.
    add(GameObject::FindAnywhere("FrostEffect") != nullptr, "frost");
    add(rain->IsShowing(), "rain");
    add(pixels->pixelFilter->IsShowing(), "pixels");
    add(psycho->IsShowing(), "psycho");
    add(drost->IsShowing(), "drost");
    add(artefact->IsShowing(), "artefact");
    add(effect->GlitchScript->IsShowing(), "glitch");
    add(effect->PaperCameraScript->IsShowing(), "paper");
    add(effect->cameraFilterStaticScript->IsShowing(), "static");
    add(effect->cameraFilterMovieNoiseScript->IsShowing(), "film");
    add(effect->cameraFilterSecondaryBeastEffect->IsShowing(), "aura");
    add(effect->GrayScaleScript->IsShowing(), "grey");
    // Indexed by the phase's numeric value, so the order must match the enum's, with the idle
    // phase first at 0.
    const char* phases[] = {"", " - black and white: fading in", " - black and white: holding",
                            " - black and white: fading out"};
    std::string text =
        "On: " + (on.empty() ? std::string("nothing") : on) + phases[static_cast<int>(effect->BlackAndWhitePhase())];
    if (text == shown) return;
    // The copy has to be taken before the text is moved into the label.
    shown = text;
    status->SetText(std::move(text));
  }

 private:
  // Each reference is tested, since the stage is added to the page before they are filled in, and
  // the canvas wall and the backing may not exist. The backing keeps its panel colour and changes
  // only in alpha.
  void Show(bool on) {
    if (world) world->SetActive(on);
    if (canvasWall) canvasWall->SetActive(!on);
    if (backing) backing->SetColor(Theme::Of(Tone::Panel).WithAlpha(on ? 0 : 1));
  }
};

// Adds a filter with the given shader to the camera, switched off until its button turns it on.
ScreenFilter& AddOff(GameObject& camera, const char* shader) {
  auto& filter = camera.AddComponent<ScreenFilter>(shader);
  filter.SetEnabled(false);
  return filter;
}

}  // namespace

void BuildFiltersPage(kit::Stack page) {
  // Without a main camera there is nothing to put the filters on, and the page stays empty.
  CameraComponent* main = CameraComponent::Main();
  if (!main) return;
  GameObject& camera = main->Object();
  // On the page's own object, so that showing and hiding the page enables and disables the stage.
  auto& stage = page.Object().AddComponent<FilterStage>();
  stage.world = BuildWorldWall();
  if (GameObject* canvasWall = GameObject::FindAnywhere("Wall")) stage.canvasWall = *canvasWall;
  if (GameObject* area = GameObject::FindAnywhere("MenuArea")) stage.backing = *area->GetComponent<Image>();
  stage.effect = CameraEffect::AddTo(camera);
  stage.pixels = Pixelation::AddTo(camera);
  auto& rain = camera.AddComponent<RainEffect>();
  rain.SetEnabled(false);
  stage.rain = rain;
  stage.psycho = AddOff(camera, "Filter/Psycho");
  stage.drost = AddOff(camera, "Filter/Drost");
  stage.artefact = AddOff(camera, "Filter/Artefact");
  CameraEffect& effect = *stage.effect;
  // The filter is captured by value, as the parameter is gone when the callback runs; the stage is
  // a component that lives on with the page.
  const auto toggle = [&stage](Ref<ScreenFilter> filter) {
    return Callback<>(stage, [&stage, filter] { stage.Toggle(filter); });
  };
  // The flag is held by reference and read at each press, so the button also follows changes made
  // elsewhere. It must therefore be a lasting variable, as the static members passed below are,
  // and not a temporary.
  const auto flip = [&stage, &effect](void (CameraEffect::*set)(bool), const bool& now) {
    return Callback<>(stage, [&effect, set, &now] { (effect.*set)(!now); });
  };

  page.Heading(Literal("Alone")).SetStyle(Theme::OnWorld(TextRole::Heading));
  auto alone = page.Row();
  // Each press makes another frost from the template; this button has no way to turn one off.
  alone.Button(Literal("Frost"), Callback<>(stage, [] { Resources::Instantiate(FrostEffect::TEMPLATE); }),
               Tone::Energy);
  // Seen as a plain ScreenFilter, so that rain can share the toggle of the other filters.
  const Ref<ScreenFilter> rainFilter = static_cast<ScreenFilter&>(rain);
  alone.Button(Literal("Rain"), toggle(rainFilter), Tone::Energy);
  alone.Button(Literal("Pixels"), {stage, &FilterStage::TogglePixels}, Tone::Energy);
  auto beast = page.Row();
  beast.Button(Literal("Psycho"), toggle(stage.psycho), Tone::Runic);
  beast.Button(Literal("Drost"), toggle(stage.drost), Tone::Runic);
  beast.Button(Literal("Artefact"), toggle(stage.artefact), Tone::Runic);

  page.Heading(Literal("Through the camera effect")).SetStyle(Theme::OnWorld(TextRole::Heading));
  auto switches = page.Row();
  switches.Button(Literal("Glitch"), flip(&CameraEffect::SetGlitchEffect, CameraEffect::ShouldEnableGlitch),
                  Tone::Card);
  switches.Button(Literal("Paper"), flip(&CameraEffect::SetPaperEffect, CameraEffect::ShouldEnablePaperEffect),
                  Tone::Card);
  switches.Button(Literal("Static"),
                  flip(&CameraEffect::SetVoidGlitchEffect, CameraEffect::ShouldEnableVoidGlitchEffect), Tone::Card);
  auto more = page.Row();
  more.Button(Literal("Film"), flip(&CameraEffect::SetVoidAmbianceEffect, CameraEffect::ShouldEnableVoidAmbianceEffect),
              Tone::Card);
  more.Button(Literal("Aura"),
              flip(&CameraEffect::SetSecondaryBeastEffect, CameraEffect::ShouldEnableBeastSecondaryEffect), Tone::Card);
  auto grey = page.Row();
  grey.Button(Literal("Black and white"), Callback<>(stage, [&effect] { effect.BlackAndWhite(2, 3, 1, 1); }),
              Tone::Card);
  grey.Button(Literal("Grey fade"), {stage, &FilterStage::ToggleGrey}, Tone::Card);
  stage.status = page.Caption(Literal("On: nothing"));
  // It stands on the wall, which the filters change, so it is outlined as text on the world is.
  stage.status->SetStyle(Theme::OnWorld(TextRole::Caption));
}
