/*
 * Turns audit entries into stored lines and back. Each action maps through one table to a fixed
 * stored code and a German name. The sequence and an entry's ten text fields, escaped, are joined
 * by carets into the canonical form, which is the bytes the chain hashes; the stored line adds the
 * content hash and the hash. Parsing splits on every caret, which escaping keeps out of the
 * fields. It rejects a line with the wrong field count, a malformed number, a broken escape, or a
 * digest that is not 64 lowercase hex digits.
 */
#include "app/audit_entry.h"

#include "base/table_text.h"

#include <array>
#include <charconv>
#include <vector>

namespace zam {

namespace {

    struct TActionText {
        TAuditAction action;
        const char* code;
        const char* name;
    };

    // The codes are what files store and what AuditActionOfCode matches; the names are only shown.
    constexpr std::array<TActionText, 15> kActions { {
        { TAuditAction::Started, "STARTED", "Audit-Trail begonnen" },
        { TAuditAction::Creation, "CREATION", "Erstellung" },
        { TAuditAction::Entry, "ENTRY", "Eingabe" },
        { TAuditAction::Correction, "CORRECTION", "Korrektur" },
        { TAuditAction::Deletion, "DELETION", "Löschung" },
        { TAuditAction::Exclusion, "EXCLUSION", "Ausschluss" },
        { TAuditAction::Inclusion, "INCLUSION", "Wiederaufnahme" },
        { TAuditAction::LimitChange, "LIMITS", "Grenzwertänderung" },
        { TAuditAction::ParameterChange, "PARAMETERS", "Parameteränderung" },
        { TAuditAction::Evaluation, "EVALUATION", "Auswertung" },
        { TAuditAction::Import, "IMPORT", "Import" },
        { TAuditAction::Change, "CHANGE", "Änderung" },
        { TAuditAction::ChainBreak, "BREAK", "Fortsetzung nach Unterbrechung" },
        { TAuditAction::Signature, "SIGNATURE", "Elektronische Unterschrift" },
        { TAuditAction::SignatureRefused, "SIGNREFUSED", "Unterschrift abgelehnt" },
    } };

    // Gives nullptr for an action not in the table; the public functions then return an empty
    // string.
    const TActionText* Find(TAuditAction action)
    {
        for (const TActionText& a : kActions) {
            if (a.action == action)
                return &a;
        }
        return nullptr;
    }

    // Characters a stored line would lose or misread: the separator, the
    // escape, control characters and the page markup.
    bool NeedsEscape(char c)
    {
        // The byte is compared unsigned, so bytes of 128 and above, such as those of UTF-8
        // letters, pass through unescaped.
        auto u = static_cast<unsigned char>(c);
        if (u < 32 || c == '^' || c == '\\')
            return true;
        switch (c) {
        case markup::kFieldWidth:
        case markup::kLeftTab:
        case markup::kRightTab:
        case markup::kRight:
        case markup::kCentre:
        case markup::kSpread:
        case markup::kSolidLine:
        case markup::kDashedLine:
        case markup::kUnderline:
        case markup::kSkipNext:
            return true;
        default:
            return false;
        }
    }

    void AppendEscaped(std::string& out, std::string_view text)
    {
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (char c : text) {
            if (!NeedsEscape(c)) {
                out += c;
                continue;
            }
            auto u = static_cast<unsigned char>(c);
            // Each escaped byte becomes four characters, high nibble first: a line feed (10) is
            // written as "\x0A".
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }

    int HexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Undoes AppendEscaped and accepts only the uppercase digits it writes. A backslash not
    // followed by x and two such digits fails the whole line.
    bool Unescape(std::string_view text, std::string& out)
    {
        out.clear();
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\\') {
                out += text[i];
                continue;
            }
            // Index i + 3 must lie inside the text, so a "\x4" at the end is rejected instead of
            // being read past.
            if (i + 3 >= text.size() || text[i + 1] != 'x')
                return false;
            int hi = HexDigit(text[i + 2]);
            int lo = HexDigit(text[i + 3]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 3;
        }
        return true;
    }

    // Empty fields are kept: "a^^b" gives three fields and a trailing caret gives a final empty
    // one, so the field count stays exact.
    std::vector<std::string_view> SplitCarets(std::string_view line)
    {
        std::vector<std::string_view> fields;
        std::size_t start = 0;
        for (;;) {
            std::size_t at = line.find('^', start);
            fields.push_back(line.substr(start, at == std::string_view::npos ? line.npos : at - start));
            if (at == std::string_view::npos)
                return fields;
            start = at + 1;
        }
    }

    bool IsHexDigest(std::string_view text)
    {
        if (text.size() != 64)
            return false;
        for (char c : text) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                return false;
        }
        return true;
    }

    // The sequence and the ten text fields; a stored line has two more, the content hash and the
    // hash, which makes 13 fields.
    constexpr std::size_t kRecordedFields = 11;
}

std::string_view AuditActionCode(TAuditAction action)
{
    const TActionText* a = Find(action);
    return a != nullptr ? a->code : "";
}

std::string_view AuditActionName(TAuditAction action)
{
    const TActionText* a = Find(action);
    return a != nullptr ? a->name : "";
}

std::optional<TAuditAction> AuditActionOfCode(std::string_view code)
{
    for (const TActionText& a : kActions) {
        if (code == a.code)
            return a.action;
    }
    return std::nullopt;
}

std::string TAuditEntry::ActionName() const
{
    auto action = Action();
    return action ? std::string(AuditActionName(*action)) : actionCode;
}

std::string CanonicalAuditEntry(const TAuditEntry& e)
{
    // The sequence is written in decimal and unescaped; each of the ten text fields follows its
    // own caret.
    std::string out = std::to_string(e.sequence);
    for (const std::string* field : { &e.utc, &e.userId, &e.userName, &e.host, &e.version, &e.actionCode,
             &e.object, &e.oldValue, &e.newValue, &e.reason }) {
        out += '^';
        AppendEscaped(out, *field);
    }
    return out;
}

std::string AuditEntryLine(const TAuditEntry& entry)
{
    return CanonicalAuditEntry(entry) + '^' + entry.contentHash + '^' + entry.hash;
}

std::optional<TAuditEntry> ParseAuditEntryLine(std::string_view line)
{
    std::vector<std::string_view> f = SplitCarets(line);
    if (f.size() != kRecordedFields + 2)
        return std::nullopt;
    TAuditEntry e;
    // from_chars must consume the whole field, so "12a", an empty field, or a number that
    // overflows long all fail.
    auto [end, ec] = std::from_chars(f[0].data(), f[0].data() + f[0].size(), e.sequence);
    if (ec != std::errc() || end != f[0].data() + f[0].size())
        return std::nullopt;
    std::string* fields[] = { &e.utc, &e.userId, &e.userName, &e.host, &e.version, &e.actionCode, &e.object,
        &e.oldValue, &e.newValue, &e.reason };
    // Field k of the line fills the text pointer k-1, because field 0 was the sequence.
    for (std::size_t k = 1; k < kRecordedFields; ++k) {
        if (!Unescape(f[k], *fields[k - 1]))
            return std::nullopt;
    }
    if (!IsHexDigest(f[kRecordedFields]) || !IsHexDigest(f[kRecordedFields + 1]))
        return std::nullopt;
    e.contentHash = std::string(f[kRecordedFields]);
    e.hash = std::string(f[kRecordedFields + 1]);
    return e;
}

}
