#pragma once

#include "output/result_tables.h"
#include "validation/installation_check.h"
#include "validation/validation_run.h"

#include <string>
#include <vector>

namespace zam {

// What the title page of the report names (Windows-1252).
struct TValidationReportHead {
    std::string laboratory; // empty: not given in the base data
    std::string person; // who ran the check
    std::string date; // "TT.MM.JJJJ HH:MM"
    std::vector<std::string> signLines; // the signature record's lines
    double seconds = 0; // duration of the run
};

// The report as result pages: an overview with the verdict and the
// signature lines, the installation qualification, one page per area with
// every checked number, and the known deviations with their assessment.
void BuildValidationPages(const TValidationRun& run, const TInstallationCheck& installation,
    const TValidationReportHead& head, TResultPages& pages);

}
