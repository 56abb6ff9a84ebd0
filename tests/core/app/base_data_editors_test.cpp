/*
 * Tests the editors of the base data file. These cover the list editors for persons, methods,
 * parameters, units and uncertainty texts, the signature and preset editors, the quantile choice,
 * the start folders, and connecting to a base data file. Dialogs are scripted: each test fills
 * texts, answers and files in the fixture's TScriptedDialogs, then reads back the requests and
 * messages they received. Afterwards the tests check what was written, that a backup appears where
 * a change was saved and not where none was, and that no lock file is left, even when a save fails
 * or another process holds the lock.
 */
#include "app/base_data.h"
#include "app/base_data_commands.h"
#include "app/base_data_edit.h"
#include "app/base_data_lists.h"
#include "app/password_store.h"
#include "app/quantile_setting.h"
#include "app/signature_edit.h"
#include "app/start_directory.h"
#include "app/user_rights.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "platform/scripted_dialogs.h"
#include "support/base_data_file.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace zam {

using test::TTempDir;

namespace {
    using TSections = test::TBaseDataSections;

    // A base data file in a fresh folder, in use as the program's base data.
    class BaseDataEditors : public testing::Test {
    protected:
        TTempDir dir;
        test::TBaseDataGuard guard;
        // The editors are never handed this object; while it lives it serves their dialogs, taking
        // scripted texts, answers and files in order and recording requests and messages.
        TScriptedDialogs dialogs;
        // Members are initialised in declaration order, so dir exists before file names a path
        // inside it.
        std::string file = dir.File("zambasis.dat");

        void Write(const TSections& sections)
        {
            test::WriteBaseData(file, sections);
            // Points the program's base data at the test file, so the editors under test open and
            // write this file.
            BaseData().path = file;
        }

        std::vector<std::string> Section(const std::string& name) const
        {
            TSectionFile s;
            std::vector<std::string> lines;
            // A file that cannot be loaded gives an empty list instead of a failure.
            if (s.LoadFile(file, kOpenShared))
                s.CopySectionTo(s.FindSection(name).index, lines);
            return lines;
        }

        bool Backup() const { return FileExists(BackupFileName(file)); }
        // A lock file still present means an editor did not release its lock.
        bool Locked() const { return FileExists(LockFileName(file)); }
    };

    // Runs the list editor of the kind; the view is the given steps, OK at the end.
    bool RunList(int kind, const std::function<void(TStammEntry&)>& steps, bool ok = true)
    {
        // The kind picks the list; in these tests 1 is persons, 2 methods, 3 parameters, 5 units
        // and 6 uncertainty texts. The view's result stands for OK (true) or cancel (false).
        return EditBaseDataList(kind, [&](TStammEntry& e) {
            steps(e);
            return ok;
        });
    }

    TPerson P(int rights, std::string password, std::string name)
    {
        return { rights, std::move(password), std::move(name) };
    }
}

TEST(BaseDataLists, EntriesAreCleanedAndLoseEnclosingBrackets)
{
    struct TCase {
        std::string typed;
        std::string stored;
    };
    // Outer blanks go and enclosing brackets are stripped as often as they wrap the text. An
    // unmatched bracket stays, a tab becomes a blank, and the text is cut to 80 characters.
    for (const TCase& c : std::vector<TCase> {
             { "  Blei  ", "Blei" },
             { "[[Blei]]", "Blei" },
             { "[ [Blei] ]", "Blei" },
             { "[PERSONEN]", "PERSONEN" },
             { "[Blei", "[Blei" },
             { "[]", "" },
             { "Cd\tgesamt", "Cd gesamt" },
             { std::string(500, 'x'), std::string(80, 'x') },
         }) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CleanListEntry(c.typed), c.stored);
    }
}

