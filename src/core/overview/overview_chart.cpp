/*
 * Builds the overview entry of one chart by loading its state, picking the values of the current
 * period and those to plot, and deriving alerts, status and sparkline points from them.
 * CurrentPeriod and PlotSeries choose ranges of 1-based running numbers in either the pre-period
 * values or the data values. StatusOf, PlotOf and ValuesOf read those ranges against the
 * judgement's zone and out-of-control vectors, which are indexed from 0.
 */
#include "overview/overview_chart.h"

#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_alerts.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"
#include "charts/chart_report.h"
#include "charts/chart_rule_packs.h"
#include "charts/chart_state.h"

#include <algorithm>

namespace zam {

using namespace chart;

namespace {
    // The pre-period shows its limits (and judges) from six values on.
    constexpr int kPreJudgedFrom = 6;

    std::optional<double> LimitOf(const TLimitSet& set, int position)
    {
        // A limit with blank text counts as not set, which is different from a value of zero.
        if (Trim(set.Text(position)).empty())
            return std::nullopt;
        return set.Value(position);
    }

    TSparkLimits SparkLimitsOf(const TLimitSet& set, bool range)
    {
        TSparkLimits l;
        l.centre = LimitOf(set, kLimCentre);
        l.upperWarning = LimitOf(set, kLimUpperWarn);
        l.upperControl = LimitOf(set, kLimUpperCtrl);
        // Range charts get only upper limits.
        if (!range) {
            l.lowerWarning = LimitOf(set, kLimLowerWarn);
            l.lowerControl = LimitOf(set, kLimLowerCtrl);
        }
        return l;
    }

    // The set in force for data value i: the last whose start is not after it.
    const TLimitSet* SetFor(const std::vector<TLimitSet>& sets, int i)
    {
        // Before the first set's start the first set is still used; with no sets the result is
        // null.
        const TLimitSet* found = sets.empty() ? nullptr : &sets.front();
        for (const TLimitSet& s : sets)
            if (s.start <= i)
                found = &s;
        return found;
    }

    bool OutsideWarning(std::uint8_t zone) { return zone != kZoneInside; }

    struct TSeries {
        bool pre = false;
        int first = 1; // running number
        int last = 0;
    };

    // The values of the current period: the pre-period while it is open or
    // there are no period values yet, else the last period's length of values.
    TSeries CurrentPeriod(const TChartInfo& info)
    {
        if (info.limitState == kStatePreOpen || info.dataCount == 0)
            return { true, 1, info.preCount };
        // The period length is held to 5..60; for example, 100 values with length 20 give values
        // 81 to 100, and 10 values with length 20 give values 1 to 10.
        int L = std::clamp(info.periodLength, 5, 60);
        return { false, std::max(info.dataCount - L + 1, 1), info.dataCount };
    }

    TSeries PlotSeries(const TChartInfo& info)
    {
        // Without data values the plot shows the last 60 pre-period values; for example, 75 of
        // them give values 16 to 75.
        if (info.dataCount == 0)
            return { true, std::max(info.preCount - kOverviewPlotValues + 1, 1), info.preCount };
        return { false, std::max(info.dataCount - kOverviewPlotValues + 1, 1), info.dataCount };
    }

    TChartStatus StatusOf(
        const TChartState& state, const TSeries& period, const std::vector<TChartAlert>& alerts)
    {
        // A chart with no limit sets, or with a pre-period of fewer than six values, is not
        // judged.
        if (state.Sets().empty() || (period.pre && state.Info().preCount < kPreJudgedFrom))
            return TChartStatus::NotJudged;
        if (AlertsStopRun(alerts))
            return TChartStatus::OutOfControl;
        const std::vector<std::uint8_t>& zones
            = period.pre ? state.Judgement().preZone : state.Judgement().dataZone;
        // Any alert already counts as a warning. Otherwise the loop stops at the first value
        // outside the warning limits, and values beyond the zone vector count as inside.
        bool warned = !alerts.empty();
        for (int i = period.first; i <= period.last && !warned; ++i) {
            auto k = static_cast<std::size_t>(i - 1);
            warned = k < zones.size() && OutsideWarning(zones[k]);
        }
        return warned ? TChartStatus::Warning : TChartStatus::InControl;
    }

