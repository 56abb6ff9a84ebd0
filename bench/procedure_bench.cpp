/*
 * Builds two data files of 60 rows, saves each to a temporary file and times its evaluation:
 * in-process through EvaluateAndBuildPages and, when ZAM_CLI_EXE is defined, through the
 * command-line program via CliEvaluate. MakeFile serves both procedures, and its last argument
 * chooses between rows of x and y pairs and rows of one value in each of two columns. Every
 * benchmark function builds its file anew when it runs, so both ways of evaluating see the same
 * content.
 */
#include "base/section_file.h"
#include "bench_support.h"
#include "output/result_tables.h"
#include "procedures/standard_addition/standard_addition_calc.h"
#include "procedures/variance_homogeneity/variance_homogeneity_calc.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace zam::bench;

// Two columns of 60 values: variance homogeneity a value a cell of each
// column, standard addition x and y of 60 pairs.
std::string MakeFile(const char* extension, const std::vector<const char*>& head, bool pairs)
{
    std::string file = TempFile(extension);
    zam::TSectionFile s;
    // The title is taken from head[1], so head needs at least two entries; both callers put the
    // title second.
    s.SetTitle(head[1]);
    int h = s.AddSection("[HEAD]").index;
    for (const char* l : head)
        s.AddLine(h, l);
    int data = s.AddSection("[DATA]").index;
    for (int i = 1; i <= 60; ++i) {
        // A sine keeps the scatter small and the same on every run, e.g. i = 1 gives 0.003 *
        // sin(1.7) ≈ 0.00298.
        double wobble = 0.003 * std::sin(i * 1.7);
        if (pairs) {
            // Column 1 runs 0, 0.5, ..., 29.5 and column 2 follows 0.21 + 0.108 * x, e.g. i = 3
            // gives x = 1 and y ≈ 0.318 plus the wobble.
            s.AddCell(data, i, std::to_string(0.5 * (i - 1)), 1);
            s.AddCell(data, i, std::to_string(0.21 + 0.108 * 0.5 * (i - 1) + wobble), 2);
        } else {
            s.AddCell(data, i, std::to_string(1 + wobble), 1);
            // Row 17 alone gets 0.5 added in column 2, one value that stands far outside the 20 *
            // 0.003 scatter of the rest.
            s.AddCell(data, i, std::to_string(50 + 20 * wobble + (i == 17 ? 0.5 : 0)), 2);
        }
    }
    s.AddLine(s.AddSection("[PROTOCOL]").index, "11.12.2026 09:30 : Bench");
    s.SaveFile(file, zam::kOpenShared);
    return file;
}

std::string VarHomFile()
{
    return MakeFile(
        ".vho", { "03", "Varianzen 60 Werte", "DIN", "Blei [µg/l]", "Blei [µg/l]", "1", "50", "99" }, false);
}

std::string StAddFile()
{
    return MakeFile(".sad",
        { "03", "Standardaddition 60 Paare", "DIN", "Zugabe [µg/l]", "Extinktion", "99", "95" }, true);
}

void BM_VarianceHomogeneityEvaluate60(benchmark::State& state)
{
    EvaluateAndBuildPages(state, zam::kVarianceHomogeneityEvaluation, VarHomFile());
}
BENCHMARK(BM_VarianceHomogeneityEvaluate60)->Unit(benchmark::kMicrosecond);

void BM_StandardAdditionEvaluate60(benchmark::State& state)
{
    EvaluateAndBuildPages(state, zam::kStandardAdditionEvaluation, StAddFile());
}
BENCHMARK(BM_StandardAdditionEvaluate60)->Unit(benchmark::kMicrosecond);

#ifdef ZAM_CLI_EXE
// Iterations is fixed at 30 rather than left to the library to choose, and the unit is
// milliseconds where the in-process runs above use microseconds.
void BM_CliEvaluateVarianceHomogeneity(benchmark::State& state) { CliEvaluate(state, VarHomFile(), "_vh"); }
BENCHMARK(BM_CliEvaluateVarianceHomogeneity)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_CliEvaluateStandardAddition(benchmark::State& state) { CliEvaluate(state, StAddFile(), "_sa"); }
BENCHMARK(BM_CliEvaluateStandardAddition)->Unit(benchmark::kMillisecond)->Iterations(30);
#endif

}
