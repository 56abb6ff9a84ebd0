/*
 * Writes an evaluated standard addition file into three export blocks: the head, the results and
 * the data table. All values come from TStAddStored as read by ReadStoredStAdd, so they are the
 * stored texts and reals and nothing is recomputed. Each Put places an item at a (column, row)
 * offset from its anchor. The results layout depends on whether a content, an interval and the
 * linearity test are present, and writing stops early when the content or the test is missing.
 */
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/export_anchor.h"
#include "procedures/standard_addition/standard_addition_calc.h"
#include "procedures/standard_addition/standard_addition_layout.h"
#include "procedures/standard_addition/standard_addition_stored.h"

namespace zam {

namespace {

    void ExportResults(TExportAnchor a, const TStAddStored& r)
    {
        namespace rl = sad::results;
        std::vector<std::string> labels = SplitFields(sad::text::kRegressionLabels);
        const int values[] = { rl::kA, rl::kB, rl::kSy };
        const int means[] = { rl::kN, rl::kXMean, rl::kYMean };
        // Each of the three rows pairs a regression value with a count or mean. Only the first
        // three of the five regression labels are used.
        for (int i = 0; i < 3; ++i) {
            a.Put(0, i, labels[static_cast<std::size_t>(i)]);
            a.PutValue(1, i, r.R(values[i]));
            a.Put(3, i, GetField(sad::text::kMeanLabels, i + 1));
            if (i == 0)
                a.Put(4, i, r.R(means[i]));
            else
                a.PutValue(4, i, r.R(means[i]));
        }
        a.Put(0, 4, sad::text::kContent);
        if (!r.HasContent()) {
            a.Put(1, 4, sad::text::kNotComputable);
            // Without a content the block ends here, so the linearity rows 8 to 10 stay empty as
            // well.
            return;
        }
        a.Put(0, 5, "xA");
        a.Put(1, 5, r.R(rl::kXA));
        // col is where the unit goes. It is column 2, right after xA, or column 4 after "+/- " and
        // the half width.
        int col = 2;
        if (r.HasInterval()) {
            a.Put(2, 5, "+/- ");
            a.Put(3, 5, r.R(rl::kDeltaXA));
            col = 4;
        }
        a.Put(col, 5, r.head.xUnit);
        if (r.HasInterval()) {
            a.Put(5, 5, "(p=" + r.ptText + "%)");
            // Row 6 holds the lower and upper bound of the content.
            a.Put(1, 6, r.R(rl::kLower));
            a.Put(2, 6, r.R(rl::kUpper));
        }
        a.Put(0, 8, sad::text::kLinearity);
        if (!r.LinearityApplicable()) {
            a.Put(1, 8, sad::text::kNotApplicable);
            // With three points or fewer, only the "not applicable" note is written.
            return;
        }
        bool deviates = r.Deviates();
        a.Put(0, 9, sad::text::kTestValue);
        a.Put(1, 9, r.FText());
        a.Put(2, 9, r.R(rl::kP));
        a.Put(3, 9, deviates ? sad::text::kDeviation : sad::text::kLinear);
        // With 6 points the caption reads "Vergleichswert F(1,3,pF%)", where pF is the stored
        // probability text.
        a.Put(0, 10, r.CriticalCaption());
        a.Put(1, 10, r.R(rl::kFcrit));
        if (deviates)
            a.Put(3, 10, sad::text::kDeviationMore);
    }

    void ExportData(TExportAnchor a, const TStAddStored& r)
    {
        // Rows 0 and 1 carry the names and units, row 2 the headings, and the data starts at row
        // 3. Columns 2 to 4 all repeat the y name and unit, because signal, estimate and residual
        // share them.
        a.Put(1, 0, r.head.xName);
        a.Put(1, 1, r.head.xUnit);
        for (int c = 2; c <= 4; ++c) {
            a.Put(c, 0, r.head.yName);
            a.Put(c, 1, r.head.yUnit);
        }
        const char* heads[] = { "Nr.", "xi", "yi", "y(est.)", "Residuen" };
        for (int c = 0; c < 5; ++c)
            a.Put(c, 2, heads[c]);
        for (std::size_t k = 0; k < r.points.size(); ++k) {
            const auto& pt = r.points[k];
            int row = 3 + static_cast<int>(k);
            a.Put(0, row, std::to_string(k + 1) + ".");
            a.Put(1, row, pt.xText);
            a.Put(2, row, pt.yText);
            // The estimate is y minus the stored residual. It is written with Dy()+2 decimals, two
            // more than the y data.
            a.Put(3, row, FormatFixed(r.Dy() + 2, pt.y - pt.residual));
            a.Put(4, row, FormatFixed(r.Dy() + 2, pt.residual));
        }
    }
}

// Blocks 1 to 3 receive the head, the results and the data, in that order.
void ExportStandardAddition(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext&)
{
    TStAddStored r = ReadStoredStAdd(file.list, file.fileName);
    ExportHead(blocks.At(1), r.head, sad::text::kKind);
    ExportResults(blocks.At(2), r);
    ExportData(blocks.At(3), r);
}

}
