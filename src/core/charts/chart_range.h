#pragma once

#include <string>
#include <vector>

namespace zam {

// The relative range R = (max - min) * 100 / mean of a row of n single values
// of an extended range chart (empty, unparsable and negative values count as
// 0); 0 when the mean is zero at the scale of the row's largest value.
double RelativeRange(const std::vector<std::string>& values, int n);
// R as stored: two decimals.
std::string RelativeRangeText(const std::vector<std::string>& values, int n);
// The row's value texts sorted ascending by value, as stored in the "_ORG" sections.
std::vector<std::string> SortedValueTexts(std::vector<std::string> values);

}
