/*
 * Tests computing and keeping the limit sets stored as [LIMITS] lines in a chart built by
 * BuildChart. It covers pre-period limits, the ComputeLimitSet formulas and text formats for mean
 * and range charts, finite results on extreme input, and recalculation after values are added or
 * deleted, including new sets per completed period and moved or dropped starts. It also tests
 * recomputation by limit state, checking of typed, percent and target limits, and individual
 * limits from chosen values. The helpers read the raw limit lines, the set starts, and
 * running-number strings used as data.
 */
#include "charts/chart_limits.h"
#include "charts/chart_manual_limits.h"
#include "core/charts/chart_builder.h"
#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zam {

using test::BuildChart;
using test::TChartSpec;

namespace {
    // Returns the raw lines of the [LIMITS] section, so the tests compare the exact stored text.
    std::vector<std::string> LimitLines(const TSectionFile& list)
    {
        return list.Lines(list.FindSection("[LIMITS]").index);
    }

    std::vector<int> Starts(const TSectionFile& list)
    {
        std::vector<int> starts;
        for (const auto& s : ReadLimitSets(list))
            starts.push_back(s.start);
        return starts;
    }

    // Builds the strings "from" to "to" inclusive, so each data value equals its running number
    // and period means are easy to work out.
    std::vector<std::string> Numbers(int from, int to)
    {
        std::vector<std::string> v;
        for (int i = from; i <= to; ++i)
            v.push_back(std::to_string(i));
        return v;
    }
}

TEST(ChartLimits, WorkedExampleOfAMeanChart)
{
    TChartSpec s;
    s.limitState = "0";
    s.pre = { "10", "12", "11", "13", "9", "11", "12", "10", "11", "11" };
    TSectionFile list = BuildChart(s);
    // The ten values sum to 110, giving mean 11; the squared deviations sum to 12, so s = sqrt(12
    // / 9) = 1.15470. Control is 11 ± 3s = 14.4641 / 7.53590, and warning is 11 ± 2s = 13.3094 /
    // 8.69060.
    ComputePrePeriodLimits(list, 1);
    // 13.2 / 8.8 lie inside the control limits, so the control limits are taken.
    EXPECT_EQ(LimitLines(list),
        (std::vector<std::string> {
            "   1 11.0000^1.15470^14.4641^14.4641^13.3094^8.69060^7.53590^7.53590^10" }));
}

TEST(ChartLimits, RangeChartFactorsAndFormats)
{
    std::vector<double> ranges { 4, 6 }; // mean range 5
    // The third argument is the sample size n; for n = 2, the expected values are 5 × 3.267 for
    // control and 5 × 2.809 for warning, and all lower limits are 0.
    TLimitNumbers l = ComputeLimitSet(ranges, 20, 2, 4);
    EXPECT_NEAR(l.upperCtrl, 16.335, 1E-12);
    EXPECT_NEAR(l.upperWarn, 14.045, 1E-12);
    EXPECT_EQ(l.lowerWarn, 0);
    EXPECT_EQ(l.lowerCtrl, 0);
    EXPECT_EQ(l.lowerExcl, 0);
    EXPECT_EQ(l.upperExcl, l.upperCtrl);
    // Out-of-range n uses the nearest table entry.
    EXPECT_EQ(ComputeLimitSet(ranges, 20, 0, 5).upperCtrl, l.upperCtrl);
    // n = 99 is clamped to the last entry, which gives 5 × 1.777.
    EXPECT_NEAR(ComputeLimitSet(ranges, 20, 99, 5).upperCtrl, 5 * 1.777, 1E-12);

    std::vector<double> one { 10.5 };
    // A single value of 10.5 gives s = 0, so both control limits equal the mean, and the exclusion
    // limit 10.5 × 1.2 = 12.6 is taken instead.
    auto texts = LimitTexts(ComputeLimitSet(one, 20, 3, 1));
    EXPECT_EQ(texts[0], "10.5000");
    EXPECT_EQ(texts[1], "0.00000"); // fewer than two values: s = 0
    EXPECT_EQ(texts[2], "12.6000"); // exclusion limit mean + 20 %
    EXPECT_EQ(texts[3], "10.5000");
    EXPECT_EQ(texts[8], "1");
}

