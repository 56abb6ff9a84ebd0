#pragma once

#include <array>
#include <optional>
#include <string>

namespace zam {

// Six limit texts from the upper exclusion limit down to the lower one.
using TSixLimits = std::array<std::string, 6>;

// Checks and completes limits given by hand; the limit line ("   1 ^^" and the
// six texts each followed by "^") or nothing after the message.
std::optional<std::string> ValidateManualLimits(const TSixLimits& texts, int kind);

// The six limits as mean +/- percentages (warning, control, exclusion; empty
// when not given); nothing after the message.
std::optional<TSixLimits> PercentLimits(
    const std::string& mean, const std::array<std::string, 3>& percents, int kind);

// The target value put into the centre position of a manual limit line; an
// empty target leaves the line. Nothing after the message.
std::optional<std::string> ApplyTarget(const std::string& line, const std::string& target);

// "Sollwert = Mittelwert aus Warngrenzen": the middle of the warning limits
// with one decimal more than the more precise of them, trailing zeros dropped.
std::string TargetProposal(const std::string& upperWarning, const std::string& lowerWarning);

}
