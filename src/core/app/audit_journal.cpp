/*
 * Keeps the folder's journal: a magic line, a HEAD line (generation, previous head, head), one
 * FILE line per data file with its newest entry number and hash, and OPEN lines for openings of
 * files with findings. Every change goes through UpdateAuditJournal. It takes the lock, reads the
 * journal and applies a callback. Only when the text differs does it raise the generation, chain a
 * new head and rewrite the file. Reading recomputes the head to flag lines that no longer match
 * it, and CheckAgainstJournal compares a file's trail with its FILE line.
 */
#include "app/audit_journal.h"

#include "base/atomic_file.h"
#include "base/file_lock.h"
#include "base/path_names.h"
#include "base/sha256.h"

#include <chrono>
#include <sstream>
#include <thread>

namespace zam {

namespace {
    constexpr std::string_view kMagic = "ZAM-AUDITJOURNAL^1";

    // std::getline drops a final empty field, so one is added back for a line ending in a caret:
    // "OPEN^a^b^c^" still yields five fields.
    std::vector<std::string> Fields(const std::string& line)
    {
        std::vector<std::string> out;
        std::string field;
        std::istringstream in(line);
        while (std::getline(in, field, '^'))
            out.push_back(field);
        if (!line.empty() && line.back() == '^')
            out.emplace_back();
        return out;
    }

    // A journal field never holds the separator or a line break.
    std::string Field(std::string_view text)
    {
        // A space replaces a caret or line break, so the OPEN line keeps exactly five fields
        // whatever a user or finding text holds.
        std::string out(text);
        for (char& c : out) {
            if (c == '^' || c == '\n' || c == '\r')
                c = ' ';
        }
        return out;
    }

    std::string FileLine(const std::string& name, const TJournalHead& head)
    {
        return "FILE^" + name + '^' + std::to_string(head.sequence) + '^' + head.hash;
    }