TEST(BaseDataLists, PersonLineFormat)
{
    // The line is the rights digit, then the password padded to ten characters, then the name from
    // index 11; a caret in the name is kept as stored.
    EXPECT_EQ(PersonLine(P(1, "GEHEIM", "Anna^Meier")), "1GEHEIM    Anna^Meier");
    TPerson p = ParsePersonLine("0MVTR      Qualitätssicherungs-Beauftragter");
    EXPECT_EQ(p.rights, 0);
    EXPECT_EQ(p.password, "MVTR");
    EXPECT_EQ(p.name, "Qualitätssicherungs-Beauftragter");
    // A line too short for the password field gives an empty password and an empty name instead of
    // failing.
    TPerson shortLine = ParsePersonLine("1ABC");
    EXPECT_EQ(shortLine.password, "");
    EXPECT_EQ(shortLine.name, "");
}

TEST_F(BaseDataEditors, MethodsAreAddedChangedDeletedAndWrittenSorted)
{
    Write({ { "[PERSONEN]", {} }, { "[METHODEN]", { "DIN 38406", "AAS" } } });
    dialogs.texts = { "[[ICP-OES]]", "AAS Graphitrohr" };
    // One Yes, which answers the deletion question.
    dialogs.answers = { kResYes };
    EXPECT_TRUE(RunList(2, [&](TStammEntry& e) {
        EXPECT_EQ(e.Caption(), "Stammdaten-Verwaltung: Methoden");
        ASSERT_EQ(e.Count(), 2);
        EXPECT_EQ(e.Display(0), "AAS"); // sorted when shown
        EXPECT_EQ(e.selected, 0);
        EXPECT_TRUE(e.New());
        // New selects the added entry, which is shown without its enclosing brackets.
        EXPECT_EQ(e.Display(e.selected), "ICP-OES");
        e.selected = 0;
        EXPECT_TRUE(e.EditSelected());
        e.selected = 1; // DIN 38406
        EXPECT_TRUE(e.DeleteSelected());
        EXPECT_EQ(e.selected, 0);
    }));
    // The edit replaced AAS and the deletion removed the standard; what is left is written sorted.
    EXPECT_EQ(Section("[METHODEN]"), (std::vector<std::string> { "AAS Graphitrohr", "ICP-OES" }));
    ASSERT_GE(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[0].caption, "Methode neu");
    EXPECT_EQ(dialogs.requests[1].caption, "Methode ändern");
    EXPECT_EQ(dialogs.messages.back().text, "\"DIN 38406\"\rLöschen?");
    EXPECT_EQ(dialogs.messages.back().position, 4);
    // A saved change leaves a backup and releases the lock.
    EXPECT_TRUE(Backup());
    EXPECT_FALSE(Locked());
}

// A method fills the entry dialogs' field of 40 characters: a longer one is
// refused with the limit and offered again to be shortened, never cut.
TEST_F(BaseDataEditors, ATextLongerThanItsFieldIsRefusedAndOfferedAgain)
{
    Write({ { "[PERSONEN]", {} }, { "[METHODEN]", { "AAS" } }, { "[PARAMETER]", { "Blei [mg/l]" } } });
    const std::string longMethod = "DIN EN ISO 10304-1 (Ionenchromatographie)"; // 41 characters
    const std::string shortened = "DIN EN ISO 10304-1 (Ionenchromatogr.)";
    ASSERT_EQ(longMethod.size(), 41U);
    dialogs.texts = { longMethod, shortened };
    EXPECT_TRUE(RunList(2, [&](TStammEntry& e) {
        // New asks for a text and gets 41 characters. It shows the limit and asks again with that
        // text filled in, and the second answer fits.
        EXPECT_TRUE(e.New());
        // Storing the long text directly is refused the same way, which produces the second
        // identical message.
        EXPECT_FALSE(e.StoreText(-1, longMethod));
    }));
    EXPECT_EQ(Section("[METHODEN]"), (std::vector<std::string> { "AAS", shortened }));
    EXPECT_EQ(dialogs.Texts(),
        (std::vector<std::string>(2, "Methode: höchstens 40 Zeichen!\r(eingegeben: 41 Zeichen)")));
    ASSERT_EQ(dialogs.requests.size(), 2U);
    EXPECT_EQ(dialogs.requests[1].items[1], longMethod); // the text again, to be shortened
    // a parameter fills a field of 30
    dialogs.Clear();
    dialogs.texts = { std::string(31, 'p') };
    // With no second text scripted, the repeated prompt brings nothing, so nothing is added and
    // the run reports no save.
    EXPECT_FALSE(RunList(3, [&](TStammEntry& e) { EXPECT_FALSE(e.New()); }));
    EXPECT_EQ(dialogs.Texts(),
        (std::vector<std::string> { "Parameter: höchstens 30 Zeichen!\r(eingegeben: 31 Zeichen)" }));
}

