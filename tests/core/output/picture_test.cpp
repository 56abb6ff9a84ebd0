/*
 * Tests picture rendering by handing TPic values to RenderPicture with recording canvases and
 * checking what was drawn. TLineCanvas keeps each line and each ellipse, used as the marker,
 * together with the pen colour active at that call. TTextCanvas also keeps plain and rotated
 * texts, rectangles and a polygon count. LinePicture gives a 0..10 window with labels moved out
 * and layout style 0, and AxisPicture turns the labels back on. Tests count or measure the
 * recorded items, and one test changes the global graphics block and puts it back at the end.
 */
#include "app/settings.h"
#include "output/evaluation_context.h"
#include "output/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zam {

namespace {
    // Fixed metrics of 7 pixels per character and 12 pixels per line make any layout that depends
    // on text size repeatable from run to run.
    struct TLineCanvas : TCanvas {
        struct TSeg {
            TPoint2 a, b;
            TColour colour;
        };
        std::vector<TSeg> lines;
        std::vector<TColour> markers;
        // Each recorded line and marker copies this value, so it always holds the colour from the
        // latest SetPen call, or 0 before any call.
        TColour pen = 0;
        // Starts large enough for an 800 x 600 picture and is replaced by each SetClip call, so
        // tests compare against the last clip the renderer set.
        TRect clip { 0, 0, 10000, 10000 };
        void SetPen(TColour c, int, TPenStyle) override { pen = c; }
        void SetBrush(TColour, TBrushStyle) override { }
        void SetFont(const TFontDesc&, TColour) override { }
        void Line(TPoint2 a, TPoint2 b) override { lines.push_back({ a, b, pen }); }
        void Rectangle(const TRect&) override { }
        void FillRect(const TRect&) override { }
        void Polygon(const std::vector<TPoint2>&) override { }
        // Each ellipse counts as one marker and is stored as its pen colour.
        void Ellipse(const TRect&) override { markers.push_back(pen); }
        int TextWidth(std::string_view t) override { return static_cast<int>(t.size()) * 7; }
        int TextHeight(std::string_view) override { return 12; }
        void Text(int, int, std::string_view) override { }
        void RotatedText(int, int, int, std::string_view) override { }
        void SetClip(const TRect& r) override { clip = r; }
        void ClearClip() override { }
    };

    // Labels are moved out with offset 99, so only series and axis lines remain to be counted.
    TPic LinePicture()
    {
        TPic pic;
        pic.xAxis.labelOffset = 99;
        pic.yAxis.labelOffset = 99;
        pic.style[graphicsblock::kLayout] = 0; // no frame
        pic.xMin = 0;
        pic.xMax = 10;
        pic.yMin = 0;
        pic.yMax = 10;
        // This first series has no points, so the series a test appends is the second one.
        pic.series.push_back({ 0, 0, 0, {}, {} });
        return pic;
    }
}

TEST(Picture, GapSplitsAPolylineAndSegmentsAreClipped)
{
    TPic pic = LinePicture();
    // The gap value at the third point takes away both segments that touch it, so two of the four
    // possible segments remain.
    pic.series.push_back({ 1, 1, 0, { 1, 2, 3, 4, 5 }, { 1, 2, kGap, 4, 5 } });
    TLineCanvas c;
    RenderPicture(pic, c, 800, 600, false);
    EXPECT_EQ(c.lines.size(), 2U); // 1-2 and 4-5, nothing to or from the gap

    TPic out = LinePicture();
    out.series.push_back({ 1, 1, 0, { 5, 15 }, { 5, 5 } }); // leaves the window at x = 10
    TLineCanvas d;
    RenderPicture(out, d, 800, 600, false);
    // The segment from x 5 to 15 must still be drawn once, cut short where it leaves the window,
    // so its far end stays within the clip.
    ASSERT_EQ(d.lines.size(), 1U);
    EXPECT_LE(d.lines[0].b.x, d.clip.right);
    TPic outside = LinePicture();
    // Both points lie beyond xMax 10, so neither is joined by a line.
    outside.series.push_back({ 1, 1, 0, { 11, 15 }, { 5, 5 } });
    TLineCanvas e;
    RenderPicture(outside, e, 800, 600, false);
    EXPECT_TRUE(e.lines.empty());
}

