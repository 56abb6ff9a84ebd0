#pragma once

#include "output/result_json_fwd.h"
#include "procedures/calibration/calibration_layout.h"
#include "procedures/evaluation.h"
#include "procedures/procedure_head.h"
#include "stats/regression.h"

#include <string>
#include <vector>

namespace zam {

class TSectionFile;
struct TEvaluationContext;

// Captions the result pages and the export share.
namespace kal::text {
    inline constexpr const char* kLinearLabels = "Achsenabschnitt (a):^Steigung (b):^Reststandardabw. (sy):^"
                                                 "Verfahrens-Stdabw. (sxo):^rel. Verf.-Stdabw. (Vxo):";
    inline constexpr const char* kMeanLabels = "N: ^xm: ^ym: ";
    inline constexpr const char* kLimitLabels
        = "Kritischer Wert  yk:^Nachweisgrenze  xNG:^Erfassungsgrenze  xEG:";
    inline constexpr const char* kSecondDegreeUnusable = "Kalibrierfunktion 2. Grades  nicht verwendbar  (zu "
                                                         "wenig Werte,  wechselnde Steigung oder zu kleine "
                                                         "Steigung bei 0)!";
    inline constexpr const char* kNotSecured = "Nicht abgesichert, da xp>=xmin !";
    inline constexpr const char* kPreliminary = "Nur vorläufige Werte, da xp<xmin/2 !";
    inline constexpr const char* kLinearBetter
        = "Prüfwert <= Vergleichs-Wert : Lineare Kalibrierung ist besser!";
    inline constexpr const char* kQuadraticBetter
        = "Prüfwert > Vergleichs-Wert : Kalibrierung 2. Grades ist besser!";
    inline constexpr const char* kWorkingRange = "Untere Arbeitsbereichsgr.:  xp";
    inline constexpr const char* kLimitsHeading = "Nachweis- und Erfassungsgrenze aus Kalibrierfunktion";
    inline constexpr const char* kQuantificationLimit = "Bestimmungsgrenze (Fehler <= ";
    inline constexpr const char* kNotComputable = "Nicht berechenbar";
}

// The working range and limits of one function as stored.
struct TStoredLimits {
    bool usable = true; // false: the second degree is not usable
    std::string xp, yp, yk, xNG, xEG, xBG; // [RESULTS] texts, xBG empty when not computable
    enum class TVerdict { None, NotSecured, Preliminary } verdict = TVerdict::None;
};

// Everything the pages, the export and the plot read from an evaluated
// calibration file: only stored sections, nothing recomputed.
struct TCalibrationStored : TStoredHead, TStoredResults {
    std::string pLine, kLine, mLine, p2Line, p3Line; // parameter lines as typed
    std::string PText, KText, P2Text, MText; // "(p=95%)", "%, k=3): ", "p=95%", "m=1"
    double L = 25; // relative error of the quantification limit, %
    bool showSecondDegree = true; // not with the linear-only preset
    std::string decision; // [RESULTS] line 0
    int digit = 0; // its first digit
    std::string linMarks, quadMarks;

    // The points as the data cells list them, with what [DATANUM] holds for
    // them (a y cell of a row without x starts its own point).
    struct TPoint {
        std::string xText, yText;
        double y = 0, linRes = 0, quadRes = 0;
        bool linOutlier = false, quadOutlier = false;
    };
    std::vector<TPoint> points;
    // The evaluated points of [DATANUM] in their order.
    struct TNumbers {
        double x = 0, y = 0, linRes = 0, quadRes = 0;
    };
    std::vector<TNumbers> evaluated;

    // The value text with the markers that split number and unit.
    std::string V(int i) const;
    int Dy() const;
    double XMin() const { return Num(kal::resnum::kXMin); }

    TStoredLimits Limits(int degree) const;
    // The Mandel test needs the second degree and four points.
    bool MandelApplicable() const { return digit != 0 && points.size() >= 4; }
    const char* MandelVerdict() const
    {
        return digit == 1 ? kal::text::kLinearBetter : kal::text::kQuadraticBetter;
    }
    // "F(1,n-3,p3%)" with the count of points.
    std::string MandelCritical() const;
    std::string PageTitle() const;

    // The fits as far as the intervals of the plot need them.
    LinearFit LinearRecord() const;
    QuadraticFit QuadraticRecord() const;
};

TCalibrationStored ReadStoredCalibration(
    const TSectionFile& list, const std::string& fileName, const TEvaluationContext& context);

// The stored results as named data (calibration_json.cpp).
TJson CalibrationJson(const TSectionFile& list, const std::string& fileName);
// What its pages conclude, in one line, from that JSON (the overview).
std::string CalibrationVerdictLine(const TJson& doc);
// The pages (calibration_report.cpp) and the export (calibration_io.cpp).
TPageList CalibrationPages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context);
void ExportCalibration(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

}
