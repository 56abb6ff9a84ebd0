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
    // Above 98 suppresses the axis; 4 and above shift it outward by (code div
    // 3) line units; code mod 3 says which range bounds the editor offers.
    int labelOffset = 0;
    int intervals = 10;
    int autoLabel = 1; // labels at every m-th tick; 0: ticks and labels from the tick list
    int decimals = 0;
    // Grid lines at the labelled automatic ticks; with the x axis's own tick
    // list (autoLabel 0) the labels instead stand half an interval to the
    // right of their ticks, and the grid lines follow the ticks' flags.
    bool grid = true;
    std::string caption; // at most 40 characters
    int captionPosition = 0; // 0 beside the axis, 1 at its end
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
    bool markEnd = false; // a line that also shows the series' marker at its last point
    int marker = 0; // 0: the series' own marker type
};

// A group of points with error bars (diagram type 5): x, centre, lower and
// upper end; a centre at or below -1e20 is not drawn.
struct TBarGroup {
    std::vector<double> x, centre, lower, upper;
    bool joined = false; // consecutive centres joined with the group's dash style
};

// A bar (from bottom to top at x, width in x units) in the colour and fill
// pattern of its series 1..6.
struct TBar {
    double x = 0, width = 1, bottom = 0, top = 0;
    int series = 1;
};

// A mark at a point of the diagram with a short text above it (below when
// there is no room above): the rules a control chart value breaks.
struct TPointNote {
    double x = 0, y = 0;
    std::string text; // at most 20 characters
    int marker = 10; // marker type; 10 an open circle
    int colour = -6; // a style colour: 1..30 of the block, -1..-16 the standard colours
};

// Legend placement: 0 none; 1 below the diagram (one row, two from 4
// entries on); 2 right of it; 3..8 inside the frame (right top, right
// bottom, left bottom, left top, centre top, centre bottom); 9 hidden.
inline constexpr int kLegendBelow = 1;
inline constexpr int kLegendRight = 2;
inline constexpr int kLegendHidden = 9;

// Lengths of the text fields; longer texts are cut when drawn.
namespace picfield {
    inline constexpr std::size_t kTitle = 80;
    inline constexpr std::size_t kFooterLeft = 80;
    inline constexpr std::size_t kFooterRight = 60;
    inline constexpr std::size_t kLegendEntry = 20;
    inline constexpr std::size_t kAxisCaption = 40;
    inline constexpr std::size_t kTickText = 20;
}

// The plot frame in percent of the drawing area: left, bottom, right, top
// (y counted upward). A left value below 1 asks for the automatic layout;
// the renderer stores the box it computed back with the left value negated.
struct TFrameBox {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool Automatic() const { return left < 1; }
    bool operator==(const TFrameBox&) const = default;
};

// The one picture description of the graphic on display.
struct TPic {
    int diagramType = 1;
    int seriesMode = 1; // 1: first series markers, others lines
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    TAxisDesc xAxis, yAxis;
    std::string title1, title2;
    TFrameBox frame;
    int legend = 0; // placement, see kLegendBelow
    std::string legendCaption; // written before the entries
    std::vector<std::string> legendEntries;
    std::array<std::pair<std::string, std::string>, 6> footers;
    std::vector<TSeriesDesc> series; // at most 6
    std::vector<TBarGroup> groups; // diagram type 5, at most 6
    std::vector<TBar> bars;
    std::vector<TPointNote> notes; // drawn over the series
    TGraphicsBlock style = DefaultGraphicsBlock();
    // Empty, with the style block a plot starts from (the graphic settings
    // as the evaluation context carries them).
    void Clear(const TGraphicsBlock& startStyle);
};

TPic& Picture();

// Draws the picture into width x height pixels of the canvas; returns the
// frame box used (for the automatic layout the one computed, left negated).
TFrameBox RenderPicture(
    const TPic& pic, TCanvas& canvas, int width, int height, bool monochrome, int lineUnit = 1);
// Rendering changes the picture only here: an automatic box is kept so that
// the editor can show it.
void StoreFrameBox(TPic& pic, const TFrameBox& used);
// The check of an individual frame box: whole percentages with left and
// bottom above 0, right and top at most 100, at least 4 wide and high.
bool FrameBoxValid(int left, int bottom, int right, int top);
// The frame box when an entered one fails the check.
inline constexpr TFrameBox kDefaultFrameBox { 15, 15, 85, 85 };

}
