#include "ui/ScreenTemplates.h"

#include <map>
#include <utility>

#include "engine/canvas/Layout.h"
#include "engine/scene/Resources.h"
#include "game/SceneController.h"
#include "ui/UIInventoryTab.h"
#include "ui/UIPlayerEquipMenuScreen.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/about/TextAssets.h"
#include "ui/about/UIAboutScreen.h"
#include "ui/changelog/UIChangelogScreen.h"
#include "ui/gates/UIAgeGate.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/Framed.h"
#include "ui/kit/MenuBar.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Stack.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"
#include "ui/popups/UILoadingTakeover.h"
#include "ui/popups/UITextInfoModal.h"
#include "ui/settings/UISettingsScreen.h"
#include "ui/social/UISocialTab.h"

namespace {

/// One tab of a menu: its caption, and either what builds its panel or what its empty panel tells the player until
/// the feature fills it.
struct TabSpec {
  std::string caption;
  std::string emptyNote;
  void (*build)(GameObject& panel) = nullptr;
};

struct MenuSpec {
  std::string name;
  std::string title;
  /// None: the menu is one page, which shows `emptyNote`.
  std::vector<TabSpec> tabs;
  std::string emptyNote;
  /// Makes the menu's window, for a menu whose window does more than turn tabs.
  UITabbedWindow& (*makeWindow)(GameObject& root, const kit::Words& title) = &kit::Page<UITabbedWindow>;
};

/// The builders of tabs that a feature fills, by menu and tab.
std::map<std::pair<std::string, size_t>, std::function<void(GameObject&)>>& TabContents() {
  static std::map<std::pair<std::string, size_t>, std::function<void(GameObject&)>> contents;
  return contents;
}

const std::vector<MenuSpec>& Menus() {
  static const std::vector<MenuSpec> menus = {
      {"InventoryMenu",
       "MENUS/Items",
       {{"MENUS/Blocks", "MENUS/BlocksEmpty"},
        {"MENUS/Pickaxes", "MENUS/PickaxesEmpty"},
        {"MENUS/Gear", "MENUS/GearEmpty"},
        {"MENUS/Furnace", "MENUS/FurnaceEmpty"},
        {"FURNACE/blastfurnace", "MENUS/FurnaceEmpty"}},
       "",
       [](GameObject& root, const kit::Words& title) -> UITabbedWindow& {
         return kit::Page<UIInventoryTab>(root, title);
       }},
      {"StoreScreen",
       "MENUS/Store",
       {{"MENUS/Gear", "MENUS/StoreGearEmpty"}, {"MENUS/Pickaxes", "MENUS/StorePickaxesEmpty"}}},
      {"PlayerEquipMenu",
       "MENUS/Hero",
       {{"MENUS/Abilities", "MENUS/AbilitiesEmpty"},
        {"MENUS/Skills", "MENUS/SkillsEmpty"},
        {"MENUS/Artifacts", "MENUS/ArtifactsEmpty"},
        {"MENUS/RunicMachine", "MENUS/RunicMachineEmpty"}},
       "",
       [](GameObject& root, const kit::Words& title) -> UITabbedWindow& {
         return kit::Page<UIPlayerEquipMenuScreen>(root, title);
       }},
      {"ChestScreen", "MENUS/Chests", {}, "MENUS/ChestsEmpty"},
      {"BiomeScreen",
       "MENUS/Map",
       {{"MENUS/Biomes", "MENUS/BiomesEmpty"},
        {"MENUS/Quests", "MENUS/QuestsEmpty"},
        {"MENUS/Prestige", "MENUS/PrestigeEmpty"},
        {"MENUS/Ascension", "MENUS/AscensionEmpty"}}},
      {"SocialScreen",
       "MENUS/More",
       {{"MENUS/Social", "", BuildSocialTab},
        {"MENUS/Statistics", "MENUS/StatisticsEmpty"},
        {"MENUS/Settings", "", BuildSettingsPanel}}},
  };
  return menus;
}

/// A menu fills the menu area above the bar, so the bar stays in reach.
void BuildMenu(GameObject& root, const MenuSpec& menuSpec) {
  UITabbedWindow& window = menuSpec.makeWindow(root, menuSpec.title);
  window.isPersistent = true;
  window.canvasLayer = UIScreenManager::ScreenLayer::MainGUILayer;
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::FocusRing::AddTo(root);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(window.Body());
  if (menuSpec.tabs.empty()) {
    // A menu of one page takes the content registered as its tab 0.
    const auto content = TabContents().find({menuSpec.name, 0});
    if (content != TabContents().end()) {
      content->second(body.Object());
    } else {
      body.EmptyNote(menuSpec.emptyNote);
    }
    return;
  }
  std::vector<kit::Words> captions;
  for (const TabSpec& tab : menuSpec.tabs) captions.emplace_back(tab.caption);
  kit::TabStrip& strip = body.TabStrip(captions);
  std::vector<GameObject*> panels;
  for (size_t index = 0; index < menuSpec.tabs.size(); ++index) {
    auto panel = body.Column();
    panel.Object().SetName("Tab" + std::to_string(index) + "Panel");
    // A feature's registered content first, then what the menu itself builds, else a note on how it will fill.
    const auto content = TabContents().find({menuSpec.name, index});
    if (content != TabContents().end()) {
      content->second(panel.Object());
    } else if (menuSpec.tabs[index].build) {
      menuSpec.tabs[index].build(panel.Object());
    } else {
      panel.EmptyNote(menuSpec.tabs[index].emptyNote);
    }
    panels.push_back(&panel.Object());
  }
  // The window turns its tabs on the swipes the screen manager hands it, which are held off during the map's
  // tutorial and while a message flies; the strip hearing them too would turn two tabs a swipe.
  strip.IgnoreSwipes();
  window.Wire(strip, panels);
}

}  // namespace

const std::vector<std::string>& MainMenuScreens() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const MenuSpec& menu : Menus()) list.push_back(menu.name);
    return list;
  }();
  return names;
}

void RegisterScreenTemplates() {
  const std::string& folder = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(folder + UISimplePopup::DefaultScreen, BuildSimplePopup);
  UITextInfoModal::RegisterTemplates();
  UILoadingTakeover::RegisterTemplate();
  UIAgeGate::RegisterTemplate();
  TextAssets::Register();
  UIAboutScreen::RegisterTemplate();
  UIFAQScreen::RegisterTemplate();
  UIChangelogScreen::RegisterTemplate();
  VersionNews::RegisterTemplate();
  for (const MenuSpec& menu : Menus()) {
    Resources::RegisterTemplate(folder + menu.name, [&menu](GameObject& root) { BuildMenu(root, menu); });
  }
}

void RegisterTabContent(const std::string& screenName, size_t tab, std::function<void(GameObject& panel)> build) {
  TabContents()[{screenName, tab}] = std::move(build);
}
