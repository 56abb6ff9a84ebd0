/*
 * Parses a reference case: "key: value" lines up to a line "data:", then the rest as the data
 * file, split into further files at "beside:" lines. ApplyLine fills the case. Lines "why",
 * "exact" and "known" attach to the most recent expect, so their order matters. After the text is
 * read, the required fields and the pairing of file with data are checked. AgreeingDigits and
 * Agrees then judge an obtained number against an expectation.
 */
#include "validation/validation_case.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zam {

namespace {
    // The whole text must be consumed, so "1.5x", "" and non-finite values fail; from_chars also
    // refuses leading blanks and '+'.
    bool ReadDouble(std::string_view text, double& value)
    {
        if (text.empty())
            return false;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        return ec == std::errc() && ptr == end && std::isfinite(value);
    }

    // "QUANTITY = VALUE ; TOLERANCE"
    bool ParseExpect(std::string_view line, TValidationExpect& e, std::string& why)
    {
        // The quantity is everything before the first " = ". It must be non-empty and contain no
        // space.
        std::size_t eq = line.find(" = ");
        if (eq == std::string_view::npos || eq == 0) {
            why = "\" = \" fehlt";
            return false;
        }
        e.quantity = std::string(line.substr(0, eq));
        if (e.quantity.find(' ') != std::string::npos) {
            why = "Größe enthält ein Leerzeichen";
            return false;
        }
        std::string_view rest = line.substr(eq + 3);
        std::size_t sep;
        // A quoted text ends at the next quote, so it cannot contain one. It must be followed
        // directly by " ; ".
        if (!rest.empty() && rest.front() == '"') {
            std::size_t close = rest.find('"', 1);
            if (close == std::string_view::npos) {
                why = "Text ohne schließendes \"";
                return false;
            }
            e.isText = true;
            e.text = std::string(rest.substr(1, close - 1));
            sep = close + 1;
            if (rest.substr(sep, 3) != " ; ") {
                why = "\" ; \" fehlt";
                return false;
            }
        } else {
            // A number ends at the first " ; ", and is kept in text as written as well as in
            // value.
            sep = rest.find(" ; ");
            if (sep == std::string_view::npos) {
                why = "\" ; \" fehlt";
                return false;
            }
            e.text = std::string(rest.substr(0, sep));
            if (!ReadDouble(e.text, e.value)) {
                why = "keine Zahl: " + e.text;
                return false;
            }
        }
        std::string_view tol = rest.substr(sep + 3);
        e.agreementText = std::string(tol);
        // "exact" is the only agreement a text may have.
        if (tol == "exact") {
            e.agreement = TAgreement::kExact;
            return true;
        }
        if (e.isText) {
            why = "ein Text verlangt exact";
            return false;
        }
        // Other agreements are "KIND TOLERANCE", e.g. "abs 0.0005" gives kAbs with tolerance
        // 0.0005. A missing or negative number is refused before the kind is looked at.
        std::size_t blank = tol.find(' ');
        std::string_view kind = tol.substr(0, blank);
        if (blank == std::string_view::npos || !ReadDouble(tol.substr(blank + 1), e.tolerance)
            || e.tolerance < 0) {
            why = "unbekannte Übereinstimmung: " + std::string(tol);
            return false;
        }
        if (kind == "digits")
            e.agreement = TAgreement::kDigits;
        else if (kind == "abs")
            e.agreement = TAgreement::kAbs;
        else if (kind == "rel")
            e.agreement = TAgreement::kRel;
        else {
            why = "unbekannte Übereinstimmung: " + std::string(tol);
            return false;
        }
        return true;
    }

    // A case names its files by plain names: they are written into the run's
    // temporary folder and nowhere else.
    bool PlainFileName(std::string_view name)
    {
        // Refuses control characters, DEL and either slash, so a name cannot leave the folder it
        // is written into.
        if (name.empty() || name == "." || name == "..")
            return false;
        return std::none_of(name.begin(), name.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7F || c == '/' || c == '\\';
        });
    }

    // An empty text when the field took the value, else why not.
    std::string SetOnce(std::string& field, std::string_view value)
    {
        // A second line with the same key gives "doppelt", and an empty value gives "leer".
        if (!field.empty())
            return "doppelt";
        if (value.empty())
            return "leer";
        field = std::string(value);
        return {};
    }

    std::string ApplyLine(TValidationCase& c, std::string_view key, std::string_view value)
    {
        if (key == "case")
            return SetOnce(c.name, value);
        if (key == "area")
            return SetOnce(c.area, value);
        if (key == "title")
            return SetOnce(c.title, value);
        if (key == "source")
            return SetOnce(c.source, value);
        // An empty value reaches SetOnce and is reported as empty; a non-empty one must be a plain
        // file name.
        if (key == "file")
            return value.empty() || PlainFileName(value) ? SetOnce(c.file, value)
                                                         : "file ist kein einfacher Dateiname";
        if (key == "note") {
            c.notes.emplace_back(value);
            return {};
        }
        if (key == "expect") {
            TValidationExpect e;
            std::string why;
            if (!ParseExpect(value, e, why))
                return why;
            c.expects.push_back(std::move(e));
            return {};
        }
        // Attaches to the last expect, which may be one added by an exact line.
        if (key == "why") {
            if (c.expects.empty())
                return "why ohne vorangehendes expect";
            c.expects.back().why.emplace_back(value);
            return {};
        }
        if (key == "exact") {
            // "VALUE ; AGREEMENT": the expect above, evaluated with exact quantiles
            if (c.expects.empty() || c.expects.back().quantiles != TExpectQuantiles::kBoth)
                return "exact ohne vorangehendes expect";
            TValidationExpect e;
            std::string why;
            if (!ParseExpect(c.expects.back().quantity + " = " + std::string(value), e, why))
                return why;
            c.expects.back().quantiles = TExpectQuantiles::kApproximate;
            e.quantiles = TExpectQuantiles::kExact;
            c.expects.push_back(std::move(e));
            return {};
        }
        if (key == "known") {
            // Allowed once, only after a numeric expect; after an exact line it belongs to the
            // exact-quantile expectation.
            if (c.expects.empty() || c.expects.back().isText || c.expects.back().known)
                return "known ohne vorangehendes Zahlen-expect";
            // "VALUE ; the assessment": the program's documented value
            std::size_t semi = value.find(" ; ");
            double v = 0;
            if (semi == std::string_view::npos || !ReadDouble(std::string(value.substr(0, semi)), v))
                return "known erwartet \"WERT ; Bewertung\"";
            c.expects.back().known = v;
            c.expects.back().knownWhy = std::string(value.substr(semi + 3));
            return {};
        }
        return "unbekannter Schlüssel " + std::string(key);
    }
}

