/*
 * Builds the result pages of an evaluated calibration from its stored sections only. Page A shows
 * the linear coefficients, the working range and limits, and optionally the second degree with the
 * Mandel test. Page B lists every data point with estimates, residuals and outlier marks per
 * function. An optional weighting page and the protocol page follow. CalibrationPages reads the
 * file once into TCalibrationStored, and every helper here formats from that record.
 */
#include "procedures/calibration/calibration_calc.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "procedures/calibration/calibration_layout.h"
#include "procedures/calibration/calibration_stored.h"
#include "procedures/calibration/calibration_weighting_report.h"

#include <algorithm>
#include <array>

namespace zam {

namespace {
    TPageHead Page(const TCalibrationStored& r) { return PageHead(r, "Kalibrierung "); }

    // Writes one table line per label and puts value firstValue + i beside the i-th (1-based)
    // label. The first three lines also carry N, xm and ym (result values 1 to 3), and the first
    // line the equation. With firstValue 3 the linear labels show values 4 to 8.
    void ValueLines(TResultPages& m, const TCalibrationStored& r, const std::vector<std::string>& labels,
        int firstValue, const std::string& equation)
    {
        for (std::size_t i = 1; i <= labels.size(); ++i) {
            std::string line = Cell(labels[i - 1] + " ", 27, TAlign::Right, 0) + "\xF7"
                + Cell(r.V(firstValue + static_cast<int>(i)), 27, TAlign::Left, 0);
            if (i <= 3) {
                line += "\xF7\xF7"
                    + Cell(GetField(kal::text::kMeanLabels, static_cast<int>(i)), 5, TAlign::Right, 0)
                    + "\xF7";
                if (i == 1)
                    line += Cell(r.V(1), 25, TAlign::Left, 0) + "\xF7" + Cell(equation, 0, TAlign::Left, 0);
                else
                    line += Cell(r.V(static_cast<int>(i)), 0, TAlign::Left, 0);
            }
            m.AddTableLine(line);
        }
    }

    void LimitsBlock(TResultPages& m, const TCalibrationStored& r, int degree)
    {
        // Limits reports the second degree unusable when the decision digit is 0, and the block
        // then ends after the notice.
        TStoredLimits l = r.Limits(degree);
        m.AddTableLine("");
        if (!l.usable) {
            m.AddTableLine(kal::text::kSecondDegreeUnusable);
            m.AddTableLine("|");
            return;
        }
        // FunctionLines maps the degree to the result indices of its working range and limits.
        kal::TFunctionLines f = kal::FunctionLines(degree);
        std::string line = std::string(kal::text::kWorkingRange) + ": ÷" + r.V(f.xp) + "  \xAC; \xF7yp: \xF7"
            + r.V(f.yp) + " \xF7" + r.PText;
        // At most one verdict note is appended: not secured when xp >= xmin, preliminary when xp <
        // xmin/2.
        if (l.verdict == TStoredLimits::TVerdict::NotSecured)
            line += "\xF7" + std::string(10, ' ') + "\xF7" + kal::text::kNotSecured;
        else if (l.verdict == TStoredLimits::TVerdict::Preliminary)
            line += "\xF7" + std::string(9, ' ') + "\xF7" + kal::text::kPreliminary;
        m.AddTableLine(line);
        m.AddTableLine(std::string(kal::text::kLimitsHeading) + " ¬(÷" + r.P2Text + "\xF7\xAC, " + r.MText
            + "\xAC)\xAC:");
        // The three limits yk, xNG and xEG lie at consecutive result indices from f.yk. Each is
        // shown with the significant digits of the matching number counted from f.ykValue.
        for (int i = 1; i <= 3; ++i)
            m.AddTableLine(Cell(GetField(kal::text::kLimitLabels, i) + " ", 50, TAlign::Right, 0) + "\xF7"
                + Cell(ValueTextWithSplit(WithSignificantDigits(r.R(f.yk + i - 1), r.Num(f.ykValue + i - 1))),
                    0, TAlign::Left, 0));
        // An empty xBG text is shown as not computable instead of a blank cell.
        std::string bg = l.xBG.empty() ? std::string(kal::text::kNotComputable) : r.V(f.xBG);
        m.AddTableLine(
            Cell(kal::text::kQuantificationLimit + FormatFixed(-2, r.L) + r.KText, 50, TAlign::Right, 0)
            + "\xF7" + Cell(bg, 0, TAlign::Left, 0));
        m.AddTableLine("|");
    }

