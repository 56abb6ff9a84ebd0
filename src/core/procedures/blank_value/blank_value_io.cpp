/*
 * Writes a stored blank value file into an exchange table in five blocks. These are the header
 * with the calibration name, the blank statistics, the limits of the linear calibration, those of
 * the second degree when the context shows it, and the data table. The file is read once through
 * ReadStoredBlankValue, so the export shows the texts the evaluation stored.
 */
#include "base/number_text.h"
#include "base/text_utils.h"
#include "output/export_anchor.h"
#include "procedures/blank_value/blank_value_calc.h"
#include "procedures/blank_value/blank_value_layout.h"
#include "procedures/blank_value/blank_value_stored.h"
#include "procedures/calibration/calibration_stored.h"
#include "procedures/derived_source.h"

#include <algorithm>

namespace zam {

namespace {
    void ExportLimits(TExportAnchor& a, const TBlankValueStored& r, int degree)
    {
        a.Put(0, 0, degree == 1 ? "AUS LINEARER KALIBRIERUNG" : "AUS KALIBRIERUNG 2. GRADES");
        // An unusable second degree gets its message in place of the limits.
        if (degree == 2 && !r.SecondDegreeUsable()) {
            a.Put(0, 1, r.SecondDegreeMessage());
            return;
        }
        a.Put(0, 1, "Kalibrierfunktion");
        a.Put(1, 1,
            r.R(degree == 1 ? derived::results::kLinearEquation : derived::results::kQuadraticEquation));
        // The (*) marks the function that the calibration's decision chose.
        if (r.indicator == degree)
            a.Put(2, 1, " (*)");
        // xNG, xEG and xBG lie on three consecutive result lines starting here.
        int first = degree == 1 ? blw::results::kLinXNG : blw::results::kQuadXNG;
        a.Put(0, 2, "Nachweisgrenze  xNG:");
        a.PutValue(1, 2, r.R(first));
        a.Put(3, 2, "p=" + r.pText + "%");
        a.Put(4, 2, "m=" + r.mText);
        a.Put(0, 3, "Erfassungsgrenze  xEG:");
        a.PutValue(1, 3, r.R(first + 1));
        a.Put(0, 4, "Bestimmungsgrenze xBG:");
        a.PutValue(1, 4, r.R(first + 2));
        a.Put(3, 4, "max. Fehler=");
        a.Put(4, 4, r.MaxErrorText() + "%");
        a.Put(5, 4, "k=" + r.kText);
    }
}

void ExportBlankValue(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context)
{
    namespace rl = blw::results;
    TBlankValueStored r = ReadStoredBlankValue(file.list, file.fileName, context);

    TExportAnchor head = blocks.At(1);
    ExportHead(head, r.head, "Blindwertmethode");
    head.Put(2, 1, "[" + r.page.calibrationName + "]");

    TExportAnchor stats = blocks.At(2);
    stats.Put(0, 0, "Mittelwert Leerwerte: ");
    stats.PutValue(1, 0, r.R(rl::kMean));
    stats.Put(3, 0, "  N");
    stats.Put(4, 0, r.R(rl::kBlankCount));
    stats.Put(0, 1, "Standardabw. Leerwerte: ");
    stats.PutValue(1, 1, r.R(rl::kSL));
    stats.Put(0, 2, "Kritischer Wert  yk:");
    stats.PutValue(1, 2, r.R(rl::kYk));
    stats.Put(3, 2, "p=" + r.pText + "%");
    stats.Put(4, 2, "m=" + r.mText);

    TExportAnchor lin = blocks.At(3);
    ExportLimits(lin, r, 1);
    if (r.showSecondDegree) {
        TExportAnchor quad = blocks.At(4);
        ExportLimits(quad, r, 2);
    }

    TExportAnchor data = blocks.At(5);
    const char* heads[] = { "Nr.", "xc", "yc", "yi(leer)" };
    for (int c = 0; c < 4; ++c)
        data.Put(c, 0, heads[c]);
    // Calibration points and blanks can differ in number. The table runs to the longer list and
    // leaves the missing cells empty. Example: 5 points and 8 blanks give 8 rows, and rows 6 to 8
    // carry only a blank.
    std::size_t rows = std::max(r.xc.size(), r.blanks.size());
    for (std::size_t i = 0; i < rows; ++i) {
        int row = static_cast<int>(i) + 1;
        data.Put(0, row, std::to_string(i + 1) + ".");
        if (i < r.xc.size()) {
            data.Put(1, row, FormatFixed(r.dx, r.xc[i]));
            data.Put(2, row, FormatFixed(r.dy, r.yc[i]));
        }
        if (i < r.blanks.size())
            data.Put(3, row, FormatFixed(r.db, r.blanks[i]));
    }
}

}
