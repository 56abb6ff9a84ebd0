#include "charts/chart_arl.h"
#include "charts/chart_cusum.h"
#include "charts/chart_drift.h"
#include "charts/chart_ewma.h"
#include "charts/chart_rule_simulation.h"

#include "bench_chart.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kValues = 100000;

// Normal values around 10 with s 0.5; a limit set for every period of 20.
std::vector<zam::TDriftPoint> NormalPoints(int count)
{
    zam::TNormalSource normal(7);
    std::vector<zam::TDriftPoint> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        points.push_back({ .x = 10 + 0.5 * normal.Next(), .target = 10, .sigma = 0.5, .segment = i / 20 });
    return points;
}

void PerValue(benchmark::State& state, int values)
{
    state.counters["per_value"] = benchmark::Counter(
        values, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The EWMA pass alone over values read already (exact limits).
void BM_EwmaPass100000(benchmark::State& state)
{
    std::vector<zam::TDriftPoint> points = NormalPoints(kValues);
    for (auto _ : state) {
        auto v = zam::ComputeEwma(
            points, { .lambda = 0.2, .L = 3 }, zam::TDriftSides::Both, zam::TAfterAlarm::Continue);
        benchmark::DoNotOptimize(v.data());
    }
    PerValue(state, kValues);
}
BENCHMARK(BM_EwmaPass100000)->Unit(benchmark::kMillisecond);

// The CUSUM pass alone.
void BM_CusumPass100000(benchmark::State& state)
{
    std::vector<zam::TDriftPoint> points = NormalPoints(kValues);
    for (auto _ : state) {
        auto v = zam::ComputeCusum(
            points, { .k = 0.5, .h = 5 }, zam::TDriftSides::Both, zam::TAfterAlarm::Continue);
        benchmark::DoNotOptimize(v.data());
    }
    PerValue(state, kValues);
}
BENCHMARK(BM_CusumPass100000)->Unit(benchmark::kMillisecond);

// A chart of 100,000 values in memory: its series read (values parsed,
// limit set per value) and both statistics computed.
void BM_ChartDrift100000(benchmark::State& state)
{
    zam::TSectionFile list = zam::bench::MeanChartOfPeriods(kValues, 20);
    zam::TDriftChoice choice;
    choice.ewmaOn = true;
    choice.cusumOn = true;
    for (auto _ : state) {
        zam::TChartDrift d = zam::ComputeChartDrift(zam::ReadChartModel(list, "k.mwk", 1), choice);
        benchmark::DoNotOptimize(d.cusum.data());
    }
    PerValue(state, kValues);
}
BENCHMARK(BM_ChartDrift100000)->Unit(benchmark::kMillisecond);

// One run length as the dialog computes it while the user types; the
// argument picks the case: 0 CUSUM k 0.5 h 5 in control, 1 the same with
// the head start, 2 EWMA lambda 0.2 L 3 exact limits, 3 EWMA lambda 0.05 L
// 2.6 exact limits (the most states), 4 EWMA asymptotic lambda 0.5.
void BM_RunLength(benchmark::State& state)
{
    int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double arl = 0;
        switch (which) {
        case 0:
            arl = zam::CusumRunLength({ .k = 0.5, .h = 5 }, zam::TDriftSides::Both, 0);
            break;
        case 1:
            arl = zam::CusumRunLength({ .k = 0.5, .h = 5, .headStart = true }, zam::TDriftSides::Both, 0);
            break;
        case 2:
            arl = zam::EwmaRunLength({ .lambda = 0.2, .L = 3 }, zam::TDriftSides::Both, 0);
            break;
        case 3:
            arl = zam::EwmaRunLength({ .lambda = 0.05, .L = 2.6 }, zam::TDriftSides::Both, 0);
            break;
        default:
            arl = zam::EwmaRunLength(
                { .lambda = 0.5, .L = 3.071, .asymptotic = true }, zam::TDriftSides::Both, 0);
        }
        benchmark::DoNotOptimize(arl);
    }
}
BENCHMARK(BM_RunLength)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The dialog's whole table for one parameter pair: six shifts.
void BM_ArlTableEwma(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zam::EwmaRunLengths({ .lambda = 0.2, .L = 3 }, zam::TDriftSides::Both));
}
BENCHMARK(BM_ArlTableEwma)->Unit(benchmark::kMillisecond);

void BM_ArlTableCusum(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zam::CusumRunLengths({ .k = 0.5, .h = 5 }, zam::TDriftSides::Both));
}
BENCHMARK(BM_ArlTableCusum)->Unit(benchmark::kMillisecond);

}
