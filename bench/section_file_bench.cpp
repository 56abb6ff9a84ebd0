/*
 * Times the work done on a large chart file: scrambling one line, loading it, saving it, and a
 * backup copy plus a save. MakeChart builds the 5,000-line chart in memory, BenchFile names a
 * temporary file, and every benchmark that touches the disk removes its files once its loop ends.
 * The file is written before each loop that loads from it, so only the step under test is timed.
 */
#include "base/file_names.h"
#include "base/line_scramble.h"
#include "base/section_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A large control chart: 5,000 data lines of a typical shape.
zam::TSectionFile MakeChart()
{
    zam::TSectionFile list;
    list.SetTitle("Mittelwertkarte Blei ICP-MS");
    int head = list.AddSection("[HEAD]").index;
    for (int i = 0; i < 10; ++i)
        list.AddLine(head, "Kopfzeile " + std::to_string(i));
    int data = list.AddSection("[DATA]").index;
    // The fields are joined by '^'; the minutes cycle from 10 to 59 and the value through 37 steps
    // of 0.013, e.g. i = 40 gives "41^12.03.24  10:50^10.039000^Probe 40^0".
    for (int i = 0; i < 5000; ++i)
        list.AddLine(data,
            std::to_string(i + 1) + "^12.03.24  10:" + std::to_string(10 + i % 50) + "^"
                + std::to_string(10.0 + (i % 37) * 0.013) + "^Probe " + std::to_string(i) + "^0");
    return list;
}

std::string BenchFile()
{
    // The process id in the name keeps two benchmark runs at once from writing the same file.
    return (std::filesystem::temp_directory_path() / ("zam-bench-" + std::to_string(::getpid()) + ".mwk"))
        .string();
}

void BM_ScrambleLine(benchmark::State& state)
{
    std::string line(4096, 'x');
    // Characters 32 to 231 repeat along the line, so both ASCII and bytes above 127 reach
    // ScrambleLine.
    for (std::size_t i = 0; i < line.size(); ++i)
        line[i] = static_cast<char>(32 + i % 200);
    for (auto _ : state) {
        zam::ScrambleLine(line, 7);
        benchmark::DoNotOptimize(line.data());
    }
    // Bytes are iterations times 4,096, which lets the report show a throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_ScrambleLine);

void BM_LoadChart(benchmark::State& state)
{
    std::string file = BenchFile();
    // Saved once before the loop, so the loop times only the exclusive load.
    MakeChart().SaveFile(file, zam::kOpenShared);
    for (auto _ : state) {
        zam::TSectionFile list;
        benchmark::DoNotOptimize(list.LoadFile(file, zam::kOpenExclusive));
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadChart)->Unit(benchmark::kMicrosecond);

void BM_SaveChart(benchmark::State& state)
{
    std::string file = BenchFile();
    zam::TSectionFile list = MakeChart();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.SaveFile(file, zam::kOpenExclusive));
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveChart)->Unit(benchmark::kMicrosecond);

// What one `add` to a 5,000-value chart writes: the backup copy and the chart,
// each synced to the disk with its folder.
void BM_BackupAndSaveChart(benchmark::State& state)
{
    std::string file = BenchFile();
    zam::TSectionFile list = MakeChart();
    list.SaveFile(file, zam::kOpenShared);
    for (auto _ : state) {
        benchmark::DoNotOptimize(zam::MakeBackupCopy(file));
        benchmark::DoNotOptimize(list.SaveFile(file, zam::kOpenExclusive));
    }
    std::filesystem::remove(file);
    // The backup's name comes from BackupFileName, so the copy made in the loop is removed as
    // well.
    std::filesystem::remove(zam::BackupFileName(file));
}
BENCHMARK(BM_BackupAndSaveChart)->Unit(benchmark::kMicrosecond);

}
