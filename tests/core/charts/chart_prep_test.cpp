/*
 * Tests the result pages and the plot request that TOpenedChart derives from a chart for each
 * view. Pages renders every page as plain text, and the cases search it for the German captions
 * and notes. View -1 picks the last period and returns its number, 0 the pre-period, 10000 the
 * last 20 values and 10001 all values. The cases cover pre-period states, limit-set switches,
 * missing or manual limits, malformed input and very long charts.
 */
#include "charts/chart_opened.h"
#include "core/charts/chart_builder.h"
#include "output/page_text.h"
#include "output/result_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zam {

using test::BuildChart;
using test::TChartSpec;

namespace {
    // All pages as plain text.
    std::string Pages(const TSectionFile& list, const std::string& name, int view, int rights = 0)
    {
        // Each call opens its own chart. Pages count from 1, and each one is rendered 200
        // characters wide under a "=== caption" line, so a test can cut the text at a page
        // caption.
        TOpenedChart prep;
        prep.Open(list, name);
        prep.SelectView(view);
        TEvaluationContext context;
        context.rights = rights;
        TResultPages m;
        m = prep.BuildPages(context).pages;
        std::string text;
        for (int i = 1; i <= m.VisiblePageCount(); ++i) {
            TPlainTextDisplay d(200);
            m.ShowTable(i, d);
            text += "=== " + ParsePageEntry(m.PageEntry(i)).caption + "\n";
            for (const auto& l : d.lines)
                text += l + "\n";
        }
        return text;
    }

    bool Has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    // 10 + i % 3 gives 11, 12, 10, 11, …, so every period has the same mix of values.
    std::vector<std::string> Numbers(int count)
    {
        std::vector<std::string> v;
        for (int i = 1; i <= count; ++i)
            v.push_back(std::to_string(10 + i % 3));
        return v;
    }
}

TEST(ChartPrep, PrePeriodPage)
{
    TChartSpec s;
    s.limitState = "0";
    s.pre = { "10", "11", "12", "11", "10" };
    s.limits = { "   1 10.8000^0.83666^13.3100^13.3100^12.4733^9.12668^8.28998^8.28998^5" };
    // With five values and state 0, the pre-period cannot give limits (N<6). Only the text before
    // the protocol page is checked.
    std::string five = Pages(BuildChart(s), "k.mwk", -1);
    five = five.substr(0, five.find("=== Protokoll"));
    EXPECT_TRUE(Has(five, "=== Auswertung Vorperiode"));
    EXPECT_TRUE(Has(five, "Nicht bestimmbar, da N<6"));
    EXPECT_FALSE(Has(five, "Standardabw."));
    EXPECT_FALSE(Has(five, "Vorperiode abgeschlossen"));

    // A sixth value, state 1 and a predecessor close the pre-period, with the limits taken from
    // that file. The stored exclusion limit equals the control limit 13.31, hence the star note,
    // and the stored N of 5 is shown.
    s.pre.push_back("11");
    s.limitState = "1";
    s.predecessor = "alt-001.mwk";
    std::string six = Pages(BuildChart(s), "k.mwk", 0);
    EXPECT_TRUE(Has(six, "Vorperiode abgeschlossen"));
    EXPECT_TRUE(Has(six, "Grenzen übernommen aus Vorgängerdatei  alt-001.mwk"));
    EXPECT_TRUE(
        Has(six, "obere Ausschlussgrenze |13.3100| *|* : Ausschlussgrenze auf Kontrollgrenze gesetzt"));
    EXPECT_TRUE(Has(six, "N |      5"));
}

TEST(ChartPrep, FlagsViewAndPlotRequest)
{
    TChartSpec s;
    s.autoRecalc = "0";
    s.pre = Numbers(10);
    s.data = Numbers(45);
    s.limits = { "   1 11^1^14^14^13^9^8^8^10", "  21 11^1^14^14^13^9^8^8^20" };
    TOpenedChart prep;
    prep.Open(BuildChart(s), "k.mwk");
    // 45 values in periods of 20 make 1-20, 21-40 and 41-45, so the last period is number 3.
    EXPECT_EQ(prep.SelectView(-1), 3);
    TResultPages m;
    TEvaluationOutput out = prep.BuildPages(TEvaluationContext {});
    m = std::move(out.pages);
    EXPECT_EQ(m.CommandCode, 1710);
    TResultButtons buttons { TResultButton::Graph, TResultButton::Correction, TResultButton::ChartStatus,
        TResultButton::CheckLimits, TResultButton::ChoosePeriod, TResultButton::PreviousPeriod,
        TResultButton::NextPeriod };
    buttons.correction = TCorrection::Chart;
    buttons.graphOnGraphic = false;
    EXPECT_EQ(m.Buttons(), buttons);
    EXPECT_EQ(out.plot.plotClass, TPlotClass::ControlChart);
    EXPECT_EQ(out.plot.variant, "3");
    EXPECT_EQ(prep.Plot().first, 41);
    EXPECT_EQ(prep.Plot().last, 45);
    // The short third period holds values 41 to 45, and none of them is out of control.
    EXPECT_EQ(prep.Plot().aks, "00000");
    EXPECT_EQ(prep.Plot().limitSwitches, (std::vector<int> { 1, 10000 }));

    prep.SelectView(1);
    m = prep.BuildPages(TEvaluationContext {}).pages;
    EXPECT_EQ(prep.Plot().limitSwitches, (std::vector<int> { 0, 10000 }));
    prep.SelectView(2);
    m = prep.BuildPages(TEvaluationContext {}).pages;
    EXPECT_EQ(prep.Plot().limitSwitches, (std::vector<int> { 1, 10000 }));
    prep.SelectView(10001);
    m = prep.BuildPages(TEvaluationContext {}).pages;
    // Unlike the period views, the all-values view starts at 1 and also lists the set start 21.
    EXPECT_EQ(prep.Plot().limitSwitches, (std::vector<int> { 0, 21, 10000 }));
    EXPECT_EQ(prep.Plot().first, 1);
}