TEST_F(BaseDataEditors, NoChangeCancelAndRefusedDeletionSaveNothing)
{
    Write({ { "[PERSONEN]", {} }, { "[DIMENSIONEN]", { "mg/l" } } });
    // Every run below must leave exactly these bytes, with no backup and no lock.
    std::string before = test::ReadBytes(file);
    // OK without a change
    EXPECT_FALSE(RunList(5, [](TStammEntry&) {}));
    // a change, then cancel
    dialogs.texts = { "µg/l" };
    // New adds a unit, but the view returns cancel, so the change is dropped.
    EXPECT_FALSE(RunList(
        5, [](TStammEntry& e) { EXPECT_TRUE(e.New()); }, false));
    // the deletion question answered No
    dialogs.answers = { kResNo };
    EXPECT_FALSE(RunList(5, [](TStammEntry& e) { EXPECT_FALSE(e.DeleteSelected()); }));
    // an edit left as it was, an empty new entry
    dialogs.texts = { "mg/l", "   " };
    EXPECT_FALSE(RunList(5, [](TStammEntry& e) {
        EXPECT_FALSE(e.EditSelected());
        EXPECT_FALSE(e.New());
    }));
    EXPECT_EQ(test::ReadBytes(file), before);
    EXPECT_FALSE(Backup());
    EXPECT_FALSE(Locked());
}

TEST_F(BaseDataEditors, DeletingTheOnlyEntryLeavesAnEmptySection)
{
    Write({ { "[PERSONEN]", {} }, { "[PARAMETER]", { "Blei [mg/l]" } } });
    dialogs.answers = { kResYes };
    EXPECT_TRUE(RunList(3, [](TStammEntry& e) {
        EXPECT_TRUE(e.DeleteSelected());
        // With no entry left, the selection becomes -1, as for an empty list.
        EXPECT_EQ(e.selected, -1);
        EXPECT_EQ(e.Count(), 0);
    }));
    // The section stays in the file, now with no lines.
    EXPECT_TRUE(Section("[PARAMETER]").empty());
}

TEST_F(BaseDataEditors, MissingListSectionIsCreatedOnTheFirstEntry)
{
    Write({ { "[PERSONEN]", {} } });
    dialogs.texts = { "ICP-MS" };
    EXPECT_TRUE(RunList(2, [](TStammEntry& e) {
        EXPECT_EQ(e.Count(), 0);
        EXPECT_EQ(e.selected, -1);
        EXPECT_FALSE(e.EditSelected());
        EXPECT_FALSE(e.DeleteSelected());
        EXPECT_TRUE(e.New());
    }));
    EXPECT_EQ(Section("[METHODEN]"), std::vector<std::string> { "ICP-MS" });
    // Writing the new methods section leaves the empty persons section as it was.
    EXPECT_EQ(Section("[PERSONEN]"), std::vector<std::string> {});
}

