#pragma once

#include <string>

namespace zam {

class TSectionFile;

// What the result pages of an evaluation file conclude, in one line: the
// calibration's decision and Mandel's test, the F test, the equivalence of
// each test, the bias, the expanded uncertainty U, ... Read from the stored
// results (those `zam-cli show --json` gives); empty when the file has none.
std::string VerdictLine(const TSectionFile& list, const std::string& fileName, int kind);

}
