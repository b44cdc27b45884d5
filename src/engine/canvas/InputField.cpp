/*
 * Edits one line of UTF-8 text from the keyboard while the field holds the focus, which a single
 * shared reference grants to one field at a time. Limits and the caret count code points, and are
 * turned into byte offsets just before the string is cut or filled. Each edit goes through
 * `Changed`, which redraws the label and then tells listeners; the caret is placed from what the
 * label shows.
 */
#include "engine/canvas/InputField.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace {

/// Half of the caret's blink, in real seconds.
constexpr double BLINK_SECONDS = 0.5;

Ref<InputField>& FocusedField() {
  static Ref<InputField> focused;
  return focused;
}

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

/// The byte where the `index`th code point begins, or the size after the last.
size_t ByteOf(const std::string& text, int index) {
  size_t at = 0;
  for (int seen = 0; at < text.size() && seen < index; ++seen) {
    ++at;
    while (at < text.size() && IsContinuation(text[at])) ++at;
  }
  return at;
}

int CodePoints(std::string_view text) {
  int count = 0;
  for (const char byte : text) count += IsContinuation(byte) ? 0 : 1;
  return count;
}

/// The typed text without control characters, which keys stand for instead.
std::string Printable(std::string_view typed) {
  std::string kept;
  for (const char byte : typed) {
    if (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f) kept += byte;
  }
  return kept;
}

}  // namespace

// Puts the caret at the end and does not raise `OnChanged`, unlike typing.
void InputField::SetText(std::string text) {
  this->text = Printable(text);
  if (limit > 0 && Length() > limit) this->text.resize(ByteOf(this->text, limit));
  caret = Length();
  ShowText();
}

void InputField::SetCharacterLimit(int characters) {
  // Zero means no limit, and negative values become zero. Setting the text again trims it to the
  // new limit.
  limit = std::max(0, characters);
  SetText(text);
}

void InputField::SetPassword(bool on) {
  password = on;
  ShowText();
}

bool InputField::IsFocused() const { return FocusedField() == this; }

InputField* InputField::Focused() { return FocusedField().Get(); }

void InputField::Focus() {
  if (IsFocused() || !IsInteractable()) return;
  // The other field must let go first: `Blur` does nothing once the focus has moved on.
  if (InputField* other = Focused()) other->Blur();
  FocusedField() = this;
  caret = Length();
  blink = 0;
  PlaceCaret();
}

void InputField::Blur() {
  if (!IsFocused()) return;
  FocusedField() = nullptr;
  PlaceCaret();
}

void InputField::SetParts(Label& shown, Label& placeholder, RectTransform& caret) {
  this->shown = &shown;
  this->placeholder = &placeholder;
  caretRect = &caret;
  ShowText();
}

void InputField::OnPointerClick(PointerEvent&) { Focus(); }

void InputField::Update() {
  if (!IsFocused()) return;
  // A press anywhere but on this field lets go of it.
  if (Input::WasPointerPressed() && Pointers::PressTarget(Input::PointerPosition()) != &Object()) {
    Blur();
    return;
  }
  HearKeys();
}

void InputField::HearKeys() {
  if (Input::WasKeyPressed("back")) {
    Blur();
    return;
  }
  if (!Input::Text().empty()) Type(Input::Text());
  if (Input::WasKeyPressed("backspace") && caret > 0) Erase(caret - 1, caret);
  if (Input::WasKeyPressed("delete") && caret < Length()) Erase(caret, caret + 1);
  const int before = caret;
  if (Input::WasKeyPressed("left")) caret = std::max(0, caret - 1);
  if (Input::WasKeyPressed("right")) caret = std::min(Length(), caret + 1);
  if (Input::WasKeyPressed("home")) caret = 0;
  if (Input::WasKeyPressed("end")) caret = Length();
  if (caret != before) {
    blink = 0;
    PlaceCaret();
  }
  if (Input::WasKeyPressed("return") || Input::WasKeyPressed("enter")) OnSubmit(text);
}

void InputField::Type(std::string_view typed) {
  std::string kept = Printable(typed);
  // Keeps only what still fits: with a limit of 5 and 4 characters present, "abc" adds just "a".
  if (limit > 0) kept.resize(ByteOf(kept, std::max(0, limit - Length())));
  if (kept.empty()) return;
  text.insert(ByteOf(text, caret), kept);
  caret += CodePoints(kept);
  Changed();
}

// Takes code point positions, with `from` no greater than `to`; the callers check the ends of the
// text.
void InputField::Erase(int from, int to) {
  const size_t start = ByteOf(text, from);
  text.erase(start, ByteOf(text, to) - start);
  caret = from;
  Changed();
}

void InputField::Changed() {
  // Restarting the blink keeps the caret visible while typing.
  blink = 0;
  ShowText();
  OnChanged(text);
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  blink += Time::UnscaledDeltaTime();
  if (RectTransform* rect = caretRect.Get()) {
    // Shown in the first half of each second: at 1.2 the remainder 0.2 shows it, at 0.7 it is
    // hidden.
    rect->Object().SetActive(IsFocused() && std::fmod(blink, 2 * BLINK_SECONDS) < BLINK_SECONDS);
  }
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  Blur();
}

void InputField::OnDestroy() { Blur(); }

int InputField::Length() const { return CodePoints(text); }

void InputField::ShowText() {
  if (!shown) return;
  std::string visible;
  if (password) {
    // One `Mask` for each code point, not each byte, so the length shown matches what was typed.
    for (int index = 0; index < Length(); ++index) visible += Mask;
  } else {
    visible = text;
  }
  shown->SetText(std::move(visible));
  if (Label* hint = placeholder.Get()) hint->Object().SetActive(text.empty());
  PlaceCaret();
}

void InputField::PlaceCaret() {
  RectTransform* rect = caretRect.Get();
  if (!rect || !shown) return;
  // The caret stands after the characters before it, as the label shows them.
  const std::string& visible = shown->Text();
  // Measures the label's text, not `text`, so a password's caret follows the masks.
  const std::string before = visible.substr(0, ByteOf(visible, caret));
  const float width = before.empty() ? 0 : ::MeasureText(before, shown->Style()).x;
  const RectTransform& label = shown->Rect();
  const float left = label.OffsetMin().x;
  // With the label's left at 10, 30 of text and a caret 2 wide, x is 41.
  rect->SetAnchoredPosition({left + width + rect->Size().x / 2, 0});
}
