#pragma once

#include "base/section_file.h"
#include "core/charts/chart_builder.h"

#include <string>
#include <vector>

namespace zam::test {

// A file of the measurement uncertainty from QC data as the entry stores
// it: the head from line 5 on (k, concentration, bias source, scale of the
// table) and the caret lines of [SOURCES], [REFERENCES] and [RECOVERY].
struct TQmuFileSpec {
    std::string k = "2";
    std::string concentration;
    std::string biasSource = "1";
    std::string biasScale = "R";
    std::vector<std::string> sources, bias, recovery;
};

inline bool WriteQmuFile(const std::string& file, const TQmuFileSpec& s)
{
    TSectionFile list;
    list.SetTitle("Blei im Wasser");
    int head = list.AddSection("[HEAD]").index;
    for (const std::string& l : { std::string("03"), std::string("Blei im Wasser"),
             std::string("DIN 38406-6"), std::string("Blei [µg/l]"), std::string("Signal [ ]"), s.k,
             s.concentration, s.biasSource, s.biasScale })
        list.AddLine(head, l);
    auto section = [&](const char* name, const std::vector<std::string>& lines) {
        int i = list.AddSection(name).index;
        for (const std::string& l : lines)
            list.AddLine(i, l);
    };
    section("[SOURCES]", s.sources);
    section("[REFERENCES]", s.bias);
    section("[RECOVERY]", s.recovery);
    section("[PROTOCOL]", { "11.12.2026 09:30 : Erika Muster" });
    return list.SaveFile(file, kOpenShared);
}

// Values dated 01.03.24, 02.03.24 ... (fewer than 32).
inline std::vector<std::string> DatedValues(const std::vector<std::string>& values)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < values.size(); ++i)
        lines.push_back(
            values[i] + "^" + (i < 9 ? "0" : "") + std::to_string(i + 1) + ".03.24  08:00^Erika Muster^");
    return lines;
}

inline bool WriteChart(const std::string& file, const std::vector<std::string>& values,
    const std::string& periodLength = "15", const std::string& parallel = "")
{
    TSectionFile list = BuildChart(Spec([&](TChartSpec& c) {
        c.periodLength = periodLength;
        c.parallel = parallel;
        c.data = DatedValues(values);
    }));
    return list.SaveFile(file, kOpenShared);
}

// The three charts of hand case 1 (tests/data/qc_uncertainty/hand_cases.py)
// in a folder: Kontrollprobe.mwk (25 values, L = 15), Doppelbestimmung.spk
// (18 relative ranges of duplicates), Dotierung.wdk (12 recovery rates).
inline void WriteHandCase1Charts(const std::string& folder)
{
    WriteChart(folder + "/Kontrollprobe.mwk",
        { "5.1", "4.9", "5.0", "5.2", "4.8", "5.1", "5.0", "4.9", "5.3", "4.7", "5.0", "5.2", "4.9", "5.1",
            "4.8", "5.0", "5.1", "4.9", "5.2", "5.0", "6.0", "6.1", "5.9", "6.2", "6.0" });
    WriteChart(folder + "/Doppelbestimmung.spk",
        { "2.1", "3.4", "0.8", "1.9", "4.2", "2.6", "1.1", "3.0", "2.4", "0.5", "1.7", "2.9", "3.3", "1.2",
            "2.0", "2.8", "0.9", "1.6" },
        "15", "2");
    WriteChart(folder + "/Dotierung.wdk",
        { "98.5", "101.2", "97.8", "99.0", "102.3", "100.4", "96.9", "99.6", "101.8", "98.2", "100.9",
            "97.5" });
}

// Hand case 1 as a file: the mean chart window of running numbers 1..20
// (absolute s), all values of the range chart, the recovery window 3..12
// with a spiking uncertainty of 1.2 %, at 5.0 µg/l.
inline TQmuFileSpec HandCase1Spec()
{
    TQmuFileSpec s;
    s.concentration = "5.0";
    s.biasSource = "2";
    s.sources = { "X^A^Kontrollprobe.mwk^^F^1^20", "R^R^Doppelbestimmung.spk^^A^^" };
    s.recovery = { "Dotierung.wdk", "F", "3", "12", "1.2" };
    return s;
}

}
