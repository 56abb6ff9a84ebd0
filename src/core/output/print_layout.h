#pragma once

#include "app/settings.h"

namespace zam {

// The printable area of a page: the page less the margins of its page setup,
// in device pixels, with the device's resolution.
struct TPrintArea {
    int width = 0;
    int height = 0;
    int dpi = 96;
};

// How a graphic is laid out on paper: the logical picture (drawn with the
// line unit, as the screen picture of width / unit x height / unit would be)
// and the device pixels of one logical pixel. It fills the whole area.
struct TPrintLayout {
    int width = 1;
    int height = 1;
    int unit = 1;
    double scale = 1;
};

// The text on paper is never smaller than this.
inline constexpr int kSmallestPrintedPoints = 8;

// The smallest text size of the style's text classes (points).
int SmallestTextSize(const TGraphicsBlock& style);

// The layout that fills the area, with the picture as large as the smallest
// text allows: that text prints at kSmallestPrintedPoints or, when the style
// makes it larger, at its own size.
TPrintLayout GraphicPrintLayout(const TPrintArea& area, int smallestText);

// The size on paper (points) of text of that size in the layout.
double PrintedPoints(int textSize, const TPrintLayout& layout, int dpi);

// A graphic wider than high prints on a landscape page.
bool PrintLandscape(int pictureWidth, int pictureHeight);

}
