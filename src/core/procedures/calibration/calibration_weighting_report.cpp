/*
 * Writes the weighting page of a calibration from what the evaluation stored in its section file.
 * WeightingPage reads the stored weighting first and adds nothing when there is no weighting
 * section. Otherwise it opens the table, states the weighting applied with its notes, and lists
 * the weight selection through SelectionLines. Only when a weighting was applied does LimitLines
 * add the limits. The weighted limits come from the calibration's own numbers and result lines;
 * the unweighted ones of DIN 32645 come from the weighting numbers.
 */
#include "procedures/calibration/calibration_weighting_report.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "procedures/calibration/calibration_weighting.h"

#include <cmath>

namespace zam {

namespace {
    namespace wn = kal::weighting::num;

    std::string Label(const std::string& text, int width)
    {
        // The trailing space keeps the right-aligned label off the value in the next cell.
        return Cell(text + " ", width, TAlign::Right, 0);
    }

    std::string Limit(const TCalibrationStored& r, double v, bool ofY)
    {
        // A negative value is the stored mark for a limit that could not be computed, as the -1 of
        // the unweighted numbers.
        if (v < 0)
            return kal::text::kNotComputable;
        // The digits are the stored [RESNUM] value for y (for yk) or for x (for the x limits),
        // plus 2; a stored 1 gives FormatFixedSignificant(3, v).
        int d = static_cast<int>(std::lround(r.Num(ofY ? kal::resnum::kDy : kal::resnum::kDx))) + 2;
        return FormatFixedSignificant(d, v) + " " + (ofY ? r.yUnit : r.xUnit);
    }

    void SelectionLines(TResultPages& m, const TStoredWeighting& w)
    {
        m.AddTableLine("WICHTUNGSAUSWAHL (Almeida et al. 2002) :");
        m.AddTableLine(Cell("Wichtung", 24, TAlign::Right, 0) + "\xF7"
            + Cell("Summe |%RE|", 14, TAlign::Right, 0) + "\xF7" + Cell("R² (korr.)", 12, TAlign::Right, 0)
            + "\xF7" + Cell("  Residuen", 0, TAlign::Left, 0));
        // Refused rows only say that the weighting cannot be used. The others give the sum of |RE|
        // in percent with two decimals (0.1234 becomes 12.34 %), adjusted R² with six, and the
        // pattern. The proposal mark goes on the row whose code equals the stored proposal code.
        for (const TWeightSelectionRow& row : w.rows) {
            std::string code(WeightingCode(row.weighting));
            std::string line = Cell(std::string(WeightingText(row.weighting)), 24, TAlign::Right, 0) + "\xF7";
            if (row.refused) {
                m.AddTableLine(line + Cell("nicht anwendbar", 0, TAlign::Left, 0));
                continue;
            }
            line += Cell(FormatFixed(2, 100 * row.sumAbsRelativeError) + " %", 14, TAlign::Right, 0) + "\xF7"
                + Cell(FormatFixed(6, row.adjustedR2), 12, TAlign::Right, 0) + "\xF7"
                + Cell(
                    "  " + row.pattern + (code == w.proposal ? "   <- Vorschlag" : ""), 0, TAlign::Left, 0);
            m.AddTableLine(line);
        }
        m.AddTableLine("Vorschlag: die Wichtung mit der kleinsten Summe der relativen Fehler der");
        m.AddTableLine("zurückgerechneten Standards (Summe |%RE| = 100 * Summe |x(ber.) - x| / x).");
    }