TEST_F(BaseDataEditors, MissingUncertaintyTextsStartWithTheTenDefaults)
{
    Write({ { "[PERSONEN]", {} } });
    // cancelled: nothing written, even though the defaults count as a change
    EXPECT_FALSE(RunList(
        6, [](TStammEntry& e) { EXPECT_EQ(e.Count(), 10); }, false));
    EXPECT_TRUE(Section("[MUTEXTE]").empty());
    // OK with no edit still writes the ten defaults, since they count as a change.
    EXPECT_TRUE(RunList(6, [](TStammEntry& e) { EXPECT_TRUE(e.Changed()); }));
    std::vector<std::string> stored = Section("[MUTEXTE]");
    ASSERT_EQ(stored.size(), 10u);
    // The stored order is case-insensitive: the defaults sorted by their upper-case form.
    std::vector<std::string> sorted = DefaultUncertaintyTexts();
    std::sort(sorted.begin(), sorted.end(),
        [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
    EXPECT_EQ(stored, sorted);
}

TEST_F(BaseDataEditors, PersonsShowNoPasswordAndKeepItWhenEdited)
{
    Write({ { "[PERSONEN]", { "2LESEN     Zacharias Bauer", "0CHEF      Anna^Meier" } } });
    EXPECT_TRUE(RunList(1, [](TStammEntry& e) {
        EXPECT_EQ(e.Caption(), "Stammdaten-Verwaltung: Personal");
        ASSERT_EQ(e.Count(), 2);
        // The display turns the caret into a blank and appends the rights level; the password
        // column never shows.
        EXPECT_EQ(e.Display(0), "Anna Meier   (Status 0)");
        for (int i = 0; i < e.Count(); ++i) {
            EXPECT_EQ(e.Display(i).find("CHEF"), std::string::npos);
            EXPECT_EQ(e.Display(i).find("LESEN"), std::string::npos);
        }
        // Replaces the person dialog: it receives the stored password and changes only the rights
        // before storing.
        e.editPerson = [&e](TPerson& p, bool isNew) {
            EXPECT_FALSE(isNew);
            EXPECT_EQ(p.password, "LESEN");
            p.rights = 1; // only the rights change
            return e.StorePerson(e.selected, p);
        };
        e.selected = 1;
        EXPECT_TRUE(e.EditSelected());
    }));
    // Rows are written ordered by name, whatever their rights, and the password is kept unchanged.
    EXPECT_EQ(Section("[PERSONEN]"),
        (std::vector<std::string> { "0CHEF      Anna^Meier", "1LESEN     Zacharias Bauer" }));
    BaseData().path = file;
    // Login by position in the list with the password in lower case succeeds, so the password
    // check ignores case.
    EXPECT_TRUE(BaseData().CheckLogin(0, "chef"));
    EXPECT_EQ(CurrentUser().name, " Anna Meier");
}

// The read-only role is stored as level 2 (what an earlier version reads)
// and by name in its own section; it logs in as level 3 and a base data
// file without such a person has no section.
TEST_F(BaseDataEditors, AReadOnlyPersonIsStoredAsLevelTwoWithItsNameInItsOwnSection)
{
    Write({ { "[PERSONEN]", { "0CHEF      Anna Meier", "2GAST      Max Mustermann" } } });
    auto setRights = [&](int rights) {
        return RunList(1, [&](TStammEntry& e) {
            e.selected = 1; // Max Mustermann
            e.editPerson = [&e, rights](TPerson& p, bool) {
                p.rights = rights;
                return e.StorePerson(e.selected, p);
            };
            EXPECT_TRUE(e.EditSelected());
        });
    };
    EXPECT_TRUE(setRights(kRightsReadOnly));
    EXPECT_EQ(Section("[PERSONEN]"),
        (std::vector<std::string> { "0CHEF      Anna Meier", "2GAST      Max Mustermann" }));
    EXPECT_EQ(Section("[NURLESEN]"), std::vector<std::string> { "Max Mustermann" });
    // Read back, the name in [NURLESEN] lifts the level-2 line to level 3 in the editor's display
    // and data.
    EXPECT_FALSE(RunList(
        1,
        [](TStammEntry& e) {
            EXPECT_EQ(e.Display(1), "Max Mustermann   (Status 3)");
            EXPECT_EQ(e.Person(1).rights, kRightsReadOnly);
        },
        false));
    BaseData().path = file;
    ASSERT_TRUE(BaseData().CheckLogin(1, "gast"));
    EXPECT_EQ(CurrentUser().rights, kRightsReadOnly);
    EXPECT_EQ(RightsLevels().back(), "3  -  Nur Lesen (Prüfer/Auditor)");
    // a caret in a stored name stands for a blank
    EXPECT_TRUE(IsReadOnlyPerson({ "max mustermann" }, "2GAST      Max^Mustermann"));
    // The whole name must match, ignoring case; a part of the name does not count.
    EXPECT_FALSE(IsReadOnlyPerson({ "Max" }, "2GAST      Max^Mustermann"));

    // Back to a writing level, the name leaves [NURLESEN], and the now-empty section is removed
    // entirely (index 0 below).
    EXPECT_TRUE(setRights(kRightsAppend));
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    EXPECT_EQ(list.FindSection("[NURLESEN]").index, 0);
    ASSERT_TRUE(BaseData().CheckLogin(1, "gast"));
    EXPECT_EQ(CurrentUser().rights, kRightsAppend);
}

TEST_F(BaseDataEditors, PersonsAreRefusedWithAMessage)
{
    Write({ { "[PERSONEN]", { "0CHEF      Anna Meier", "1KORR      Ben Kurz" } } });
    struct TCase {
        int index;
        TPerson person;
        std::string message;
    };
    // The last person at level 0 may be neither demoted nor deleted.
    const std::string lastAdmin
        = "Die letzte Person mit allen Rechten (Status 0)\rkann nicht gelöscht oder herabgestuft werden!";
    // Index -1 stores a new person. A name that differs only in case counts as a duplicate, also
    // when an existing person is renamed to it.
    std::vector<TCase> cases = {
        { -1, P(1, "X", "  "), "Bitte einen Namen eingeben!" },
        { -1, P(1, "  ", "Carl Neu"),
            "Bitte ein Passwort eingeben!\rEine Person ohne Passwort wird nicht gespeichert." },
        { -1, P(1, "NEU", "anna meier"), "Eine Person namens\ranna meier\rist bereits vorhanden!" },
        { 1, P(0, "KORR", "Anna Meier"), "Eine Person namens\rAnna Meier\rist bereits vorhanden!" },
        { 0, P(2, "CHEF", "Anna Meier"), lastAdmin },
    };
    EXPECT_FALSE(RunList(1, [&](TStammEntry& e) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.message);
            dialogs.Clear();
            EXPECT_FALSE(e.StorePerson(c.index, c.person));
            EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { c.message });
        }
        dialogs.Clear();
        e.selected = 0;
        EXPECT_FALSE(e.DeleteSelected());
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { lastAdmin });
        // Each refusal left the list unchanged, so nothing is saved and no backup is made.
        EXPECT_FALSE(e.Changed());
    }));
    EXPECT_FALSE(Backup());
}

