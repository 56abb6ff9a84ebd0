/*
 * Tests the audit trail that data files carry. The hash chain and the stored line format are
 * checked against hand-worked values. With the data-file audit installed, the tests then check how
 * saves through the program append entries and how changes made past the program are found at the
 * right entry. They also check how a backup copied back over the file is caught by the journal,
 * and how a save after a break starts a new segment. The fixture copies a demo file into a fresh
 * folder in SetUp and uninstalls the trail in TearDown, so no test sees another's file or hook.
 */
#include "app/audit_journal.h"
#include "app/audit_trail.h"
#include "base/file_names.h"
#include "base/path_names.h"
#include "base/section_file.h"
#include "procedures/data_file_audit.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace zam {

namespace {
    TAuditEntry HandEntry()
    {
        TAuditEntry e;
        e.sequence = 1;
        e.utc = "2026-01-02T03:04:05Z";
        e.userId = "mk";
        e.userName = "Meier, K.";
        e.host = "lab1";
        e.version = "1.0";
        e.actionCode = "ENTRY";
        e.object = "[DATA] Zeile 3";
        e.oldValue = "1,5";
        e.newValue = "1,6";
        // The caret is the field separator of a stored line, so the expected canonical text below
        // carries it escaped.
        e.reason = "Tippfehler ^ korrigiert";
        // SHA-256("abc"), FIPS 180-4
        e.contentHash = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
        return e;
    }
}

// The chain worked by hand (Python's hashlib over the texts written here):
// h1 = SHA-256(64 zeros "\n" canonical "\n" content hash), h2 the same on h1.
TEST(AuditChain, HashesOfAHandWorkedChain)
{
    TAuditEntry e = HandEntry();
    EXPECT_EQ(CanonicalAuditEntry(e),
        "1^2026-01-02T03:04:05Z^mk^Meier, K.^lab1^1.0^ENTRY^[DATA] Zeile 3^1,5^1,6^Tippfehler \\x5E "
        "korrigiert");
    EXPECT_EQ(AuditChainHash(kAuditChainStart, e),
        "79f9bf8dfc60072fad514bf70a4417b4fddf670c480a23caeb6788b9c80d0ccb");
    // The second entry is chained onto the first's hash, so that hash has to be stored in e before
    // the second one is computed.
    e.hash = AuditChainHash(kAuditChainStart, e);
    TAuditEntry second = HandEntry();
    second.sequence = 2;
    second.utc = "2026-01-02T03:04:06Z";
    second.actionCode = "EVALUATION";
    second.object = second.oldValue = second.newValue = second.reason = "";
    EXPECT_EQ(
        AuditChainHash(e.hash, second), "c8341530c0ac9f5a02e891499368c498cb54afeb5735e545d478413a77a62b51");
}

// A stored line reads back as the same entry after a save, whatever the
// texts hold: the separator, the escape, control and page markup characters.
TEST(AuditChain, EntryLinesSurviveASaveUnchanged)
{
    test::TTempDir dir;
    TAuditEntry e = HandEntry();
    // Separator, tab, backslash and bytes above 127. The literal is split in two so that the hex
    // escape does not swallow the digit 1 that follows it.
    e.oldValue = "a|b\tc\\d\xAB"
                 "1\xC7";
    e.newValue = "Müller \x83 [X]";
    e.reason = "";
    e.hash = AuditChainHash(kAuditChainStart, e);
    TSectionFile list;
    list.AddLine(list.AddSection("[HEAD]").index, "x");
    list.AddLine(list.AddSection(kAuditSection).index, AuditEntryLine(e));
    ASSERT_TRUE(list.SaveFile(dir.File("a.txt"), kOpenExclusive));
    TSectionFile back;
    ASSERT_TRUE(back.LoadFile(dir.File("a.txt"), kOpenShared));
    auto read = ParseAuditEntryLine(back.GetLine(back.FindSection(kAuditSection).index, 0));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->oldValue, e.oldValue);
    EXPECT_EQ(read->newValue, e.newValue);
    // Writing the parsed entry again gives the same line, so parsing and writing undo each other
    // for these texts.
    EXPECT_EQ(AuditEntryLine(*read), AuditEntryLine(e));
    // Refused lines: an empty line, too few fields, a sequence that is not a number, and a hex
    // escape cut short.
    for (const char* bad : { "", "1^2", "x^a^b^c^d^e^f^g^h^i^j^k^l", "1^a^b^c^d^e^f^g^h^i^\\x4^k^l" })
        EXPECT_FALSE(ParseAuditEntryLine(bad).has_value()) << bad;
}

class AuditTrailFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installs the hook that writes entries on save; TearDown removes it, so no later test
        // saves through it.
        InstallDataFileAudit();
        file_ = test::CopyDemoFile(dir_, "blei_mittelwert.mwk");
    }
    void TearDown() override { InstallAuditTrail(nullptr); }

    // A change through the program: the title gains the text.
    void Change(const std::string& text, TAuditIntent intent = {})
    {
        // The scope hands the intent (action and reason) to the save below, which records it in
        // its entry.
        TAuditScope scope(std::move(intent));
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file_, kOpenEdit));
        list.SetTitle(list.Title() + text);
        ASSERT_TRUE(list.SaveFile(file_, kOpenEdit));
    }

    // A change past the program (a text editor, zam-cli pack).
    void Outside(const std::function<void(TSectionFile&)>& change)
    {
        // The bypass keeps this save from adding an entry, the way an outside editor would change
        // the file.
        TAuditBypass bypass;
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file_, kOpenEdit));
        change(list);
        ASSERT_TRUE(list.SaveFile(file_, kOpenEdit));
    }

    static void OnTrail(TSectionFile& list, const std::function<void(std::vector<std::string>&)>& change)
    {
        int i = list.FindSection(kAuditSection).index;
        std::vector<std::string> lines = list.Lines(i);
        change(lines);
        // The edited lines replace the whole section, so removed or reordered lines reach the
        // file.
        list.AssignSection(i, lines);
    }

    TAuditTrail Trail() const
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file_, kOpenShared));
        // Loads the file from disk on each call, so the check sees exactly what the last save
        // wrote.
        return CheckAuditTrailOfFile(list, file_);
    }

    test::TTempDir dir_;
    std::string file_;
};

TEST_F(AuditTrailFile, AnOldFileBeginsItsTrailAtItsNextSaveAndTheJournalKeepsTheHead)
{
    TSectionFile before;
    ASSERT_TRUE(before.LoadFile(file_, kOpenShared));
    // Index 0 means no audit section: the demo file starts without a trail.
    EXPECT_EQ(before.FindSection(kAuditSection).index, 0);
    Change(" A", { TAuditAction::Correction, {}, {}, {}, "Tippfehler" });
    TAuditTrail trail = Trail();
    // The first audited save of a file without a trail adds a start entry before the change
    // itself, hence two entries.
    ASSERT_EQ(trail.entries.size(), 2u);
    EXPECT_EQ(trail.entries[0].ActionName(), "Audit-Trail begonnen");
    EXPECT_EQ(trail.entries[1].ActionName(), "Korrektur");
    EXPECT_EQ(trail.entries[1].object, "Titel");
    EXPECT_EQ(trail.entries[1].newValue, "Titel: " + before.Title() + " A");
    EXPECT_EQ(trail.entries[1].reason, "Tippfehler");
    EXPECT_TRUE(trail.findings.empty());
    TAuditJournal journal = ReadAuditJournal(AuditJournalPathOf(file_));
    // The journal is kept apart from the file and records, for each file name, the latest sequence
    // and hash.
    EXPECT_EQ(journal.files["blei_mittelwert.mwk"].sequence, 2);
    EXPECT_EQ(journal.files["blei_mittelwert.mwk"].hash, trail.entries[1].hash);
    EXPECT_TRUE(journal.headValid);
    EXPECT_EQ(journal.generation, 1);
    // a save that changes nothing adds nothing
    Change("");
    EXPECT_EQ(Trail().entries.size(), 2u);
}

