/*
 * Tests for TBaseData reading and writing the base data file in a temporary directory. A fresh
 * start creates the file with defaults. Files prepared with WriteBaseData drive the presets, the
 * signature record, the person lines with their logins, and the choice and unit lists. Tests that
 * change the current user take a TBaseDataGuard so the global state comes back afterwards. The
 * IoControl tests check the six-character field helpers and the check of typed entries by field
 * kind.
 */
#include "app/base_data.h"
#include "app/io_control.h"
#include "base/dates.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "platform/scripted_dialogs.h"
#include "support/base_data_file.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zam {

using test::TTempDir;

namespace {
    using test::WriteBaseData;

    // Builds a whole preset list from DefaultPreset for every index, then overwrites it by
    // position. An entry of "=" keeps the default, so {"=", "x"} changes only index 1.
    std::vector<std::string> Presets(std::vector<std::string> changes)
    {
        std::vector<std::string> p;
        for (int k = 0; k < kPresetCount; ++k)
            p.push_back(DefaultPreset(k));
        for (std::size_t k = 0; k < changes.size(); ++k) {
            if (changes[k] != "=")
                p[k] = changes[k];
        }
        return p;
    }
}

// With no base data file, BaseDataStart creates one and then reads it back with the defaults.
TEST(BaseData, FreshStartCreatesTheFileWithFiveEmptySections)
{
    TTempDir dir;
    TBaseData b;
    b.BaseDataStart(dir.Path());
    EXPECT_EQ(b.path, dir.File("zambasis.dat"));
    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(b.path, kOpenShared));
    EXPECT_EQ(s.Title(), "ZAM-Basisdaten");
    ASSERT_EQ(s.SectionCount(), 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(s.LineCount(i), 0);
    EXPECT_EQ(s.SectionName(5), "[MESSWERTE]");
    // A file without persons still yields one login entry: the built-in administrator.
    EXPECT_EQ(b.Persons(), (std::vector<std::string> { kBuiltInAdministrator }));
    EXPECT_EQ(b.Presets[0], "95");
    EXPECT_EQ(b.csvSeparator, ';');
    EXPECT_EQ(b.exportTarget, 0);
    // The same five fields that DefaultIoControl(1) gives in the IoControl test, because the fresh
    // file has no [IO-CTRL] section.
    EXPECT_EQ(b.GetIoControl(1), "A1    A7    K7    A22   A25");
}

TEST(BaseData, PresetLinesFifteenToSeventeen)
{
    struct TCase {
        std::vector<std::string> lines;
        char separator;
        int target;
        std::string interval;
    };
    // Fifteen "=" keep indices 0 to 14 at their defaults, so the lambda's three lines land at
    // preset indices 15, 16 and 17.
    std::vector<std::string> tail15(15, "=");
    auto with = [&](std::string l15, std::string l16, std::string l17) {
        auto v = tail15;
        v.push_back(l15);
        v.push_back(l16);
        v.push_back(l17);
        return Presets(v);
    };
    const TCase cases[] = {
        { with(",", "", "30"), ',', 0, "30" },
        { with("x", "7", "60"), ';', 2, "60" },
        { with(";", "abc", ""), ';', 0, "" },
        { with(";", "1", "60"), ';', 1, "60" },
        { Presets({ std::string(500, '9') }), ';', 0, "60" },
    };
    for (const auto& c : cases) {
        TTempDir dir;
        WriteBaseData(dir.File("zambasis.dat"), { { "[PWERTE]", c.lines } });
        TBaseData b;
        b.BaseDataStart(dir.Path());
        EXPECT_EQ(b.csvSeparator, c.separator);
        EXPECT_EQ(b.exportTarget, c.target);
        EXPECT_EQ(b.Presets[17], c.interval);
        // Preset 0 is cut to at most 12 characters, which the 500-character case shows.
        EXPECT_LE(b.Presets[0].size(), 12U);
        // A rejected separator is also written back as ";" into preset 15, not only into
        // csvSeparator.
        if (c.separator == ';') {
            EXPECT_EQ(b.Presets[15], ";");
        }
    }
}

