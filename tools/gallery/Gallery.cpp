/*
 * Builds a scene of sample widgets in one pass when the world runs the registered builder.
 * BuildGallery is the root: it loads the texts, makes the camera, the wall and the older interface
 * layer, then a second canvas with a header, seven tabbed pages and a menu bar. Each page builder
 * receives a scrolling column and adds its samples to it, and the panel around that column is tied
 * to the tab of the same index. The pages are filled up front, not when their tab is opened.
 * Names, counts and prices are fixed samples, so no game state is read for them.
 */
#include "tools/gallery/Gallery.h"

#include <string>
#include <vector>

#include "engine/art/Art.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/scene/World.h"
#include "tools/gallery/FilterSamples.h"
#include "tools/gallery/GadgetPages.h"
#include "tools/gallery/LegacySamples.h"
#include "tools/gallery/MotionPage.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Grid.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/MenuBar.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/LegacyGUI.h"

using kit::Literal;

namespace {

/// The size at which the wall's tiles are drawn, in canvas units.
constexpr float WALL_TILE = 96;

/// The sample popup, a window the way a screen would write one.
class WelcomePopup : public kit::Framed {
 public:
  // Only asks the window to close; the object goes away in the OnClosed handler that
  // BuildWelcomePopup adds.
  void CollectClicked() { Close(); }
};

void BuildWelcomePopup(GameObject& root) {
  auto& popup = kit::Popup<WelcomePopup>(root, Literal("Welcome back!"));
  auto body = kit::Column(popup.Body());
  body.Body(Literal("You kept digging for 7h 12m"));
  body.Amount(Literal("+88.6M picks"));
  auto rewards = body.Grid();
  const std::pair<const char*, const char*> cells[] = {
      {"blocks/dirt", "412"}, {"blocks/stone", "260"}, {"blocks/gold", "31"}, {"blocks/manacrystal", "4"}};
  for (const auto& [picture, count] : cells) rewards.IconCell(picture).SetCount(Literal(count));
  body.Button(Literal("Collect"), {popup, &WelcomePopup::CollectClicked});
  // Every press of the page's Popup button builds a new window, so a closed one is destroyed here;
  // otherwise closed windows would pile up under the canvas.
  popup.OnClosed += Callback<>(popup, [&popup] { Destroy(popup.Object()); });
}

/// The recipe ids that start with `prefix`, the flat tiles apart from the rest.
std::vector<std::string> IdsStartingWith(std::string_view prefix, bool tiles = false) {
  std::vector<std::string> found;
  for (const std::string& id : Art::Recipes().Ids()) {
    // The comparison works both ways: with `tiles` set only ids ending in "/tile" pass, without it
    // only the others do. So "blocks/coal/tile" is found by the first kind of call and
    // "blocks/dirt" by the second, and no id by both.
    if (id.starts_with(prefix) && id.ends_with("/tile") == tiles) found.push_back(id);
  }
  return found;
}

/// A picture of shadow that is clear in the middle and darkens towards the edges, to lay over the wall.
SpritePtr MakeFalloff() {
  constexpr int SIZE = 64;
  const Pixel ink = Theme::Of(Tone::Ink).ToPixel();
  Bitmap shade(SIZE, SIZE);
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      // Maps pixel centres to -1..1 on both axes: x = 0 gives 0.5 / 32 - 1 = -0.984 and x = 63
      // gives +0.984, so the picture is symmetric about its middle.
      const Vec2 offset = (Vec2(x, y) + 0.5f) / (SIZE / 2.0f) - 1.0f;
      // Fully clear up to 0.35 of the half width, about 11 pixels from the centre. The middle of
      // an edge, at a distance of 0.984, gets about 0.79 and so an alpha of 181; a corner, at
      // 1.39, is past the upper bound and gets the full 230, which still lets some of the wall
      // through.
      const float dark = glm::smoothstep(0.35f, 1.25f, glm::length(offset));
      shade.At(x, y) = {ink.r, ink.g, ink.b, static_cast<uint8_t>(dark * 230)};
    }
  }
  // Linear filtering keeps the gradient smooth when these 64 pixels are stretched over the whole
  // canvas.
  const auto texture = std::make_shared<Texture>(std::move(shade), Texture::Filter::Linear);
  return std::make_shared<Sprite>(Sprite{texture, {0, 0, SIZE, SIZE}});
}

