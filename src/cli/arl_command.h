#pragma once

#include "cli/cli_context.h"

#include <optional>
#include <string>
#include <utility>

namespace zam {

// "0.1,2.7": two numbers with a point, joined by a comma (judge --ewma, --cusum).
bool IsParameterPair(const std::string& text);
std::optional<std::pair<double, double>> ParameterPair(const std::string& text);

// zam-cli arl ewma LAMBDA L [--shift D] [--fir] [--asymptotic]
//         arl cusum K H [--shift D] [--fir] [--one-sided]
// The average run length with six significant digits.
int ArlCommand(TCliContext& c);

}
