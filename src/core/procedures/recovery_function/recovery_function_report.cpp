/*
 * Builds the result pages of a recovery function: page A with the function blocks, page B with the
 * points and recovery rates, and a protocol page. FunctionBlock writes one degree as table lines
 * made of a right-aligned label, a 24-wide value cell and a right-hand field. These lines are
 * joined by the \xF7 byte. DataPage sets up a grid with four fixed head rows and one numbering
 * column. RecoveryFunctionPages returns the three page names, the plot class of the file kind and
 * the decision indicator as text.
 */
#include "procedures/recovery_function/recovery_function_calc.h"

#include "base/number_text.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "output/result_tables.h"
#include "procedures/calibration/calibration_stored.h"
#include "procedures/derived_pages.h"
#include "procedures/derived_source.h"
#include "procedures/recovery_function/recovery_function_layout.h"
#include "procedures/recovery_function/recovery_function_stored.h"
#include "stats/data_scale.h"

#include <algorithm>

namespace zam {

namespace {
    namespace bl = wff::block;

    // Labels are right-aligned to 26 characters and closed by the same \xF7 byte that follows each
    // value cell.
    std::string Label(const std::string& text) { return Cell(text, 26, TAlign::Right, 0) + "\xF7"; }
    // The right-hand column of the function block: a field of its own.
    std::string Right(const std::string& text) { return Cell(text, 70, TAlign::Left, 0); }

    // Writes one degree: the equation line, the function values on the left, and the confidence
    // intervals on the right.
    void FunctionBlock(TResultPages& m, const TRecoveryStored& r, int degree)
    {
        auto B = [&](int offset) { return r.Block(degree, offset); };
        std::string equation
            = r.R(degree == 1 ? derived::results::kLinearEquation : derived::results::kQuadraticEquation);
        m.AddTableLine(
            std::string(degree == 1 ? "LINEARE KALIBRIERFUNKTION :" : "KALIBRIERFUNKTION 2. GRADES :") + " "
            + equation + (r.indicator == degree ? "  (*)" : ""));
        m.AddTableLine("|");
        m.AddTableLine("Wiederfindungsfunktion:");
        m.AddTableLine(Label("N: ") + Cell(r.R(derived::results::kN), 24, TAlign::Left, 0) + "\xF7"
            + Right("Vertrauensbereiche (p=" + r.ptText + "%):"));
        m.AddTableLine(Label(GetField(kal::text::kLinearLabels, 1))
            + Cell(SplitValue(B(bl::kA)), 24, TAlign::Left, 0) + "\xF7"
            + Right(" a: " + B(bl::kA) + " +/- " + B(bl::kDeltaA)));
        m.AddTableLine(Label(GetField(kal::text::kLinearLabels, 2)) + Cell(B(bl::kB), 24, TAlign::Left, 0)
            + "\xF7" + Right("(" + B(bl::kALow) + " , " + B(bl::kAHigh) + ")"));
        m.AddTableLine(Label("Reststandardabw. (sy): ") + Cell(SplitValue(B(bl::kSy)), 24, TAlign::Left, 0)
            + "\xF7" + Right(" b: " + B(bl::kB) + " +/- " + B(bl::kDeltaB)));
        m.AddTableLine(Label("Verf.-Stdabw.(Kalibr.): ") + Cell(SplitValue(B(bl::kS0)), 24, TAlign::Left, 0)
            + "\xF7" + Right("(" + B(bl::kBLow) + " , " + B(bl::kBHigh) + ")"));
        m.AddTableLine("|");
        m.AddTableLine("KONTROLLE DER ANALYSENPRÄZISION :");
        bool above = r.Exceeds(degree);
        // The right field opens a parenthesis. When the F value is below its critical value, it
        // closes at once. Otherwise the text continues on the next line and closes after
        // kRecoveryAboveMore.
        m.AddTableLine(Label("Prüfwert (F-Wert) ")
            + Cell("= " + r.FText(degree) + " (" + B(bl::kP) + ")", 24, TAlign::Left, 0) + "\xF7"
            + Right("(" + (above ? kRecoveryAbove : std::string(kRecoveryBelow) + ")")));
        // The degrees of freedom are n − 2 and n − degree − 1; for example, n = 10 gives F(8,7)
        // for the second degree.
        m.AddTableLine(Label("Vergleichswert F(" + std::to_string(r.n - 2) + ","
                           + std::to_string(r.n - degree - 1) + "," + r.pFText + "%) ")
            + Cell("= " + B(bl::kFcrit), 24, TAlign::Left, 0)
            + (above ? std::string("\xF7") + Right(std::string(kRecoveryAboveMore) + ")") : std::string()));
        m.AddTableLine("|");
    }

    void FunctionsPage(TResultPages& m, const TRecoveryStored& r)
    {
        m.StartTable(1, PageTabHead(r.page, 'A', "Funktionen"));
        PageInformationLines(m, r.page);
        FunctionBlock(m, r, 1);
        // The second block only follows when ShowSecondDegree holds.
        if (!r.ShowSecondDegree())
            return;
        m.AddTableLine("");
        FunctionBlock(m, r, 2);
    }