/// The wall behind the menus, which the right side of a landscape screen shows: stone with a little ore in it, lit
/// from the centre.
void BuildWall() {
  // The Motion page looks this canvas up by the name "Wall" to hide it while its stage is on
  // screen, so the name has to change in both places.
  GameObject& canvas = kit::MakeCanvas("Wall", -10);
  GameObject& wall = kit::MakePart(canvas, "Tiles");
  RectOf(wall).Fill();
  // A column wider than the screen, so that no strip of it is left bare at any width.
  RectOf(wall).SetOffsetMax(Vec2(WALL_TILE, 0));
  auto& grid = wall.AddComponent<kit::Grid>();
  grid.SetCellSize(Vec2(WALL_TILE));
  grid.SetSpacing(0);
  for (uint32_t index = 0; index < 20 * 12; ++index) {
    // A hash of the index, so that the kinds of rock do not line up in columns whatever the width.
    uint32_t roll = index * 0x9e3779b9u;
    // The shift binds tighter than the xor, so the high bits are folded into the low ones before
    // each multiplication or remainder. Unsigned overflow wraps, and nothing here is random: the
    // wall comes out the same on every run, which keeps screenshots comparable.
    roll = (roll ^ roll >> 15) * 0x2c1b3c6du;
    roll = (roll ^ roll >> 12) % 100;
    const char* tile = roll < 20 ? "blocks/coal/tile" : roll < 30 ? "blocks/iron/tile" : "blocks/gold/tile";
    kit::MakePicture(wall, tile).SetPreserveAspect(false);
  }
  GameObject& light = kit::MakePart(canvas, "Light");
  RectOf(light).Fill();
  auto& shade = light.AddComponent<Image>();
  shade.SetSprite(MakeFalloff());
  // The shade covers the whole canvas, so it must not take part in pointer hits.
  shade.SetRaycastTarget(false);
}

void BuildHeader(kit::Stack area) {
  auto header = area.Column();
  header.Object().SetName("Header");
  header.Pad(10);
  header.Amount(Literal("1,284,905 picks"), Tone::Picks);
  auto line = header.Row();
  line.Caption(Literal("3.42K pps"));
  line.Picture("ui/runic", 28);
  line.Text(Literal("125"), TextRole::Number, Tone::Runic);
}

