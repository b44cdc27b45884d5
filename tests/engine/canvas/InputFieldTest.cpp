/*
 * Drives input fields with taps, typed text and keys, and checks their text, caret, focus and
 * events. Field builds one box with its labels and caret, joins them with SetParts and records
 * what OnChanged and OnSubmit carry. Typed text reaches only a focused field, so the tests tap the
 * box before they edit. The helpers run a frame after each input, so its effect can be read as
 * soon as they return.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/InputField.h"
#include "engine/input/Input.h"
#include "tests/support/CanvasFixture.h"

namespace {

using namespace CanvasFixture;

/// A field of 300x60 at (100, 500), with its labels and caret, and a record of what it raised.
struct Field {
  // Each of these members is built from those above it: the box needs the root, and the labels and
  // caret need the box.
  GameObject& root = MakeCanvas().Object();
  Image& box = Box(root, "Field", {100, 500}, {300, 60});
  Label& shown = Part<Label>("Text");
  Label& placeholder = Part<Label>("Placeholder");
  RectTransform& caret = RectOf(GameObject::Create("Caret", &box.Object()));
  InputField& field = box.Object().AddComponent<InputField>();
  std::vector<std::string> changes;
  std::vector<std::string> submits;

  Field() {
    Frames::UseVirtualClock();
    placeholder.SetText("Name");
    field.SetParts(shown, placeholder, caret);
    field.OnChanged +=
        Callback<const std::string&>::Unowned([this](const std::string& text) { changes.push_back(text); });
    field.OnSubmit +=
        Callback<const std::string&>::Unowned([this](const std::string& text) { submits.push_back(text); });
  }

  template <class T>
  T& Part(const std::string& name) {
    return GameObject::Create(name, &box.Object()).AddComponent<T>();
  }

  void Frame() {
    Input::NextFrame();
    Frames::Step();
  }
  void TapAt(Vec2 screen) {
    Input::PressFinger(0, Window(screen));
    Frame();
    Input::ReleaseFinger(0, Window(screen));
    Frame();
  }
  void Type(std::string_view text) {
    Input::Type(text);
    Frame();
  }
  void Key(std::string_view key) {
    Input::PressKey(key);
    Frame();
    Input::ReleaseKey(key);
    Frame();
  }
};

TEST(InputFieldTest, ATapFocusesItAndAPressElsewhereLetsGo) {
  Field f;
  f.Type("ignored");
  EXPECT_EQ(f.field.Text(), "");
  f.TapAt({200, 530});
  EXPECT_TRUE(f.field.IsFocused());
  EXPECT_EQ(InputField::Focused(), &f.field);
  f.Type("Ada");
  EXPECT_EQ(f.field.Text(), "Ada");
  // Well outside the box, which spans x 100 to 400 and y 500 to 560.
  f.TapAt({20, 20});
  EXPECT_FALSE(f.field.IsFocused());
  f.Type("x");
  EXPECT_EQ(f.field.Text(), "Ada");
}

TEST(InputFieldTest, KeysEditAtTheCaretOneCharacterAtATime) {
  Field f;
  f.TapAt({200, 530});
  f.Type("héllo");
  // The caret counts characters, not bytes: this text is five characters in six bytes of UTF-8.
  EXPECT_EQ(f.field.Caret(), 5);
  f.Key("left");
  f.Key("left");
  f.Key("backspace");  // the "l" before the caret
  EXPECT_EQ(f.field.Text(), "hélo");
  f.Key("home");
  f.Key("delete");
  EXPECT_EQ(f.field.Text(), "élo");
  f.Key("right");  // past the two bytes of "é"
  f.Type("X");
  EXPECT_EQ(f.field.Text(), "éXlo");
  f.Key("end");
  // The caret already stands after the last of four characters, so this must leave it at 4.
  f.Key("right");
  EXPECT_EQ(f.field.Caret(), 4);
  f.Key("return");
  EXPECT_EQ(f.submits, std::vector<std::string>{"éXlo"});
  EXPECT_EQ(f.changes.back(), "éXlo");
}

TEST(InputFieldTest, TheLimitCutsTypingAndSetTextAlike) {
  Field f;
  f.field.SetCharacterLimit(4);
  f.TapAt({200, 530});
  f.Type("abcdef");
  EXPECT_EQ(f.field.Text(), "abcd");
  f.Type("z");
  EXPECT_EQ(f.field.Text(), "abcd");
  // The "z" typed at the limit changed nothing and so raised nothing.
  EXPECT_EQ(f.changes, std::vector<std::string>{"abcd"});
  // Five characters in ten bytes; the cut keeps four whole characters, so the limit does not count
  // bytes.
  f.field.SetText("ñññññ");
  EXPECT_EQ(f.field.Text(), "ññññ");
}

TEST(InputFieldTest, APasswordShowsBulletsAndThePlaceholderShowsOnlyWhenEmpty) {
  Field f;
  EXPECT_TRUE(f.placeholder.Object().ActiveSelf());
  f.field.SetPassword(true);
  f.TapAt({200, 530});
  f.Type("s3cr");
  EXPECT_EQ(f.field.Text(), "s3cr");
  EXPECT_EQ(f.shown.Text(), "\u2022\u2022\u2022\u2022");
  EXPECT_FALSE(f.placeholder.Object().ActiveSelf());
  const float caretAtEnd = f.caret.AnchoredPosition().x;
  f.Key("home");
  // Only the direction is checked, since the distance depends on the width of the letters.
  EXPECT_LT(f.caret.AnchoredPosition().x, caretAtEnd);
  // The caret is at the start, so each delete takes the character after it, and four empty the
  // field.
  for (int i = 0; i < 4; ++i) f.Key("delete");
  EXPECT_TRUE(f.placeholder.Object().ActiveSelf());
}

TEST(InputFieldTest, OnlyOneFieldIsFocusedAndADisabledOneLetsGo) {
  Field f;
  Image& other = Box(f.root, "Other", {100, 300}, {300, 60});
  // This field is given no labels or caret, and still has to take the focus.
  auto& second = other.Object().AddComponent<InputField>();
  f.TapAt({200, 530});
  f.TapAt({200, 330});
  EXPECT_FALSE(f.field.IsFocused());
  EXPECT_TRUE(second.IsFocused());
  other.Object().SetActive(false);
  // No frame is run in between: the focus has to be gone as soon as the object is switched off.
  EXPECT_EQ(InputField::Focused(), nullptr);
}

}  // namespace
