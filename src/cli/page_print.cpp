/*
 * Writes each visible result page as UTF-8 text under a heading with its number and caption,
 * converting the program's Windows-1252 texts on the way.
 */
#include "cli/page_print.h"

#include "output/page_text.h"
#include "output/result_tables.h"
#include "platform/cp1252.h"

namespace zam {

void PrintPages(const TResultPages& m, std::ostream& out)
{
    // a page goes out in one write, not line by line through the stream
    std::string text;
    for (int i = 1; i <= m.VisiblePageCount(); ++i) {
        TPlainTextDisplay page;
        // A page that ShowTable does not render is skipped but its number still counts, so the
        // headings can jump from 2 to 4.
        if (!m.ShowTable(i, page))
            continue;
        text.clear();
        if (i > 1)
            text += '\n';
        text += Cp1252ToUtf8(
            "=== Seite " + std::to_string(i) + ": " + ParsePageEntry(m.PageEntry(i)).caption + " ===");
        text += '\n';
        for (const auto& line : page.lines) {
            text += Cp1252ToUtf8(line);
            text += '\n';
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
}

}
