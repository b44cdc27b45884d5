/*
 * Builds the bottom row of menu buttons and keeps its ring and height right. BuildMenuBar makes
 * each button's objects and hands them to AddEntry, whose call order gives the buttons their
 * numbers. A tap only raises OnPicked with that number; the ring moves when SetCurrent is called.
 * Fit is asked every frame but does its work only at the start and when the screen has turned.
 */
#include "ui/kit/MenuBar.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Layout.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"

namespace kit {

namespace {
constexpr float MENU_PICTURE = 44;
/// The bar's margins over and under its buttons, upright and sideways.
constexpr int BAR_ENDS = 8, LANDSCAPE_BAR_ENDS = 3;
}  // namespace

std::vector<MenuEntry> MainMenus() {
  return {
      {"ItemsButton", "ui/items", "UI/Items"}, {"StoreButton", "ui/store", "UI/Store"},
      {"HeroButton", "ui/hero", "UI/Hero"},    {"ChestsButton", "ui/chests", "UI/Chests"},
      {"MapButton", "ui/map", "UI/Map"},       {"MoreButton", "ui/more", "UI/More"},
  };
}

void MenuBar::AddEntry(Button& button, Image& ring, Badge& badge) {
  const int index = Count();
  entries.push_back({&button, &ring, &badge});
  ClickSound(button);
  // The index is copied into the callback, so it stays this button's place in `entries`; nothing
  // here removes or reorders them.
  button.OnClick += Callback<>(this, [this, index] { OnPicked(index); });
  // `current` starts at -1, so a fresh bar shows no ring.
  ring.Object().SetActive(index == current);
}

void MenuBar::Fit() {
  const Vec2 screen = Canvases::ScreenSize();
  const int wide = screen.x > screen.y ? 1 : 0;
  // `fitted` starts at -1, which is neither 0 nor 1, so the first call lays the bar out. A square
  // screen counts as upright.
  if (wide == fitted) return;
  fitted = wide;
  const bool landscape = wide != 0;
  Fix(Object(), {-1, Theme::MenuBarHeightFor(landscape)}, {1, 0});
  if (auto* row = Object().GetComponent<HorizontalLayoutGroup>()) {
    const int ends = landscape ? LANDSCAPE_BAR_ENDS : BAR_ENDS;
    Padding padding = row->GetPadding();
    // Only the ends change; the side margins set at building stay.
    padding.top = padding.bottom = ends;
    row->SetPadding(padding);
  }
  Layout::MarkDirty(RectOf(Object()));
}

void MenuBar::SetCurrent(int button) {
  current = button;
  // A number that matches no button, such as -1, hides every ring.
  for (int index = 0; index < Count(); ++index) entries[index].ring->Object().SetActive(index == current);
}

MenuBar& BuildMenuBar(GameObject& parent, const std::vector<MenuEntry>& entries) {
  GameObject& part = MakePart(parent, "MenuBar");
  Fix(part, {-1, Theme::MenuBarHeight}, {1, 0});
  part.AddComponent<Image>().SetColor(Theme::Of(Tone::Ink));
  auto& row = part.AddComponent<HorizontalLayoutGroup>();
  row.SetPadding({.left = 6, .right = 6, .top = BAR_ENDS, .bottom = BAR_ENDS});
  row.SetSpacing(4);
  row.SetChildForceExpand(true, true);
  auto& bar = part.AddComponent<MenuBar>();
  for (const MenuEntry& entry : entries) {
    GameObject& button = MakePart(part, entry.name);
    // Nothing to see, yet it takes the taps across the whole button.
    button.AddComponent<UITouchable>();
    auto& column = button.AddComponent<VerticalLayoutGroup>();
    column.SetChildAlignment(Alignment::MiddleCenter);
    column.SetChildForceExpand(false, false);
    column.SetSpacing(2);
    Image& picture = MakePicture(button, entry.picture);
    Fix(picture.Object(), Vec2(MENU_PICTURE), {0, 0});
    // A caption is one word: in a narrow landscape bar it may reach past its button, but never breaks inside itself.
    TextStyle captionStyle = Theme::Text(TextRole::Caption, Tone::Muted);
    captionStyle.wrap = false;
    MakeLabel(button, "Caption", entry.caption, captionStyle);
    GameObject& ringObject = MakePart(button, "Ring");
    // Kept out of the column, or the ring would be stacked under the caption as a third line; Fill
    // then spreads it over the whole button.
    ringObject.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    RectOf(ringObject).Fill();
    Image& ring = ringObject.AddComponent<Image>();
    Theme::Paint(ring, Theme::Ring(), Theme::Of(Tone::Picks));
    ring.SetRaycastTarget(false);
    // The dot sits on its picture's corner, whatever room the bar gives the button around it.
    Badge& badge = AddBadge(picture.Object());
    RectOf(badge.Object()).SetAnchoredPosition({-2, -2});
    bar.AddEntry(button.AddComponent<Button>(), ring, badge);
  }
  return bar;
}

}  // namespace kit
