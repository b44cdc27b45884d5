/*
 * Builds the garden scene, its season screen and its full view in code, and registers the builders
 * as templates to be instantiated by name. The season screen makes the scene when none is alive,
 * keeps it in the static `gardenInstance` and shows what its camera draws into a small render
 * target. Opening the full view attaches that screen to the same scene, and removing or destroying
 * it hands the scene back. Tool buttons look the scene up at each press instead of holding it.
 * Pots and seeds are both bought through an ItemCostHelper, whose success handler does the
 * unlocking or planting.
 */
#include <algorithm>

#include "activities/garden/GardenArea.h"
#include "activities/garden/GardenController.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RenderImage.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/VoxelUtil.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameData.h"
#include "game/Record.h"
#include "game/items/ItemCost.h"
#include "game/items/ItemCostHelper.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/wall/BlockHelpers.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/helpers/GameHelpers.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

constexpr Vec2i PICTURE_SIZE{480, 300};
/// The season screen's picture of the garden is never squeezed shorter than this, in canvas units.
constexpr float PICTURE_LEAST_HEIGHT = 48;
/// Far below the wall, where no other camera looks.
const Vec3 GARDEN_AT{0, -400, 0};

/// Makes the label show how many of the block the player holds; returns the label's object.
GameObject& CountOf(Label& label, const BlockData* block) {
  auto& count = label.Object().AddComponent<BlockQuantityDisplay>();
  count.blockDataToTrack = block;
  count.quantityText = label;
  return label.Object();
}

// The layer belongs to each object alone, so the whole tree has to be walked. Objects added after
// the call keep their own layer.
void SetLayerDeep(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (GameObject* child : object.Children()) SetLayerDeep(*child, layer);
}

MeshPtr WhiteCube() {
  // Built on the first call and then shared by every box, which is why size and colour are set on
  // the box's transform and material and never on the mesh.
  static const MeshPtr cube =
      std::make_shared<Mesh>(Voxelizer::VoxelUtil::VoxelizeTexture2D(Bitmap(1, 1, Pixel{255, 255, 255, 255}), true, 1));
  return cube;
}

// The size is applied as the box's scale, which anything parented to the box would inherit. The
// pot's rim, soil and pictures therefore hang on the unscaled body object beside the box.
MeshRenderer& AddBox(GameObject& parent, const std::string& name, Vec3 at, Vec3 size, Color color) {
  GameObject& box = GameObject::Create(name, &parent);
  box.GetTransform().SetLocalPosition(at);
  box.GetTransform().SetLocalScale(size);
  auto& renderer = box.AddComponent<MeshRenderer>();
  renderer.SetMesh(WhiteCube());
  // A material of its own for each box, so that tinting one pot leaves the others as they are.
  renderer.SetSharedMaterial(std::make_shared<Material>("Lit"));
  renderer.OwnMaterial().SetColor("color", color);
  return renderer;
}

// `facing` is the camera's own rotation, which keeps the flat picture parallel to the view instead
// of foreshortened by the downward tilt.
SpriteRenderer& AddFacing(GameObject& parent, const std::string& name, const std::string& picture, Vec3 at, float size,
                          Quat facing, int order) {
  GameObject& object = GameObject::Create(name, &parent);
  object.GetTransform().SetLocalPosition(at);
  object.GetTransform().SetLocalRotation(facing);
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite(kit::PictureOf(picture));
  sprite.SetSize(Vec2(size));
  // The pivot sits in the middle of the lower edge, so `at` is where the picture stands and a
  // larger size grows upwards from there.
  sprite.SetPivot(Vec2(0.5f, 0));
  sprite.SetSortingOrder(order);
  return sprite;
}

// A pot's place, relative to the garden's root, and its price in garden tokens.
struct PotPlace {
  Vec3 at;
  int32_t cost;
};

/// Two rows of three, the cheapest at the front.
const PotPlace POTS[] = {{{-3, 0, -1.4f}, 10}, {{0, 0, -1.4f}, 20}, {{3, 0, -1.4f}, 40},
                         {{-3, 0, 1.6f}, 80},  {{0, 0, 1.6f}, 150}, {{3, 0, 1.6f}, 300}};

