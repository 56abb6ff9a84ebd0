/*
 * Times the calibration evaluation of a 60-point file. It runs in process through
 * EvaluateAndBuildPages and, when ZAM_CLI_EXE is defined, as a whole zam-cli process.
 * MakeCalibrationFile writes the input to a temporary file and leaves its removal to those
 * helpers.
 */
#include "base/section_file.h"
#include "bench_support.h"
#include "output/result_tables.h"
#include "procedures/calibration/calibration_calc.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace zam::bench;

std::string MakeCalibrationFile(int points)
{
    std::string file = TempFile(".klb");
    zam::TSectionFile s;
    s.SetTitle("Kalibrierung 60 Punkte");
    int head = s.AddSection("[HEAD]").index;
    for (const char* l : { "03", "Kalibrierung 60 Punkte", "DIN EN ISO 17294-2", "Blei [µg/l]",
             "Intensität [cps]", "95", "3", "1", "95", "99" })
        s.AddLine(head, l);
    int data = s.AddSection("[DATA]").index;
    for (int i = 1; i <= points; ++i) {
        double x = 0.25 * i;
        // Column 1 holds x = 0.25 · i, which runs from 0.25 to 15 for 60 points.
        s.AddCell(data, i, std::to_string(x), 1);
        // Column 2 is a linear response with a small sine ripple; point 17 is lifted 0.2 above the
        // line, so the data are not a clean fit.
        s.AddCell(
            data, i, std::to_string(0.01 + 0.118 * x + 0.003 * std::sin(i * 1.7) + (i == 17 ? 0.2 : 0)), 2);
    }
    s.AddLine(s.AddSection("[PROTOCOL]").index, "11.12.2026 09:30 : Bench");
    s.SaveFile(file, zam::kOpenShared);
    return file;
}

// Compute (both fits, limits, Mandel test, result sections, save) and all pages.
void BM_CalibrationEvaluate60(benchmark::State& state)
{
    EvaluateAndBuildPages(state, zam::kCalibrationEvaluation, MakeCalibrationFile(60));
}
BENCHMARK(BM_CalibrationEvaluate60)->Unit(benchmark::kMicrosecond);

#ifdef ZAM_CLI_EXE
void BM_CliEvaluateProcess(benchmark::State& state) { CliEvaluate(state, MakeCalibrationFile(60), "_kl"); }
BENCHMARK(BM_CliEvaluateProcess)->Unit(benchmark::kMillisecond)->Iterations(50);
#endif

}
