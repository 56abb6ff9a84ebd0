#pragma once

#include <string>
#include <vector>

namespace zam {

class TSList;

// The common [HEAD] lines of an evaluated data file as the pages, the
// export and the plot show them.
struct TStoredHead {
    std::string fileName, shortName; // shortName: 45 characters for page heads
    std::string title, method, xLine, yLine;
    std::string xName, xUnit, yName, yUnit; // units "[ ]" when missing
    std::vector<std::string> lines; // all [HEAD] lines as stored

    // Line i, empty when missing.
    const std::string& Line(int i) const;
};

TStoredHead ReadStoredHead(const TSList& list, const std::string& fileName);

// A section's lines, padded with empty lines to count.
std::vector<std::string> SectionLines(const TSList& list, const char* section, int count);
// The coded reals of a section, 0 where missing.
std::vector<double> SectionReals(const TSList& list, const char* section);

}
