#pragma once

#include <string>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"

/// A box to type a line into: a name, an e-mail address, a password.
///
/// A tap focuses it and puts the caret at the end; a press anywhere else, or the back key, lets go of it. While focused
/// it takes the frame's typed text from `Input::Text()` at the caret; "backspace" and "delete" remove a character
/// before or after it; "left", "right", "home" and "end" move it; "return" submits. Its label shows the text (every
/// character as a bullet when it is a password), or the placeholder while the text is empty. Text beyond the character
/// limit is dropped. At most one field is focused at a time.
class InputField : public Selectable {
 public:
  /// Raised with the text after every change the player makes.
  Event<const std::string&> OnChanged;
  /// Raised with the text when the player presses return.
  Event<const std::string&> OnSubmit;

  /// Stands in for each character of a password.
  static constexpr std::string_view Mask = "\u2022";

  /// The text as typed, never masked.
  const std::string& Text() const { return text; }
  /// Replaces the text, cut to the limit, without raising `OnChanged`; the caret goes to its end.
  void SetText(std::string text);
  /// In characters (code points); 0 for none.
  int CharacterLimit() const { return limit; }
  void SetCharacterLimit(int characters);
  bool IsPassword() const { return password; }
  void SetPassword(bool on);
  /// Where typing goes, in characters from the start.
  int Caret() const { return caret; }

  bool IsFocused() const;
  void Focus();
  void Blur();
  /// The focused field, if any: while there is one, keys are the player's typing rather than commands.
  static InputField* Focused();

  /// The label that shows the text, the one that shows the placeholder, and the caret's rectangle.
  void SetParts(Label& shown, Label& placeholder, RectTransform& caret);

  void OnPointerClick(PointerEvent& event) override;

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Type(std::string_view typed);
  void Erase(int from, int to);
  void HearKeys();
  void Changed();
  void ShowText();
  void PlaceCaret();
  int Length() const;

  std::string text;
  int limit = 0;
  bool password = false;
  int caret = 0;
  /// Real seconds since the caret last moved, for its blink.
  double blink = 0;
  Ref<Label> shown;
  Ref<Label> placeholder;
  Ref<RectTransform> caretRect;
};
