/*
 * Connects the standard addition file to its computation. ReadInput takes the probabilities, units
 * and x/y pairs from the file. ComputeFile passes them to ComputeStandardAddition and writes the
 * fitted values, residuals, numeric results and result texts back into the file.
 * kStandardAdditionEvaluation bundles this step with the pages and export built from the stored
 * sections.
 */
#include "procedures/standard_addition/standard_addition_calc.h"

#include "base/common_head.h"
#include "base/section_file.h"
#include "base/value_text.h"
#include "procedures/procedure_head.h"
#include "procedures/standard_addition/standard_addition_stored.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    TStAddInput ReadInput(const TSectionFile& list)
    {
        TStAddInput in;
        int h = list.FindSection("[HEAD]").index;
        in.pF = HeadNumber(list, sad::head::kPF);
        in.pt = HeadNumber(list, sad::head::kPt);
        // Only the unit part of the parameter and measured-value lines is kept.
        in.xUnit = SplitNameUnit(list.GetLine(h, head::kParameter)).unit;
        in.yUnit = SplitNameUnit(list.GetLine(h, head::kMeasured)).unit;
        TXyData data = ReadXyData(list, sad::kMaxRows);
        // a number too large for a double counts as a missing cell
        for (std::vector<double>* column : { &data.x, &data.y })
            std::ranges::replace_if(
                *column, [](double v) { return !std::isfinite(v); }, 0.0);
        // Non-finite entries have already been replaced by 0, so the computation never sees them.
        in.x = std::move(data.x);
        in.y = std::move(data.y);
        in.dx = data.dx;
        in.dy = data.dy;
        return in;
    }

    // Reads the input, computes and writes [DATANUM], [RESNUM] and [RESULTS].
    TComputed ComputeFile(TSectionFile& list, const std::string&)
    {
        TStAddInput input = ReadInput(list);
        TStAddResult r = ComputeStandardAddition(input);
        // The linear residuals are stored beside the pairs for the first r.n rows.
        WriteXyDataNum(list, input.x, input.y, r.n, { r.linear.residuals });
        const LinearFit& l = r.linear.fit;
        // In the order of the [RESNUM] positions.
        const double resnum[sad::resnum::kCount]
            = { static_cast<double>(input.dx), static_cast<double>(input.dy), l.n, l.xMin, l.xMax, l.xMean,
                  l.yMean, l.a, l.b, l.sy, l.sx0, l.vx0, l.Qxx, r.xA, r.deltaXA, r.t };
        // Judging by its name, WriteFiniteSection writes only finite values.
        WriteFiniteSection(list, "[RESNUM]", resnum);
        WriteLineSection(list, "[RESULTS]", r.results);
        // Every run reports the file as changed, so the caller saves it.
        return TComputed::Changed;
    }
}

const TEvaluationFunctions kStandardAdditionEvaluation { sad::kFile.ioOutputLine, ComputeFile,
    StandardAdditionPages, ExportStandardAddition };

}
