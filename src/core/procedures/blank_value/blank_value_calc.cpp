#include "procedures/blank_value/blank_value_calc.h"

#include "base/bounds.h"
#include "base/common_head.h"
#include "base/section_file.h"
#include "base/value_text.h"
#include "procedures/blank_value/blank_value_layout.h"
#include "procedures/blank_value/blank_value_stored.h"
#include "procedures/derived_source.h"
#include "procedures/procedure_head.h"

#include <algorithm>

namespace zam {

namespace {
    TBlankValueInput ReadInput(const TSectionFile& list)
    {
        TBlankValueInput in;
        int h = list.FindSection("[HEAD]").index;
        in.p = HeadNumber(list, blw::head::kP);
        in.m = HeadNumber(list, blw::head::kM);
        in.k = HeadNumber(list, blw::head::kK);
        in.xUnit = SplitNameUnit(list.GetLine(h, head::kParameter)).unit;
        in.yUnit = SplitNameUnit(list.GetLine(h, head::kMeasured)).unit;
        in.decision = list.GetLine(list.FindSection("[RESULTS]").index, derived::results::kDecision);
        int rn = list.FindSection("[RESNUM]").index;
        for (std::size_t i = 0; i < in.calibration.size(); ++i)
            in.calibration[i] = list.GetCodedReal(rn, static_cast<int>(i));
        auto points = static_cast<std::size_t>(
            ClampInt(RoundClamped(in.calibration[blw::resnum::kN]), 0, blw::kMaxRows));

        std::vector<double> xc(blw::kMaxRows, 0.0), yc(blw::kMaxRows, 0.0), blanks(blw::kMaxRows, 0.0);
        int n = 0;
        TSectionRef data = list.FindSection("[DATA]");
        for (int j = 0; j < data.count; ++j) {
            TCellNumber c = list.GetCellNumber(data.index, j);
            int row = c.cell.row;
            if (row < 1 || row > blw::kMaxRows || c.cell.col < 1 || c.cell.col > 3)
                continue;
            double v = c.number.Valid() ? c.number.value : 0.0;
            auto at = static_cast<std::size_t>(row - 1);
            if (c.cell.col == 1)
                xc[at] = v;
            else if (c.cell.col == 2)
                yc[at] = v;
            else {
                blanks[at] = v;
                n = std::max(n, row);
                in.db = std::max(in.db, c.number.status);
            }
        }
        in.xc.assign(xc.begin(), xc.begin() + static_cast<std::ptrdiff_t>(points));
        in.yc.assign(yc.begin(), yc.begin() + static_cast<std::ptrdiff_t>(points));
        in.blanks.assign(blanks.begin(), blanks.begin() + n);
        return in;
    }

    // Reads the input, computes and writes [DATANUM], [RESNUM] and [RESULTS].
    TComputed ComputeFile(TSectionFile& list, const std::string&)
    {
        TBlankValueInput input = ReadInput(list);
        TBlankValueResult r = ComputeBlankValue(input);
        int datanum = FreshSection(list, "[DATANUM]");
        for (std::size_t i = 0; i < input.xc.size(); ++i) {
            list.AddCodedReal(datanum, input.xc[i]);
            list.AddCodedReal(datanum, input.yc[i]);
        }
        for (double v : input.blanks)
            list.AddCodedReal(datanum, v);
        WriteRealSection(list, "[RESNUM]", r.resnum);
        WriteDerivedResults(list, r.results);
        return TComputed::Changed;
    }
}

const TEvaluationFunctions kBlankValueEvaluation { blw::kFile.ioOutputLine, ComputeFile, BlankValuePages,
    ExportBlankValue };

}
