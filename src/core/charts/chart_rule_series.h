#pragma once

#include "charts/chart_model.h"
#include "charts/chart_rule_choice.h"
#include "charts/chart_rule_judge.h"

#include <array>
#include <compare>
#include <span>
#include <string>
#include <vector>

namespace zam {

// Which value of a chart a point stands for.
struct TRuleValueId {
    bool prePeriod = false;
    int number = 0; // running number of a data value; k for pre-period value k
    auto operator<=>(const TRuleValueId&) const = default;
};

struct TRuleViolation {
    TRuleValueId value;
    TChartRule rule = TChartRule::k1_3s;
    bool operator==(const TRuleViolation&) const = default;
};

// A chart's values in order as the rules see them.
struct TRuleSeries {
    std::vector<TRulePoint> points;
    std::vector<TRuleValueId> ids;
};

// The values of a chart, each with the centre line and standard deviation of
// the limit set in force for it (the set the out-of-control judgement uses).
// The pre-period, judged with the first set, only when the choice says so; it
// is a sequence of its own. Each limit set is a segment of its own unless the
// choice lets the windows reach across. A value that is not there is missing:
// an empty or unreadable value text, and in an extended range chart a row with
// fewer single values than parallel determinations (its range, computed with
// the absent values as 0, says nothing about the scatter). A set without a
// standard deviation (manual limits) has no zones. Without limit sets the
// series is empty.
TRuleSeries ChartRuleSeries(const TChartModel& chart, const TRuleChoice& choice);

std::vector<TRuleViolation> JudgeRuleSeries(const TRuleSeries& series, TRuleMask rules, TRuleSides sides);
// The chosen pack's rules that apply to the kind, in one linear pass; nothing without a pack.
std::vector<TRuleViolation> JudgeChartRules(const TChartModel& chart, const TRuleChoice& choice);

// One run of two paired charts: the index of each chart's value (into the
// times given), -1 when the chart has no value at that date and time.
struct TRuleRun {
    int first = -1;
    int second = -1;
    bool operator==(const TRuleRun&) const = default;
};
// Values of the same date and time form a run; both lists are in time order.
std::vector<TRuleRun> PairRuns(
    std::span<const std::string> firstTimes, std::span<const std::string> secondTimes);

// Westgard across two control materials over the data values of both series,
// each with the date and time of its values; the violations of each chart. A
// pre-period has no dates: it is judged alone, with the same rules.
std::array<std::vector<TRuleViolation>, 2> JudgePairSeries(const TRuleSeries& first,
    std::span<const std::string> firstTimes, const TRuleSeries& second,
    std::span<const std::string> secondTimes, TRuleMask rules);
// Two paired charts with the first chart's choice. When either chart is a
// blank value or range chart, whose rules look at one side only, each is
// judged alone.
std::array<std::vector<TRuleViolation>, 2> JudgeChartPairRules(
    const TChartModel& first, const TChartModel& second, const TRuleChoice& choice);

// The violations of one value (zam-cli add reports those of the new value).
std::vector<TRuleViolation> ViolationsOf(const std::vector<TRuleViolation>& all, TRuleValueId value);
// "R;12;2-2s"; a pre-period value as "V3".
std::string RuleViolationLine(const TRuleViolation& v);

}