    // The journal's lock, waited for a while: two saves in the folder at
    // the same moment take turns.
    bool TakeJournalLock(const std::string& path)
    {
        // Up to 40 tries 50 ms apart, about two seconds; any outcome other than in use ends the
        // wait at once.
        for (int tries = 0; tries < 40; ++tries) {
            TLockOutcome outcome = TakeLock(path);
            if (outcome == TLockOutcome::Taken)
                return true;
            if (outcome != TLockOutcome::InUse)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
}

std::string AuditJournalPathOf(const std::string& dataFile)
{
    return JoinPath(DirectoryPart(dataFile), kAuditJournalName);
}

std::string AuditJournalHead(const TAuditJournal& journal)
{
    // The head covers the previous head, the generation and the FILE lines in map order. OPEN
    // lines are not hashed, so they play no part in headValid.
    std::string bytes = journal.previousHead + '\n' + std::to_string(journal.generation);
    for (const auto& [name, head] : journal.files)
        bytes += '\n' + FileLine(name, head);
    return Sha256Hex(bytes);
}

std::string AuditJournalText(const TAuditJournal& journal)
{
    std::string text(kMagic);
    text += '\n';
    text += "HEAD^" + std::to_string(journal.generation) + '^' + journal.previousHead + '^' + journal.head
        + '\n';
    for (const auto& [name, head] : journal.files)
        text += FileLine(name, head) + '\n';
    for (const TJournalOpening& o : journal.openings)
        text += "OPEN^" + Field(o.utc) + '^' + Field(o.file) + '^' + Field(o.user) + '^' + Field(o.finding)
            + '\n';
    return text;
}

TAuditJournal ReadAuditJournal(const std::string& journalPath)
{
    TAuditJournal journal;
    std::string bytes;
    if (!ReadFileBytes(journalPath, bytes))
        return journal;
    std::istringstream in(bytes);
    std::string line;
    // storedHead starts as the default head, so a journal without a HEAD line keeps that head.
    std::string storedHead = journal.head;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> f = Fields(line);
        // Lines of any other shape, the magic line among them, are skipped; a later FILE line for
        // the same name replaces an earlier one.
        if (f.size() == 4 && f[0] == "HEAD") {
            // atol reads a malformed number as 0.
            journal.generation = std::atol(f[1].c_str());
            journal.previousHead = f[2];
            storedHead = f[3];
        } else if (f.size() == 4 && f[0] == "FILE") {
            journal.files[f[1]] = { std::atol(f[2].c_str()), f[3] };
        } else if (f.size() == 5 && f[0] == "OPEN") {
            journal.openings.push_back({ f[1], f[2], f[3], f[4] });
        }
    }
    journal.head = storedHead;
    // A generation of 0, as for a journal never written, is taken as valid without hashing.
    journal.headValid = journal.generation == 0 || AuditJournalHead(journal) == storedHead;
    return journal;
}

bool UpdateAuditJournal(
    const std::string& dataFile, void (*change)(TAuditJournal&, const void*), const void* data)
{
    std::string path = AuditJournalPathOf(dataFile);
    if (!TakeJournalLock(path))
        return false;
    TAuditJournal journal = ReadAuditJournal(path);
    // Comparing the text before and after the callback skips the write when the change had no
    // effect, such as a repeated opening, so the generation rises only on real changes.
    std::string before = AuditJournalText(journal);
    change(journal, data);
    bool ok = true;
    if (AuditJournalText(journal) != before) {
        // Order matters: the old head becomes previousHead and the generation rises before the new
        // head is hashed over both.
        journal.previousHead = journal.head;
        ++journal.generation;
        journal.head = AuditJournalHead(journal);
        ok = SaveFileBytes(path, AuditJournalText(journal), TLinkMode::WriteThrough);
    }
    // The lock is released whatever the write's outcome.
    ReleaseLock(path);
    return ok;
}

bool RecordJournalHead(const std::string& dataFile, const TJournalHead& head)
{
    // The lambda captures nothing, so it converts to the plain function pointer that
    // UpdateAuditJournal takes; the name and head reach it through the void pointer.
    struct TData {
        std::string name;
        const TJournalHead* head;
    } data { FileNamePart(dataFile), &head };
    return UpdateAuditJournal(
        dataFile,
        [](TAuditJournal& journal, const void* p) {
            const auto* d = static_cast<const TData*>(p);
            journal.files[d->name] = *d->head;
        },
        &data);
}

bool RecordJournalOpening(const std::string& dataFile, const TJournalOpening& opening)
{
    return UpdateAuditJournal(
        dataFile,
        [](TAuditJournal& journal, const void* p) {
            const auto& o = *static_cast<const TJournalOpening*>(p);
            // the same finding opened again by the same person within the hour is one opening
            if (!journal.openings.empty()) {
                const TJournalOpening& last = journal.openings.back();
                // The first 13 characters of utc are the date and hour, "2026-12-14T05", so
                // repeats at 05:59 and 06:01 count as two openings.
                if (last.file == o.file && last.user == o.user && last.finding == o.finding
                    && last.utc.substr(0, 13) == o.utc.substr(0, 13))
                    return;
            }
            journal.openings.push_back(o);
            // Trims from the front: with 1001 openings the oldest is erased, which leaves the
            // newest 1000.
            if (journal.openings.size() > kJournalOpenings)
                journal.openings.erase(journal.openings.begin(),
                    journal.openings.end() - static_cast<std::ptrdiff_t>(kJournalOpenings));
        },
        &opening);
}

void CheckAgainstJournal(const TAuditJournal& journal, const std::string& dataFile, TAuditTrail& trail)
{
    auto known = journal.files.find(FileNamePart(dataFile));
    // A file the journal does not know, or knows with a sequence of 0 or less, yields no finding.
    if (known == journal.files.end() || known->second.sequence <= 0)
        return;
    const TJournalHead& head = known->second;
    std::string seen = std::to_string(head.sequence);
    // Each finding ends the check, so a trail gets at most one journal finding; the detail carries
    // the journal's sequence.
    if (trail.entries.empty()) {
        trail.findings.push_back({ TAuditFindingKind::TrailRemoved, 1, seen });
        return;
    }
    // Example: the journal is at 7 and the trail ends at 5, which gives EntriesMissing at entry 6.
    if (head.sequence > trail.LastSequence()) {
        trail.findings.push_back({ TAuditFindingKind::EntriesMissing, trail.LastSequence() + 1, seen });
        return;
    }
    // Only the entry with the journal's number is compared; entries after it raise no finding.
    for (const TAuditEntry& e : trail.entries) {
        if (e.sequence == head.sequence && e.hash != head.hash) {
            trail.findings.push_back({ TAuditFindingKind::JournalMismatch, e.sequence, {} });
            return;
        }
    }
}

}