// Only lays out the scene and links its parts. The pots get their saved records later, when
// UIGardenEventScreen::Show calls SetData.
void BuildGarden(GameObject& root) {
  root.GetTransform().SetPosition(GARDEN_AT);
  auto& area = root.AddComponent<GardenAreaScript>();
  // The camera looks down on the beds from the front.
  GameObject& eye = GameObject::Create("GardenCamera", &root);
  eye.GetTransform().SetLocalPosition(Vec3(0, 7.5f, -8.5f));
  const Quat facing = glm::angleAxis(glm::radians(38.0f), Vec3(1, 0, 0));
  eye.GetTransform().SetLocalRotation(facing);
  auto& camera = eye.AddComponent<CameraComponent>();
  Camera& view = camera.Settings();
  view.fieldOfView = 42;
  view.clearColor = Color(0.55f, 0.8f, 0.95f, 1);
  // Bit 25 alone, so the camera draws nothing but the garden's layer. It has to match the layer
  // that SetLayerDeep gives the finished tree at the end, or the picture stays empty.
  view.layerMask = 1u << GardenAreaScript::LAYER;
  // The area keeps this target for good, while the camera's target can change. UIGardenEventScreen
  // compares the two to tell whether the camera still draws for the season screen.
  area.renderTexture = std::make_shared<RenderTarget>(PICTURE_SIZE);
  view.target = area.renderTexture;
  area.gardenCamera = camera;
  eye.AddComponent<FieldOfViewHelper>().cameraToAdjust = camera;
  GameObject& sun = GameObject::Create("GardenLight", &root);
  sun.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(55.0f), Vec3(1, 0.3f, 0)));
  Lighting& light = sun.AddComponent<LightComponent>().Settings();
  light.ambient = Color(0.55f, 0.55f, 0.6f, 1);
  light.intensity = 0.8f;
  // The lawn, and a bed of soil under each row.
  AddBox(root, "Lawn", Vec3(0, -0.6f, 0), Vec3(12, 0.4f, 8), Color(0.38f, 0.66f, 0.3f, 1));
  AddBox(root, "BedFront", Vec3(0, -0.35f, -1.4f), Vec3(9.6f, 0.2f, 2), Color(0.45f, 0.3f, 0.18f, 1));
  AddBox(root, "BedBack", Vec3(0, -0.35f, 1.6f), Vec3(9.6f, 0.2f, 2), Color(0.45f, 0.3f, 0.18f, 1));
  AddBox(root, "Fence", Vec3(0, 0.3f, 3.6f), Vec3(12, 1.2f, 0.2f), Color(0.85f, 0.78f, 0.62f, 1));
  // Numbers follow the table's order: pot 0 costs 10 tokens, pot 5 costs 300. Saved records are
  // found by this number, so reordering the table or inserting into it would give a player's pots
  // other places and prices; new pots belong at its end.
  int32_t id = 0;
  for (const PotPlace& place : POTS) {
    GameObject& spot = GameObject::Create("Pot" + std::to_string(id), &root);
    spot.GetTransform().SetLocalPosition(place.at);
    auto& pot = spot.AddComponent<PotGardenObject>();
    pot.potId = id++;
    pot.potCost = place.cost;
    auto& price = spot.AddComponent<ItemCostHelper>();
    price.ItemTerm = "SEASONAL_GARDEN_EVENT/GARDEN_CONFIRM_TITLE";
    price.SetBlock(BlockManagerData::Instance()->GardenToken.Get(), place.cost);
    // Capturing the pot by reference works because the pot and its price are components of the
    // same object.
    price.OnSuccessPurchase += {pot, [&pot](int32_t) { pot.WhenPaid(); }};
    pot.potCostHelper = price;
    // The visible parts sit under a body of their own. Switching `potObject` off hides them while
    // the spot keeps its script, price and collider active.
    GameObject& body = GameObject::Create("Body", &spot);
    pot.potObject = body;
    pot.potRenderer = AddBox(body, "Pot", Vec3(0, 0.35f, 0), Vec3(1.5f, 1.1f, 1.5f), pot.defaultColor);
    AddBox(body, "Rim", Vec3(0, 0.95f, 0), Vec3(1.75f, 0.2f, 1.75f), Color(0.62f, 0.3f, 0.17f, 1));
    AddBox(body, "Soil", Vec3(0, 1.0f, 0), Vec3(1.3f, 0.12f, 1.3f), Color(0.3f, 0.2f, 0.12f, 1));
    // The plant sorts at 10 and the three marks at 12, so a mark stays in front of a tall plant.
    // The marks share one position, as a pot wants one thing at a time.
    pot.plantSpriteRenderer = AddFacing(body, "Plant", "garden/sprout", Vec3(0, 1.05f, 0), 1.7f, facing, 10);
    pot.blipSoilNeedsTilled =
        AddFacing(body, "NeedsTilling", "garden/mark_till", Vec3(0, 2.3f, 0), 0.8f, facing, 12).Object();
    pot.blipNeedsWater =
        AddFacing(body, "NeedsWater", "garden/mark_water", Vec3(0, 2.3f, 0), 0.8f, facing, 12).Object();
    pot.blipReadyToCollect = AddFacing(body, "Ready", "garden/mark_ready", Vec3(0, 2.3f, 0), 0.8f, facing, 12).Object();
    // The box covers the plant as well as the pot: centred at height 1 and 2.6 high, it reaches
    // from -0.3 to 2.3. Pots stand 3 apart and the boxes are 1.9 wide, which leaves a gap of 1.1,
    // so a tap can't fall into two neighbours of one row at once.
    auto& collider = spot.AddComponent<Collider>();
    collider.center = Vec3(0, 1, 0);
    collider.size = Vec3(1.9f, 2.6f, 1.9f);
    area.potGardenObjects.emplace_back(pot);
  }
  // Has to come after the last part is created, since it reaches only the children that exist by
  // now.
  SetLayerDeep(root, GardenAreaScript::LAYER);
}

