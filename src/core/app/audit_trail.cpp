/*
 * Adds audit entries to each data file's trail as it is saved. The installed save observer reloads
 * the file as it lies on disk in BeforeSave and checks that trail against the file's content and
 * the journal. It then asks AuditEntriesOfSave for the new entries and writes the extended trail
 * into the list being saved. AfterSave records the newest entry's number and hash in the journal.
 * What an entry says comes from a thread-local stack of intents pushed by TAuditScope, and
 * TAuditBypass switches recording off for its thread. InstallAuditTrail must run first.
 */
#include "app/audit_trail.h"

#include "app/audit_diff.h"
#include "app/audit_journal.h"
#include "app/base_data.h"
#include "app/version_info.h"
#include "base/path_names.h"
#include "base/process_info.h"
#include "base/section_file.h"
#include "base/text_utils.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

namespace zam {

namespace {
    // These are per thread, so intents and bypasses set on one thread never reach another thread's
    // saves.
    thread_local std::vector<TAuditIntent> g_intents;
    thread_local int g_bypass = 0;

    TAuditIntent CurrentIntent()
    {
        // Inner scopes win. The newest intent with an action sets action, object and values
        // together, while the newest non-empty reason wins separately, so an outer reason survives
        // an inner scope that sets only an action.
        TAuditIntent merged;
        for (const TAuditIntent& i : g_intents) {
            if (i.action) {
                merged.action = i.action;
                merged.object = i.object;
                merged.oldValue = i.oldValue;
                merged.newValue = i.newValue;
            }
            if (!i.reason.empty())
                merged.reason = i.reason;
        }
        return merged;
    }

    std::string UtcNow()
    {
        std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm tm {};
        gmtime_r(&t, &tm);
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
        return buf;
    }

    TAuditEntry Entry(const TAuditIdentity& who, TAuditAction action)
    {
        TAuditEntry e;
        e.utc = who.utc;
        e.userId = who.userId;
        e.userName = who.userName;
        e.host = who.host;
        e.version = who.version;
        e.actionCode = std::string(AuditActionCode(action));
        return e;
    }

    // Findings that no break entry of the trail records yet: those after
    // the newest break entry, the content's and the journal's.
    std::vector<TAuditFinding> Unrecorded(const TAuditTrail& trail)
    {
        // Chain findings at or before the newest break entry are already recorded by it; content
        // and journal findings are always kept. With a break at entry 9, Altered at 7 is dropped
        // and Altered at 11 is kept.
        long lastBreak = 0;
        for (const TAuditEntry& e : trail.entries) {
            if (e.Action() == TAuditAction::ChainBreak)
                lastBreak = e.sequence;
        }
        std::vector<TAuditFinding> out;
        for (const TAuditFinding& f : trail.findings) {
            if (f.kind == TAuditFindingKind::RecordedBreak)
                continue;
            bool chain = f.kind == TAuditFindingKind::Unreadable || f.kind == TAuditFindingKind::OutOfSequence
                || f.kind == TAuditFindingKind::Altered;
            if (!chain || f.entry > lastBreak)
                out.push_back(f);
        }
        return out;
    }

    bool (*g_isDataFile)(const std::string&) = nullptr;

    // A data file has two sections or more besides its trail; a file of
    // one section is none and gains no trail either.
    bool HoldsData(const TSectionFile& list)
    {
        // Counts non-empty sections other than the trail, so one data section plus a trail is no
        // data file.
        int sections = 0;
        for (int i = 1; i <= list.SectionCount(); ++i)
            sections += list.LineCount(i) > 0 && list.SectionName(i) != kAuditSection ? 1 : 0;
        return sections > 1;
    }

    class TAuditRecorder final : public TSaveObserver {
    public:
        void BeforeSave(TSectionFile& list, const std::string& fileName) override
        {
            // The flag is reset first, so the AfterSave that follows a skipped BeforeSave leaves
            // the journal alone.
            recorded_ = false;
            if (g_bypass > 0 || g_isDataFile == nullptr || !g_isDataFile(fileName) || !HoldsData(list))
                return;
            // the trail continues the file as it lies on the disk (under the
            // lock: no other save comes between), never a copy in memory
            TSectionFile before;
            // A file that exists but fails to load is treated as new: there is no before and no
            // trail is checked.
            bool existed = FileExists(fileName) && before.LoadFile(fileName, kOpenShared);
            // a new file takes the name of one that was deleted: the journal's
            // line of that file is no finding of the new one
            TAuditTrail trail;
            if (existed) {
                trail = CheckAuditLines(AuditLines(before), AuditContentHash(before));
                CheckAgainstJournal(ReadAuditJournal(AuditJournalPathOf(fileName)), fileName, trail);
            }
            std::vector<TAuditEntry> added = AuditEntriesOfSave(
                existed ? &before : nullptr, list, trail, CurrentIntent(), CurrentAuditIdentity());
            // The old lines are kept as read from disk, unreadable ones included, and the new
            // entries are appended after them.
            std::vector<std::string> lines = existed ? AuditLines(before) : std::vector<std::string> {};
            for (const TAuditEntry& e : added)
                lines.push_back(AuditEntryLine(e));
            // Reached with no old trail and no new entry; any trail section already in the list is
            // dropped.
            if (lines.empty()) {
                TSectionRef stale = list.FindSection(kAuditSection);
                if (stale.index > 0)
                    list.DeleteSection(stale.index);
                return;
            }
            int section = list.AddSection(kAuditSection).index;
            // AddSection gives index 0 when it cannot add the section; the file is then saved
            // without a trail.
            if (section == 0)
                return; // a file of thirty sections has no room for its trail
            list.AssignSection(section, lines);
            // Only a save that added entries updates the journal.
            recorded_ = !added.empty();
        }

