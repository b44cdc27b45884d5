#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "ui/kit/Words.h"

/// The small steps that the kit's builders share. Screens use the builders instead.
namespace kit {

/// A child object with a rectangle.
GameObject& MakePart(GameObject& parent, std::string name);
/// A child label that asks for the room its text needs.
Label& MakeLabel(GameObject& parent, std::string name, const Words& words, const TextStyle& style);
/// A child image of an art picture, kept in proportion; none shows nothing until a picture is set.
Image& MakePicture(GameObject& parent, std::string_view picture);
/// A hidden child image for a glow: made just before the picture it goes round, so that it is drawn under it, and
/// placed over the same square with its pivot at the centre.
Image& MakeGlow(GameObject& parent);
/// Shows `glow` as a band of `color` round `picture`, where a square picture rectangle shows it; none hides the glow.
void ShowGlow(Image& glow, std::string_view picture, std::optional<Color> color);
/// Tells the parent's layout the object's preferred size (a negative side has no opinion) and its share of spare room.
void Fix(GameObject& object, Vec2 preferred, Vec2 flexible);
/// The sprite of a picture, or none for an empty id.
SpritePtr PictureOf(std::string_view picture);
/// Puts a picture on `image`: none hides it, and one set where none was shows again (a tint the screen gave stays).
void ShowPicture(Image& image, std::string_view picture);
/// The click of every button.
void PlayClick();
/// Gives `button` the click: a sound behaviour on its object that its taps play.
void ClickSound(Button& button);
/// Makes a kit button show its picture alone, as a thumb's square round it: the caption would only widen it.
void PictureAlone(Button& button);
/// A small round button with a question mark, the size of a thumb, that explains what stands beside it.
Button& MakeInfoButton(GameObject& parent, Callback<> onClick);

}  // namespace kit
