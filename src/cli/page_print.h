#pragma once

#include <iosfwd>

namespace zam {

// The pages of the result table manager as plain text, each under a
// "=== Seite N: caption ===" line, as UTF-8.
void PrintPages(std::ostream& out);

}
