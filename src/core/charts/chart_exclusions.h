#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// Values of a chart's data excluded from the limit calculation, each with
// its reason: still plotted and listed, left out of the mean and standard
// deviation of every limit set. The chart's own section, one line
// "running number^reason" each, written only while a value is excluded (a
// chart without one stays byte for byte as it was).
inline constexpr const char* kExclusions = "[AUSGESCHLOSSEN]";

// The excluded running numbers with their reasons.
std::map<int, std::string> ExcludedValues(const TSectionFile& list);
bool IsExcluded(const TSectionFile& list, int number);

// Excludes value `number` (1-based) with the reason, or includes it again;
// false when that changes nothing.
bool ExcludeValue(TSectionFile& list, int number, const std::string& reason);
bool IncludeValue(TSectionFile& list, int number);

// The running numbers after values were deleted: deleted[k] for value k+1;
// an excluded value that was deleted is dropped.
void RenumberExclusions(TSectionFile& list, const std::vector<bool>& deleted);

// The values first..first+count-1 of data (1-based) without the excluded ones.
std::vector<double> WithoutExcluded(
    std::span<const double> data, long first, long count, const std::map<int, std::string>& excluded);

}
