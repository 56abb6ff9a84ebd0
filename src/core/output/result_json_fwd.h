#pragma once

#include <nlohmann/json_fwd.hpp>

namespace zam {

// The JSON value of `zam-cli show --json` (output/result_json.h), for
// declarations that only pass it on.
using TJson = nlohmann::ordered_json;

}