TEST(ChartLimits, HugeAndDegenerateValuesGiveFiniteLimits)
{
    // The inputs are values whose sums overflow, an empty list, negative zero, and very small
    // values.
    std::vector<std::vector<double>> bases = { { 1E308, -1E308, 1E308 }, {}, { -0.0 }, { 1E-300, 3E-300 } };
    for (const auto& b : bases) {
        TLimitNumbers l = ComputeLimitSet(b, 1E308, 3, 1);
        for (double x :
            { l.mean, l.sd, l.upperExcl, l.upperCtrl, l.upperWarn, l.lowerWarn, l.lowerCtrl, l.lowerExcl })
            EXPECT_TRUE(std::isfinite(x));
        for (const auto& t : LimitTexts(l))
            EXPECT_EQ(t.find_first_of("naif"), std::string::npos) << t;
    }
    // The deviations are taken from the mean: no cancellation at a large offset.
    std::vector<double> offset { 1E9 + 1, 1E9 + 2, 1E9 + 3 };
    // The values 1E9 + 1, + 2 and + 3 have s = 1 exactly.
    EXPECT_NEAR(ComputeLimitSet(offset, 20, 3, 1).sd, 1.0, 1E-6);
}

TEST(ChartLimits, AutomaticRecalculationGivesOneSetPerCompletedPeriod)
{
    TChartSpec s;
    s.data = Numbers(1, 45);
    s.limits = { "   1 11.0000^1.15470^14.4641^14.4641^13.3094^8.69060^7.53590^7.53590^10" };
    TSectionFile list = BuildChart(s);
    // Each completed period of 20 values adds a set at the next running number, computed from that
    // period; the set at 41 uses values 21..40, whose mean is 30.5.
    RecalculateAfterDataChange(list, 1, TDataChange::From(1));
    EXPECT_EQ(Starts(list), (std::vector<int> { 1, 21, 41 }));
    std::vector<TLimitSet> sets = ReadLimitSets(list);
    EXPECT_EQ(sets[0].Text(1), "11.0000");
    EXPECT_EQ(sets[2].Text(1), "30.5000"); // from values 21..40
    EXPECT_EQ(sets[2].Count(), 20);

    // A change in period 3 leaves the older sets; adding the 60th value adds the set at 61.
    int lim = list.FindSection("[LIMITS]").index;
    // Overwrites the set at 21 with a marker, to show that a later change does not recompute it.
    list.SetLine(lim, 1, "  21 marker^^^^^^^^");
    int data = list.FindSection("[DATA]").index;
    for (int i = 46; i <= 60; ++i)
        list.AddLine(data, std::to_string(i) + "^01.03.24^X^");
    // Values 41..60 complete the third period, so a set at 61 with mean 50.5 appears, and the
    // marker is left alone.
    RecalculateAfterDataChange(list, 1, TDataChange::From(46));
    EXPECT_EQ(Starts(list), (std::vector<int> { 1, 21, 41, 61 }));
    EXPECT_EQ(ReadLimitSets(list)[1].Text(1), "marker");
    EXPECT_EQ(ReadLimitSets(list)[3].Text(1), "50.5000");
}

