/*
 * Builds, stores and verifies electronic signatures, which are kept as caret-separated lines in a
 * data file's signature section. Each digest is a SHA-256 over a fixed prefix, a hash of the
 * file's other sections (trail and signatures left out), the file's bare name, a random file
 * identity and the signature's own fields. Changing the content, renaming the file or changing the
 * identity therefore breaks the digest. AddSignature creates the identity on first use and appends
 * a line. CheckSignatures recomputes every digest and reports the signatures newest first.
 */
#include "app/e_signature.h"

#include "app/audit_chain.h"
#include "base/path_names.h"
#include "base/section_file.h"
#include "base/sha256.h"

#include <array>
#include <random>

namespace zam {

namespace {
    struct TMeaningText {
        TSignMeaning meaning;
        const char* code;
        const char* name;
    };
    // Ordered to match the enum, because the lookups index this array by the enum's value.
    constexpr std::array<TMeaningText, kSignMeaningCount> kMeanings { {
        { TSignMeaning::Created, "erstellt", "Erstellt" },
        { TSignMeaning::Checked, "geprueft", "Geprüft" },
        { TSignMeaning::Released, "freigegeben", "Freigegeben" },
    } };

    constexpr std::string_view kIdTag = "ID";
    constexpr std::string_view kSignatureTag = "SIG";

    // A field of a stored line: the separator and control characters
    // become blanks (names never hold them).
    std::string Field(std::string_view text)
    {
        std::string out(text);
        // A blanked caret cannot add a field; an extra field would make ParseSignatureLine reject
        // the line for not having six.
        for (char& c : out) {
            if (c == '^' || static_cast<unsigned char>(c) < 32)
                c = ' ';
        }
        return out;
    }

    std::vector<std::string_view> Split(std::string_view line)
    {
        std::vector<std::string_view> out;
        std::size_t start = 0;
        // Each caret ends a field and the text after the last caret is one more, so n carets give
        // n+1 fields and an empty line gives one empty field.
        for (std::size_t at = line.find('^'); at != std::string_view::npos; at = line.find('^', start)) {
            out.push_back(line.substr(start, at - start));
            start = at + 1;
        }
        out.push_back(line.substr(start));
        return out;
    }

