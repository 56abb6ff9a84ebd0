/*
 * Writes a stored calibration into the blocks of an export table. ExportCalibration reads the file
 * once into a TCalibrationStored and hands it to one writer per block; each writer places texts at
 * column and row offsets from its block's anchor. Block 1 takes the head and block 2 the linear
 * function. Blocks 3 and 4 take the second-degree function and the Mandel test, but only when the
 * second degree is shown. Block 5 takes the point table. ExportFunction ends by passing its next
 * free row to ExportLimits, which lays out the working range and limit rows below the
 * coefficients.
 */
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "output/exchange_table.h"
#include "output/export_anchor.h"
#include "procedures/calibration/calibration_calc.h"
#include "procedures/calibration/calibration_layout.h"
#include "procedures/calibration/calibration_stored.h"

namespace zam {

namespace {
    // Labels go out trimmed, without a trailing ":".
    std::string Label(const std::string& text)
    {
        std::string t = Trim(text);
        // Trimming first lets the colon be found behind trailing spaces, and the second Trim drops
        // a space left before it: "Steigung (b): " becomes "Steigung (b)".
        if (!t.empty() && t.back() == ':')
            t.pop_back();
        return Trim(t);
    }

    const char* const kLinearLabels = "Achsenabschnitt (a):^Steigung (b):^Reststandardabw. "
                                      "(sy):^Verfahrens-Stdabw. (sxo):^rel. Verf.-Stdabw. (Vxo):";

    // The limits block from row `row` on; returns the row after it.
    int ExportLimits(TExportAnchor& a, const TCalibrationStored& r, int degree, int row)
    {
        TStoredLimits l = r.Limits(degree);
        // An unusable function gets one line of text in place of the six rows below, so the
        // returned row is only one further on.
        if (!l.usable) {
            a.Put(0, row, kal::text::kSecondDegreeUnusable);
            return row + 1;
        }
        a.Put(0, row, kal::text::kWorkingRange);
        // Working-range row: xp in column 1, the "yp" caption and value in columns 3 and 4, the
        // probability text in 6, and a verdict in 7 only for a range that is not secured or
        // preliminary.
        a.PutValue(1, row, l.xp);
        a.Put(3, row, "yp");
        a.PutValue(4, row, l.yp);
        a.Put(6, row, r.PText);
        if (l.verdict == TStoredLimits::TVerdict::NotSecured)
            a.Put(7, row, kal::text::kNotSecured);
        else if (l.verdict == TStoredLimits::TVerdict::Preliminary)
            a.Put(7, row, kal::text::kPreliminary);
        ++row;
        a.Put(0, row, kal::text::kLimitsHeading);
        a.Put(1, row, r.P2Text);
        a.Put(2, row, r.MText);
        ++row;
        // Fields 1 to 3 of the limit labels pair with yk, xNG and xEG, in that order.
        const std::string* values[] = { &l.yk, &l.xNG, &l.xEG };
        for (int i = 1; i <= 3; ++i, ++row) {
            a.Put(0, row, Label(GetField(kal::text::kLimitLabels, i)));
            a.PutValue(1, row, *values[i - 1]);
        }
        // The label carries the value L and the k text; an empty stored xBG is written as the "not
        // computable" text instead of a value.
        a.Put(0, row, Label(kal::text::kQuantificationLimit + FormatFixed(-2, r.L) + r.KText));
        if (l.xBG.empty())
            a.Put(1, row, kal::text::kNotComputable);
        else
            a.PutValue(1, row, l.xBG);
        return row + 1;
    }

    void ExportFunction(TExportAnchor& a, const TCalibrationStored& r, int degree)
    {
        std::vector<std::string> labels = SplitFields(kal::text::kLinearLabels);
        // first is one below the first coefficient line because the loop index starts at 1: for
        // degree 1, i = 1 reads results line kLinA.
        int first = kal::results::kLinA - 1;
        const char* equation = "(y=a + b*x)";
        a.Put(0, 0, degree == 1 ? "LINEARE KALIBRIERUNG" : "KALIBRIERFUNKTION 2. GRADES");
        if (degree == 2) {
            // The second degree has a third coefficient c, so its six labels are a, b and c
            // followed by the linear labels for sy, sx0 and Vx0.
            labels = { "a: ", "b: ", "c: ", labels[2], labels[3], labels[4] };
            first = kal::results::kQuadA - 1;
            equation = "(y=a + b*x + c*x²)";
        }
        int row = 1;
        for (std::size_t i = 1; i <= labels.size(); ++i, ++row) {
            a.Put(0, row, Label(labels[i - 1]));
            a.PutValue(1, row, r.R(first + static_cast<int>(i)));
            // Only the first three rows carry the means in columns 4 to 7, from R(1) to R(3) (N, x
            // mean, y mean); the N row puts the equation in column 7 instead of a unit in column
            // 6.
            if (i > 3)
                continue;
            a.Put(4, row, Label(GetField(kal::text::kMeanLabels, static_cast<int>(i))));
            TValueParts v = SplitValueText(r.R(static_cast<int>(i)));
            a.Put(5, row, v.number);
            if (i == 1)
                a.Put(7, row, equation);
            else
                a.Put(6, row, v.unit);
        }
        // The correlation row appears only for the linear function, and only when its text was
        // stored.
        if (degree == 1 && !r.R(kal::results::kLinR).empty()) {
            a.Put(0, row, "lin. Korrelationskoeff.");
            a.Put(1, row, r.R(kal::results::kLinR));
            ++row;
        }
        // row + 1 leaves one empty row before the limits: five linear coefficients plus a
        // correlation end at row 6, so the limits start at row 8.
        ExportLimits(a, r, degree, row + 1);
    }

