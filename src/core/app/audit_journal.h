#pragma once

#include "app/audit_chain.h"

#include <map>
#include <string>
#include <vector>

namespace zam {

// The journal of a data folder: the newest entry (number and hash) of each
// data file's audit trail, so that a file rolled back to an older copy or
// with its newest entries cut off is noticed. Rewritten whole under its
// lock (temporary file and rename, never appended in place); each rewrite
// gives the journal a new head, SHA-256 of the head before, the generation
// and the file lines, which a laboratory can note outside the folder.
inline constexpr const char* kAuditJournalName = "zamaudit.jnl";

struct TJournalHead {
    long sequence = 0;
    std::string hash;
};

// An opening of a file whose trail has findings, as the journal keeps it.
struct TJournalOpening {
    std::string utc;
    std::string file;
    std::string user;
    std::string finding;
};

struct TAuditJournal {
    long generation = 0;
    std::string previousHead = std::string(kAuditChainStart);
    std::string head = std::string(kAuditChainStart);
    std::map<std::string, TJournalHead> files; // by the file's name in the folder
    std::vector<TJournalOpening> openings; // the newest kJournalOpenings
    bool headValid = true; // the stored head matches the file lines
};

inline constexpr std::size_t kJournalOpenings = 1000;

// The journal beside a data file.
std::string AuditJournalPathOf(const std::string& dataFile);
// The journal of a folder as stored (an empty one when there is none).
TAuditJournal ReadAuditJournal(const std::string& journalPath);
// The head the journal's lines give.
std::string AuditJournalHead(const TAuditJournal& journal);
// The journal as stored.
std::string AuditJournalText(const TAuditJournal& journal);

// Changes the journal beside the data file under its lock and writes it;
// false when the lock or the write failed (the journal stays as it was).
bool UpdateAuditJournal(
    const std::string& dataFile, void (*change)(TAuditJournal&, const void*), const void* data);
// Records the newest entry of the file's trail.
bool RecordJournalHead(const std::string& dataFile, const TJournalHead& head);
// Records that a file with findings was opened.
bool RecordJournalOpening(const std::string& dataFile, const TJournalOpening& opening);

// Adds to the trail's findings what the journal knows better: entries cut
// off, an entry differing from the journal's, a trail removed.
void CheckAgainstJournal(const TAuditJournal& journal, const std::string& dataFile, TAuditTrail& trail);

}
