/*
 * Evaluates a measurement uncertainty file. ReadInput groups the [DATA] cells into components,
 * ComputeUncertainty reduces them to one u each plus a combined and an expanded value, and
 * ComputeFile writes these into the [RESULTS] section. kUncertaintyEvaluation bundles this
 * computation with the output line, the page builder and the export, which later read what was
 * stored.
 */
#include "procedures/uncertainty/uncertainty_calc.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "procedures/uncertainty/uncertainty_layout.h"
#include "procedures/uncertainty/uncertainty_stored.h"

namespace zam {

namespace {
    TUncertaintyInput ReadInput(const TSectionFile& list)
    {
        TUncertaintyInput in;
        TUncertaintyComponent current;
        TSectionRef data = list.FindSection("[DATA]");
        for (int j = 0; j < data.count; ++j) {
            TCellLine c = list.GetCell(data.index, j);
            if (c.row < 0 || c.col < 0)
                continue;
            in.lastRow = c.row;
            // The text in row 1 opens the first component without closing one. A text in row 5
            // closes the running component with resultRow 4, the row above it, and starts a new
            // one.
            if (c.col == mun::data::kText) {
                // a text below the first row starts the next component
                if (c.row >= 2) {
                    current.resultRow = c.row - 1;
                    in.components.push_back(std::move(current));
                }
                current = TUncertaintyComponent { Trim(c.text), 0, {} };
                continue;
            }
            // Every number in a values cell joins the component opened by the last text seen.
            for (double v : SplitValueList(c.text))
                current.values.push_back(v);
        }
        // Without any data cell, lastRow stays 0 and no component is added, so the input is empty.
        if (in.lastRow > 0) {
            current.resultRow = in.lastRow;
            in.components.push_back(std::move(current));
        }
        return in;
    }

    // Reads the input, computes and writes [RESULTS]: each u above 0 in its component's row, then the
    // combined and the expanded uncertainty two and three rows below the last data row.
    TComputed ComputeFile(TSectionFile& list, const std::string&)
    {
        TUncertaintyInput input = ReadInput(list);
        TUncertaintyResult r = ComputeUncertainty(input);
        namespace rs = mun::results;
        int res = FreshSection(list, "[RESULTS]");
        // Both bounds are checked, and a u of 0 (a component without values) leaves its row
        // without a value cell.
        for (std::size_t k = 0; k < input.components.size() && k < r.u.size(); ++k)
            if (r.u[k] > 0)
                list.AddCell(res, input.components[k].resultRow, FormatFixed(2, r.u[k]), rs::kValue);
        // With the last data cell in row 12, the combined line goes to row 14 and the expanded
        // line to row 15.
        int combined = input.lastRow + rs::kCombinedOffset;
        int expanded = input.lastRow + rs::kExpandedOffset;
        list.AddCell(res, combined, mun::text::kCombined, rs::kText);
        list.AddCell(res, combined, FormatFixed(2, r.combined), rs::kValue);
        list.AddCell(res, expanded, mun::text::kExpanded, rs::kText);
        list.AddCell(res, expanded, FormatFixed(2, r.expanded), rs::kValue);
        // Changed is returned on every call, even when the data held no components.
        return TComputed::Changed;
    }
}

const TEvaluationFunctions kUncertaintyEvaluation { mun::kFile.ioOutputLine, ComputeFile, UncertaintyPages,
    ExportUncertainty };

}