    void ExportMandel(TExportAnchor& a, const TCalibrationStored& r)
    {
        a.Put(0, 0, "MANDEL-ANPASSUNGSTEST");
        // A Mandel block that does not apply still gets its heading, plus a note in column 1.
        if (!r.MandelApplicable()) {
            a.Put(1, 0, " Nicht anwendbar ");
            return;
        }
        std::string pw = r.R(kal::results::kMandelPW);
        // Only the first "=" of the stored test value is removed, then the rest is trimmed.
        std::size_t eq = pw.find('=');
        if (eq != std::string::npos)
            pw.erase(eq, 1);
        a.Put(1, 0, "Prüfwert PW");
        a.Put(2, 0, Trim(pw));
        a.Put(3, 0, r.R(kal::results::kMandelP));
        a.Put(4, 0, r.MandelVerdict());
        a.Put(1, 1, "Vergleichswert " + r.MandelCritical());
        a.Put(2, 1, r.R(kal::results::kMandelF));
    }

    void ExportData(TExportAnchor& a, const TCalibrationStored& r)
    {
        a.Put(3, 0, "Linear");
        // Columns 1 to 4 are x, y, y(est.) and the residual, so the y name and unit repeat three
        // times over rows 1 and 2.
        const std::string names[] = { r.xName, r.yName, r.yName, r.yName };
        const std::string units[] = { r.xUnit, r.yUnit, r.yUnit, r.yUnit };
        for (int c = 0; c < 4; ++c) {
            a.Put(c + 1, 1, names[c]);
            a.Put(c + 1, 2, units[c]);
        }
        a.Put(5, 1, "Ausr.");
        a.Put(5, 2, r.PText);
        const char* heads[] = { "Nr.", "xi", "yi", "y(est.)", "Residuen" };
        for (int c = 0; c < 5; ++c)
            a.Put(c, 3, heads[c]);
        if (r.showSecondDegree) {
            // the second-degree columns carry the same heading rows as the linear ones
            a.Put(6, 0, "2. Grades");
            for (int c = 6; c <= 7; ++c) {
                a.Put(c, 1, r.yName);
                a.Put(c, 2, r.yUnit);
            }
            a.Put(8, 1, "Ausr.");
            a.Put(8, 2, r.PText);
            a.Put(6, 3, "y(est.)");
            a.Put(7, 3, "Residuen");
        }
        int row = 4;
        // Data rows start at 4, one per stored point, numbered "1.", "2." and so on.
        for (std::size_t k = 0; k < r.points.size(); ++k, ++row) {
            const auto& pt = r.points[k];
            a.Put(0, row, std::to_string(k + 1) + ".");
            a.Put(1, row, pt.xText);
            a.Put(2, row, pt.yText);
            // A point without a y text keeps only its number and x; no estimate, residual or
            // outlier mark is written.
            if (pt.yText.empty())
                continue;
            // The estimate is y minus the residual, formatted with Dy() + 2 as the digit argument,
            // as are all computed columns here.
            a.Put(3, row, FormatFixed(r.Dy() + 2, pt.y - pt.linRes));
            a.Put(4, row, FormatFixed(r.Dy() + 2, pt.linRes));
            if (pt.linOutlier)
                a.Put(5, row, " x");
            if (r.showSecondDegree) {
                a.Put(6, row, FormatFixed(r.Dy() + 2, pt.y - pt.quadRes));
                a.Put(7, row, FormatFixed(r.Dy() + 2, pt.quadRes));
                if (pt.quadOutlier)
                    a.Put(8, row, " x");
            }
        }
    }
}

void ExportCalibration(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context)
{
    TCalibrationStored r = ReadStoredCalibration(file.list, file.fileName, context);

    TExportAnchor head = blocks.At(1);
    // the calibration's labels have never had the colon and the space
    ExportHead(head, r, "Kalibrierung", { "Datei", "Methode", "Parameter (x)", "Messwert (y)" });

    TExportAnchor lin = blocks.At(2);
    ExportFunction(lin, r, 1);
    // Blocks 3 and 4 are fetched and filled only when the second degree is shown; otherwise they
    // are left as they are.
    if (r.showSecondDegree) {
        TExportAnchor quad = blocks.At(3);
        ExportFunction(quad, r, 2);
        TExportAnchor mandel = blocks.At(4);
        ExportMandel(mandel, r);
    }
    TExportAnchor data = blocks.At(5);
    ExportData(data, r);
}

}
