/*
 * Two benchmarks: a ".mun" file of 60 components evaluated with its pages built through
 * EvaluateAndBuildPages, and a 5,000-value mean chart loaded with a window value read through
 * TWExMwKModel. Each writes its file to a temporary path built by TempFile. The chart benchmark
 * writes the file once and then loads and models it on every pass.
 */
#include "base/number_text.h"
#include "base/section_file.h"
#include "bench_support.h"
#include "output/result_tables.h"
#include "procedures/uncertainty/uncertainty_calc.h"
#include "procedures/uncertainty/uncertainty_sources.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace zam::bench;

// 60 components of three values each.
std::string UncertaintyFile()
{
    std::string file = TempFile("-u.mun");
    zam::TSectionFile s;
    s.SetTitle("Messunsicherheit 60 Komponenten");
    int h = s.AddSection("[HEAD]").index;
    for (const char* l :
        { "03", "Messunsicherheit 60 Komponenten", "DIN", "Blei [µg/l]", "Intensität [cps]" })
        s.AddLine(h, l);
    int data = s.AddSection("[DATA]").index;
    for (int i = 1; i <= 60; ++i) {
        // Column 0 holds the component's name, column 1 its three values joined by " ; ".
        s.AddCell(data, i, "Komponente " + std::to_string(i), 0);
        // e.g. i = 1 gives "1.42 ; 1.36 ; 0.8", from 1 + 0.5 sin 1 ≈ 1.421 and 1.2 + 0.3 cos 1 ≈
        // 1.362, with 0.8 the same in every row.
        s.AddCell(data, i,
            zam::FormatFixed(2, 1 + 0.5 * std::sin(i)) + " ; " + zam::FormatFixed(2, 1.2 + 0.3 * std::cos(i))
                + " ; 0.8",
            1);
    }
    s.AddLine(s.AddSection("[PROTOCOL]").index, "11.12.2026 09:30 : Bench");
    s.SaveFile(file, zam::kOpenShared);
    return file;
}

// Load, compute, save and build both pages.
void BM_UncertaintyEvaluate60Components(benchmark::State& state)
{
    EvaluateAndBuildPages(state, zam::kUncertaintyEvaluation, UncertaintyFile());
}
BENCHMARK(BM_UncertaintyEvaluate60Components)->Unit(benchmark::kMicrosecond);

// A closed mean chart of 5,000 values in periods of 60: the file loaded and
// every window offered (among them the last 60 values).
void BM_UncertaintyWindowFromChart5000(benchmark::State& state)
{
    std::string file = TempFile("-k.mwk");
    zam::TSectionFile s;
    int h = s.AddSection("[HEAD]").index;
    for (const char* l : { "03", "Kontrollprobe Blei", "DIN", "Blei [mg/l]", "Intensität [cps]", "1" })
        s.AddLine(h, l);
    int params = s.AddSection("[PARAMS]").index;
    for (const char* l : { "1", "1", "60", "20", "", "111" })
        s.AddLine(params, l);
    int data = s.AddSection("[DATA]").index;
    // Values scatter by at most 0.3 around 10, and every line carries the same time stamp.
    for (int i = 0; i < 5000; ++i)
        s.AddLine(data, zam::FormatFixed(3, 10 + 0.3 * std::sin(i * 1.7)) + "^01.03.24  08:00^Bench^");
    // Saved once; each pass then times the shared load, the model's Load and Value.
    s.SaveFile(file, zam::kOpenShared);
    for (auto _ : state) {
        zam::TSectionFile list;
        list.LoadFile(file, zam::kOpenShared);
        zam::TWExMwKModel model;
        model.Load(list, file);
        // The choice is set after Load and before Value, so Value is computed for window 2.
        model.chosen = 2;
        benchmark::DoNotOptimize(model.Value());
    }
    // The temporary chart is removed after the loop.
    std::filesystem::remove(file);
}
BENCHMARK(BM_UncertaintyWindowFromChart5000)->Unit(benchmark::kMicrosecond);

}
