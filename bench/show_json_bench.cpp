// zam-cli show --json of a long chart as a whole process: its peak memory
// (maximum resident set) against plain show, and the bytes it writes per
// value. The document is written as a stream: the goal is a peak within
// three times that of show and fewer than 150 bytes a value.

#include "bench_chart.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// A mean chart of count values, period length 20, a limit set per period.
std::string WriteChart(int count)
{
    std::string file = (std::filesystem::temp_directory_path()
        / ("zam-bench-json-" + std::to_string(::getpid()) + "-" + std::to_string(count) + ".mwk"))
                           .string();
    zam::bench::MeanChartOfPeriods(count, 20).SaveFile(file, zam::kOpenShared);
    return file;
}

struct TProcessRun {
    long peakKiB = 0;
    std::uintmax_t bytes = 0;
};

// GNU time measures the peak: a process started from this one would report
// this process's own peak as its floor, since the kernel counts the memory
// it had before its exec; time starts it from a small process.
constexpr const char* kTime = "/usr/bin/time";

// zam-cli with the arguments, stdout to a file: its maximum resident set
// and the size of what it wrote.
TProcessRun RunCli(const std::vector<std::string>& args, const std::string& out)
{
    std::string peakFile = out + ".peak";
    std::vector<std::string> words { kTime, "-f", "%M", "-o", peakFile, ZAM_CLI_EXE };
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    TProcessRun r;
    if (posix_spawn(&pid, kTime, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::ifstream peak(peakFile);
        peak >> r.peakKiB;
        r.bytes = std::filesystem::file_size(out);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::filesystem::remove(peakFile);
    return r;
}

void BM_ShowJsonPeakMemory(benchmark::State& state)
{
    if (::access(kTime, X_OK) != 0) {
        state.SkipWithError("/usr/bin/time fehlt (Debian-Paket time)");
        return;
    }
    int count = static_cast<int>(state.range(0));
    std::string chart = WriteChart(count);
    std::string out = chart + ".out";
    TProcessRun plain, json;
    for (auto _ : state) {
        plain = RunCli({ "show", chart }, out);
        json = RunCli({ "show", chart, "--json" }, out);
    }
    state.counters["show_peak_MB"] = static_cast<double>(plain.peakKiB) / 1024;
    state.counters["json_peak_MB"] = static_cast<double>(json.peakKiB) / 1024;
    state.counters["peak_ratio"] = plain.peakKiB > 0 ? static_cast<double>(json.peakKiB) / plain.peakKiB : 0;
    state.counters["json_bytes_per_value"] = static_cast<double>(json.bytes) / count;
    std::filesystem::remove(chart);
    std::filesystem::remove(out);
}
BENCHMARK(BM_ShowJsonPeakMemory)->Arg(80000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1);

}
