/*
 * Draws strokes with a finger through the window's input and checks the matches that a recognizer
 * reports. Shapes() gives the patterns in a small space around the origin, while the drawings are
 * in screen points, with other sizes, places, directions and stroke orders that a match has to
 * survive. Pad builds the scene and collects each result through its callback. A result comes only
 * once the finger has rested for a while after the last stroke, so a test has to run the virtual
 * clock on before it reads the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/GestureRecognizer.h"
#include "engine/input/Input.h"
#include "tests/support/CanvasFixture.h"

namespace {

using namespace CanvasFixture;

GesturePatternPtr Pattern(std::string name, std::vector<GestureStroke> strokes) {
  return std::make_shared<const GesturePattern>(GesturePattern{std::move(name), std::move(strokes)});
}

/// An ellipse through `points` steps, from `start` radians, anticlockwise or not.
GestureStroke Ellipse(Vec2 centre, Vec2 radii, float start, bool anticlockwise, int points) {
  GestureStroke stroke;
  const float turn = 2 * std::numbers::pi_v<float> * (anticlockwise ? 1.0f : -1.0f);
  // The end is included, so the first point comes again as the last and closes the ring: 32 steps
  // give 33 points.
  for (int i = 0; i <= points; ++i) {
    const float angle = start + turn * static_cast<float>(i) / static_cast<float>(points);
    stroke.push_back(centre + radii * Vec2(std::cos(angle), std::sin(angle)));
  }
  return stroke;
}

/// Straight lines between the corners, `steps` points to each, as a finger moves.
GestureStroke Lines(std::vector<Vec2> corners, int steps = 8) {
  GestureStroke stroke;
  for (size_t i = 0; i + 1 < corners.size(); ++i) {
    // Stops short of the next corner, which the following side adds as its own first point, so no
    // corner is doubled. The last corner is added after the loop: the five corners of a square at
    // 8 steps give 4 x 8 + 1 = 33 points. There must be at least one corner.
    for (int k = 0; k < steps; ++k) {
      stroke.push_back(corners[i] + (corners[i + 1] - corners[i]) * (static_cast<float>(k) / steps));
    }
  }
  stroke.push_back(corners.back());
  return stroke;
}

// One step a side leaves just the corners, so these patterns are far sparser than the drawings
// compared with them.
std::vector<GesturePatternPtr> Shapes() {
  return {
      Pattern("Circle", {Ellipse({0, 0}, {1, 1}, 0, true, 32)}),
      Pattern("Square", {Lines({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, 1)}),
      Pattern("Line", {Lines({{-1, 0}, {1, 0}}, 1)}),
      Pattern("Cross", {Lines({{-1, 1}, {1, -1}}, 1), Lines({{1, 1}, {-1, -1}}, 1)}),
      Pattern("Tick", {Lines({{-1, 0}, {-0.3f, -0.8f}, {1, 1}}, 1)}),
  };
}

/// A pad over most of a 540x960 screen, and every result it gives.
struct Pad {
  // The order of these members matters: the pad is built from the root, so the root has to come
  // first.
  GameObject& root = MakeCanvas().Object();
  GestureRecognizer& pad = AddPad(root);
  std::vector<GestureMatch> results;

  Pad() {
    Frames::UseVirtualClock();
    pad.SetPatterns(Shapes());
    // The callback keeps a pointer to this Pad, so a copied or moved Pad would not receive the
    // results itself.
    pad.OnRecognized +=
        Callback<const GestureMatch&>::Unowned([this](const GestureMatch& match) { results.push_back(match); });
    Frames::Run(2);
  }

  // Static because it runs while the members are still being initialised. The paper spans x 20 to
  // 520 and y 100 to 800, and the drawings below stay within that.
  static GestureRecognizer& AddPad(GameObject& root) {
    Image& paper = Box(root, "Paper", {20, 100}, {500, 700});
    GameObject& object = GameObject::Create("Pad", &paper.Object());
    RectOf(object).Fill();
    return object.AddComponent<GestureRecognizer>();
  }

  /// Draws each stroke with the mouse's finger through the window's input, a frame a point; points are screen points
  /// (y up).
  void Draw(const std::vector<GestureStroke>& strokes) {
    // A stroke needs at least one point. With exactly one, the finger is pressed and released with
    // no move between, which is how the tap is drawn. A stroke of 41 points takes 42 frames: the
    // press, 40 moves and the release.
    for (const GestureStroke& stroke : strokes) {
      Input::PressFinger(0, Window(stroke.front()));
      Frame();
      for (size_t i = 1; i < stroke.size(); ++i) {
        Input::MoveFinger(0, Window(stroke[i]));
        Frame();
      }
      Input::ReleaseFinger(0, Window(stroke.back()));
      Frame();
    }
  }

  void Frame() {
    Input::NextFrame();
    Frames::Step();
  }
};

struct Drawing {
  const char* what;
  std::vector<GestureStroke> strokes;
  /// Empty for no match.
  std::string expected;
};

TEST(GestureRecognizerTest, ShapesDrawnWithAFingerAreNamedAndOthersScoreExactlyOne) {
  // Each shape differs from its pattern in some way: the circle is 380 by 300 and runs the other
  // way, and the line falls 30 over 370, under five degrees.
  const Drawing drawings[] = {
      {"a wide circle begun at the bottom, clockwise", {Ellipse({270, 450}, {190, 150}, -1.6f, false, 40)}, "Circle"},
      {"a small square from its top right corner",
       {Lines({{330, 500}, {330, 380}, {210, 380}, {210, 500}, {330, 500}})},
       "Square"},
      {"a line right to left, a little askew", {Lines({{460, 460}, {90, 430}})}, "Line"},
      {"a cross, its strokes the other way round",
       {Lines({{400, 600}, {140, 340}}), Lines({{140, 600}, {400, 340}})},
       "Cross"},
      {"a tick", {Lines({{120, 450}, {200, 370}, {420, 620}})}, "Tick"},
      {"a scribble", {Lines({{120, 450}, {315, 585}, {390, 420}, {195, 360}, {300, 510}, {405, 570}, {240, 300}})}, ""},
      {"two rings, one over the other",
       {Ellipse({270, 520}, {90, 70}, 0, true, 16), Ellipse({270, 380}, {90, 70}, 1.6f, false, 16)},
       ""},
      {"a tap", {{{270, 450}}}, ""},
  };
  for (const Drawing& drawing : drawings) {
    // A new Pad for each drawing starts with no results, and keeps strokes of one drawing from
    // joining the next.
    Pad pad;
    pad.Draw(drawing.strokes);
    // For drawings of two strokes this also shows that lifting the finger between them does not
    // end the drawing.
    EXPECT_TRUE(pad.results.empty()) << drawing.what << ": nothing before the finger has rested";
    Frames::RunFor(0.5);
    ASSERT_EQ(pad.results.size(), 1u) << drawing.what;
    const GestureMatch& match = pad.results[0];
    // A failed match is still reported, with a null pattern and a score of exactly 1. A real match
    // has to score below 1, so the two cases cannot be confused.
    if (drawing.expected.empty()) {
      EXPECT_EQ(match.pattern, nullptr) << drawing.what;
      EXPECT_EQ(match.score, 1.0f) << drawing.what;
      EXPECT_FALSE(match.Matched());
    } else {
      ASSERT_NE(match.pattern, nullptr) << drawing.what;
      EXPECT_EQ(match.pattern->name, drawing.expected) << drawing.what << ", score " << match.score;
      EXPECT_LT(match.score, 1) << drawing.what;
    }
  }
}

TEST(GestureRecognizerTest, AShapeOfTwoStrokesIsOneDrawingWhenTheSecondComesInTime) {
  Pad pad;
  pad.Draw({Lines({{140, 600}, {400, 340}})});
  // Shorter than the rest that ends a drawing, so the second stroke joins the first. Had the
  // drawing ended here, there would be two results and not one.
  Frames::RunFor(0.2);
  pad.Draw({Lines({{400, 600}, {140, 340}})});
  Frames::RunFor(0.5);
  ASSERT_EQ(pad.results.size(), 1u);
  ASSERT_NE(pad.results[0].pattern, nullptr);
  EXPECT_EQ(pad.results[0].pattern->name, "Cross");
  EXPECT_EQ(pad.pad.Strokes().size(), 2u) << "the ink stays while it fades";
  Frames::RunFor(0.5);
  EXPECT_TRUE(pad.pad.Strokes().empty());
}

TEST(GestureRecognizerTest, ARemovedPatternIsNotRecognisedAgainAndNoPatternsMatchNothing) {
  Pad pad;
  const std::vector<GestureStroke> circle = {Ellipse({270, 450}, {150, 150}, 0, true, 40)};
  pad.pad.RemovePattern("Circle");
  pad.Draw(circle);
  Frames::RunFor(0.5);
  // The second drawing starts while ink of the first may still be fading, yet it counts as a
  // drawing of its own, hence two results.
  pad.pad.SetPatterns({});
  pad.Draw(circle);
  Frames::RunFor(0.5);
  ASSERT_EQ(pad.results.size(), 2u);
  // The other patterns are still there, so the ring may match one of them or none; it just must
  // not be called a circle.
  EXPECT_TRUE(!pad.results[0].pattern || pad.results[0].pattern->name != "Circle");
  EXPECT_EQ(pad.results[1].pattern, nullptr);
  EXPECT_EQ(pad.results[1].score, 1.0f);
}

}  // namespace
