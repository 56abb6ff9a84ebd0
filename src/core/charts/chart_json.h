#pragma once

#include "output/result_json_fwd.h"

#include <string>

namespace zam {

class TSList;

// A control chart as named data: head, parameters, the limit sets, every
// value with its zone and out-of-control flag, and the verdict texts.
TJson ChartJson(const TSList& list, const std::string& fileName);

}
