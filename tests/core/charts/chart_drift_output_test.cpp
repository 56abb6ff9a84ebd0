#include "base/section_file.h"
#include "charts/chart_drift.h"
#include "charts/chart_drift_plot.h"
#include "charts/chart_opened.h"
#include "charts/chart_report.h"
#include "core/charts/chart_builder.h"
#include "output/evaluation_context.h"
#include "output/picture.h"
#include "output/result_tables.h"
#include "support/procedure_pages.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zam {
namespace {
    using test::BuildChart;
    using test::TChartSpec;

    // Montgomery's Table 9.1 (worked in tests/data/chart_drift/hand_check.py),
    // limits 10 +- 3 (s 1), period length 15: period 2 holds values 16 to 30.
    TChartSpec Table91()
    {
        TChartSpec s;
        s.periodLength = "15";
        s.data = { "9.45", "7.99", "9.29", "11.66", "12.16", "10.18", "8.04", "11.46", "9.20", "10.34",
            "9.03", "11.47", "10.51", "9.40", "10.08", "9.37", "10.62", "10.31", "8.52", "10.84", "10.90",
            "9.33", "12.29", "11.50", "10.60", "11.08", "10.38", "11.62", "11.31", "10.52" };
        s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
        return s;
    }

    TSectionFile WithBoth(TSectionFile list)
    {
        TDriftChoice c;
        c.ewmaOn = true;
        c.ewma = { .lambda = 0.1, .L = 2.7 };
        c.cusumOn = true;
        c.cusum = { .k = 0.5, .h = 5 };
        StoreDriftChoice(list, c);
        return list;
    }

    TEvaluationOutput Build(const TSectionFile& list, int view, TOpenedChart& prep)
    {
        prep.Open(list, "k.mwk");
        prep.SelectView(view);
        return prep.BuildPages(TEvaluationContext {});
    }

    bool Has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
}

// The page lists every value of the view with z, its limits, C+ and C-, the
// alarms, and the estimate of the first alarm of the last run; a chart
// without the choice has neither the page nor the plot views.
TEST(ChartDriftOutput, PageAndPlotViews)
{
    TOpenedChart bare;
    TEvaluationOutput plain = Build(BuildChart(Table91()), -1, bare);
    EXPECT_FALSE(Has(test::PagesText(plain.pages, 300), "EWMA/CUSUM"));
    EXPECT_EQ(plain.plot.variant, "2");
    EXPECT_EQ(ChartDriftPlotViews(plain.plot.variant).size(), 1U);

    TOpenedChart prep;
    TEvaluationOutput out = Build(WithBoth(BuildChart(Table91())), -1, prep);
    std::string text = test::PagesText(out.pages, 300);
    std::string page = text.substr(text.find("=== EWMA/CUSUM"));
    page = page.substr(0, page.find("=== Protokoll"));
    EXPECT_TRUE(Has(page, "EWMA Lambda = 0,1, L = 2,7")) << page;
    EXPECT_TRUE(Has(page, "CUSUM k = 0,5, h = 5")) << page;
    EXPECT_TRUE(Has(page, "CUSUM-Alarm bei Nr. 29: Verschiebung nach Nr. 22, neuer Mittelwert etwa 11,2543."))
        << page;
    EXPECT_TRUE(
        Has(page, "|     29.|       11.31|  10.647|    10.619|      9.381|   Alarm|   5.280|   0.000|"))
        << page;
    EXPECT_TRUE(Has(page, "|     16.|")) << page;
    EXPECT_FALSE(Has(page, "|     15.|")) << page;

    auto views = ChartDriftPlotViews(out.plot.variant);
    ASSERT_EQ(views.size(), 3U);
    EXPECT_EQ(views[1].second, "EWMA");
    EXPECT_EQ(views[2].second, "CUSUM");
    int view = views[2].first;
    ASSERT_EQ(SplitDriftPlotView(view), TDriftStatistic::Cusum);
    EXPECT_EQ(view, 2);

    TPic pic;
    PlotDriftChart(prep, prep.Plot(), TDriftStatistic::Ewma, TEvaluationContext {}, pic);
    ASSERT_EQ(pic.notes.size(), 2U);
    EXPECT_DOUBLE_EQ(pic.notes[0].x, 29);
    EXPECT_NEAR(pic.notes[0].y, 10.6468234546, 1E-9);
    EXPECT_EQ(pic.notes[0].text, "Alarm");
    PlotDriftChart(prep, prep.Plot(), TDriftStatistic::Cusum, TEvaluationContext {}, pic);
    ASSERT_EQ(pic.notes.size(), 2U);
    EXPECT_NEAR(pic.notes[1].y, 5.30, 1E-12);
    // C+ upward, C- downward, from value 16 to 30
    EXPECT_EQ(pic.series[0].x.front(), 16);
    EXPECT_NEAR(pic.series[4].y[3], -0.98, 1E-12); // C- of value 19
}

}

namespace zam {

// The overview report: a column for the charts with EWMA or CUSUM (the
// values of the last period with an alarm: 29 and 30), none for the others.
TEST(ChartDriftOutput, ReportColumn)
{
    TChartReportEntry plain = ChartReportEntry(test::ModelOf(BuildChart(Table91())), "k.mwk", 0);
    EXPECT_EQ(plain.drift, (std::array<std::string, 4> {}));
    TChartReportEntry chosen = ChartReportEntry(test::ModelOf(WithBoth(BuildChart(Table91()))), "k.mwk", 0);
    EXPECT_EQ(chosen.drift, (std::array<std::string, 4> { "2", "EWMA, CUSUM", "", "" }));
    TChartReport report;
    report.kinds[0] = { plain };
    std::string csv = ChartReportCsv(report, ';');
    EXPECT_EQ(csv.find("EWMA"), std::string::npos);
    report.kinds[0].push_back(chosen);
    csv = ChartReportCsv(report, ';');
    EXPECT_NE(csv.find(";EWMA/CUSUM-Alarme letzte Per.;gew"), std::string::npos) << csv;
    EXPECT_NE(csv.find(";2;EWMA, CUSUM\r\n"), std::string::npos) << csv;
}

}
