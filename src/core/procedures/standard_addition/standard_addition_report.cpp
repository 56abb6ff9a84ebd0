/*
 * Builds the three result pages of a standard addition file: results, data with residuals, and the
 * protocol. Like the export, it reads only the stored file through TStAddStored. Table lines are
 * text cells joined by a separator character, with "|" lines between groups. Page B computes its
 * column widths while filling the rows, so its table head is set after them. StandardAdditionPages
 * returns the page names, the plot class and "1" or "0", depending on whether the content has an
 * interval.
 */
#include "procedures/standard_addition/standard_addition_calc.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "output/result_tables.h"
#include "procedures/standard_addition/standard_addition_layout.h"
#include "procedures/standard_addition/standard_addition_stored.h"

#include <algorithm>
#include <array>

namespace zam {

namespace {
    // The page head is the stored head followed by the kind text and a space.
    TPageHead Page(const TStAddStored& r) { return PageHead(r.head, std::string(sad::text::kKind) + " "); }

    void ContentLines(TResultPages& m, const TStAddStored& r)
    {
        namespace rl = sad::results;
        // Without a content, a single line with the note is followed by the separator.
        if (!r.HasContent()) {
            m.AddTableLine(std::string(sad::text::kContent) + " " + sad::text::kNotComputable);
            m.AddTableLine("|");
            return;
        }
        m.AddTableLine(sad::text::kContent);
        std::string value = r.R(rl::kXA);
        // The value reads like "1.23 +/- 0.05 mg" followed by eight spaces and "(p=95%)"; without
        // an interval only "1.23 mg" remains.
        if (r.HasInterval())
            value += " +/- " + r.R(rl::kDeltaXA);
        value += " " + r.head.xUnit;
        if (r.HasInterval())
            value += std::string(8, ' ') + " (p=" + r.ptText + "%)";
        m.AddTableLine(Cell("xA= ", 26, TAlign::Right, 0) + "\xF7" + Cell(value, 0, TAlign::Left, 0));
        // The second line has an empty 26-wide label column and puts "(lower, upper)" under the
        // value.
        if (r.HasInterval())
            m.AddTableLine(Cell("", 26, TAlign::Right, 0) + "\xF7"
                + Cell("(" + r.R(rl::kLower) + ", " + r.R(rl::kUpper) + ")", 0, TAlign::Left, 0));
        m.AddTableLine("|");
    }

    void LinearityLines(TResultPages& m, const TStAddStored& r)
    {
        if (!r.LinearityApplicable()) {
            m.AddTableLine(std::string(sad::text::kLinearity) + " " + sad::text::kNotApplicable);
            return;
        }
        m.AddTableLine(sad::text::kLinearity);
        bool deviates = r.Deviates();
        // The opening "(" is written before the verdict below. kLinear closes it here, while
        // kDeviation is closed after kDeviationMore on the critical-value line.
        std::string verdict = deviates ? sad::text::kDeviation : std::string(sad::text::kLinear) + ")";
        // the label column is as wide as the longer caption, so that neither is cut
        std::string caption = r.CriticalCaption();
        // With 6 points and pF "95", the caption "Vergleichswert F(1,3,95%)" has 25 characters, so
        // width is 26. Short captions keep the minimum of 24.
        int width = std::max(24, static_cast<int>(caption.size()) + 1);
        m.AddTableLine(Cell(sad::text::kTestValue, width, TAlign::Left, 0) + "\xF7"
            + Cell(" = " + r.FText() + "     (" + r.R(sad::results::kP) + ")     (" + verdict, 0,
                TAlign::Left, 0));
        std::string critical = " = " + r.R(sad::results::kFcrit);
        if (deviates)
            critical += std::string(sad::text::kDeviationMore) + ")";
        critical = Cell(caption, width, TAlign::Left, 0) + "\xF7" + Cell(critical, 0, TAlign::Left, 0);
        m.AddTableLine(critical);
    }

