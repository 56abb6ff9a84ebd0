/*
 * Builds the three result pages of a calibration from the sections of its file: the functions with
 * their limits, the data with residuals and outliers, and the protocol. ReadCalibrationReport
 * gathers the head lines, the [RESULTS] text lines, a few [RESNUM] numbers and the points into a
 * TCalibrationReport. The page functions read from that, except the protocol, which copies its own
 * section. TKalCalc::Output builds pages 1 to 3 in this order, names them and passes the decision
 * digit and the file to the plot request.
 */
#include "procedures/calibration_report.h"

#include "app/base_data.h"
#include "base/bounds.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "output/plot_request.h"
#include "output/result_tables.h"
#include "procedures/calibration_calc.h"

#include <algorithm>
#include <array>

namespace zam {

namespace {
    const char kSplit[] = "\xF7\xAC";

    // Puts kSplit before the first " [" or, if there is none, before the first " %", and widens an
    // empty "[]" to "[ ]"; "1.2 [mg]" becomes "1.2" + kSplit + " [mg]".
    std::string ValueWithSplit(std::string text)
    {
        std::size_t p = text.find(" [");
        if (p == std::string::npos)
            p = text.find(" %");
        std::size_t empty = text.find("[]");
        if (empty != std::string::npos)
            text.replace(empty, 2, "[ ]");
        if (p != std::string::npos)
            text.insert(p, kSplit);
        return text;
    }

    std::string Line(const TSList& list, const char* section, int j)
    {
        return list.GetLine(list.FindSection(section).index, j);
    }
}

// An index outside the result lines returns a static empty string, so callers can test a missing
// line with empty() and may keep the reference.
const std::string& TCalibrationReport::R(int i) const
{
    static const std::string empty;
    return i >= 0 && i < static_cast<int>(results.size()) ? results[static_cast<std::size_t>(i)] : empty;
}

std::string TCalibrationReport::V(int i) const { return ValueWithSplit(R(i)); }

std::string CalibrationPageTitle(bool showSecondDegree)
{
    return showSecondDegree ? "Kalibrierfunktionen/Anpassungstest" : "Kalibrierfunktion";
}

TCalibrationReport ReadCalibrationReport(const TSList& list, const std::string& fileName)
{
    TCalibrationReport r;
    r.fileName = fileName;
    r.shortName = ShortenPath(fileName, 45);
    int head = list.FindSection("[HEAD]").index;
    r.title = list.GetLine(head, 1);
    r.method = list.GetLine(head, 2);
    r.xLine = list.GetLine(head, 3);
    r.yLine = list.GetLine(head, 4);
    TValueParts xs = SplitNameUnit(r.xLine);
    TValueParts ys = SplitNameUnit(r.yLine);
    r.xName = xs.number;
    r.xUnit = xs.unit;
    r.yName = ys.number;
    r.yUnit = ys.unit;
    r.PText = "(p=" + list.GetLine(head, 5) + "%)";
    r.KText = "%, k=" + list.GetLine(head, 6) + "): ";
    r.P2Text = "p=" + list.GetLine(head, 8) + "%";
    r.MText = "m=" + list.GetLine(head, 7);
    r.P3 = list.GetLine(head, 9);
    TParsedNumber k = list.GetNumber(head, 6);
    // L is the error bound in percent printed with xBG, 100 / k.
    r.L = 100 / ClampReal(500, 2, k.Valid() ? k.value : 0);
    r.showSecondDegree = !BaseData().PresetOption(kPresetLinearOnly);

    TSectionRef res = list.FindSection("[RESULTS]");
    list.CopySectionTo(res.index, r.results);
    // Padding to kCalibrationResultLines keeps the fixed line numbers used by the pages valid when
    // the section is short; the added lines are empty.
    r.results.resize(kCalibrationResultLines);
    std::string first = r.results[0].substr(0, 1);
    r.digit = first >= "0" && first <= "9" && !first.empty() ? first[0] - '0' : 0;
    r.linMarks = Line(list, "[OUTLIERS]", 0);
    r.quadMarks = Line(list, "[OUTLIERS]", 1);
    int rn = list.FindSection("[RESNUM]").index;
    // These [RESNUM] positions are the ones WriteCalibrationSections writes: 1 is dy, 3 the linear
    // xMin, 37 the linear xp and 39 the second-degree xp.
    r.dy = RoundClamped(list.GetCodedReal(rn, 1));
    r.xMin = list.GetCodedReal(rn, 3);
    r.linXp = list.GetCodedReal(rn, 37);
    r.quadXp = list.GetCodedReal(rn, 39);

    // Points in the order of the data cells; a new data row starts a point.
    TSectionRef data = list.FindSection("[DATA]");
    int dn = list.FindSection("[DATANUM]").index;
    int currentRow = -1;
    // A point starts at each x cell and at each y cell in a new row. So (row 1, x), (row 1, y),
    // (row 2, y) give two points, the second without x.
    for (int j = 0; j < data.count; ++j) {
        TCellLine c = list.GetCell(data.index, j);
        if (c.col != 1 && c.col != 2)
            continue;
        if (c.col == 1 || c.row != currentRow) {
            r.points.emplace_back();
            currentRow = c.row;
        }
        auto& pt = r.points.back();
        auto kk = static_cast<int>(r.points.size());
        if (c.col == 1) {
            pt.xText = c.text;
        } else {
            pt.yText = c.text;
            // kk is the 1-based point number, and [DATANUM] holds four reals per point, so the y,
            // linear and quadratic residual of point kk are at 4(kk - 1) + 1 to + 3.
            pt.y = list.GetCodedReal(dn, 4 * (kk - 1) + 1);
            pt.linRes = list.GetCodedReal(dn, 4 * (kk - 1) + 2);
            pt.quadRes = list.GetCodedReal(dn, 4 * (kk - 1) + 3);
        }
        auto at = static_cast<std::size_t>(kk - 1);
        // Character kk - 1 of each [OUTLIERS] line is '1' for an outlier; a line too short marks
        // none.
        pt.linOutlier = at < r.linMarks.size() && r.linMarks[at] == '1';
        pt.quadOutlier = at < r.quadMarks.size() && r.quadMarks[at] == '1';
    }
    return r;
}

namespace {
    TTabHead CommonHead(const TCalibrationReport& r, char kind, const std::string& pageTitle)
    {
        TTabHead h;
        h.Kind = kind;
        h.TitleCount = 2;
        h.LeftTitle = { r.title, pageTitle, "" };
        h.RightTitle = { "Kalibrierung ", "Datei: " + r.shortName + " ", "" };
        h.FixedLines = 3;
        return h;
    }

