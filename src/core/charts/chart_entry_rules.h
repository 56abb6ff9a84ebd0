#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// A row's value texts of an extended range chart may total at most this many characters.
inline constexpr int kMaxRowValueChars = 130;

// The checks of entering one chart value. Each shows its message and gives
// false (or nothing) when the input is refused.

// A value of kinds 1 to 4: it must parse; kind 3 may be negative. The message
// is prefix + "Unzulässige Eingabe" (the pre-period grid names the row).
bool CheckChartValue(const std::string& text, int kind, const std::string& prefix);
// The n single values of a kind 5 row: at most 130 characters in all, each a
// number >= 0, and all n of them: a missing one would count as 0 and distort
// the range, so the row (running number or grid row `row`) is refused.
bool CheckRangeRow(const std::vector<std::string>& values, int n, const std::string& prefix, int row);
// The first of a kind 5 row's cells that CheckRangeRow refuses (0 when none).
int FirstBadRangeCell(const std::vector<std::string>& values);
// The row labels of the value grids as the change protocol names them: the
// pre-period grid "3. ", the period grid its "Nr." cell "3.".
std::string PrePeriodRowLabel(int row);
std::string DataRowLabel(int number);
// The chart parameters of the pre-period page: period length 15..60,
// exclusion percentage 1..500, n 2..10 for range charts.
bool CheckChartParams(const TSectionFile& list, int kind);
// The normalised date-time of a new period value: the given text, or now when
// it is empty; nothing when it is invalid or earlier than the last stored value.
std::optional<std::string> CheckValueDate(const std::string& given, const std::string& lastDate);
// Whether the presets ask about this value: = 0 (kind 1) or < 0 (kind 3).
bool IsUnusualValue(double value, int kind);
// The question about the unusual values of these rows; true when they are
// to be kept (also when there are none).
bool ConfirmUnusualRows(const std::vector<int>& rows, int kind);

}
