#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Words.h"

class Button;
class ColorPicker;
class GameObject;
class Image;
class InputField;
class Label;
class Slider;
class UIScrollSlider;
class UIGridLayout;
class UITextCountdownHelper;

namespace kit {

class Badge;
class Bar;
class IconCell;
class ListRow;
class PriceButton;
class ProgressLine;
class Switch;
class TabStrip;

/// Builds the parts of a screen one after another down a column or along a row, each sized from the theme. A stack is
/// a light handle on its object; copy it freely.
///
///     auto body = kit::Column(popup.Body());
///     body.Heading("SHOP/Daily");
///     auto buttons = body.Row();
///     buttons.Button("COMMON/Cancel", {this, &UIShop::Cancel});
class Stack {
 public:
  explicit Stack(GameObject& object) : object(&object) {}
  GameObject& Object() const { return *object; }

  // Texts, each bound to a term unless given as a `Literal`.
  ::Label& Title(const Words& words, Tone tone = Tone::Picks);
  ::Label& Heading(const Words& words, Tone tone = Tone::Text);
  ::Label& Body(const Words& words, Tone tone = Tone::Muted);
  ::Label& Caption(const Words& words, Tone tone = Tone::Muted);
  /// A large amount, such as a reward.
  ::Label& Amount(const Words& words, Tone tone = Tone::Text);
  ::Label& Text(const Words& words, TextRole role, Tone tone);

  /// A rounded button of one tone with a lip, a caption and optionally a picture before it.
  ::Button& Button(const Words& caption, Callback<> onClick, Tone tone = Tone::Go, std::string_view picture = {});
  /// A button for a narrow place: its picture over its caption, on one line at a size that still reads, so that it
  /// asks only for its caption's width beside the texts of a header.
  ::Button& StackedButton(const Words& caption, Callback<> onClick, std::string_view picture, Tone tone = Tone::Card);
  /// One of a row of buttons of which one is chosen, such as how many a tap buys or a level of detail: a button's
  /// face in the edge tone, which stands out from the card or panel behind it as one to press. `MarkChosen` lights
  /// the chosen one.
  ::Button& Choice(const Words& caption, Callback<> onClick);
  /// A button that shows what something costs, green only while it can be paid.
  kit::PriceButton& PriceButton(const Words& caption, Callback<> onClick);
  kit::Bar& Bar(Tone tone);
  /// A bar with its count beside it, taking the width of the stack: the way any progress in a row is shown.
  kit::ProgressLine& Progress(Tone tone);
  /// A settings line: the caption and a box that is lit while the setting holds. The whole line takes the tap, and
  /// `onClick` runs on each.
  kit::Switch& Switch(const Words& caption, Callback<> onClick);
  /// A track the player drags along, 0 at the left to 1 at the right, filled in `tone` up to the value.
  ::Slider& Slider(Callback<float> onChanged, Tone tone = Tone::Energy);
  /// A square of shades beside a strip of hues, and below them the colour with its text field.
  ::ColorPicker& ColorPicker();
  kit::Badge& Badge();
  kit::IconCell& IconCell(std::string_view picture);
  kit::ListRow& ListRow(std::string_view picture, const Words& title, const Words& subtitle);
  /// A list row whose subtitle is a description of a few lines: it runs across the row under the picture, the title
  /// and the trailing control, rather than down the narrow column between them.
  kit::ListRow& DescribedRow(std::string_view picture, const Words& title, const Words& description);
  kit::TabStrip& TabStrip(const std::vector<Words>& tabs);
  ::InputField& Field(const Words& placeholder, bool password = false);
  ::Image& Picture(std::string_view picture, float size = Theme::IconSize);

  /// A line that counts down: `lead` ("Ends in") and the time left beside it, in letters ("3h 5m 12s"), once a second.
  /// The screen sets the goal.
  UITextCountdownHelper& Countdown(const Words& lead, Tone tone = Tone::Muted);

  /// What an empty list shows instead: how to fill it.
  ::Label& EmptyNote(const Words& howToFill);
  /// What stands in for something locked: what unlocks it.
  ::Label& LockedNote(const Words& whatUnlocks);
  /// What stands in for something the online services are fetching: `waiting` while they can be reached, and
  /// `unreachable` (that it needs a connection) when they cannot or no answer comes (`ServiceWait`).
  ::Label& WaitNote(const Words& waiting, const Words& unreachable);

