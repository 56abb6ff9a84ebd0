#include "base/dates.h"
#include "bench_chart.h"
#include "charts/chart_report.h"
#include "output/page_text.h"
#include "output/result_tables.h"
#include "overview/overview_collect.h"
#include "overview/overview_html.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using zam::bench::ReportFolder;

// The overview web page of 1,000 charts of 200 values: read, judged, the
// alerts of the current period, the plot of the last 60 values, the page
// written as text (target: at most 3 x the text report below).
void BM_OverviewPage1000(benchmark::State& state)
{
    const std::string& dir = ReportFolder();
    for (auto _ : state) {
        zam::TOverview o = zam::CollectOverview({ .folder = dir });
        std::string page = zam::OverviewHtml(o, "");
        benchmark::DoNotOptimize(page.data());
        state.counters["bytes"] = static_cast<double>(page.size());
    }
}
BENCHMARK(BM_OverviewPage1000)->Unit(benchmark::kMillisecond);

// The text report of the same folder as zam-cli prints it: read, judged,
// the pages built and written as lines.
void BM_ChartReportText1000(benchmark::State& state)
{
    const std::string& dir = ReportFolder();
    for (auto _ : state) {
        zam::TChartReport report = zam::CollectChartReport(dir, zam::Today());
        zam::TResultPages& m = zam::ShownPages();
        zam::BuildChartReportPages(report, m);
        std::size_t lines = 0;
        for (int i = 1; i <= m.VisiblePageCount(); ++i) {
            zam::TPlainTextDisplay page;
            m.ShowTable(i, page);
            lines += page.lines.size();
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ChartReportText1000)->Unit(benchmark::kMillisecond);

}
