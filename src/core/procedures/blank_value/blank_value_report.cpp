/*
 * Builds the result pages of a blank value file. Page A holds the blank statistics, the critical
 * value and the limits of each calibration. Page B holds the data table, and the protocol page
 * follows. Each figure shows the stored result text, rounded to the significant digits its stored
 * number needs. Cells are fixed-width fields: the label is 32 wide and right-aligned, the value 24
 * and the note 60, both left-aligned, so the lines of page A line up. BlankValuePages reads the
 * file once and passes the same record to both pages. It returns the page names, the plot class of
 * the kind and the decision number as text.
 */
#include "procedures/blank_value/blank_value_calc.h"

#include "base/number_text.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "output/result_tables.h"
#include "procedures/blank_value/blank_value_layout.h"
#include "procedures/blank_value/blank_value_stored.h"
#include "procedures/calibration/calibration_stored.h"
#include "procedures/derived_pages.h"
#include "procedures/derived_source.h"

#include <algorithm>

namespace zam {

namespace {
    // The label closes with the same separator that the note opens with.
    std::string LabelCell(const std::string& label) { return Cell(label, 32, TAlign::Right, 0) + "\xF7"; }
    // A value and the note beside it, each in a field of its own.
    std::string ValueCell(const std::string& value) { return Cell(value, 24, TAlign::Left, 0); }
    std::string NoteCell(const std::string& note) { return "\xF7" + Cell(note, 60, TAlign::Left, 0); }

    // Result line `line` as stored, with the digits its figure at `num` needs.
    std::string Shown(const TBlankValueStored& r, int line, int num, TShownDigits shown)
    {
        return SplitValue(WithSignificantDigits(r.R(line), r.Num(num), shown));
    }

    // xNG, xEG and xBG from the result line `first` and the figure `num` on.
    void LimitLines(TResultPages& m, const TBlankValueStored& r, int first, int num)
    {
        // Limit i reads result line first + i and figure num + i, so both runs must keep xNG, xEG
        // and xBG in that order.
        auto limit = [&](int i) { return ValueCell(Shown(r, first + i, num + i, kLimitDigits)); };
        m.AddTableLine(
            LabelCell(GetField(kal::text::kLimitLabels, 2)) + limit(0) + NoteCell(r.ProbabilityText()));
        m.AddTableLine(LabelCell(GetField(kal::text::kLimitLabels, 3)) + limit(1));
        m.AddTableLine(LabelCell("Bestimmungsgrenze xBG:") + limit(2) + NoteCell(r.ErrorText()));
    }

    void ResultPage(TResultPages& m, const TBlankValueStored& r)
    {
        namespace rl = blw::results;
        namespace rn = blw::resnum;
        m.StartTable(1, PageTabHead(r.page, 'A', "Ergebnisse"));
        PageInformationLines(m, r.page);
        m.AddTableLine(LabelCell("Mittelwert Leerwerte: ")
            + ValueCell(Shown(r, rl::kMean, rn::kMean, kResultDigits))
            + NoteCell("N=" + r.R(rl::kBlankCount)));
        m.AddTableLine(
            LabelCell("Standardabw. Leerwerte: ") + ValueCell(Shown(r, rl::kSL, rn::kSL, kResultDigits)));
        m.AddTableLine(LabelCell(GetField(kal::text::kLimitLabels, 1))
            + ValueCell(Shown(r, rl::kYk, rn::kYk, kLimitDigits)) + NoteCell(r.ProbabilityText()));
        m.AddTableLine("|");
        m.AddTableLine("AUS LINEARER KALIBRIERUNG :");
        m.AddTableLine("     Kalibrierfunktion : " + r.R(derived::results::kLinearEquation)
            + (r.indicator == 1 ? "    (*)" : ""));
        LimitLines(m, r, rl::kLinXNG, rn::kLinXNG);
        m.AddTableLine("|");
        // With the linear-only setting, the page ends after the linear limits.
        if (!r.showSecondDegree)
            return;
        // An unusable second degree prints its message instead of limits.
        if (r.SecondDegreeUsable()) {
            m.AddTableLine("AUS KALIBRIERUNG 2. GRADES :");
            m.AddTableLine("      Kalibrierfunktion : " + r.R(derived::results::kQuadraticEquation)
                + (r.indicator == 2 ? "    (*)" : ""));
            LimitLines(m, r, rl::kQuadXNG, rn::kQuadXNG);
        } else {
            m.AddTableLine(r.SecondDegreeMessage());
        }
        m.AddTableLine("|");
    }

    void DataPage(TResultPages& m, const TBlankValueStored& r)
    {
        // The data rows run to the longer of the points and the blanks.
        auto rows = static_cast<int>(std::max(r.xc.size(), r.blanks.size()));
        TTabHead h = PageTabHead(r.page, 'B', "Daten");
        h.FixedRows = 3;
        h.FixedCols = 1;
        h.ColCount = 4;
        // There are three header rows: name, unit and column heading.
        h.RowCount = 3 + rows;
        auto width = [](const std::string& a, const std::string& b) {
            // Widths are stored in a byte, so a longer name or unit is cut at 255.
            return static_cast<std::uint8_t>(std::min<std::size_t>(std::max(a.size(), b.size()), 255));
        };
        h.ColWidths[0] = 4;
        h.ColWidths[1] = width(r.head.xName, r.head.xUnit);
        h.ColWidths[2] = width(r.head.yName, r.head.yUnit);
        // The blank column is at least 9 wide, so its heading "yi(leer)" fits.
        h.ColWidths[3] = std::max<std::uint8_t>(width(r.head.yName, r.head.yUnit), 9);
        m.StartTable(2, h);
        PageInformationLines(m, r.page);
        m.PutBlock(1, 3, 1, 1, "", RightText("Nr."));
        const std::string* names[] = { &r.head.xName, &r.head.yName, &r.head.yName };
        const std::string* units[] = { &r.head.xUnit, &r.head.yUnit, &r.head.yUnit };
        const char* third[] = { "xc  ", "yc  ", "yi(leer)" };
        for (int c = 0; c < 3; ++c) {
            m.PutBlock(1, 2, c + 2, c + 2, RightText(*names[c]), RightText(*units[c]));
            m.PutCell(3, c + 2, RightText(third[c]));
        }
        for (int i = 0; i < rows; ++i) {
            auto at = static_cast<std::size_t>(i);
            // The data start below the three header rows, in row 4.
            int row = 4 + i;
            m.PutCell(row, 1, RightText(std::to_string(i + 1) + "."));
            if (at < r.xc.size()) {
                m.PutCell(row, 2, RightText(FormatFixed(r.dx, r.xc[at])));
                m.PutCell(row, 3, RightText(FormatFixed(r.dy, r.yc[at])));
            }
            if (at < r.blanks.size())
                m.PutCell(row, 4, RightText(FormatFixed(r.db, r.blanks[at])));
        }
    }
}

TPageList BlankValuePages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context)
{
    TBlankValueStored r = ReadStoredBlankValue(file.list, file.fileName, context);
    ResultPage(pages, r);
    DataPage(pages, r);
    // The protocol goes on page 3, after the result and data pages.
    ProtocolPage(pages, r.page, 3, file.list);
    return { { "Ergebnisse", "Daten", "Protokoll" }, PlotClassOfKind(blw::kFile.kind),
        std::to_string(r.indicator) };
}

}