TEST(ChartLimits, DeletionsMoveIndividualSets)
{
    TChartSpec s;
    // With automatic recalculation off, deletions only move the starts.
    s.autoRecalc = "0";
    s.data = Numbers(1, 79); // value 5 of 80 deleted already
    s.limits = { "   1 1^^^^^^^^", "  31 2^^^^^^^^", "  61 3^^^^^^^^" };
    TSectionFile list = BuildChart(s);
    std::vector<bool> deleted(80, false);
    deleted[4] = true;
    // Removing value 5 moves each start after it down by one: 31 to 30, and 61 to 60.
    RecalculateAfterDataChange(list, 1, { .firstChanged = 5, .firstDeleted = 5, .deleted = deleted });
    EXPECT_EQ(LimitLines(list),
        (std::vector<std::string> { "   1 1^^^^^^^^", "  30 2^^^^^^^^", "  60 3^^^^^^^^" }));

    // A set waiting for values still to come goes when values before it were deleted.
    TChartSpec w = s;
    w.data = Numbers(1, 59);
    w.limits = { "   1 1^^^^^^^^", "  31 2^^^^^^^^", "  61 3^^^^^^^^" };
    TSectionFile waiting = BuildChart(w);
    std::vector<bool> lost(60, false);
    lost[40] = true;
    // With 59 values, the set at 61 is still waiting; deleting value 41 removes it, while the set
    // at 31, before the deletion, stays.
    RecalculateAfterDataChange(waiting, 1, { .firstChanged = 41, .firstDeleted = 41, .deleted = lost });
    EXPECT_EQ(Starts(waiting), (std::vector<int> { 1, 31 }));

    // Sets that would start at or before their predecessor are dropped.
    TChartSpec d = s;
    d.data = Numbers(1, 70);
    d.limits = { "   1 1^^^^^^^^", "   3 2^^^^^^^^", "  21 3^^^^^^^^" };
    TSectionFile dense = BuildChart(d);
    std::vector<bool> firstTwo(72, false);
    firstTwo[0] = firstTwo[1] = true;
    // Deleting values 1 and 2 would move the set at 3 to 1, its predecessor's start, so it is
    // dropped, and 21 moves to 19.
    RecalculateAfterDataChange(dense, 1, { .firstChanged = 1, .firstDeleted = 1, .deleted = firstTwo });
    EXPECT_EQ(Starts(dense), (std::vector<int> { 1, 19 }));
}

TEST(ChartLimits, DeletionWithAutomaticRecalculationRecomputesFromThere)
{
    TChartSpec s;
    s.data = Numbers(1, 45);
    s.limits = { "   1 0^^^^^^^^", "  21 stale^^^^^^^^", "  41 stale^^^^^^^^" };
    TSectionFile list = BuildChart(s);
    // Value 3 was deleted; nothing else changed (first changed number beyond the data).
    int data = list.FindSection("[DATA]").index;
    list.DeleteLine(data, 2);
    std::vector<bool> deleted(45, false);
    deleted[2] = true;
    // The deletion alone triggers recomputation: the data is now 1, 2, 4..45, which is 44 values,
    // so all three starts remain.
    RecalculateAfterDataChange(list, 1, { .firstChanged = 1000, .firstDeleted = 3, .deleted = deleted });
    std::vector<TLimitSet> sets = ReadLimitSets(list);
    ASSERT_EQ(Starts(list), (std::vector<int> { 1, 21, 41 }));
    // (231 - 3) / 20 = 11.4; the set at 41 uses positions 21..40, the numbers 22..41, whose mean
    // is 31.5.
    EXPECT_EQ(sets[1].Text(1), "11.4000"); // 1, 2, 4..21
    EXPECT_EQ(sets[2].Text(1), "31.5000");
}

TEST(ChartLimits, LimitStatesOnSave)
{
    TChartSpec manual;
    manual.limitState = "2";
    manual.data = Numbers(1, 45);
    manual.limits = { "   1 ^^5^4^3^2^1^0^" };
    TSectionFile list = BuildChart(manual);
    // State "2" keeps the typed limits unchanged.
    RecomputeLimitsForState(list, 1);
    EXPECT_EQ(LimitLines(list), manual.limits);

    TChartSpec open;
    open.limitState = "";
    open.pre = { "1", "abc", "3" }; // text counts as 0
    TSectionFile pre = BuildChart(open);
    RecomputeLimitsForState(pre, 1);
    // With the state empty, the limits are recomputed from the pre-period; "abc" counts as 0, so
    // (1 + 0 + 3) / 3 = 1.33333.
    EXPECT_EQ(ReadLimitSets(pre)[0].Text(1), "1.33333");
}

