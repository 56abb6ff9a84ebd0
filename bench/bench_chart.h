/*
 * Shared chart fixtures for the benchmarks. MeanChartOfPeriods builds a mean chart in memory with
 * head, parameters, a pre-period of 20 values, the data lines and one limit line per period.
 * ReportFolder writes 1,000 copies of one such chart into a temporary folder once per process and
 * returns the folder's path.
 */
#pragma once

#include "base/path_names.h"
#include "base/section_file.h"
#include "charts/chart_file.h"

#include <filesystem>
#include <string>

namespace zam::bench {

// A mean chart of count values with period length L and a limit set per period.
inline TSectionFile MeanChartOfPeriods(int count, int periodLength)
{
    TSectionFile list;
    list.SetTitle("Benchmark");
    int head = list.AddSection("[HEAD]").index;
    for (const char* l : { "03", "Blei Kontrollprobe", "Methode", "Blei [mg/l]", "Extinktion [ ]", "1" })
        list.AddLine(head, l);
    int params = list.AddSection("[PARAMS]").index;
    // The period length is the third parameter line; the other parameter lines are fixed.
    for (const std::string& l : { std::string("1"), std::string("1"), std::to_string(periodLength),
             std::string("20"), std::string(), std::string("111") })
        list.AddLine(params, l);
    int pre = list.AddSection("[PREPERIOD]").index;
    for (int k = 0; k < 20; ++k)
        list.AddLine(pre, std::to_string(10 + k % 3));
    int data = list.AddSection("[DATA]").index;
    // (i * 7) % 5 runs over 0 to 4, so values range from 10.0 to 11.6 (i = 1 gives 10.8). The day
    // is 10 + i % 18, from the 10th to the 27th of March.
    for (int i = 0; i < count; ++i)
        list.AddLine(data,
            std::to_string(10 + (i * 7) % 5 * 0.4) + "^" + std::to_string(10 + i % 18)
                + ".03.24  08:00^Erika Muster^");
    int lim = list.AddSection("[LIMITS]").index;
    TLimitSet set = ParseLimitLine("   1 10.8000^0.80000^13.2000^13.2000^12.4000^9.20000^8.40000^8.40000^20");
    // Starts advance by the period length from 1. Count 200 with length 20 gives starts 1, 21,
    // ..., 181, ten lines; count 60 with length 60 gives one line.
    for (set.start = 1; set.start <= count; set.start += periodLength)
        list.AddLine(lim, LimitLineText(set));
    return list;
}

// 1,000 charts of 200 values in a folder of their own, written once: the
// folder of the overview report's and the overview page's benchmarks.
inline const std::string& ReportFolder()
{
    // The static lambda initialiser runs once per process; later calls return the same path
    // without writing again.
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "zam_report_bench").string();
        std::filesystem::create_directories(d);
        TSectionFile list = MeanChartOfPeriods(200, 20);
        for (int k = 0; k < 1000; ++k) {
            std::string file = d + "/karte" + std::to_string(1000 + k) + ".mwk";
            // Files already present are kept, so a folder left by an earlier run is reused as it
            // is. The folder is never removed here.
            if (!FileExists(file))
                list.SaveFile(file, kOpenShared);
        }
        return d;
    }();
    return dir;
}

}
