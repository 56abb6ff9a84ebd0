/*
 * Draws the EWMA or CUSUM picture of a chart for one view. One pass over the view's running
 * numbers fills the statistic, upper limit and centre polylines and collects the alarm notes. A
 * second pass appends the lower limit to the limit series, and then the restart markers, axes,
 * titles and footers are set. For CUSUM the lower statistic and its limit are drawn negated below
 * the centre 0, so both sides share one axis. TRangeY gathers the finite y values that fix the y
 * axis.
 */
#include "charts/chart_drift_plot.h"

#include "base/file_names.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "charts/chart_axis.h"
#include "charts/chart_kind.h"
#include "charts/chart_opened.h"
#include "output/evaluation_context.h"
#include "output/picture.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    constexpr int kAlarmColour = -10; // red
    constexpr const char* kAlarmNote = "Alarm";

    // Series of the picture, 0-based: the statistic (and C-), the limits, the centre, the switches.
    enum TDriftSeries { kStatistic, kLimits, kCentre, kSwitches };

    struct TRangeY {
        // Starts inverted so the first finite value sets both ends; with no finite value lo stays
        // above hi and the axis falls back to 0..1.
        double lo = 1e300;
        double hi = -1e300;
        void Take(double v)
        {
            if (!std::isfinite(v))
                return;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };

    // A polyline point, or a gap where the value is not there.
    void Add(TSeriesDesc& s, double x, double y, TRangeY& range)
    {
        s.x.push_back(x);
        // kGap breaks the polyline; non-finite values do not widen the y range.
        s.y.push_back(std::isfinite(y) ? y : kGap);
        range.Take(y);
    }
}

void PlotDriftChart(const TOpenedChart& prep, const TChartPlotRequest& r, TDriftStatistic statistic,
    const TEvaluationContext& context, TPic& pic)
{
    pic.Clear(context.style);
    const TChartInfo& info = prep.Info();
    const TChartDrift& d = prep.Drift();
    bool ewma = statistic == TDriftStatistic::Ewma;
    std::size_t count = ewma ? d.ewma.size() : d.cusum.size();
    TSeriesDesc value { 1, 0, 0, {}, {} };
    TSeriesDesc lowerValue { 1, 0, 0, {}, {} };
    TSeriesDesc limits { 1, 0, 0, {}, {} };
    TSeriesDesc centre { 1, 0, 0, {}, {} };
    TSeriesDesc switches { 3, 0, 0, {}, {} };
    TRangeY y;
    // the pre-period has no statistic: an empty diagram over its numbers
    int first = r.view == 0 ? 1 : r.first;
    int last = r.view == 0 ? 0 : r.last;
    std::vector<std::pair<double, double>> alarms;
    for (int i = first; i <= last; ++i) {
        auto k = static_cast<std::size_t>(i - 1);
        // Stops at the end of the chosen statistic's series; count is 0 while that statistic is
        // off.
        if (k >= count)
            break;
        double x = i;
        if (ewma) {
            const TEwmaPoint& e = d.ewma[k];
            Add(value, x, e.z, y);
            Add(limits, x, e.upper, y);
            Add(centre, x, d.points[k].target, y);
            if (e.alarm)
                alarms.emplace_back(x, e.z);
        } else {
            const TCusumPoint& c = d.cusum[k];
            Add(value, x, c.upper, y);
            Add(limits, x, c.limit, y);
            Add(centre, x, 0, y);
            if (d.sides == TDriftSides::Both)
                Add(lowerValue, x, -c.lower, y);
            if (c.Alarm())
                alarms.emplace_back(x, c.alarmUpper ? c.upper : -c.lower);
        }
    }
    // the lower limit as a second line of the same series
    if (!limits.x.empty() && d.sides == TDriftSides::Both) {
        // Repeats the last x with a gap so the line breaks before the lower limit starts again at
        // the left.
        limits.x.push_back(limits.x.back());
        limits.y.push_back(kGap);
        for (int i = first; i <= last; ++i) {
            auto k = static_cast<std::size_t>(i - 1);
            if (k >= count)
                break;
            Add(limits, i, ewma ? d.ewma[k].lower : -d.cusum[k].limit, y);
        }
    }
    for (int start : d.restarts) {
        // A restart at or before the first shown number is not marked, since it falls on the left
        // edge.
        if (start <= first || start > last)
            continue;
        // The marker sits half a position before the first value of the new limit set.
        double x = start - 0.5;
        switches.x.insert(switches.x.end(), { x, x, x });
        switches.y.insert(switches.y.end(), { 0, 100, kGap });
    }
    // Empty series get a single gap point at x = -1, left of xMin, so every series is present in
    // the picture without drawing anything.
    if (lowerValue.x.empty())
        lowerValue = { 1, 0, 0, { -1 }, { kGap } };
    if (switches.x.empty())
        switches = { 3, 0, 0, { -1 }, { kGap } };
    pic.diagramType = 1;
    pic.seriesMode = 2;
    pic.series = { value, limits, centre, switches, lowerValue };
    for (const auto& [x, v] : alarms)
        pic.notes.push_back({ x, v, kAlarmNote, 10, kAlarmColour });

    if (!(y.hi >= y.lo))
        y = { 0, 1 };
    SetChartYAxis(pic, y.lo, y.hi);
    pic.yAxis.caption = ewma ? "z" : "C+ / -C-";

    // At least one period wide, so a short view keeps the period's scale: numbers 1..10 with
    // period length 25 give 25 positions, xMin 0 and xMax 26.
    int positions = std::max(last - first + 1, r.periodLength);
    pic.xMin = first - 1;
    pic.xMax = first + positions;
    pic.xAxis.intervals = positions + 1;
    pic.xAxis.grid = true;
    // Labels every number below 31 positions, else every step-th with at least 2: 31 positions
    // give step 2, 150 give step 3.
    int step = positions < 31 ? 1 : std::max(2, (positions + 59) / 60);
    pic.xAxis.caption = "Nr.";
    pic.xAxis.autoLabel = step;
    pic.xAxis.decimals = 0;
    // Labels turn vertical when more than 22 of them fit the axis or numbers pass 999.
    pic.xAxis.verticalLabels = positions / step > 22 || last > 999;
    pic.xAxis.labelMin = first;
    pic.xAxis.labelMax = std::max(first, last);

    pic.title1 = info.title;
    pic.title2 = (ewma ? EwmaChoiceText(d.choice.ewma) : CusumChoiceText(d.choice.cusum)) + " - " + r.caption;
    pic.footers[0] = { ChartKindName(info.kind), "Methode : " + info.method };
    pic.footers[1] = { "Datei: " + ShortenPath(r.dataFile, 40), "Messwert : " + info.measured };
    pic.footers[2] = { d.restarts.empty() ? std::string() : "Neuer Grenzensatz: Statistik beginnt neu",
        d.sides == TDriftSides::UpperOnly ? "nur nach oben" : "" };
}

}
