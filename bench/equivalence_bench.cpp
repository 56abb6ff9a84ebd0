/*
 * Times the equivalence evaluation on a file with a variance-comparison section and, for each test
 * up to glw::kMaxTests, a settings section and a data section of 100 rows. It runs in process and,
 * when ZAM_CLI_EXE is defined, as a zam-cli process. EightTestsFile writes the input to a
 * temporary file; the helpers remove it after timing.
 */
#include "base/section_file.h"
#include "bench_support.h"
#include "output/result_tables.h"
#include "procedures/equivalence/equivalence_calc.h"
#include "procedures/equivalence/equivalence_layout.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace zam::bench;

// An equivalence file with a finished variance comparison and eight type-2
// tests of 100 samples, three determinations each (A..D difference method,
// E..H orthogonal regression).
std::string EightTestsFile()
{
    std::string file = TempFile("-glw.glw");
    zam::TSectionFile s;
    s.SetTitle("Gleichwertigkeit 8 Tests");
    int h = s.AddSection("[HEAD]").index;
    for (const char* l : { "03", "Gleichwertigkeit 8 Tests", "Nitrat [mg/l]", "IC", "Nitrat [mg/l]", "",
             "Photometrie", "Nitrat [mg/l]", "", "99", "95", "99", "95", "010" })
        s.AddLine(h, l);
    int vt = s.AddSection(zam::glw::section::kVarTest).index;
    for (const char* l : { "", "", "1.2", "8", "6", "1.4", "8", "6", "1.36", "8.47" })
        s.AddLine(vt, l);
    constexpr int kM = 3;
    // Each test gets type "2", the name "Test " plus its letter, a description, the determination
    // count kM and "100".
    for (int t = 0; t < zam::glw::kMaxTests; ++t) {
        char letter = zam::glw::Letter(t);
        int ts = s.AddSection(zam::glw::TestSection(letter)).index;
        for (const std::string& l : { std::string("2"), std::string("Test ") + letter,
                 std::string("100 Proben"), std::to_string(kM), std::string("100") })
            s.AddLine(ts, l);
        int ds = s.AddSection(zam::glw::TestDataSection(letter)).index;
        // The first four tests span x from 1 to 4; the others span 1 to 50.
        double top = t < 4 ? 4.0 : 50.0;
        for (int r = 1; r <= 100; ++r) {
            // x rises linearly: r = 1 gives 1 and r = 100 gives top.
            double x = 1 + (top - 1) * (r - 1) / 99;
            double sumRef = 0, sumCmp = 0;
            for (int k = 0; k < kM; ++k) {
                // Reference values are rounded to three decimals and fill columns 1 to kM.
                double a = std::round((x + 0.01 * std::sin(r * 1.7 + k)) * 1000) / 1000;
                sumRef += a;
                s.AddCell(ds, r, std::to_string(a), k + 1);
            }
            for (int k = 0; k < kM; ++k) {
                // Comparison values are the reference scaled by 1.01 with a cosine ripple, in
                // columns kM + 1 to 2 · kM.
                double b = std::round((x * 1.01 + 0.01 * std::cos(r * 1.3 + k)) * 1000) / 1000;
                sumCmp += b;
                s.AddCell(ds, r, std::to_string(b), kM + k + 1);
            }
            // The means of the rounded values go into columns 2 · kM + 1 and 2 · kM + 2, 7 and 8
            // for kM = 3.
            s.AddCell(ds, r, std::to_string(sumRef / kM), 2 * kM + 1);
            s.AddCell(ds, r, std::to_string(sumCmp / kM), 2 * kM + 2);
        }
    }
    s.AddLine(s.AddSection(zam::glw::section::kProtocol).index, "11.12.2026 09:30 : Bench");
    s.SaveFile(file, zam::kOpenShared);
    return file;
}

// Compute every test (result sections, save) and build all pages.
void BM_EquivalenceEvaluateEightTests(benchmark::State& state)
{
    EvaluateAndBuildPages(state, zam::kEquivalenceEvaluation, EightTestsFile());
}
BENCHMARK(BM_EquivalenceEvaluateEightTests)->Unit(benchmark::kMillisecond);

#ifdef ZAM_CLI_EXE
// The backup name ends in "._gl" in place of the file's last three characters.
void BM_CliEvaluateEquivalence(benchmark::State& state) { CliEvaluate(state, EightTestsFile(), "_gl"); }
BENCHMARK(BM_CliEvaluateEquivalence)->Unit(benchmark::kMillisecond)->Iterations(20);
#endif

}
