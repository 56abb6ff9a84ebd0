#include "procedures/variance_homogeneity/variance_homogeneity_plot.h"

#include "base/file_names.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/nice_scale.h"
#include "output/plot_style.h"
#include "procedures/variance_homogeneity/variance_homogeneity_stored.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // The heights of the two series in the picture.
    constexpr double kLow = 1.5;
    constexpr double kHigh = 3.5;
    constexpr double kTick = 0.25;
}

std::vector<std::pair<int, std::string>> VarianceHomogeneityViews(const std::string&, bool)
{
    return { { 1, vho::text::kKind } };
}

bool FillVarianceHomogeneityPlot(
    int, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int)
{
    TSectionFile list;
    if (!list.LoadFile(fileName, kOpenShared))
        return false;
    TVarHomStored r = ReadStoredVarHom(list, fileName);
    if (!r.Applicable())
        return false;
    pic.Clear(context.style);
    pic.seriesMode = 2;
    pic.title1 = Trim(r.head.title);
    pic.title2 = vho::text::kKind;
    double widest = std::max(std::fabs(r.s1), std::fabs(r.s2));
    auto deviations = [&](const std::vector<double>& values, double mean, double height) {
        TSeriesDesc s { 0, 0, 0, {}, {} };
        for (double v : values) {
            s.x.push_back(v - mean);
            s.y.push_back(height);
            widest = std::max(widest, std::fabs(v - mean));
        }
        return s;
    };
    // legend entry k shows series k: the single values first, the standard
    // deviation bars second; colours and markers stay those of the groups
    pic.series.push_back(deviations(r.values1, r.mean1, kLow));
    // the standard deviation of each series as a bar from -s to +s
    TSeriesDesc bars { 1, 2, 4, {}, {} };
    for (auto [s, height] : { std::pair { r.s1, kLow }, std::pair { r.s2, kHigh } }) {
        for (double end : { -s, s }) {
            bars.x.insert(bars.x.end(), { end, end, end });
            bars.y.insert(bars.y.end(), { height - kTick, height + kTick, -1e10 });
        }
        bars.x.insert(bars.x.end(), { -s, s, 0 });
        bars.y.insert(bars.y.end(), { height, height, -1e10 });
    }
    pic.series.push_back(bars);
    TSeriesDesc second = deviations(r.values2, r.mean2, kHigh);
    second.colour = 2;
    second.marker = SeriesMarker(pic.style, 2);
    pic.series.push_back(second);
    pic.series.push_back({ 1, 1, 9, { 0, 0 }, { 0, 5 } });

    if (widest <= 0)
        widest = 1;
    TNiceScale sx = NiceScale(widest, -widest);
    pic.xMin = sx.start;
    pic.xMax = sx.end;
    pic.xAxis.intervals = 2 * sx.count;
    pic.xAxis.autoLabel = 2;
    pic.xAxis.decimals = sx.decimals;
    pic.xAxis.grid = true;
    pic.xAxis.caption = r.head.yLine + " (Abw. von MW)";
    pic.yMin = 0;
    pic.yMax = 5;
    pic.yAxis.intervals = 10;
    pic.yAxis.autoLabel = 0;
    pic.yAxis.grid = false;
    pic.yAxis.caption = "unten: yi(xmin)    oben: yi(xmax)";
    pic.legend = 1;
    // an entry holds 20 characters; the legend draws the marker and the bar
    // in front of it
    pic.legendEntries = { "Abw. vom Mittelwert", "+/- Standardabw." };

    pic.footers[0]
        = { " xmin : " + r.xminText + " " + r.head.xUnit + "      xmax : " + r.xmaxText + " " + r.head.xUnit,
              "" };
    pic.footers[1] = { " Prüfwert (F-Wert) = " + r.FText() + " ,  " + r.CriticalCaption() + " = "
            + r.R(vho::results::kFcrit),
        Trim(r.Significant() ? vho::text::kDiffer : vho::text::kEqual) };
    pic.footers[2] = { "Methode : " + r.head.method, "Datei: " + ShortenPath(fileName, 40) };
    return true;
}

}
