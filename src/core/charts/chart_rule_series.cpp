/*
 * Builds rule series from chart models and runs the rule judges over them, one chart alone or two
 * control materials as a pair. ChartRuleSeries flattens the pre-period and data values into points
 * that carry centre, standard deviation, segment and missing flag, with parallel ids naming each
 * value. JudgeRuleSeries feeds the points in order to a TRuleJudge and unpacks each returned bit
 * mask into violations through AddViolations. For a Westgard pair, JudgePairSeries judges each
 * pre-period alone, then aligns both charts' data values by date and time through PairRuns and
 * feeds each run to a TPairRuleJudge. JudgeChartPairRules chooses between the two paths.
 */
#include "charts/chart_rule_series.h"

#include "base/dates.h"
#include "charts/chart_kind.h"
#include "stats/data_scale.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace zam {

using namespace chart;

namespace {
    // A standard deviation at most this fraction of the chart's largest |value| gives no zones.
    constexpr double kNoScatter = 1E-10;

    // Each set bit is one broken rule, and the bit position is the rule's value. countr_zero takes
    // the lowest bit and hit &= hit - 1 clears it, so violations come out in rising bit order.
    // Example: hit 0b1010 adds the rules of bits 1 and 3.
    void AddViolations(std::vector<TRuleViolation>& out, TRuleValueId id, TRuleMask hit)
    {
        while (hit != 0) {
            auto rule = static_cast<TChartRule>(std::countr_zero(hit));
            out.push_back({ id, rule });
            hit &= hit - 1;
        }
    }

    // The indexes of a series' data points.
    std::vector<std::size_t> DataPart(const TRuleSeries& s)
    {
        std::vector<std::size_t> index;
        for (std::size_t k = 0; k < s.points.size(); ++k) {
            if (!s.ids[k].prePeriod)
                index.push_back(k);
        }
        return index;
    }

    // The times of the data points by their running numbers (empty when a time is not given).
    std::vector<std::string> TimesOf(
        const TRuleSeries& s, const std::vector<std::size_t>& part, std::span<const std::string> times)
    {
        std::vector<std::string> out;
        out.reserve(part.size());
        for (std::size_t k : part) {
            // Running numbers start at 1, so value i reads times[i - 1]; a number past the end of
            // the list gives an empty time.
            auto i = static_cast<std::size_t>(s.ids[k].number - 1);
            out.push_back(i < times.size() ? times[i] : std::string());
        }
        return out;
    }
}

TRuleSeries ChartRuleSeries(const TChartModel& chart, const TRuleChoice& choice)
{
    TRuleSeries series;
    const std::vector<TLimitSet>& sets = chart.sets;
    if (sets.empty())
        return series;
    // the pre-period is judged only when chosen
    static const TChartValues kNone;
    // When the pre-period is not chosen an empty static value set takes its place, so no
    // pre-period points are added below.
    const TChartValues& pre = choice.withPrePeriod ? chart.pre : kNone;
    const TChartValues& data = chart.data;
    std::vector<double> all = pre.ruleNumbers;
    all.insert(all.end(), data.ruleNumbers.begin(), data.ruleNumbers.end());
    // The floor is computed over pre-period and data values together. Any set's standard deviation
    // not above it is put into the points as 0.
    double floor = kNoScatter * DataScale(all);
    auto point = [&](const TChartValues& v, std::size_t k, const TLimitSet& set, int segment) {
        double sd = set.Value(kLimSd);
        // The points take ruleNumbers and missing at the same index, so the two lists of a value
        // set must be equally long.
        return TRulePoint { v.ruleNumbers[k], set.Value(kLimCentre), sd > floor ? sd : 0, segment,
            v.missing[k] != 0 };
    };

    std::size_t count = pre.ruleNumbers.size() + data.ruleNumbers.size();
    series.points.reserve(count);
    series.ids.reserve(count);
    for (std::size_t k = 0; k < pre.ruleNumbers.size(); ++k) {
        // Pre-period points all use the first limit set and segment -1, which is apart from every
        // data segment; their ids count from 1.
        series.points.push_back(point(pre, k, sets.front(), -1));
        series.ids.push_back({ true, static_cast<int>(k) + 1 });
    }
    std::size_t current = 0;
    for (std::size_t k = 0; k < data.ruleNumbers.size(); ++k) {
        auto i = static_cast<int>(k) + 1;
        // current moves forward while the next set starts at or before value i, which needs the
        // sets in rising start order. Example: sets starting at 1 and 21 give set 0 to values
        // 1..20 and set 1 from value 21 on.
        while (current + 1 < sets.size() && sets[current + 1].start <= i)
            ++current;
        // With acrossLimitSets all data points share segment 0, so rule windows continue over set
        // changes; otherwise each set's index is its segment.
        int segment = choice.acrossLimitSets ? 0 : static_cast<int>(current);
        series.points.push_back(point(data, k, sets[current], segment));
        series.ids.push_back({ false, i });
    }
    return series;
}

std::vector<TRuleViolation> JudgeRuleSeries(const TRuleSeries& series, TRuleMask rules, TRuleSides sides)
{
    std::vector<TRuleViolation> out;
    // An empty mask gives no violations without creating a judge.
    if (rules == 0)
        return out;
    TRuleJudge judge(rules, sides);
    for (std::size_t k = 0; k < series.points.size(); ++k)
        AddViolations(out, series.ids[k], judge.Next(series.points[k]));
    return out;
}

