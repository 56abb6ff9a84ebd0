/*
 * Computes and checks the hash chain of a file's audit trail. Each audit line stores a content
 * hash of the file and a chain hash over the previous entry's hash and the line's canonical part.
 * CheckAuditLines walks the lines in order and records unreadable, out-of-order, altered and break
 * entries. It then compares the last entry's content hash with the file's present content.
 * AuditFindingText and AuditRedLine turn the findings into messages.
 */
#include "app/audit_chain.h"

#include "base/section_file.h"
#include "base/sha256.h"

#include <algorithm>

namespace zam {

namespace {
    // The chain hash of a stored line: its canonical part is the line up to
    // the content hash (a line that is not canonical does not match).
    std::string LinkHash(std::string_view previous, std::string_view line)
    {
        // The last '^' starts the chain hash and the one before it starts the content hash. For
        // "A^B^C", hashAt is 3 and contentAt is 1, so the bytes hashed are previous, "\nA\nB", the
        // same layout AuditChainHash uses.
        std::size_t hashAt = line.rfind('^');
        std::size_t contentAt = line.rfind('^', hashAt - 1);
        std::string bytes;
        bytes.reserve(previous.size() + line.size() + 2);
        bytes += previous;
        bytes += '\n';
        bytes += line.substr(0, contentAt);
        bytes += '\n';
        bytes += line.substr(contentAt + 1, hashAt - contentAt - 1);
        return Sha256Hex(bytes);
    }

    // The entry a break entry names in its object ("Eintrag 7"); its own
    // number when it names none.
    long BrokenAt(const TAuditEntry& entry)
    {
        std::string_view object = entry.object;
        long k = 0;
        // A starts-with test: the prefix followed by "12" gives 12; no digits, or any character
        // that is not a digit, gives the entry's own sequence.
        if (object.rfind(kAuditBreakObject, 0) == 0) {
            for (char c : object.substr(kAuditBreakObject.size())) {
                if (c < '0' || c > '9')
                    return entry.sequence;
                k = k * 10 + (c - '0');
            }
        }
        return k > 0 ? k : entry.sequence;
    }

    void AppendStored(std::string& out, std::string_view text, bool isHeader)
    {
        AppendStoredLineText(out, text, isHeader);
        out += '\n';
    }
}

// The audit section is left out, so appending an entry does not change the content hash that the
// entry itself stores.
std::string AuditContentHash(const TSectionFile& list) { return ContentHashWithout(list, { kAuditSection }); }

std::string ContentHashWithout(const TSectionFile& list, std::initializer_list<std::string_view> skipped)
{
    std::string bytes;
    // The title counts only when it is not empty; empty sections are skipped, so adding one does
    // not change the hash.
    if (!list.Title().empty())
        AppendStored(bytes, list.Title(), false);
    for (int i = 1; i <= list.SectionCount(); ++i) {
        const std::vector<std::string>& lines = list.Lines(i);
        if (lines.empty() || std::find(skipped.begin(), skipped.end(), list.SectionName(i)) != skipped.end())
            continue;
        AppendStored(bytes, list.SectionName(i), true);
        for (const std::string& line : lines)
            AppendStored(bytes, line, false);
    }
    return Sha256Hex(bytes);
}

std::string AuditChainHash(std::string_view previous, const TAuditEntry& entry)
{
    std::string bytes(previous);
    bytes += '\n';
    bytes += CanonicalAuditEntry(entry);
    bytes += '\n';
    bytes += entry.contentHash;
    return Sha256Hex(bytes);
}

std::string AuditFindingText(const TAuditFinding& f)
{
    std::string at = "Eintrag " + std::to_string(f.entry) + ": ";
    switch (f.kind) {
    case TAuditFindingKind::Unreadable:
        return at + "kein lesbarer Eintrag";
    case TAuditFindingKind::OutOfSequence:
        return at + "Eintrag entfernt, eingefügt oder Reihenfolge verändert";
    case TAuditFindingKind::Altered:
        return at + "Eintrag verändert";
    case TAuditFindingKind::ContentChanged:
        return at + "Datei nach diesem Eintrag außerhalb von ZAM verändert";
    case TAuditFindingKind::RecordedBreak:
        return at + "Audit-Trail unterbrochen, " + f.detail;
    case TAuditFindingKind::EntriesMissing:
        return at + "neueste Einträge fehlen (Journal kennt Eintrag " + f.detail + ")";
    case TAuditFindingKind::JournalMismatch:
        return at + "Eintrag weicht vom Journal ab";
    case TAuditFindingKind::TrailRemoved:
        return at + "Audit-Trail entfernt (Journal kennt Eintrag " + f.detail + ")";
    }
    return at;
}

std::string AuditRedLine(const std::vector<TAuditFinding>& findings)
{
    // Findings are in line order, so the red line names the entry of the first finding by
    // position.
    if (findings.empty())
        return {};
    return "Datei außerhalb von ZAM verändert / Audit-Trail unterbrochen bei Eintrag "
        + std::to_string(findings.front().entry);
}

TAuditTrail CheckAuditLines(const std::vector<std::string>& lines, std::string_view contentHash)
{
    TAuditTrail trail;
    trail.present = !lines.empty();
    trail.entries.reserve(lines.size());
    std::string previous(kAuditChainStart);
    // expected is the sequence number due next. After an unreadable line it still advances, so one
    // bad line does not make all the following ones look out of sequence.
    long expected = 1;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        auto entry = ParseAuditEntryLine(lines[k]);
        if (!entry) {
            trail.findings.push_back({ TAuditFindingKind::Unreadable, expected, {} });
            ++expected;
            continue;
        }
        // The hash is checked only when the sequence fits, so an out-of-order entry is not also
        // reported as altered.
        if (entry->sequence != expected)
            trail.findings.push_back({ TAuditFindingKind::OutOfSequence, entry->sequence, {} });
        else if (LinkHash(previous, lines[k]) != entry->hash)
            trail.findings.push_back({ TAuditFindingKind::Altered, entry->sequence, {} });
        // A recorded break is reported at the entry it names, with the entry that recorded it in
        // the detail.
        if (entry->Action() == TAuditAction::ChainBreak)
            trail.findings.push_back({ TAuditFindingKind::RecordedBreak, BrokenAt(*entry),
                "vermerkt in Eintrag " + std::to_string(entry->sequence) });
        // The chain continues from the stored hash even when it did not match, so a changed line
        // is reported once and not at every later line. Gaps behave the same way: for sequences 1,
        // 2, 4, 5 only entry 4 is reported.
        previous = entry->hash;
        expected = entry->sequence + 1;
        trail.entries.push_back(std::move(*entry));
    }
    // Only the last entry's content hash is compared with the file's present content.
    if (!trail.entries.empty() && trail.entries.back().contentHash != contentHash)
        trail.findings.push_back({ TAuditFindingKind::ContentChanged, trail.entries.back().sequence, {} });
    return trail;
}

TAuditTrail CheckAuditTrail(const TSectionFile& list)
{
    TSectionRef ref = list.FindSection(kAuditSection);
    // A static empty vector lets both branches yield a reference; a file without an audit section
    // gives present false and no findings.
    static const std::vector<std::string> none;
    return CheckAuditLines(ref.index > 0 ? list.Lines(ref.index) : none, AuditContentHash(list));
}

}
