/*
 * Reads a recovery function file into a TRecoveryStored and gives per-degree access to its stored
 * texts and coded numbers. The F test decision and the recovery rate are built on that access.
 * ReadStoredRecovery must run first, since Block, Function, FText and Exceeds all read the results
 * it loads.
 */
#include "procedures/recovery_function/recovery_function_stored.h"

#include "base/bounds.h"
#include "base/common_head.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "output/evaluation_context.h"
#include "procedures/derived_pages.h"
#include "procedures/derived_source.h"
#include "procedures/recovery_function/recovery_function_layout.h"

namespace zam {

const std::string& TRecoveryStored::Block(int degree, int offset) const
{
    return R((degree == 1 ? wff::results::kLinear : wff::results::kQuadratic) + offset);
}

double TRecoveryStored::Function(int degree, int offset) const
{
    // Degree 1 reads [RESNUM] from 14 onward and degree 2 from 19, plus a wff::fn offset.
    return Num((degree == 1 ? wff::resnum::kLinRecovery : wff::resnum::kQuadRecovery) + offset);
}

std::string TRecoveryStored::FText(int degree) const
{
    std::string text = Block(degree, wff::block::kF);
    // For example, "= 3.25 " becomes "3.25".
    std::erase(text, '=');
    return Trim(text);
}

bool TRecoveryStored::Exceeds(int degree) const
{
    std::string text = FText(degree);
    // A text holding '>' stands for a value too large to show and is counted as 1E10.
    double F = text.find('>') != std::string::npos ? wff::kShownLargeF : ParseReal(text);
    return F > ParseReal(Block(degree, wff::block::kFcrit));
}

double RecoveryRate(double a, double b, double xc, double zero)
{
    // 100·(b + a/xc); for example, a = 0.2, b = 0.95 and xc = 10 give 97. At or below the zero
    // threshold, b + a·xc is used instead, so xc = 0 gives 95.
    return xc <= zero ? (b + a * xc) * 100 : (b + a / xc) * 100;
}

TRecoveryStored ReadStoredRecovery(
    const TSectionFile& list, const std::string& fileName, const TEvaluationContext& context)
{
    namespace rn = wff::resnum;
    namespace dn = wff::datanum;
    TRecoveryStored r;
    r.head = ReadStoredHead(list, fileName, 30);
    r.page = DerivedPageHead(r.head, "Wiederfindungsfunktion ", wff::head::kCalibration);
    // The probabilities as the evaluation limited them.
    r.pFText = FormatFixed(-4, ClampReal(99.9, 90, HeadNumber(list, wff::head::kPF)));
    r.ptText = FormatFixed(-4, ClampReal(99.9, 90, HeadNumber(list, wff::head::kPt)));
    r.linearOnly = context.linearOnly;

    r.ReadResults(list, wff::results::kCount, rn::kCount);
    r.indicator = DecisionNumber(r.results[derived::results::kDecision]);
    r.dx = StoredDecimals(r.Num(rn::kDx));
    r.dy = StoredDecimals(r.Num(rn::kDy));
    r.df = StoredDecimals(r.Num(rn::kDf));
    // Held between 0 and 60, so the point loop below stays within the grid's row limit.
    r.n = ClampInt(RoundClamped(r.Num(rn::kN)), 0, wff::kMaxRows);
    int dnum = list.FindSection("[DATANUM]").index;
    for (int i = 0; i < r.n; ++i) {
        // Point i's five reals sit at i·5 + k; for example, yf of point 2 is at 12.
        auto at = [&](int k) { return list.GetCodedReal(dnum, i * dn::kStride + k); };
        r.xc.push_back(at(dn::kXc));
        r.yc.push_back(at(dn::kYc));
        r.yf.push_back(at(dn::kYf));
        r.xf.push_back(at(dn::kXf));
        r.xf2.push_back(at(dn::kXf2));
    }
    return r;
}

}
