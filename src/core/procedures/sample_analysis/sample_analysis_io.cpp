/*
 * Writes an evaluated sample analysis into two export blocks, reading everything through
 * ReadStoredSampleAnalysis so the export matches the pages. Block 1 receives the head: title, file
 * and calibration name, the method, x and y lines with units, the three legends and the
 * calibration equation. Block 2 receives the result table from TSampleAnalysisStored::Table, with
 * its header blocks, captions and one row a sample.
 */
#include "output/export_anchor.h"
#include "procedures/sample_analysis/sample_analysis_calc.h"
#include "procedures/sample_analysis/sample_analysis_layout.h"
#include "procedures/sample_analysis/sample_analysis_stored.h"

namespace zam {

void ExportSampleAnalysis(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext&)
{
    TSampleAnalysisStored r = ReadStoredSampleAnalysis(file.list, file.fileName);
    TExportAnchor head = blocks.At(1);
    head.Put(0, 0, r.head.title);
    head.Put(1, 0, "Proben-Analyse");
    head.Put(0, 1, "Datei");
    head.Put(1, 1, r.head.fileName);
    head.Put(2, 1, "[" + r.page.calibrationName + "]");
    const char* labels[] = { "Methode", "Parameter (x)", "Messwert (y)" };
    const std::string names[] = { r.head.method, r.head.xName, r.head.yName };
    const std::string units[] = { "", r.head.xUnit, r.head.yUnit };
    std::vector<std::string> legends = r.Legends();
    for (int i = 0; i < 3; ++i) {
        auto at = static_cast<std::size_t>(i);
        head.Put(0, i + 2, labels[i]);
        head.Put(1, i + 2, names[at]);
        head.Put(2, i + 2, units[at]);
        // Legends yields three texts, one beside each of the method, x and y lines, in column 9.
        head.Put(9, i + 2, legends[at]);
    }
    head.Put(0, 5, "Kalibrierfunktion");
    head.Put(1, 5, r.equation);

    TExportAnchor data = blocks.At(2);
    TSampleTable t = r.Table();
    for (const auto& b : t.blocks) {
        // Block columns are 1-based and export columns 0-based, hence the minus one; name goes in
        // row 0 and unit in row 1.
        data.Put(b.first - 1, 0, b.upper);
        data.Put(b.first - 1, 1, b.lower);
    }
    for (int c = 0; c < t.columns; ++c)
        data.Put(c, 2, t.captions[static_cast<std::size_t>(c)]);
    // Captions fill row 2, so sample i lands in row i + 3.
    for (std::size_t i = 0; i < t.rows.size(); ++i)
        for (int c = 0; c < t.columns; ++c)
            data.Put(c, static_cast<int>(i) + 3, t.rows[i][static_cast<std::size_t>(c)]);
}

}