// Starts blank and centred in its parent. The labels of one pot lie on the same spot, so they are
// meant to show one at a time.
Label& PotLabel(GameObject& parent, const std::string& name, Tone tone) {
  Label& label = kit::MakeLabel(parent, name, kit::Literal(""), Theme::OnWorld(TextRole::Heading, tone));
  RectTransform& rect = RectOf(label.Object());
  rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rect.SetSize(Vec2(160, 40));
  return label;
}

// The labels, explanation, seed menu and cash are children of the view part, so they lie over the
// garden, while the row of tools stays outside them. The parts that come and go are built at once
// and switched off, which gives the screen's references something to point at from the start.
void BuildAreaScreen(GameObject& root) {
  auto& screen = kit::Page<UIGardenAreaScreen>(root, "SEASONAL_GARDEN_EVENT/TITLE");
  // Needs the child named "Window" that the page is built with; the result is used without a test,
  // so the name must stay the same in both places.
  GameObject& window = *root.Find("Window");
  RectOf(window).Fill();
  auto body = kit::Column(screen.Body());
  // The garden fills whatever the tools leave.
  GameObject& viewPart = kit::MakePart(body.Object(), "GardenView");
  kit::Fix(viewPart, {-1, -1}, {1, 1});
  screen.view = viewPart.AddComponent<RenderImage>();
  GameObject& labels = kit::MakePart(viewPart, "PotLabels");
  RectOf(labels).Fill();
  screen.labels = labels;
  auto tools = body.Row();
  tools.Object().SetName("Tools");
  // The callback needs no owner because it captures nothing. It asks for the live garden when
  // pressed and does nothing if there is none.
  screen.spadeButton = tools.Button("SEASONAL_GARDEN_EVENT/TILL", Callback<>::Unowned([] {
                                      if (UIGardenEventScreen::gardenInstance)
                                        UIGardenEventScreen::gardenInstance->WhenTillMode();
                                    }),
                                    Tone::Card, "garden/spade");
  screen.spadeButton->Object().SetName("Spade");
  screen.bucketButton = tools.Button("SEASONAL_GARDEN_EVENT/WATER", Callback<>::Unowned([] {
                                       if (UIGardenEventScreen::gardenInstance)
                                         UIGardenEventScreen::gardenInstance->WhenWaterMode();
                                     }),
                                     Tone::Card, "garden/bucket");
  screen.bucketButton->Object().SetName("Bucket");
  // The first visit's explanation, over the garden until dismissed.
  GameObject& info = kit::MakePart(viewPart, "InfoPopup");
  RectOf(info).Fill(24);
  auto card = kit::Column(info).Card();
  info.AddComponent<Image>().SetColor(Theme::Of(Tone::Ink).WithAlpha(0.6f));
  card.Heading("SEASONAL_GARDEN_EVENT/INFO_TITLE");
  card.Body("SEASONAL_GARDEN_EVENT/INFO_BODY", Tone::Text);
  // The callback holds a Ref and tests it, so it never touches a popup that is already gone.
  Ref<GameObject> infoRef = info;
  card.Button("SEASONAL_GARDEN_EVENT/INFO_OK", Callback<>(info,
                                                          [infoRef] {
                                                            if (infoRef) infoRef->SetActive(false);
                                                          }))
      .Object()
      .SetName("InfoOK");
  screen.infoPopup = info;
  info.SetActive(false);
  // The seed menu: one row a seed.
  GameObject& seeds = kit::MakePart(viewPart, "SeedMenu");
  RectOf(seeds).Fill(16);
  seeds.AddComponent<Image>().SetColor(Theme::Of(Tone::Panel));
  auto seedColumn = kit::Column(seeds);
  auto seedHeader = seedColumn.Row();
  seedHeader.Heading("SEASONAL_GARDEN_EVENT/SEEDS_TITLE");
  // The component sits on the menu's own root object, so UISeedInventory::Hide closes the whole
  // menu by switching off its own object.
  auto& inventory = seeds.AddComponent<UISeedInventory>();
  Ref<UISeedInventory> inventoryRef = inventory;
  seedHeader
      .Button("SEASONAL_GARDEN_EVENT/SEEDS_CLOSE",
              Callback<>(inventory,
                         [inventoryRef] {
                           if (inventoryRef) inventoryRef->Hide();
                         }),
              Tone::Card)
      .Object()
      .SetName("SeedsClose");
  // Stays empty until UISeedInventory::Show fills it with rows on its first call.
  inventory.scrollContent = seedColumn.Scroll().Object();
  screen.seedInventory = inventory;
  screen.seedMenu = seeds;
  seeds.SetActive(false);
  // The cash a pick pays, for a moment.
  GameObject& cash = kit::MakePart(viewPart, "CashAnimation");
  // Centred across the view and three quarters of the way up.
  RectOf(cash).SetAnchors(Vec2(0.5f, 0.75f), Vec2(0.5f, 0.75f));
  RectOf(cash).SetSize(Vec2(260, 60));
  auto cashRow = kit::Row(cash);
  cashRow.Picture("blocks/gardencash");
  screen.cashDisplayText = cashRow.Title(kit::Literal("+0"));
  screen.cashAnimation = cash;
  cash.AddComponent<DisableGameObjectHelper>();
  cash.SetActive(false);
}

