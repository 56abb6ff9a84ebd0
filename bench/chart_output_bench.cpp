/*
 * Times three things. First, the chart overview report over the shared 1,000-file folder. Second,
 * a cat of the same files, as a yardstick for raw reading. Third, filling and rendering one chart
 * plot into an off-screen 1600 x 1000 image. ReportFolder is called before each timed loop, so
 * writing the folder is never timed.
 */
#include "base/dates.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "bench_chart.h"
#include "charts/chart_file.h"
#include "charts/chart_plot.h"
#include "charts/chart_report.h"
#include "output/evaluation_context.h"
#include "output/picture.h"
#include "output/result_tables.h"
#include "paint/plot_output.h"
#include "paint/qt_canvas.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using zam::bench::MeanChartOfPeriods;
using zam::bench::ReportFolder;

// The overview report of the folder, pages included.
void BM_ChartReport1000(benchmark::State& state)
{
    const std::string& dir = ReportFolder();
    for (auto _ : state) {
        zam::TChartReport report = zam::CollectChartReport(dir, zam::Today());
        zam::BuildChartReportPages(report, zam::ShownPages());
        benchmark::DoNotOptimize(report.kinds[0].size());
    }
}
BENCHMARK(BM_ChartReport1000)->Unit(benchmark::kMillisecond);

// Reading the same files with cat, the yardstick of the report.
void BM_CatReportFolder(benchmark::State& state)
{
    // The shell expands the glob, so each iteration also pays for starting a shell.
    const std::string command = "cat " + ReportFolder() + "/*.mwk > /dev/null";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_CatReportFolder)->Unit(benchmark::kMillisecond);

// Filling and rendering the plot of one chart view into 1600 x 1000 pixels.
void BM_ChartPlotRender(benchmark::State& state)
{
    // This is called before the image and painter are made.
    zam::EnsurePaintApplication();
    int values = static_cast<int>(state.range(0));
    std::string file = (std::filesystem::temp_directory_path() / "zam_plot_bench.mwk").string();
    // The value count is also passed as the period length, so the chart has one period and a
    // single limit line.
    MeanChartOfPeriods(values, values).SaveFile(file, zam::kOpenShared);
    QImage image(1600, 1000, QImage::Format_RGB32);
    zam::TPic pic;
    for (auto _ : state) {
        zam::FillChartPlot(1, file, zam::TEvaluationContext {}, pic, 100);
        // The image is cleared each iteration so every render starts from white.
        image.fill(Qt::white);
        // The painter is scoped to the iteration and so is released before the next fill of the
        // image.
        QPainter painter(&image);
        zam::TQtCanvas canvas(painter);
        zam::RenderPicture(pic, canvas, 1600, 1000, false);
        benchmark::DoNotOptimize(image.bits());
    }
    zam::DeleteFile(file);
}
BENCHMARK(BM_ChartPlotRender)->Arg(60)->Arg(4000)->Unit(benchmark::kMillisecond);

}
