#pragma once

#include <ostream>

namespace zam {

class TResultPages;

// Result pages as plain text, each under a line "=== Seite N: caption ===",
// UTF-8.
void PrintPages(const TResultPages& pages, std::ostream& out);

}