std::vector<TRuleViolation> JudgeChartRules(const TChartModel& chart, const TRuleChoice& choice)
{
    TRuleMask rules = ApplicableRules(choice.rules, chart.Kind());
    // This returns nothing both without a pack and when none of the pack's rules apply to this
    // kind.
    if (choice.pack == TRulePack::kNone || rules == 0)
        return {};
    return JudgeRuleSeries(ChartRuleSeries(chart, choice), rules, RuleSidesOf(chart.Kind()));
}

std::vector<TRuleRun> PairRuns(
    std::span<const std::string> firstTimes, std::span<const std::string> secondTimes)
{
    std::vector<TRuleRun> runs;
    runs.reserve(std::max(firstTimes.size(), secondTimes.size()));
    std::size_t i = 0;
    std::size_t j = 0;
    // Merges the two lists. An equal comparison makes one run with both indexes; a positive one
    // takes only the first list's value and a negative one only the second's. Once a list is
    // exhausted, the order is forced so the rest of the other list forms single runs. Example:
    // first {t1, t2} and second {} give (0, -1) and (1, -1).
    while (i < firstTimes.size() || j < secondTimes.size()) {
        int order = i == firstTimes.size() ? -1
            : j == secondTimes.size()      ? 1
                                           : CompareDateTime(firstTimes[i], secondTimes[j]);
        TRuleRun run;
        if (order >= 0)
            run.first = static_cast<int>(i++);
        if (order <= 0)
            run.second = static_cast<int>(j++);
        runs.push_back(run);
    }
    return runs;
}

std::array<std::vector<TRuleViolation>, 2> JudgePairSeries(const TRuleSeries& first,
    std::span<const std::string> firstTimes, const TRuleSeries& second,
    std::span<const std::string> secondTimes, TRuleMask rules)
{
    std::array<std::vector<TRuleViolation>, 2> out;
    if (rules == 0)
        return out;
    std::array<const TRuleSeries*, 2> series { &first, &second };
    for (std::size_t k = 0; k < 2; ++k) {
        // Each pre-period gets a fresh judge of its own, built with the rules only, and is never
        // seen by the pair judge.
        TRuleJudge alone(rules);
        for (std::size_t j = 0; j < series[k]->points.size(); ++j) {
            if (series[k]->ids[j].prePeriod)
                AddViolations(out[k], series[k]->ids[j], alone.Next(series[k]->points[j]));
        }
    }
    std::array<std::vector<std::size_t>, 2> part { DataPart(first), DataPart(second) };
    // The times are indexed by position in the data part, which matches the indexes that PairRuns
    // returns.
    std::vector<std::string> times0 = TimesOf(first, part[0], firstTimes);
    std::vector<std::string> times1 = TimesOf(second, part[1], secondTimes);
    TPairRuleJudge judge(rules);
    for (const TRuleRun& run : PairRuns(times0, times1)) {
        std::array<int, 2> at { run.first, run.second };
        std::array<const TRulePoint*, 2> points {};
        std::array<std::size_t, 2> index {};
        for (std::size_t k = 0; k < 2; ++k) {
            // A chart without a value in this run keeps a null point, and the pair judge receives
            // null for it. Only charts with a point receive violations below.
            if (at[k] < 0)
                continue;
            // at[k] indexes the data part, and part maps it back to the index in the full series,
            // behind the pre-period points.
            index[k] = part[k][static_cast<std::size_t>(at[k])];
            points[k] = &series[k]->points[index[k]];
        }
        std::array<TRuleMask, 2> hit = judge.NextRun(points[0], points[1]);
        for (std::size_t k = 0; k < 2; ++k) {
            if (points[k] != nullptr)
                AddViolations(out[k], series[k]->ids[index[k]], hit[k]);
        }
    }
    return out;
}

std::array<std::vector<TRuleViolation>, 2> JudgeChartPairRules(
    const TChartModel& first, const TChartModel& second, const TRuleChoice& choice)
{
    // Each chart is judged alone through JudgeChartRules when the pack is not Westgard or when
    // either chart's rules look at one side only.
    bool twoSided
        = RuleSidesOf(first.Kind()) == TRuleSides::kBoth && RuleSidesOf(second.Kind()) == TRuleSides::kBoth;
    if (choice.pack != TRulePack::kWestgard || !twoSided)
        return { JudgeChartRules(first, choice), JudgeChartRules(second, choice) };
    return JudgePairSeries(ChartRuleSeries(first, choice), first.dataTimes, ChartRuleSeries(second, choice),
        second.dataTimes, choice.rules);
}

std::vector<TRuleViolation> ViolationsOf(const std::vector<TRuleViolation>& all, TRuleValueId value)
{
    std::vector<TRuleViolation> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
        [&](const TRuleViolation& v) { return v.value == value; });
    return out;
}

std::string RuleViolationLine(const TRuleViolation& v)
{
    // The number of a pre-period value gets a "V" in front; a data value is written as its plain
    // running number.
    std::string number = (v.value.prePeriod ? "V" : "") + std::to_string(v.value.number);
    return "R;" + number + ";" + RuleInfo(v.rule).shortName;
}

}