TEST(Picture, ErrorBarsOfDiagramTypeFive)
{
    TPic pic = LinePicture();
    pic.diagramType = 5;
    pic.series.clear();
    // There are three groups but only two bars and two markers are expected. The middle group,
    // with -1e21 as its second value, draws nothing, and the third group's 12 lies above yMax 10.
    pic.groups.push_back({ { 2, 4, 6 }, { 5, -1e21, 5 }, { 4, 4, 4 }, { 6, 6, 12 }, true });
    TLineCanvas c;
    RenderPicture(pic, c, 800, 600, false);
    // two bars: each a line and two caps, except the upper cap beyond the axis; one joining line
    EXPECT_EQ(c.lines.size(), 3U + 2U + 1U);
    EXPECT_EQ(c.markers.size(), 2U);
}

TEST(Picture, HeadingHeightFollowsTheTitleLines)
{
    // Takes the highest end of any vertical line as the top of the drawing area, for 0, 1 or 2
    // title lines.
    auto frameTop = [](int titles) {
        TPic pic = LinePicture();
        pic.yAxis.labelOffset = 0;
        pic.yAxis.intervals = 0;
        pic.title1 = titles >= 1 ? "Kalibrierung" : "";
        pic.title2 = titles >= 2 ? "Blei" : "";
        TLineCanvas c;
        RenderPicture(pic, c, 800, 600, false);
        // The search starts at 600, the canvas height, so any vertical line lowers it.
        int top = 600;
        for (const auto& l : c.lines)
            if (l.a.x == l.b.x)
                top = std::min({ top, l.a.y, l.b.y });
        return top;
    };
    int none = frameTop(0);
    int one = frameTop(1);
    int two = frameTop(2);
    EXPECT_LT(none, one);
    EXPECT_LT(one, two);
    // For example, if one title moves the top down by 16 pixels, two titles must move it by 16 * 7
    // / 4 = 28.
    EXPECT_EQ(two - none, (one - none) * 7 / 4); // 7/3 against 4/3 of a title line
}

TEST(Picture, MonochromeDrawsEverySeriesBlack)
{
    TPic pic = LinePicture();
    // The first series is replaced by one with two points, and each of the five appended series
    // gets two points from x 1 to 9.
    pic.series[0] = { 0, 0, 0, { 1, 2 }, { 1, 2 } };
    for (int s = 0; s < 5; ++s)
        pic.series.push_back({ 1, 1, 0, { 1, 9 }, { 1.0 + s, 2.0 + s } });
    TLineCanvas colour;
    RenderPicture(pic, colour, 800, 600, false);
    TLineCanvas mono;
    RenderPicture(pic, mono, 800, 600, true);
    // Five lines, one for each appended series, must all be black in monochrome, and so must every
    // marker.
    ASSERT_EQ(mono.lines.size(), 5U);
    for (const auto& l : mono.lines)
        EXPECT_EQ(l.colour, 0x000000U);
    for (TColour m : mono.markers)
        EXPECT_EQ(m, 0x000000U);
    EXPECT_EQ(colour.lines[0].colour, 0xFF0000U); // series 2 in its colour (0x00BBGGRR)
    EXPECT_EQ(colour.markers.size(), 2U);
}

namespace {
    // Grid lines: vertical lines over the whole frame height and horizontal
    // ones over its whole width.
    std::pair<int, int> GridLines(const TLineCanvas& c)
    {
        // The bounds start reversed, so the first line sets them, and on an empty canvas both
        // counts stay 0.
        int top = 10000, bottom = 0, left = 10000, right = 0;
        for (const auto& l : c.lines) {
            top = std::min({ top, l.a.y, l.b.y });
            bottom = std::max({ bottom, l.a.y, l.b.y });
            left = std::min({ left, l.a.x, l.b.x });
            right = std::max({ right, l.a.x, l.b.x });
        }
        int vertical = 0, horizontal = 0;
        for (const auto& l : c.lines) {
            // Only lines longer than half the overall extent count, so shorter lines are not taken
            // for grid lines.
            if (l.a.x == l.b.x && std::abs(l.a.y - l.b.y) > (bottom - top) / 2)
                ++vertical;
            if (l.a.y == l.b.y && std::abs(l.a.x - l.b.x) > (right - left) / 2)
                ++horizontal;
        }
        return { vertical, horizontal };
    }
}

