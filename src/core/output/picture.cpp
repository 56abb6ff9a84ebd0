#include "output/picture.h"

#include "base/number_text.h"
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>

namespace zam {

TPic& Picture()
{
    static TPic pic;
    return pic;
}

void TakeStyleFromSettings(TPic& pic) { pic.style = Settings().GetGraphicsBlock(); }

void TPic::Clear()
{
    *this = TPic();
    TakeStyleFromSettings(*this);
}

namespace {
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

    TColour StyleColour(const TPic& pic, int index, bool mono)
    {
        if (mono)
            return index >= 1 && index <= 20 ? 0x000000 : 0xFFFFFF;
        if (index < 0 || index > 30)
            index = 1;
        return ReadColour(pic.style.data() + graphicsblock::kColours + static_cast<std::size_t>(index) * 4);
    }

    TPenStyle Dash(int style)
    {
        switch (style) {
        case 2:
            return TPenStyle::Dash;
        case 3:
            return TPenStyle::Dot;
        case 4:
            return TPenStyle::DashDot;
        case 5:
        case 6:
            return TPenStyle::DashDotDot;
        default:
            return TPenStyle::Solid;
        }
    }

    TFontDesc Font(const TPic& pic, int textClass, int lineUnit)
    {
        TFontDesc f = ReadFont(pic.style.data() + graphicsblock::kFont);
        f.size = pic.style[graphicsblock::kTextSizes + static_cast<std::size_t>(textClass)] * lineUnit;
        f.style = pic.style[graphicsblock::kBoldFlags + static_cast<std::size_t>(textClass)] != 0 ? 1 : 0;
        return f;
    }

