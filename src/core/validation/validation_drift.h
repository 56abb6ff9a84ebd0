#pragma once

#include "validation/validation_obtained.h"

#include <optional>
#include <string>

namespace zam {

// The EWMA and CUSUM quantities of a chart with its stored choice
// (validation/README.md): EWMA.Dk.z, .lower, .upper, EWMA.alarms;
// CUSUM.Dk.upper, .lower, .nupper, .nlower, .shiftstart, .newmean,
// CUSUM.alarms (the running numbers with an alarm, joined by blanks).
// Nothing for a name of another form.
std::optional<TObtained> DriftQuantity(const TEvaluatedCase& file, const std::string& quantity);

}
