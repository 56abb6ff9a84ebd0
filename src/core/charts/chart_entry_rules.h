#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zam {

class TSList;

// A row's value texts of an extended range chart may total at most this many characters.
inline constexpr int kMaxRowValueChars = 130;

// The checks of entering one chart value. Each shows its message and gives
// false (or nothing) when the input is refused.

// A value of kinds 1 to 4: it must parse; kind 3 may be negative. The message
// is prefix + "Unzulässige Eingabe" (the pre-period grid names the row).
bool CheckChartValue(const std::string& text, int kind, const std::string& prefix);
// The n single values of a kind 5 row: at most n, at most 130 characters in
// all, each empty or a number >= 0.
bool CheckRangeRow(const std::vector<std::string>& values, int n, const std::string& prefix);
// The chart parameters of the pre-period page: period length 15..60,
// exclusion percentage 1..500, n 2..10 for range charts.
bool CheckChartParams(const TSList& list, int kind);
// The normalised date-time of a new period value: the given text, or now when
// it is empty; nothing when it is invalid or earlier than the last stored value.
std::optional<std::string> CheckValueDate(const std::string& given, const std::string& lastDate);
// The question about values = 0 (kind 1) or < 0 (kind 3) when the presets ask
// for it; true when the value is to be kept.
bool ConfirmUnusualValue(double value, int kind, int row);

}