TEST(Picture, TheLastGridLineIsLeftToTheFrame)
{
    struct TCase {
        int frame;
        int vertical, horizontal; // grid lines, the axis lines included
    };
    // 4 intervals: grid lines at ticks 1..3, and at 4 only without a frame
    const TCase cases[] = { { 1, 3, 3 + 1 }, { 0, 4, 4 + 1 } };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.frame);
        TPic pic;
        pic.xMax = 4;
        pic.yMax = 4;
        pic.xAxis.intervals = 4;
        pic.yAxis.intervals = 4;
        // The layout byte of the style carries the frame flag of the case.
        pic.style[graphicsblock::kLayout] = static_cast<std::uint8_t>(k.frame);
        TLineCanvas c;
        RenderPicture(pic, c, 800, 600, false);
        auto [vertical, horizontal] = GridLines(c);
        // the y axis line is vertical over the frame height too
        EXPECT_EQ(vertical, k.vertical + 1);
        EXPECT_EQ(horizontal, k.horizontal);
    }
}

TEST(Picture, ClearingTakesTheStyleFromTheGraphicSettings)
{
    // The shared global graphics block is saved first. Only EXPECT checks come before the restore
    // at the end, so the restore runs even when a check fails.
    TGraphicsBlock saved = Settings().GetGraphicsBlock();
    TGraphicsBlock block = DefaultGraphicsBlock();
    block[graphicsblock::kMarkers] = 9; // circles for the first series
    WriteColour(block.data() + graphicsblock::kColours + 4, 0x123456); // colour of series 1
    block[graphicsblock::kLayout + 4] = 0; // no y grid
    Settings().SetGraphicsBlock(block);
    TPic pic;
    // The evaluation context must pass on the block just written to the settings, as the equality
    // check confirms.
    pic.Clear(ProgramEvaluationContext().style);
    EXPECT_EQ(pic.style, block);
    pic.xMax = 10;
    pic.yMax = 10;
    pic.series.push_back({ 0, 0, 0, { 2, 5 }, { 2, 5 } });
    TLineCanvas c;
    RenderPicture(pic, c, 800, 600, false);
    // The appended series has two points, and both markers use the colour written at offset
    // kColours + 4.
    EXPECT_EQ(c.markers, (std::vector<TColour> { 0x123456, 0x123456 }));
    EXPECT_EQ(GridLines(c).second, 1); // only the x axis line
    // clearing again keeps the style it is given, not the one it had
    pic.Clear(DefaultGraphicsBlock());
    EXPECT_EQ(pic.style, DefaultGraphicsBlock());
    Settings().SetGraphicsBlock(saved);
}

namespace {
    // Records the texts, rotated texts, boxes and marker polygons as well.
    struct TTextCanvas : TLineCanvas {
        struct TText {
            int x, y;
            std::string text;
        };
        std::vector<TText> texts, rotated;
        std::vector<TRect> boxes;
        int polygons = 0;
        void Text(int x, int y, std::string_view t) override { texts.push_back({ x, y, std::string(t) }); }
        void RotatedText(int x, int y, int, std::string_view t) override
        {
            rotated.push_back({ x, y, std::string(t) });
        }
        void Rectangle(const TRect& r) override { boxes.push_back(r); }
        void Polygon(const std::vector<TPoint2>&) override { ++polygons; }
        // Matches whole texts, and only among the plain, unrotated ones.
        bool HasText(const std::string& t) const
        {
            return std::any_of(texts.begin(), texts.end(), [&](const TText& x) { return x.text == t; });
        }
    };

    // Both axes get 10 intervals over 0..10 with labels at offset 0, and the x axis gets a
    // caption.
    TPic AxisPicture()
    {
        TPic pic = LinePicture();
        pic.xAxis.labelOffset = 0;
        pic.yAxis.labelOffset = 0;
        pic.xAxis.intervals = 10;
        pic.yAxis.intervals = 10;
        pic.xAxis.caption = "Nr.";
        return pic;
    }
}

