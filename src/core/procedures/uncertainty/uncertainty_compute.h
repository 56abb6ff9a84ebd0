#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zam {

// One uncertainty component as the evaluation walks it: its text, the row
// that receives its standard uncertainty (the row above the next component's
// text, for the last one the last data row) and its relative standard
// uncertainties in percent.
struct TUncertaintyComponent {
    std::string text;
    int resultRow = 0;
    std::vector<double> values;
};

struct TUncertaintyInput {
    std::vector<TUncertaintyComponent> components;
    int lastRow = 0; // R: the row of the last [DATA] cell, 0 without data
};

struct TUncertaintyResult {
    std::vector<double> u; // one a component: sqrt(mean of the squared values), 0 without values
    double combined = 0; // sqrt(sum of u^2)
    double expanded = 0; // coverage factor 2
};

TUncertaintyResult ComputeUncertainty(const TUncertaintyInput& input);

// The numbers of a ";"-separated list; an empty field or one that is no
// finite number is no value ("1;;2" has two).
std::vector<double> SplitValueList(std::string_view text);
// The fields of such a list, trimmed, without the empty ones.
std::vector<std::string> SplitValueTexts(std::string_view text);

}
