#include "base/number_text.h"
#include "base/section_file.h"
#include "bench_support.h"
#include "procedures/qc_uncertainty/qc_uncertainty_calc.h"
#include "procedures/qc_uncertainty/qc_uncertainty_compute.h"
#include "procedures/qc_uncertainty/qc_uncertainty_sources.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace zam::bench;

constexpr int kCharts = 10;
constexpr int kValues = 5000;

// A closed chart of 5,000 values in periods of 60: mean charts around 10,
// range charts of duplicates around 2 %.
std::string Chart(int i)
{
    bool range = i % 2 == 1;
    std::string file = TempFile("-q" + std::to_string(i) + (range ? ".spk" : ".mwk"));
    zam::TSectionFile s;
    int h = s.AddSection("[HEAD]").index;
    for (const char* l :
        { "03", "Kontrollprobe", "DIN", "Blei [mg/l]", "Intensität [cps]", range ? "4" : "1" })
        s.AddLine(h, l);
    int params = s.AddSection("[PARAMS]").index;
    for (const char* l : { "1", "1", "60", "20", range ? "2" : "", "111" })
        s.AddLine(params, l);
    int data = s.AddSection("[DATA]").index;
    for (int k = 0; k < kValues; ++k) {
        double v = range ? 2 + 1.5 * std::fabs(std::sin(k * 1.3 + i)) : 10 + 0.3 * std::sin(k * 1.7 + i);
        s.AddLine(data, zam::FormatFixed(3, v) + "^01.03.24  08:00^Bench^");
    }
    s.SaveFile(file, zam::kOpenShared);
    return file;
}

struct TCharts {
    std::vector<std::string> files;
    TCharts()
    {
        for (int i = 0; i < kCharts; ++i)
            files.push_back(Chart(i));
    }
    ~TCharts()
    {
        for (const std::string& f : files)
            std::filesystem::remove(f);
    }
    TCharts(const TCharts&) = delete;
    TCharts& operator=(const TCharts&) = delete;
};

const zam::TQmuWindowKind kWindows[] = { zam::TQmuWindowKind::Last60, zam::TQmuWindowKind::All,
    zam::TQmuWindowKind::LastPeriods, zam::TQmuWindowKind::LastPeriod, zam::TQmuWindowKind::LastLength };

zam::TQmuInput Input(const std::vector<zam::TQmuWindow>& windows)
{
    zam::TQmuInput in;
    for (const zam::TQmuWindow& w : windows) {
        zam::TQmuSource s;
        s.kind = w.data.kind == 1 ? zam::TQmuSourceKind::MeanChart : zam::TQmuSourceKind::RangeChart;
        s.scale = zam::TQmuScale::Relative;
        s.chart = w.data;
        in.sources.push_back(std::move(s));
    }
    for (int i = 0; i < 6; ++i)
        in.bias.references.push_back({ zam::TQmuReferenceKind::ProficiencyTest, "Ringversuch", 10.2 + 0.1 * i,
            10.0, 0, 0.8, 20 + i, zam::TQmuScale::Absolute });
    return in;
}

std::vector<zam::TQmuWindow> ReadAll(const TCharts& charts)
{
    std::vector<zam::TQmuWindow> windows(kCharts);
    for (int i = 0; i < kCharts; ++i)
        zam::LoadWindow(charts.files[static_cast<std::size_t>(i)],
            { kWindows[static_cast<std::size_t>(i % 5)], 0, 0 }, windows[static_cast<std::size_t>(i)]);
    return windows;
}

// Ten u(Rw) sources, each a window of its own chart of 5,000 values (mean
// and range charts), and a table of six proficiency tests: every chart
// loaded, its window read and the estimate computed.
void BM_QcUncertaintyTenChartSources(benchmark::State& state)
{
    TCharts charts;
    for (auto _ : state) {
        zam::TQmuResult r = zam::ComputeQmu(Input(ReadAll(charts)));
        benchmark::DoNotOptimize(r.expanded);
    }
}
BENCHMARK(BM_QcUncertaintyTenChartSources)->Unit(benchmark::kMillisecond);

// A ".qmu" file naming the ten charts as u(Rw) sources, with a table of six
// proficiency tests.
std::string QmuFile(const TCharts& charts)
{
    std::string file = TempFile("-q.qmu");
    zam::TSectionFile q;
    int h = q.AddSection("[HEAD]").index;
    for (const char* l : { "03", "Blei", "DIN", "Blei [mg/l]", "Intensität [cps]", "2", "10", "1", "R" })
        q.AddLine(h, l);
    int sources = q.AddSection("[SOURCES]").index;
    // the charts' periods are 60 long, so they have no window of the last L values
    const char windows[] = { '6', 'A', 'P', 'L', '6' };
    for (int i = 0; i < kCharts; ++i)
        q.AddLine(sources,
            std::string(i % 2 == 1 ? "R" : "X") + "^R^" + charts.files[static_cast<std::size_t>(i)] + "^^"
                + windows[i % 5] + "^^");
    int refs = q.AddSection("[REFERENCES]").index;
    for (int i = 0; i < 6; ++i)
        q.AddLine(refs,
            "P^Ringversuch^" + zam::FormatFixed(1, 10.2 + 0.1 * i) + "^10.0^^0.8^" + std::to_string(20 + i)
                + "^A");
    q.SaveFile(file, zam::kOpenShared);
    return file;
}

// The whole evaluation of a ".qmu" file naming the ten charts (each window
// read through the chart core, the result sections written and saved) and
// its pages built, as the program does when the user evaluates the file.
void BM_QcUncertaintyFileEvaluatedWithPages(benchmark::State& state)
{
    TCharts charts;
    std::string file = QmuFile(charts);
    for (auto _ : state) {
        zam::TSectionFile list;
        list.LoadFile(file, zam::kOpenExclusive);
        if (!ComputeAndSave(zam::kQcUncertaintyEvaluation, list, file))
            state.SkipWithError("not evaluated");
        zam::TEvaluationOutput out = EvaluationOutput(zam::kQcUncertaintyEvaluation, { list, file }, {});
        benchmark::DoNotOptimize(out.pages.VisiblePageCount());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_QcUncertaintyFileEvaluatedWithPages)->Unit(benchmark::kMillisecond);

// The same without the synced save (which costs what saving any data file
// costs on the disk): the windows read, computed, the sections written in
// memory and the pages built.
void BM_QcUncertaintyEvaluatedWithPagesUnsaved(benchmark::State& state)
{
    TCharts charts;
    std::string file = QmuFile(charts);
    zam::TSectionFile list;
    list.LoadFile(file, zam::kOpenShared);
    for (auto _ : state) {
        zam::TQmuFileInput in;
        if (!zam::ReadQmuInput(list, file, in))
            state.SkipWithError("not read");
        zam::WriteQmuSections(list, in, zam::ComputeQmu(in.input));
        zam::TEvaluationOutput out = EvaluationOutput(zam::kQcUncertaintyEvaluation, { list, file }, {});
        benchmark::DoNotOptimize(out.pages.VisiblePageCount());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_QcUncertaintyEvaluatedWithPagesUnsaved)->Unit(benchmark::kMillisecond);

// The computation alone, the windows already read.
void BM_QcUncertaintyComputeOnly(benchmark::State& state)
{
    TCharts charts;
    zam::TQmuInput in = Input(ReadAll(charts));
    for (auto _ : state) {
        zam::TQmuResult r = zam::ComputeQmu(in);
        benchmark::DoNotOptimize(r.expanded);
    }
}
BENCHMARK(BM_QcUncertaintyComputeOnly)->Unit(benchmark::kMicrosecond);

}