    void LimitLines(TResultPages& m, const TCalibrationStored& r, const TStoredWeighting& w)
    {
        kal::TFunctionLines f = kal::FunctionLines(1);
        m.AddTableLine(Cell("GRENZEN (" + r.P2Text + ", " + r.MText + ") :", 40, TAlign::Left, 0) + "\xF7"
            + Cell("gewichtet", 20, TAlign::Left, 0) + "\xF7"
            + Cell("ungewichtet (DIN 32645)", 0, TAlign::Left, 0));
        const char* labels[] = { "Kritischer Wert  yk:", "Nachweisgrenze  xNG:", "Erfassungsgrenze  xEG:",
            "Bestimmungsgrenze  xBG:" };
        // Weighted yk, xNG and xEG sit in consecutive numeric positions from the linear ykValue
        // line. The weighted xBG has no number here and is shown from its result text, or as not
        // computable when that line is empty.
        double weighted[] = { r.Num(f.ykValue), r.Num(f.ykValue + 1), r.Num(f.ykValue + 2), -1 };
        std::string xbg = r.R(f.xBG);
        for (int i = 0; i < 4; ++i) {
            std::string value = i == 3 ? (xbg.empty() ? std::string(kal::text::kNotComputable) : xbg)
                                       : Limit(r, weighted[i], i == 0);
            // The unweighted column reads kYk + i, so it relies on kYk, kXNG, kXEG and kXBG being
            // 0 to 3 in this order; i == 0 is yk and takes the y unit.
            m.AddTableLine(Label(labels[i], 40) + "\xF7" + Cell(value, 20, TAlign::Left, 0) + "\xF7"
                + Cell(
                    Limit(r, w.numbers[static_cast<std::size_t>(wn::kYk + i)], i == 0), 0, TAlign::Left, 0));
        }
        m.AddTableLine(Label("Gewicht an xNG, xEG, xBG:", 40) + "\xF7"
            + Cell(FormatAuto(w.numbers[wn::kWNG]) + "; " + FormatAuto(w.numbers[wn::kWEG]) + "; "
                    + FormatAuto(w.numbers[wn::kWBG]),
                0, TAlign::Left, 0));
        m.AddTableLine(
            "Jede Grenze mit dem Gewicht an der Grenze selbst (iteriert); Gewichte mit Mittelwert 1.");
        if (w.numbers[wn::kOutside] > 0)
            m.AddTableLine(
                "Grenze außerhalb des Kalibrierbereichs: dort gilt das Gewicht des nächsten Standards.");
    }
}

bool WeightingPage(TResultPages& m, const TCalibrationStored& r, const TSectionFile& list, int index)
{
    TStoredWeighting w = ReadStoredWeighting(list);
    // Without a weighting section nothing is added and the caller gets false, so no page is made.
    if (!w.present)
        return false;
    m.StartTable(index, PageTabHead(PageHead(r, "Kalibrierung "), 'A', kWeightingPageTitle));
    PageInformationLines(m, PageHead(r, "Kalibrierung "));
    m.AddTableLine(
        Label("WICHTUNG :", 24) + "\xF7" + Cell(std::string(WeightingText(w.applied)), 0, TAlign::Left, 0));
    if (!w.refusal.empty())
        m.AddTableLine("Gewählte Wichtung nicht anwendbar (" + w.refusal + "); ungewichtet ausgewertet.");
    if (w.numbers[wn::kReplaced] > 0)
        m.AddTableLine("Standards bei x = 0 bzw. y <= 0: " + FormatFixed(0, w.numbers[wn::kReplaced])
            + ", mit dem Gewicht des kleinsten positiven Werts.");
    if (w.applied == TWeighting::InvS2)
        m.AddTableLine("Standardabweichung der Wiederholungen als Funktion des Gehalts: s = "
            + FormatAuto(w.numbers[wn::kS0]) + " + " + FormatAuto(w.numbers[wn::kS1]) + " * x");
    if (w.applied != TWeighting::None)
        m.AddTableLine(
            "Die Kalibrierfunktionen, Grenzen und der Mandel-Test der ersten Seite sind gewichtet.");
    m.AddTableLine("|");
    SelectionLines(m, w);
    m.AddTableLine("|");
    if (w.applied != TWeighting::None) {
        LimitLines(m, r, w);
        m.AddTableLine("|");
    }
    return true;
}

}
