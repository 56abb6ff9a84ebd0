#include "output/result_json.h"

#include "base/number_text.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "platform/cp1252.h"

#include <charconv>
#include <cmath>

namespace zam {

TJson JsonText(const std::string& text) { return Cp1252ToUtf8(text); }

namespace {
    // Where the unit of a display text starts: at its bracket or at " %".
    std::size_t UnitStart(const std::string& text)
    {
        std::size_t p = text.find('[');
        if (p == std::string::npos)
            p = text.find(" %");
        return p;
    }

    TJson Finite(double value) { return std::isfinite(value) ? TJson(value) : TJson(nullptr); }
}

TJson JsonReal(double stored)
{
    if (!std::isfinite(stored))
        return nullptr;
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, stored, std::chars_format::general, 12).ptr;
    double value = 0;
    std::from_chars(text, end, value);
    return value;
}

TJson JsonReals(const std::vector<double>& stored)
{
    TJson values = TJson::array();
    for (double v : stored)
        values.push_back(JsonReal(v));
    return values;
}

TJson JsonNumber(const std::string& text)
{
    TParsedNumber p = ParseNumber(text);
    return p.Valid() ? Finite(p.value) : TJson(nullptr);
}

TJson JsonQuantity(const std::string& displayText)
{
    std::size_t at = UnitStart(displayText);
    std::string number = Trim(displayText.substr(0, at));
    if (number.starts_with('='))
        number = Trim(number.substr(1));
    std::string unit = at == std::string::npos ? std::string() : Trim(displayText.substr(at));
    if (unit == "[ ]" || unit == "[]")
        unit.clear();
    TJson q;
    q["value"] = JsonNumber(number);
    q["unit"] = JsonText(unit);
    q["text"] = JsonText(Trim(displayText));
    return q;
}

TJson JsonProbability(const std::string& text)
{
    std::string number = Trim(text);
    if (number.starts_with("p="))
        number = number.substr(2);
    if (number.ends_with('%'))
        number.pop_back();
    TJson q;
    q["value"] = JsonNumber(number);
    q["unit"] = "%";
    q["text"] = JsonText(Trim(text));
    return q;
}

TJson JsonQuantity(const std::string& displayText, double stored)
{
    TJson q = JsonQuantity(displayText);
    // a line without a number stays without one: the pages say why
    if (!q["value"].is_null())
        q["value"] = JsonReal(stored);
    return q;
}

TJson JsonNameUnit(const std::string& line)
{
    TValueParts parts = SplitNameUnit(line);
    std::string unit = parts.unit == "[ ]" ? std::string() : parts.unit;
    return { { "name", JsonText(parts.number) }, { "unit", JsonText(unit) } };
}

TJson JsonHead(
    const std::string& title, const std::string& method, const std::string& xLine, const std::string& yLine)
{
    return { { "title", JsonText(title) }, { "method", JsonText(method) }, { "x", JsonNameUnit(xLine) },
        { "y", JsonNameUnit(yLine) } };
}

void AddJsonQuantities(TJson& obj, std::span<const TJsonLine> lines, const std::vector<std::string>& results,
    const std::vector<double>& resnum)
{
    static const std::string none;
    for (const TJsonLine& line : lines) {
        auto r = static_cast<std::size_t>(line.result);
        const std::string& text = r < results.size() ? results[r] : none;
        auto n = static_cast<std::size_t>(line.resnum);
        if (line.resnum < 0 || n >= resnum.size()) {
            obj[line.name] = JsonQuantity(text);
            continue;
        }
        obj[line.name] = JsonQuantity(
            line.shown.digits > 0 ? WithSignificantDigits(text, resnum[n], line.shown) : text, resnum[n]);
    }
}

TJson JsonStoredReals(std::span<const TJsonReal> reals, const std::vector<double>& resnum)
{
    TJson j = TJson::object();
    for (const TJsonReal& real : reals) {
        auto at = static_cast<std::size_t>(real.resnum);
        j[real.name] = at < resnum.size() ? JsonReal(resnum[at]) : TJson(nullptr);
    }
    return j;
}

std::string JsonDocument(const TJson& doc)
{
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

namespace {
    // A key no kind writes; dump writes the control character as \u0001.
    constexpr const char* kListKey = "\x01list";

    // The marker's line as dump writes it. Inside a string a quote is
    // written \" and a line break \n, so no text of a file can look so.
    std::string MarkerLine(int list) { return "\"\\u0001list\": " + std::to_string(list) + "\n"; }
}

TJson JsonListMarker(int list) { return TJson { { kListKey, list } }; }

void WriteJsonDocument(std::ostream& out, const TJson& doc, const TJsonLists& lists)
{
    const std::string text = JsonDocument(doc);
    std::size_t from = 0;
    for (int list = 0;; ++list) {
        std::size_t at = text.find(MarkerLine(list), from);
        if (at == std::string::npos)
            break;
        std::size_t open = text.rfind('{', at);
        std::size_t close = text.find('}', at);
        std::size_t lineStart = text.rfind('\n', open) + 1;
        std::string indent(text.find_first_not_of(' ', lineStart) - lineStart, ' ');
        out.write(text.data() + from, static_cast<std::streamsize>(open - from));
        out << '[';
        bool first = true;
        lists(list, [&](const TJson& element) {
            out << (first ? "\n" : ",\n") << indent << "  "
                << element.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            first = false;
        });
        out << (first ? "]" : "\n" + indent + "]");
        from = close + 1;
    }
    out.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
}

}
