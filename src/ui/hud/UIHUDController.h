#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class BlockData;
class SaveData;
class Image;
class Label;
class UIScreen;
enum class Record : int32_t;

/// The outline that marks the bar button of the open menu. The hero's button also wears the pictures of the shield
/// look the player chose (`GameManagerData::hudShieldIconConfigs`), the subscriber's one while the runic subscription
/// runs.
class HUDButtonHighlight : public Component {
 public:
  Ref<GameObject> outlineRoot;
  Ref<Image> buttonImage;
  /// The button takes part in the shield looks.
  bool hasEliteSprites = false;

  /// The button's page is the one open.
  bool HighlightOn() const { return highlightOn; }
  /// Nothing in the game calls it yet.
  bool UseEliteSprites() const { return useEliteSprites; }
  /// Shows or hides the outline; nothing when it already is as asked.
  void SetHighlight(bool turnOn);
  /// Puts the picture of the chosen shield look on the button; without a row for that look the picture stays.
  void UpdateShieldState();
  /// Follows the subscription: the look in force, then the highlight again with it.
  void UpdateEliteSpriteStatus();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool highlightOn = false;
  bool useEliteSprites = false;
};

/// The bar of the main view: the six menu buttons, the runic counter that opens the offers, the outline on the open
/// menu's button, and the mask through which tutorials switch buttons off. One a scene.
class UIHUDController : public Component {
 public:
  /// Sideways, opens the items when nothing fills the menus' share (or the menu set aside for a fight, see
  /// `SetAsideMenu`); never during a boss fight, whose card fills it. Upright again, the items that only the turn
  /// opened close while they are still on top, so the wall shows.
  void LandscapeStartScreenCheck();
  /// Sideways, remembers the menu that fills the menus' share as something (a boss fight) takes the share: when the
  /// share is next filled, it is that menu that comes back, on the tab it was on, not the items.
  void SetAsideMenu();
  /// A set bit disables that button: its picture is tinted and, for the six menus, its tap does nothing.
  enum MenuButtonDisabledState : int32_t {
    None = 0,
    Inventory = 1,
    Store = 2,
    Player = 4,
    Chest = 8,
    Biome = 16,
    Settings = 32,
    SpecialOffer = 64,
    All = 127,
  };

  /// The sorting order of the bar's canvas: above the menus, below the popups, whose shade dims it with the rest of the
  /// screen while taps cannot reach it.
  static constexpr int CanvasOrder = 15;
  /// The template that the main scene instantiates.
  static inline const std::string TEMPLATE = "UI/HUD";
  /// The offers page that the runic counter opens.
  static inline const std::string OffersScreen = "UIStoreScreen";

  static inline Ref<UIHUDController> Instance;

  Color DisabledButtonColor;
  /// In bit order of the mask: inventory, store, player, chest, biome, settings, offers. Image i is tinted while bit
  /// i is set.
  std::vector<Ref<Image>> buttonImages;
  /// The six menus' captions, in the same order; a disabled menu's caption fades as a shut tab's does.
  std::vector<Ref<Label>> buttonCaptions;
  Ref<HUDButtonHighlight> inventoryHighlight, storeHighlight, playerHighlight, chestHightlight, mapHighlight,
      settingsHighlight;
  Ref<Label> runicText;
  /// The marks on the items, map and chests buttons: a pickaxe can be upgraded now, a biome unlocked or a prestige
  /// paid, a chest opened.
  Ref<GameObject> inventoryPipRoot, biomePipRoot, chestPipRoot;

  /// The beast's start and end. The template wires them to the banner over the wall that tells every tap wins.
  Event<> WhenTheBeastActivated, WhenTheBeastEnd;
  Ref<GameObject> beastBanner;
  /// Between the two events.
  bool beastLoose = false;
  void LooseBeast();
  void TameBeast();
  /// Shows the banner while the beast is loose and the wall in view, over the wall whichever way the phone is held.
  void PlaceBeastBanner();

  void ToggleInventory();
  void ToggleStore();
  void ToggleEquip();
  void ToggleChest();
  void ToggleBiome();
  /// Counts every opening and closing of the settings in the lifetime records.
  void ToggleSettings();
  /// Opens the offers whatever the mask says.
  void ToggleSpecialOffers();
  /// Opens the reward inbox, from the header's mailbox; the mask has no bit for it.
  static void OpenInbox();
  /// Opens a menu, or closes it again in portrait; in landscape an open menu stays open.
  void ToggleScreen(const std::string& screen);
  /// Brings a menu in front, from elsewhere on the screen than its bar button: the pages in a menu's place go, and
  /// the menu opens, or stays open without closing as a second tap on its button would upright.
  void ShowMenu(const std::string& screen);
  /// Takes the menus back to where they start, after a new pickaxe was bought or given, to be seen spinning in on the
  /// wall: upright the screens go back to the wall alone; sideways, where a menu always stands beside the wall, the
  /// items take the place of the menu in front. A fight keeps its card there.
  void MenusBackToTheirStart();

