#pragma once

#include "app/settings.h"
#include "platform/canvas.h"

#include <array>
#include <string>
#include <vector>

namespace zam {

inline constexpr double kGap = -1e19; // a y value that interrupts a line

// One entry of an axis's own tick list.
struct TCustomTick {
    double value = 0;
    bool tick = true;
    bool label = true;
    bool grid = false;
    int lines = 1; // label lines
    std::string text; // at most 20 characters
};

struct TAxisDesc {
    int labelOffset = 0; // above 98 suppresses the axis
    int intervals = 10;
    int autoLabel = 1; // labels at every m-th tick; 0: ticks and labels from the tick list
    int decimals = 0;
    bool grid = true;
    std::string caption;
    // y axis: the first (up to 7) entries of the tick list are drawn as boxed
    // labels left of the axis where they lie inside the range.
    bool specialValues = false;
    bool verticalLabels = false; // x labels rotated by 90 degrees
    // Only values inside this range (widened by 1 %) get automatic labels; an
    // empty range (max below min) labels every tick.
    double labelMin = 0;
    double labelMax = -1;
    std::vector<TCustomTick> ticks;
};

struct TSeriesDesc {
    // Series mode 2: 0 markers, 1 polyline; 2 and 3 the same with y values in
    // percent of the y range (0 bottom, 100 top), for marks that keep their
    // height whatever the scale.
    int style = 1;
    int dash = 0; // 0: the series' own dash style
    int colour = 0; // 0: the series' own colour
    std::vector<double> x, y;
};

// A group of points with error bars (diagram type 5): x, centre, lower and
// upper end; a centre at or below -1e20 is not drawn.
struct TBarGroup {
    std::vector<double> x, centre, lower, upper;
    bool joined = false; // consecutive centres joined with the group's dash style
};

// The one picture description of the graphic on display.
struct TPic {
    int diagramType = 1;
    int seriesMode = 1; // 1: first series markers, others lines
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    TAxisDesc xAxis, yAxis;
    std::string title1, title2;
    int legend = 0; // 0 none, 1 below
    std::vector<std::string> legendEntries;
    std::array<std::pair<std::string, std::string>, 6> footers;
    std::vector<TSeriesDesc> series; // at most 6
    std::vector<TBarGroup> groups; // diagram type 5, at most 6
    TGraphicsBlock style = DefaultGraphicsBlock();
    // Empty, with the style block of the current graphic settings.
    void Clear();
};

TPic& Picture();

// The picture's style block from the graphic settings: fonts, colours,
// markers, dash styles, hatches, grid and frame flags. Clear does it; a
// picture filled without Clear calls it itself.
void TakeStyleFromSettings(TPic& pic);

// Draws the picture into width x height pixels of the canvas.
void RenderPicture(
    const TPic& pic, TCanvas& canvas, int width, int height, bool monochrome, int lineUnit = 1);

}
