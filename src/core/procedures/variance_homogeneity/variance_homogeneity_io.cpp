#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/export_anchor.h"
#include "procedures/variance_homogeneity/variance_homogeneity_calc.h"
#include "procedures/variance_homogeneity/variance_homogeneity_layout.h"
#include "procedures/variance_homogeneity/variance_homogeneity_stored.h"

namespace zam {

namespace {
    void ExportHead(TExportAnchor a, const TVarHomStored& r)
    {
        zam::ExportHead(a, r.head, vho::text::kKind);
        a.Put(3, 3, vho::text::kLegendOpen);
        a.Put(4, 3, vho::text::kLegendProbable);
        a.Put(4, 4, vho::text::kLegendSignificant);
    }

    void ExportData(TExportAnchor a, const TVarHomStored& r)
    {
        for (int col : { 1, 3 }) {
            a.Put(col, 0, r.head.yName);
            a.Put(col, 1, r.head.yUnit);
        }
        const char* heads[] = { "Nr.", "yi(xmin)", "Ausr.", "yi(xmax)", "Ausr." };
        for (int c = 0; c < 5; ++c)
            a.Put(c, 2, heads[c]);
        int longest = std::max(r.n1, r.n2);
        for (int i = 0; i < longest; ++i) {
            int row = 3 + i;
            a.Put(0, row, std::to_string(i + 1) + ".");
            const std::vector<double>* values[] = { &r.values1, &r.values2 };
            for (int s = 0; s < 2; ++s) {
                if (i >= static_cast<int>(values[s]->size()))
                    continue;
                a.Put(1 + 2 * s, row, FormatFixed(r.d, (*values[s])[static_cast<std::size_t>(i)]));
                std::string mark = r.Mark(s + 1, i);
                if (!mark.empty())
                    a.Put(2 + 2 * s, row, " " + mark);
            }
        }
    }

    void ExportResults(TExportAnchor a, const TVarHomStored& r)
    {
        std::vector<std::string> labels = SplitFields(vho::text::kResultLabels);
        // the export shows the standard deviations with the decimals of the means
        const std::string values[] = { r.xminText, r.xmaxText, FormatFixed(r.d + 1, r.mean1),
            FormatFixed(r.d + 1, r.mean2), FormatFixed(r.d + 1, r.s1), FormatFixed(r.d + 1, r.s2) };
        for (int i = 0; i < 6; ++i) {
            a.Put(0, i, labels[static_cast<std::size_t>(i)]);
            a.Put(1, i, values[i]);
            a.Put(2, i, i < 2 ? r.head.xUnit : r.head.yUnit);
        }
        a.Put(0, 7, vho::text::kTestExport);
        if (!r.Applicable()) {
            a.Put(0, 8, vho::text::kNotApplicable);
            return;
        }
        a.Put(0, 8, vho::text::kTestValue);
        a.Put(1, 8, r.FText());
        a.Put(2, 8, r.R(vho::results::kP));
        a.Put(0, 9, r.CriticalCaption());
        a.Put(1, 9, r.R(vho::results::kFcrit));
        bool differ = r.Significant();
        a.Put(0, 10, differ ? vho::text::kGreater : vho::text::kNotGreater);
        a.Put(0, 11, differ ? vho::text::kDiffer : vho::text::kEqual);
    }
}

void ExportVarianceHomogeneity(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext&)
{
    TVarHomStored r = ReadStoredVarHom(file.list, file.fileName);
    ExportHead(blocks.At(1), r);
    ExportResults(blocks.At(2), r);
    ExportData(blocks.At(3), r);
}

}
