/*
 * Splits value and name texts into a number or name and a bracketed unit, and marks that split
 * inside a value text for display. A missing or empty unit always becomes "[ ]".
 */
#include "base/value_text.h"

#include "base/text_utils.h"

namespace zam {

namespace {
    // A bracket wins over " %", so "5 % [mg]" splits at the bracket.
    std::size_t UnitStart(const std::string& text)
    {
        std::size_t p = text.find('[');
        if (p == std::string::npos)
            p = text.find(" %");
        return p;
    }

    std::string CleanUnit(std::string unit)
    {
        unit = Trim(unit);
        if (unit.empty() || unit == "[]")
            return "[ ]";
        return unit;
    }
}

TValueParts SplitValueText(const std::string& text)
{
    std::size_t p = UnitStart(text);
    // "12.5 [mg/l]" gives "12.5" and "[mg/l]"; with " %" the unit keeps the blank until CleanUnit
    // trims it to "%".
    if (p == std::string::npos)
        return { Trim(text), "[ ]" };
    return { Trim(text.substr(0, p)), CleanUnit(text.substr(p)) };
}

TValueParts SplitNameUnit(const std::string& text) { return SplitValueText(text); }

std::string ValueTextWithSplit(std::string text)
{
    // Unlike UnitStart, only a bracket preceded by a blank counts here, and the marker goes before
    // that blank.
    std::size_t p = text.find(" [");
    if (p == std::string::npos)
        p = text.find(" %");
    std::size_t empty = text.find("[]");
    if (empty != std::string::npos)
        text.replace(empty, 2, "[ ]");
    if (p != std::string::npos)
        text.insert(p, "\xF7\xAC");
    return text;
}

}
