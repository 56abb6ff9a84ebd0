#include "base/number_text.h"
#include "base/section_file.h"
#include "charts/chart_file.h"
#include "charts/chart_rule_series.h"
#include "charts/chart_rule_simulation.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kValues = 100000;

// The sections of a mean chart that the rules read: normal values around 10
// with s 0.5 and a limit set for every period of 20.
zam::TSectionFile NormalChart(int count)
{
    zam::TSectionFile list;
    zam::TNormalSource normal(7);
    int data = list.AddSection("[DATA]").index;
    for (int i = 0; i < count; ++i)
        list.AddLine(data, zam::FormatFixed(3, 10 + 0.5 * normal.Next()) + "^01.03.24  08:00^Erika Muster^");
    int lim = list.AddSection("[LIMITS]").index;
    zam::TLimitSet set
        = zam::ParseLimitLine("   1 10.0000^0.50000^11.5000^11.5000^11.0000^9.0000^8.5000^8.5000^20");
    for (set.start = 1; set.start <= count; set.start += 20)
        list.AddLine(lim, zam::LimitLineText(set));
    return list;
}

// The largest pack: Westgard with every additional rule.
zam::TRuleChoice LargestPack()
{
    zam::TRuleChoice c = zam::DefaultRuleChoice(zam::TRulePack::kWestgard);
    c.rules = zam::PackMask(zam::TRulePack::kWestgard, true);
    c.acrossLimitSets = true;
    return c;
}

// Time per value in seconds (shown as ns or us).
void PerValue(benchmark::State& state, int values)
{
    state.counters["per_value"] = benchmark::Counter(
        values, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The judgement pass alone over values that are read already.
void BM_RulePass100000(benchmark::State& state)
{
    zam::TSectionFile list = NormalChart(kValues);
    zam::TRuleChoice choice = LargestPack();
    zam::TRuleSeries series = zam::ChartRuleSeries(zam::ReadChartModel(list, "k.mwk", 1), choice);
    for (auto _ : state) {
        auto v = zam::JudgeRuleSeries(series, choice.rules, zam::TRuleSides::kBoth);
        benchmark::DoNotOptimize(v.size());
    }
    PerValue(state, kValues);
}
BENCHMARK(BM_RulePass100000)->Unit(benchmark::kMillisecond);

// A chart in memory judged as the program will: values and limit sets read, then the pass.
void BM_ChartRules100000(benchmark::State& state)
{
    zam::TSectionFile list = NormalChart(kValues);
    zam::TRuleChoice choice = LargestPack();
    for (auto _ : state) {
        auto v = zam::JudgeChartRules(zam::ReadChartModel(list, "k.mwk", 1), choice);
        benchmark::DoNotOptimize(v.size());
    }
    PerValue(state, kValues);
}
BENCHMARK(BM_ChartRules100000)->Unit(benchmark::kMillisecond);

}
