#include "base/file_names.h"
#include "base/section_file.h"
#include "charts/chart_column_export.h"
#include "charts/chart_file.h"
#include "charts/chart_judgement.h"
#include "charts/chart_opened.h"
#include "output/evaluation_context.h"
#include "output/exchange_table.h"
#include "output/result_tables.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// A mean chart with a closed pre-period, count values and a limit set per period of 20.
zam::TSectionFile MeanChart(int count)
{
    zam::TSectionFile list;
    list.SetTitle("Benchmark");
    int head = list.AddSection("[HEAD]").index;
    for (const char* l : { "03", "Benchmark", "Methode", "Blei [mg/l]", "Extinktion [ ]", "1" })
        list.AddLine(head, l);
    int params = list.AddSection("[PARAMS]").index;
    for (const char* l : { "1", "1", "20", "20", "", "111" })
        list.AddLine(params, l);
    int pre = list.AddSection("[PREPERIOD]").index;
    for (int k = 0; k < 20; ++k)
        list.AddLine(pre, std::to_string(10 + k % 3));
    int data = list.AddSection("[DATA]").index;
    for (int i = 0; i < count; ++i)
        list.AddLine(data, std::to_string(10 + (i * 7) % 5 * 0.4) + "^01.03.24  08:00^Erika Muster^");
    int lim = list.AddSection("[LIMITS]").index;
    zam::TLimitSet set
        = zam::ParseLimitLine("   1 10.8000^0.80000^13.2000^13.2000^12.4000^9.20000^8.40000^8.40000^20");
    for (set.start = 1; set.start <= count; set.start += 20)
        list.AddLine(lim, zam::LimitLineText(set));
    int pr = list.AddSection("[PROTOCOL]").index;
    list.AddLine(pr, "01.03.2024 08:00 : Erika Muster");
    return list;
}

// Open a saved chart of 5,000 values, judge it and build the pages of the last period.
void BM_ChartOpenJudgePages(benchmark::State& state)
{
    std::string file = (std::filesystem::temp_directory_path() / "zam_chart_bench.mwk").string();
    zam::TSectionFile list = MeanChart(5000);
    list.SaveFile(file, zam::kOpenExclusive);
    for (auto _ : state) {
        zam::TOpenedChart prep;
        prep.Open(file);
        prep.SelectView(-1);
        benchmark::DoNotOptimize(prep.BuildPages(zam::TEvaluationContext {}));
        benchmark::DoNotOptimize(prep.Judgement().count);
    }
    zam::DeleteFile(file);
}
BENCHMARK(BM_ChartOpenJudgePages)->Unit(benchmark::kMillisecond);

// The same for a chart of 100,000 values: reading the file, the judgement of
// every value and the pages of the last period, per value.
void BM_ChartOpenJudgePages100000(benchmark::State& state)
{
    constexpr int kValues = 100000;
    std::string file = (std::filesystem::temp_directory_path() / "zam_chart_bench_100000.mwk").string();
    zam::TSectionFile list = MeanChart(kValues);
    list.SaveFile(file, zam::kOpenExclusive);
    for (auto _ : state) {
        zam::TOpenedChart prep;
        prep.Open(file);
        prep.SelectView(-1);
        benchmark::DoNotOptimize(prep.BuildPages(zam::TEvaluationContext {}).pages.VisiblePageCount());
        benchmark::DoNotOptimize(prep.Judgement().count);
    }
    state.counters["per_value"] = benchmark::Counter(
        kValues, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    zam::DeleteFile(file);
}
BENCHMARK(BM_ChartOpenJudgePages100000)->Unit(benchmark::kMillisecond);

void BM_ChartJudge100000(benchmark::State& state)
{
    zam::TSectionFile list = MeanChart(100000);
    for (auto _ : state) {
        zam::TJudgement j = zam::JudgeChart(list, 1);
        benchmark::DoNotOptimize(j.count);
    }
}
BENCHMARK(BM_ChartJudge100000)->Unit(benchmark::kMillisecond);

// The column export of a chart with a limit set per period of 20: the set
// in force is found for every value in one pass, so the time per value
// stays flat from 40,000 to 400,000 values (20,000 sets).
void BM_ChartColumnExport(benchmark::State& state)
{
    auto count = static_cast<int>(state.range(0));
    zam::TOpenedChart prep;
    prep.Open(MeanChart(count), "export.mwk");
    for (auto _ : state) {
        zam::TExchangeTable table;
        zam::BuildChartColumnExport(
            prep, "A1    A9    B     C     D     E     F     G     H     J     R     X", {}, table);
        benchmark::DoNotOptimize(table.RowCount());
    }
    state.counters["per_value"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChartColumnExport)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);

}