TEST(BaseData, SignatureRecordExample)
{
    test::TBaseDataGuard userGuard;
    TTempDir dir;
    // The fixed clock makes $DATUM predictable; the day is printed without a leading zero, as
    // "9.12.2026".
    SetFixedNow(9, 12, 2026, 10, 0);
    // The spaces around the name are trimmed when $NAME is replaced.
    CurrentUser().name = " Dr. Erika Muster ";
    WriteBaseData(dir.File("zambasis.dat"),
        { { "[SIGNRECORD]", { "1", "1100", "Geprüft: $NAME", "", "Datum: $DATUM", "", "" } } });
    TBaseData b;
    b.BaseDataStart(dir.Path());
    // The clock is reset after loading; the record keeps the date it already substituted.
    SetFixedNow(0, 0, 0, 0, 0);
    const TSignRecord& r = b.signRecord;
    EXPECT_TRUE(r.rightAligned);
    // Of the five text lines only three count, because the two trailing empty lines are dropped.
    // The first line "1" sets rightAligned and "1100" gives one flag per page kind.
    EXPECT_EQ(r.lineCount, 3);
    EXPECT_EQ(r.lines, (std::vector<std::string> { "Geprüft: Dr. Erika Muster", "", "Datum: 9.12.2026" }));
    EXPECT_TRUE(r.OnPageKind(1));
    EXPECT_TRUE(r.OnPageKind(2));
    EXPECT_FALSE(r.OnPageKind(3));
    // The flag string "1100" is padded to 30 page kinds.
    EXPECT_EQ(r.pageFlags.size(), 30U);

    // A record without text lines has lineCount 0 and marks no page kind, even though its flag
    // line reads "1".
    WriteBaseData(dir.File("zambasis.dat"), { { "[SIGNRECORD]", { "0", "1" } } });
    b.LoadSignRecord();
    EXPECT_EQ(b.signRecord.lineCount, 0);
    EXPECT_FALSE(b.signRecord.OnPageKind(1));
}

// The first character of a person line is the rights level and the next ten are the password
// field. The rest is the name, with '^' read as a space. Passwords are compared case-insensitively
// ("labor" matches LABOR).
TEST(BaseData, LoginByPersonLine)
{
    test::TBaseDataGuard userGuard;
    TTempDir dir;
    WriteBaseData(dir.File("zambasis.dat"),
        { { "[PERSONEN]",
            { "1LABOR     Erika^Muster", "2          Gast", "1",
                "0CHEF      Qualitätssicherungs-Beauftragter", "xGEHEIM    Unbekannt" } } });
    TBaseData b;
    b.BaseDataStart(dir.Path());
    auto persons = b.Persons();
    ASSERT_EQ(persons.size(), 5U); // a full-rights person: no built-in administrator
    EXPECT_FALSE(b.CheckLogin(0, "falsch"));
    EXPECT_TRUE(b.CheckLogin(0, "labor"));
    // The stored user name starts with a space.
    EXPECT_EQ(CurrentUser().name, " Erika Muster");
    EXPECT_EQ(CurrentUser().rights, 1);
    EXPECT_TRUE(b.CheckLogin(1, ""));
    EXPECT_EQ(CurrentUser().name, " Gast");
    EXPECT_EQ(CurrentUser().rights, 2);
    EXPECT_FALSE(b.CheckLogin(2, "")); // a line without password field
    EXPECT_TRUE(b.CheckLogin(3, "CHEF"));
    // A long name is shortened: "Qualitätssicherungs-Beauftragter" becomes its first part plus the
    // initial "B.".
    EXPECT_EQ(CurrentUser().name, " Qualitätssicherungs-B.");
    EXPECT_EQ(CurrentUser().rights, 0);
    EXPECT_TRUE(b.CheckLogin(4, "GEHEIM"));
    EXPECT_EQ(CurrentUser().rights, 2); // an unknown level gets the fewest rights
    // Indices past the last person, and negative ones, are refused.
    EXPECT_FALSE(b.CheckLogin(9, ""));
    EXPECT_FALSE(b.CheckLogin(-1, ""));
}

// None of the 10000 persons has full rights (level 2), so the built-in administrator is appended
// as entry 10000 and logs in with rights 0. Passwords repeat every 1000 persons, and the
// duplicates are accepted.
TEST(BaseData, BuiltInAdministratorAndManyPersons)
{
    test::TBaseDataGuard userGuard;
    TTempDir dir;
    std::vector<std::string> many;
    for (int i = 0; i < 10000; ++i)
        many.push_back("2PW" + std::to_string(i % 1000) + "     Person " + std::to_string(i));
    WriteBaseData(dir.File("zambasis.dat"), { { "[PERSONEN]", many } });
    TBaseData b;
    b.BaseDataStart(dir.Path());
    auto persons = b.Persons();
    ASSERT_EQ(persons.size(), 10001U);
    EXPECT_TRUE(b.CheckLogin(10000, "mvtr"));
    EXPECT_EQ(CurrentUser().rights, 0);
}