void BuildEventScreen(GameObject& root) {
  auto& screen = kit::Page<UIGardenEventScreen>(root, "SEASONAL_GARDEN_EVENT/TITLE");
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen.Body());
  body.Body("SEASONAL_GARDEN_EVENT/SCREEN_HINT", Tone::Text);
  GameObject& picturePart = kit::MakePart(body.Object(), "GardenPicture");
  // Grows to fill an upright screen, and gives way sideways so that the hint, the counts and the button stay in the
  // window.
  kit::Fix(picturePart, {-1, 100}, {1, 1});
  picturePart.GetComponent<LayoutElement>()->SetMinHeight(PICTURE_LEAST_HEIGHT);
  screen.picture = picturePart.AddComponent<RenderImage>();
  Ref<UIGardenEventScreen> self = screen;
  // The picture itself is a button and does the same as the Open button below it; both end in
  // WhenGardenAreaClicked, which decides whether the full view may open.
  picturePart.AddComponent<Button>().OnClick += Callback<>(screen, [self] {
    if (self) self->WhenGardenAreaClicked();
  });
  // The tokens and cash held, kept up to date as they come in and are spent.
  const BlockManagerData* blocks = BlockManagerData::Instance();
  auto counts = body.Row();
  counts.Picture("blocks/gardentoken");
  CountOf(counts.Amount(kit::Literal("0")), blocks->GardenToken.Get()).SetName("GardenTokensHeld");
  counts.Picture("blocks/gardencash");
  CountOf(counts.Amount(kit::Literal("0")), blocks->gardenCash.Get()).SetName("GardenCashHeld");
  // Beside them, every plant the player has ever picked, kept up to date while the screen shows.
  Label& picked = counts.Body(kit::Literal(""), Tone::Text);
  picked.Object().SetName("PlantsPicked");
  auto& pickedCount = picked.Object().AddComponent<RecordTextHelper>();
  pickedCount.textComponent = picked;
  pickedCount.prefixTerm = "SEASONAL_GARDEN_EVENT/PLANTS_PICKED";
  pickedCount._recordType = Record::CollectPlants;
  body.Button("SEASONAL_GARDEN_EVENT/OPEN", Callback<>(screen,
                                                       [self] {
                                                         if (self) self->WhenGardenAreaClicked();
                                                       }))
      .Object()
      .SetName("OpenGarden");
}

}  // namespace