    void MandelLines(TResultPages& m, const TCalibrationStored& r)
    {
        // The test is reported not applicable without a second-degree decision or with fewer than
        // four points, because the critical value uses n - 3 degrees of freedom.
        if (!r.MandelApplicable()) {
            m.AddTableLine(" MANDEL-ANPASSUNGSTEST : Nicht anwendbar ");
            return;
        }
        std::string w = r.R(kal::results::kMandelPW);
        // A marker is inserted just before the first '=' of the test value text, if it has one.
        std::size_t eq = w.find('=');
        if (eq != std::string::npos)
            w.insert(eq, "\xAC");
        w += "     \xF7\xAC(" + r.R(kal::results::kMandelP) + "\xAC)     ¬(÷" + r.MandelVerdict() + "\xAC)";
        m.AddTableLine(Cell(" MANDEL-ANPASSUNGSTEST :", 28, TAlign::Left, 0) + "\xF7"
            + Cell("Prüfwert PW", 16, TAlign::Right, 0) + "\xF7" + Cell(w, 0, TAlign::Left, 0));
        m.AddTableLine(Cell("÷Vergleichswert " + r.MandelCritical(), 44, TAlign::Right, 0)
            + Cell(" ¬= ÷" + r.R(kal::results::kMandelF), 0, TAlign::Left, 0));
    }

    void ResultPage(TResultPages& m, const TCalibrationStored& r, const TSignRecord& sign)
    {
        TTabHead h = PageTabHead(Page(r), 'A', r.PageTitle());
        // Sign lines are reserved on this page only when the sign record applies to page kind 1.
        h.SignLines = sign.OnPageKind(1) ? 1 : 0;
        m.StartTable(1, h);
        PageInformationLines(m, Page(r));
        m.AddTableLine("LINEARE KALIBRIERUNG :");
        std::vector<std::string> labels
            = SplitFields("Achsenabschnitt (a):^Steigung (b):^Reststandardabw. (sy):^Verfahrens-Stdabw. "
                          "(sxo):^rel. Verf.-Stdabw. (Vxo):");
        ValueLines(m, r, labels, 3, "(y=a + b*x)");
        // The correlation coefficient line appears only when result 30 holds a text.
        if (!r.R(30).empty())
            m.AddTableLine(Cell("lin. Korrelationskoeff. :", 27, TAlign::Right, 0) + "\xF7"
                + Cell(r.R(30), 0, TAlign::Left, 0));
        LimitsBlock(m, r, 1);
        if (r.showSecondDegree) {
            m.AddTableLine("KALIBRIERFUNKTION 2. GRADES :");
            // After its own a, b and c, the second degree reuses the sy, sxo and Vxo labels of the
            // linear list.
            std::vector<std::string> quadLabels { "a: ", "b: ", "c: ", labels[2], labels[3], labels[4] };
            // kQuadA - 1 makes the first quadratic value kQuadA, because ValueLines adds the
            // 1-based label index.
            ValueLines(m, r, quadLabels, kal::results::kQuadA - 1, "(y=a + b*x + c*x²)");
            LimitsBlock(m, r, 2);
            MandelLines(m, r);
        }
        m.AddTableLine("|");
    }

    // Column widths count only the text left after the markup is stripped.
    std::size_t Visible(const std::string& text) { return StripMarkup(text).size(); }

