/*
 * Runs a standard addition evaluation on a loaded section file. ReadStAddInput gathers the two
 * probabilities, the units and the x/y data from [HEAD] and [DATA]. Compute passes that input to
 * ComputeStandardAddition, writes [DATANUM], [RESNUM] and [RESULTS] back into the same list, and
 * saves the file. The layout it writes is the one described in standard_addition_layout.h.
 */
#include "procedures/standard_addition_calc.h"

#include "base/common_head.h"
#include "base/section_file.h"
#include "base/value_text.h"

#include <algorithm>
#include <cmath>

namespace zam {

TStAddInput ReadStAddInput(const TSList& list)
{
    TStAddInput in;
    int h = list.FindSection("[HEAD]").index;
    // A missing or unreadable head number counts as 0.
    auto value = [&](int line) {
        TParsedNumber num = list.GetNumber(h, line);
        return num.Valid() ? num.value : 0.0;
    };
    in.pF = value(sad::head::kPF);
    in.pt = value(sad::head::kPt);
    in.xUnit = SplitNameUnit(list.GetLine(h, head::kParameter)).unit;
    in.yUnit = SplitNameUnit(list.GetLine(h, head::kMeasured)).unit;
    // Both vectors start with 60 zeros, so cells can arrive in any order. They are cut back to the
    // highest row seen. With cells in rows 1, 2 and 5, n is 5, and rows 3 and 4 stay 0.
    in.x.assign(sad::kMaxRows, 0.0);
    in.y.assign(sad::kMaxRows, 0.0);
    int n = 0;
    TSectionRef data = list.FindSection("[DATA]");
    for (int j = 0; j < data.count; ++j) {
        TCellNumber c = list.GetCellNumber(data.index, j);
        int row = c.cell.row;
        int col = c.cell.col;
        if (row < 1 || row > sad::kMaxRows || (col != 1 && col != 2))
            continue;
        // An invalid or non-finite cell counts as 0.
        double v = c.number.Valid() && std::isfinite(c.number.value) ? c.number.value : 0.0;
        auto at = static_cast<std::size_t>(row - 1);
        if (col == 1) {
            in.x[at] = v;
            // The largest status over each column is kept and is later written to [RESNUM] as dx
            // or dy.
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

void WriteStAddSections(TSList& list, const TStAddInput& input, const TStAddResult& r)
{
    auto fresh = [&](const char* name) { return FreshSection(list, name); };
    int dn = fresh("[DATANUM]");
    for (int i = 0; i < r.n; ++i) {
        auto at = static_cast<std::size_t>(i);
        list.AddCodedReal(dn, input.x[at]);
        list.AddCodedReal(dn, input.y[at]);
        // A row with no residual gets 0.
        list.AddCodedReal(dn, at < r.linear.residuals.size() ? r.linear.residuals[at] : 0.0);
    }
    const LinearFit& l = r.linear.fit;
    // In the order of the [RESNUM] positions.
    const double resnum[sad::resnum::kCount] = { static_cast<double>(input.dx), static_cast<double>(input.dy),
        l.n, l.xMin, l.xMax, l.xMean, l.yMean, l.a, l.b, l.sy, l.sx0, l.vx0, l.Qxx, r.xA, r.deltaXA, r.t };
    int rn = fresh("[RESNUM]");
    for (double v : resnum)
        list.AddCodedReal(rn, std::isfinite(v) ? v : 0.0);
    int res = fresh("[RESULTS]");
    for (const auto& line : r.results)
        list.AddLine(res, line);
}

bool TSAdCalc::Compute()
{
    // Without a list, nothing is read or written.
    if (list_ == nullptr)
        return false;
    TStAddInput input = ReadStAddInput(*list_);
    WriteStAddSections(*list_, input, ComputeStandardAddition(input));
    // The result of saving is the result of Compute.
    return list_->SaveFile(fileName_, 1);
}

}
