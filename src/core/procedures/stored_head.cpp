/*
 * Reads the [HEAD] section of a loaded section list into a TStoredHead, and fetches other sections
 * either as padded text lines or as coded reals. ReadStoredHead first copies the raw head lines.
 * It then picks the title, method and axis lines by their fixed head indexes through Line, so a
 * short or missing section yields empty strings rather than out-of-range reads.
 */
#include "procedures/stored_head.h"

#include "base/common_head.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "base/value_text.h"

#include <cmath>

namespace zam {

const std::string& TStoredHead::Line(int i) const
{
    // A function-local static gives a reference that stays valid for any missing index, where a
    // returned temporary would dangle.
    static const std::string empty;
    return i >= 0 && i < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(i)] : empty;
}

TStoredHead ReadStoredHead(const TSList& list, const std::string& fileName)
{
    TStoredHead h;
    h.fileName = fileName;
    h.shortName = ShortenPath(fileName, 45);
    TSectionRef head = list.FindSection("[HEAD]");
    // Index 0 means the section was not found; lines then stays empty and every Line call below
    // returns the empty string.
    if (head.index != 0)
        list.CopySectionTo(head.index, h.lines);
    h.title = h.Line(head::kTitle);
    h.method = h.Line(head::kMethod);
    h.xLine = h.Line(head::kParameter);
    h.yLine = h.Line(head::kMeasured);
    // The name part of each axis line is read from the field called number.
    TValueParts xs = SplitNameUnit(h.xLine);
    TValueParts ys = SplitNameUnit(h.yLine);
    h.xName = xs.number;
    h.xUnit = xs.unit;
    h.yName = ys.number;
    h.yUnit = ys.unit;
    return h;
}

std::vector<std::string> SectionLines(const TSList& list, const char* section, int count)
{
    std::vector<std::string> lines;
    TSectionRef ref = list.FindSection(section);
    if (ref.index != 0)
        list.CopySectionTo(ref.index, lines);
    // Only pads: a section of 5 stored lines asked for with count 3 keeps all 5.
    if (static_cast<int>(lines.size()) < count)
        lines.resize(static_cast<std::size_t>(count));
    return lines;
}

std::vector<double> SectionReals(const TSList& list, const char* section)
{
    std::vector<double> values;
    TSectionRef ref = list.FindSection(section);
    if (ref.index == 0)
        return values;
    for (int j = 0; j < list.LineCount(ref.index); ++j) {
        double v = list.GetCodedReal(ref.index, j);
        // Non-finite values become 0, so each section line still yields one entry and positions
        // match line numbers.
        values.push_back(std::isfinite(v) ? v : 0.0);
    }
    return values;
}

}
