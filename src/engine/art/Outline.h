#pragma once

#include "engine/art/Ramp.h"
#include "engine/core/Bitmap.h"

// The last two steps of every sprite. Art is drawn with hard alpha: a pixel is either fully there or not at all.

/// A picture one pixel larger on every side, with `ink` on each empty pixel that touches a filled one along a row or
/// a column. Corners are left open, which keeps small sprites round.
Bitmap Outlined(const Bitmap& picture, Pixel ink = INK);

/// The glow round a picture: `radius` pixels larger on every side, white on each empty pixel within `radius` of a
/// filled one, opaque next to the picture and fading outward in whole steps, and empty over the picture's own pixels,
/// so that it can lie over or under the picture. Tint it with the glow's colour.
Bitmap Halo(const Bitmap& picture, int radius);

/// Each pixel becomes a `factor` by `factor` block, so edges stay crisp. A factor below 1 is taken as 1.
Bitmap ScaledUp(const Bitmap& picture, int factor);

/// A white glow for `picture`, on a picture `reach` of the art's pixels larger on every side: every art pixel within
/// `reach` of a drawn one (corners rounded off) is white, opaque near the picture and half clear at the rim.
/// `pixelSize` is how many of `picture`'s pixels make a side of one of the art's, as for `ScaledUp`.
Bitmap Halo(const Bitmap& picture, int pixelSize, int reach);

/// Whether the pixel counts as drawn.
inline bool IsFilled(Pixel pixel) { return pixel.a >= 128; }
