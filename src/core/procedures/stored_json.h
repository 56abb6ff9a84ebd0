#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// The stored results of a loaded data file as one JSON object (UTF-8, the
// document `zam-cli show FILE --json` prints): format_version, kind (the
// stem, "calibration"), kind_number, kind_name, file, then what the kind's
// registered function gives (head, results, verdicts). False when the
// kind has no such function.
bool StoredResultsJson(const TSectionFile& list, const std::string& fileName, std::string& document);
// The same written to a stream, long lists element by element, so that the
// memory it takes does not grow with the values of a chart.
bool WriteStoredResultsJson(const TSectionFile& list, const std::string& fileName, std::ostream& out);

// The kinds that have a JSON document, as its field kind names them, in
// the order of the procedure table.
std::vector<std::string> JsonKinds();

}
