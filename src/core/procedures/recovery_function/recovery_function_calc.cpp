/*
 * Evaluates a ".wff" file. ReadInput gathers the levels, unit, decision, copied calibration
 * numbers and the first N data rows into a TRecoveryInput. ComputeFile runs
 * ComputeRecoveryFunction on it and writes [DATANUM], [RESNUM] and [RESULTS] back into the same
 * list. kRecoveryFunctionEvaluation bundles ComputeFile with the page and export functions.
 */
#include "procedures/recovery_function/recovery_function_calc.h"

#include "base/bounds.h"
#include "base/common_head.h"
#include "base/section_file.h"
#include "base/value_text.h"
#include "procedures/derived_source.h"
#include "procedures/procedure_head.h"
#include "procedures/recovery_function/recovery_function_layout.h"
#include "procedures/recovery_function/recovery_function_stored.h"

#include <algorithm>

namespace zam {

namespace {
    TRecoveryInput ReadInput(const TSectionFile& list)
    {
        TRecoveryInput in;
        int h = list.FindSection("[HEAD]").index;
        in.pF = HeadNumber(list, wff::head::kPF);
        in.pt = HeadNumber(list, wff::head::kPt);
        in.xUnit = SplitNameUnit(list.GetLine(h, head::kParameter)).unit;
        in.decision = list.GetLine(list.FindSection("[RESULTS]").index, derived::results::kDecision);
        int rn = list.FindSection("[RESNUM]").index;
        // The calibration numbers are taken by position from the first array-size entries of
        // [RESNUM].
        for (std::size_t i = 0; i < in.calibration.size(); ++i)
            in.calibration[i] = list.GetCodedReal(rn, static_cast<int>(i));
        // The point count is the calibration's N, rounded and clamped to 0..kMaxRows.
        auto points = static_cast<std::size_t>(
            ClampInt(RoundClamped(in.calibration[wff::resnum::kN]), 0, wff::kMaxRows));

        // The columns are zero-filled, so missing cells read as 0.
        std::vector<double> columns[3];
        for (auto& c : columns)
            c.assign(wff::kMaxRows, 0.0);
        TSectionRef data = list.FindSection("[DATA]");
        for (int j = 0; j < data.count; ++j) {
            TCellNumber c = list.GetCellNumber(data.index, j);
            int row = c.cell.row, col = c.cell.col;
            // Cells outside rows 1..kMaxRows or columns 1..3 are ignored.
            if (row < 1 || row > wff::kMaxRows || col < 1 || col > 3)
                continue;
            columns[col - 1][static_cast<std::size_t>(row - 1)] = c.number.Valid() ? c.number.value : 0.0;
            if (col == 3)
                in.df = std::max(in.df, c.number.status);
        }
        // Only the first N rows are kept; data in later rows is dropped.
        auto end = static_cast<std::ptrdiff_t>(points);
        in.xc.assign(columns[0].begin(), columns[0].begin() + end);
        in.yc.assign(columns[1].begin(), columns[1].begin() + end);
        in.yf.assign(columns[2].begin(), columns[2].begin() + end);
        return in;
    }

    // Reads the input, computes and writes [DATANUM], [RESNUM] and [RESULTS].
    TComputed ComputeFile(TSectionFile& list, const std::string&)
    {
        TRecoveryInput input = ReadInput(list);
        TRecoveryResult r = ComputeRecoveryFunction(input);
        WriteRealSection(list, "[DATANUM]", r.datanum);
        WriteRealSection(list, "[RESNUM]", r.resnum);
        WriteDerivedResults(list, r.results);
        // Always reports the file as changed.
        return TComputed::Changed;
    }
}

const TEvaluationFunctions kRecoveryFunctionEvaluation { wff::kFile.ioOutputLine, ComputeFile,
    RecoveryFunctionPages, ExportRecoveryFunction };

}
