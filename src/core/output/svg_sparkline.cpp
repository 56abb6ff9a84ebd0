#include "output/svg_sparkline.h"

#include "output/html_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

namespace zam {

namespace {
    constexpr double kMargin = 6;

    // A coordinate with one decimal and a point, as SVG reads it.
    std::string Coord(double v)
    {
        std::array<char, 32> buf {};
        double rounded = std::round(v * 10) / 10;
        if (rounded == 0)
            rounded = 0; // no "-0.0"
        auto res = std::to_chars(buf.data(), buf.data() + buf.size(), rounded, std::chars_format::fixed, 1);
        return std::string(buf.data(), res.ptr);
    }

    using TLimitOf = std::function<std::optional<double>(const TSparkLimits&)>;

    struct TFrame {
        double lo = 0;
        double hi = 1;
        double width = 0;
        double height = 0;
        std::size_t count = 0;
        double X(std::size_t i) const
        {
            double inner = width - 2 * kMargin;
            return count <= 1 ? width / 2
                              : kMargin + inner * static_cast<double>(i) / static_cast<double>(count - 1);
        }
        double Y(double v) const { return kMargin + (height - 2 * kMargin) * (hi - v) / (hi - lo); }
        double Step() const
        {
            return count <= 1 ? width / 2 : (width - 2 * kMargin) / static_cast<double>(count - 1);
        }
    };

    TFrame FrameOf(const std::vector<TSparkPoint>& points, TSparkSize size)
    {
        TFrame f;
        f.width = size.width;
        f.height = size.height;
        f.count = points.size();
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        auto take = [&](std::optional<double> v) {
            if (v && std::isfinite(*v)) {
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
        };
        for (const TSparkPoint& p : points) {
            take(p.value);
            take(p.limits.upperControl);
            take(p.limits.lowerControl);
            take(p.limits.upperWarning);
            take(p.limits.lowerWarning);
            take(p.limits.centre);
        }
        if (!std::isfinite(lo)) {
            lo = 0;
            hi = 1;
        }
        if (hi - lo < 1e-12 * std::max(1.0, std::abs(hi))) {
            double pad = std::max(1e-9, std::abs(hi) * 0.05);
            lo -= pad;
            hi += pad;
        }
        double pad = (hi - lo) * 0.05;
        f.lo = lo - pad;
        f.hi = hi + pad;
        return f;
    }

    // One limit as horizontal steps over the points it holds for, one step
    // per run of points with the same limit.
    std::string LimitPath(const std::vector<TSparkPoint>& points, const TFrame& f, const TLimitOf& of)
    {
        std::string d;
        double half = f.Step() / 2;
        std::optional<double> open;
        double from = 0;
        auto close = [&](std::size_t end) {
            if (open)
                d += "M" + Coord(from) + " " + Coord(f.Y(*open)) + "H"
                    + Coord(std::min(f.width, f.X(end) + half));
            open.reset();
        };
        for (std::size_t i = 0; i < points.size(); ++i) {
            std::optional<double> v = of(points[i].limits);
            if (v && !std::isfinite(*v))
                v.reset();
            if (open && v && *v == *open)
                continue;
            if (open)
                close(i - 1);
            if (v) {
                open = v;
                from = std::max(0.0, f.X(i) - half);
            }
        }
        if (open)
            close(points.size() - 1);
        return d;
    }
}

std::string SparklineSvg(const std::vector<TSparkPoint>& points, const std::string& label, TSparkSize size)
{
    TFrame f = FrameOf(points, size);
    std::string title = HtmlEscape(label);
    std::string svg = "<svg class=\"plot\" role=\"img\" width=\"" + std::to_string(size.width)
        + "\" height=\"" + std::to_string(size.height) + "\" viewBox=\"0 0 " + std::to_string(size.width)
        + " " + std::to_string(size.height) + "\" aria-label=\"" + title + "\"><title>" + title + "</title>";
    svg += "<rect class=\"bg\" x=\"0\" y=\"0\" width=\"" + std::to_string(size.width) + "\" height=\""
        + std::to_string(size.height) + "\"/>";
    struct TLine {
        const char* cls;
        TLimitOf of;
    };
    const std::array<TLine, 5> lines = { {
        { "ctl", [](const TSparkLimits& l) { return l.upperControl; } },
        { "ctl", [](const TSparkLimits& l) { return l.lowerControl; } },
        { "warn", [](const TSparkLimits& l) { return l.upperWarning; } },
        { "warn", [](const TSparkLimits& l) { return l.lowerWarning; } },
        { "ctr", [](const TSparkLimits& l) { return l.centre; } },
    } };
    for (const TLine& line : lines) {
        std::string d = LimitPath(points, f, line.of);
        if (!d.empty())
            svg += std::string("<path class=\"") + line.cls + "\" d=\"" + d + "\"/>";
    }
    if (!points.empty()) {
        svg += "<polyline class=\"val\" points=\"";
        for (std::size_t i = 0; i < points.size(); ++i)
            svg += (i > 0 ? " " : "") + Coord(f.X(i)) + "," + Coord(f.Y(points[i].value));
        svg += "\"/>";
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        double x = f.X(i);
        double y = f.Y(points[i].value);
        switch (points[i].mark) {
        case TSparkMark::OutOfControl:
            svg += "<rect class=\"aks\" x=\"" + Coord(x - 3.5) + "\" y=\"" + Coord(y - 3.5)
                + "\" width=\"7\" height=\"7\"/>";
            break;
        case TSparkMark::Warning:
            svg += "<path class=\"wpt\" d=\"M" + Coord(x) + " " + Coord(y - 4) + "L" + Coord(x + 4) + " "
                + Coord(y + 3) + "H" + Coord(x - 4) + "Z\"/>";
            break;
        case TSparkMark::None:
            break;
        }
    }
    svg += "</svg>";
    return svg;
}

}