  /// A row inside this stack; its parts share its width.
  Stack Row();
  /// A column inside this stack.
  Stack Column();
  /// A card: a rounded box of the card tone holding a column.
  Stack Card();
  /// A row of fixed cells that wraps onto further lines, such as rewards or an inventory.
  Stack Grid(float cellSize = Theme::CellSize);
  /// Rows of cells that stay balanced: cells go in with `UIGridLayout::AddObject`, `perLine` a row, and cells that
  /// would need exactly two rows are split evenly between them, so that no cell is left alone on the second. Cells may
  /// be made anywhere; the grid moves them into its rows.
  UIGridLayout& BalancedGrid(int rows, int perLine);
  /// Balanced rows of cells of one size that take as many cells a row as the width allows, fitted again whenever the
  /// width changes. Cells go into slots made by `GridSlot`, in the order they are to show.
  UIGridLayout& FittedGrid(Vec2 cellSize = {Theme::CellSize, Theme::CellSize + 16});
  /// A column that scrolls, taking all the height that is left. Where too little is left for it, the parts above it
  /// fold into its top and the whole column scrolls.
  Stack Scroll();
  /// A column that scrolls as `Scroll` does, but no taller than its rows: what is built after it in this stack (a
  /// page's button) stands just under the last row, and stays in sight where the room is short.
  Stack FittedScroll();
  /// On a stack made by `Scroll`: a thin slider down its right edge that shows and moves its position. The screen
  /// that owns the list activates it.
  UIScrollSlider& ScrollSlider() const;
  /// Keeps `units` free inside the stack's edges.
  Stack& Pad(float units);
  /// Keeps a card's inset inside its left and right edges, where a card's words must never reach, and `ends` above
  /// and below: a small card over the wall may keep less there to stay low, but not at its sides.
  Stack& PadAsCard(float ends = Theme::Inset);
  /// Empty room: `size` units, or with none a share of whatever is left over.
  void Space(float size = -1);

 private:
  GameObject& Part(std::string_view name) const;

  GameObject* object;
};

/// The thin slider down the right edge of a scrolling part, `width` across, with its handle.
struct EdgeSliderParts {
  ::Slider& slider;
  ::Image& handle;
};
EdgeSliderParts EdgeSlider(GameObject& scrollPart, float width);
class OverflowSlider;
/// Gives the scrolling part of a list (one with a `ScrollView`, its rows in its content) the thin slider that shows
/// while the rows run past the view. Every list made by `Stack::Scroll` has one.
OverflowSlider& AddOverflowSlider(GameObject& scrollPart);

/// A column filling `object`, with the theme's gaps.
Stack Column(GameObject& object);
/// A row filling `object`.
Stack Row(GameObject& object);

/// The canvas that screens are built on: scaled from a 540x960 portrait screen by its short side, so that a text is as
/// tall on a screen turned sideways as upright.
GameObject& MakeCanvas(std::string_view name, int order = 0);
/// A panel over the part of the canvas where menus go (all of it in portrait, the left share in landscape), holding a
/// column.
Stack MenuArea(GameObject& canvas);
/// Keeps a menu page's window between the header above it and the menu bar below it, which stay in sight.
void BetweenBars(GameObject& window);

/// Lights a button made by `Stack::Button` in its tone while what it does can be paid for, and sets it in the card
/// tone with a muted caption while not, as a price button does.
void ShowPayable(::Button& button, bool payable, Tone tone = Tone::Go);

/// Lights a button made by `Stack::Choice` in the picks tone, as a current tab is, while it is the chosen one of its
/// row, and gives it the edge tone's face again while not.
void MarkChosen(::Button& choice, bool chosen);

/// Adds one more row, hidden until cells reach it, to a grid made by `Stack::BalancedGrid` or `Stack::FittedGrid`.
void AddBalancedRow(UIGridLayout& grid);
/// A slot of a fitted grid's cell size, registered after the grid's other cells, for one cell to be made in. The grid
/// moves the slot between its rows and names it by its place, so the cell inside keeps its own name.
Stack GridSlot(UIGridLayout& grid);

}  // namespace kit
