/*
 * Recomputes the stored equivalence tests of a loaded section file and hands that step to the
 * evaluation framework. ComputeEquivalenceTests reads the four significance levels from [HEAD]
 * once, then walks the test letters: where both the test and its data section exist, the stored
 * entry is recomputed through ComputeEquivalenceTest and the test section is rewritten as entry
 * lines followed by result lines, while a section whose partner is missing is emptied. ComputeFile
 * turns that outcome into TComputed, and EquivalencePlotVariant builds the plot variant from the
 * labels of type-2 tests.
 */
#include "procedures/equivalence/equivalence_calc.h"

#include "base/section_file.h"
#include "procedures/equivalence/equivalence_compute.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/equivalence/equivalence_stored.h"
#include "procedures/procedure_head.h"

#include <algorithm>

namespace zam {

namespace {
    // GlwLevels keeps each parsed level within 90 to 99.9 and uses a default for text that is no
    // number.
    TGlwLevels LevelsOf(const TSectionFile& list)
    {
        std::vector<std::string> h = SectionLines(list, "[HEAD]", glw::head::kLines);
        namespace hd = glw::head;
        return GlwLevels(h[hd::kPF], h[hd::kPG], h[hd::kPT], h[hd::kPChi]);
    }

    // The entry lines as stored (the row count as evaluated), then the results.
    std::vector<std::string> TestLines(const TGlwStoredTest& test, const TGlwTestResult& result)
    {
        int nLine = glw::test::NLine(test.type);
        std::vector<std::string> lines;
        for (int i = 0; i < nLine; ++i)
            lines.push_back(test.Line(i));
        lines.push_back(std::to_string(test.n));
        // The result lines follow the count line; a type-1 test with fewer rows than kMinRowsType1
        // gets no result lines at all.
        lines.insert(lines.end(), result.lines.begin(), result.lines.end());
        return lines;
    }
}

bool ComputeEquivalenceTests(TSectionFile& list)
{
    TGlwLevels levels = LevelsOf(list);
    bool changed = false;
    for (int i = 0; i < glw::kMaxTests; ++i) {
        char letter = glw::Letter(i);
        TSectionRef ts = list.FindSection(glw::TestSection(letter));
        TSectionRef ds = list.FindSection(glw::TestDataSection(letter));
        // An index of 0 means the section is absent, so a letter with neither section is an unused
        // test slot.
        if (ts.index == 0 && ds.index == 0)
            continue;
        if (ts.index == 0 || ds.index == 0) {
            int orphan = ts.index != 0 ? ts.index : ds.index;
            // Only an orphan that still held lines counts as a change, so clearing one that is
            // already empty leaves the file unchanged.
            changed = changed || list.LineCount(orphan) > 0;
            list.ClearSection(orphan);
            continue;
        }
        TGlwStoredTest test = ReadGlwTest(list, letter);
        if (test.type == 0)
            continue; // a section that names no type is left as it is
        TGlwTestResult result = ComputeEquivalenceTest(GlwTestInput(test), levels);
        list.AssignSection(ts.index, TestLines(test, result));
        // Set for every recomputed test even when its results are as before, so a file with any
        // complete typed test is reported Changed.
        changed = true;
    }
    return changed;
}

namespace {
    TComputed ComputeFile(TSectionFile& list, const std::string&)
    {
        return ComputeEquivalenceTests(list) ? TComputed::Changed : TComputed::Unchanged;
    }
}

const TEvaluationFunctions kEquivalenceEvaluation { glw::kFile.ioOutputLine, ComputeFile, EquivalencePages,
    ExportEquivalence };

std::string EquivalencePlotVariant(const TSectionFile& list)
{
    std::string variant;
    bool first = true;
    for (const auto& test : ReadGlwTests(list)) {
        if (test.type != 2)
            continue;
        std::string label = test.Label();
        // '^' separates the labels in the variant, so one inside a label becomes a blank: labels
        // "A" and "B^2" give "A^B 2".
        std::replace(label.begin(), label.end(), '^', ' ');
        variant += (first ? "" : "^") + label;
        first = false;
    }
    return variant;
}

}