    std::vector<TSparkPoint> PlotOf(const TChartState& state, const TSeries& s)
    {
        const TJudgement& j = state.Judgement();
        const std::vector<std::uint8_t>& aks = s.pre ? j.preAks : j.dataAks;
        const std::vector<std::uint8_t>& zones = s.pre ? j.preZone : j.dataZone;
        const std::vector<double>& values = s.pre ? state.Chart().pre.numbers : state.Chart().data.numbers;
        bool range = IsRangeChart(state.Info().kind);
        bool judged = !(s.pre && state.Info().preCount < kPreJudgedFrom);
        std::vector<TSparkPoint> points;
        for (int i = s.first; i <= s.last; ++i) {
            auto k = static_cast<std::size_t>(i - 1);
            if (k >= values.size())
                break;
            TSparkPoint p;
            p.value = values[k];
            const TLimitSet* set
                = s.pre ? (state.Sets().empty() ? nullptr : &state.Sets().front()) : SetFor(state.Sets(), i);
            // Unjudged points carry no limits and no mark, and an out-of-control mark wins over a
            // warning.
            if (set != nullptr && judged) {
                p.limits = SparkLimitsOf(*set, range);
                if (k < aks.size() && aks[k] != 0)
                    p.mark = TSparkMark::OutOfControl;
                else if (k < zones.size() && OutsideWarning(zones[k]))
                    p.mark = TSparkMark::Warning;
            }
            points.push_back(p);
        }
        return points;
    }

    std::vector<TRuleValueId> ValuesOf(const TSeries& s)
    {
        std::vector<TRuleValueId> ids;
        for (int i = s.first; i <= s.last; ++i)
            ids.push_back({ s.pre, i });
        return ids;
    }
}

TOverviewChart OverviewChartOf(const TSectionFile& list, const std::string& file, const std::string& shown)
{
    TChartState state;
    state.Load(list, file);
    const TChartInfo& info = state.Info();
    TOverviewChart c;
    c.path = shown;
    c.kind = info.kind;
    c.kindName = ChartKindName(info.kind);
    c.title = info.title;
    c.method = info.method;
    c.parameter = info.parameter;
    c.unit = ChartUnitShown(info);
    if (info.dataCount > 0) {
        // dataTimes is indexed at dataCount - 1, so it must hold at least dataCount entries.
        c.lastDate = Trim(state.Chart().dataTimes[static_cast<std::size_t>(info.dataCount - 1)]);
        c.lastDay = ChartDateDay(c.lastDate);
    }
    TSeries period = CurrentPeriod(info);
    c.prePeriod = period.pre;
    // max guards an empty range; for example, a pre-period with no values gives first 1 and last
    // 0, hence 0 values.
    c.periodValues = std::max(0, period.last - period.first + 1);
    std::vector<TRuleValueId> ids = ValuesOf(period);
    std::vector<TChartAlert> alerts
        = ChartAlertsOf(ids, state.Judgement(), state.Drift(), state.Rules().violations);
    c.alerts = AlertLines(state.Chart(), alerts);
    c.status = StatusOf(state, period, alerts);
    c.aksSummary = AksSummaryText(state.Judgement());
    std::string last = LastAksText(state.Judgement(), state.Chart());
    // The last out-of-control text is appended after a semicolon only when there is one.
    if (!last.empty())
        c.aksSummary += "; " + last;
    if (state.Rules().HasPack())
        c.rulePack = PackName(state.Rules().choice.pack);
    // The plot range is chosen apart from the period, so it may cover values outside the current
    // period.
    TSeries plotted = PlotSeries(info);
    c.plot = PlotOf(state, plotted);
    c.plotFirst = plotted.first;
    c.plotPrePeriod = plotted.pre;
    return c;
}

}
