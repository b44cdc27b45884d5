#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/TextLayout.h"

class Image;

/// The colours of the interface. Screens name a tone, never a colour.
enum class Tone { Ink, Panel, Card, Edge, Text, Muted, Picks, Go, Runic, Warning, Energy };

/// What a text is for; each role has one size and weight.
enum class TextRole {
  /// A popup's or a screen's name.
  Title,
  /// The name of a row or a section.
  Heading,
  /// Sentences.
  Body,
  /// A second line under a heading, such as "+12 pps".
  Caption,
  /// A count or a price on a button or a cell.
  Number,
  /// The one large amount of a screen, such as the player's picks.
  Hero,
};

/// The one place where the interface's look is decided: colours, text styles, sizes and the rounded frames. Sizes are
/// canvas units of a 540-wide portrait screen.
namespace Theme {

Color Of(Tone tone);
/// A darker shade of the tone, for the lip under a button and the track of a bar.
Color Shade(Tone tone, float amount = 0.3f);
/// How far apart two colours stand to the eye: 1 for the same colour, 21 for black on white.
float Contrast(Color a, Color b);
/// The least contrast any text has with what it stands on.
inline constexpr float LeastTextContrast = 4.5f;
/// The tone for text that stands on a face of `background`: dark ink on the bright tones (picks, go, energy, runic,
/// warning), light text on the dark ones.
Tone TextOn(Tone background);
/// `color` as text on `background`: the colour itself when it reads at `LeastTextContrast`, else mixed towards the
/// light text tone just far enough to read, so that a colour that means something (a rarity) keeps its hue.
Color ReadableOn(Color color, Tone background);
/// `text` for something out of reach on a face of `background`: faded towards the face, but only as far as it still
/// reads at `LeastTextContrast`, so that a dimmed word is quieter than its neighbours and never unreadable.
Color Dimmed(Tone text, Tone background);
/// The contrast at which `text` reads inside a group faded to `alpha` over an opaque `backdrop`: the group's
/// `layers` (the faces under the text, from the bottom up) each show through at that opacity over what is below
/// them, and the text over the last. Something out of reach goes quiet by fading, but no further than its words
/// still read at `LeastTextContrast`.
float FadedContrast(Color text, std::initializer_list<Color> layers, Color backdrop, float alpha);
/// A price the player cannot pay yet, on a face of `face`: the warning red, lifted towards the light text just far
/// enough to read at `LeastTextContrast` there. Every price out of reach takes it, whatever it is paid in.
Color Unaffordable(Tone face);
/// The tones that text takes on the interface's own surfaces (ink, panel and card); a quiet button's caption is muted
/// on an edge-coloured face. Each reads at `LeastTextContrast` or better on each of them.
inline constexpr Tone TextTones[] = {Tone::Text,  Tone::Muted,   Tone::Picks, Tone::Go,
                                     Tone::Runic, Tone::Warning, Tone::Energy};
inline constexpr Tone Surfaces[] = {Tone::Ink, Tone::Panel, Tone::Card};

/// Bold for numbers and titles; never smaller than `SmallestText`.
TextStyle Text(TextRole role, Tone tone = Tone::Text);
/// The same, outlined in ink, for text that stands on the world rather than on a panel.
TextStyle OnWorld(TextRole role, Tone tone = Tone::Text);
/// A message that stands over the wall for the player to read as they play (a tutorial's step, a word of cheer): its
/// text, centred, large where it is a title of the moment; and the see-through ink behind it, `MessagePadding` round
/// the text, that keeps it readable over any biome.
TextStyle Message(bool large = false);
Color MessageBackdrop();
inline constexpr int MessagePadding = 12;

inline constexpr float SmallestText = 16;
inline constexpr float Corner = 12;
/// The darker band under a button.
inline constexpr float Lip = 4;
/// Between the parts of a column or row.
inline constexpr float Gap = 10;
/// Inside the edge of a panel or card.
inline constexpr float Inset = 14;
/// Around a popup, from the screen's edge.
inline constexpr float Margin = 24;
inline constexpr float PopupWidth = 500;
inline constexpr float ButtonHeight = 60;
inline constexpr float RowHeight = 92;
inline constexpr float IconSize = 64;
inline constexpr float CellSize = 80;
inline constexpr float BarHeight = 22;
inline constexpr float TabHeight = 52;
inline constexpr float BadgeSize = 22;
inline constexpr float MenuBarHeight = 96;
/// Sideways the menu bar is as tall as its pictures and captions, so that the short column over it gives a page's
/// list the room it spent on the bar's margins; its buttons stay well over the least target.
inline constexpr float LandscapeMenuBarHeight = 72;
constexpr float MenuBarHeightFor(bool landscape) { return landscape ? LandscapeMenuBarHeight : MenuBarHeight; }
inline constexpr float HeaderHeight = 100;
/// Sideways the header is one line over the menus' column, so that a page shows its main button without scrolling.
inline constexpr float LandscapeHeaderHeight = 56;
constexpr float HeaderHeightFor(bool landscape) { return landscape ? LandscapeHeaderHeight : HeaderHeight; }
inline constexpr float FieldHeight = 56;
/// The share of a landscape screen that menus take; the wall stays in play beside them. Turned, canvases scale by the
/// screen's short side, so this column is narrower in units than an upright screen and its screens stretch to fit it.
inline constexpr float LandscapeMenuShare = 0.4f;
/// Upright, the strip under the header is shared: the wall's widgets on the left of this share of the width, the
/// block-sync panel's pull tab on the right of it.
inline constexpr float PullTabLeftShare = 0.55f;

/// A white rounded rectangle to slice and tint: panels, cards, tracks.
SpritePtr Rounded();
/// The same with a darker lip along its bottom edge: buttons.
SpritePtr RoundedWithLip();
/// A rounded outline only, for the ring around something selected.
SpritePtr Ring();
/// A white disc: badges and dots.
SpritePtr Disc();
/// The border of each of those sprites, in sprite pixels (left, bottom, right, top).
Vec4 BorderOf(const SpritePtr& sprite);

/// Gives `image` one of the sprites above, sliced at its border, in `color`.
void Paint(Image& image, const SpritePtr& sprite, Color color);

/// Lets clips animate "alpha" (a canvas group's). Called by whatever builds the first framed screen.
void RegisterAnimatedProperties();

}  // namespace Theme
