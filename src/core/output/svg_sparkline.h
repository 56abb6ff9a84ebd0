#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zam {

// How a point of a small plot is marked.
enum class TSparkMark : std::uint8_t { None, Warning, OutOfControl };

// The limits in force at one point; a limit not given is not drawn there.
struct TSparkLimits {
    std::optional<double> centre;
    std::optional<double> upperWarning;
    std::optional<double> lowerWarning;
    std::optional<double> upperControl;
    std::optional<double> lowerControl;
};

struct TSparkPoint {
    double value = 0;
    TSparkMark mark = TSparkMark::None;
    TSparkLimits limits;
};

// A small plot of a series: the values as a line, the centre line, the
// warning limits dashed and the control limits solid as steps over the
// points they hold for, a warned point as an open triangle and an
// out-of-control point as a filled square. `label` (the program's
// Windows-1252 text, escaped here) is the plot's title and its accessible
// name; the result is an <svg> element inside an HTML page (the page gives
// its namespace), Windows-1252 like the label.
struct TSparkSize {
    int width = 320;
    int height = 90;
};
std::string SparklineSvg(
    const std::vector<TSparkPoint>& points, const std::string& label, TSparkSize size = {});

}