TEST_F(BaseDataEditors, SecondAdministratorMayDemoteTheFirst)
{
    Write({ { "[PERSONEN]", { "0CHEF      Anna Meier" } } });
    EXPECT_TRUE(RunList(1, [](TStammEntry& e) {
        // a 500-character name with carets and brackets, a lower-case password
        EXPECT_TRUE(e.StorePerson(-1, P(0, " neu ", "[Zweite]^" + std::string(500, 'z'))));
        // Looks up the row of the first person from its display instead of assuming its position
        // after the insertion.
        int anna = e.Display(0).rfind("Anna", 0) == 0 ? 0 : 1;
        // Demoting the first administrator is allowed now that a second person holds level 0.
        EXPECT_TRUE(e.StorePerson(anna, P(2, "CHEF", "Anna Meier")));
    }));
    std::vector<std::string> persons = Section("[PERSONEN]");
    ASSERT_EQ(persons.size(), 2u);
    // The file is ordered by name, so the level-2 line comes before the new level-0 one.
    EXPECT_EQ(persons[0], "2CHEF      Anna Meier");
    // a password set in the editor is kept as a hash: the column holds its token
    EXPECT_EQ(persons[1].substr(0, 1), "0");
    EXPECT_TRUE(IsPasswordToken(persons[1].substr(1, 10))) << persons[1];
    // The name is cut to 40 characters, nine for "[Zweite]^" plus 31 'z'; the caret and the inner
    // brackets are kept.
    EXPECT_EQ(persons[1].substr(11), "[Zweite]^" + std::string(31, 'z'));
}