// Takes the canvas besides the page because the popup and the toast are made under the canvas, not
// inside the scrolling column.
void BuildWidgetsPage(kit::Stack page, GameObject& canvas) {
  page.Heading(Literal("Windows"));
  auto actions = page.Row();
  actions.Button(Literal("Popup"),
                 Callback<>(canvas, [&canvas] { BuildWelcomePopup(kit::MakePart(canvas, "WelcomePopup")); }),
                 Tone::Energy);
  actions.Button(Literal("Toast"),
                 Callback<>(canvas, [&canvas] { kit::ShowToast(canvas, Literal("Saved to the cloud")); }), Tone::Card);
  AddLegacySamples(page);
  page.Heading(Literal("Buttons"));
  auto buttons = page.Row();
  // A null callback gives a button that is there for its look alone; the same goes for the price
  // buttons below.
  buttons.Button(Literal("Go"), nullptr, Tone::Go);
  buttons.Button(Literal("Boost"), nullptr, Tone::Energy, "ui/star");
  buttons.Button(Literal("Reset"), nullptr, Tone::Warning);
  auto more = page.Row();
  more.Button(Literal("Runic"), nullptr, Tone::Runic, "ui/runic");
  more.Button(Literal("Later"), nullptr, Tone::Card);
  more.Button(Literal("Gold"), nullptr, Tone::Picks);

  page.Heading(Literal("Prices"));
  auto prices = page.Row();
  auto& cheap = prices.PriceButton({}, nullptr);
  cheap.SetPrice("blocks/stone", Literal("240"));
  cheap.SetAffordable(true);
  auto& dear = prices.PriceButton({}, nullptr);
  dear.SetPrice("blocks/gold", Literal("1.2K"));
  dear.SetAffordable(false);
  auto& refill = page.PriceButton(Literal("Refill"), nullptr);
  refill.SetPrice("ui/runic", Literal("18"));
  refill.SetAffordable(true);

  page.Heading(Literal("Bars"));
  // Includes both ends of the range, a full bar and an empty one, besides two values in between.
  const std::pair<Tone, float> bars[] = {{Tone::Energy, 0.62f}, {Tone::Warning, 0.2f}, {Tone::Go, 1}, {Tone::Runic, 0}};
  for (const auto& [tone, value] : bars) page.Bar(tone).SetValue(value);
  page.Bar(Tone::Picks).SetText(Literal("7 / 10"));
  // Finds the bar made on the line before as the last one under the page, and fills it to match
  // its text, 7 / 10 = 0.7. A bar added between the two lines would get the value instead.
  page.Object().GetComponentsInChildren<kit::Bar>().back()->SetValue(0.7f);

  page.Heading(Literal("Cells and badges"));
  auto cells = page.Grid();
  cells.IconCell("blocks/stone").SetCount(Literal("412"));
  auto& selected = cells.IconCell("gear/leather_boots");
  selected.SetSelected(true);
  selected.SetCount(Literal("x2"));
  // A copy bought after a prestige glows in its tier's colour.
  auto& glowing = cells.IconCell("gear/leather_boots");
  glowing.SetGlow(Color{0, 1, 1, 1});
  glowing.SetCount(Literal("x3"));
  cells.IconCell("ui/chests").SetLocked(true);
  auto& flagged = cells.IconCell("status/statuseffect_purity");
  kit::AddBadge(flagged.Object()).SetCount(3);
}

void BuildListsPage(kit::Stack page) {
  auto& tabs = page.TabStrip({Literal("Pickaxes"), Literal("Gear"), Literal("Furnace")});
  // Opens the second tab, "Gear". No panels are tied to this strip, so the rows below do not
  // depend on the chosen tab.
  tabs.Show(1);
  struct Sample {
    const char* picture;
    const char* title;
    const char* subtitle;
    const char* currency;
    const char* price;
    // Set by hand for each row, not worked out from the price, so that both looks of the price
    // button appear.
    bool affordable;
  };
  const Sample rows[] = {
      {"gear/leather_boots", "Copper Boots", "+12 pps", "blocks/dirt", "240", true},
      {"pickaxes/goldpickaxe", "Gilded Pick", "+160 pps", "blocks/gold", "35", true},
      {"mobs/mobdata_batbigmouth", "Tame Bat", "+0.9K pps", "blocks/stone", "1.2K", false},
      {"achievements/achievement_onfire", "Cave Lantern", "+2.4K pps", "blocks/manacrystal", "18", false},
  };
  for (const Sample& sample : rows) {
    auto& row = page.ListRow(sample.picture, Literal(sample.title), Literal(sample.subtitle));
    auto& price = row.Trailing().PriceButton({}, nullptr);
    price.SetPrice(sample.currency, Literal(sample.price));
    price.SetAffordable(sample.affordable);
  }
  page.EmptyNote(Literal("No artifacts yet. Beat a boss to find one."));
  page.LockedNote(Literal("Reach the Desert to unlock the furnace."));
}

