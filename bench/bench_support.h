#pragma once

#include "base/section_file.h"
#include "output/evaluation_output.h"
#include "procedures/evaluation.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace zam::bench {

// A file name in the temporary folder that no other bench run uses.
inline std::string TempFile(const std::string& suffix)
{
    return (std::filesystem::temp_directory_path() / ("zam-bench-" + std::to_string(::getpid()) + suffix))
        .string();
}

// Load, compute (result sections, save) and build all pages, as the
// program does after an entry; the file is removed afterwards.
inline void EvaluateAndBuildPages(
    benchmark::State& state, const TEvaluationFunctions& evaluation, const std::string& file)
{
    for (auto _ : state) {
        TSectionFile list;
        list.LoadFile(file, kOpenExclusive);
        ComputeAndSave(evaluation, list, file);
        TEvaluationOutput out = EvaluationOutput(evaluation, { list, file }, TEvaluationContext {});
        benchmark::DoNotOptimize(out.pages.VisiblePageCount());
    }
    std::filesystem::remove(file);
}

#ifdef ZAM_CLI_EXE
// zam-cli evaluate as a whole process, pages printed to /dev/null; the file
// and its backup (extension "._" + backup) are removed afterwards.
inline void CliEvaluate(benchmark::State& state, const std::string& file, const char* backup)
{
    std::string cmd = std::string(ZAM_CLI_EXE) + " evaluate " + file + " > /dev/null";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(cmd.c_str()));
    std::filesystem::remove(file);
    std::filesystem::remove(file.substr(0, file.size() - 3) + backup);
}
#endif

}