    void DataPage(TResultPages& m, const TCalibrationStored& r, const TSignRecord& sign)
    {
        // The columns are number, x and y, then three per function (estimate, residual, outlier
        // mark). That makes 6 for the linear function alone, or 9 with the second degree.
        int cols = r.showSecondDegree ? 9 : 6;
        TTabHead h = PageTabHead(Page(r), 'B', "Daten, Residuen, Ausreißer");
        h.FixedRows = 4;
        h.FixedCols = 1;
        h.ColCount = cols;
        // Four header rows come first, then one row per point.
        h.RowCount = 4 + static_cast<int>(r.points.size());
        h.ColSizing = '1';
        h.FitWidth = '1';
        h.SignLines = sign.OnPageKind(2) ? 1 : 0;
        m.StartTable(2, h);
        PageInformationLines(m, Page(r));

        // Indexed by 1-based column, so slot 0 stays unused. Widths start from the captions and
        // grow with every placed cell through raise.
        std::array<std::size_t, 10> width {};
        auto raise = [&](int col, const std::string& text) {
            width[static_cast<std::size_t>(col)]
                = std::max(width[static_cast<std::size_t>(col)], Visible(text));
        };
        // The longer of name and unit, plus two characters of room.
        std::size_t xw = std::max(r.xName.size(), r.xUnit.size()) + 2;
        std::size_t yw = std::max(r.yName.size(), r.yUnit.size()) + 2;
        width[1] = 4;
        width[2] = xw;
        width[3] = yw;
        width[4] = width[5] = std::max<std::size_t>(yw, 9);
        width[6] = r.PText.size() + 2;

        // Puts the function caption over its three columns and the y name and unit over the
        // estimate and residual columns. The third column gets the P text over the outlier
        // caption.
        auto block = [&](int firstCol, const std::string& caption) {
            m.PutBlock(1, 1, firstCol, firstCol + 2, RightText(caption), "");
            const char* rowFour[] = { "y(est.) ", "Residuen" };
            for (int j = 0; j < 2; ++j) {
                m.PutBlock(2, 3, firstCol + j, firstCol + j, RightText(r.yName), RightText(r.yUnit));
                m.PutCell(4, firstCol + j, RightText(rowFour[j]));
            }
            m.PutBlock(4, 2, firstCol + 2, firstCol + 2, RightText(r.PText), RightText("Ausr."));
        };
        m.PutBlock(1, 1, 1, 3, "", "");
        m.PutBlock(2, 4, 1, 1, "", RightText("Nr."));
        m.PutBlock(2, 3, 2, 2, RightText(r.xName), RightText(r.xUnit));
        m.PutCell(4, 2, RightText("xi  "));
        m.PutBlock(2, 3, 3, 3, RightText(r.yName), RightText(r.yUnit));
        m.PutCell(4, 3, RightText("yi  "));
        block(4, "Linear");
        if (r.showSecondDegree) {
            block(7, "2. Grades");
            width[7] = width[4];
            width[8] = width[5];
            width[9] = width[6];
        }

        int row = 4;
        for (std::size_t k = 0; k < r.points.size(); ++k) {
            const auto& pt = r.points[k];
            ++row;
            m.PutCell(row, 1, RightText(std::to_string(k + 1) + "."));
            // A point may lack x or y, and a point without y gets only its number and x text.
            if (!pt.xText.empty()) {
                m.PutCell(row, 2, RightText(pt.xText));
                raise(2, pt.xText);
            }
            if (pt.yText.empty())
                continue;
            m.PutCell(row, 3, RightText(pt.yText));
            raise(3, pt.yText);
            auto values = [&](int col, double res, bool outlier) {
                // The estimate is y minus the residual, and both are written with Dy() + 2
                // decimals. For example, y 10.5 with residual 0.2 at Dy() 0 shows 10.30 and 0.20.
                std::string est = FormatFixed(r.Dy() + 2, pt.y - res);
                std::string rs = FormatFixed(r.Dy() + 2, res);
                m.PutCell(row, col, RightText(est));
                m.PutCell(row, col + 1, RightText(rs));
                raise(col, est);
                raise(col + 1, rs);
                if (outlier)
                    m.PutCell(row, col + 2, RightText("  x"));
            };
            values(4, pt.linRes, pt.linOutlier);
            if (r.showSecondDegree)
                values(7, pt.quadRes, pt.quadOutlier);
        }
        // Each width is stored in one byte, so it is capped at 255.
        for (int c = 1; c <= cols; ++c)
            h.ColWidths[static_cast<std::size_t>(c - 1)]
                = static_cast<std::uint8_t>(std::min<std::size_t>(width[static_cast<std::size_t>(c)], 255));
        // The head is set again because the widths are known only after every cell is placed, and
        // StartTable received it without them.
        m.SetTableHead(h);
    }

}

// Builds the result and data pages, then the weighting page only when WeightingPage reports one as
// page 3. The protocol page is numbered after the captions that exist: page 4 with a weighting
// page, otherwise page 3. An empty decision is returned as "0".
TPageList CalibrationPages(TResultPages& m, TBoundFile file, const TEvaluationContext& context)
{
    TCalibrationStored r = ReadStoredCalibration(file.list, file.fileName, context);
    ResultPage(m, r, context.sign);
    DataPage(m, r, context.sign);
    std::vector<std::string> captions { r.PageTitle(), "Daten, Residuen, Ausreißer" };
    if (WeightingPage(m, r, file.list, 3))
        captions.emplace_back(kWeightingPageTitle);
    ProtocolPage(m, Page(r), static_cast<int>(captions.size()) + 1, file.list);
    captions.emplace_back("Protokoll");
    // The whole decision: a falling calibration ("1-") withholds the views
    // that need a rising function.
    return { captions, PlotClassOfKind(kal::kFile.kind), r.decision.empty() ? std::string("0") : r.decision };
}

}
