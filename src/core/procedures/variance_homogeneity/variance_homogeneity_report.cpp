#include "procedures/procedure_head.h"
#include "procedures/variance_homogeneity/variance_homogeneity_calc.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "output/result_tables.h"
#include "procedures/variance_homogeneity/variance_homogeneity_layout.h"
#include "procedures/variance_homogeneity/variance_homogeneity_stored.h"

#include <algorithm>
#include <array>

namespace zam {

namespace {
    TTabHead CommonHead(const TVarHomStored& r, char kind, const std::string& pageTitle)
    {
        return PageTabHead(PageHead(r.head, std::string(vho::text::kKind) + " "), kind, pageTitle);
    }

    void InformationLines(TResultPages& m, const TVarHomStored& r)
    {
        m.AddTableLine(Cell("Methode ¬: ÷", 18, TAlign::Right, 0) + Cell(r.head.method, 40, TAlign::Left, 0));
        m.AddTableLine(Cell("Parameter (x) ¬: ÷", 18, TAlign::Right, 0)
            + Cell(r.head.xLine, 45, TAlign::Left, 0) + "\xF7"
            + Cell(
                std::string(vho::text::kLegendOpen) + " " + vho::text::kLegendProbable, 0, TAlign::Left, 0));
        m.AddTableLine(Cell("Messwert (y) ¬: ÷", 18, TAlign::Right, 0)
            + Cell(r.head.yLine, 45, TAlign::Left, 0) + "\xF7"
            + Cell(std::string(8, ' ') + vho::text::kLegendSignificant, 0, TAlign::Left, 0));
    }

    void DataPage(TResultPages& m, const TVarHomStored& r)
    {
        TTabHead h = CommonHead(r, 'B', "Daten / Test");
        int longest = std::max(r.n1, r.n2);
        h.FixedRows = 3;
        h.FixedCols = 1;
        h.ColCount = 8;
        h.RowCount = std::max(r.Applicable() ? 15 : 12, longest + 3);
        h.ColSizing = '1';
        h.FitWidth = '1';
        m.StartTable(1, h);
        InformationLines(m, r);

        std::array<std::size_t, 9> width {};
        std::size_t yw = std::max<std::size_t>(std::max(r.head.yName.size(), r.head.yUnit.size()) + 2, 9);
        width[1] = 4;
        width[2] = width[4] = yw;
        width[3] = width[5] = 5;
        width[6] = 41;
        width[7] = width[8] = 5;
        auto put = [&](int row, int col, const std::string& text) {
            m.PutCell(row, col, RightText(text));
            if (col >= 7)
                width[static_cast<std::size_t>(col)]
                    = std::max(width[static_cast<std::size_t>(col)], text.size());
        };

        m.PutBlock(1, 3, 1, 1, "", RightText("Nr."));
        const char* captions[] = { "yi(xmin)", "yi(xmax)" };
        for (int s = 0; s < 2; ++s) {
            int col = 2 + 2 * s;
            m.PutBlock(1, 2, col, col, RightText(r.head.yName), RightText(r.head.yUnit));
            m.PutCell(3, col, RightText(captions[s]));
            m.PutBlock(1, 3, col + 1, col + 1, "", CentreText("Ausr."));
        }
        m.PutBlock(1, 3, 6, 8, "", "");

        for (int i = 0; i < longest; ++i) {
            int row = 4 + i;
            m.PutCell(row, 1, RightText(std::to_string(i + 1) + "."));
            const std::vector<double>* values[] = { &r.values1, &r.values2 };
            for (int s = 0; s < 2; ++s) {
                if (i >= static_cast<int>(values[s]->size()))
                    continue;
                int col = 2 + 2 * s;
                m.PutCell(row, col, RightText(FormatFixed(r.d, (*values[s])[static_cast<std::size_t>(i)])));
                std::string mark = r.Mark(s + 1, i);
                if (!mark.empty())
                    m.PutCell(row, col + 1, CentreText(mark));
            }
        }

        std::vector<std::string> labels = SplitFields(vho::text::kResultLabels);
        const std::string xu = r.head.xUnit;
        const std::string yu = r.head.yUnit;
        const std::string values[] = { r.xminText, r.xmaxText, FormatFixed(r.d + 1, r.mean1),
            FormatFixed(r.d + 1, r.mean2), FormatFixed(r.d + 2, r.s1), FormatFixed(r.d + 2, r.s2) };
        for (int i = 0; i < 6; ++i) {
            put(4 + i, 6, labels[static_cast<std::size_t>(i)]);
            put(4 + i, 7, values[i]);
            put(4 + i, 8, i < 2 ? xu : yu);
        }
        m.PutBlock(10, 10, 6, 8, "", "");
        put(11, 6, vho::text::kTest);
        if (!r.Applicable()) {
            put(12, 6, vho::text::kNotApplicable);
        } else {
            put(12, 6, vho::text::kTestValue);
            put(12, 7, r.FText());
            put(12, 8, " " + r.R(vho::results::kP));
            put(13, 6, r.CriticalCaption());
            put(13, 7, r.R(vho::results::kFcrit));
            bool differ = r.Significant();
            put(14, 6, differ ? vho::text::kGreater : vho::text::kNotGreater);
            put(15, 6, differ ? vho::text::kDiffer : vho::text::kEqual);
        }
        for (int c = 1; c <= 8; ++c)
            h.ColWidths[static_cast<std::size_t>(c - 1)]
                = static_cast<std::uint8_t>(std::min<std::size_t>(width[static_cast<std::size_t>(c)], 255));
        m.SetTableHead(h);
    }

    void ProtocolPage(TResultPages& m, const TVarHomStored& r, const TSectionFile& list)
    {
        TTabHead h = CommonHead(r, 'C', "Protokoll");
        m.StartTable(2, h);
        InformationLines(m, r);
        AddProtocolLines(m, list);
    }
}

TPageList VarianceHomogeneityPages(TResultPages& pages, TBoundFile file, const TEvaluationContext&)
{
    TVarHomStored r = ReadStoredVarHom(file.list, file.fileName);
    DataPage(pages, r);
    ProtocolPage(pages, r, file.list);
    return { { "Daten / Test", "Protokoll" }, PlotClassOfKind(vho::kFile.kind), "" };
}
}
