/*
 * Times the evaluation of three procedures whose files are derived from a calibration: recovery
 * function, blank value and sample analysis. Calibration writes a 60-point calibration and
 * evaluates it with ComputeAndSave. Derived then builds an entry from it, lets a lambda fill the
 * grid, queues the target name in scripted dialogs and confirms with Ok. The derived file
 * therefore exists before EvaluateAndBuildPages times loading, computing and building pages.
 */
#include "base/section_file.h"
#include "bench_support.h"
#include "output/result_tables.h"
#include "platform/scripted_dialogs.h"
#include "procedures/blank_value/blank_value_calc.h"
#include "procedures/blank_value/blank_value_entry.h"
#include "procedures/calibration/calibration_calc.h"
#include "procedures/recovery_function/recovery_function_calc.h"
#include "procedures/recovery_function/recovery_function_entry.h"
#include "procedures/sample_analysis/sample_analysis_calc.h"
#include "procedures/sample_analysis/sample_analysis_entry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace zam::bench;

// An evaluated calibration of 60 points, the base of the derived files.
std::string Calibration()
{
    // Every call writes to the same path, so each benchmark overwrites the previous calibration.
    std::string file = TempFile("kal.klb");
    zam::TSectionFile s;
    s.SetTitle("Kalibrierung 60 Punkte");
    int h = s.AddSection("[HEAD]").index;
    for (const char* l : { "03", "Kalibrierung 60 Punkte", "DIN", "Blei [µg/l]", "Intensität [cps]", "95",
             "3", "1", "95", "99" })
        s.AddLine(h, l);
    int data = s.AddSection("[DATA]").index;
    for (int i = 1; i <= 60; ++i) {
        double x = 0.5 * i;
        s.AddCell(data, i, std::to_string(x), 1);
        s.AddCell(data, i, std::to_string(0.005 + 0.118 * x + 0.002 * std::sin(i * 1.3)), 2);
    }
    s.AddLine(s.AddSection("[PROTOCOL]").index, "11.12.2026 09:30 : Bench");
    s.SaveFile(file, zam::kOpenShared);
    // The file is reloaded and evaluated so the derived entry starts from a calibration that has
    // its result sections.
    zam::TSectionFile list;
    list.LoadFile(file, zam::kOpenExclusive);
    ComputeAndSave(zam::kCalibrationEvaluation, list, file);
    return file;
}

// Derives the file from the calibration as the entry dialog does, with the
// grid filled by fill.
template <typename Entry, typename Fill> std::string Derived(const std::string& name, Fill fill)
{
    zam::TScriptedDialogs dialogs;
    std::string file = TempFile(name);
    Entry e;
    // Calibration() runs inside each Derived call, so every benchmark writes and evaluates its own
    // calibration.
    e.Derive(Calibration());
    fill(e);
    // The target name is queued before Ok; the dialogs object lives until the function returns,
    // spanning Ok and ReleaseLock.
    dialogs.files.push_back(file);
    e.Ok();
    // The entry's lock is released before EvaluateAndBuildPages reopens the file with
    // kOpenExclusive.
    e.ReleaseLock();
    return file;
}

void BM_RecoveryFunctionEvaluate60Levels(benchmark::State& state)
{
    EvaluateAndBuildPages(state, zam::kRecoveryFunctionEvaluation,
        Derived<zam::TRecoveryFunctionEntry>(".wff", [](zam::TRecoveryFunctionEntry& e) {
            // Column 3 is 0.5 · r times a factor between 0.96 and 0.98; r = 1 gives about 0.489.
            for (int r = 1; r <= 60; ++r)
                e.grid.SetCell(3, r, std::to_string(0.5 * r * (0.97 + 0.01 * std::sin(r))));
        }));
}
BENCHMARK(BM_RecoveryFunctionEvaluate60Levels)->Unit(benchmark::kMicrosecond);

void BM_BlankValueEvaluate60Blanks(benchmark::State& state)
{
    EvaluateAndBuildPages(state, zam::kBlankValueEvaluation,
        Derived<zam::TBlankValueEntry>(".blw", [](zam::TBlankValueEntry& e) {
            // The blanks stay between 0.003 and 0.005.
            for (int r = 1; r <= 60; ++r)
                e.grid.SetCell(3, r, std::to_string(0.004 + 0.001 * std::sin(r * 2.1)));
        }));
}
BENCHMARK(BM_BlankValueEvaluate60Blanks)->Unit(benchmark::kMicrosecond);

// The grid holds 60 samples, each with six replicates.
void BM_SampleAnalysisEvaluate60Samples(benchmark::State& state)
{
    EvaluateAndBuildPages(state, zam::kSampleAnalysisEvaluation,
        Derived<zam::TSampleAnalysisEntry>(".pak", [](zam::TSampleAnalysisEntry& e) {
            for (int r = 1; r <= 60; ++r) {
                // Column 1 names the samples P-1 to P-60. Columns 2 to 7 hold six replicates, e.g.
                // r = 1, c = 2 gives 0.152.
                e.grid.SetCell(1, r, "P-" + std::to_string(r));
                for (int c = 2; c <= 7; ++c)
                    e.grid.SetCell(c, r, std::to_string(0.1 + 0.05 * r + 0.001 * c));
            }
        }));
}
BENCHMARK(BM_SampleAnalysisEvaluate60Samples)->Unit(benchmark::kMicrosecond);

}