    const std::vector<std::string>& SignatureLines(const TSectionFile& list)
    {
        // A static empty vector lets a missing section be returned by reference, just like a
        // present one.
        static const std::vector<std::string> none;
        TSectionRef ref = list.FindSection(kSignatureSection);
        return ref.index > 0 ? list.Lines(ref.index) : none;
    }
}

std::string_view SignMeaningName(TSignMeaning meaning)
{
    return kMeanings[static_cast<std::size_t>(meaning)].name;
}

std::string_view SignMeaningCode(TSignMeaning meaning)
{
    return kMeanings[static_cast<std::size_t>(meaning)].code;
}

std::optional<TSignMeaning> SignMeaningOfCode(std::string_view code)
{
    for (const TMeaningText& m : kMeanings) {
        if (code == m.code)
            return m.meaning;
    }
    return std::nullopt;
}

std::string SignedContentHash(const TSectionFile& list)
{
    return ContentHashWithout(list, { kAuditSection, kSignatureSection });
}

std::string SignatureDigest(
    const TESignature& s, std::string_view contentHash, std::string_view fileName, std::string_view fileId)
{
    // The fixed prefix and the newline between parts keep the hashed pieces apart, so one piece
    // cannot run into the next.
    std::string bytes = "ZAM-Unterschrift\n";
    bytes += contentHash;
    bytes += '\n';
    bytes += fileName;
    bytes += '\n';
    bytes += fileId;
    bytes += '\n';
    bytes += s.utc + '^' + std::string(SignMeaningCode(s.meaning)) + '^' + Field(s.userId) + '^'
        + Field(s.name);
    return Sha256Hex(bytes);
}

std::string SignatureLine(const TESignature& s)
{
    return std::string(kSignatureTag) + '^' + Field(s.utc) + '^' + std::string(SignMeaningCode(s.meaning))
        + '^' + Field(s.userId) + '^' + Field(s.name) + '^' + s.digest;
}

std::optional<TESignature> ParseSignatureLine(std::string_view line)
{
    std::vector<std::string_view> f = Split(line);
    // The line must have exactly six fields and start with the tag. The identity line (two fields)
    // and any line with an unknown meaning code yield nullopt.
    if (f.size() != 6 || f[0] != kSignatureTag)
        return std::nullopt;
    std::optional<TSignMeaning> meaning = SignMeaningOfCode(f[2]);
    if (!meaning)
        return std::nullopt;
    TESignature s;
    s.utc = f[1];
    s.meaning = *meaning;
    s.userId = f[3];
    s.name = f[4];
    s.digest = f[5];
    return s;
}

std::string SignatureFileId(const TSectionFile& list)
{
    for (const std::string& line : SignatureLines(list)) {
        std::vector<std::string_view> f = Split(line);
        // The first line with exactly two fields and the ID tag is taken as the identity.
        if (f.size() == 2 && f[0] == kIdTag)
            return std::string(f[1]);
    }
    return {};
}

std::string NewSignatureFileId()
{
    static constexpr char kHex[] = "0123456789abcdef";
    // Each of the 32 hex digits takes the low four bits of one random_device draw.
    std::random_device random;
    std::string id;
    for (int i = 0; i < 32; ++i)
        id += kHex[random() & 15u];
    return id;
}

std::vector<TSignatureState> CheckSignatures(const TSectionFile& list, const std::string& fileName)
{
    std::vector<TSignatureState> out;
    const std::vector<std::string>& lines = SignatureLines(list);
    // A file without signature lines yields no states and skips the content hashing.
    if (lines.empty())
        return out;
    std::string content = SignedContentHash(list);
    std::string id = SignatureFileId(list);
    std::string name = FileNamePart(fileName);
    // Walked from the end so the newest signature comes first; unparsable lines, the identity line
    // among them, are skipped.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        std::optional<TESignature> s = ParseSignatureLine(*line);
        if (!s)
            continue;
        // Without an identity no signature is reported valid, even when its digest would match.
        bool valid = !id.empty() && SignatureDigest(*s, content, name, id) == s->digest;
        out.push_back({ std::move(*s), valid });
    }
    return out;
}

TESignature AddSignature(TSectionFile& list, const std::string& fileName, TESignature signature)
{
    // Taken as a copy, because the section is replaced as a whole afterwards.
    std::vector<std::string> lines = SignatureLines(list);
    std::string id = SignatureFileId(list);
    if (id.empty()) {
        id = NewSignatureFileId();
        // A new identity goes first, ahead of any signature lines already present.
        lines.insert(lines.begin(), std::string(kIdTag) + '^' + id);
    }
    // The content hash leaves out the signature section, so appending this signature and later
    // ones does not change what earlier ones signed.
    signature.digest = SignatureDigest(signature, SignedContentHash(list), FileNamePart(fileName), id);
    lines.push_back(SignatureLine(signature));
    int section = list.AddSection(kSignatureSection).index;
    // With a non-positive section index the list is left unchanged, yet the signature with its
    // digest is still returned.
    if (section > 0)
        list.AssignSection(section, lines);
    return signature;
}

std::string SignatureText(const TSignatureState& state)
{
    const TESignature& s = state.signature;
    std::string when = s.utc;
    // Only a 20-character time with 'T' at index 10 is shortened, to the date, a space, hours and
    // minutes and " UTC"; any other text is shown as stored.
    if (when.size() == 20 && when[10] == 'T')
        when = when.substr(0, 10) + ' ' + when.substr(11, 5) + " UTC";
    std::string text = std::string(SignMeaningName(s.meaning)) + ": " + s.name + ", " + when;
    if (!state.valid)
        text += " – " + std::string(kSignatureInvalid);
    return text;
}

}
