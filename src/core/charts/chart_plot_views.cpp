/*
 * Encodes the plot views of a chart as a variant text and as view numbers, and decodes them again.
 * ChartPlotVariant writes the period view and, after a semicolon, an "E" and/or "C".
 * ChartDriftPlotViews reads that text back into the Shewhart view plus the EWMA and CUSUM views,
 * whose numbers DriftPlotView shifts by fixed offsets. SplitDriftPlotView removes those offsets
 * again.
 */
#include "charts/chart_plot_views.h"

#include "base/number_text.h"

namespace zam {

namespace {
    constexpr int kEwmaOffset = 100000;
    constexpr int kCusumOffset = 200000;
}

std::string ChartPlotVariant(int view, bool ewma, bool cusum)
{
    std::string variant = std::to_string(view);
    if (ewma || cusum)
        variant += std::string(";") + (ewma ? "E" : "") + (cusum ? "C" : "");
    return variant;
}

int DriftPlotView(int view, TDriftStatistic statistic)
{
    return view + (statistic == TDriftStatistic::Ewma ? kEwmaOffset : kCusumOffset);
}

std::optional<TDriftStatistic> SplitDriftPlotView(int& view)
{
    // The split lies halfway between the offsets, so negative views round-trip too: CUSUM of 12 is
    // 200012 (at least 150000, back to 12), and EWMA of -1 is 99999 (below 150000 but at least
    // 50000, back to -1).
    if (view >= kCusumOffset - kEwmaOffset / 2) {
        view -= kCusumOffset;
        return TDriftStatistic::Cusum;
    }
    if (view >= kEwmaOffset / 2) {
        view -= kEwmaOffset;
        return TDriftStatistic::Ewma;
    }
    return std::nullopt;
}

std::vector<std::pair<int, std::string>> ChartDriftPlotViews(const std::string& variant)
{
    std::size_t semicolon = variant.find(';');
    TParsedNumber p = ParseNumber(variant.substr(0, semicolon));
    // Anything before the semicolon that does not parse as a valid number with status 0 becomes
    // -1, the last period.
    int view = p.Valid() && p.status == 0 ? p.integer : -1;
    std::vector<std::pair<int, std::string>> views { { view, "Kontrollkarte" } };
    // Without a semicolon there are no marks, so only the Shewhart view is listed; "12;EC" gives
    // three entries.
    std::string marks = semicolon == std::string::npos ? std::string() : variant.substr(semicolon + 1);
    if (marks.find('E') != std::string::npos)
        views.emplace_back(DriftPlotView(view, TDriftStatistic::Ewma), "EWMA");
    if (marks.find('C') != std::string::npos)
        views.emplace_back(DriftPlotView(view, TDriftStatistic::Cusum), "CUSUM");
    return views;
}

}