// The season screen.

void UIGardenEventScreen::Show() {
  UIScreen::Show();
  // The garden outlives a single showing of this screen, so it is made only when none is alive.
  // Its pots are bound to the records once, at that moment, and later showings reuse it.
  if (!gardenInstance) {
    if (GameObject* made = Resources::Instantiate(GardenAreaScript::TEMPLATE)) {
      if (auto* area = made->GetComponent<GardenAreaScript>()) {
        // Set before SetData, so that code reached from there already finds the garden through the
        // static reference.
        gardenInstance = *area;
        area->SetData(GardenController::gardenPotStates());
      }
    }
  }
  // If the template can't be made or lacks its script, the screen still opens, only without a
  // picture.
  if (!gardenInstance) return;
  gardenInstance->gardenEventScreen = *this;
  // Points the camera back at the small picture. Without this the season screen could show a stale
  // image and WhenGardenAreaClicked would refuse to open the full view.
  if (gardenInstance->gardenCamera) gardenInstance->gardenCamera->Settings().target = gardenInstance->renderTexture;
  if (picture) picture->SetPicture(gardenInstance->renderTexture);
}

void UIGardenEventScreen::WhenGardenAreaClicked() {
  if (!gardenInstance || !gardenInstance->gardenCamera) return;
  // A different target means that the camera is drawing for the full view, so a second click
  // doesn't open it again.
  if (gardenInstance->gardenCamera->Settings().target != gardenInstance->renderTexture) return;
  if (auto manager = UIScreenManager::Instance()) manager->Show(UIGardenAreaScreen::ScreenName);
}

// The full view.

void UIGardenAreaScreen::Show() {
  UIScreen::Show();
  if (GardenAreaScript* area = UIGardenEventScreen::gardenInstance.Get()) area->AttachToolScreen(*this);
}

// Lets go of the garden first, while this screen and its labels still exist, and only then leaves
// the screen stack.
void UIGardenAreaScreen::Remove() {
  if (GardenAreaScript* area = UIGardenEventScreen::gardenInstance.Get()) area->WhenCloseButton();
  UIScreen::Remove();
}

// Covers a screen that is destroyed without Remove. The comparison keeps an old screen from
// closing the garden while a newer one is attached to it.
void UIGardenAreaScreen::OnDestroy() {
  GardenAreaScript* area = UIGardenEventScreen::gardenInstance.Get();
  if (area && area->toolScreen.Get() == this) area->WhenCloseButton();
  UIScreen::OnDestroy();
}

// Makes a pot's labels on first use and returns the same ones afterwards. The reference stays good
// while other pots are added, because a std::map doesn't move its entries.
UIGardenAreaScreen::PotLabels& UIGardenAreaScreen::LabelsOf(int32_t potId) {
  PotLabels& labels = potLabels[potId];
  // The local `labels` is this pot's entry and `this->labels` is the object that all the pots'
  // labels hang from. Without that object the entry is returned with its references unset, and a
  // later call tries again.
  if (labels.root || !this->labels) return labels;
  GameObject& root = kit::MakePart(*this->labels, "Pot" + std::to_string(potId));
  // Both anchors sit in the parent's origin corner, so the position set on this root is measured
  // from there and not from the centre.
  RectOf(root).SetAnchors(Vec2(0), Vec2(0));
  RectOf(root).SetSize(Vec2(160, 90));
  labels.root = root;
  labels.time = PotLabel(root, "Time", Tone::Text);
  labels.cash = PotLabel(root, "Cash", Tone::Picks);
  // A pot for sale shows its price with the token that pays it.
  GameObject& tag = kit::MakePart(root, "PriceTag");
  RectOf(tag).SetAnchors(Vec2(0.5f), Vec2(0.5f));
  RectOf(tag).SetSize(Vec2(160, 40));
  auto row = kit::Row(tag);
  if (auto* layout = tag.GetComponent<HorizontalLayoutGroup>()) layout->SetChildAlignment(Alignment::MiddleCenter);
  const BlockData* token = BlockManagerData::Instance()->GardenToken.Get();
  row.Picture(token ? token->Icon.Name() : "", 32);
  labels.price = kit::MakeLabel(tag, "Price", kit::Literal(""), Theme::OnWorld(TextRole::Heading, Tone::Picks));
  // Icon and number share the tag, so hiding this one object takes both away.
  labels.priceTag = tag;
  return labels;
}

