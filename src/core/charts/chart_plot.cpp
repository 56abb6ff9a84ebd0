/*
 * Builds the picture of a control chart or of its EWMA/CUSUM view from an opened chart file.
 * FillChartPlot opens the file, selects the view, prepares the plot request and passes it either
 * to the drift plot or to PlotControlChart. PlotControlChart adds the values as series 0. When
 * limits are shown, it adds the stepped control, warning and centre lines for each limit-set
 * section, a placeholder mark series and vertical lines at set changes, in the order of
 * TChartSeries. It then adds notes on AKS, rule-breaking and excluded values, fits the y axis,
 * labels the x axis by running number or date, and fills the titles and footers.
 */
#include "charts/chart_plot.h"

#include "app/settings.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_axis.h"
#include "charts/chart_drift_plot.h"
#include "charts/chart_exclusions.h"
#include "charts/chart_kind.h"
#include "charts/chart_opened.h"
#include "output/evaluation_context.h"
#include "output/picture.h"

#include <algorithm>
#include <cmath>

namespace zam {

using namespace chart;

namespace {
    // Series of the picture, 0-based.
    enum TChartSeries { kValues, kControl, kWarning, kCentre, kAksMarks, kSwitches };
    // Dark purple: apart from the values, the limit lines and the out-of-control marks.
    constexpr int kRuleNoteColour = -6;
    constexpr int kAksNoteColour = -10; // red
    constexpr int kExcludedNoteColour = -8;
    constexpr const char* kExcludedNote = "ausgeschl.";
    constexpr const char* kAksNote = "AKS";

    // Above this many positions labels every second tick would overlap into
    // a black band; only charts whose period length exceeds the entry limit
    // of 60 get there.
    constexpr int kMaxLabels = 60;

    // Starts inverted so that it stays Empty until the first Take.
    struct TRangeY {
        double lo = 1e300;
        double hi = -1e300;
        void Take(double v)
        {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        bool Empty() const { return hi < lo; }
    };

    // One section of the limit lines: the set in force from x0 to x1.
    struct TSection {
        const TLimitSet* set;
        double x0, x1;
    };

    // The first switch entry is an index into the sets and chooses the set in force at r.first.
    // Later entries are running numbers, read up to the first one of 10000 or more. Each starts a
    // new section half a position before its number. For example, with first 1, last 40 and a
    // switch at 21, the sections are 0..20.5 and 20.5..41. A number that matches no set is
    // skipped.
    std::vector<TSection> Sections(const TOpenedChart& prep, const TChartPlotRequest& r)
    {
        std::vector<TSection> sections;
        const auto& sets = prep.Sets();
        const auto& sw = r.limitSwitches;
        if (sw.empty() || sw[0] < 0 || static_cast<std::size_t>(sw[0]) >= sets.size())
            return sections;
        sections.push_back({ &sets[static_cast<std::size_t>(sw[0])], r.first - 1.0, r.last + 1.0 });
        for (std::size_t k = 1; k < sw.size() && sw[k] < 10000; ++k) {
            int index = LimitSetIndexFor(sets, sw[k]);
            if (index < 0)
                continue;
            double x = sw[k] - 0.5;
            sections.back().x1 = x;
            sections.push_back({ &sets[static_cast<std::size_t>(index)], x, r.last + 1.0 });
        }
        return sections;
    }

    // A stepped polyline through the sections at limit position `pos`; a
    // section whose text is empty interrupts it.
    void AddStepLine(TSeriesDesc& s, const std::vector<TSection>& sections, int pos, TRangeY& y)
    {
        // A gap point separates this line from one already in the series, so the upper and lower
        // lines share one series without being joined.
        if (!s.x.empty()) {
            s.x.push_back(s.x.back());
            s.y.push_back(kGap);
        }
        for (const TSection& sec : sections) {
            if (Trim(sec.set->Text(pos)).empty()) {
                s.x.push_back(sec.x0);
                s.y.push_back(kGap);
                continue;
            }
            double v = sec.set->Value(pos);
            // Limit values widen the y range, so every line drawn stays inside the axis.
            y.Take(v);
            s.x.push_back(sec.x0);
            s.y.push_back(v);
            s.x.push_back(sec.x1);
            s.y.push_back(v);
        }
    }

    void Special(TAxisDesc& axis, const TLimitSet& set, int pos)
    {
        std::string text = Trim(set.Text(pos));
        if (!text.empty())
            axis.ticks.push_back({ set.Value(pos), false, true, false, 1, text.substr(0, 20) });
    }

    std::string YCaption(const TChartInfo& info)
    {
        switch (info.kind) {
        case kChartMean:
            return info.parameter;
        case kChartRecovery:
            return "WFR [%]";
        case kChartBlank:
            return info.measured;
        default:
            return "R [%]";
        }
    }

