/*
 * Compares outlines, halos and scaled pictures pixel by pixel with bitmaps written out as rows of
 * letters.
 */
#include <gtest/gtest.h>

#include "engine/art/Outline.h"

namespace {

constexpr Pixel O{}, K = INK, R{200, 40, 40, 255};

// The first row sets the width, so there must be one and the others must not be longer.
Bitmap FromRows(std::initializer_list<std::initializer_list<Pixel>> rows) {
  Bitmap picture(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
  int y = 0;
  for (const auto& row : rows) {
    int x = 0;
    for (Pixel p : row) picture.At(x++, y) = p;
    ++y;
  }
  return picture;
}

TEST(Outline, AddsExactlyTheInkBorderAlongRowsAndColumns) {
  const Bitmap shape = FromRows({
      {R, O, O},
      {R, R, O},
      {O, O, R},
  });
  // One pixel is added on each side, so the shape's top left R moves from (0, 0) to (1, 1). Places
  // that touch the shape only at a corner stay clear.
  const Bitmap expected = FromRows({
      {O, K, O, O, O},
      {K, R, K, O, O},
      {K, R, R, K, O},
      {O, K, K, R, K},
      {O, O, O, K, O},
  });
  EXPECT_EQ(Outlined(shape), expected);
  EXPECT_EQ(Outlined(Bitmap(2, 1)), Bitmap(4, 3));
}

TEST(Outline, AHaloFadesOutwardRingByRingAndLeavesThePictureUncovered) {
  // One pixel with a halo of two: opaque beside it, fainter one ring further, none beyond, by rounded distance.
  const Pixel full{255, 255, 255, 255}, faint{255, 255, 255, 127};
  // Diagonal neighbours lie 1.41 away, which rounds to ring 1; an offset of (2, 1) is 2.24, ring
  // 2; the corners at 2.83 round to 3 and stay clear.
  const Bitmap expected = FromRows({
      {O, faint, faint, faint, O},
      {faint, full, full, full, faint},
      {faint, full, O, full, faint},
      {faint, full, full, full, faint},
      {O, faint, faint, faint, O},
  });
  EXPECT_EQ(Halo(FromRows({{R}}), 2), expected);
  EXPECT_EQ(Halo(Bitmap(2, 2), 1), Bitmap(4, 4)) << "nothing glows round an empty picture";
}

TEST(Outline, ScalingMakesBlocksOfWholePixels) {
  const Bitmap picture = FromRows({{R, K}});
  EXPECT_EQ(ScaledUp(picture, 2), FromRows({{R, R, K, K}, {R, R, K, K}}));
  EXPECT_EQ(ScaledUp(picture, 0), picture);
}

TEST(Outline, AHaloSurroundsThePictureOnItsOwnGridAndFadesAtTheRim) {
  constexpr Pixel W{255, 255, 255, 255}, H{255, 255, 255, 128};
  // One art pixel drawn two screen pixels wide.
  const Bitmap dot = ScaledUp(FromRows({{R}}), 2);
  // Two rings of two-pixel blocks on each side make 2 + 2 * 4 = 10 pixels. Given a grid size, the
  // halo also fills the middle, which the call without one leaves clear.
  const Bitmap expected = ScaledUp(FromRows({
                                       {O, H, H, H, O},
                                       {H, W, W, W, H},
                                       {H, W, W, W, H},
                                       {H, W, W, W, H},
                                       {O, H, H, H, O},
                                   }),
                                   2);
  EXPECT_EQ(Halo(dot, 2, 2), expected);
  EXPECT_EQ(Halo(Bitmap(2, 2), 1, 1), Bitmap(4, 4)) << "nothing drawn, no halo";
}

}  // namespace