TEST_F(BaseDataEditors, TenThousandPersonsLoadAndSaveSorted)
{
    std::vector<std::string> lines;
    // Written in descending order, so the save has to sort them. Each line is rights 2, the
    // password PW padded to ten, then the name.
    for (int i = 9999; i >= 0; --i)
        lines.push_back("2PW" + std::string(8, ' ') + "Person " + std::to_string(100000 + i));
    Write({ { "[PERSONEN]", lines } });
    EXPECT_TRUE(RunList(1, [](TStammEntry& e) {
        EXPECT_EQ(e.Count(), 10000);
        EXPECT_TRUE(e.StorePerson(-1, P(0, "CHEF", "Anna Meier")));
    }));
    std::vector<std::string> persons = Section("[PERSONEN]");
    ASSERT_EQ(persons.size(), 10001u);
    EXPECT_EQ(persons[0].substr(0, 1) + persons[0].substr(11), "0Anna Meier");
    EXPECT_TRUE(IsPasswordToken(persons[0].substr(1, 10))) << persons[0];
    // The new person sorts first by name, then the lowest numbered one, written as it was read.
    EXPECT_EQ(persons[1], "2PW        Person 100000");
    EXPECT_TRUE(std::is_sorted(persons.begin() + 1, persons.end()));
}

