#pragma once

#include "base/section_file.h"

#include <string>
#include <vector>

namespace zam {

// The correction of a chart's parameters: title, method, parameter,
// measured value and graphic flags always; period length, exclusion
// percentage, recalculation and n only while the pre-period is open,
// because closed charts keep the statistics their limits were made with.
class TChartParamsModel {
public:
    TChartParamsModel() = default;
    ~TChartParamsModel();
    TChartParamsModel(const TChartParamsModel&) = delete;
    TChartParamsModel& operator=(const TChartParamsModel&) = delete;

    bool Open(const std::string& file);
    void Cancel();

    std::string fileName;
    int kind = 1;
    int limitState = 0;
    std::string title, method, parameter, measured;
    std::string periodLength, exclusion, parallel;
    bool autoRecalc = true;
    bool showCentre = true, showWarning = true, showControl = true;
    std::vector<std::string> methods, parameters, measuredChoices;

    std::string Caption() const;
    bool StatisticsLocked() const { return limitState != 0; }
    bool ShowExclusion() const { return limitState != 2; }
    bool ShowParallel() const;
    // n of an extended range chart fixes its value columns: only before the first value.
    bool ParallelLocked() const;
    // The note under the fields.
    std::string Note() const;

    enum class TField { None, PeriodLength, Exclusion, Parallel };
    TField badField = TField::None;
    enum class TOkResult { Saved, StayOpen, Cancelled };
    TOkResult Ok();

private:
    TSList list_;
    bool locked_ = false;
    bool hasValues_ = false;
};

}
