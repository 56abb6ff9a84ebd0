/*
 * Reads a calibration's input from its [HEAD] and [DATA] sections, computes it, and writes the
 * results back as [DATANUM], [RESNUM], [OUTLIERS] and [RESULTS] before saving; TKalCalc::Compute
 * runs these steps in that order. The positions written here are the ones the report and plot code
 * read back, such as four reals per point in [DATANUM] and the linear and second-degree xp at
 * [RESNUM] 37 and 39.
 */
#include "procedures/calibration_calc.h"

#include "base/common_head.h"
#include "base/section_file.h"
#include "base/value_text.h"
#include "procedures/calibration_layout.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // NaN and infinite results are written as 0, so every coded real holds a finite number.
    double Finite(double v) { return std::isfinite(v) ? v : 0.0; }
}

TCalibrationInput ReadCalibrationInput(const TSList& list)
{
    TCalibrationInput in;
    int h = list.FindSection("[HEAD]").index;
    auto value = [&](int line) {
        TParsedNumber num = list.GetNumber(h, line);
        return num.Valid() ? num.value : 0.0;
    };
    in.p = value(kal::head::kP);
    in.k = value(kal::head::kK);
    in.m = value(kal::head::kM);
    in.p2 = value(kal::head::kP2);
    in.p3 = value(kal::head::kP3);
    in.xUnit = SplitNameUnit(list.GetLine(h, head::kParameter)).unit;
    in.yUnit = SplitNameUnit(list.GetLine(h, head::kMeasured)).unit;

    // Cells may come in any order and with gaps. The vectors therefore start as kMaxRows zeros,
    // are filled by row and are then cut to the highest row seen: with cells in rows 1, 2 and 5, n
    // is 5 and rows 3 and 4 stay 0.
    in.x.assign(kal::kMaxRows, 0.0);
    in.y.assign(kal::kMaxRows, 0.0);
    int n = 0;
    TSectionRef data = list.FindSection("[DATA]");
    for (int j = 0; j < data.count; ++j) {
        TCellNumber c = list.GetCellNumber(data.index, j);
        int row = c.cell.row;
        int col = c.cell.col;
        // Only rows 1 to kMaxRows in column 1 (x) or 2 (y) count.
        if (row < 1 || row > kal::kMaxRows || (col != 1 && col != 2))
            continue;
        double v = c.number.Valid() ? c.number.value : 0.0;
        auto at = static_cast<std::size_t>(row - 1);
        if (col == 1) {
            in.x[at] = v;
            // dx and dy keep the largest number status of their column; they go first into
            // [RESNUM], and the report uses dy for its decimals.
            in.dx = std::max(in.dx, c.number.status);
        } else {
            in.y[at] = v;
            in.dy = std::max(in.dy, c.number.status);
        }
        n = std::max(n, row);
    }
    in.x.resize(static_cast<std::size_t>(n));
    in.y.resize(static_cast<std::size_t>(n));
    return in;
}

void WriteCalibrationSections(TSList& list, const TCalibrationInput& input, const TCalibrationResult& r)
{
    auto fresh = [&](const char* name) { return FreshSection(list, name); };
    int datanum = fresh("[DATANUM]");
    // Each point gets four reals (x, y, linear residual, quadratic residual), so the report finds
    // point k's y at 4(k-1)+1.
    for (int i = 0; i < r.n; ++i) {
        auto at = static_cast<std::size_t>(i);
        list.AddCodedReal(datanum, input.x[at]);
        list.AddCodedReal(datanum, input.y[at]);
        list.AddCodedReal(datanum, Finite(r.linearFit.residuals[at]));
        list.AddCodedReal(datanum, Finite(r.quadraticFit.residuals[at]));
    }
    const LinearFit& l = r.linearFit.fit;
    const QuadraticFit& q = r.quadraticFit.fit;
    const TCalibrationLimits& ll = r.linLimits;
    const TCalibrationLimits& ql = r.quadLimits;
    // In the order of the [RESNUM] positions.
    const double resnum[kal::resnum::kCount] = { static_cast<double>(input.dx), static_cast<double>(input.dy),
        l.n, l.xMin, l.xMax, l.xMean, l.yMean, l.a, l.b, l.sy, l.sx0, l.vx0, l.Qxx, l.Qxy, ll.t1, ll.t2,
        ll.yk, ll.xNG, ll.xEG, q.a, q.b, q.c, q.sy, q.sx0, q.vx0, q.Qxx, q.Qxy, q.Qx3, q.Qx4, q.Qx2y, q.Sx2,
        ql.t1, ql.t2, ql.yk, ql.xNG, ql.xEG, ll.yp, ll.xp, ql.yp, ql.xp, ll.tq, ql.tq };
    int rn = fresh("[RESNUM]");
    for (double v : resnum)
        list.AddCodedReal(rn, Finite(v));
    int out = fresh("[OUTLIERS]");
    list.AddLine(out, r.linearFit.mask);
    list.AddLine(out, r.quadraticFit.mask);
    int res = fresh("[RESULTS]");
    for (const auto& line : r.results)
        list.AddLine(res, line);
}

bool TKalCalc::Compute()
{
    if (list_ == nullptr)
        return false;
    TCalibrationInput input = ReadCalibrationInput(*list_);
    WriteCalibrationSections(*list_, input, ComputeCalibration(input));
    return list_->SaveFile(fileName_, 1);
}

}
