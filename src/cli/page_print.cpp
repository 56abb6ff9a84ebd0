#include "cli/page_print.h"

#include "output/page_text.h"
#include "output/result_tables.h"
#include "platform/cp1252.h"

namespace zam {

void PrintPages(const TTMng& m, std::ostream& out)
{
    for (int i = 1; i <= m.VisiblePageCount(); ++i) {
        TPlainTextDisplay page;
        if (!m.ShowTable(i, page))
            continue;
        if (i > 1)
            out << '\n';
        out << Cp1252ToUtf8(
            "=== Seite " + std::to_string(i) + ": " + ParsePageEntry(m.PageEntry(i)).caption + " ===")
            << '\n';
        for (const auto& line : page.lines)
            out << Cp1252ToUtf8(line) << '\n';
    }
}

}