TEST(ChartLimits, ManualLimitsFillAndCheck)
{
    struct TCase {
        // The texts run from the upper exclusion limit down to the lower exclusion limit, matching
        // the order of the line fields; a blank text takes the nearer filled neighbour towards the
        // centre.
        TSixLimits texts;
        int kind;
        std::vector<int> answers;
        std::string line; // empty: refused
        std::string message;
    } cases[] = {
        { { "12", "", "11", "9", "", "" }, 1, {}, "   1 ^^12^12^11^9^9^9^", "" },
        { { "", "", "11,5", "9.5", "", "" }, 1, {}, "   1 ^^11.5^11.5^11.5^9.5^9.5^9.5^", "" },
        { { "", "", "20", "", "", "" }, 4, {}, "   1 ^^20^20^20^0^0^0^", "" },
        { { "12", "13", "11", "9", "8", "7" }, 1, {}, "", "Sortierfehler Kontrollgrenzen" },
        { { "12", "11", "9", "9", "8", "7" }, 1, {}, "", "Sortierfehler Kontrollgrenzen" },
        { { "12", "11", "10", "", "", "" }, 1, {}, "", "Kontrollgrenzen unvollständig!" },
        { { "12", "x", "10", "9", "", "" }, 1, {}, "", "Unzulässige Eingabe" },
        { { "1", "0.5", "0.2", "-0.2", "-0.5", "-1" }, 1, {}, "", "Unzulässige Eingabe" },
        { { "1", "0.5", "0.2", "-0.2", "-0.5", "-1E9" }, 3, {}, "", "Unzulässige Eingabe" },
        { { "1", "0.5", "0.2", "-0.2", "-0.5", "-1" }, 3, { kResNo }, "",
            "Negative Kontrollgrenzen! Richtig?" },
        { { "1", "0.5", "0.2", "-0.2", "-0.5", "-1" }, 3, { kResYes }, "   1 ^^1^0.5^0.2^-0.2^-0.5^-1^",
            "Negative Kontrollgrenzen! Richtig?" },
        { { "123456789.12345", "", "1", "0", "", "" }, 1, {}, "   1 ^^123456789.12^123456789.12^1^0^0^0^",
            "" },
    };
    for (const auto& c : cases) {
        TScriptedDialogs dlg;
        for (int a : c.answers)
            dlg.answers.push_back(a);
        auto line = ValidateManualLimits(c.texts, c.kind);
        EXPECT_EQ(line.value_or(""), c.line) << c.texts[0] << " " << c.texts[5];
        EXPECT_EQ(dlg.messages.empty() ? std::string() : dlg.messages[0].text, c.message) << c.texts[0];
    }
}

