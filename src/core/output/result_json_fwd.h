#pragma once

#include <nlohmann/json_fwd.hpp>

#include <any>
#include <functional>
#include <string>

namespace zam {

// The JSON value of `zam-cli show --json` (output/result_json.h), for
// declarations that only pass it on.
using TJson = nlohmann::ordered_json;

// Takes one element of a long list of a document (WriteJsonDocument).
using TJsonPut = std::function<void(const TJson&)>;

class TSectionFile;

// What a kind's JSON functions read for one document: the loaded file, and
// what the first of them read from it for the others (a chart's model), so
// that the file is read once per document.
struct TJsonSource {
    const TSectionFile& list;
    const std::string& fileName;
    mutable std::any prepared;
};

}
