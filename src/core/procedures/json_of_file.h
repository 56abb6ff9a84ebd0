#pragma once

#include "output/result_json_fwd.h"

#include <nlohmann/json.hpp>

#include <string>

namespace zam {

// A procedure's JSON function of the loaded file as its descriptor takes it.
template <TJson (*Json)(const TSectionFile&, const std::string&)> TJson JsonOfFile(const TJsonSource& source)
{
    return Json(source.list, source.fileName);
}

}
