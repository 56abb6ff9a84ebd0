/*
 * Draws the scatter plot of one real-sample test: comparison against reference values, the ideal
 * line y = x, and the line that the test's mode stands for. View numbers 1..8 are the letters
 * A..H. EquivalenceViews turns a variant text of labels into those numbers. FillEquivalencePlot
 * reads the file, builds three series and the axes, and writes the equation and the methods into
 * the footers.
 */
#include "procedures/equivalence/equivalence_plot.h"

#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/axis_scale.h"
#include "output/plot_style.h"
#include "procedures/equivalence/equivalence_stored.h"
#include "stats/regression_intervals.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // A line y = a + b·x. drawn stays false when the stored results give none. The texts keep the
    // stored digits for the equation.
    struct TLine {
        bool drawn = false;
        double a = 0, b = 1;
        std::string aText, bText;
    };

    // Orthogonal regression: the stored line. Difference method: the ideal
    // line shifted by the mean difference, which is what that method tests.
    TLine RegressionLine(const TGlwStoredTest& t)
    {
        TLine l;
        int mode = t.Mode();
        namespace t2 = glw::type2;
        // The stored lines must reach the end of the type-2 results before intercept and slope are
        // read.
        if ((mode == 2 || mode == 3) && static_cast<int>(t.lines.size()) >= t2::kLines) {
            l.drawn = true;
            l.a = ParseReal(t.Line(t2::kIntercept));
            l.b = ParseReal(t.Line(t2::kSlope));
            l.aText = t.Line(t2::kIntercept);
            l.bText = t.Line(t2::kSlope);
        } else if (mode == 1 && static_cast<int>(t.lines.size()) > t2::kMeanDiff) {
            l.drawn = true;
            // A mean difference of 0.3 gives y = x − 0.3, with the intercept text formatted to the
            // test's d decimals.
            l.a = -ParseReal(t.Line(t2::kMeanDiff));
            l.b = 1;
            l.aText = FormatFixed(t.d, l.a);
            l.bText = "1";
        }
        return l;
    }
}

// Each label names a view by its first character, so "B2" gives view 2. Labels not starting with a
// letter A..H are dropped. The bool argument is not used.
std::vector<std::pair<int, std::string>> EquivalenceViews(const std::string& variant, bool)
{
    std::vector<std::pair<int, std::string>> views;
    if (variant.empty())
        return views;
    for (const auto& label : SplitFields(variant)) {
        int view = label.empty() ? 0 : EquivalenceViewOfLetter(label.substr(0, 1));
        if (view > 0)
            views.emplace_back(view, label);
    }
    return views;
}

int EquivalenceViewOfLetter(const std::string& text)
{
    std::string t = UpperCase(Trim(text));
    // Lower case is accepted. 'A' gives 1 through 'H' giving 8; anything else gives 0.
    if (t.size() != 1 || t[0] < glw::kFirstLetter || t[0] >= glw::kFirstLetter + glw::kMaxTests)
        return 0;
    return t[0] - glw::kFirstLetter + 1;
}

bool FillEquivalencePlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int)
{
    // Returns false without touching the picture when the view is out of range, the file cannot be
    // opened shared, or the test is missing (type 0) or has no rows.
    if (view < 1 || view > glw::kMaxTests)
        return false;
    TSectionFile list;
    if (!list.LoadFile(fileName, kOpenShared))
        return false;
    TGlwHead g = ReadGlwHead(list, fileName);
    TGlwStoredTest t = ReadGlwTest(list, glw::Letter(view - 1));
    if (t.type == 0 || t.n < 1)
        return false;

    pic.Clear(context.style);
    // legend entry k shows series k: the two lines lead, the pairs follow
    // with the colour and marker of the first series
    pic.seriesMode = 2;
    pic.title1 = Trim(g.title);
    pic.title2 = "Test " + t.Label() + "  " + Trim(t.title);
    // The range starts at 0, so the axes include the origin; values 2..7 give lo 0 and hi 7. If
    // the bounds are equal, hi is widened by 1 to keep the scale from collapsing.
    double lo = 0, hi = 0;
    for (std::size_t i = 0; i < t.ref.size(); ++i) {
        hi = std::max({ hi, t.ref[i], t.cmp[i] });
        lo = std::min({ lo, t.ref[i], t.cmp[i] });
    }
    if (hi <= lo)
        hi = lo + 1;
    TLine line = RegressionLine(t);
    double yLo = lo, yHi = hi;
    TSeriesDesc regression { 1, 1, 2, {}, {} }; // without a line: no points, the entry stays text
    if (line.drawn) {
        // The line is evaluated at both ends of the x range. Its ends can fall outside the data
        // range, so the y range is widened to hold them.
        double y1 = line.a + line.b * lo, y2 = line.a + line.b * hi;
        regression.x = { lo, hi };
        regression.y = { y1, y2 };
        yLo = std::min({ yLo, y1, y2 });
        yHi = std::max({ yHi, y1, y2 });
    }
    pic.series.push_back(regression);
    // The ideal line y = x spans the same x range.
    pic.series.push_back({ 1, 3, 9, { lo, hi }, { lo, hi } });
    pic.series.push_back({ 0, 0, 1, t.ref, t.cmp, false, SeriesMarker(pic.style, 1) });
    ScaleAxis(pic.xAxis, pic.xMin, pic.xMax, hi, lo);
    ScaleAxis(pic.yAxis, pic.yMin, pic.yMax, yHi, yLo);
    pic.xAxis.caption = g.parameter + " (Ref.)";
    pic.yAxis.caption = g.parameter + " (Vgl.)";
    pic.legend = 1;
    // a legend entry holds 20 characters: the equation goes below the plot
    pic.legendEntries = { "Regressionsgerade", "....... : Ideallinie" };
    std::string equation
        = line.drawn ? LinearEquationText("y", line.aText, line.bText, "x") : std::string("nicht berechnet");
    // N is the stored n of the test, not a count of the plotted pairs.
    pic.footers[0] = { "Regressionsgerade:  " + equation + "        N =" + std::to_string(t.n), "" };
    pic.footers[1] = { "Methode Ref.-Verf.: " + g.refMethod, "Methode Vgl.-Verf.: " + g.cmpMethod };
    // The file path is shortened by ShortenPath with a limit of 40.
    pic.footers[2] = { "", "Datei: " + ShortenPath(fileName, 40) };
    return true;
}

}