namespace {
    // The data up to the first line "beside: NAME" is the case's data file;
    // each such line starts a further file. The number of the first line of
    // the data counts on for the message when a name is no plain file name.
    std::string SplitBeside(std::string_view data, int number, TValidationCase& out)
    {
        constexpr std::string_view kBeside = "beside: ";
        // target starts at the main data and moves to each new beside file. It is taken from
        // back() after every push_back, because growing the vector may move the earlier entries.
        // Lines are appended with their line endings.
        std::string* target = &out.plain;
        std::size_t pos = 0;
        for (; pos < data.size(); ++number) {
            std::size_t end = data.find('\n', pos);
            std::size_t next = end == std::string_view::npos ? data.size() : end + 1;
            std::string_view line = data.substr(pos, next - pos);
            if (line.substr(0, kBeside.size()) == kBeside) {
                std::string_view name = line.substr(kBeside.size());
                // Strips the line ending from the name only; data lines keep theirs.
                while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
                    name.remove_suffix(1);
                if (!PlainFileName(name))
                    return "Zeile " + std::to_string(number) + ": beside ist kein einfacher Dateiname";
                out.beside.push_back({ std::string(name), {} });
                target = &out.beside.back().plain;
            } else {
                target->append(line);
            }
            pos = next;
        }
        return {};
    }
}

bool ParseValidationCase(std::string_view text, TValidationCase& out, std::string& error)
{
    // Resets out so that no field of an earlier case survives a parse.
    out = {};
    std::size_t pos = 0;
    int number = 0;
    bool data = false;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view line
            = text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
        // pos already points past "data:", so the data begins on the next line, numbered number +
        // 1.
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++number;
        // Accepts CRLF line endings.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line == "data:") {
            error = SplitBeside(text.substr(pos), number + 1, out);
            if (!error.empty())
                return false;
            data = true;
            break;
        }
        // "data:" is checked first; blank lines and '#' comments are skipped only among the key
        // lines.
        if (line.empty() || line.front() == '#')
            continue;
        std::size_t colon = line.find(':');
        std::string_view key = line.substr(0, colon);
        std::string_view value;
        // "key:" with nothing after it gives an empty value; "key:x" is refused for the missing
        // space.
        if (colon != std::string_view::npos && colon + 1 < line.size()) {
            if (line[colon + 1] != ' ') {
                error = "Zeile " + std::to_string(number) + ": nach \":\" fehlt ein Leerzeichen";
                return false;
            }
            value = line.substr(colon + 2);
        }
        // A line without any colon is refused.
        std::string why = colon == std::string_view::npos ? "kein Schlüssel" : ApplyLine(out, key, value);
        if (!why.empty()) {
            error = "Zeile " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    if (out.name.empty() || out.area.empty() || out.title.empty() || out.source.empty())
        error = "case, area, title und source sind Pflicht";
    else if (out.expects.empty())
        error = "kein expect";
    else if (out.file.empty() == data)
        error = data ? "data ohne file" : "file ohne data";
    else
        return true;
    return false;
}

double AgreeingDigits(double obtained, double expected)
{
    // The result is capped at 17 digits, and identical values give exactly 17.
    constexpr double kAll = 17;
    double diff = std::fabs(obtained - expected);
    if (diff == 0)
        return kAll;
    // E.g. expected 2, obtained 2.0002: a relative difference of 1E-4 gives 4 digits. When 0 is
    // expected, the absolute difference is used instead.
    double digits = expected == 0 ? -std::log10(diff) : -std::log10(diff / std::fabs(expected));
    return std::fmin(digits, kAll);
}

bool Agrees(const TValidationExpect& e, double obtained)
{
    switch (e.agreement) {
    case TAgreement::kExact:
        // Compares with ==, so any difference fails.
        return obtained == e.value;
    case TAgreement::kDigits:
        return AgreeingDigits(obtained, e.value) >= e.tolerance;
    case TAgreement::kAbs:
        return std::fabs(obtained - e.value) <= e.tolerance;
    case TAgreement::kRel:
        // With expected 0 only an exact 0 passes.
        return std::fabs(obtained - e.value) <= e.tolerance * std::fabs(e.value);
    }
    // Reached only for a value outside the enumeration.
    return false;
}

}
