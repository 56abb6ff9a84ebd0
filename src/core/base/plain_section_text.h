#pragma once

#include <iosfwd>
#include <string>

namespace zam {

class TSectionFile;

// The plain text form of a section file that zam-cli dump writes and pack
// reads: first line the title line, then every section header followed by
// its lines; UTF-8.
void WritePlainSections(const TSectionFile& list, std::ostream& out);
// False when the text has more sections than a file can hold.
bool ReadPlainSections(std::istream& in, TSectionFile& list);

}
