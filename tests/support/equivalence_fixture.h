#pragma once

#include <string>
#include <vector>

namespace zam::test {

// One real-sample test as the entry dialog stores it: per row the cells of
// columns 1.. (for m > 1 the determinations followed by the two means).
struct TGlwTestData {
    char letter = 'A';
    int type = 1;
    int m = 1;
    std::string shortName = "Probe";
    std::string title = "Vergleich";
    std::vector<std::vector<std::string>> rows;
};

// An equivalence file with a finished variance comparison of value pairs.
struct TGlwFileData {
    std::string title = "Gleichwertigkeit Nitrat";
    std::string parameter = "Nitrat [mg/l]";
    std::string pF = "99", pG = "95", pT = "99", pChi = "95";
    std::string stage = "011";
    std::vector<std::string> vartest { "00000", "00000", "2.1", "5", "4", "2.4", "5", "4", "1.31", "15.98" };
    std::vector<std::vector<std::string>> pairs { { "10.1", "10.3" }, { "20.4", "20.1" }, { "30.2", "30.9" },
        { "40.3", "39.8" }, { "50.0", "50.6" } };
    std::vector<TGlwTestData> tests;
};

void WriteGlwFile(const std::string& file, const TGlwFileData& data);

// Rows of two cells from two columns of numbers.
std::vector<std::vector<std::string>> Pairs(
    const std::vector<std::string>& ref, const std::vector<std::string>& cmp);

}
