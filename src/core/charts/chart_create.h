#pragma once

#include "base/section_file.h"

#include <string>
#include <vector>

namespace zam {

// The creation of a chart: head data, parameters, graphic flags, and the
// three ways to start with limits (continuation of another chart, limits by
// hand, target value). The dialog shows the fields; this model checks them
// and writes the file.
class TChartCreateModel {
public:
    explicit TChartCreateModel(int kind);

    int kind = 1;
    std::string title, method, parameter, measured;
    std::string periodLength = "20";
    std::string exclusion = "20";
    std::string parallel = "3";
    std::string target;
    bool autoRecalc = true;
    bool showCentre = true, showWarning = true, showControl = true;
    // The choices of the method, parameter and measured-value boxes.
    std::vector<std::string> methods, parameters, measuredChoices;

    // Continuation or manual limits give the new chart its limit line at once.
    int limitState = 0;
    bool continuation = false;
    std::string predecessor; // full path
    std::string limitLine;

    std::string Caption() const;
    bool IsRange() const;
    // A continuation takes the head data and parameters of its predecessor unchanged.
    bool HeadLocked() const { return continuation; }
    bool ShowExclusion() const;
    bool ShowTargetPage() const;
    bool ContinuationEnabled() const;
    std::string UpperWarning() const;
    std::string LowerWarning() const;

    // "&Kopfdaten übernehmen von": the head data (and, where still free, the
    // parameters) of another chart.
    bool ChooseHeadSource();
    bool TakeHeadFrom(const std::string& file);
    // "&Als Fortsetzungskarte": the predecessor must have limits.
    bool ChooseContinuation();
    bool MakeContinuationOf(const std::string& file);
    // The result of the manual limits dialog: limit state "2".
    void SetManualLimits(const std::string& line);
    // "Sollwert = Mittelwert aus Warngrenzen".
    void ProposeTarget();

    enum class TField { None, PeriodLength, Exclusion, Parallel, Target };
    TField badField = TField::None;
    // The checks of OK in their order; the first failure shows its message.
    bool Check();
    // The file content as it is written.
    TSectionFile BuildChart() const;

    enum class TOkResult { Saved, StayOpen };
    // Checks, asks for the file name (and for a continuation how to name
    // it), writes the new chart.
    TOkResult Ok();
    std::string savedFile;

private:
    std::string FileFilter() const;
    bool ChooseTarget(std::string& target, std::string& predecessorName);
    std::string graphicFlags_;
};

// A number text without leading zeros ("020" -> "20", "007.5" -> "7.5").
std::string WithoutLeadingZeros(const std::string& text);

}
