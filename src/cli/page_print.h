#pragma once

#include <ostream>

namespace zam {

class TTMng;

// Result pages as plain text, each under a line "=== Seite N: caption ===",
// UTF-8.
void PrintPages(const TTMng& pages, std::ostream& out);

}
