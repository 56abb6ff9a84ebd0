#include "base/section_file.h"
#include "output/result_tables.h"
#include "procedures/method_comparison/method_comparison_calc.h"
#include "procedures/method_comparison/method_comparison_compute.h"
#include "procedures/method_comparison/method_comparison_stored.h"
#include "stats/deming.h"
#include "stats/passing_bablok.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// n samples from 1 to 100 measured by two methods with 1 % and 1.5 %
// scatter and a proportional bias of 2 %, rounded to two decimals as a
// laboratory reports them (so some values and slopes tie).
zam::TMvgInput Samples(int n)
{
    std::mt19937 random(20260511);
    std::normal_distribution<double> noise(0, 1);
    auto round2 = [](double v) { return std::round(v * 100) / 100; };
    zam::TMvgInput in;
    for (int i = 0; i < n; ++i) {
        double level = 1 + 99.0 * i / (n - 1);
        double a = round2(level * (1 + 0.01 * noise(random)));
        double b = round2((0.3 + 1.02 * level) * (1 + 0.015 * noise(random)));
        in.samples.push_back({ "", { a }, { b } });
    }
    in.decisionLevels = { 10, 40, 80 };
    in.allowed = zam::TMvgAllowed { 5, zam::TMvgAllowedUnit::Percent };
    return in;
}

std::vector<double> Column(const zam::TMvgInput& in, bool b)
{
    std::vector<double> v;
    for (const zam::TMvgSample& s : in.samples)
        v.push_back(b ? *s.b[0] : *s.a[0]);
    return v;
}

// Checks, Passing-Bablok with its n(n-1)/2 slopes, Deming with its n
// jackknife fits, Bland-Altman, the bias at three decision levels.
void BM_MethodComparisonAllThree(benchmark::State& state)
{
    zam::TMvgInput in = Samples(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zam::TMvgResult r = zam::ComputeMethodComparison(in);
        benchmark::DoNotOptimize(r.biases.data());
    }
}
BENCHMARK(BM_MethodComparisonAllThree)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The whole evaluation of a file without the disk: the three methods, the
// result sections written, read back as the pages read them, and the
// pages built.
void BM_MethodComparisonWithPages(benchmark::State& state)
{
    zam::TMvgInput in = Samples(static_cast<int>(state.range(0)));
    zam::TSectionFile list;
    list.SetTitle("Methodenvergleich");
    int head = list.AddSection("[HEAD]").index;
    for (const char* line : { "03", "Methodenvergleich", "Glucose", "A [mmol/l]", "B [mmol/l]", "95", "1",
             "TAP", "10^40^80", "5^%" })
        list.AddLine(head, line);
    for (auto _ : state) {
        zam::WriteMvgSections(list, zam::ComputeMethodComparison(in), 2);
        zam::TMvgStored stored = zam::ReadStoredMvg(list, "bench.mvg");
        zam::TResultPages pages;
        zam::BuildMvgPages(pages, stored, list);
        benchmark::DoNotOptimize(pages.VisiblePageCount());
    }
}
BENCHMARK(BM_MethodComparisonWithPages)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PassingBablok(benchmark::State& state)
{
    zam::TMvgInput in = Samples(static_cast<int>(state.range(0)));
    std::vector<double> x = Column(in, false), y = Column(in, true);
    for (auto _ : state) {
        zam::TPassingBablok f = zam::PassingBablok(x, y, 0.95);
        benchmark::DoNotOptimize(f.slope.value);
    }
}
BENCHMARK(BM_PassingBablok)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// The corners of the Passing-Bablok band once, then the line's interval
// at the plot's 41 steps.
void BM_PassingBablokBand(benchmark::State& state)
{
    zam::TMvgInput in = Samples(static_cast<int>(state.range(0)));
    std::vector<double> x = Column(in, false), y = Column(in, true);
    zam::TPassingBablok f = zam::PassingBablok(x, y, 0.95);
    for (auto _ : state) {
        zam::TPassingBablokBand band = zam::PassingBablokBand(x, y, f);
        double sum = 0;
        for (int k = 0; k <= 40; ++k)
            sum += zam::PassingBablokLineAt(band, 1 + 99.0 * k / 40).ci.upper;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PassingBablokBand)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_DemingJackknife(benchmark::State& state)
{
    zam::TMvgInput in = Samples(static_cast<int>(state.range(0)));
    std::vector<double> x = Column(in, false), y = Column(in, true);
    for (auto _ : state) {
        zam::TDeming f = zam::Deming(x, y, 1, 0.95);
        benchmark::DoNotOptimize(f.slope.value);
    }
}
BENCHMARK(BM_DemingJackknife)->Arg(1000)->Unit(benchmark::kMillisecond);

}
