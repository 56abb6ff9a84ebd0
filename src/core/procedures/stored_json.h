#pragma once

#include <string>

namespace zam {

class TSList;

// The stored results of a loaded data file as one JSON object (UTF-8, the
// document `zam-cli show FILE --json` prints): format_version, kind (the
// stem, "calibration"), kind_number, kind_name, file, then what the kind's
// registered function gives (head, results, verdicts). False when the
// kind has no such function.
bool StoredResultsJson(const TSList& list, const std::string& fileName, std::string& document);

}