    void ResultPage(TResultPages& m, const TStAddStored& r)
    {
        namespace rl = sad::results;
        m.StartTable(1, PageTabHead(Page(r), 'A', "Ergebnis"));
        PageInformationLines(m, Page(r));
        std::vector<std::string> labels = SplitFields(sad::text::kRegressionLabels);
        const int values[] = { rl::kA, rl::kB, rl::kSy };
        const int means[] = { rl::kN, rl::kXMean, rl::kYMean };
        // V gives the stored text with markers between number and unit, so value and unit can be
        // split in the table.
        for (int i = 0; i < 3; ++i)
            m.AddTableLine(Cell(labels[static_cast<std::size_t>(i)] + " ", 26, TAlign::Right, 0) + "\xF7"
                + Cell(r.V(values[i]), 24, TAlign::Left, 0) + "\xF7"
                + Cell(GetField(sad::text::kMeanLabels, i + 1), 5, TAlign::Right, 0) + "\xF7"
                + Cell(r.V(means[i]), 0, TAlign::Left, 0));
        m.AddTableLine("|");
        ContentLines(m, r);
        // Without a content the linearity lines are skipped, and the page ends after the content
        // lines.
        if (!r.HasContent())
            return;
        LinearityLines(m, r);
        m.AddTableLine("|");
    }

    void DataPage(TResultPages& m, const TStAddStored& r)
    {
        TTabHead h = PageTabHead(Page(r), 'B', "Daten, Residuen");
        // Three fixed rows hold name, unit and caption; the fixed column holds the row numbers.
        h.FixedRows = 3;
        h.FixedCols = 1;
        h.ColCount = 5;
        h.RowCount = 3 + static_cast<int>(r.points.size());
        h.ColSizing = '1';
        h.FitWidth = '1';
        m.StartTable(2, h);
        PageInformationLines(m, Page(r));
        // Slots 1 to 5 follow the table columns; slot 0 is unused.
        std::array<std::size_t, 6> width {};
        width[1] = 4;
        width[2] = std::max(r.head.xName.size(), r.head.xUnit.size()) + 2;
        // The three y columns start from the same width, the longer of y name and unit plus 2.
        width[3] = width[4] = width[5] = std::max(r.head.yName.size(), r.head.yUnit.size()) + 2;
        m.PutBlock(1, 3, 1, 1, "", RightText("Nr."));
        m.PutBlock(1, 2, 2, 2, RightText(r.head.xName), RightText(r.head.xUnit));
        m.PutCell(3, 2, RightText("xi  "));
        const char* captions[] = { "yi  ", "y(est.)", "Residuen" };
        for (int c = 3; c <= 5; ++c) {
            m.PutBlock(1, 2, c, c, RightText(r.head.yName), RightText(r.head.yUnit));
            m.PutCell(3, c, RightText(captions[c - 3]));
        }
        int row = 3;
        for (std::size_t k = 0; k < r.points.size(); ++k) {
            const auto& pt = r.points[k];
            ++row;
            const std::string cells[] = { std::to_string(k + 1) + ".", pt.xText, pt.yText,
                FormatFixed(r.Dy() + 2, pt.y - pt.residual), FormatFixed(r.Dy() + 2, pt.residual) };
            for (int c = 1; c <= 5; ++c) {
                const std::string& text = cells[c - 1];
                m.PutCell(row, c, RightText(text));
                // Only the signal, estimate and residual columns grow to fit their cell texts.
                if (c >= 3)
                    width[static_cast<std::size_t>(c)]
                        = std::max(width[static_cast<std::size_t>(c)], text.size());
            }
        }
        // Widths are capped at 255 to fit the byte-sized column width field.
        for (int c = 1; c <= 5; ++c)
            h.ColWidths[static_cast<std::size_t>(c - 1)]
                = static_cast<std::uint8_t>(std::min<std::size_t>(width[static_cast<std::size_t>(c)], 255));
        // The head is set only now, because the widths are known only after every row has been
        // measured.
        m.SetTableHead(h);
    }

}

TPageList StandardAdditionPages(TResultPages& pages, TBoundFile file, const TEvaluationContext&)
{
    TStAddStored r = ReadStoredStAdd(file.list, file.fileName);
    ResultPage(pages, r);
    DataPage(pages, r);
    // The protocol becomes page 3 and is taken from the file's own sections.
    ProtocolPage(pages, Page(r), 3, file.list);
    return { { "Ergebnis", "Daten, Residuen", "Protokoll" }, PlotClassOfKind(sad::kFile.kind),
        r.HasInterval() ? "1" : "0" };
}

}
