// Reading what a picture shows, for tests that look at screenshots.
#pragma once

#include <vector>

#include "platform/core/geometry.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/surface.h"

namespace vx::test {

// The bands of rows of r (surface coordinates) that hold ink: a row holds ink
// where two horizontal neighbours differ by more than `contrast` in a colour
// channel, which text edges do and smooth gradients do not. Each band is the
// half-open range [Top, Bottom) of consecutive inked rows.
struct TInkBand {
  int Top, Bottom;
};
std::vector<TInkBand> InkBands(const TSurface& s, const TRect& r, int contrast = 60);

// The number of distinct colours in r (alpha ignored).
int DistinctColors(const TSurface& s, const TRect& r);

// How much of an alpha icon s shows with the icon's top left at (x, y): of its
// opaque pixels (alpha 255), how many s shows in the icon's own colour.
struct TIconShown {
  int Opaque = 0, Shown = 0;
};
TIconShown IconShown(const TSurface& s, int x, int y, const TIcon& icon);

}  // namespace vx::test