void BuildArtPage(kit::Stack page) {
  const std::vector<std::string> tiles = IdsStartingWith("blocks/", true);
  const std::vector<std::string> cubes = IdsStartingWith("blocks/");
  std::vector<std::string> shapes = IdsStartingWith("gear/");
  // Pickaxes are appended after the gear, and only the first 24 of the joined list are shown: with
  // 10 gear recipes 14 pickaxes fit, with 24 or more none do. The mobs and the interface pictures
  // share the glyphs' list in the same way.
  for (std::string& id : IdsStartingWith("pickaxes/")) shapes.push_back(std::move(id));
  std::vector<std::string> glyphs = IdsStartingWith("mobs/");
  for (std::string& id : IdsStartingWith("ui/")) glyphs.push_back(std::move(id));
  // Points at the lists above instead of copying them, so they must be complete and alive until
  // the loop below ends.
  const std::pair<const char*, const std::vector<std::string>*> sections[] = {
      {"Tiles", &tiles}, {"Cubes", &cubes}, {"Shapes", &shapes}, {"Glyphs", &glyphs}};
  // A sample of each kind: the content's sheets show them all.
  constexpr size_t SHOWN = 24;
  for (const auto& [title, ids] : sections) {
    page.Heading(Literal(title));
    auto grid = page.Grid(56);
    grid.Object().GetComponent<kit::Grid>()->SetCellSize(Vec2(56));
    // The smaller of the two counts keeps the index inside a short list; an empty one leaves just
    // its heading and an empty grid.
    for (size_t index = 0; index < std::min(SHOWN, ids->size()); ++index) grid.Picture((*ids)[index], 56);
  }
}

void BuildFieldsPage(kit::Stack page) {
  page.Heading(Literal("Sign in"));
  auto& name = page.Field(Literal("E-mail address"));
  name.SetCharacterLimit(40);
  auto& secret = page.Field(Literal("Password"), true);
  secret.SetCharacterLimit(24);
  auto& echo = page.Body(Literal("Type, then press return."));
  // Only the first field is wired: submitting "abc" there turns the line below into "Submitted:
  // abc". The password field and the button have no handler.
  name.OnSubmit +=
      Callback<const std::string&>(echo, [&echo](const std::string& text) { echo.SetText("Submitted: " + text); });
  page.Button(Literal("Sign in"), nullptr, Tone::Go);
}

void BuildGallery(Scene&) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  GameObject::Create("MainCamera").AddComponent<CameraComponent>().Settings().clearColor = Theme::Of(Tone::Ink);
  BuildWall();
  LegacyGUI::Build();

  GameObject& canvas = kit::MakeCanvas("Gallery");
  auto area = kit::MenuArea(canvas);
  BuildHeader(area);
  auto tabsRow = area.Column();
  tabsRow.Pad(8);
  auto& pages = tabsRow.TabStrip({Literal("Kit"), Literal("Lists"), Literal("Art"), Literal("Fields"),
                                  Literal("Filters"), Literal("Pads"), Literal("Motion")});
  GameObject& holder = kit::MakePart(area.Object(), "Pages");
  kit::Fix(holder, {-1, 200}, {1, 1});
  using Filler = void (*)(kit::Stack);
  // The order must follow the tab labels above, since the index ties the two together. The first
  // slot is null because BuildWidgetsPage also needs the canvas and so does not fit the Filler
  // signature; the loop calls it directly.
  const Filler fillers[] = {nullptr,           &BuildListsPage,   &BuildArtPage,   &BuildFieldsPage,
                            &BuildFiltersPage, &BuildGadgetsPage, &BuildMotionPage};
  for (int index = 0; index < std::ssize(fillers); ++index) {
    GameObject& panel = kit::MakePart(holder, "Page" + std::to_string(index));
    // Every panel fills the same holder, so the pages lie on top of one another and rely on the
    // tab strip to show one at a time.
    RectOf(panel).Fill();
    auto column = kit::Column(panel);
    column.Pad(12);
    auto content = column.Scroll();
    if (fillers[index]) {
      fillers[index](content);
    } else {
      BuildWidgetsPage(content, canvas);
    }
    pages.SetPanel(index, panel);
  }
  // Set to the holder around all pages, so that the area stays the same whichever page is open.
  pages.SetSwipeArea(RectOf(holder));
  auto& bar = kit::BuildMenuBar(area.Object(), kit::MainMenus());
  bar.SetCurrent(1);
  bar.BadgeOf(0).SetCount(2);
  bar.BadgeOf(3).SetCount(-1);
}

}  // namespace

void Gallery::Register() {
  World& world = World::Get();
  // Hands over the builder's address only; the scene's objects are made when the world calls it.
  if (!world.HasScene(PATH)) world.RegisterScene(std::string(PATH), &BuildGallery);
}