TEST(ChartLimits, PercentLimitsAndTarget)
{
    TScriptedDialogs dlg;
    auto six = PercentLimits("100", { "10", "", "30" }, 1);
    ASSERT_TRUE(six);
    // Around a base of 100, 30 % gives 130 / 70 and 10 % gives 110 / 90; the blank entry copies
    // the control limits.
    EXPECT_EQ(*six, (TSixLimits { "130", "130", "110", "90", "70", "70" }));
    auto range = PercentLimits("50", { "", "20", "" }, 5);
    ASSERT_TRUE(range);
    // A range chart gets only upper limits: 50 + 20 % = 60, with 0 below.
    EXPECT_EQ(*range, (TSixLimits { "60", "60", "60", "0", "0", "0" }));
    EXPECT_FALSE(PercentLimits("100", { "30", "20", "" }, 1));
    EXPECT_FALSE(PercentLimits("100", { "99.9", "", "" }, 1));
    EXPECT_FALSE(PercentLimits("x", { "10", "", "" }, 1));
    // The messages build up in the one dlg, so indexes 3 and 4 below come from the ApplyTarget
    // calls.
    ASSERT_EQ(dlg.messages.size(), 3U);
    EXPECT_EQ(dlg.messages[0].text, "Sortierfehler Kontrollgrenzen");
    EXPECT_EQ(dlg.messages[1].text, "Unzulässige Eingabe");
    EXPECT_EQ(dlg.messages[2].text, "Unzulässige Eingabe");

    const std::string line = "   1 ^^12^11^10.5^9.25^9^8^";
    // A valid target fills the first field, and a blank target leaves the line unchanged.
    EXPECT_EQ(ApplyTarget(line, "10").value_or(""), "   1 10^^12^11^10.5^9.25^9^8^");
    EXPECT_EQ(ApplyTarget(line, "").value_or(""), line);
    // 10.5 equals the upper warning limit, so it is refused; the target must lie strictly between
    // the warning limits.
    EXPECT_FALSE(ApplyTarget(line, "10.5"));
    EXPECT_FALSE(ApplyTarget(line, "zehn"));
    EXPECT_EQ(dlg.messages[3].text, "Sollwert liegt nicht zwischen den Warngrenzen!");
    EXPECT_EQ(dlg.messages[4].text, "Unzulässiger Eintrag Sollwert!");
    // The proposal is the midpoint of the two texts: (10.5 + 9.25) / 2 = 9.875.
    EXPECT_EQ(TargetProposal("10.5", "9.25"), "9.875");
    EXPECT_EQ(TargetProposal("12", "8"), "10");
    EXPECT_EQ(TargetProposal("12", "9"), "10.5");
}

TEST(ChartLimits, IndividualLimitCheck)
{
    TScriptedDialogs dlg;
    TChartSpec s;
    s.autoRecalc = "0";
    s.data = Numbers(1, 29);
    s.limits = { "   1 10.00^1.000^13^13^12^8^7^7^20", "  21 10.00^1.000^13^13^12^8^7^7^20" };
    // Only 9 values follow the last set at 21, one short of the 10 needed.
    TSectionFile nine = BuildChart(s);
    EXPECT_FALSE(IndividualCandidates(nine));
    EXPECT_EQ(dlg.messages.back().text, "Weniger als 10 neue Werte!");

    s.data = { "9", "10", "11", "12.5", "7.25", "10", "10", "11", "9", "10", "10" };
    s.limits = { "   1 10.00^1.000^13^13^12^8^7^7^20" };
    TSectionFile list = BuildChart(s);
    auto c = IndividualCandidates(list);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->first, 1);
    EXPECT_EQ(c->last, 11);
    // W:2 matches the two values outside the warning limits, 12.5 and 7.25.
    EXPECT_EQ(c->MarkHeader(), "</>W:2");
    EXPECT_FALSE(IndividualLimits(list, 1, { 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(dlg.messages.back().text, "Weniger als 7 Werte zur Kontrollgrenzen-Berechnung!");
    // The chosen values 10, 11, 12.5, 10, 10, 11 and 10 sum to 74.5, and 74.5 / 7 = 10.642857; the
    // new set starts after the last candidate, at 12.
    auto set = IndividualLimits(list, 1, { 2, 3, 4, 6, 7, 8, 10 });
    ASSERT_TRUE(set);
    EXPECT_EQ(set->start, 12);
    // d = max(2 - 2, 1 decimal of "12.5"): three decimals.
    EXPECT_EQ(set->Text(1), "10.643");
    // Field 9 holds the number of values used, here 7.
    EXPECT_EQ(set->Text(9), "7");
}

}
