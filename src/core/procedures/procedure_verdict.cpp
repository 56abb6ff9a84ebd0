/*
 * Reads single values out of a procedure's stored results in their JSON form and builds the short
 * texts of its verdict line from them. At walks nested objects key by key, and Text and Quantity
 * turn what it finds into program text. The line builders give empty text when a value is absent,
 * so that Joined can drop them.
 */
#include "procedures/procedure_verdict.h"

#include "platform/cp1252.h"

#include <nlohmann/json.hpp>

namespace zam {

// Descends one object level per key; a non-object on the way counts as a missing key, and no keys
// at all give j itself.
const TJson* At(const TJson& j, std::initializer_list<std::string_view> keys)
{
    const TJson* at = &j;
    for (std::string_view k : keys) {
        if (!at->is_object())
            return nullptr;
        auto it = at->find(k);
        if (it == at->end())
            return nullptr;
        at = &*it;
    }
    return at;
}

// A text of the document (UTF-8) as the program's text; empty when it is none.
std::string Text(const TJson* j)
{
    return j != nullptr && j->is_string() ? Utf8ToCp1252(j->get<std::string>()) : std::string();
}

// A quantity's page text with its unit, when the text does not end with it.
std::string Quantity(const TJson* q)
{
    if (q == nullptr)
        return {};
    std::string text = Text(At(*q, { "text" }));
    std::string unit = Text(At(*q, { "unit" }));
    if (text.empty())
        return {};
    // e.g. text "1,2" and unit "%" give "1,2 %", while "1,2 %" stays unchanged.
    if (!unit.empty() && !text.ends_with(unit))
        text += " " + unit;
    return text;
}

std::string Joined(std::initializer_list<std::string> parts)
{
    std::string out;
    for (const std::string& p : parts)
        if (!p.empty())
            out += (out.empty() ? "" : "; ") + p;
    return out;
}

bool DecidedQuadratic(const TJson& doc) { return Text(At(doc, { "results", "decision" })) == "2"; }

std::string DecisionLine(const TJson& doc)
{
    if (At(doc, { "results", "decision" }) == nullptr)
        return {};
    return DecidedQuadratic(doc) ? "Entscheidung: Kalibrierfunktion 2. Grades"
                                 : "Entscheidung: lineare Kalibrierung";
}

std::string ExpandedUncertaintyLine(const TJson& doc)
{
    std::string u = Quantity(At(doc, { "results", "U" }));
    std::string absolute = Quantity(At(doc, { "results", "U_abs" }));
    if (u.empty())
        return {};
    return "Erweiterte Messunsicherheit U: " + u + (absolute.empty() ? "" : " (" + absolute + ")");
}

}