TEST(Picture, SpecialValuesAreBoxedLabelsLeftOfTheYAxis)
{
    TPic pic = AxisPicture();
    pic.yAxis.specialValues = true;
    // Each tick lists its value first and its label text last. Only 4.25 lies within the y range
    // 0..10.
    pic.yAxis.ticks = { { 4.25, false, true, false, 1, "4.25" }, { 12, false, true, false, 1, "12.0" } };
    TTextCanvas c;
    RenderPicture(pic, c, 800, 600, false);
    ASSERT_TRUE(c.HasText("4.25"));
    EXPECT_FALSE(c.HasText("12.0")); // above the y range
    ASSERT_EQ(c.boxes.size(), 1U);
    auto label = std::find_if(c.texts.begin(), c.texts.end(), [](const auto& t) { return t.text == "4.25"; });
    // The label must start inside the box horizontally and not above its top edge.
    EXPECT_LT(label->x, c.boxes[0].right);
    EXPECT_GE(label->x, c.boxes[0].left);
    EXPECT_LE(c.boxes[0].top, label->y);
}

TEST(Picture, CustomTicksCarryTheirLabelsAndVerticalLabelsAreRotated)
{
    TPic pic = AxisPicture();
    pic.xAxis.autoLabel = 0;
    pic.xAxis.verticalLabels = true;
    // The tick at 3 has its third field false and the one at 11 lies outside 0..10, so neither
    // label appears.
    pic.xAxis.ticks = { { 2, true, true, true, 1, "01.03.24  08:00" }, { 3, true, false, true, 1, "weg" },
        { 11, true, true, true, 1, "außerhalb" } };
    TTextCanvas c;
    RenderPicture(pic, c, 800, 600, false);
    std::vector<std::string> rotated;
    for (const auto& t : c.rotated)
        rotated.push_back(t.text);
    // the two labels inside the range and the y caption
    EXPECT_EQ(rotated, (std::vector<std::string> { "01.03.24  08:00", "" }));
    // The vertical label is written only as rotated text and never as plain text.
    EXPECT_FALSE(c.HasText("01.03.24  08:00"));
    // the footer block moves down by the room the vertical labels take
    TPic plain = AxisPicture();
    plain.footers[0] = { "Fuß", "" };
    pic.footers[0] = { "Fuß", "" };
    TTextCanvas a, b;
    RenderPicture(plain, a, 800, 600, false);
    RenderPicture(pic, b, 800, 600, false);
    // Returns the y position of the first footer text, or -1 if there is none.
    auto footY = [](const TTextCanvas& k) {
        for (const auto& t : k.texts)
            if (t.text == "Fuß")
                return t.y;
        return -1;
    };
    EXPECT_EQ(footY(a), footY(b)); // the footers stay, the frame gives the labels room
}

TEST(Picture, TheLabelRangeSuppressesLabelsOutsideIt)
{
    TPic pic = AxisPicture();
    pic.yAxis.labelOffset = 99; // only the x labels
    pic.xAxis.labelMin = 1;
    pic.xAxis.labelMax = 9;
    TTextCanvas c;
    RenderPicture(pic, c, 800, 600, false);
    // HasText matches whole texts, so the label "10" does not count as "1".
    EXPECT_FALSE(c.HasText("0"));
    EXPECT_TRUE(c.HasText("1"));
    EXPECT_TRUE(c.HasText("9"));
    EXPECT_FALSE(c.HasText("10"));
}

