#pragma once

#include <string>

namespace zam {

// The longest remark the display window accepts.
inline constexpr int kRemarkMaxLength = 90;

// The remark of [DATA] line `number` (running number) as the user edits it.
std::string ChartRemark(const std::string& fileName, int number);

enum class TRemarkResult { Unchanged, Saved, Failed };

// Writes a new remark ("^" becomes a blank, cut to the longest remark) and
// the user's name (when there is one) into the [DATA] line (and its [DATA_ORG] line), logs the
// change in [PROTOCOL] and saves the chart. The backup copy is made only
// when `backup` is set. Unchanged when the text is the same; Failed (file
// released) when the chart cannot be opened, the line is missing or saving
// fails.
TRemarkResult ChangeChartRemark(
    const std::string& fileName, int number, const std::string& text, const std::string& user, bool backup);

}
