/*
 * Builds the two result pages of a sample analysis from ReadStoredSampleAnalysis: page 1 shows the
 * sample table from TSampleAnalysisStored::Table, page 2 the protocol lines of the file. Both
 * pages start with the same three information lines carrying the legends. Column widths on page 1
 * are fitted to the longest caption or cell text, then widened where a block header needs more
 * room.
 */
#include "procedures/procedure_head.h"
#include "procedures/sample_analysis/sample_analysis_calc.h"

#include "base/section_file.h"
#include "base/table_text.h"
#include "output/result_tables.h"
#include "procedures/sample_analysis/sample_analysis_layout.h"
#include "procedures/sample_analysis/sample_analysis_stored.h"

#include <algorithm>

namespace zam {

namespace {
    // The shared page head, with a trailing space added to the second right title.
    TTabHead Head(const TSampleAnalysisStored& r, char kind, const std::string& pageTitle)
    {
        TTabHead h = PageTabHead(r.page, kind, pageTitle);
        h.RightTitle[1] += " ";
        return h;
    }

    // Labels are right-aligned in 18 characters, values left-aligned in 40, and each line ends
    // with one of the three legends.
    void InformationLines(TResultPages& m, const TSampleAnalysisStored& r)
    {
        std::vector<std::string> legends = r.Legends();
        const std::string labels[] = { "Methode ¬: ÷", "Parameter (x) ¬: ÷", "Messwert (y) ¬: ÷" };
        const std::string values[] = { r.head.method, r.head.xLine, r.head.yLine };
        for (std::size_t i = 0; i < 3; ++i)
            m.AddTableLine(Cell(labels[i], 18, TAlign::Right, 0) + Cell(values[i], 40, TAlign::Left, 0)
                + "\xF7\xF7" + Cell(legends[i], 60, TAlign::Left, 0));
    }

    void ResultPage(TResultPages& m, const TSampleAnalysisStored& r)
    {
        TSampleTable t = r.Table();
        TTabHead h = Head(r, 'B', "Daten / Ergebnisse");
        h.FixedLines = 5;
        h.FixedRows = 3;
        h.FixedCols = 1;
        h.ColCount = t.columns;
        // Three fixed header rows precede the sample rows: block name, block unit and captions.
        h.RowCount = 3 + static_cast<int>(t.rows.size());
        std::vector<std::size_t> widths(static_cast<std::size_t>(t.columns));
        for (int c = 0; c < t.columns; ++c) {
            std::size_t w = t.captions[static_cast<std::size_t>(c)].size();
            for (const auto& row : t.rows)
                w = std::max(w, row[static_cast<std::size_t>(c)].size());
            // Each width is the longest text in the column, caption included, plus one.
            widths[static_cast<std::size_t>(c)] = w + 1;
        }
        // the name and unit above a block are not cut: its last column takes what they need more
        for (const auto& b : t.blocks) {
            // Example: y1..y3 of width 4 each give have 12; a 13-character name needs 14, so y3
            // grows by 2.
            std::size_t need = std::max(b.upper.size(), b.lower.size()) + 1;
            std::size_t have = 0;
            for (int c = b.first; c <= b.last; ++c)
                have += widths[static_cast<std::size_t>(c - 1)];
            if (have < need)
                widths[static_cast<std::size_t>(b.last - 1)] += need - have;
        }
        for (int c = 0; c < t.columns; ++c)
            h.ColWidths[static_cast<std::size_t>(c)]
                = static_cast<std::uint8_t>(std::min<std::size_t>(widths[static_cast<std::size_t>(c)], 255));
        m.StartTable(1, h);
        InformationLines(m, r);
        m.AddTableLine("|");
        m.AddTableLine("Kalibrierfunktion : ÷" + r.equation);
        for (const auto& b : t.blocks)
            m.PutBlock(1, 2, b.first, b.last, RightText(b.upper), RightText(b.lower));
        for (int c = 0; c < t.columns; ++c)
            m.PutCell(3, c + 1, RightText(t.captions[static_cast<std::size_t>(c)]));
        for (std::size_t i = 0; i < t.rows.size(); ++i)
            for (int c = 0; c < t.columns; ++c) {
                const std::string& text = t.rows[i][static_cast<std::size_t>(c)];
                // Empty cells are skipped; the identifier column (index 1) keeps its text
                // unaligned, all others are right-aligned.
                if (!text.empty())
                    m.PutCell(static_cast<int>(i) + 4, c + 1, c == 1 ? text : RightText(text));
            }
    }

    void ProtocolPage(TResultPages& m, const TSampleAnalysisStored& r, const TSectionFile& list)
    {
        m.StartTable(2, Head(r, 'C', "Protokoll"));
        InformationLines(m, r);
        AddProtocolLines(m, list);
    }
}

// Page 1 has to be built before page 2, since the returned titles list them in that order.
TPageList SampleAnalysisPages(TResultPages& pages, TBoundFile file, const TEvaluationContext&)
{
    TSampleAnalysisStored r = ReadStoredSampleAnalysis(file.list, file.fileName);
    ResultPage(pages, r);
    ProtocolPage(pages, r, file.list);
    return { { "Daten / Ergebnisse", "Protokoll" }, PlotClassOfKind(pak::kFile.kind), "" };
}
}