    void InformationLines(TTMng& m, const TCalibrationReport& r)
    {
        m.AddTableLine(Cell("Methode ¬: ÷", 18, 1, 0) + Cell(r.method, 40, -1, 0));
        m.AddTableLine(Cell("Parameter (x) ¬: ÷", 18, 1, 0) + Cell(r.xLine, 30, -1, 0));
        m.AddTableLine(Cell("Messwert (y) ¬: ÷", 18, 1, 0) + Cell(r.yLine, 30, -1, 0));
    }

    void ValueLines(TTMng& m, const TCalibrationReport& r, const std::vector<std::string>& labels,
        int firstValue, const std::string& equation)
    {
        for (std::size_t i = 1; i <= labels.size(); ++i) {
            std::string line = Cell(labels[i - 1] + " ", 27, 1, 0) + "\xF7"
                + Cell(r.V(firstValue + static_cast<int>(i)), 27, -1, 0);
            if (i <= 3) {
                line += "\xF7\xF7" + Cell(GetField("N: ^xm: ^ym: ", static_cast<int>(i)), 5, 1, 0) + "\xF7";
                if (i == 1)
                    line += Cell(r.V(1), 25, -1, 0) + "\xF7" + Cell(equation, 0, -1, 0);
                else
                    line += Cell(r.V(static_cast<int>(i)), 0, -1, 0);
            }
            m.AddTableLine(line);
        }
    }

