#pragma once

#include "base/number_text.h"
#include "procedures/entry_pattern.h"

#include <functional>
#include <span>
#include <string>

namespace zam {

class TGlwCalibrationTake;

// Mean, standard deviation (two passes, divisor n - 1) and coefficient of
// variation of one series of the value pairs; Vxo is 0 when the mean is not
// above 1E-10 of the series' unit.
struct TGlwSeriesFigures {
    double mean = 0;
    double s = 0;
    double vxo = 0; // %
};
TGlwSeriesFigures DescribeGlwSeries(std::span<const double> values, double scale);

// The F test of the variance comparison from the two Vxo (%), with the
// degrees of freedom and pF (% clamped to 90..99.9).
struct TGlwVarianceTest {
    double F = 1;
    double Fcrit = 0;
};
TGlwVarianceTest CompareGlwVariances(double vxoRef, double vxoCmp, int fRef, int fCmp, double pF);

// A probability text of the equivalence as a percentage limited to 90..99.9
// (an unreadable text counts as 95).
double GlwProbability(const std::string& text);
// The next of "90", "95", "99" up or down (an unknown text steps from 95).
std::string StepGlwProbability(const std::string& text, bool up);
// " 1.", " 2.", ... the row labels of the equivalence grids.
void SetGlwRowLabels(TStringGrid& grid);
// A value cell of a pair or a test row: a number >= 0; otherwise false,
// with the message after the row label and the column caption, and the
// cell remembered as the one to go to.
bool GlwCellValue(TEntryModel& entry, int col, int row, TParsedNumber& value);
inline constexpr const char* kGlwEmptyCell
    = "Leere Felder unzulässig!\rFür Referenz- und Vergleichsverfahren "
      "müssen\rgleiche Anzahl von Werten vorliegen!";
// The protocol's entry line: date and time, " : " and the user.
std::string GlwProtocolEntryLine();

// The initial variance comparison of an equivalence file: header, pF and
// pG, and either the calibration figures (N and Vxo of both methods) or up
// to 60 value pairs. OK checks, computes the F test and saves.
class TEquivalenceVarianceEntry : public TEntryModel {
public:
    // kind 0 calibration figures, 1 value pairs.
    explicit TEquivalenceVarianceEntry(int kind);

    static constexpr int kTitleSlot = 1;
    static constexpr int kParameterSlot = 2;
    static constexpr int kRefMethodSlot = 3;
    static constexpr int kCmpMethodSlot = 6;
    static constexpr int kPFSlot = 9;

    int Kind() const { return kind_; }
    // Calibration figures of both methods, as typed.
    std::string nRef, vxoRef, nCmp, vxoCmp;
    std::string pG = "95";

    bool Open(const std::string& file) override;
    std::string Caption() const override;
    int HelpContext() const override { return kind_ == 0 ? 365 : 366; }
    std::string HeaderSourceCaption() const override
    {
        return "Auswertungsdatei Gleichwertigkeit für Übernahme der Kopfdaten auswählen";
    }
    std::vector<TEntryField> HeadFields() const override;
    std::string FieldHeading(int slot) const override;
    int ComparedSlots() const override { return 8; }
    bool ShowGrid() const override { return kind_ == 1; }
    std::string GridHeading() const override { return "Verfahren nicht kalibrierfähig"; }
    std::string PasteButtonCaption() const override { return "D&aten aus Zwischenablage kopieren"; }
    bool ShowImportPanel() const override { return kind_ == 1 && !existingFile; }
    bool ShowCopyPanel() const override { return kind_ == 1 && !existingFile; }
    // The probability panel: only users with rights level 0 or 1.
    bool ProbabilitiesEnabled() const;
    void StepPF(bool up);
    void StepPG(bool up);
    // Anything typed, chosen or stepped since the dialog opened.
    bool Changed() const;
    bool HasChanges() const override { return Changed() || parametersChanged; }

    // Takes N, Vxo, method, measured quantity and parameter from a
    // calibration file into the reference (side 0) or comparison side.
    bool TakeCalibration(int side);
    bool TakeCalibrationFrom(const std::string& file, int side);
    // The dialog that shows a calibration before it is taken; without one
    // every readable calibration is taken.
    std::function<bool(const TGlwCalibrationTake&)> confirmTake;

    void Import(const TExchangeTable& table) override;
    int CopiedHeadLines() const override { return 8; }

    TOkResult Ok() override;

    // What the last OK computed (for the checks and the tests).
    TGlwVarianceTest test;
    std::string flagsRef, flagsCmp;

private:
    void TakeFigures(const TGlwCalibrationTake& take, int side);
    bool CheckFigures(int& fRef, int& fCmp, double& vRef, double& vCmp);
    bool CheckPairs(int& n, double& vRef, double& vCmp, std::string& zeroRows);
    bool Write(
        const std::string& file, double vRef, double vCmp, int countRef, int countCmp, int fRef, int fCmp);
    int kind_;
    std::string originalNRef_, originalVxoRef_, originalNCmp_, originalVxoCmp_, originalPG_;
};

}
