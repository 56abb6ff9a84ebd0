/*
 * Builds the page head of a procedure that rests on a calibration and marks where a [RESULTS]
 * value text splits into number and unit.
 */
#include "procedures/derived_pages.h"

#include "base/section_file.h"
#include "base/table_text.h"

#include <utility>

namespace zam {

TPageHead DerivedPageHead(const TStoredHead& head, std::string procedure, int calibrationLine)
{
    TPageHead page = PageHead(head, std::move(procedure));
    page.calibrationName = head.Line(calibrationLine);
    return page;
}

std::string SplitValue(std::string text)
{
    // Example: "25 []" has " [" at 2 and "[]" at 3; it becomes "25 [ ]", then the two marker bytes
    // go in before the space.
    std::size_t p = text.find(" [");
    std::size_t empty = text.find("[]");
    if (empty != std::string::npos)
        text.replace(empty, 2, "[ ]");
    if (p != std::string::npos)
        text.insert(p, "\xF7\xAC");
    return text;
}

}
