#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zam::test {

// [DATA] rows of a measurement uncertainty file: the component text (empty
// for a row that continues the component above) and the values joined by
// " ; ".
using TMunRows = std::vector<std::pair<std::string, std::string>>;

// A measurement uncertainty file (lead by ICP-MS) with the given rows and one
// protocol line, as the entry dialog stores it.
void WriteUncertaintyFile(const std::string& file, const TMunRows& rows, const std::string& title = "Blei");

}