TEST(BaseData, ChoicesAndUnits)
{
    TTempDir dir;
    WriteBaseData(dir.File("zambasis.dat"),
        { { "[METHODEN]", { "DIN 38406-E6", "DIN EN ISO 11885" } },
            { "[DIMENSIONEN]", { "mg/l", "µg/l", "g/kg" } }, { "[PARAMETER]", { "Blei [µg/l]" } },
            { "[MESSWERTE]", { "Extinktion", "Intensität [cps]" } } });
    TBaseData b;
    b.BaseDataStart(dir.Path());
    std::vector<std::string> m, y, x { "old" };
    // Code 101 fills the methods and the [MESSWERTE] list. Its tens digit 0 leaves the third list
    // untouched.
    ASSERT_TRUE(b.LoadChoices(101, &m, &y, &x));
    EXPECT_EQ(m.size(), 2U);
    EXPECT_EQ(y, (std::vector<std::string> { "Extinktion", "Intensität [cps]" }));
    EXPECT_EQ(x, (std::vector<std::string> { "old" })); // tens digit 0
    // Tens digit 1 replaces the third list with the [PARAMETER] lines.
    ASSERT_TRUE(b.LoadChoices(111, &m, &y, &x));
    EXPECT_EQ(x, (std::vector<std::string> { "Blei [µg/l]" }));

    TScriptedDialogs dlg;
    // Scripted answer 1 picks "mg/l", the second entry of the list sorted by bytes, where "µg/l"
    // comes last.
    dlg.answers = { 1 };
    EXPECT_EQ(b.ChooseUnit(), "mg/l");
    ASSERT_EQ(dlg.requests.size(), 1U);
    EXPECT_EQ(dlg.requests[0].caption, "Einheit ergänzen/ändern");
    EXPECT_EQ(dlg.requests[0].detail, "Neue Einheit auswählen:");
    EXPECT_EQ(dlg.requests[0].items, (std::vector<std::string> { "g/kg", "mg/l", "µg/l" }));
    // With no scripted answer left, the choice counts as cancelled and returns "".
    EXPECT_EQ(b.ChooseUnit(), ""); // cancelled

    // ChooseUnit reads the file again on each call, so a file without [DIMENSIONEN] gives a
    // message and "".
    WriteBaseData(dir.File("zambasis.dat"), { { "[METHODEN]", { "x" } } });
    EXPECT_EQ(b.ChooseUnit(), "");
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Keine Dimensionen\rzur Auswahl vorhanden!");
}

TEST(BaseData, SavingKeepsABackupAndReleasesTheLock)
{
    TTempDir dir;
    TBaseData b;
    b.BaseDataStart(dir.Path());
    TSectionFile s;
    // Loading for editing creates the lock file next to the base data file.
    ASSERT_TRUE(b.Load(s, kOpenEdit));
    EXPECT_TRUE(FileExists(LockFileName(b.path)));
    s.AddLine(s.FindSection("[METHODEN]").index, "DIN 38406-E6");
    int io = s.AddSection("[IO-CTRL]").index;
    s.SetLine(io, 1, "B2    B8");
    ASSERT_TRUE(b.SaveBaseData(s));
    EXPECT_FALSE(FileExists(LockFileName(b.path)));
    // Saving keeps the previous file as zambasis._da. It still has five sections, without the
    // added [IO-CTRL].
    EXPECT_TRUE(FileExists(dir.File("zambasis._da")));
    TSectionFile backup;
    ASSERT_TRUE(backup.LoadFile(dir.File("zambasis._da"), kOpenShared));
    EXPECT_EQ(backup.SectionCount(), 5);
    EXPECT_EQ(b.GetIoControl(1), "B2    B8");
    EXPECT_EQ(b.GetIoControl(0), DefaultIoControl(0)); // the padded empty line reads as its default
}