TEST(ChartPrep, LastCompletePeriodListsTheSetForTheNextOne)
{
    TChartSpec s;
    s.pre = Numbers(10);
    s.data = Numbers(40);
    s.limits
        = { "   1 11^1^14^14^13^9^8^8^10", "  21 11^1^14^14^13^9^8^8^20", "  41 12^1^15^15^14^10^9^9^20" };
    // 40 values fill two periods. The third set, from 41, serves the next period and appears only
    // on the limits page, with the comparison against the previous limits.
    std::string text = Pages(BuildChart(s), "k.mwk", -1);
    EXPECT_TRUE(Has(text, "ab 21 (01.03.24  08:00) :"));
    EXPECT_TRUE(Has(text, "ab 41:"));
    EXPECT_TRUE(Has(text, "(Autom. Neuberechnung)"));
    EXPECT_TRUE(Has(text, "Vergleich mit vorherigen Grenzen:"));
    EXPECT_TRUE(Has(text, "Signifikante Änderung des Mittelwertes!"));
    EXPECT_TRUE(Has(text, "Vgl.-Wert t(38,95%)="));

    // That set belongs to the limits page only: the data page ends with
    // value 40 and the plot has no switch behind it (nor has the view of
    // the last 20 values).
    TOpenedChart prep;
    prep.Open(BuildChart(s), "k.mwk");
    for (int view : { -1, 10000 }) {
        prep.SelectView(view);
        TResultPages m;
        m = prep.BuildPages(TEvaluationContext {}).pages;
        EXPECT_EQ(prep.Plot().first, 21);
        EXPECT_EQ(prep.Plot().last, 40);
        EXPECT_EQ(prep.Plot().limitSwitches, (std::vector<int> { 1, 10000 })) << view;
        TPlainTextDisplay data(200);
        m.ShowTable(1, data);
        // the row of value 40 is the grid's last: the rule follows it
        auto row40 = std::find_if(
            data.lines.begin(), data.lines.end(), [](const std::string& l) { return Has(l, " 40.|"); });
        ASSERT_NE(row40, data.lines.end());
        ASSERT_NE(row40 + 1, data.lines.end());
        // The grid's closing rule follows row 40 directly, so the next set added no row.
        EXPECT_EQ((row40 + 1)->substr(0, 2), "+-") << view;
    }
}

TEST(ChartPrep, FixedOrManualLimitStateWithoutLimitsShowsTheValuesUnjudged)
{
    struct TCase {
        const char* state;
        bool emptySection;
    } cases[] = { { "1", false }, { "1", true }, { "2", false }, { "2", true } };
    for (const auto& c : cases) {
        TChartSpec s;
        s.limitState = c.state;
        s.pre = Numbers(10);
        s.data = Numbers(25);
        TSectionFile list = BuildChart(s);
        if (c.emptySection)
            list.AddSection("[LIMITS]");
        for (int view : { -1, 0, 1, 10000, 10001 }) {
            TOpenedChart prep;
            prep.Open(list, "k.mwk");
            prep.SelectView(view);
            prep.PreparePlot();
            // Pages opens a chart of its own; prep only serves the plot request checked below.
            std::string text = Pages(list, "k.mwk", view);
            EXPECT_TRUE(Has(text, "Keine Außer-Kontroll-Situationen")) << c.state << view;
            if (view != 0) {
                // View 1 ends at value 20 and the others at 25, and no row carries the "|!" mark.
                EXPECT_TRUE(Has(text, view == 1 ? " 20.|" : " 25.|")) << c.state << view;
                EXPECT_FALSE(Has(text, "|!")) << c.state << view;
            }
            // Without any limit set, the switch list starts with -1.
            EXPECT_EQ(prep.Plot().limitSwitches.front(), -1);
        }
    }
}

