/*
 * Drives one cell of icon, count, lock, ring and button, whose parts are built elsewhere and
 * handed over through Wire. Wire has to come first, since the setters use those parts without
 * checking for them. The corner mark and the tag are not among them: each is made the first time
 * it is needed, then hidden and shown again rather than rebuilt.
 */
#include "ui/kit/IconCell.h"

#include "engine/canvas/RectTransform.h"
#include "ui/kit/Parts.h"

namespace kit {

void IconCell::Wire(Image& glow, Image& picture, Label& count, GameObject& lock, Image& ring, Button& button) {
  this->glow = &glow;
  this->picture = &picture;
  this->count = &count;
  this->lock = &lock;
  this->ring = &ring;
  this->button = &button;
  ClickSound(button);
  button.OnClick += Callback<>(this, [this] { OnClick(); });
  lock.SetActive(false);
  ring.Object().SetActive(false);
}

// The id is kept because SetGlow passes it on with the colour, so the picture is set before its
// glow.
void IconCell::SetPicture(std::string_view id) {
  pictureId = id;
  ShowPicture(*picture, id);
}

void IconCell::SetGlow(std::optional<Color> color) { ShowGlow(*glow, pictureId, color); }

// Empty words hide the label and leave its old text in place, unseen.
void IconCell::SetCount(const Words& words) {
  if (!words.IsEmpty()) words.ShowOn(*count);
  count->Object().SetActive(!words.IsEmpty());
}

void IconCell::SetLocked(bool locked) {
  this->locked = locked;
  lock->SetActive(locked);
}

void IconCell::SetSelected(bool selected) {
  this->selected = selected;
  ring->Object().SetActive(selected);
}

// Asking for no mark on a cell that never had one makes nothing.
void IconCell::SetMark(Mark to) {
  mark = to;
  if (to != Mark::None && !corner) {
    // Over the picture's top right corner, where a cell's picture leaves the most room, and inside the card.
    Image& made = MakePicture(Object(), {});
    made.Object().SetName("Mark");
    made.SetRaycastTarget(false);
    RectOf(made.Object())
        .Place(Vec2(1, 1), Vec2(Theme::BadgeSize + 4),
               Vec2(-(Theme::BadgeSize + 4) / 2 - 3, -(Theme::BadgeSize + 4) / 2 - 3));
    corner = made;
  }
  if (corner) {
    ShowPicture(*corner, to == Mark::Done ? "ui/check" : to == Mark::Later ? "ui/lock" : "");
    corner->Object().SetActive(to != Mark::None);
  }
  // This runs for each mark, so it replaces whatever an earlier SetQuiet chose: going from Done to
  // Later or None brings the picture back to full opacity.
  SetQuiet(to == Mark::Done);
}

// Only the alpha changes, so the picture keeps its tint.
void IconCell::SetQuiet(bool to) {
  quiet = to;
  constexpr float QUIET_ALPHA = 0.4f;
  picture->SetColor(picture->GetColor().WithAlpha(to ? QUIET_ALPHA : 1.0f));
}

// Empty words hide the tag but keep its parts for the next call; on a cell without one they do
// nothing.
void IconCell::SetTag(const Words& words, Tone tone) {
  if (words.IsEmpty()) {
    if (tagBack) tagBack->Object().SetActive(false);
    return;
  }
  if (!tagBack) {
    // A tab that stands a little above the card's top edge, so that it reads as a word about the card and keeps
    // clear of the picture; the gap between rows of cells leaves it room.
    constexpr float HEIGHT = 24;
    GameObject& back = MakePart(Object(), "Tag");
    RectOf(back).SetAnchors(Vec2(0, 1), Vec2(1, 1));
    RectOf(back).SetPivot(Vec2(0.5f, 1));
    RectOf(back).SetSizeDelta({-8, HEIGHT});
    RectOf(back).SetAnchoredPosition({0, TAG_ABOVE});
    Image& image = back.AddComponent<Image>();
    image.SetRaycastTarget(false);
    tagBack = image;
    GameObject& text = MakePart(back, "Word");
    RectOf(text).Fill();
    Label& label = text.AddComponent<Label>();
    TextStyle style = Theme::Text(TextRole::Caption, Tone::Ink);
    style.weight = FontWeight::Bold;
    style.align = TextAlign::Center;
    style.anchor = TextAnchor::Middle;
    style.wrap = false;
    label.SetStyle(style);
    label.SetRaycastTarget(false);
    tag = label;
  }
  Theme::Paint(*tagBack, Theme::Rounded(), Theme::Of(tone));
  // Starting from the label's present style keeps the weight, alignment and wrapping set when it
  // was made; only the colour follows the tone, which may differ from call to call.
  TextStyle style = tag->Style();
  style.color = Theme::Of(tone == Tone::Picks || tone == Tone::Go || tone == Tone::Energy ? Tone::Ink : Tone::Text);
  tag->SetStyle(style);
  words.ShowOn(*tag);
  tagBack->Object().SetActive(true);
}

// Null both before the first tag and while it is hidden, so a caller never reads words left from
// an earlier one.
const Label* IconCell::Tag() const { return tagBack && tagBack->Object().ActiveSelf() ? tag.Get() : nullptr; }

}  // namespace kit