    void SetChartStyles(TPic& pic)
    {
        auto& st = pic.style;
        st[graphicsblock::kLineScreen + kCentre] = 2;
        st[graphicsblock::kLineScreen + kSwitches] = 1;
        st[graphicsblock::kLineMono + kControl] = 1;
        st[graphicsblock::kLineMono + kWarning] = 2;
        st[graphicsblock::kLineMono + kCentre] = 2;
        st[graphicsblock::kLineMono + kSwitches] = 1;
        st[graphicsblock::kMarkers + kAksMarks] = 7;
    }
}

void PlotControlChart(
    const TOpenedChart& prep, const TChartPlotRequest& r, const TEvaluationContext& context, TPic& pic)
{
    pic.Clear(context.style);
    const TChartInfo& info = prep.Info();
    const TChartModel& chart = prep.Chart();
    // View 0 is the pre-period, which is always labelled by running number and has no dates.
    bool pre = r.view == 0;
    bool byNumber = pre || context.chartRunningNumber;
    const std::vector<double>& shown = pre ? chart.pre.numbers : chart.data.numbers;

    TSeriesDesc values { 0, 0, 0, {}, {} };
    TRangeY y;
    std::vector<std::string> dates;
    for (int i = r.first; i <= r.last; ++i) {
        auto k = static_cast<std::size_t>(i - 1);
        double v = 0;
        // A request beyond the stored values ends the series early instead of failing.
        if (k >= shown.size())
            break;
        v = shown[k];
        if (!pre)
            dates.push_back(chart.dataTimes[k].substr(0, 20));
        values.x.push_back(i);
        values.y.push_back(v);
        y.Take(v);
    }
    // The x axis spans at least one period length; for example, first 1, last 10 and period length
    // 20 give 20 positions, up to xLast 20.
    int positions = std::max(r.last - r.first + 1, r.periodLength);
    int xLast = r.first + positions - 1;

    pic.diagramType = 1;
    pic.seriesMode = 2;
    pic.series.push_back(values);

    // A pre-period view with five or fewer values shows no limits, no AKS marks and no special
    // ticks.
    bool showLimits = !pre || info.preCount > 5;
    std::vector<TSection> sections = showLimits ? Sections(prep, r) : std::vector<TSection>();
    bool aksSeen = r.aks.find('1') != std::string::npos && showLimits;
    if (!sections.empty()) {
        bool lower = !IsRangeChart(info.kind);
        TSeriesDesc control { 1, 0, 0, {}, {} }, warning { 1, 0, 0, {}, {} },
            centre { 1, 0, kSwitches + 1, {}, {} };
        AddStepLine(control, sections, kLimUpperCtrl, y);
        if (lower)
            AddStepLine(control, sections, kLimLowerCtrl, y);
        AddStepLine(warning, sections, kLimUpperWarn, y);
        if (lower)
            AddStepLine(warning, sections, kLimLowerWarn, y);
        AddStepLine(centre, sections, kLimCentre, y);
        // the series keeps its place (and its dummy point); the out-of-control
        // values are ringed on the values themselves, below
        TSeriesDesc marks { 2, 0, kControl + 1, { -1 }, { -1 } };
        TSeriesDesc switches { 3, 0, 0, {}, {} };
        for (std::size_t k = 1; k < sections.size(); ++k) {
            double x = sections[k].x0;
            switches.x.insert(switches.x.end(), { x, x, x });
            switches.y.insert(switches.y.end(), { 0, 100, kGap });
        }
        pic.series.push_back(control);
        pic.series.push_back(warning);
        pic.series.push_back(centre);
        pic.series.push_back(marks);
        pic.series.push_back(switches);

        const std::string& flags = info.graphicFlags;
        // A missing flag character counts as off here, unlike in the parameter edit, which pads
        // with '1'.
        auto flag = [&](std::size_t k) { return k < flags.size() && flags[k] == '1'; };
        // The labelled ticks come only from the first section's set, even when the limits change
        // within the range.
        const TLimitSet& firstSet = *sections.front().set;
        if (flag(0) && !IsRangeChart(info.kind))
            Special(pic.yAxis, firstSet, kLimCentre);
        if (flag(2)) {
            Special(pic.yAxis, firstSet, kLimUpperCtrl);
            if (lower)
                Special(pic.yAxis, firstSet, kLimLowerCtrl);
        }
        if (flag(1)) {
            Special(pic.yAxis, firstSet, kLimUpperWarn);
            if (lower)
                Special(pic.yAxis, firstSet, kLimLowerWarn);
        }
        pic.yAxis.specialValues = !pic.yAxis.ticks.empty();
    }
    SetChartStyles(pic);
    // an out-of-control value ringed in red and marked "AKS" on the value
    // itself, a value that breaks a rule of the chart's pack ringed and named
    for (std::size_t k = 0; k < values.x.size(); ++k) {
        // AKS and rule notes are indexed by the value's position in the range, not by its running
        // number.
        bool aks = aksSeen && k < r.aks.size() && r.aks[k] == '1';
        std::string rules = k < r.ruleNotes.size() ? r.ruleNotes[k] : std::string();
        if (aks)
            pic.notes.push_back({ values.x[k], values.y[k],
                (rules.empty() ? std::string(kAksNote) : kAksNote + (" " + rules)).substr(0, 20), 10,
                kAksNoteColour });
        else if (!rules.empty())
            pic.notes.push_back({ values.x[k], values.y[k], rules.substr(0, 20), 10, kRuleNoteColour });
    }
    // a value left out of the limit calculation stays in the chart, ringed
    // hollow and named
    if (!pre) {
        // An excluded number outside the range or past the last shown value gets no note.
        for (const auto& [number, reason] : chart.excluded) {
            if (number >= r.first && number <= r.last
                && static_cast<std::size_t>(number - r.first) < values.x.size())
                pic.notes.push_back({ values.x[static_cast<std::size_t>(number - r.first)],
                    values.y[static_cast<std::size_t>(number - r.first)], kExcludedNote, 10,
                    kExcludedNoteColour });
        }
    }

    // With no values and no limits the range is set to 0, so the axis still has a value to fit.
    if (y.Empty())
        y.Take(0);
    if (aksSeen) {
        // Leaves 4% room below for the AKS rings. For example, lo 10 and hi 60 give room 2 and lo
        // 8. A non-negative lower end is never pushed below 0, and a negative one is extended only
        // on blank charts.
        double room = 0.04 * (y.hi - y.lo);
        if (y.lo >= 0)
            y.lo = std::max(0.0, y.lo - room);
        else if (info.kind == kChartBlank)
            y.lo -= room;
    }
    if (IsRangeChart(info.kind))
        y.lo = 0.01 * y.hi;
    SetChartYAxis(pic, y.lo, y.hi);
    pic.yAxis.caption = YCaption(info);

    // One empty position on each side keeps the first and last values off the frame.
    pic.xMin = r.first - 1;
    pic.xMax = xLast + 1;
    pic.xAxis.intervals = positions + 1;
    pic.xAxis.grid = true;
    if (byNumber) {
        // Up to 30 positions are all labelled. Beyond that, the step is at least 2 and keeps at
        // most 60 labels, for example 45 positions give step 2 and 130 give step 3.
        int step = positions < 31 ? 1 : std::max(2, (positions + kMaxLabels - 1) / kMaxLabels);
        pic.xAxis.caption = "Nr.";
        pic.xAxis.autoLabel = step;
        pic.xAxis.decimals = 0;
        pic.xAxis.verticalLabels = positions / step > 22 || r.last > 999;
        pic.xAxis.labelMin = r.first;
        pic.xAxis.labelMax = r.last;
    } else {
        // Each date is its own tick, but only every step-th one carries a label, which limits them
        // to 60.
        int step = std::max(1, (positions + kMaxLabels - 1) / kMaxLabels);
        pic.xAxis.caption = "Datum Zeit";
        pic.xAxis.autoLabel = 0;
        pic.xAxis.grid = false; // each date stands at its own value
        pic.xAxis.verticalLabels = true;
        for (std::size_t k = 0; k < dates.size(); ++k)
            pic.xAxis.ticks.push_back({ r.first + static_cast<double>(k), true,
                k % static_cast<std::size_t>(step) == 0, true, 1, dates[k] });
    }

    pic.title1 = info.title;
    pic.title2 = r.caption;
    pic.footers[0] = { ChartKindName(info.kind), "Methode : " + info.method };
    pic.footers[1] = { "Datei: " + ShortenPath(r.dataFile, 40), "Messwert : " + info.measured };
    std::string span;
    // The footer shows the other key: the date span when the axis is numbered, the number span
    // when it shows dates.
    if (!pre && !dates.empty())
        span = byNumber ? dates.front() + " - " + dates.back()
                        : "Nr. " + std::to_string(r.first) + " - " + std::to_string(r.last);
    std::string third;
    if (info.kind == kChartRecovery || info.kind == kChartBlank)
        third = "Parameter : " + info.parameter;
    else if (IsRangeChart(info.kind))
        third = "Anz. Mehrfachmessungen: " + std::to_string(info.parallel);
    pic.footers[2] = { span, third };
}

std::vector<std::pair<int, std::string>> ChartPlotViews(const std::string& variant, bool)
{
    // The list of views comes from the drift plot for the given variant; the flag is not used.
    return ChartDriftPlotViews(variant);
}

bool FillChartPlot(int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int)
{
    TOpenedChart prep;
    if (!prep.Open(fileName)) {
        pic.Clear(context.style);
        return false;
    }
    // The view is split before it is selected, so a drift view is recognised independently of what
    // SelectView does with the number.
    std::optional<TDriftStatistic> statistic = SplitDriftPlotView(view);
    prep.SelectView(view);
    prep.PreparePlot();
    if (statistic)
        PlotDriftChart(prep, prep.Plot(), *statistic, context, pic);
    else
        PlotControlChart(prep, prep.Plot(), context, pic);
    return true;
}

}
