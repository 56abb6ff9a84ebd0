/*
 * Writes a stored recovery function into four export blocks: the head into block 1, the linear
 * function into block 2, the second-degree function into block 3 only when ShowSecondDegree holds,
 * and the point table into block 4. The file is read once into a TRecoveryStored, and each helper
 * takes its values from that object.
 */
#include "base/number_text.h"
#include "base/text_utils.h"
#include "output/export_anchor.h"
#include "procedures/calibration/calibration_stored.h"
#include "procedures/derived_source.h"
#include "procedures/recovery_function/recovery_function_calc.h"
#include "procedures/recovery_function/recovery_function_layout.h"
#include "procedures/recovery_function/recovery_function_stored.h"
#include "stats/data_scale.h"

namespace zam {

namespace {
    namespace bl = wff::block;

    // Lays out one degree's function as a label/value grid, with columns 0 to 6 and rows 0 to 9,
    // at the anchor.
    void ExportFunction(TExportAnchor& e, const TRecoveryStored& r, int degree)
    {
        auto B = [&](int offset) { return r.Block(degree, offset); };
        e.Put(0, 0, degree == 1 ? "LINEARE KALIBRIERFUNKTION :" : "KALIBRIERFUNKTION 2. GRADES :");
        e.Put(1, 0,
            r.R(degree == 1 ? derived::results::kLinearEquation : derived::results::kQuadraticEquation));
        // The marker goes on the degree named by the stored decision indicator.
        if (r.indicator == degree)
            e.Put(2, 0, "  (*)");
        e.Put(0, 1, "Wiederfindungsfunktion");
        e.Put(0, 2, "  N");
        e.Put(1, 2, r.R(derived::results::kN));
        e.Put(3, 2, "Vertrauensbereiche");
        e.Put(4, 2, "(p=" + r.ptText + "%):");
        // The intercept appears twice: as a value in column 1 and as text in the confidence
        // interval part.
        e.Put(0, 3, GetField(kal::text::kLinearLabels, 1));
        e.PutValue(1, 3, B(bl::kA));
        e.Put(3, 3, "  a:");
        e.Put(4, 3, B(bl::kA));
        e.Put(5, 3, " +/- ");
        e.Put(6, 3, B(bl::kDeltaA));
        e.Put(0, 4, GetField(kal::text::kLinearLabels, 2));
        e.Put(1, 4, B(bl::kB));
        e.Put(4, 4, B(bl::kALow));
        e.Put(6, 4, B(bl::kAHigh));
        e.Put(0, 5, "Reststandardabw. (sy): ");
        e.PutValue(1, 5, B(bl::kSy));
        e.Put(3, 5, "  b:");
        e.Put(4, 5, B(bl::kB));
        e.Put(5, 5, " +/- ");
        e.Put(6, 5, B(bl::kDeltaB));
        e.Put(0, 6, "Verf.-Stdabw.(Kalibr.): ");
        e.PutValue(1, 6, B(bl::kS0));
        e.Put(4, 6, B(bl::kBLow));
        e.Put(6, 6, B(bl::kBHigh));
        e.Put(0, 7, "KONTROLLE DER ANALYSENPRÄZISION :");
        // Compares the F value with its critical value; the result chooses the verdict texts in
        // rows 8 and 9.
        bool above = r.Exceeds(degree);
        e.Put(0, 8, "Prüfwert (F-Wert) ");
        e.Put(1, 8, r.FText(degree));
        e.Put(2, 8, B(bl::kP));
        e.Put(3, 8, above ? kRecoveryAbove : kRecoveryBelow);
        // The degrees of freedom are n − 2 and n − degree − 1. For example, n = 10 gives F(8,8)
        // for the linear function and F(8,7) for the second degree.
        e.Put(0, 9,
            "Vergleichswert F(" + std::to_string(r.n - 2) + "," + std::to_string(r.n - degree - 1) + ","
                + r.pFText + "%) ");
        e.Put(1, 9, B(bl::kFcrit));
        if (above)
            e.Put(3, 9, kRecoveryAboveMore);
    }

    // The table has 7 columns, or 10 with the second degree; columns 6 and 9 hold recovery rates.
    void ExportData(TExportAnchor& e, const TRecoveryStored& r)
    {
        bool second = r.ShowSecondDegree();
        e.Put(4, 0, "Linear");
        if (second)
            e.Put(7, 0, "2. Grades");
        int cols = second ? 10 : 7;
        for (int c = 1; c < cols; ++c) {
            bool rate = c == 6 || c == 9;
            bool y = c == 2 || c == 3;
            e.Put(c, 1, rate ? "WFR" : y ? r.head.yName : r.head.xName);
            e.Put(c, 2, rate ? "[%]" : y ? r.head.yUnit : r.head.xUnit);
        }
        const char* heads[] = { "Nr.", "xc", "yc", "yf", "xf", "xf(est.)", "", "xf", "xf(est.)" };
        // Only cols − 1 heads are written, so the last rate column gets none in row 3.
        for (int c = 0; c < cols - 1; ++c)
            e.Put(c, 3, heads[c]);
        // At or below this threshold, RecoveryRate treats xc as zero.
        double zero = 1E-19 * DataScale(r.xc);
        for (int i = 0; i < r.n; ++i) {
            auto at = static_cast<std::size_t>(i);
            int row = 4 + i;
            e.Put(0, row, std::to_string(i + 1) + ".");
            e.Put(1, row, FormatFixed(r.dx, r.xc[at]));
            e.Put(2, row, FormatFixed(r.dy, r.yc[at]));
            e.Put(3, row, FormatFixed(r.df, r.yf[at]));
            for (int degree = 1; degree <= (second ? 2 : 1); ++degree) {
                int first = degree == 1 ? 4 : 7;
                double a = r.Function(degree, wff::fn::kA), b = r.Function(degree, wff::fn::kB);
                // Found contents get one decimal more than the given contents.
                e.Put(first, row, FormatFixed(r.dx + 1, (degree == 1 ? r.xf : r.xf2)[at]));
                // The estimated found content comes from the recovery function a + b·xc.
                e.Put(first + 1, row, FormatFixed(r.dx + 1, a + b * r.xc[at]));
                e.Put(first + 2, row, FormatFixed(2, RecoveryRate(a, b, r.xc[at], zero)));
            }
        }
    }
}

void ExportRecoveryFunction(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context)
{
    TRecoveryStored r = ReadStoredRecovery(file.list, file.fileName, context);

    TExportAnchor head = blocks.At(1);
    ExportHead(head, r.head, "Wiederfindungsfunktion");

    TExportAnchor lin = blocks.At(2);
    ExportFunction(lin, r, 1);
    if (r.ShowSecondDegree()) {
        TExportAnchor quad = blocks.At(3);
        ExportFunction(quad, r, 2);
    }
    TExportAnchor data = blocks.At(4);
    ExportData(data, r);
}

}
