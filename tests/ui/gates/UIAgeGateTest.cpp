#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "platform/AgeGate.h"
#include "services/phone/Links.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "tests/support/TestLinks.h"
#include "ui/gates/UIAgeGate.h"

namespace {

/// The age question on a phone-sized screen, answered by taps, with links logged in place of being opened.
class UIAgeGateTest : public testing::Test {
 protected:
  void SetUp() override {
    UseTestLinks();
    PrepareScreens();
    Links::SetLogOnly(true);
    Log::SetListener([this](Log::Level, std::string_view line) {
      if (line.starts_with("opening link ")) opened.emplace_back(line.substr(13));
    });
    UIAgeGate::Show(Callback<>::Unowned([this] { ++resolved; }));
    Frames::Run(30);
  }
  void TearDown() override {
    Log::SetListener(nullptr);
    Links::SetLogOnly(false);
  }

  static UIAgeGate* Gate() { return World::Get().FindFirst<UIAgeGate>(true); }

  static bool Showing(const std::string& text) {
    Canvases::UpdateLayout();
    for (const CanvasQuery::Item& item : CanvasQuery::Visible()) {
      if (item.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  static void Tap(const std::string& what) {
    Canvases::UpdateLayout();
    const CanvasQuery::TapPoint found = CanvasQuery::Locate(what);
    ASSERT_EQ(found.problem, "") << what;
    CanvasFixture::Tap(found.point);
    Frames::Run(2);
  }

  TemporaryDataDirectory folder;
  int resolved = 0;
  std::vector<std::string> opened;
};

TEST_F(UIAgeGateTest, TheReadoutAndTheConfirmButtonFollowTheSlider) {
  UIAgeGate* gate = Gate();
  ASSERT_NE(gate, nullptr);
  const std::vector<std::pair<float, std::string>> cases = {{0, "--"}, {1, "1"}, {64, "64"}, {65, "65+"}, {90, "65+"}};
  for (const auto& [value, readout] : cases) {
    SCOPED_TRACE(value);
    gate->ageSlider->SetValue(value);
    EXPECT_EQ(gate->valueReadout->Text(), readout);
    EXPECT_EQ(gate->confirmButton->Interactable(), value >= 1);
    EXPECT_EQ(gate->confirmButtonTint->Alpha(), value < 1 ? 0.5f : 0);
  }
}

TEST_F(UIAgeGateTest, ConfirmingRecordsTheAgeAndCallsBackOnceAsTheQuestionGoes) {
  ASSERT_NE(Gate(), nullptr);
  Gate()->Confirm();
  EXPECT_EQ(resolved, 0) << "no age is chosen at 0";
  EXPECT_FALSE(AgeGate::IsResolved());

  // A tap on the track at a third of its length picks an age around 22.
  Canvases::UpdateLayout();
  const CanvasQuery::TapPoint slider = CanvasQuery::Locate("Slider");
  ASSERT_EQ(slider.problem, "");
  const auto corners = RectOf(*slider.control).WorldCorners();
  // The corners are in the canvas's y-up space, as `Window` takes them.
  CanvasFixture::Tap(
      CanvasFixture::Window(Vec2(corners[0].x + (corners[2].x - corners[0].x) / 3, (corners[0].y + corners[2].y) / 2)));
  Frames::Run(2);
  const int age = static_cast<int>(Gate()->ageSlider->Value());
  EXPECT_GT(age, 15);
  EXPECT_LT(age, 30);
  EXPECT_EQ(Gate()->valueReadout->Text(), std::to_string(age));

  // Two quick taps land before the question goes.
  Canvases::UpdateLayout();
  const CanvasQuery::TapPoint confirm = CanvasQuery::Locate("That's me");
  ASSERT_EQ(confirm.problem, "");
  CanvasFixture::Tap(confirm.point);
  CanvasFixture::Tap(confirm.point);
  EXPECT_EQ(resolved, 1);
  EXPECT_EQ(AgeGate::DeclaredAgeAtCapture(), age);
  Frames::Run(2);
  EXPECT_EQ(Gate(), nullptr);
  EXPECT_EQ(World::Get().FindFirst<Canvas>(true), nullptr) << "its canvas goes with it";
}

TEST_F(UIAgeGateTest, ThePrivacyAndTermsButtonsOpenTheirLinksThroughThePromptAboveTheQuestion) {
  // Each asks first, as every link out of the game does, with the prompt over the question so that a tap reaches it.
  Tap("Privacy");
  EXPECT_TRUE(opened.empty());
  Tap("Open link");
  Tap("Terms");
  Tap("Open link");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
  EXPECT_EQ(resolved, 0);
  EXPECT_NE(Gate(), nullptr);
}

TEST_F(UIAgeGateTest, ALinkTheDeviceCannotOpenShowsItsAddressOverTheQuestion) {
  // A desktop with nothing that opens links: the tap on "Open link" must still answer, with the address to visit.
  Links::SetLogOnly(false);
  Links::SetHandler("tunnelmancer-no-such-link-opener");
  Tap("Privacy");
  Tap("Open link");
  Links::SetHandler("");
  EXPECT_TRUE(Showing("https://example.org/privacy")) << "the address is in view";
  Tap("OK");  // reached through the hit test, so the message stands over the question
  EXPECT_FALSE(Showing("https://example.org/privacy"));
  EXPECT_EQ(resolved, 0);
  EXPECT_NE(Gate(), nullptr) << "the question is still waiting";
}

}  // namespace