// The seed menu.

void UISeedInventory::Show(PotGardenObject& pot) {
  currentSelectedPotGarden = pot;
  gardenAreaScript = pot.gardenAreaScript;
  if (!gardenSeeds.empty() || !scrollContent) return;
  for (const auto& ref : BlockManagerData::Instance()->blockDataCollection) {
    const BlockData* seed = ref.Get();
    if (!seed || !seed->IsGardenSeeds) continue;
    // A seed that names no plant gets no row, as there would be nothing to grow from it.
    const BlockData* plant = seed->gardenPlant.Get();
    if (!plant) continue;
    gardenSeeds.push_back(seed);
    auto row = kit::Stack(*scrollContent).Card().Row();
    row.Object().SetName("Seed-" + seed->id);
    row.Picture(seed->Icon.Name());
    row.Picture(plant->Icon.Name());
    auto text = row.Column();
    text.Heading(plant->NameKey());
    text.Caption(kit::Literal(QuorvelNew::UIUtility::SecondsToTimeCharString(
        plant->gardenPlantConfig.TotalTimeSeconds(), false, false, true)));
    // At least one seed is asked for: an amount of 0 in the data becomes 1, while 3 stays 3.
    const int32_t price = std::max(1, seed->amountOfSeedsRequiredToPlant);
    kit::PriceButton& plantButton = row.PriceButton("SEASONAL_GARDEN_EVENT/PLANT", nullptr);
    plantButton.Object().SetName("Plant-" + seed->id);
    // Every row's button keeps one width, so that a long plant name squeezes its own column and not the button.
    kit::Fix(plantButton.Object(), {170, Selectable::MinimumTarget}, {0, 0});
    ItemCostHelper& seeds = ItemCostHelper::On(plantButton);
    seeds.ItemTerm = "SEASONAL_GARDEN_EVENT/PLANT";
    seeds.SetBlock(seed, price);
    // The handler captures the menu and the plant but not the pot. A row built while pot 0 was
    // selected therefore plants in pot 4 once the menu has been opened for pot 4.
    seeds.OnSuccessPurchase += {*this, [this, plant](int32_t) {
                                  if (currentSelectedPotGarden) currentSelectedPotGarden->WhenPlant(*plant);
                                  Hide();
                                }};
    // The menu stays open when the seeds don't suffice, and the garden shows the explanation.
    seeds.OnFailAttemptPurchase += {*this, [this] {
                                      if (gardenAreaScript) {
                                        gardenAreaScript->ShowInfoModal("SEASONAL_GARDEN_EVENT/GARDEN_NO_SEEDS");
                                      }
                                    }};
    seedCosts[seed] = seeds;
  }
}

// The remembered pot and the rows are kept for the next opening.
void UISeedInventory::Hide() { Object().SetActive(false); }

// Takes the seed, unlike PotGardenObject::WhenPlant, which takes the plant that grows from it. It
// only starts the purchase; the planting happens in the success handler registered in Show. Rows
// are found by the block's address, so a copy of the seed would match none.
void UISeedInventory::WhenPlant(const BlockData& seed) {
  // The seeds are paid before anything is planted; short of them, nothing happens but the word why.
  const auto row = seedCosts.find(&seed);
  if (row != seedCosts.end() && row->second && currentSelectedPotGarden) row->second->OnButtonAttemptPurchase();
}

// The names have to match what is asked for later: the scene by its TEMPLATE path, the screens by
// the manager's prefab location followed by their ScreenName. This must run before the season
// screen is first shown.
void RegisterGardenTemplates() {
  Resources::RegisterTemplate(std::string(GardenAreaScript::TEMPLATE), &BuildGarden);
  const std::string at = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(at + UIGardenAreaScreen::ScreenName, &BuildAreaScreen);
  Resources::RegisterTemplate(at + UIGardenEventScreen::ScreenName, &BuildEventScreen);
}