TEST_F(BaseDataEditors, WithoutBaseDataFileNothingOpens)
{
    // Without a base data path, the editor shows a message and never calls the view.
    BaseData().path.clear();
    bool ran = false;
    EXPECT_FALSE(EditBaseDataList(2, [&](TStammEntry&) { return ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { "Keine ZAM-Basisdatei vorhanden" });
}

TEST_F(BaseDataEditors, LockIsReleasedWhenTheSaveFails)
{
    Write({ { "[PERSONEN]", {} }, { "[METHODEN]", {} } });
    dialogs.texts = { "AAS" };
    EXPECT_FALSE(RunList(2, [&](TStammEntry& e) {
        EXPECT_TRUE(e.New());
        // a folder where the file was: nothing can be written over it
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
    }));
    // The failed save is reported in a message, and the lock is released anyway.
    EXPECT_FALSE(dialogs.messages.empty());
    EXPECT_FALSE(Locked());
    // The folder stays in place; the failed save did not remove it.
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(BaseDataEditors, SecondEditorGetsTheLockMessageAndChangesNothing)
{
    Write({ { "[PERSONEN]", {} }, { "[METHODEN]", { "AAS" } } });
    // Two pipes order the processes: the child signals on ready while it holds the editor open,
    // and the parent answers on go after its own attempt.
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        // the other installation: holds the method editor open, then adds one
        TScriptedDialogs childDialogs;
        childDialogs.texts = { "ICP-MS" };
        bool changed = EditBaseDataList(2, [&](TStammEntry& e) {
            // Written while inside the editor, with the lock held; the child then blocks until the
            // parent writes to go.
            char c = 'y';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(go[0], &c, 1);
            return e.New();
        });
        ::_exit(changed ? 0 : 1);
    }
    char c = 0;
    // Blocks until the child is inside its editor, so the lock is held during the attempt below.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    bool ran = false;
    // The second editor is refused with the in-use message and never calls its view.
    EXPECT_FALSE(EditBaseDataList(2, [&](TStammEntry&) { return ran = true; }));
    EXPECT_FALSE(ran);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(
        dialogs.messages[0].text.find("wird gerade von einem anderen Anwender verwendet"), std::string::npos);
    c = 'g';
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Exit code 0 means the child's New was stored after the parent's attempt.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : { ready[0], ready[1], go[0], go[1] })
        ::close(fd);
    // Only the child's entry was added, and its lock was released afterwards.
    EXPECT_EQ(Section("[METHODEN]"), (std::vector<std::string> { "AAS", "ICP-MS" }));
    EXPECT_FALSE(Locked());
}

TEST_F(BaseDataEditors, SignatureLinesAlignmentAndPages)
{
    Write({ { "[PERSONEN]", {} } });
    CurrentUser().name = " Anna Meier";
    // LimitLines keeps at most five lines.
    EXPECT_EQ(TSignEntry::LimitLines({ "1", "2", "3", "4", "5", "6" }).size(), 5u);
    EXPECT_TRUE(EditSignature([](TSignEntry& e) {
        EXPECT_TRUE(e.lines.empty());
        // Trailing empty lines are not kept, which leaves three counted lines.
        e.lines = { "Geprüft: $NAME", "", "Datum: $DATUM", "", "" };
        e.rightAligned = true;
        e.pages[0] = e.pages[15] = true;
        return true;
    }));
    std::vector<std::string> stored = Section("[SIGNRECORD]");
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[0], "1");
    // Page flags are stored as 30 digits; flags 0 and 15 set give a 1 at positions 0 and 15.
    EXPECT_EQ(stored[1], "100000000000000100000000000000");
    EXPECT_EQ(stored[2], "Geprüft: $NAME");
    EXPECT_EQ(stored[3], "");
    const TSignRecord& r = BaseData().signRecord;
    EXPECT_EQ(r.lineCount, 3);
    EXPECT_TRUE(r.rightAligned);
    // $NAME is filled in from the current user's name, without its leading blank.
    EXPECT_EQ(r.lines[0], "Geprüft: Anna Meier");
    // OnPageKind counts from 1, so page kind 16 is flag index 15.
    EXPECT_TRUE(r.OnPageKind(16));
    // OK without a change writes nothing
    std::string before = test::ReadBytes(file);
    EXPECT_FALSE(EditSignature([](TSignEntry& e) {
        EXPECT_EQ(e.lines.size(), 3u);
        // A blank line at the end makes no change, so nothing is written.
        e.lines.push_back("   ");
        return true;
    }));
    EXPECT_EQ(test::ReadBytes(file), before);
    EXPECT_FALSE(Locked());
}

TEST_F(BaseDataEditors, PresetsAreSavedAndTakeEffectAtOnce)
{
    Write({ { "[PERSONEN]", {} } });
    // Cancel writes nothing and leaves no backup.
    EXPECT_FALSE(EditBaseDataPresets([](std::array<std::string, 18>&, TQuantileMode&) { return false; }));
    EXPECT_FALSE(Backup());
    EXPECT_TRUE(EditBaseDataPresets([](std::array<std::string, 18>& p, TQuantileMode&) {
        p[kPresetCsvSeparator] = ",";
        p[kPresetExportTarget] = "2";
        p[kPresetOutlierP] = "99.9";
        return true;
    }));
    // The new settings take effect at once on the loaded base data.
    EXPECT_EQ(BaseData().csvSeparator, ',');
    EXPECT_EQ(BaseData().exportTarget, 2);
    std::vector<std::string> stored = Section("[PWERTE]");
    ASSERT_GE(stored.size(), 17u);
    EXPECT_EQ(stored[0], "99.9");
    EXPECT_EQ(stored[15], ",");
    EXPECT_FALSE(Locked());
}