    void LimitsBlock(TTMng& m, const TCalibrationReport& r, int a)
    {
        // The result line numbers depend on the degree: a = 1 is the linear block, a = 2 the
        // second degree.
        int xp = a == 1 ? 27 : 29;
        int yp = a == 1 ? 26 : 28;
        int yk = a == 1 ? 9 : 18;
        int xbg = a == 1 ? 24 : 25;
        double xpValue = a == 1 ? r.linXp : r.quadXp;
        m.AddTableLine("");
        // Only the second degree can stop here, when the digit is 0.
        if (r.digit < a - 1) {
            m.AddTableLine("Kalibrierfunktion 2. Grades  nicht verwendbar  (zu wenig Werte,  wechselnde "
                           "Steigung oder zu "
                           "kleine Steigung bei 0)!");
            m.AddTableLine("|");
            return;
        }
        std::string line = "Untere Arbeitsbereichsgr.:  xp: ÷" + r.V(xp) + "  \xAC; \xF7yp: \xF7" + r.V(yp)
            + " \xF7" + r.PText;
        // xp at or above xMin is not secured, and xp below xMin / 2 is only preliminary. With xMin
        // 1, an xp of 1.2 or 0.3 gets a note and 0.7 none. xMin is the linear one for both
        // degrees.
        if (xpValue >= r.xMin)
            line += "\xF7" + std::string(10, ' ') + "\xF7Nicht abgesichert, da xp>=xmin !";
        else if (xpValue < r.xMin / 2)
            line += "\xF7" + std::string(9, ' ') + "\xF7Nur vorläufige Werte, da xp<xmin/2 !";
        m.AddTableLine(line);
        m.AddTableLine("Nachweis- und Erfassungsgrenze aus Kalibrierfunktion ¬(÷" + r.P2Text + "\xF7\xAC, "
            + r.MText + "\xAC)\xAC:");
        for (int i = 1; i <= 3; ++i)
            m.AddTableLine(
                Cell(GetField("Kritischer Wert  yk:^Nachweisgrenze  xNG:^Erfassungsgrenze  xEG:", i) + " ",
                    50, 1, 0)
                + "\xF7" + Cell(r.V(yk + i - 1), 0, -1, 0));
        // An empty xBG line means that the limit could not be computed.
        std::string bg = r.R(xbg).empty() ? std::string("Nicht berechenbar") : r.V(xbg);
        m.AddTableLine(Cell("Bestimmungsgrenze (Fehler <= " + FormatFixed(-2, r.L) + r.KText, 50, 1, 0)
            + "\xF7" + Cell(bg, 0, -1, 0));
        m.AddTableLine("|");
    }

    void MandelLines(TTMng& m, const TCalibrationReport& r)
    {
        // The test needs a decision digit and at least four points. Its comparison value has n - 3
        // degrees of freedom, so six points give F(1, 3, ...).
        if (r.digit == 0 || r.points.size() < 4) {
            m.AddTableLine(" MANDEL-ANPASSUNGSTEST : Nicht anwendbar ");
            return;
        }
        std::string w = r.R(21);
        std::size_t eq = w.find('=');
        if (eq != std::string::npos)
            w.insert(eq, "\xAC");
        std::string verdict = r.digit == 1
            ? "Prüfwert <= Vergleichs-Wert : Lineare Kalibrierung ist besser!"
            : "Prüfwert > Vergleichs-Wert : Kalibrierung 2. Grades ist besser!";
        w += "     \xF7\xAC(" + r.R(22) + "\xAC)     ¬(÷" + verdict + "\xAC)";
        m.AddTableLine(Cell(" MANDEL-ANPASSUNGSTEST :", 28, -1, 0) + "\xF7" + Cell("Prüfwert PW", 16, 1, 0)
            + "\xF7" + Cell(w, 0, -1, 0));
        m.AddTableLine(Cell("÷Vergleichswert F(1," + std::to_string(static_cast<int>(r.points.size()) - 3)
                               + "," + r.P3 + "%)",
                           44, 1, 0)
            + Cell(" ¬= ÷" + r.R(23), 0, -1, 0));
    }

    void ResultPage(TTMng& m, const TCalibrationReport& r)
    {
        TTabHead h = CommonHead(r, 'A', CalibrationPageTitle(r.showSecondDegree));
        h.SignLines = BaseData().signRecord.OnPageKind(1) ? 1 : 0;
        m.StartTable(1, h);
        InformationLines(m, r);
        m.AddTableLine("LINEARE KALIBRIERUNG :");
        std::vector<std::string> labels
            = SplitFields("Achsenabschnitt (a):^Steigung (b):^Reststandardabw. (sy):^Verfahrens-Stdabw. "
                          "(sxo):^rel. Verf.-Stdabw. (Vxo):");
        ValueLines(m, r, labels, 3, "(y=a + b*x)");
        if (!r.R(30).empty())
            m.AddTableLine(Cell("lin. Korrelationskoeff. :", 27, 1, 0) + "\xF7" + Cell(r.R(30), 0, -1, 0));
        LimitsBlock(m, r, 1);
        // The second-degree block, its limits and the Mandel test are shown unless the linear-only
        // preset is set.
        if (r.showSecondDegree) {
            m.AddTableLine("KALIBRIERFUNKTION 2. GRADES :");
            std::vector<std::string> quadLabels { "a: ", "b: ", "c: ", labels[2], labels[3], labels[4] };
            ValueLines(m, r, quadLabels, 11, "(y=a + b*x + c*x²)");
            LimitsBlock(m, r, 2);
            MandelLines(m, r);
        }
        m.AddTableLine("|");
    }