TEST(Picture, PercentSeriesKeepTheirHeightAndMarkersCrossingTheFrameAreLeftOut)
{
    TPic pic = LinePicture();
    pic.seriesMode = 2;
    pic.yMin = 100;
    pic.yMax = 300;
    pic.style[graphicsblock::kMarkers + 1] = 7;
    // With series mode 2 these y values are percentages of the frame height, not values in the
    // 100..300 range.
    pic.series.push_back({ 2, 0, 0, { -1, 5, 5 }, { -1, 3, 50 } }); // markers in percent
    pic.series.push_back({ 3, 0, 0, { 4, 4 }, { 0, 100 } }); // a line over the whole height
    TTextCanvas c;
    RenderPicture(pic, c, 800, 600, false);
    // the point at (-1, -1 %) lies outside, 3 % and 50 % are drawn
    EXPECT_EQ(c.polygons, 2);
    ASSERT_EQ(c.lines.size(), 1U);
    // The 0 to 100 % line must span from the clip top down to the last row above the clip's bottom
    // edge.
    int top = c.clip.top, bottom = c.clip.bottom - 1;
    EXPECT_EQ(std::min(c.lines[0].a.y, c.lines[0].b.y), top);
    EXPECT_EQ(std::max(c.lines[0].a.y, c.lines[0].b.y), bottom);

    // With marker style 9 on three points at x 0, 5 and 10, only the middle marker is drawn.
    TPic edge = LinePicture();
    edge.style[graphicsblock::kMarkers] = 9;
    edge.series[0] = { 0, 0, 0, { 0, 5, 10 }, { 5, 5, 5 } }; // the first and last sit on the frame
    TTextCanvas d;
    RenderPicture(edge, d, 800, 600, false);
    EXPECT_EQ(d.markers.size(), 1U);
}

TEST(Picture, LabelsAreCutToTheDrawingArea)
{
    TPic pic = AxisPicture();
    pic.yAxis.specialValues = true;
    // 200 characters at 7 pixels each make 1400 pixels, which is wider than the 800-pixel canvas.
    // The label must be shortened and must start at x 0 or to the right of it.
    pic.yAxis.ticks = { { 5, false, true, false, 1, std::string(200, 'W') } };
    TTextCanvas c;
    RenderPicture(pic, c, 800, 600, false);
    auto label = std::find_if(
        c.texts.begin(), c.texts.end(), [](const auto& t) { return !t.text.empty() && t.text[0] == 'W'; });
    ASSERT_NE(label, c.texts.end());
    EXPECT_GE(label->x, 0);
    EXPECT_LT(label->text.size(), 200U);
}

}

namespace zam {

TEST(Picture, TickLabelsThatDoNotFitTheirRoomAreWrittenWithAnExponent)
{
    struct TCase {
        double yMax;
        int intervals;
        std::vector<std::string> labels; // by hand: the ticks at yMax / intervals steps
    };
    const TCase cases[] = {
        { 10, 5, { "0", "2", "4", "6", "8", "10" } }, // fixed texts that fit stay as they are
        { 1e300, 5, { "0", "2E299", "4E299", "6E299", "8E299", "1E300" } },
        { 1.5e300, 2, { "0", "7.5E299", "1.5E300" } },
    };
    // Steps are yMax / intervals, for example 1e300 / 5 = 2e299 and 1.5e300 / 2 = 7.5e299.
    for (const TCase& k : cases) {
        TPic pic = AxisPicture();
        pic.xAxis.labelOffset = 99; // only the y labels
        pic.yMax = k.yMax;
        pic.yAxis.intervals = k.intervals;
        TTextCanvas c;
        RenderPicture(pic, c, 800, 600, false);
        std::vector<std::string> texts;
        for (const auto& t : c.texts)
            texts.push_back(t.text);
        for (const std::string& label : k.labels)
            EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << k.yMax << " " << label;
        // No label may be longer than 20 characters, so writing 1e300 out in full with its 301
        // digits would fail.
        for (const std::string& t : texts)
            EXPECT_LE(t.size(), 20U) << t;
    }
    // the x axis likewise, where two labelled ticks leave the room
    TPic pic = AxisPicture();
    // Four intervals over -2e300..-1e300 give steps of 2.5e299, which are the five labels checked
    // below.
    pic.xMax = -1e300;
    pic.xMin = -2e300;
    pic.xAxis.intervals = 4;
    TTextCanvas c;
    RenderPicture(pic, c, 800, 600, false);
    for (const char* label : { "-2E300", "-1.75E300", "-1.5E300", "-1.25E300", "-1E300" })
        EXPECT_TRUE(c.HasText(label)) << label;
}

}