        void AfterSave(const TSectionFile& list, const std::string& fileName) override
        {
            if (!recorded_)
                return;
            recorded_ = false;
            // recorded_ implies the trail has lines, and the last one is the newest entry; if it
            // fails to parse, the journal stays unchanged.
            auto last = ParseAuditEntryLine(AuditLines(list).back());
            if (last)
                RecordJournalHead(fileName, { last->sequence, last->hash });
        }

    private:
        bool recorded_ = false;
    };

    TAuditRecorder g_recorder;
}

// Scopes must nest: the destructor pops the last intent, whichever scope pushed it.
TAuditScope::TAuditScope(TAuditIntent intent) { g_intents.push_back(std::move(intent)); }

TAuditScope::~TAuditScope() { g_intents.pop_back(); }

std::string PendingAuditReason() { return CurrentIntent().reason; }

TAuditBypass::TAuditBypass() { ++g_bypass; }
TAuditBypass::~TAuditBypass() { --g_bypass; }

TAuditIdentity CurrentAuditIdentity()
{
    TAuditIdentity who;
    who.utc = UtcNow();
    const char* account = std::getenv("USER");
    // getpwuid is asked only when USER is unset; with neither, the account is empty.
    const passwd* entry = account == nullptr ? getpwuid(getuid()) : nullptr;
    who.userId = account != nullptr ? account : entry != nullptr ? entry->pw_name : "";
    who.userName = Trim(CurrentUser().name);
    who.host = HostName();
    who.version = ProgramVersion();
    return who;
}

std::vector<TAuditEntry> AuditEntriesOfSave(const TSectionFile* before, const TSectionFile& after,
    const TAuditTrail& trail, const TAuditIntent& intent, const TAuditIdentity& who)
{
    std::vector<TAuditEntry> added;
    // New entries continue from the newest readable entry whatever the findings, with its hash as
    // the link.
    long sequence = trail.LastSequence();
    std::string previous = trail.LastHash();
    auto append = [&](TAuditEntry e, const std::string& contentHash) {
        e.sequence = ++sequence;
        e.contentHash = contentHash;
        e.hash = AuditChainHash(previous, e);
        previous = e.hash;
        added.push_back(std::move(e));
    };
    std::string beforeHash = before != nullptr ? AuditContentHash(*before) : std::string();
    // a save that changes nothing (an evaluation giving the same results)
    // leaves the file as it was
    // (a refused signing is recorded all the same)
    bool recordedUnchanged = intent.action == TAuditAction::SignatureRefused;
    // Unchanged content adds nothing, not even a break entry, unless the intent is a refused
    // signing; a new file never stops here.
    if (before != nullptr && beforeHash == AuditContentHash(after) && !recordedUnchanged)
        return added;
    // A file without a trail or findings gets a Started entry. Its content hash is that of the
    // file before the save, so the next entry records the change itself.
    if (before != nullptr && !trail.present && trail.findings.empty()) {
        append(Entry(who, TAuditAction::Started), beforeHash);
    } else if (std::vector<TAuditFinding> open = Unrecorded(trail); !open.empty()) {
        // A break entry names the entry of the first open finding and lists every open finding's
        // text, separated by "; ".
        TAuditEntry e = Entry(who, TAuditAction::ChainBreak);
        e.object = std::string(kAuditBreakObject) + std::to_string(open.front().entry);
        for (const TAuditFinding& f : open)
            e.newValue += (e.newValue.empty() ? "" : "; ") + AuditFindingText(f);
        // A new file has no earlier content, so the break entry takes the content being saved.
        append(std::move(e), before != nullptr ? beforeHash : AuditContentHash(after));
    }
    TAuditChange change = DescribeAuditChange(before, after);
    // With nothing changed and no intended action, only a Started or break entry can have been
    // added.
    if (!change.changed && !intent.action)
        return added;
    TAuditAction action
        = intent.action.value_or(before != nullptr ? TAuditAction::Change : TAuditAction::Creation);
    TAuditEntry e = Entry(who, action);
    // An intent's own object or values replace the described change, but only when it names an
    // action; otherwise a new file names its title.
    if (intent.action && (!intent.object.empty() || !intent.oldValue.empty() || !intent.newValue.empty())) {
        e.object = intent.object;
        e.oldValue = intent.oldValue;
        e.newValue = intent.newValue;
    } else if (before == nullptr) {
        e.object = after.Title();
    } else {
        e.object = change.object;
        e.oldValue = change.oldValue;
        e.newValue = change.newValue;
    }
    e.reason = intent.reason;
    append(std::move(e), AuditContentHash(after));
    return added;
}

void InstallAuditTrail(bool (*isDataFile)(const std::string& fileName))
{
    g_isDataFile = isDataFile;
    // Passing nullptr removes the observer; otherwise g_isDataFile decides by file name which
    // saves are recorded.
    SetSaveObserver(isDataFile != nullptr ? &g_recorder : nullptr);
}

const std::vector<std::string>& AuditLines(const TSectionFile& list)
{
    static const std::vector<std::string> none;
    TSectionRef ref = list.FindSection(kAuditSection);
    // A list without a trail section gives a shared empty vector.
    return ref.index > 0 ? list.Lines(ref.index) : none;
}

TAuditTrail CheckAuditTrailOfFile(const TSectionFile& list, const std::string& fileName)
{
    TAuditTrail trail = CheckAuditTrail(list);
    // The journal beside the file is read anew on each call.
    CheckAgainstJournal(ReadAuditJournal(AuditJournalPathOf(fileName)), fileName, trail);
    return trail;
}

}
