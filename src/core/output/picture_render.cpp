/*
 * Draws a complete plot picture onto a canvas: the background, frame, axes with ticks, grid and
 * labels, the title heading, bars, series, error-bar groups and point notes, then the legend and
 * footers. Measure first measures the texts in device points, and AutomaticBox turns those
 * measures into a frame box in percent unless the picture gives its own box. RenderPicture then
 * builds a TMap from world values to frame pixels. Every helper takes the same TPainter, whose
 * canvas keeps the current font, pen, brush and clip, so each helper sets its font before it
 * measures text. Axes and heading are drawn before the clip is set, the data inside it, and the
 * legend and footers after it is cleared.
 */
#include "base/number_text.h"
#include "output/picture.h"
#include "output/plot_style.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // Linear map from the world rectangle (x0..x1, y0..y1) to the device rectangle, with y turned
    // over so that y0 lands on bottom. With x0=0, x1=10, left=100, right=300, X(2.5) = 100 +
    // lround(0.25*200) = 150; with y0=0, y1=1, top=50, bottom=250, Y(0.25) = 250 - 50 = 200.
    // Values outside the world range map outside the device rectangle, because nothing is clamped.
    // Both ranges must be non-zero, which RenderPicture ensures before any drawing.
    struct TMap {
        double x0, x1, y0, y1; // world
        int left, right, top, bottom; // device
        int X(double x) const
        {
            return left + static_cast<int>(std::lround((x - x0) / (x1 - x0) * (right - left)));
        }
        int Y(double y) const
        {
            return bottom - static_cast<int>(std::lround((y - y0) / (y1 - y0) * (bottom - top)));
        }
    };

    // Keeps at most length characters; a shorter text comes back whole, since substr stops at the
    // end of the string.
    std::string Field(const std::string& text, std::size_t length) { return text.substr(0, length); }

    // Liang-Barsky in world coordinates; false when nothing is left.
    bool Clip(double& xa, double& ya, double& xb, double& yb, const TMap& m)
    {
        // The segment is read as a + t*(b - a); t0 and t1 are where it enters and leaves the
        // window, and they start at the two ends.
        double t0 = 0, t1 = 1, dx = xb - xa, dy = yb - ya;
        auto edge = [&](double p, double q) {
            // A near-zero p means the segment runs parallel to this edge, so it stays only if its
            // start lies on the inner side (q >= 0).
            if (std::fabs(p) < 1e-300)
                return q >= 0;
            double r = q / p;
            // For p < 0 the segment enters across this edge at t = r and can only raise t0; for p
            // > 0 it leaves there and can only lower t1. An entry after the exit leaves nothing.
            if (p < 0) {
                if (r > t1)
                    return false;
                t0 = std::max(t0, r);
            } else {
                if (r < t0)
                    return false;
                t1 = std::min(t1, r);
            }
            return true;
        };
        // The four calls test the left, right, bottom and top edges in turn. With x0=0, x1=10 and
        // a segment from x=-5 to x=5: edge(-10, -5) gives r=0.5 and t0=0.5, while edge(10, 15)
        // gives r=1.5 and leaves t1=1, so the clipped segment runs from x=0 to x=5.
        if (!edge(-dx, xa - m.x0) || !edge(dx, m.x1 - xa) || !edge(-dy, ya - m.y0) || !edge(dy, m.y1 - ya))
            return false;
        // The new start is held in temporaries because the new end is still computed from the old
        // xa and ya.
        double nxa = xa + t0 * dx, nya = ya + t0 * dy;
        xb = xa + t1 * dx;
        yb = ya + t1 * dy;
        xa = nxa;
        ya = nya;
        return true;
    }

    // Types 0 and below draw nothing. Odd types are filled and even ones outlined, which only
    // shows for the closed shapes: 3 and 4 squares, 5 and 6 diamonds, 7 and 8 triangles, and every
    // type from 9 up an ellipse. Types 1 and 2 are crossing lines. The shape spans 2*half+1 pixels
    // around (x, y).
    void Marker(TCanvas& c, int type, int x, int y, int half, int pen, TColour colour)
    {
        if (type <= 0)
            return;
        bool filled = type % 2 == 1;
        c.SetPen(colour, pen, TPenStyle::Solid);
        c.SetBrush(colour, filled ? TBrushStyle::Solid : TBrushStyle::Clear);
        TRect box { x - half, y - half, x + half + 1, y + half + 1 };
        switch (type) {
        case 1:
            c.Line({ x - half, y - half }, { x + half, y + half });
            c.Line({ x - half, y + half }, { x + half, y - half });
            break;
        case 2:
            c.Line({ x - half, y }, { x + half, y });
            c.Line({ x, y - half }, { x, y + half });
            break;
        case 3:
        case 4:
            c.Rectangle(box);
            break;
        case 5:
        case 6:
            c.Polygon({ { x, y - half }, { x + half, y }, { x, y + half }, { x - half, y } });
            break;
        case 7:
        case 8:
            c.Polygon({ { x, y - half }, { x + half, y + half }, { x - half, y + half } });
            break;
        default:
            c.Ellipse(box);
        }
    }

    // A label is cut at its end, character by character, until it fits the room.
    std::string CutToFit(TCanvas& c, std::string text, int room)
    {
        // Measures again after each removed character. A room of zero or less ends with an empty
        // string.
        while (!text.empty() && c.TextWidth(text) > room)
            text.pop_back();
        return text;
    }

    bool InLabelRange(const TAxisDesc& a, double v)
    {
        // A maximum below the minimum means there is no label range, and every value is labelled.
        if (a.labelMax < a.labelMin)
            return true;
        // The range is widened by 1% of its span plus a tiny relative amount, so ticks that land
        // just past a limit through rounding still count. With labelMin 0 and labelMax 100, 100.5
        // is labelled and 101.5 is not.
        double widen = 0.01 * (a.labelMax - a.labelMin)
            + 1e-9 * std::max(std::fabs(a.labelMin), std::fabs(a.labelMax));
        return v >= a.labelMin - widen && v <= a.labelMax + widen;
    }

    // An offset above 98 hides the whole axis: its ticks, labels, caption and the room Measure
    // keeps for it.
    bool Shown(const TAxisDesc& a) { return a.labelOffset <= 98; }

    // A number in exponent notation with as many mantissa digits as the
    // step between the ticks needs: "2E299", "1.75E300"; zero stays "0".
    std::string ExponentLabel(double v, double step)
    {
        // Zero, infinities and NaN skip the exponent form and go to FormatFixed unchanged.
        if (v == 0 || !std::isfinite(v))
            return FormatFixed(0, v);
        // e is the decimal exponent of v; for 1.75E300 it is 300.
        int e = static_cast<int>(std::floor(std::log10(std::fabs(v))));
        int digits = 0;
        if (step > 0 && std::isfinite(step)) {
            // The step's own exponent and the digits of its mantissa give the decimals that
            // separate neighbouring ticks. If the step's mantissa text has two digits (for example
            // 2.5 for a step of 2.5E299), a value with e=300 gets 300 - 299 + 2 - 1 = 2 decimals,
            // which gives "1.75E300". The count is clamped to 0..6, and without a finite positive
            // step it stays 0.
            int stepExponent = static_cast<int>(std::floor(std::log10(step)));
            std::string stepDigits = FormatFixed(-3, step / std::pow(10.0, stepExponent));
            int significant = static_cast<int>(std::count_if(
                stepDigits.begin(), stepDigits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }));
            digits = std::clamp(e - stepExponent + significant - 1, 0, 6);
        }
        // Up to floating error the mantissa lies in [1, 10).
        double mantissa = v / std::pow(10.0, e);
        // 9.99.. rounded up to ten moves the exponent
        if (std::fabs(ParseReal(FormatFixed(digits, mantissa))) >= 10) {
            ++e;
            mantissa /= 10;
        }
        return FormatFixed(-digits, mantissa) + "E" + std::to_string(e);
    }

    // The label of an automatic tick: fixed-point, or exponent notation
    // when the fixed text does not fit the room the label has.
    std::string TickLabel(TCanvas& c, const TAxisDesc& a, double v, double step, int room)
    {
        // Uses the axis's own decimals. The width is measured in the font that is current, so
        // callers set the axis font first.
        std::string fixed = FormatFixed(a.decimals, v);
        if (c.TextWidth(fixed) <= room)
            return fixed;
        return ExponentLabel(v, step);
    }

    double TickStep(const TAxisDesc& a, double from, double to)
    {
        // Fewer than one interval counts as one, so the result is never a division by zero; 0 to
        // 10 with 4 intervals gives a step of 2.5.
        return (to - from) / std::max(a.intervals, 1);
    }

    // Everything one rendering needs: the picture, the surface and its size.
    struct TPainter {
        // pic and c are references, so a TPainter must not outlive the picture or the canvas it
        // was built from.
        const TPic& pic;
        TCanvas& c;
        // width and height are the device size of the whole picture; unit is the line unit, at
        // least 1 as RenderPicture builds it.
        int width, height, unit;
        // mono is passed to every colour and dash lookup of the style.
        bool mono;

        // Looks up a palette index of the picture style, in its monochrome form when mono is set.
        TColour Colour(int index) const { return StyleColour(pic.style, index, mono); }
        // Sets font and text colour together on the canvas; both stay until the next call, so
        // later text measurements use this font.
        void Font(TTextClass k, int colour) const
        {
            c.SetFont(StyleFont(pic.style, k, unit), Colour(colour));
        }
        // At least four line units, or 1% of the picture height when that is larger: with unit 2
        // and height 600 it is max(8, 6) = 8.
        int Tick() const { return std::max(4 * unit, height / 100); }
        // Markers, grid lines and outlines: one line unit less than a line.
        int Thin() const { return std::max(unit - 1, 1); }
        // A dash pattern in line units, as device points.
        std::vector<int> Dashes(int style) const
        {
            // Each length of the style's pattern is scaled by the line unit, so a pattern of 3 and
            // 2 becomes 6 and 4 at unit 2.
            std::vector<int> d = DashPattern(style);
            for (int& length : d)
                length *= unit;
            return d;
        }
        // Offsets below 4 give no shift. Otherwise the axis moves away from the frame by offset/3
        // whole line units, so an offset of 10 gives 3 units.
        int Shift(const TAxisDesc& a) const { return a.labelOffset >= 4 ? a.labelOffset / 3 * unit : 0; }
        // A horizontal text anchored left (0), centred (1) or right (2) of x;
        // cut at its start while it would cross the left edge of the picture
        // and at its end while it would cross the right edge.
        void Put(int x, int y, std::string text, int anchor) const
        {
            // left is the text's left edge for the chosen anchor.
            int w = c.TextWidth(text);
            int left = anchor == 0 ? x : anchor == 1 ? x - w / 2 : x - w;
            // Each character removed from the start moves left by the width that was lost, so the
            // text's right end stays where the anchor put it.
            while (!text.empty() && left < 0) {
                text.erase(0, 1);
                int nw = c.TextWidth(text);
                left += w - nw;
                w = nw;
            }
            // The remaining text must also end before the right edge, so it is cut to the room
            // between left and width.
            text = CutToFit(c, text, width - left);
            if (!text.empty())
                c.Text(left, y, text);
        }
        // A kind of 0 or less draws nothing. Kind 2 first draws a solid shadow moved 3 line units
        // right and down; the box is drawn after it, so the shadow shows only beyond the box's
        // lower and right edges.
        void Frame(const TRect& r, int kind, int background, int border) const
        {
            if (kind <= 0)
                return;
            if (kind == 2) {
                c.SetPen(Colour(20), 1, TPenStyle::Solid);
                c.SetBrush(Colour(20), TBrushStyle::Solid);
                c.FillRect({ r.left + 3 * unit, r.top + 3 * unit, r.right + 3 * unit, r.bottom + 3 * unit });
            }
            c.SetPen(Colour(border), unit, TPenStyle::Solid);
            c.SetBrush(Colour(background), TBrushStyle::Solid);
            c.Rectangle(r);
        }
    };

    // How a series is drawn: the same for its points and its legend sample.
    struct TSeriesLook {
        // Filled in by Look, and read the same way by Series for the data and by PutItem for the
        // legend sample, so both always agree.
        TColour colour;
        bool markers;
        int marker, dash;
    };

    // The colour is the series' own palette index or, when that is 0, its 1-based number. In
    // seriesMode 1 only the first series is drawn as markers; otherwise series with an even style
    // are. A marker or dash of 0 falls back to the style's default for the series number.
    TSeriesLook Look(const TPainter& p, std::size_t s)
    {
        const TPic& pic = p.pic;
        const TSeriesDesc& sd = pic.series[s];
        int number = static_cast<int>(s) + 1;
        return { p.Colour(sd.colour != 0 ? sd.colour : number),
            pic.seriesMode == 1 ? s == 0 : sd.style % 2 == 0,
            sd.marker != 0 ? sd.marker : SeriesMarker(pic.style, number),
            sd.dash != 0 ? sd.dash : SeriesDash(pic.style, number, p.mono) };
    }

    // A legend text with the series it stands for (entry k: series k), or
    // none (the caption, an entry beyond the series or of an empty series).
    struct TLegendItem {
        std::string text;
        // Index into pic.series, or -1 when the item has no sample.
        int series = -1;
    };

    // The caption, if any, comes first and never has a sample. Series draws only the first six
    // series, so an entry from the seventh on, or one whose series has no x or no y values, gets
    // no sample either.
    std::vector<TLegendItem> LegendItems(const TPic& pic)
    {
        std::vector<TLegendItem> items;
        if (!pic.legendCaption.empty())
            items.push_back({ Field(pic.legendCaption, picfield::kLegendEntry) });
        std::size_t drawn = std::min<std::size_t>(pic.series.size(), 6);
        for (std::size_t k = 0; k < pic.legendEntries.size(); ++k) {
            bool sample = k < drawn && !pic.series[k].x.empty() && !pic.series[k].y.empty();
            items.push_back(
                { Field(pic.legendEntries[k], picfield::kLegendEntry), sample ? static_cast<int>(k) : -1 });
        }
        return items;
    }

    // The sample in front of an entry: its length, then a gap before the text.
    int SampleLength(int unit) { return 20 * unit; }
    // With unit 2 the sample is 40 points long and the text starts 48 points after the item's x.
    int SampleRoom(int unit) { return SampleLength(unit) + 4 * unit; }

    int ItemWidth(const TPainter& p, const TLegendItem& item)
    {
        // The text width depends on the current font, so callers set the legend font before
        // measuring.
        return p.c.TextWidth(item.text) + (item.series >= 0 ? SampleRoom(p.unit) : 0);
    }

    // Draws the item at (x, top) in the legend font: sample, then text.
    void PutItem(const TPainter& p, int x, int top, int lineHeight, const TLegendItem& item)
    {
        // A line series shows a line of its dash pattern, and a marker series shows its marker in
        // the middle of the sample.
        if (item.series >= 0) {
            TSeriesLook look = Look(p, static_cast<std::size_t>(item.series));
            int u = p.unit;
            int mid = top + lineHeight / 2;
            if (!look.markers) {
                p.c.SetPenPattern(look.colour, u, p.Dashes(look.dash));
                p.c.Line({ x, mid }, { x + SampleLength(u), mid });
            }
            // a line that ends in its marker shows it at the sample's end
            if (look.markers || p.pic.series[static_cast<std::size_t>(item.series)].markEnd)
                Marker(p.c, look.marker, x + (look.markers ? SampleLength(u) / 2 : SampleLength(u) - 3 * u),
                    mid, 3 * u, p.Thin(), look.colour);
            x += SampleRoom(u);
        }
        p.Put(x, top, item.text, 0);
    }

    // The room of a label of an x axis over that width: between two
    // labelled ticks, or below the axis for vertical labels.
    int XLabelRoom(const TAxisDesc& a, int width, int height)
    {
        // Vertical labels may run down a third of the picture height. Horizontal ones get the
        // width of one interval times autoLabel, the gap between two labelled ticks: 800 points,
        // 10 intervals and autoLabel 2 give 160.
        if (a.verticalLabels)
            return height / 3;
        return width * std::max(a.autoLabel, 1) / std::max(a.intervals, 1);
    }

    // The labels the x axis writes, for the room they need.
    std::vector<std::string> XLabels(TCanvas& c, const TPic& pic, int width, int height)
    {
        // Only the texts that change the layout are built. Custom ticks give every labelled text,
        // and automatic ticks only the labels of xMin and xMax, whose widths Measure uses for the
        // label height of vertical labels and for the last label's overhang.
        const TAxisDesc& a = pic.xAxis;
        std::vector<std::string> labels;
        if (!Shown(a))
            return labels;
        if (a.autoLabel == 0) {
            for (const TCustomTick& t : a.ticks)
                if (t.label)
                    labels.push_back(Field(t.text, picfield::kTickText));
        } else {
            // the frame takes about four fifths of the width
            int room = XLabelRoom(a, width * 4 / 5, height);
            double step = TickStep(a, pic.xMin, pic.xMax);
            labels.push_back(TickLabel(c, a, pic.xMin, step, room));
            labels.push_back(TickLabel(c, a, pic.xMax, step, room));
        }
        return labels;
    }

    // The measures of the automatic layout, in device points.
    struct TMeasures {
        // Text line heights of the title, axis, legend and footer fonts.
        int titleH = 0, axisH = 0, legendH = 0, footH = 0;
        // Heights of the title block at the top and of the footer block at the bottom.
        int heading = 0, footer = 0;
        int xLabels = 0; // x label height (vertical labels: the longest)
        int below = 0; // room below the frame for the x axis
        int beside = 0; // room left of the frame for the y axis
        // How far the axis texts stick out right of the frame and above it.
        int rightOver = 0, topOver = 0;
        // Rows and total height of a legend below the frame, and the width of a legend beside it.
        int legendRows = 0, legendBlock = 0, legendWidth = 0;
    };

    int TitleCount(const TPic& pic) { return (pic.title1.empty() ? 0 : 1) + (pic.title2.empty() ? 0 : 1); }

    // Switches between the title, footer, axis and legend fonts, and leaves the legend font set.
    TMeasures Measure(const TPainter& p)
    {
        const TPic& pic = p.pic;
        TCanvas& c = p.c;
        int u = p.unit;
        TMeasures m;
        p.Font(TTextClass::Title, 11);
        m.titleH = c.TextHeight("Ep");
        int titles = TitleCount(pic);
        int frameKind = LayoutOption(pic.style, 2);
        // One title takes 4/3 of a title line and two take 7/3, plus 10 line units for frame kind
        // 2 (the one with a shadow) and 5 otherwise. A title height of 30 with two titles, kind 1
        // and unit 1 gives 70 + 5 = 75.
        m.heading = (titles == 0 ? 0 : m.titleH * (titles == 1 ? 4 : 7) / 3) + (frameKind == 2 ? 10 : 5) * u;
        p.Font(TTextClass::Footer, 13);
        m.footH = c.TextHeight("Ep");
        m.footer = 5 * u;
        // Only footer pairs with some text take a line, the same pairs Footers skips.
        for (const auto& f : pic.footers)
            m.footer += f.first.empty() && f.second.empty() ? 0 : m.footH + 2 * u;
        p.Font(TTextClass::Axis, 10);
        m.axisH = c.TextHeight("Ep");
        m.xLabels = m.axisH;
        std::vector<std::string> xl = XLabels(c, pic, p.width, p.height);
        // Vertical labels stand turned, so the widest text sets their height.
        if (pic.xAxis.verticalLabels)
            for (const std::string& t : xl)
                m.xLabels = std::max(m.xLabels, c.TextWidth(t));
        const TAxisDesc& xa = pic.xAxis;
        const TAxisDesc& ya = pic.yAxis;
        if (Shown(xa)) {
            // The same steps XAxis takes: the shift, the tick and one unit down to the labels, the
            // labels, then 3 units to the caption.
            m.below = p.Shift(xa) + p.Tick() + u + m.xLabels + 3 * u;
            if (!xa.caption.empty() && xa.captionPosition == 0)
                m.below += m.axisH + 3 * u;
            // The last label is centred on the frame's right end, so half its width sticks out.
            if (!xl.empty() && !xa.verticalLabels)
                m.rightOver = c.TextWidth(xl.back()) / 2 + 2 * u;
            // Caption position 1 puts the caption 4 units right of the axis end, as XAxis does.
            if (!xa.caption.empty() && xa.captionPosition == 1)
                m.rightOver
                    = std::max(m.rightOver, 4 * u + c.TextWidth(Field(xa.caption, picfield::kAxisCaption)));
        }
        if (Shown(ya)) {
            // The room matches the cap YAxis gives its automatic labels, so the fixed or exponent
            // choice is the same.
            double step = TickStep(ya, pic.yMin, pic.yMax);
            int room = p.width / 3;
            int w = std::max(c.TextWidth(TickLabel(c, ya, pic.yMax, step, room)),
                c.TextWidth(TickLabel(c, ya, pic.yMin, step, room)));
            for (const TCustomTick& t : ya.ticks)
                w = std::max(w, c.TextWidth(Field(t.text, picfield::kTickText)));
            // longer labels are cut rather than squeeze the diagram
            w = std::min(w, p.width / 3);
            // The 4 units on the outside are where YAxis starts its turned caption, and the 2
            // units plus the tick are the gap YAxis leaves between its labels and the axis.
            m.beside = 4 * u + w + 2 * u + p.Tick() + p.Shift(ya);
            if (!ya.caption.empty() && ya.captionPosition == 0)
                m.beside += m.axisH + 4 * u;
            // The top label is centred on the frame's top edge, so half a text line sticks out
            // above it.
            m.topOver = m.axisH / 2;
            if (!ya.caption.empty() && ya.captionPosition == 1)
                m.topOver += m.axisH + 2 * u;
        }
        p.Font(TTextClass::Legend, 14);
        m.legendH = c.TextHeight("Ep");
        std::vector<TLegendItem> items = LegendItems(pic);
        if (!items.empty() && pic.legend == kLegendBelow) {
            // From four entries on the legend takes two rows, the same rule Legend uses to split
            // them.
            m.legendRows = pic.legendEntries.size() >= 4 ? 2 : 1;
            m.legendBlock = m.legendRows * (m.legendH + 2 * u) + 6 * u;
        }
        // legendWidth is set for every position from kLegendRight up to kLegendHidden, and
        // AutomaticBox keeps that room right of the frame for each of them.
        if (!items.empty() && (pic.legend >= kLegendRight && pic.legend < kLegendHidden)) {
            int w = 0;
            for (const TLegendItem& item : items)
                w = std::max(w, ItemWidth(p, item));
            m.legendWidth = w + 8 * u;
        }
        return m;
    }

    // Percent of the drawing area, y counted upward.
    struct TPercentBox {
        double left, bottom, right, top;
    };

    TPercentBox AutomaticBox(const TPainter& p, const TMeasures& m)
    {
        // Width and height of at least 1 keep the percentages finite.
        double w = std::max(p.width, 1), h = std::max(p.height, 1);
        // the legend right of the diagram keeps room for its shadow
        double u = std::max(m.legendWidth > 0 ? m.legendWidth + 7.0 * p.unit : 0.0,
                       static_cast<double>(m.rightOver))
            / w * 100;
        TPercentBox b {};
        // left is capped so the frame keeps at least 10% of the width, and bottom is capped to 10%
        // below top.
        b.left = std::min(m.beside / w * 100 + 1, 89 - u);
        b.right = 99 - u;
        b.top = 99 - (m.heading + m.topOver) / h * 100;
        b.bottom = std::min((m.footer + m.below + m.legendBlock) / h * 100 + 2, b.top - 10);
        // a picture too small for its texts still gets a box that passes the check
        b.left = std::max(b.left, 1.0);
        b.right = std::min(std::max(b.right, b.left + 4), 100.0);
        b.bottom = std::max(b.bottom, 1.0);
        b.top = std::min(std::max(b.top, b.bottom + 4), 100.0);
        return b;
    }

    void XLabel(const TPainter& p, int x, int top, const std::string& text)
    {
        TCanvas& c = p.c;
        if (p.pic.xAxis.verticalLabels) {
            // The start point is moved half a text line left of x, so a label turned upright is
            // centred on its tick.
            int h = c.TextHeight("Ep");
            std::string t = CutToFit(c, text, p.height - top);
            // The start point lies one text width below top, so that a text running upward from
            // there ends at top.
            c.RotatedText(x - h / 2, top + c.TextWidth(t), 900, t);
        } else {
            p.Put(x, top, text, 1);
        }
    }

    void GridPen(const TPainter& p, bool xAxis)
    {
        // Option 6 of the style belongs to the x grid and option 5 to the y grid; GridOn reads the
        // same options.
        int option = LayoutOption(p.pic.style, xAxis ? 6 : 5);
        p.c.SetPenPattern(p.Colour(9), p.Thin(), p.Dashes(GridDashStyle(option)));
    }

    bool GridOn(const TPainter& p, bool xAxis) { return LayoutOption(p.pic.style, xAxis ? 6 : 5) > 0; }

    void XAxis(const TPainter& p, const TMap& m, const TMeasures& ms)
    {
        const TAxisDesc& a = p.pic.xAxis;
        TCanvas& c = p.c;
        int unit = p.unit;
        int tick = p.Tick();
        // The axis line lies Shift below the frame's bottom edge, and the labels start one unit
        // below the ticks.
        int axisY = m.bottom + p.Shift(a);
        bool frame = LayoutOption(p.pic.style, 1) != 0;
        int labelTop = axisY + tick + unit;
        // The pen is set again before every tick because a grid line leaves its own dashed pen
        // behind.
        auto axisPen = [&] { c.SetPen(p.Colour(9), unit, TPenStyle::Solid); };
        axisPen();
        c.Line({ m.left, axisY }, { m.right, axisY });
        p.Font(TTextClass::Axis, 10);
        if (a.autoLabel == 0) {
            // here the grid byte shifts the labels half an interval to the
            // right, into the interval they name; the grid lines follow the
            // ticks' own flags
            double shift = a.grid ? (m.x1 - m.x0) / std::max(a.intervals, 1) / 2 : 0;
            for (const TCustomTick& t : a.ticks) {
                // Ticks outside the world range are left out completely.
                if (t.value < m.x0 || t.value > m.x1)
                    continue;
                int x = m.X(t.value);
                axisPen();
                if (t.tick)
                    c.Line({ x, axisY }, { x, axisY + tick });
                if (t.grid && GridOn(p, true)) {
                    GridPen(p, true);
                    c.Line({ x, m.bottom }, { x, m.top });
                }
                // an interval beyond the range has no room for its label
                if (t.label && t.value + shift <= m.x1 + 1e-9 * (m.x1 - m.x0))
                    XLabel(p, m.X(t.value + shift), labelTop, Field(t.text, picfield::kTickText));
            }
        } else {
            // intervals+1 ticks from x0 to x1 inclusive; this branch runs only with a non-zero
            // autoLabel, which the modulo below relies on.
            for (int j = 0; j <= a.intervals; ++j) {
                double v = m.x0 + j * (m.x1 - m.x0) / std::max(a.intervals, 1);
                bool label = j % a.autoLabel == 0 && InLabelRange(a, v);
                int x = m.X(v);
                axisPen();
                c.Line({ x, axisY }, { x, axisY + tick });
                // Grid lines go only on labelled ticks, never on the first, which is the y axis
                // side, and not on the last while the frame already draws that edge.
                if (label && a.grid && j > 0 && (j < a.intervals || !frame) && GridOn(p, true)) {
                    GridPen(p, true);
                    c.Line({ x, m.bottom }, { x, m.top });
                }
                if (label)
                    XLabel(p, x, labelTop,
                        TickLabel(
                            c, a, v, TickStep(a, m.x0, m.x1), XLabelRoom(a, m.right - m.left, p.height)));
            }
        }
        std::string caption = Field(a.caption, picfield::kAxisCaption);
        // Position 1 writes the caption right of the axis end, centred on the axis line; otherwise
        // it is centred below the labels, where Measure kept room for it.
        if (a.captionPosition == 1)
            p.Put(m.right + 4 * unit, axisY - ms.axisH / 2, caption, 0);
        else
            p.Put((m.left + m.right) / 2, labelTop + ms.xLabels + 3 * unit, caption, 1);
    }

    // The special values of the y axis (the first entries of its tick list
    // inside the range) as drawn: cut to the room left of the axis.
    std::vector<std::string> SpecialValueTexts(const TPainter& p, const TMap& m, int axisX)
    {
        // texts stay empty unless the axis has special values.
        std::vector<std::string> texts;
        const TAxisDesc& a = p.pic.yAxis;
        if (!a.specialValues)
            return texts;
        // The texts end 5 units left of the axis, and 3 more points are kept for the box's
        // padding.
        int right = axisX - 5 * p.unit;
        for (std::size_t k = 0; k < a.ticks.size() && k < 7; ++k) {
            const TCustomTick& t = a.ticks[k];
            if (t.value < m.y0 || t.value > m.y1)
                continue;
            texts.push_back(CutToFit(p.c, Field(t.text, picfield::kTickText), std::max(0, right - 3)));
        }
        return texts;
    }

    // Their boxes, in the order of SpecialValueTexts; the axis font is set.
    std::vector<TRect> SpecialValueBoxes(const TPainter& p, const TMap& m, int axisX)
    {
        // boxes stay empty unless the axis has special values.
        std::vector<TRect> boxes;
        const TAxisDesc& a = p.pic.yAxis;
        if (!a.specialValues)
            return boxes;
        std::vector<std::string> texts = SpecialValueTexts(p, m, axisX);
        int right = axisX - 5 * p.unit;
        int h = p.c.TextHeight("Ep");
        std::size_t n = 0;
        // The loop uses the same filter as SpecialValueTexts, so n walks the texts in step and
        // boxes[k] belongs to texts[k].
        for (std::size_t k = 0; k < a.ticks.size() && k < 7 && n < texts.size(); ++k) {
            const TCustomTick& t = a.ticks[k];
            if (t.value < m.y0 || t.value > m.y1)
                continue;
            int y = m.Y(t.value);
            int w = p.c.TextWidth(texts[n++]);
            // Each box is 3 points wider than its text and 2 taller, and centred on the value's y.
            boxes.push_back({ right - w - 2, y - h / 2 - 1, right + 1, y + h - h / 2 + 1 });
        }
        return boxes;
    }

    bool Overlap(const TRect& a, const TRect& b)
    {
        // Rectangles are taken as open at right and bottom, so boxes that only touch do not
        // overlap.
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }

    void YAxis(const TPainter& p, const TMap& m, const TMeasures& ms)
    {
        const TAxisDesc& a = p.pic.yAxis;
        TCanvas& c = p.c;
        int unit = p.unit;
        int tick = p.Tick();
        // The axis line lies Shift left of the frame's left edge.
        int axisX = m.left - p.Shift(a);
        bool frame = LayoutOption(p.pic.style, 1) != 0;
        auto axisPen = [&] { c.SetPen(p.Colour(9), unit, TPenStyle::Solid); };
        axisPen();
        c.Line({ axisX, m.bottom }, { axisX, m.top });
        p.Font(TTextClass::Axis, 10);
        // The boxes are computed before any label so that labels they would hide can be dropped.
        std::vector<TRect> boxes = SpecialValueBoxes(p, m, axisX);
        auto label = [&](int y, const std::string& text) {
            // Labels end 2 units left of the tick and are cut to the room from the picture's left
            // edge, then centred on y.
            int right = axisX - tick - unit * 2;
            std::string t = CutToFit(c, text, right);
            int top = y - c.TextHeight(t) / 2;
            TRect r { right - c.TextWidth(t), top, right, top + c.TextHeight(t) };
            // a limit in its box says more than the round number it would hide
            if (std::any_of(boxes.begin(), boxes.end(), [&](const TRect& b) { return Overlap(b, r); }))
                return;
            c.Text(r.left, r.top, t);
        };
        if (a.autoLabel == 0) {
            for (const TCustomTick& t : a.ticks) {
                if (t.value < m.y0 || t.value > m.y1)
                    continue;
                int y = m.Y(t.value);
                axisPen();
                if (t.tick)
                    c.Line({ axisX - tick, y }, { axisX, y });
                // Here a grid line needs both the tick's flag and the axis grid flag, whereas on
                // the x axis the grid flag shifts the labels.
                if (t.grid && a.grid && GridOn(p, false)) {
                    GridPen(p, false);
                    c.Line({ m.left, y }, { m.right, y });
                }
                if (t.label)
                    label(y, Field(t.text, picfield::kTickText));
            }
        } else {
            for (int j = 0; j <= a.intervals; ++j) {
                double v = m.y0 + j * (m.y1 - m.y0) / std::max(a.intervals, 1);
                bool labelled = j % a.autoLabel == 0 && InLabelRange(a, v);
                int y = m.Y(v);
                axisPen();
                c.Line({ axisX - tick, y }, { axisX, y });
                // The same grid rule as the x axis: labelled ticks only, not on the x axis line at
                // j = 0, and not on the frame's top edge.
                if (labelled && a.grid && j > 0 && (j < a.intervals || !frame) && GridOn(p, false)) {
                    GridPen(p, false);
                    c.Line({ m.left, y }, { m.right, y });
                }
                if (labelled)
                    label(y,
                        TickLabel(c, a, v, TickStep(a, m.y0, m.y1),
                            std::min(p.width / 3, axisX - tick - unit * 2)));
            }
        }
        std::string caption = Field(a.caption, picfield::kAxisCaption);
        // Position 1 puts the caption above the axis top, in the room Measure added to topOver;
        // otherwise it stands upright 4 units from the left edge, centred on the frame's height.
        if (a.captionPosition == 1)
            p.Put(axisX, m.top - ms.axisH - 2 * unit - ms.axisH / 2, caption, 0);
        else
            c.RotatedText(unit * 4, (m.top + m.bottom) / 2 + c.TextWidth(caption) / 2, 900, caption);
        if (!a.specialValues)
            return;
        // The boxes are drawn last, over the grid and the labels. texts has at least as many
        // entries as boxes, because both are made with the same filter.
        std::vector<std::string> texts = SpecialValueTexts(p, m, axisX);
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const TRect& b = boxes[k];
            c.SetPen(p.Colour(9), p.Thin(), TPenStyle::Solid);
            c.SetBrush(p.Colour(0), TBrushStyle::Solid);
            c.Rectangle(b);
            c.Text(b.left + 2, b.top + 1, texts[k]);
        }
    }

    void Heading(const TPainter& p, const TMap& m, const TMeasures& ms)
    {
        const TPic& pic = p.pic;
        int titles = TitleCount(pic);
        if (titles == 0)
            return;
        int u = p.unit;
        int kind = LayoutOption(pic.style, 2);
        // Title lines are spaced at 7/6 of the title font height.
        int lineH = ms.titleH * 7 / 6;
        int top = 2 * u;
        // A framed heading leaves 2 units above its text, an unframed one leaves 1.
        int textTop = top + (kind > 0 ? 2 * u : u);
        int bottom = textTop + titles * lineH + (kind > 0 ? u : 0);
        p.Font(TTextClass::Title, 11);
        std::string t1 = Field(pic.title1, picfield::kTitle), t2 = Field(pic.title2, picfield::kTitle);
        int left = 2 * u, right = p.width - 3 * u - 1;
        int centre = p.width / 2;
        // Option 3 of the style sets the heading's width: 1 the frame's width, 2 the longest title
        // plus 4 units on each side, anything else the picture width less small margins.
        switch (LayoutOption(pic.style, 3)) {
        case 1:
            left = m.left;
            right = m.right;
            centre = (m.left + m.right) / 2;
            break;
        case 2: {
            int w = std::max(p.c.TextWidth(t1), p.c.TextWidth(t2));
            left = centre - w / 2 - 4 * u;
            right = centre + w / 2 + 4 * u;
            break;
        }
        default:
            break;
        }
        p.Frame({ left, top, right, bottom }, kind, 23, 12);
        p.Font(TTextClass::Title, 11);
        int y = textTop;
        // An empty title is skipped, so a lone second title takes the first line.
        for (const std::string* t : { &t1, &t2 }) {
            if (t->empty())
                continue;
            p.Put(centre, y, *t, 1);
            y += lineH;
        }
    }

    void Legend(const TPainter& p, const TMap& m, const TMeasures& ms)
    {
        const TPic& pic = p.pic;
        // Values of 0 and below, or kLegendHidden and above, draw no legend.
        if (pic.legend <= 0 || pic.legend >= kLegendHidden)
            return;
        std::vector<TLegendItem> items = LegendItems(pic);
        if (items.empty())
            return;
        int u = p.unit;
        int lineH = ms.legendH + 2 * u;
        int kind = LayoutOption(pic.style, 4);
        p.Font(TTextClass::Legend, 14);
        if (pic.legend == kLegendBelow) {
            // the caption leads the first row; from 4 entries on the entries take two rows
            std::size_t first = pic.legendCaption.empty() ? 0 : 1;
            std::size_t entries = pic.legendEntries.size();
            // With 5 entries perRow is 3, so entries 0 to 2 fill the first row and 3 and 4 the
            // second; with 3 entries they share one row. The row count comes from Measure, which
            // splits at the same four entries.
            std::size_t perRow = entries >= 4 ? (entries + 1) / 2 : entries;
            int top = p.height - ms.footer - ms.legendBlock + 3 * u;
            std::vector<std::vector<TLegendItem>> rows(static_cast<std::size_t>(ms.legendRows));
            for (std::size_t i = 0; i < entries; ++i)
                rows[perRow == 0 ? 0 : std::min(i / perRow, rows.size() - 1)].push_back(items[first + i]);
            if (first == 1)
                rows[0].insert(rows[0].begin(), items[0]);
            int widest = 0;
            for (const auto& row : rows) {
                int w = 0;
                for (const TLegendItem& item : row)
                    w += ItemWidth(p, item) + 12 * u;
                widest = std::max(widest, w);
            }
            // The box is as wide as the widest row, but it ends at the picture's right edge.
            p.Frame({ m.left, top - u, std::min(m.left + widest, p.width - 1),
                        top + static_cast<int>(rows.size()) * lineH + u },
                kind, 24, 15);
            p.Font(TTextClass::Legend, 14);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                int x = m.left + 6 * u;
                for (const TLegendItem& item : rows[r]) {
                    PutItem(p, x, top + static_cast<int>(r) * lineH + u, ms.legendH, item);
                    // Each item advances by its width plus 12 units, as in the widths measured for
                    // the box above.
                    x += ItemWidth(p, item) + 12 * u;
                }
            }
            return;
        }
        int w = 0;
        for (const TLegendItem& item : items)
            w = std::max(w, ItemWidth(p, item));
        // 4 units inside the box on the left and on the right, and one unit above and below the
        // items.
        int boxW = w + 8 * u;
        int boxH = static_cast<int>(items.size()) * lineH + 2 * u;
        int inset = 4 * u;
        int left = 0, top = 0;
        switch (pic.legend) {
        // Right of the frame, where AutomaticBox kept room for the box and its shadow; the other
        // positions lie inside the frame, inset by 4 units.
        case kLegendRight:
            left = m.right + 3 * u;
            top = m.top;
            break;
        case 3: // inside, right top
            left = m.right - boxW - inset;
            top = m.top + inset;
            break;
        case 4: // right bottom
            left = m.right - boxW - inset;
            top = m.bottom - boxH - inset;
            break;
        case 5: // left bottom
            left = m.left + inset;
            top = m.bottom - boxH - inset;
            break;
        case 6: // left top
            left = m.left + inset;
            top = m.top + inset;
            break;
        case 7: // centre top
            left = (m.left + m.right - boxW) / 2;
            top = m.top + inset;
            break;
        default: // centre bottom
            left = (m.left + m.right - boxW) / 2;
            top = m.bottom - boxH - inset;
            break;
        }
        p.Frame({ left, top, left + boxW, top + boxH }, kind, 24, 15);
        p.Font(TTextClass::Legend, 14);
        for (std::size_t i = 0; i < items.size(); ++i)
            PutItem(p, left + 4 * u, top + u + static_cast<int>(i) * lineH, ms.legendH, items[i]);
    }

    void Footers(const TPainter& p, const TMap& m, const TMeasures& ms)
    {
        p.Font(TTextClass::Footer, 13);
        // Footer lines start 2 units into the footer block that Measure sized.
        int y = p.height - ms.footer + 2 * p.unit;
        for (const auto& [left, right] : p.pic.footers) {
            if (left.empty() && right.empty())
                continue;
            // The left text starts at the frame's left edge, and the right text ends at the
            // frame's right edge.
            p.Put(m.left, y, Field(left, picfield::kFooterLeft), 0);
            p.Put(m.right, y, Field(right, picfield::kFooterRight), 2);
            y += ms.footH + 2 * p.unit;
        }
    }

    void Bars(const TPainter& p, const TMap& m)
    {
        TCanvas& c = p.c;
        for (const TBar& b : p.pic.bars) {
            // A bar is centred on x; bottom and top may come in either order.
            double xa = b.x - b.width / 2, xb = b.x + b.width / 2;
            double lo = std::min(b.bottom, b.top), hi = std::max(b.bottom, b.top);
            // Bars wholly outside the window are skipped, and the rest are cut to it.
            if (xb < m.x0 || xa > m.x1 || hi < m.y0 || lo > m.y1)
                continue;
            // One pixel is added to right and bottom so that the rectangle covers the pixel of the
            // last value.
            TRect r { m.X(std::max(xa, m.x0)), m.Y(std::min(hi, m.y1)), m.X(std::min(xb, m.x1)) + 1,
                m.Y(std::max(lo, m.y0)) + 1 };
            int hatch = SeriesHatch(p.pic.style, b.series, p.mono);
            TColour colour = p.Colour(std::clamp(b.series, 1, 6));
            // For every hatch other than 0 and 7 the rectangle is first filled solid, so the hatch
            // lines lie on that ground.
            if (hatch != 0 && hatch != 7) {
                c.SetBrush(p.Colour(21), TBrushStyle::Solid);
                c.FillRect(r);
            }
            c.SetPen(p.Colour(8), p.Thin(), TPenStyle::Solid);
            c.SetBrush(colour, HatchBrush(hatch));
            c.Rectangle(r);
        }
    }

    void Series(const TPainter& p, const TMap& m)
    {
        const TPic& pic = p.pic;
        TCanvas& c = p.c;
        int unit = p.unit;
        for (std::size_t s = 0; s < pic.series.size() && s < 6; ++s) {
            const TSeriesDesc& sd = pic.series[s];
            TSeriesLook look = Look(p, s);
            TColour colour = look.colour;
            // In this mode, y values of series with style 2 or above are percent of the y range:
            // with y0=0 and y1=200, a value of 25 is drawn at 50.
            bool percent = pic.seriesMode == 2 && sd.style >= 2;
            auto Y = [&](double v) { return percent && v > -1e10 ? m.y0 + v / 100 * (m.y1 - m.y0) : v; };
            int half = 3 * unit;
            auto mark = [&](std::size_t i) {
                // Values at or below -1e10 are gaps: they get no marker and break the line.
                if (sd.y[i] <= -1e10)
                    return;
                int x = m.X(sd.x[i]);
                int yd = m.Y(Y(sd.y[i]));
                // a marker that would cross the clip rectangle is left out, not cut
                if (x - half < m.left || x + half > m.right || yd - half < m.top || yd + half > m.bottom)
                    return;
                Marker(c, look.marker, x, yd, half, p.Thin(), colour);
            };
            std::size_t n = std::min(sd.x.size(), sd.y.size());
            // Marker series draw only their points, and a markEnd flag adds nothing to them.
            if (look.markers) {
                for (std::size_t i = 0; i < n; ++i)
                    mark(i);
                continue;
            }
            c.SetPenPattern(colour, unit, p.Dashes(look.dash));
            // runs of connected segments go out as one polyline; a gap or a
            // cut at the window ends a run
            std::vector<TPoint2> run;
            auto flush = [&] {
                if (run.size() >= 2)
                    c.Polyline(run);
                run.clear();
            };
            // Each pair of neighbours is clipped in world values. When the start was cut, the run
            // before it ends; when the end was cut, the run ends after that point.
            for (std::size_t i = 1; i < n; ++i) {
                if (sd.y[i - 1] <= -1e10 || sd.y[i] <= -1e10) {
                    flush();
                    continue;
                }
                double xa = sd.x[i - 1], ya = Y(sd.y[i - 1]), xb = sd.x[i], yb = Y(sd.y[i]);
                double oxa = xa, oya = ya, oxb = xb, oyb = yb;
                if (!Clip(xa, ya, xb, yb, m)) {
                    flush();
                    continue;
                }
                if (xa != oxa || ya != oya)
                    flush();
                TPoint2 a { m.X(xa), m.Y(ya) }, b { m.X(xb), m.Y(yb) };
                if (run.empty())
                    run.push_back(a);
                // points on the same pixel, and the middle of three on one
                // horizontal or vertical, add nothing but work
                std::size_t k = run.size();
                // True only when the middle value lies strictly between the outer ones.
                // (0,5),(3,5) followed by (7,5) replaces (3,5) with (7,5), but (0,5),(3,5),(1,5)
                // turns back and keeps all three.
                auto onward = [](int a0, int a1, int a2) { return (a1 - a0) * (a2 - a1) > 0; };
                bool straight = k >= 2
                    && ((run[k - 2].y == run[k - 1].y && run[k - 1].y == b.y
                            && onward(run[k - 2].x, run[k - 1].x, b.x))
                        || (run[k - 2].x == run[k - 1].x && run[k - 1].x == b.x
                            && onward(run[k - 2].y, run[k - 1].y, b.y)));
                if (straight)
                    run.back() = b;
                else if (b.x != run.back().x || b.y != run.back().y || k == 1)
                    run.push_back(b);
                if (xb != oxb || yb != oyb)
                    flush();
            }
            flush();
            // A line series marks its last point even when that value is a gap or the marker would
            // leave the frame; mark then draws nothing.
            if (sd.markEnd && n > 0)
                mark(n - 1);
        }
    }

    // Type 5: error bars with caps of 10 line units and the group's marker.
    void Groups(const TPainter& p, const TMap& m)
    {
        const TPic& pic = p.pic;
        TCanvas& c = p.c;
        int unit = p.unit;
        // Only diagram type 5 draws groups, and only the first six.
        for (std::size_t g = 0; pic.diagramType == 5 && g < pic.groups.size() && g < 6; ++g) {
            const TBarGroup& grp = pic.groups[g];
            int number = static_cast<int>(g) + 1;
            TColour colour = p.Colour(number);
            // Points beyond the shortest of the four lists are ignored.
            std::size_t n = std::min({ grp.x.size(), grp.centre.size(), grp.lower.size(), grp.upper.size() });
            int cap = 5 * unit;
            int previousX = 0, previousY = 0;
            bool havePrevious = false;
            for (std::size_t i = 0; i < n; ++i) {
                // Centres at or below -1e20 are skipped, and a joining line then bridges the
                // skipped point.
                if (grp.centre[i] <= -1e20)
                    continue;
                int x = m.X(grp.x[i]);
                // Whiskers are clamped to the frame; a cap is drawn only when its limit lies
                // inside the y range, so a cut whisker has no cap.
                int lo = std::clamp(m.Y(grp.lower[i]), m.top, m.bottom);
                int hi = std::clamp(m.Y(grp.upper[i]), m.top, m.bottom);
                // The pen is set again for each point because the joining line leaves a dashed pen
                // behind.
                c.SetPen(colour, unit, TPenStyle::Solid);
                c.Line({ x, lo }, { x, hi });
                if (grp.lower[i] >= m.y0)
                    c.Line({ x - cap, lo }, { x + cap, lo });
                if (grp.upper[i] <= m.y1)
                    c.Line({ x - cap, hi }, { x + cap, hi });
                int yc = m.Y(grp.centre[i]);
                Marker(c, SeriesMarker(pic.style, number), x, yc, 3 * unit, p.Thin(), colour);
                if (grp.joined && havePrevious) {
                    c.SetPenPattern(colour, unit, p.Dashes(SeriesDash(pic.style, number, p.mono)));
                    c.Line({ previousX, previousY }, { x, yc });
                }
                previousX = x;
                previousY = yc;
                havePrevious = true;
            }
        }
    }

    // A note's mark is larger than a series marker, so that it rings the value it stands on.
    void Notes(const TPainter& p, const TMap& m)
    {
        TCanvas& c = p.c;
        int u = p.unit;
        int half = 7 * u;
        for (const TPointNote& n : p.pic.notes) {
            // A note whose point lies outside the window is left out, text and all.
            if (n.x < m.x0 || n.x > m.x1 || n.y < m.y0 || n.y > m.y1)
                continue;
            int x = m.X(n.x);
            int y = m.Y(n.y);
            // The half size is 7 units, against 3 for series markers, and the pen is one unit
            // thicker.
            Marker(c, n.marker, x, y, half, p.Thin() + u, p.Colour(n.colour));
            p.Font(TTextClass::Axis, n.colour);
            std::string text = Field(n.text, picfield::kTickText);
            int h = c.TextHeight(text);
            // The text goes above the mark, or below it when above would cross the frame's top;
            // since notes are drawn inside the clip, text beyond the frame is cut.
            int top = y - half - u - h;
            if (top < m.top)
                top = y + half + u;
            p.Put(x, top, text, 1);
        }
    }
}

