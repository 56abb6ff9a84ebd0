/*
 * Turns a chart's values and limit sets into the input series of the EWMA and CUSUM drift charts,
 * runs those statistics and formats their results. Each limit set gives a target and sigma; each
 * point takes the target and sigma of its segment. ComputeChartDrift fills the points, the chosen
 * statistics and the running numbers at which a new segment begins. The text helpers write one
 * line per point.
 */
#include "charts/chart_drift.h"

#include "base/number_text.h"
#include "charts/chart_arl.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"
#include "charts/chart_rule_series.h"
#include "stats/data_scale.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace zam {

using namespace chart;

namespace {
    // A standard deviation at most this fraction of the chart's largest |value| judges nothing.
    constexpr double kNoScatter = 1E-10;

    struct TTargetSigma {
        double target = 0;
        double sigma = 0;
    };

    // Without manual limits, the set's centre and standard deviation are used. With manual limits,
    // the choice's target and sigma are used, or else the midpoint and a sixth of the span of the
    // control limits; limits 13 and 7 give target 10 and sigma 1.
    TTargetSigma OfSet(const TLimitSet& set, bool byHand, const TDriftChoice& choice)
    {
        if (!byHand)
            return { set.Value(kLimCentre), set.Value(kLimSd) };
        double upper = set.Value(kLimUpperCtrl);
        double lower = set.Value(kLimLowerCtrl);
        return { choice.target.value_or((upper + lower) / 2), choice.sigma.value_or((upper - lower) / 6) };
    }

    // A parameter as typed: up to six decimals, no trailing zeros, a decimal comma.
    std::string Number(double x)
    {
        // Formats with up to six decimals and turns the point into a comma, so 0.25 gives "0,25".
        std::string text = FormatFixed(-6, x);
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    }
}

TDriftSides DriftSidesOf(int kind)
{
    // Only mean and recovery charts watch both directions; every other kind looks only at a rise.
    return kind == kChartMean || kind == kChartRecovery ? TDriftSides::Both : TDriftSides::UpperOnly;
}

std::vector<TDriftPoint> ChartDriftSeries(const TChartModel& chart, const TDriftChoice& choice)
{
    std::vector<TDriftPoint> out;
    const std::vector<TLimitSet>& sets = chart.sets;
    if (sets.empty())
        return out;
    // the values as the rules read them (missing ones marked), one segment per limit set
    TRuleSeries series = ChartRuleSeries(chart, TRuleChoice {});
    bool byHand = chart.info.limitState == kStateManual;
    std::vector<TTargetSigma> ofSet;
    ofSet.reserve(sets.size());
    for (const TLimitSet& set : sets)
        ofSet.push_back(OfSet(set, byHand, choice));
    std::vector<double> xs;
    xs.reserve(series.points.size());
    for (const TRulePoint& p : series.points)
        xs.push_back(p.missing ? 0 : p.x);
    // A sigma at or below this floor counts as no scatter; a scale of 200 gives a floor of 2E-8.
    double floor = kNoScatter * DataScale(xs);
    // a value excluded from the limits (running number k + 1) holds the statistic as a missing one does
    const std::map<int, std::string>& excluded = chart.excluded;
    out.reserve(series.points.size());
    for (const TRulePoint& p : series.points) {
        // A negative segment falls back to the first set.
        const TTargetSigma& ts = ofSet[static_cast<std::size_t>(std::max(p.segment, 0))];
        out.push_back({ .x = p.x,
            .target = ts.target,
            .sigma = ts.sigma > floor ? ts.sigma : 0,
            .segment = p.segment,
            .excluded = p.missing || excluded.contains(static_cast<int>(out.size()) + 1) });
    }
    return out;
}

TChartDrift ComputeChartDrift(const TChartModel& chart, const TDriftChoice& choice)
{
    TChartDrift d;
    d.choice = choice;
    d.sides = DriftSidesOf(chart.Kind());
    // With nothing chosen, only the choice and sides are set and the series stays empty.
    if (!choice.Any())
        return d;
    d.points = ChartDriftSeries(chart, choice);
    if (choice.ewmaOn)
        d.ewma = ComputeEwma(d.points, choice.ewma, d.sides, choice.after);
    if (choice.cusumOn)
        d.cusum = ComputeCusum(d.points, choice.cusum, d.sides, choice.after);
    // Records the running number of the first point of each new segment; a change between the 20th
    // and 21st values gives 21.
    for (std::size_t k = 1; k < d.points.size(); ++k)
        if (d.points[k].segment != d.points[k - 1].segment)
            d.restarts.push_back(static_cast<int>(k) + 1);
    return d;
}

TChartDrift StoredChartDrift(const TChartModel& chart) { return ComputeChartDrift(chart, chart.drift); }

bool EwmaAlarmAt(const TChartDrift& d, int number)
{
    // number is a running number from 1; anything outside the computed points gives false.
    auto k = static_cast<std::size_t>(number - 1);
    return number >= 1 && k < d.ewma.size() && d.ewma[k].alarm;
}

bool CusumAlarmAt(const TChartDrift& d, int number)
{
    auto k = static_cast<std::size_t>(number - 1);
    return number >= 1 && k < d.cusum.size() && d.cusum[k].Alarm();
}

std::string DriftNumberText(double x) { return SignificantText(x, 6); }

std::vector<std::string> EwmaLines(const TChartDrift& d)
{
    std::vector<std::string> lines;
    lines.reserve(d.ewma.size());
    for (std::size_t k = 0; k < d.ewma.size(); ++k) {
        const TEwmaPoint& e = d.ewma[k];
        // Fields separated by ';': E, running number, z, lower limit, upper limit, alarm 1 or 0,
        // each number with six significant digits.
        lines.push_back("E;" + std::to_string(k + 1) + ";" + DriftNumberText(e.z) + ";"
            + DriftNumberText(e.lower) + ";" + DriftNumberText(e.upper) + ";" + (e.alarm ? "1" : "0"));
    }
    return lines;
}

std::vector<std::string> CusumLines(const TChartDrift& d)
{
    std::vector<std::string> lines;
    lines.reserve(d.cusum.size());
    for (std::size_t k = 0; k < d.cusum.size(); ++k) {
        const TCusumPoint& c = d.cusum[k];
        // Fields separated by ';': C, running number, C+, C-, and 1 or 0 for an alarm on either
        // side.
        lines.push_back("C;" + std::to_string(k + 1) + ";" + DriftNumberText(c.upper) + ";"
            + DriftNumberText(c.lower) + ";" + (c.Alarm() ? "1" : "0"));
    }
    return lines;
}

std::string EwmaChoiceText(const TEwmaParams& p)
{
    return "EWMA Lambda = " + Number(p.lambda) + ", L = " + Number(p.L);
}

std::string CusumChoiceText(const TCusumParams& p)
{
    return "CUSUM k = " + Number(p.k) + ", h = " + Number(p.h);
}

}
