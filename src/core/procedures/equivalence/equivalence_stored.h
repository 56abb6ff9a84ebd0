#pragma once

#include "output/result_json_fwd.h"
#include "procedures/equivalence/equivalence_compute.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/evaluation.h"

#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// Texts the pages, the export and the plot share.
namespace glw::text {
    inline constexpr const char* kKind = "Gleichwertigkeit zweier Analyseverfahren";
    inline constexpr const char* kVariance = "Streuungsvergleich";
    inline constexpr const char* kMeanTest = "Mittelwert-t-Test";
    inline constexpr const char* kType2 = "Orthogonal-Regr./Differenzen-Methode";
    inline constexpr const char* kRef = "Ref.-Verfahren";
    inline constexpr const char* kCmp = "Vergl.-Verfahren";
    inline constexpr const char* kNotPossible = " AUSWERTUNG NICHT MÖGLICH!";
    inline constexpr const char* kGreater = " Prüfgröße > Vergleichswert";
    inline constexpr const char* kNotGreater = " Prüfgröße <= Vergleichswert";
    inline constexpr const char* kNotEquivalent = " VERFAHREN SIND NICHT GLEICHWERTIG !";
    inline constexpr const char* kEquivalent = " VERFAHREN SIND GLEICHWERTIG";
    inline constexpr const char* kDataSuffix = " (Daten)";
}

// The [HEAD] of an equivalence file as the pages, the export and the plot
// show it.
struct TGlwHead {
    std::string fileName, shortName; // shortName: 45 characters
    std::string title, parameter, parName, parUnit;
    std::string refMethod, refQuantity, refRemark, cmpMethod, cmpQuantity, cmpRemark;
    std::string stage; // three characters, padded with '0'
    TGlwLevels levels;
    // "Grubbs-Test (p = 95%)"
    std::string GrubbsText() const;
};

TGlwHead ReadGlwHead(const TSectionFile& list, const std::string& fileName);

// A block of columns: captions and rows of cell texts.
struct TGlwTable {
    std::vector<std::string> heads;
    std::vector<std::vector<std::string>> rows;
    void Add(std::vector<std::string> row) { rows.push_back(std::move(row)); }
};

// One stored test: its entry lines, what the evaluation appended and its
// data cells as typed.
struct TGlwStoredTest {
    char letter = 'A';
    int type = 0; // 0: the section names no valid type
    int m = 1;
    int n = 0;
    std::string shortName, title;
    std::vector<std::string> lines; // the whole test section
    std::vector<std::vector<std::string>> cells; // rows 1..n, columns 1..
    std::vector<double> ref, cmp; // per row the second-to-last and the last cell
    int d = 2; // decimals of the results

    // "A: Kurzname"
    std::string Label() const;
    // Line i of the test section, empty when missing.
    const std::string& Line(int i) const;
    // The evaluation mode of a type-2 test, 0 when none is stored.
    int Mode() const;
};

// Reads the data cells of a test (rows 1..100) and its entry lines; type 0
// when the test section is missing or names no valid type.
TGlwStoredTest ReadGlwTest(const TSectionFile& list, char letter);

// The evaluation's input of a stored test.
TGlwTestInput GlwTestInput(const TGlwStoredTest& test);

// The tests of a file with a valid type, in letter order.
std::vector<TGlwStoredTest> ReadGlwTests(const TSectionFile& list);

// The variance comparison: its value pairs (with Grubbs marks) and its result rows.
TGlwTable GlwVarianceData(const TSectionFile& list, const TGlwHead& head);
TGlwTable GlwVarianceResults(const TSectionFile& list, const TGlwHead& head);
// A test's values (with marks) and its result rows as the page shows them.
TGlwTable GlwTestData(const TGlwStoredTest& test);
TGlwTable GlwTestResults(const TGlwStoredTest& test, const TGlwHead& head);
// The determinations of a type-2 test with m > 1 and their means.
TGlwTable GlwDeterminations(const TGlwStoredTest& test);

// The page and export title of a test: "Mittelwert-t-Test ", "Differenzen-Methode "
// or "Orthogonalregression ".
std::string GlwTestKindTitle(const TGlwStoredTest& test);

// The stored results as named data (equivalence_json.cpp).
TJson EquivalenceJson(const TSectionFile& list, const std::string& fileName);
// What its pages conclude, in one line, from that JSON (the overview).
std::string EquivalenceVerdictLine(const TJson& doc);
// The pages (equivalence_report.cpp) and the export (equivalence_io.cpp).
TPageList EquivalencePages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context);
void ExportEquivalence(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

// Stored texts read back as numbers; a text that is no number counts as 0.
bool GlwGreater(const std::string& value, const std::string& critical);

}
