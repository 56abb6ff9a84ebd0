#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>

namespace zam {

// The JSON value of `zam-cli show --json` (output/result_json.h), for
// declarations that only pass it on.
using TJson = nlohmann::ordered_json;

// Takes one element of a long list of a document (WriteJsonDocument).
using TJsonPut = std::function<void(const TJson&)>;

}
