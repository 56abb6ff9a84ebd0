#pragma once

#include "app/settings.h"
#include "platform/canvas.h"

#include <string>
#include <vector>

namespace zam {

// What a picture's style block says about colours, lines, fills and fonts.

// Colour index 1..30 from the block's palette, -1..-16 from the 16 standard
// colours; anything outside -16..30 counts as 1. Black and white: 1..20 and
// the negative indices but -16 are black, the rest white.
TColour StyleColour(const TGraphicsBlock& style, int index, bool monochrome);
// The fixed colour -1..-16.
TColour StandardColour(int index);

// Dash style 1..6 as alternating dash and gap lengths in line units; empty
// for a solid line (style 1 and anything unknown).
const std::vector<int>& DashPattern(int style);
// Grid option 1..3 of the layout block as a dash style.
int GridDashStyle(int option);

// Hatch code 0 solid, 1 diagonal cross, 2 cross, 3 vertical, 4 backward
// diagonal, 5 horizontal, 6 forward diagonal, 7 none.
TBrushStyle HatchBrush(int code);

// Text classes of the style block.
enum class TTextClass { Title = 0, Axis = 1, Legend = 2, Footer = 3 };
TFontDesc StyleFont(const TGraphicsBlock& style, TTextClass textClass, int lineUnit);

// Series 1..6: line style and fill pattern of the output, marker.
int SeriesDash(const TGraphicsBlock& style, int series, bool monochrome);
int SeriesHatch(const TGraphicsBlock& style, int series, bool monochrome);
int SeriesMarker(const TGraphicsBlock& style, int series);

// Layout option 1..10.
int LayoutOption(const TGraphicsBlock& style, int n);

}