TEST(BaseData, NoBaseDataFileInAReadOnlyStartDirectory)
{
    TTempDir dir;
    namespace fs = std::filesystem;
    // Read and execute only, so the base data file cannot be created.
    fs::permissions(dir.Path(),
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    // Runs without privileges so that the permission bits apply. Without a path, LoadChoices fails
    // and every value keeps its built-in default.
    bool ok = test::RunUnprivileged([&] {
        TScriptedDialogs dlg;
        TBaseData b;
        b.BaseDataStart(dir.Path());
        std::vector<std::string> m;
        return b.path.empty() && !b.LoadChoices(111, &m, nullptr, nullptr) && m.empty()
            && b.Persons().size() == 1 && b.Presets[0] == "95";
    });
    // Write permission is restored so the temporary directory can be removed.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_TRUE(ok);
}

TEST(IoControl, FieldsOfSixCharacters)
{
    // Fields are six characters wide and numbered from 1, so field n starts at offset (n-1)*6.
    // Blank fields read as "".
    std::string line = DefaultIoControl(17);
    EXPECT_EQ(IoField(line, 2), "A10");
    EXPECT_EQ(IoField(line, 5), "J");
    EXPECT_EQ(IoField(line, 6), "");
    EXPECT_EQ(IoField(line, 7), "5");
    EXPECT_EQ(IoField(line, 9), "");
    EXPECT_EQ(IoFields(DefaultIoControl(1)), (std::vector<std::string> { "A1", "A7", "K7", "A22", "A25" }));
    // Setting field 3 on an empty line pads to offset 12; a value longer than six characters is
    // cut to six.
    EXPECT_EQ(SetIoField("", 3, "B12"), "            B12");
    // Clearing the last field also drops the spaces before it.
    EXPECT_EQ(SetIoField(DefaultIoControl(1), 5, ""), "A1    A7    K7    A22");
    EXPECT_EQ(SetIoField("A1", 1, "TOOLONGVALUE"), "TOOLON");
    EXPECT_EQ(DefaultIoControl(16).size(), 116U);
    EXPECT_EQ(DefaultIoControl(19), "A1    A7    G7");
    EXPECT_GE(IoControlLineCount(), 20);
    // Indices outside 0 to IoControlLineCount()-1 give an empty default line.
    EXPECT_EQ(DefaultIoControl(IoControlLineCount()), "");
    EXPECT_EQ(DefaultIoControl(-1), "");
    EXPECT_EQ(IoProcedures().size(), 9U);
}

TEST(IoControl, EntriesAreCheckedByKind)
{
    struct TCase {
        TIoFieldKind kind;
        const char* typed;
        bool ok;
        const char* stored;
    };
    // Entries are trimmed and upper-cased before the check. A cell must be letters followed by
    // digits, with no non-ASCII letter, and may be empty. A column must be letters only and may be
    // empty only as OptionalColumn. FreeRows takes a whole number from 1 to 50.
    const TCase cases[] = {
        { TIoFieldKind::Cell, " b 12 ", true, "B12" },
        { TIoFieldKind::Cell, "A01", true, "A01" },
        { TIoFieldKind::Cell, "", true, "" },
        { TIoFieldKind::Cell, "AB0", false, "" },
        { TIoFieldKind::Cell, "ABC1", false, "" },
        { TIoFieldKind::Cell, "1A", false, "" },
        { TIoFieldKind::Cell, "A1B", false, "" },
        { TIoFieldKind::Cell, "Ä1", false, "" },
        { TIoFieldKind::Column, "", false, "" },
        { TIoFieldKind::Column, " j ", true, "J" },
        { TIoFieldKind::Column, "ABC", false, "" },
        { TIoFieldKind::Column, "A1", false, "" },
        { TIoFieldKind::OptionalColumn, "", true, "" },
        { TIoFieldKind::FreeRows, "0", false, "" },
        { TIoFieldKind::FreeRows, "51", false, "" },
        { TIoFieldKind::FreeRows, "5", true, "5" },
        { TIoFieldKind::FreeRows, "2.5", false, "" },
        { TIoFieldKind::Mark, " *ak* ", true, "*ak*" },
    };
    for (const auto& c : cases) {
        // The stored value is compared only for accepted entries.
        std::string stored = "unchanged";
        EXPECT_EQ(NormalizeIoEntry(c.kind, c.typed, stored), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(stored, c.stored) << c.typed;
        }
    }
    // The error text starts with the field label and "\r".
    EXPECT_EQ(IoEntryError("x-Werte :"), "x-Werte :\rUnzulässige Zellen-Nummer, bzw. unzulässiger Eintrag");
}

}