// Each way of changing a file behind the program's back, found and named.
TEST_F(AuditTrailFile, EveryTamperingIsFoundAtItsEntry)
{
    struct {
        const char* what;
        std::function<void(TSectionFile&)> tamper;
        TAuditFindingKind kind;
        // The sequence number the finding must point at. After the three changes below, the trail
        // holds entries 1 to 4: start, A, B and C.
        long entry;
    } cases[] = {
        { "a value changed",
            [](TSectionFile& l) {
                int data = l.FindSection("[DATA]").index;
                // The trail stays intact, but the content no longer matches the hash recorded with
                // entry 4, the newest one.
                l.SetLine(data, 0, l.GetLine(data, 0) + "1");
            },
            TAuditFindingKind::ContentChanged, 4 },
        { "an entry removed",
            [](TSectionFile& l) { OnTrail(l, [](auto& lines) { lines.erase(lines.begin() + 1); }); },
            TAuditFindingKind::OutOfSequence, 3 },
        { "entries reordered",
            [](TSectionFile& l) { OnTrail(l, [](auto& lines) { std::swap(lines[1], lines[2]); }); },
            TAuditFindingKind::OutOfSequence, 3 },
        { "an entry altered",
            [](TSectionFile& l) {
                // The reason of entry 2 is replaced by a text of the same length, so only that
                // entry's own hash check can catch it.
                OnTrail(l, [](auto& lines) {
                    auto at = lines[1].find("Tippfehler");
                    lines[1].replace(at, 10, "Korrektur!");
                });
            },
            TAuditFindingKind::Altered, 2 },
        { "the newest entry cut off",
            [](TSectionFile& l) { OnTrail(l, [](auto& lines) { lines.pop_back(); }); },
            TAuditFindingKind::EntriesMissing, 4 },
        { "the trail removed", [](TSectionFile& l) { l.DeleteSection(l.FindSection(kAuditSection).index); },
            TAuditFindingKind::TrailRemoved, 1 },
    };
    std::string original = test::ReadBytes(file_);
    for (const auto& c : cases) {
        // Each case starts from the original file with no journal, so nothing found in one case
        // carries into the next.
        test::WriteBytes(file_, original);
        DeleteFile(AuditJournalPathOf(file_));
        Change(" A", { TAuditAction::Correction, {}, {}, {}, "Tippfehler" });
        Change(" B");
        Change(" C");
        // The trail must be whole before tampering, so any finding below comes from the tamper
        // alone.
        ASSERT_TRUE(Trail().findings.empty()) << c.what;
        Outside(c.tamper);
        std::vector<TAuditFinding> found = Trail().findings;
        auto hit = std::find_if(found.begin(), found.end(),
            [&](const TAuditFinding& f) { return f.kind == c.kind && f.entry == c.entry; });
        EXPECT_NE(hit, found.end()) << c.what << ": " << (found.empty() ? "-" : AuditFindingText(found[0]));
        // Every kind of finding shares this red-line prefix; the entry number follows it.
        EXPECT_EQ(AuditRedLine(found).rfind(
                      "Datei außerhalb von ZAM verändert / Audit-Trail unterbrochen bei Eintrag ", 0),
            0u)
            << c.what;
    }
}

TEST_F(AuditTrailFile, AFileReplacedByItsOlderBackupIsFoundByTheJournal)
{
    Change(" A");
    // The backup holds entries 1 and 2 (start and A). B and C take the file to entry 4 before the
    // backup is copied back, so the finding names entry 3, the first one missing.
    ASSERT_TRUE(MakeBackupCopy(file_));
    Change(" B");
    Change(" C");
    ASSERT_TRUE(CopyFile(BackupFileName(file_), file_));
    std::vector<TAuditFinding> found = Trail().findings;
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(AuditFindingText(found[0]), "Eintrag 3: neueste Einträge fehlen (Journal kennt Eintrag 4)");
}

// A broken trail goes on in a new segment that says where it broke; the
// break stays visible, the chain after it is whole.
TEST_F(AuditTrailFile, ASaveAfterABreakStartsASegmentThatNamesIt)
{
    Change(" A");
    Change(" B");
    // The title changes with no entry, so the content no longer matches entry 3 (B), the newest
    // one.
    Outside([](TSectionFile& l) { l.SetTitle("anders"); });
    EXPECT_EQ(AuditRedLine(Trail().findings),
        "Datei außerhalb von ZAM verändert / Audit-Trail unterbrochen bei Eintrag 3");
    // This save first adds entry 4, which records the break at entry 3, then entry 5 for D: five
    // entries in all.
    Change(" D");
    TAuditTrail trail = Trail();
    ASSERT_EQ(trail.entries.size(), 5u);
    EXPECT_EQ(trail.entries[3].ActionName(), "Fortsetzung nach Unterbrechung");
    EXPECT_EQ(trail.entries[3].object, "Eintrag 3");
    EXPECT_EQ(trail.entries[3].newValue, "Eintrag 3: Datei nach diesem Eintrag außerhalb von ZAM verändert");
    ASSERT_EQ(trail.findings.size(), 1u);
    EXPECT_EQ(
        AuditFindingText(trail.findings[0]), "Eintrag 3: Audit-Trail unterbrochen, vermerkt in Eintrag 4");
    // no second break entry for the same break
    Change(" E");
    // E adds entry 6 only, and the single finding about the break at entry 3 remains.
    EXPECT_EQ(Trail().entries.size(), 6u);
    EXPECT_EQ(Trail().findings.size(), 1u);
}

// Two saves of the same file one after the other (the lock serialises
// them) continue one chain, whatever each had loaded before.
TEST_F(AuditTrailFile, SavesOfACopyLoadedEarlierNeverFork)
{
    TSectionFile early;
    // This copy is loaded before A is saved and lacks A's entry. Its save must still chain after
    // A, giving start, A and this save.
    ASSERT_TRUE(early.LoadFile(file_, kOpenShared));
    Change(" A");
    early.SetTitle("frueh");
    ASSERT_TRUE(early.SaveFile(file_, kOpenExclusive));
    TAuditTrail trail = Trail();
    ASSERT_EQ(trail.entries.size(), 3u);
    EXPECT_TRUE(trail.findings.empty());
}

}