    // Liang-Barsky in world coordinates; false when nothing is left.
    bool Clip(double& xa, double& ya, double& xb, double& yb, const TMap& m)
    {
        double t0 = 0, t1 = 1, dx = xb - xa, dy = yb - ya;
        auto edge = [&](double p, double q) {
            if (std::fabs(p) < 1e-300)
                return q >= 0;
            double r = q / p;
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
        if (!edge(-dx, xa - m.x0) || !edge(dx, m.x1 - xa) || !edge(-dy, ya - m.y0) || !edge(dy, m.y1 - ya))
            return false;
        double nxa = xa + t0 * dx, nya = ya + t0 * dy;
        xb = xa + t1 * dx;
        yb = ya + t1 * dy;
        xa = nxa;
        ya = nya;
        return true;
    }

    void Marker(TCanvas& c, int type, int x, int y, int half, TColour colour)
    {
        if (type <= 0)
            return;
        bool filled = type % 2 == 1;
        c.SetPen(colour, 1, TPenStyle::Solid);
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
        while (!text.empty() && c.TextWidth(text) > room)
            text.pop_back();
        return text;
    }

    bool InLabelRange(const TAxisDesc& a, double v)
    {
        if (a.labelMax < a.labelMin)
            return true;
        double widen = 0.01 * (a.labelMax - a.labelMin)
            + 1e-9 * std::max(std::fabs(a.labelMin), std::fabs(a.labelMax));
        return v >= a.labelMin - widen && v <= a.labelMax + widen;
    }

    // The labels the x axis writes, for the room they need below the frame.
    std::vector<std::string> XLabels(const TPic& pic)
    {
        const TAxisDesc& a = pic.xAxis;
        std::vector<std::string> labels;
        if (a.labelOffset > 98)
            return labels;
        if (a.autoLabel == 0) {
            for (const TCustomTick& t : a.ticks)
                if (t.label)
                    labels.push_back(t.text);
        } else {
            labels.push_back(FormatFixed(a.decimals, pic.xMin));
            labels.push_back(FormatFixed(a.decimals, pic.xMax));
        }
        return labels;
    }

    // Room below the frame for the x labels: their height, or when written
    // vertically the width of the longest. The axis font must be set.
    int XLabelHeight(const TPic& pic, TCanvas& c)
    {
        int h = c.TextHeight("Ep");
        if (!pic.xAxis.verticalLabels)
            return h;
        int w = h;
        for (const std::string& t : XLabels(pic))
            w = std::max(w, c.TextWidth(t));
        return w;
    }

    // Room left of the frame for the y labels, at most a third of the width
    // (longer labels are cut).
    int YLabelWidth(const TPic& pic, TCanvas& c, int width)
    {
        const TAxisDesc& a = pic.yAxis;
        int w = std::max(
            c.TextWidth(FormatFixed(a.decimals, pic.yMax)), c.TextWidth(FormatFixed(a.decimals, pic.yMin)));
        for (const TCustomTick& t : a.ticks)
            w = std::max(w, c.TextWidth(t.text));
        return std::min(w, width / 3);
    }

    struct TAxisPen {
        const TPic& pic;
        TCanvas& c;
        int unit;
        bool mono;
        void Axis() const { c.SetPen(StyleColour(pic, 9, mono), unit, TPenStyle::Solid); }
        void Grid(bool xAxis) const
        {
            int option = pic.style[graphicsblock::kLayout + (xAxis ? 5U : 4U)];
            c.SetPen(StyleColour(pic, 9, mono), 1,
                option == 3       ? TPenStyle::Solid
                    : option == 2 ? TPenStyle::Dash
                                  : TPenStyle::Dot);
        }
        bool GridOn(bool xAxis) const { return pic.style[graphicsblock::kLayout + (xAxis ? 5U : 4U)] > 0; }
    };

    void XLabel(
        TCanvas& c, const TAxisDesc& a, int x, int top, int width, int height, const std::string& text)
    {
        if (a.verticalLabels) {
            int h = c.TextHeight("Ep");
            std::string t = CutToFit(c, text, height - top);
            c.RotatedText(x - h / 2, top + c.TextWidth(t), 900, t);
        } else {
            int w = c.TextWidth(text);
            int left = std::max(0, x - w / 2);
            std::string t = CutToFit(c, text, width - left);
            c.Text(left, top, t);
        }
    }

    void XAxis(const TPic& pic, TCanvas& c, const TMap& m, const TAxisPen& pen, int width, int height)
    {
        const TAxisDesc& a = pic.xAxis;
        int unit = pen.unit;
        int tick = std::max(4 * unit, (m.bottom - m.top) / 100);
        bool frame = pic.style[graphicsblock::kLayout] != 0;
        int labelTop = m.bottom + tick + unit;
        if (a.autoLabel == 0) {
            for (const TCustomTick& t : a.ticks) {
                if (t.value < m.x0 || t.value > m.x1)
                    continue;
                int x = m.X(t.value);
                pen.Axis();
                if (t.tick)
                    c.Line({ x, m.bottom }, { x, m.bottom + tick });
                if (t.grid && a.grid && pen.GridOn(true)) {
                    pen.Grid(true);
                    c.Line({ x, m.bottom }, { x, m.top });
                }
                if (t.label)
                    XLabel(c, a, x, labelTop, width, height, t.text);
            }
            return;
        }
        for (int j = 0; j <= a.intervals; ++j) {
            double v = m.x0 + j * (m.x1 - m.x0) / std::max(a.intervals, 1);
            bool label = j % a.autoLabel == 0 && InLabelRange(a, v);
            int x = m.X(v);
            pen.Axis();
            c.Line({ x, m.bottom }, { x, m.bottom + tick });
            if (label && a.grid && j > 0 && (j < a.intervals || !frame) && pen.GridOn(true)) {
                pen.Grid(true);
                c.Line({ x, m.bottom }, { x, m.top });
            }
            if (label)
                XLabel(c, a, x, labelTop, width, height, FormatFixed(a.decimals, v));
        }
    }

    void YAxis(const TPic& pic, TCanvas& c, const TMap& m, const TAxisPen& pen)
    {
        const TAxisDesc& a = pic.yAxis;
        int unit = pen.unit;
        int tick = std::max(4 * unit, (m.bottom - m.top) / 100);
        bool frame = pic.style[graphicsblock::kLayout] != 0;
        auto label = [&](int y, const std::string& text) {
            int right = m.left - tick - unit * 2;
            std::string t = CutToFit(c, text, right);
            c.Text(right - c.TextWidth(t), y - c.TextHeight(t) / 2, t);
        };
        if (a.autoLabel == 0) {
            for (const TCustomTick& t : a.ticks) {
                if (t.value < m.y0 || t.value > m.y1)
                    continue;
                int y = m.Y(t.value);
                pen.Axis();
                if (t.tick)
                    c.Line({ m.left - tick, y }, { m.left, y });
                if (t.grid && a.grid && pen.GridOn(false)) {
                    pen.Grid(false);
                    c.Line({ m.left, y }, { m.right, y });
                }
                if (t.label)
                    label(y, t.text);
            }
        } else {
            for (int j = 0; j <= a.intervals; ++j) {
                double v = m.y0 + j * (m.y1 - m.y0) / std::max(a.intervals, 1);
                bool labelled = j % a.autoLabel == 0 && InLabelRange(a, v);
                int y = m.Y(v);
                pen.Axis();
                c.Line({ m.left - tick, y }, { m.left, y });
                if (labelled && a.grid && j > 0 && (j < a.intervals || !frame) && pen.GridOn(false)) {
                    pen.Grid(false);
                    c.Line({ m.left, y }, { m.right, y });
                }
                if (labelled)
                    label(y, FormatFixed(a.decimals, v));
            }
        }
        if (!a.specialValues)
            return;
        // boxed, so that they stand out over the ordinary labels they may cover
        for (std::size_t k = 0; k < a.ticks.size() && k < 7; ++k) {
            const TCustomTick& t = a.ticks[k];
            if (t.value < m.y0 || t.value > m.y1)
                continue;
            int y = m.Y(t.value);
            int right = m.left - 5 * unit;
            std::string text = CutToFit(c, t.text, std::max(0, right - 3));
            int w = c.TextWidth(text);
            int h = c.TextHeight("Ep");
            c.SetPen(StyleColour(pic, 9, pen.mono), 1, TPenStyle::Solid);
            c.SetBrush(StyleColour(pic, 0, pen.mono), TBrushStyle::Solid);
            c.Rectangle({ right - w - 2, y - h / 2 - 1, right + 1, y + h - h / 2 + 1 });
            c.Text(right - w, y - h / 2, text);
        }
    }

    void Axis(
        const TPic& pic, TCanvas& c, const TMap& m, bool xAxis, int unit, bool mono, int width, int height)
    {
        const TAxisDesc& a = xAxis ? pic.xAxis : pic.yAxis;
        if (a.labelOffset > 98)
            return;
        TAxisPen pen { pic, c, unit, mono };
        pen.Axis();
        if (xAxis)
            c.Line({ m.left, m.bottom }, { m.right, m.bottom });
        else
            c.Line({ m.left, m.bottom }, { m.left, m.top });
        c.SetFont(Font(pic, 1, unit), StyleColour(pic, 10, mono));
        if (xAxis)
            XAxis(pic, c, m, pen, width, height);
        else
            YAxis(pic, c, m, pen);
        c.SetFont(Font(pic, 1, unit), StyleColour(pic, 10, mono));
        if (xAxis) {
            int tick = std::max(4 * unit, (m.bottom - m.top) / 100);
            c.Text((m.left + m.right) / 2 - c.TextWidth(a.caption) / 2,
                m.bottom + tick + XLabelHeight(pic, c) + 3 * unit, a.caption);
        } else {
            c.RotatedText(unit * 4, (m.top + m.bottom) / 2 + c.TextWidth(a.caption) / 2, 900, a.caption);
        }
    }
}

void RenderPicture(const TPic& pic, TCanvas& c, int width, int height, bool mono, int unit)
{
    c.SetBrush(StyleColour(pic, 0, mono), TBrushStyle::Solid);
    c.FillRect({ 0, 0, width, height });
    // the layout from the text sizes: heading, footer block, axis labels
    c.SetFont(Font(pic, 0, unit), 0);
    int titleH = c.TextHeight("Ep");
    int titles = (pic.title1.empty() ? 0 : 1) + (pic.title2.empty() ? 0 : 1);
    int heading = titles == 0 ? 5 * unit : titleH * (titles == 1 ? 4 : 7) / 3 + 5 * unit;
    c.SetFont(Font(pic, 3, unit), 0);
    int footH = c.TextHeight("Ep");
    int footers = 0;
    for (const auto& f : pic.footers)
        footers += f.first.empty() && f.second.empty() ? 0 : 1;
    int footerBlock = footers * (footH + 2 * unit) + 5 * unit;
    c.SetFont(Font(pic, 1, unit), 0);
    int axisH = c.TextHeight("Ep");
    int yLabel = YLabelWidth(pic, c, width) + axisH + 14 * unit;
    int xLabelH = XLabelHeight(pic, c);
    int legendH = pic.legend == 1 && !pic.legendEntries.empty() ? axisH + 6 * unit : 0;
    TMap m { pic.xMin, pic.xMax, pic.yMin, pic.yMax, yLabel, width - 20 * unit, heading + axisH / 2,
        height - footerBlock - legendH - axisH - xLabelH - 12 * unit };
    if (m.x1 - m.x0 < 1e-300)
        m.x1 = m.x0 + 1;
    if (m.y1 - m.y0 < 1e-300)
        m.y1 = m.y0 + 1;
    if (m.bottom <= m.top + 20 || m.right <= m.left + 20)
        return;
    if (pic.style[graphicsblock::kLayout] != 0) {
        c.SetBrush(StyleColour(pic, 21, mono), TBrushStyle::Solid);
        c.FillRect({ m.left, m.top, m.right, m.bottom });
        c.SetPen(StyleColour(pic, 9, mono), unit, TPenStyle::Solid);
        c.SetBrush(0, TBrushStyle::Clear);
        c.Rectangle({ m.left, m.top, m.right + 1, m.bottom + 1 });
    }
    Axis(pic, c, m, true, unit, mono, width, height);
    Axis(pic, c, m, false, unit, mono, width, height);

    // titles
    c.SetFont(Font(pic, 0, unit), StyleColour(pic, 11, mono));
    int y = 3 * unit;
    for (const std::string* t : { &pic.title1, &pic.title2 }) {
        if (t->empty())
            continue;
        c.Text(width / 2 - c.TextWidth(*t) / 2, y, *t);
        y += titleH * 7 / 6;
    }

    // series
    c.SetClip({ m.left, m.top, m.right + 1, m.bottom + 1 });
    for (std::size_t s = 0; s < pic.series.size() && s < 6; ++s) {
        const TSeriesDesc& sd = pic.series[s];
        int number = static_cast<int>(s) + 1;
        TColour colour = StyleColour(pic, sd.colour != 0 ? sd.colour : number, mono);
        bool markers = pic.seriesMode == 1 ? s == 0 : sd.style % 2 == 0;
        bool percent = pic.seriesMode == 2 && sd.style >= 2;
        auto Y = [&](double v) { return percent && v > -1e10 ? m.y0 + v / 100 * (m.y1 - m.y0) : v; };
        std::size_t n = std::min(sd.x.size(), sd.y.size());
        if (markers) {
            int type = pic.style[graphicsblock::kMarkers + s];
            int half = 3 * unit;
            for (std::size_t i = 0; i < n; ++i) {
                if (sd.y[i] <= -1e10)
                    continue;
                int x = m.X(sd.x[i]);
                int yd = m.Y(Y(sd.y[i]));
                // a marker that would cross the clip rectangle is left out, not cut
                if (x - half < m.left || x + half > m.right || yd - half < m.top || yd + half > m.bottom)
                    continue;
                Marker(c, type, x, yd, half, colour);
            }
            continue;
        }
        int dash = sd.dash != 0
            ? sd.dash
            : pic.style[(mono ? graphicsblock::kLineMono : graphicsblock::kLineScreen) + s];
        c.SetPen(colour, unit, Dash(dash));
        for (std::size_t i = 1; i < n; ++i) {
            if (sd.y[i - 1] <= -1e10 || sd.y[i] <= -1e10)
                continue;
            double xa = sd.x[i - 1], ya = Y(sd.y[i - 1]), xb = sd.x[i], yb = Y(sd.y[i]);
            if (Clip(xa, ya, xb, yb, m))
                c.Line({ m.X(xa), m.Y(ya) }, { m.X(xb), m.Y(yb) });
        }
    }
    // type 5: error bars with caps of 10 line units and the group's marker
    for (std::size_t g = 0; pic.diagramType == 5 && g < pic.groups.size() && g < 6; ++g) {
        const TBarGroup& grp = pic.groups[g];
        TColour colour = StyleColour(pic, static_cast<int>(g) + 1, mono);
        std::size_t n = std::min({ grp.x.size(), grp.centre.size(), grp.lower.size(), grp.upper.size() });
        int cap = 5 * unit;
        int previousX = 0, previousY = 0;
        bool havePrevious = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (grp.centre[i] <= -1e20)
                continue;
            int x = m.X(grp.x[i]);
            int lo = std::clamp(m.Y(grp.lower[i]), m.top, m.bottom);
            int hi = std::clamp(m.Y(grp.upper[i]), m.top, m.bottom);
            c.SetPen(colour, unit, TPenStyle::Solid);
            c.Line({ x, lo }, { x, hi });
            if (grp.lower[i] >= m.y0)
                c.Line({ x - cap, lo }, { x + cap, lo });
            if (grp.upper[i] <= m.y1)
                c.Line({ x - cap, hi }, { x + cap, hi });
            int yc = m.Y(grp.centre[i]);
            Marker(c, pic.style[graphicsblock::kMarkers + g], x, yc, 3 * unit, colour);
            if (grp.joined && havePrevious) {
                c.SetPen(colour, unit,
                    Dash(pic.style[(mono ? graphicsblock::kLineMono : graphicsblock::kLineScreen) + g]));
                c.Line({ previousX, previousY }, { x, yc });
            }
            previousX = x;
            previousY = yc;
            havePrevious = true;
        }
    }
    c.ClearClip();

    // legend and footers
    int bottomY = m.bottom + axisH + xLabelH + 12 * unit;
    if (legendH > 0) {
        c.SetFont(Font(pic, 2, unit), StyleColour(pic, 14, mono));
        int x = m.left;
        for (std::size_t i = 0; i < pic.legendEntries.size(); ++i) {
            c.Text(x, bottomY, pic.legendEntries[i]);
            x += c.TextWidth(pic.legendEntries[i]) + 20 * unit;
        }
        bottomY += legendH;
    }
    c.SetFont(Font(pic, 3, unit), StyleColour(pic, 13, mono));
    for (const auto& [left, right] : pic.footers) {
        if (left.empty() && right.empty())
            continue;
        c.Text(m.left, bottomY, left);
        c.Text(m.right - c.TextWidth(right), bottomY, right);
        bottomY += footH + 2 * unit;
    }
}

}
