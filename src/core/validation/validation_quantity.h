#pragma once

#include "validation/validation_obtained.h"

#include <optional>
#include <string>
#include <string_view>

namespace zam {

// What a quantity name (validation/README.md) finds in an evaluated file.
TObtained ObtainQuantity(const TEvaluatedCase& file, std::string_view quantity);

// Reads an evaluated data file for its quantities (extension, kind and, for
// a chart, its judgement); false when it cannot be read.
bool LoadEvaluatedCase(const std::string& path, TEvaluatedCase& out);

// The value of a call of the statistics core that a case of function calls
// names ("TQuantile(10,0.025)"); not found for an unknown function or wrong
// arguments.
TObtained ObtainFunctionValue(std::string_view call);

// The number at the start of a stored display text, after an optional "="
// ("= 0,0170 mg/l" gives 0.017); none when the text starts otherwise.
std::optional<double> LeadingNumber(std::string_view text);

}