TEST(ChartPrep, ManualLimitsPage)
{
    TChartSpec s;
    s.limitState = "2";
    s.data = Numbers(10);
    // The manual set has empty s and N fields, so exclusion limits, N and the comparison are left
    // out, while the target still shows.
    s.limits = { "   1 11^^14^13^12^10^9^8^" };
    std::string text = Pages(BuildChart(s), "k.mwk", -1);
    EXPECT_TRUE(Has(text, "(Manuell vorgeg., keine Neuber.)"));
    EXPECT_FALSE(Has(text, "Ausschl.-Gr.:"));
    EXPECT_FALSE(Has(text, "N:"));
    EXPECT_FALSE(Has(text, "Vergleich"));
    EXPECT_TRUE(Has(text, "Sollwert"));
}

TEST(ChartPrep, BrokenChartsGiveFinitePages)
{
    std::vector<TChartSpec> charts;
    TChartSpec noParams;
    noParams.limitState = "";
    noParams.autoRecalc = "";
    noParams.periodLength = "";
    noParams.exclusion = "";
    noParams.pre = { "1e308", "-0", "NaN", "Text", "1e308" };
    charts.push_back(noParams);
    TChartSpec odd;
    odd.periodLength = "abc";
    odd.data = { "1e308^01.03.24^a^", "-1e308^01.01.20^b^", "NaN^^^", "x", "", "^^" };
    odd.limits = { "", "abc", "  -5 1", "   3 1e308^^^^" };
    // 5000 short set lines, with starts cycling from 0 to 6.
    for (int i = 0; i < 5000; ++i)
        odd.limits.push_back(std::to_string(i % 7) + " 1^2^3");
    charts.push_back(odd);
    // The same odd data, with a parallel count of 0 and short original rows.
    TChartSpec kind5 = odd;
    kind5.parallel = "0";
    kind5.dataOrg = { "1^2", "" };
    charts.push_back(kind5);
    for (std::size_t c = 0; c < charts.size(); ++c) {
        for (const char* name : { "k.mwk", "k.bwk", "k.spk", "k.swk" }) {
            for (int view : { -1, 0, 1, 2, 10000, 10001 }) {
                std::string text = Pages(BuildChart(charts[c]), name, view);
                // Every chart is run under all four file kinds and six views, and no nan or inf
                // may reach the text.
                EXPECT_FALSE(Has(text, "nan") || Has(text, "inf") || Has(text, "NaN ")) << c << name << view;
            }
        }
    }
}

TEST(ChartPrep, HundredThousandDataLines)
{
    TChartSpec s;
    s.data = Numbers(100000);
    s.limits = { "   1 11^1^14^14^13^9^8^8^10" };
    TSectionFile list = BuildChart(s);
    TOpenedChart prep;
    prep.Open(list, "k.mwk");
    // 100000 values in periods of 20 make 5000 periods, and the judgement keeps one out-of-control
    // entry per value.
    EXPECT_EQ(prep.SelectView(-1), 5000);
    EXPECT_EQ(prep.Judgement().dataAks.size(), 100000U);
    std::string text = Pages(list, "k.mwk", 10001);
    EXPECT_TRUE(Has(text, "99941."));
}

}

namespace zam {

// The pre-period's note keeps its two closing blanks; on the limits page the
// note stands apart from the centre value it follows; values an earlier
// version stored with a decimal comma show with a point.
TEST(ChartPrep, StarNotesAndValuesStoredWithAComma)
{
    TChartSpec s;
    s.pre = { "10", "11", "12", "11", "10", "11,5" };
    s.data = { "10,5^01.03.24  08:00^Erika Muster^", "11" };
    s.limits = { "   1 10.8000^0.83666^13.3100^13.3100^12.4733^9.12668^8.28998^8.28998^5" };
    TOpenedChart prep;
    prep.Open(BuildChart(s), "k.mwk");
    prep.SelectView(0);
    TResultPages m;
    m = prep.BuildPages(TEvaluationContext {}).pages;
    // Table 1 is the pre-period page, checked on its raw lines so the trailing blanks count.
    const auto& pre = m.Table(1)->Lines;
    EXPECT_NE(std::find_if(pre.begin(), pre.end(),
                  [](const std::string& l) {
                      return l.ends_with("Ausschlussgrenze auf Kontrollgrenze gesetzt  ");
                  }),
        pre.end());
    std::string prePages = Pages(BuildChart(s), "k.mwk", 0);
    EXPECT_TRUE(Has(prePages, "|   6.|        11.5|")) << prePages;
    EXPECT_FALSE(Has(prePages, "11,5"));

    std::string periods = Pages(BuildChart(s), "k.mwk", 1);
    std::string limits = periods.substr(periods.find("=== Grenzen"));
    std::string line = limits.substr(limits.find("obere Ausschlussgrenze"));
    line = line.substr(0, line.find('\n'));
    std::size_t note = line.find("* : Ausschlussgrenze auf Kontrollgrenze gesetzt");
    ASSERT_NE(note, std::string::npos) << line;
    // Three blanks before the star keep the note apart from the centre value 10.8000.
    EXPECT_EQ(line.substr(note - 3, 3), "   ") << line; // not "10.8000* : ..."
    EXPECT_TRUE(Has(periods, "10.5")) << periods;
    EXPECT_FALSE(Has(periods, "10,5"));
}

}