TFrameBox RenderPicture(const TPic& pic, TCanvas& c, int width, int height, bool mono, int unit)
{
    // A unit below 1 counts as 1.
    TPainter p { pic, c, width, height, std::max(unit, 1), mono };
    c.SetBrush(p.Colour(0), TBrushStyle::Solid);
    c.FillRect({ 0, 0, width, height });
    TMeasures ms = Measure(p);
    TPercentBox box = pic.frame.Automatic()
        ? AutomaticBox(p, ms)
        : TPercentBox { static_cast<double>(pic.frame.left), static_cast<double>(pic.frame.bottom),
              static_cast<double>(pic.frame.right), static_cast<double>(pic.frame.top) };
    // The box used is returned in whole percent; for an automatic frame the left value is returned
    // negated.
    TFrameBox used { pic.frame.Automatic() ? -static_cast<int>(std::lround(box.left)) : pic.frame.left,
        static_cast<int>(std::lround(box.bottom)), static_cast<int>(std::lround(box.right)),
        static_cast<int>(std::lround(box.top)) };
    auto px = [](double percent, int size) { return static_cast<int>(std::lround(percent * size / 100)); };
    // Percent becomes pixels, with y counted from the bottom: at a height of 600 a top of 90% lies
    // at 600 - 540 = 60.
    TMap m { pic.xMin, pic.xMax, pic.yMin, pic.yMax, px(box.left, width), px(box.right, width),
        height - px(box.top, height), height - px(box.bottom, height) };
    // An empty or reversed range becomes one unit wide, so TMap never divides by zero.
    if (m.x1 - m.x0 < 1e-300)
        m.x1 = m.x0 + 1;
    if (m.y1 - m.y0 < 1e-300)
        m.y1 = m.y0 + 1;
    // A frame of 20 pixels or less in either direction gets only the background.
    if (m.bottom <= m.top + 20 || m.right <= m.left + 20)
        return used;
    if (LayoutOption(pic.style, 1) != 0) {
        c.SetBrush(p.Colour(21), TBrushStyle::Solid);
        c.FillRect({ m.left, m.top, m.right, m.bottom });
        c.SetPen(p.Colour(9), p.unit, TPenStyle::Solid);
        c.SetBrush(0, TBrushStyle::Clear);
        // One pixel is added so that the outline covers the frame's last column and row.
        c.Rectangle({ m.left, m.top, m.right + 1, m.bottom + 1 });
    }
    if (Shown(pic.xAxis))
        XAxis(p, m, ms);
    if (Shown(pic.yAxis))
        YAxis(p, m, ms);
    Heading(p, m, ms);
    // Bars, series, groups and notes are cut to the frame; the axes and heading above are drawn
    // before it, and the legend and footers after the clip is cleared, since they lie outside the
    // frame.
    c.SetClip({ m.left, m.top, m.right + 1, m.bottom + 1 });
    Bars(p, m);
    Series(p, m);
    Groups(p, m);
    Notes(p, m);
    c.ClearClip();
    Legend(p, m, ms);
    Footers(p, m, ms);
    return used;
}

}