// The laboratory's choice of exact quantiles: off without the section, stored
// in a section of its own, and switched off by removing it again, so the file
// is as before.
TEST_F(BaseDataEditors, ExactQuantilesAreAChoiceOfTheirOwnSection)
{
    Write({ { "[PERSONEN]", {} } });
    std::string before = test::ReadBytes(BaseData().path);
    EXPECT_EQ(LaboratoryQuantileMode(), TQuantileMode::kApproximate);
    EXPECT_TRUE(EditBaseDataPresets([](std::array<std::string, 18>&, TQuantileMode& q) {
        EXPECT_EQ(q, TQuantileMode::kApproximate);
        q = TQuantileMode::kExact;
        return true;
    }));
    EXPECT_EQ(LaboratoryQuantileMode(), TQuantileMode::kExact);
    EXPECT_EQ(Section("[QUANTILE]"), std::vector<std::string> { "EXAKT" });
    // Only the quantile section is added; [PWERTE] is not written when the presets stay untouched.
    EXPECT_TRUE(Section("[PWERTE]").empty());
    // the same choice again changes nothing
    EXPECT_FALSE(SetLaboratoryQuantileMode(TQuantileMode::kExact));
    EXPECT_TRUE(SetLaboratoryQuantileMode(TQuantileMode::kApproximate));
    EXPECT_EQ(LaboratoryQuantileMode(), TQuantileMode::kApproximate);
    // Switching back removes the section, so the bytes equal those from before.
    EXPECT_EQ(test::ReadBytes(BaseData().path), before);
    EXPECT_FALSE(Locked());
}

TEST_F(BaseDataEditors, StartDirectoriesAreWrittenAtOnceAndRootStaysRoot)
{
    TTempDir home;
    // Start folders are global, so they are saved here and restored at the end.
    TStartFolders saved = StartFolders();
    StartFolders().StartWork(home.Path());
    std::string data = home.File("daten");
    std::filesystem::create_directory(data);
    dialogs.answers = { 0, 3, -1 };
    dialogs.files = { data + "/", std::string("/") };
    EXPECT_TRUE(ChooseStartDirectories());
    EXPECT_EQ(StartFolders().dataDir, data);
    // The data folder is written to its work file at once, without the trailing slash it was
    // chosen with.
    EXPECT_EQ(ReadFirstLine(StartFolders().WorkFileName("pth")), data);
    // The root stays a single slash, and the copy file base appends its name without doubling the
    // slash.
    EXPECT_EQ(StartFolders().copyDir, "/");
    EXPECT_EQ(StartFolders().copyFileBase, "/zamcopy");
    ASSERT_GE(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[1].caption, "Startverzeichnis für Auswahl von Dateien festlegen");
    StartFolders() = saved;
}

TEST_F(BaseDataEditors, ConnectionFindsTheExactNameOrCreatesTheFile)
{
    Write({ { "[PERSONEN]", {} } });
    TTempDir other;
    TStartFolders saved = StartFolders();
    StartFolders().StartWork(other.Path());
    // another spelling is another file
    test::WriteBytes(other.File("ZAMBASIS.DAT"), "x");
    dialogs.files = { other.Path(), other.Path() };
    // The first No declines creating the file, so the connection stays on the old file; the second
    // round's Yes creates it.
    dialogs.answers = { kResNo, kResYes };
    EXPECT_FALSE(ConnectBaseData());
    EXPECT_EQ(BaseData().path, file);
    EXPECT_TRUE(ConnectBaseData());
    // Only the exact name is accepted: the upper-case spelling is ignored, and a new file is
    // created beside it.
    EXPECT_EQ(BaseData().path, other.File("zambasis.dat"));
    EXPECT_EQ(dialogs.messages[0].text,
        "Basisdatei im ausgewählten Verzeichnis\r" + other.Path() + "\rnicht vorhanden!\rDort neu anlegen?");
    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(BaseData().path, kOpenShared));
    // A newly created base data file starts with this title.
    EXPECT_EQ(s.Title(), "ZAM-Basisdaten");
    // The chosen path is recorded in a work file at once.
    EXPECT_EQ(ReadFirstLine(StartFolders().WorkFileName("fil")), BaseData().path);
    StartFolders() = saved;
}

}