  MenuButtonDisabledState ButtonStates() const { return buttonStates; }
  void SetButtonStatus(MenuButtonDisabledState state);
  void ClearButtonState(MenuButtonDisabledState bits);
  void ClearAllButtonStates();
  void SetButtonBit(MenuButtonDisabledState bits, bool set);
  /// Every bit of `bits` is set; so `None` always is.
  bool IsMenuDisabled(MenuButtonDisabledState bits) const;
  /// `button` is one of the menu bar's, and the mask leaves its menu on.
  bool LeavesOn(const GameObject& button) const;
  /// The mask leaves on the bar's menu that is the screen named `screen`; false for a screen the bar does not open.
  bool LeavesMenuOn(std::string_view screen) const;

  /// Recomputes the items and map marks.
  void UpdateBlockCallsToAction();
  /// While one is held, the items and map marks are worked out once, when the last goes, rather than for each change
  /// that moves them: a payout of many kinds of block, or of a week's crafts, looks at the pickaxes once.
  class OneLookAtTheMarks {
   public:
    OneLookAtTheMarks();
    ~OneLookAtTheMarks();
    OneLookAtTheMarks(const OneLookAtTheMarks&) = delete;
    OneLookAtTheMarks& operator=(const OneLookAtTheMarks&) = delete;
  };
  /// Recomputes the chests mark.
  void UpdateChestCallToAction();
  /// The next biome yields blocks, has a price, and the inventory holds that price at the current prestige level.
  static bool CanUnlockNewBiome();

  /// The names that move the outline: the six menus, the empty name, and "Main" in portrait only.
  static bool isPrimaryScreen(std::string_view screen);
  /// Nothing covers the wall: the main view is in front, or in landscape a page that stands in the menus' share
  /// beside the wall (a menu, or a page such as the offers laid out there). What floats over the wall hides while this
  /// is false.
  static bool WallInView();
  /// Builds the bar under `root`.
  static void Build(GameObject& root);
  static void RegisterTemplates();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  /// Keeps taps off the whole HUD while a modal screen is active.
  void BlockTapsUnderModal();
  void OnDestroy() override;

 private:
  Routine SubscribeNextFrame();
  Routine OpenInventoryAtEndOfFrame();
  void UpdateHighlights(std::string screen, bool isModal);
  /// Some screen in the stack fills the menus' share: a menu, the offers or a page opened from a menu.
  static bool MenuShareFilled();
  /// Takes away every menu and every page standing in a menu's place but `keep`, so that the menu chosen is the one
  /// seen.
  static void ClearMenusPlace(const UIScreen* keep);
  void Recolour();
  void Toggle(MenuButtonDisabledState bit, const std::string& screen);
  /// A tap on a disabled menu says what opens it rather than doing nothing.
  void SayWhyShut(MenuButtonDisabledState bit);
  /// Subscribes the marks to what moves them; each handler is removed first, so it is held once.
  void SubscribeCallsToAction();
  void UnsubscribeCallsToAction();
  void LoadCompleted();
  Routine DelayedUpdate();
  void BlockAdded(const BlockData& block, int64_t count);
  void RecordChanged(Record record);
  /// Some pickaxe that the player may level now is paid for in blocks they hold; only those paid for in `block` when
  /// given.
  static bool AnyPickaxeUpgradable(const BlockData* block = nullptr);
  /// Shows the items mark as last worked out, and works out the map mark again.
  void ShowBlockCallsToAction();

  /// The marks read the controllers, which were built over this save.
  bool ReadsTheSaveItWasBuiltOver() const;

  MenuButtonDisabledState buttonStates = None;
  /// The save the main scene's controllers were built over; a reset or load replaces it before the scene reloads,
  /// and until then their records are gone.
  const SaveData* marksSave = nullptr;
  /// The save this scene was built over; only the next scene's bar follows a save that replaced it.
  const SaveData* sceneSave = nullptr;
  int32_t shownRunic = -1;
  /// What the items mark last found, and whether it has looked at every pickaxe since the save was built over.
  bool pickaxeUpgradable = false, pickaxesLookedAt = false;
  /// How many `OneLookAtTheMarks` are held; and what they put off: the blocks added, and a look at every pickaxe.
  static inline int lookHolders = 0;
  std::vector<const BlockData*> blocksAddedMeanwhile;
  bool wholeLookMeanwhile = false;
  /// Works out what was put off while the marks were held.
  void LookAtTheMarksPutOff();
  /// The items opened because the screen turned sideways, until the player opens a menu.
  Ref<UIScreen> openedByTurn;
  /// The menu `SetAsideMenu` remembered; none once it is back.
  std::string setAside;
};
