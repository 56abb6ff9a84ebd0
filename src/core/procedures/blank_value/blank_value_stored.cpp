/*
 * Reads a stored blank value file back into TBlankValueStored for the report, export, JSON and
 * plot. p, m and k are limited the same way ComputeBlankValue limits them, while their texts stay
 * as the header holds them. The result texts and figures, the decimals, the decision, the
 * calibration points and the blanks come from [RESULTS], [RESNUM] and [DATANUM].
 */
#include "procedures/blank_value/blank_value_stored.h"

#include "base/bounds.h"
#include "base/common_head.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "output/evaluation_context.h"
#include "procedures/blank_value/blank_value_layout.h"
#include "procedures/calibration/calibration_stored.h"
#include "procedures/derived_pages.h"
#include "procedures/derived_source.h"

namespace zam {

std::string TBlankValueStored::ProbabilityText() const { return "p=" + pText + "%, m=" + mText; }

// Example: k 4 gives a maximum error of 25 %.
std::string TBlankValueStored::MaxErrorText() const { return FormatFixed(-2, 100 / k); }

std::string TBlankValueStored::ErrorText() const { return "max. Fehler=" + MaxErrorText() + "%, k=" + kText; }

const char* TBlankValueStored::SecondDegreeMessage() const { return kal::text::kSecondDegreeUnusable; }

TBlankValueStored ReadStoredBlankValue(
    const TSectionFile& list, const std::string& fileName, const TEvaluationContext& context)
{
    namespace rn = blw::resnum;
    TBlankValueStored r;
    int h = list.FindSection("[HEAD]").index;
    r.head = ReadStoredHead(list, fileName, 30);
    r.page = DerivedPageHead(r.head, "Blindwertmethode ", blw::head::kCalibration);
    // the numbers as the evaluation limited them, the texts as the header holds them
    r.p = ClampReal(99.9, 90, HeadNumber(list, blw::head::kP));
    r.m = MaxReal(1, HeadNumber(list, blw::head::kM));
    r.k = ClampReal(500, 2, HeadNumber(list, blw::head::kK));
    r.pText = Trim(list.GetLine(h, blw::head::kP));
    r.mText = Trim(list.GetLine(h, blw::head::kM));
    r.kText = Trim(list.GetLine(h, blw::head::kK));
    // The second degree is shown unless the context asks for the linear calibration only.
    r.showSecondDegree = !context.linearOnly;

    r.ReadResults(list, blw::results::kCount, rn::kCount);
    r.decision = r.results[derived::results::kDecision];
    r.indicator = DecisionNumber(r.decision);
    r.dx = StoredDecimals(r.Num(rn::kDx));
    r.dy = StoredDecimals(r.Num(rn::kDy));
    r.db = StoredDecimals(r.Num(rn::kDb));

    // The counts are rounded and kept within 0 to kMaxRows, so an odd figure cannot ask for more
    // rows than the entry form holds.
    int points = ClampInt(RoundClamped(r.Num(rn::kN)), 0, blw::kMaxRows);
    int blanks = ClampInt(RoundClamped(r.Num(rn::kBlankCount)), 0, blw::kMaxRows);
    // [DATANUM] holds x, y pairs for the points, followed by the blanks. Example: 5 points fill
    // positions 0 to 9, and the blanks start at 10.
    int dn = list.FindSection("[DATANUM]").index;
    for (int i = 0; i < points; ++i) {
        r.xc.push_back(list.GetCodedReal(dn, 2 * i));
        r.yc.push_back(list.GetCodedReal(dn, 2 * i + 1));
    }
    for (int i = 0; i < blanks; ++i)
        r.blanks.push_back(list.GetCodedReal(dn, 2 * points + i));
    return r;
}

}
