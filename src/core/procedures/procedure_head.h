#pragma once

#include "output/result_tables.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace zam {

class TExportAnchor;
class TSectionFile;

// The common [HEAD] lines of an evaluated data file as the pages, the
// export and the plot show them.
struct TStoredHead {
    std::string fileName, shortName; // shortName: shortened for page heads
    std::string title, method, xLine, yLine;
    std::string xName, xUnit, yName, yUnit; // units "[ ]" when missing
    std::vector<std::string> lines; // all [HEAD] lines as stored

    // Line i, empty when missing.
    const std::string& Line(int i) const;
};

// shortWidth: 45 characters for a procedure of its own, 30 where the page
// head names a calibration too.
TStoredHead ReadStoredHead(const TSectionFile& list, const std::string& fileName, int shortWidth = 45);

// The stored [RESULTS] texts and [RESNUM] values of an evaluated file.
struct TStoredResults {
    std::vector<std::string> results;
    std::vector<double> resnum;

    // Line i of [RESULTS], empty when missing.
    const std::string& R(int i) const;
    // Value i of [RESNUM], 0 when missing.
    double Num(int i) const;
    // Both sections, [RESULTS] padded to resultCount lines.
    void ReadResults(const TSectionFile& list, int resultCount, int resnumCount);
};

// A section's lines, padded with empty lines to count.
std::vector<std::string> SectionLines(const TSectionFile& list, const char* section, int count);
// The coded reals of a section, 0 where missing.
std::vector<double> SectionReals(const TSectionFile& list, const char* section);

// What every page of a procedure shows in its head.
struct TPageHead {
    std::string procedure; // "Blindwertmethode "
    std::string title, method, xLine, yLine;
    std::string shortName, calibrationName; // no calibration: the file alone
    int methodWidth = 40, xWidth = 30, yWidth = 30;
};

TPageHead PageHead(const TStoredHead& head, std::string procedure);
// Title and page name on the left, the procedure and "Datei: name
// [calibration]" on the right.
TTabHead PageTabHead(const TPageHead& d, char kind, const std::string& pageTitle);
// "Methode", "Parameter (x)" and "Messwert (y)" with their texts.
void PageInformationLines(TResultPages& m, const TPageHead& d);
// The lines of [PROTOCOL] as they are shown.
void AddProtocolLines(TResultPages& m, const TSectionFile& list, const char* section = "[PROTOCOL]");
// The protocol page (kind 'C').
void ProtocolPage(TResultPages& m, const TPageHead& d, int index, const TSectionFile& list);
// The page list most procedures end with: the captions of pages 1, 2, ...,
// each page with the graphic, the first page shown first; the graphic
// button where there is a graphic and the correction button below rights 2.
void SetProcedurePages(
    TResultPages& m, const std::vector<std::string>& captions, int rights, bool graph = true);

// The labels in front of the head values of a total export.
struct TExportHeadLabels {
    const char* file;
    const char* method;
    const char* x;
    const char* y;
};
inline constexpr TExportHeadLabels kExportHeadLabels { "Datei:", "Methode ", "Parameter (x) ",
    "Messwert (y) " };

// The head block of a total export: title and kind, file, method, and the
// names and units of x and y.
void ExportHead(TExportAnchor a, const TStoredHead& head, const std::string& kind,
    const TExportHeadLabels& labels = kExportHeadLabels);

// The x and y columns of [DATA] (rows 1..n, a missing cell counts as 0) and
// their decimals as typed.
struct TXyData {
    std::vector<double> x, y;
    int dx = 0, dy = 0;
};
TXyData ReadXyData(const TSectionFile& list, int maxRows);
// A number of a [HEAD] line, 0 when it is none.
double HeadNumber(const TSectionFile& list, int line);

// A stored test value ("= 3.21", " > 100000") as the pages show it: without
// "=", trimmed; and as a number, where a value beyond the table counts as 1E10.
std::string TestValueText(const std::string& stored);
double TestValue(const std::string& stored);

// A fresh section of coded reals, in order.
void WriteRealSection(TSectionFile& list, const char* section, std::span<const double> values);
// The same with 0 for a value that is not finite.
void WriteFiniteSection(TSectionFile& list, const char* section, std::span<const double> values);
// A fresh section of text lines.
void WriteLineSection(TSectionFile& list, const char* section, std::span<const std::string> lines);

// A fresh [DATANUM]: per point x, y and then a value of every residual
// column (0 past a column's end).
void WriteXyDataNum(TSectionFile& list, const std::vector<double>& x, const std::vector<double>& y, int n,
    std::initializer_list<std::span<const double>> residuals);

}