    // Column widths count visible characters, without markup.
    std::size_t Visible(const std::string& text) { return StripMarkup(text).size(); }

    void DataPage(TTMng& m, const TCalibrationReport& r)
    {
        // Six columns hold the number, x, y and the linear estimate, residual and outlier mark;
        // three more are added for the second degree. Four head rows come first, so the points
        // start at row 5.
        int cols = r.showSecondDegree ? 9 : 6;
        TTabHead h = CommonHead(r, 'B', "Daten, Residuen, Ausreißer");
        h.FixedRows = 4;
        h.FixedCols = 1;
        h.ColCount = cols;
        h.RowCount = 4 + static_cast<int>(r.points.size());
        h.ColSizing = '1';
        h.FitWidth = '1';
        h.SignLines = BaseData().signRecord.OnPageKind(2) ? 1 : 0;
        m.StartTable(2, h);
        InformationLines(m, r);

        std::array<std::size_t, 10> width {};
        auto raise = [&](int col, const std::string& text) {
            width[static_cast<std::size_t>(col)]
                = std::max(width[static_cast<std::size_t>(col)], Visible(text));
        };
        // These are starting widths: x and y take the longer of name and unit plus 2, the estimate
        // and residual at least 9, and the mark column PText plus 2. The data can only widen them.
        std::size_t xw = std::max(r.xName.size(), r.xUnit.size()) + 2;
        std::size_t yw = std::max(r.yName.size(), r.yUnit.size()) + 2;
        width[1] = 4;
        width[2] = xw;
        width[3] = yw;
        width[4] = width[5] = std::max<std::size_t>(yw, 9);
        width[6] = r.PText.size() + 2;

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
            if (!pt.xText.empty()) {
                m.PutCell(row, 2, RightText(pt.xText));
                raise(2, pt.xText);
            }
            // A point without y shows only its number and x.
            if (pt.yText.empty())
                continue;
            m.PutCell(row, 3, RightText(pt.yText));
            raise(3, pt.yText);
            auto values = [&](int col, double res, bool outlier) {
                // The estimate is the measured y minus the residual; both are printed with dy + 2
                // decimals.
                std::string est = FormatFixed(r.dy + 2, pt.y - res);
                std::string rs = FormatFixed(r.dy + 2, res);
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
        // The widths are known only after all cells are filled, so the head is set again here,
        // each width capped at 255 to fit in its byte.
        for (int c = 1; c <= cols; ++c)
            h.ColWidths[static_cast<std::size_t>(c - 1)]
                = static_cast<std::uint8_t>(std::min<std::size_t>(width[static_cast<std::size_t>(c)], 255));
        m.SetTableHead(h);
    }

    void ProtocolPage(TTMng& m, const TCalibrationReport& r, const TSList& list)
    {
        TTabHead h = CommonHead(r, 'C', "Protokoll");
        m.StartTable(3, h);
        InformationLines(m, r);
        TSectionRef pr = list.FindSection("[PROTOCOL]");
        for (int j = 0; j < pr.count; ++j)
            m.AddTableLine(CleanLine(list.GetLine(pr.index, j)));
    }
}

void TKalCalc::Output(TTMng& pages)
{
    TTMng& m = pages;
    // Without a list nothing is built. Otherwise the old pages are cleared and pages 1 to 3 are
    // made in the order of their StartTable numbers.
    if (list_ == nullptr)
        return;
    TCalibrationReport r = ReadCalibrationReport(*list_, fileName_);
    m.ClearPages();
    ResultPage(m, r);
    DataPage(m, r);
    ProtocolPage(m, r, *list_);
    m.SetPageEntry(1,
        "01"
        "0000"
            + CalibrationPageTitle(r.showSecondDegree));
    m.SetPageEntry(2, "010000Daten, Residuen, Ausreißer");
    m.SetPageEntry(3, "010000Protokoll");
    m.FirstPage = 0;
    m.SetButtonFlags(CurrentUser().rights < 2 ? "1001" : "1");
    // The plot request gets "1" followed by the decision digit, together with the calibration
    // file.
    PlotRequest().code = "1" + std::to_string(r.digit);
    PlotRequest().dataFile = fileName_;
}

}