    // The widest of name, unit and least, capped at 255 to fit the byte width. For example, names
    // of 13 and 4 characters with least 4 give 13.
    std::uint8_t Width(const std::string& a, const std::string& b, std::size_t least)
    {
        return static_cast<std::uint8_t>(std::min<std::size_t>(std::max({ a.size(), b.size(), least }), 255));
    }

    void DataPage(TResultPages& m, const TRecoveryStored& r)
    {
        bool second = r.ShowSecondDegree();
        // Seven columns for the linear function alone, ten with the second degree.
        int cols = second ? 10 : 7;
        TTabHead h = PageTabHead(r.page, 'B', "Daten / Wiederfindungsraten");
        // Head rows 1 to 4 hold the group title, name, unit and symbol; data start at row 5.
        h.FixedRows = 4;
        h.FixedCols = 1;
        h.ColCount = cols;
        h.RowCount = 4 + r.n;
        h.ColWidths[0] = 4;
        h.ColWidths[1] = Width(r.head.xName, r.head.xUnit, 4);
        h.ColWidths[2] = Width(r.head.yName, r.head.yUnit, 4);
        h.ColWidths[3] = Width(r.head.yName, r.head.yUnit, 4);
        for (int c = 4; c < cols; ++c)
            h.ColWidths[static_cast<std::size_t>(c)]
                = (c == 6 || c == 9) ? 7 : Width(r.head.xName, r.head.xUnit, 8);
        m.StartTable(2, h);
        PageInformationLines(m, r.page);
        m.PutBlock(1, 4, 1, 1, "", RightText("Nr."));
        const std::string* names[] = { &r.head.xName, &r.head.yName, &r.head.yName };
        const std::string* units[] = { &r.head.xUnit, &r.head.yUnit, &r.head.yUnit };
        const char* fourth[] = { "xc  ", "yc  ", "yf " };
        for (int c = 0; c < 3; ++c) {
            m.PutBlock(2, 3, c + 2, c + 2, RightText(*names[c]), RightText(*units[c]));
            m.PutCell(4, c + 2, RightText(fourth[c]));
        }
        double zero = 1E-19 * DataScale(r.xc);
        for (int degree = 1; degree <= (second ? 2 : 1); ++degree) {
            // Rows and columns here count from 1, so the degree blocks start at columns 5 and 8.
            int first = degree == 1 ? 5 : 8;
            m.PutBlock(1, 1, first, first + 2, RightText(degree == 1 ? "Linear" : "2. Grades"), "");
            m.PutBlock(2, 3, first, first, RightText(r.head.xName), RightText(r.head.xUnit));
            m.PutBlock(2, 3, first + 1, first + 1, RightText(r.head.xName), RightText(r.head.xUnit));
            m.PutBlock(2, 3, first + 2, first + 2, RightText("WFR"), RightText("[%]"));
            m.PutCell(4, first, RightText("xf  "));
            m.PutCell(4, first + 1, RightText("xf(est.)"));
            double a = r.Function(degree, wff::fn::kA), b = r.Function(degree, wff::fn::kB);
            const std::vector<double>& found = degree == 1 ? r.xf : r.xf2;
            for (int i = 0; i < r.n; ++i) {
                auto at = static_cast<std::size_t>(i);
                int row = 5 + i;
                m.PutCell(row, first, RightText(FormatFixed(r.dx + 1, found[at])));
                m.PutCell(row, first + 1, RightText(FormatFixed(r.dx + 1, a + b * r.xc[at])));
                // Rates use the same zero threshold as the export, so an xc at or below it takes
                // RecoveryRate's other branch.
                m.PutCell(row, first + 2, RightText(FormatFixed(2, RecoveryRate(a, b, r.xc[at], zero))));
            }
        }
        // The given columns are filled after the degree blocks.
        for (int i = 0; i < r.n; ++i) {
            auto at = static_cast<std::size_t>(i);
            int row = 5 + i;
            m.PutCell(row, 1, RightText(std::to_string(i + 1) + "."));
            m.PutCell(row, 2, RightText(FormatFixed(r.dx, r.xc[at])));
            m.PutCell(row, 3, RightText(FormatFixed(r.dy, r.yc[at])));
            m.PutCell(row, 4, RightText(FormatFixed(r.df, r.yf[at])));
        }
    }
}

TPageList RecoveryFunctionPages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context)
{
    TRecoveryStored r = ReadStoredRecovery(file.list, file.fileName, context);
    FunctionsPage(pages, r);
    DataPage(pages, r);
    ProtocolPage(pages, r.page, 3, file.list);
    return { { "Funktionen", "Daten / Wiederfindungsraten", "Protokoll" }, PlotClassOfKind(wff::kFile.kind),
        std::to_string(r.indicator) };
}

}
