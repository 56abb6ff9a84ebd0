#pragma once

#include "support/temp_dir.h"
#include "validation/validation_case.h"

#include <string>
#include <vector>

namespace zam::test {

// The reference cases of the source tree (validation/cases/*.case), sorted.
std::vector<std::string> SourceValidationCases();

// The case parsed; a failure is recorded for a malformed one.
TValidationCase LoadValidationCase(const std::string& file);

// Packs the case's data file into dir and evaluates it with zam-cli on the
// empty start directory home, as a user would; the data file's path, or
// empty with the failure recorded when a step fails.
std::string PackAndEvaluateCase(const TValidationCase& c, const TTempDir& dir, const TTempDir& home);

}
