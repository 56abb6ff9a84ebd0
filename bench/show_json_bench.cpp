// zam-cli show --json of a long chart as a whole process: its peak memory
// (maximum resident set) against plain show, and the bytes it writes per
// value. The document is written as a stream: the goal is a peak within
// three times that of show and fewer than 150 bytes a value.

#include "base/section_file.h"
#include "charts/chart_file.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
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
    zam::TSList list;
    list.SetTitle("Benchmark");
    int head = list.AddSection("[HEAD]").index;
    for (const char* l : { "03", "Blei Kontrollprobe", "Methode", "Blei [mg/l]", "Extinktion [ ]", "1" })
        list.AddLine(head, l);
    int params = list.AddSection("[PARAMS]").index;
    for (const char* l : { "1", "1", "20", "20", "", "111" })
        list.AddLine(params, l);
    int pre = list.AddSection("[PREPERIOD]").index;
    for (int k = 0; k < 20; ++k)
        list.AddLine(pre, std::to_string(10 + k % 3));
    int data = list.AddSection("[DATA]").index;
    for (int i = 0; i < count; ++i)
        list.AddLine(data,
            std::to_string(10 + (i * 7) % 5 * 0.4) + "^" + std::to_string(10 + i % 18)
                + ".03.24  08:00^Erika Muster^");
    int lim = list.AddSection("[LIMITS]").index;
    zam::TLimitSet set
        = zam::ParseLimitLine("   1 10.8000^0.80000^13.2000^13.2000^12.4000^9.20000^8.40000^8.40000^20");
    for (set.start = 1; set.start <= count; set.start += 20)
        list.AddLine(lim, zam::LimitLineText(set));
    list.SaveFile(file, zam::kOpenShared);
    return file;
}

struct TProcessRun {
    long peakKiB = 0;
    std::uintmax_t bytes = 0;
};

// zam-cli with the arguments, stdout to a file: its maximum resident set
// and the size of what it wrote.
TProcessRun RunCli(const std::vector<std::string>& args, const std::string& out)
{
    std::vector<char*> argv { const_cast<char*>(ZAM_CLI_EXE) };
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    TProcessRun r;
    if (posix_spawn(&pid, ZAM_CLI_EXE, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage {};
        ::wait4(pid, &status, 0, &usage);
        r.peakKiB = usage.ru_maxrss;
        r.bytes = std::filesystem::file_size(out);
    }
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

void BM_ShowJsonPeakMemory(benchmark::State& state)
{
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
