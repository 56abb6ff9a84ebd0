#include "procedures/derived_pages.h"

#include "base/section_file.h"
#include "base/table_text.h"

namespace zam {

std::string SplitValue(std::string text)
{
    std::size_t p = text.find(" [");
    std::size_t empty = text.find("[]");
    if (empty != std::string::npos)
        text.replace(empty, 2, "[ ]");
    if (p != std::string::npos)
        text.insert(p, "\xF7\xAC");
    return text;
}

}
