#pragma once

#include "app/audit_entry.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

class TSectionFile;

// The section of a data file that holds its audit trail, one entry a line.
inline constexpr const char* kAuditSection = "[AUDITTRAIL]";

// The link before the first entry.
inline constexpr std::string_view kAuditChainStart
    = "0000000000000000000000000000000000000000000000000000000000000000";

// The object of a break entry names the entry where the trail broke.
inline constexpr std::string_view kAuditBreakObject = "Eintrag ";

// SHA-256 of everything the file holds besides its trail (title and every
// other section as it reads back after saving), as 64 hex digits.
std::string AuditContentHash(const TSectionFile& list);
// The same over the sections not named (the trail among them or not).
std::string ContentHashWithout(const TSectionFile& list, std::initializer_list<std::string_view> skipped);

// h_n = SHA-256(h_(n-1) "\n" canonical entry "\n" content hash), hex.
std::string AuditChainHash(std::string_view previous, const TAuditEntry& entry);

// What a check of the trail found.
enum class TAuditFindingKind {
    // a line of the trail is no entry
    Unreadable,
    // the entry's sequence number does not follow the one before (an entry
    // removed, inserted or moved)
    OutOfSequence,
    // the entry's hash does not match its fields and the entry before
    Altered,
    // the file's content is not the one the newest entry recorded
    ContentChanged,
    // an entry of the program recorded an earlier break of the trail
    RecordedBreak,
    // the journal knows newer entries than the file holds (entries cut off,
    // the file replaced by an older copy)
    EntriesMissing,
    // the journal's entry differs from the file's entry of that number
    JournalMismatch,
    // the journal knows a trail, the file has none
    TrailRemoved,
};

struct TAuditFinding {
    TAuditFindingKind kind = TAuditFindingKind::Altered;
    long entry = 0; // the entry at which the trail breaks
    std::string detail; // what the message adds (a recorded break's text)
};

// The German text of a finding ("Eintrag 5: Eintrag verändert").
std::string AuditFindingText(const TAuditFinding& finding);
// The line every page of a file with findings shows.
std::string AuditRedLine(const std::vector<TAuditFinding>& findings);

// A file's trail read and checked.
struct TAuditTrail {
    bool present = false; // the file has a trail section
    std::vector<TAuditEntry> entries; // the readable ones, as stored
    std::vector<TAuditFinding> findings;

    long LastSequence() const { return entries.empty() ? 0 : entries.back().sequence; }
    std::string LastHash() const
    {
        return entries.empty() ? std::string(kAuditChainStart) : entries.back().hash;
    }
};

// Reads the trail lines and checks the chain; with the content hash of the
// file also whether the file is what the newest entry recorded.
TAuditTrail CheckAuditLines(const std::vector<std::string>& lines, std::string_view contentHash);
// The trail of a loaded file, checked against its content.
TAuditTrail CheckAuditTrail(const TSectionFile& list);

}
