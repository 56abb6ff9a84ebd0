#pragma once

#include "base/section_file.h"
#include "output/page_text.h"
#include "output/result_tables.h"
#include "procedures/procedure_head.h"

#include <string>
#include <vector>

namespace zam::test {

// The lines of a section of a data file, none when it is missing.
inline std::vector<std::string> Section(const TSectionFile& list, const char* name)
{
    return SectionLines(list, name, 0);
}

// Every visible page of a set as the plain text display draws it, each after
// a line "=== caption".
inline std::string PagesText(const TResultPages& pages, int width)
{
    std::string text;
    for (int i = 1; i <= pages.VisiblePageCount(); ++i) {
        TPlainTextDisplay d(width);
        pages.ShowTable(i, d);
        text += "=== " + ParsePageEntry(pages.PageEntry(i)).caption + "\n";
        for (const auto& l : d.lines)
            text += l + "\n";
    }
    return text;
}

// Result page `page` (1-based) as the plain text display draws it.
inline std::vector<std::string> PageText(int page, int width = 160)
{
    TPlainTextDisplay d(width);
    ShownPages().ShowTable(page, d);
    return d.lines;
}

}
