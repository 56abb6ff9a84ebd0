#pragma once

#include <ostream>

namespace zam {

// The pages of the result table manager as plain text, each under a line
// "=== Seite N: caption ===", UTF-8.
void PrintPages(std::ostream& out);

}
