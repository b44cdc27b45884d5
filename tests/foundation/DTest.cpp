/*
 * Compares the lines a diagnostics facade writes to the log, and checks that its silent form
 * writes none. The facade is instantiated with true and with false, so a single build tests both,
 * while a listener collects each line in `written`.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "foundation/D.h"
#include "tests/support/Frames.h"

namespace {

using Development = D::internal::Facade<true>;
using Release = D::internal::Facade<false>;

class DiagnosticsTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    Log::SetListener([this](Log::Level, std::string_view line) { written.emplace_back(line); });
  }
  // The listener holds `this`, so it must be gone before the fixture is destroyed.
  void TearDown() override { Log::SetListener(nullptr); }

  std::vector<std::string> written;
};

TEST_F(DiagnosticsTest, ARectangleIsWrittenAsItsOffsetsThenItsAnchoredPosition) {
  GameObject& panel = GameObject::Create("Panel");
  GameObject& title = GameObject::Create("Title", &panel);
  RectTransform& rect = RectOf(title);
  rect.SetAnchors(Vec2(0), Vec2(1));
  rect.SetOffsetMin({10, 20.5f});
  rect.SetOffsetMax({-6, -4});

  // The anchored position is the mean of the two offsets, with the pivot in the middle: (10 - 6) /
  // 2 = 2 and (20.5 - 4) / 2 = 8.25.
  Development::Rect(rect);
  EXPECT_EQ(written, (std::vector<std::string>{"offsetMin=10:20.5  offsetMax=-6:-4", "aPos=2:8.25"}));
}

TEST_F(DiagnosticsTest, TheContextPathAndTheLambdasResultGoIntoTheEntry) {
  GameObject& panel = GameObject::Create("Panel");
  GameObject& title = GameObject::Create("Title", &panel);
  // Placeholders go by index, so {1} takes the lambda's result, 2, and {0} takes the 7.
  Development::WriteFormat(Log::Level::Info, &title, "{1} of {0}", 7, [] { return 2; });
  Development::Exception(std::runtime_error("no light"), &panel);
  EXPECT_EQ(written, (std::vector<std::string>{"2 of 7 (at Panel/Title)", "no light (at Panel)"}));
}

TEST_F(DiagnosticsTest, AReleaseBuildWritesNothingAndCallsNoLambda) {
  int evaluated = 0;
  // Counts its own calls, which shows that a silent facade does not even work out its arguments.
  const auto costly = [&] { return ++evaluated; };
  GameObject& panel = GameObject::Create("Panel");
  Release::WriteFormat(Log::Level::Error, &panel, "{0}", costly);
  Release::Write(Log::Level::Info, costly, nullptr);
  Release::Rect(RectOf(panel));
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(evaluated, 0);

  // The game's own builds define none of the symbols.
  D::LogWarning(costly, &panel);
  // `D` itself follows the build's settings, so the expected counts follow D::Enabled instead of
  // being fixed.
  EXPECT_EQ(written.size(), D::Enabled ? 1u : 0u);
  EXPECT_EQ(evaluated, D::Enabled ? 1 : 0);
}

}  // namespace
