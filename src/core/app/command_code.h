#pragma once

namespace zam {

// What a menu command's code says. Its hundreds are its group. In a
// procedure command the tens name the procedure and a last digit 1 the
// correction of the file on display (210 shows a calibration, 211 corrects
// it); in a chart command the tens name the chart kind and the last digit a
// variant.
enum class TCommandGroup : int {
    None = 0,
    NewEntry = 1, // a procedure's data entry ("Datei > Neu")
    Evaluation = 2, // choose a stored procedure file and show it ("Verfahren")
    NewAnalysis = 3, // an analysis's data entry
    AnalysisEvaluation = 4, // choose a stored analysis file and show it ("Analysen")
    ChartCheckLimits = 14,
    ChartChooseView = 15,
    ChartClosePre = 16,
    ChartShow = 17,
    ChartEnter = 18,
    ChartCreate = 19,
    ChartParameters = 20,
    ChartCorrect = 21,
    ChartPrevious = 25,
    ChartNext = 26,
};

constexpr TCommandGroup CommandGroup(int code) { return static_cast<TCommandGroup>(code / 100); }
constexpr bool IsCorrectionCode(int code) { return code % 10 == 1; }
// The correction command for the results on display: 210 -> 211, 320 -> 321.
constexpr int CorrectionCode(int displayedCode) { return displayedCode / 10 * 10 + 1; }

// The groups whose commands write a data file (a procedure's correction
// writes too: IsCorrectionCode); the read-only role reaches none of them.
constexpr bool GroupWritesData(TCommandGroup group)
{
    switch (group) {
    case TCommandGroup::NewEntry:
    case TCommandGroup::NewAnalysis:
    case TCommandGroup::ChartCheckLimits:
    case TCommandGroup::ChartClosePre:
    case TCommandGroup::ChartEnter:
    case TCommandGroup::ChartCreate:
    case TCommandGroup::ChartParameters:
    case TCommandGroup::ChartCorrect:
        return true;
    default:
        return false;
    }
}

}
