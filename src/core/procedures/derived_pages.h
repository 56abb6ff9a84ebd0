#pragma once

#include <string>

namespace zam {

class TSList;

// A value text of [RESULTS] with the marks that split number and unit.
std::string SplitValue(std::string text);

}
