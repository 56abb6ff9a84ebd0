/*
 * Exercises the calibration data entry through its grid, head slots and Ok path, checking the
 * messages, saved file sections, backup and lock files that result, then the option and acceptance
 * rules of the presets entry. Each calibration test runs in a fresh temporary directory made the
 * start and base-data folder, with a fixed user and clock so the protocol lines written on save
 * are predictable; TearDown restores base data and user. TScriptedDialogs records messages,
 * requests and statuses and hands out queued answers and file names, so each Ok outcome depends on
 * what was queued before the call.
 */
#include "app/base_data.h"
#include "app/presets_entry.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "output/exchange_table.h"
#include "platform/clipboard.h"
#include "platform/scripted_dialogs.h"
#include "procedures/calibration/calibration_entry.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/named_head.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

using test::TTempDir;

namespace {
    // Writes each pair into grid column 1 (x, captioned " xi") and column 2 (y) of consecutive
    // 1-based rows from firstRow, so two pairs with firstRow 10 fill rows 10 and 11; empty strings
    // are written too, which lets cases leave gaps in the grid.
    void Fill(
        TCalibrationEntry& e, const std::vector<std::pair<std::string, std::string>>& rows, int firstRow = 1)
    {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            e.grid.SetCell(1, firstRow + static_cast<int>(i), rows[i].first);
            e.grid.SetCell(2, firstRow + static_cast<int>(i), rows[i].second);
        }
    }

    struct TEntryFixture : ::testing::Test {
        TTempDir dir;
        // Copied when the fixture is constructed, before SetUp points the base data at the
        // temporary directory, so TearDown can restore the original.
        TBaseData saved = BaseData();
        // Declared as a member so it exists before SetUp and for the whole test body, which lets
        // the tests read back dialogs raised inside Ok and the other entry methods.
        TScriptedDialogs dlg;
        void SetUp() override
        {
            StartFolders().StartWork(dir.Path());
            BaseData().BaseDataStart(dir.Path());
            CurrentUser().name = " Erika Muster";
            // The fixed clock makes the timestamp in saved protocol lines identical on every run.
            SetFixedNow(11, 12, 2026, 9, 30);
        }
        void TearDown() override
        {
            BaseData() = saved;
            CurrentUser() = TUser();
            SetFixedNow(0, 0, 0, 0, 0);
        }
    };
    using CalibrationEntry = TEntryFixture;
}

TEST_F(CalibrationEntry, EditingAids)
{
    TCalibrationEntry e;
    ASSERT_TRUE(e.Open(""));
    EXPECT_EQ(e.Caption(), "Kalibrierdaten");
    EXPECT_EQ(e.headSlots[5], "95");
    EXPECT_EQ(e.headSlots[6], "4");
    EXPECT_EQ(e.headSlots[7], "1");
    EXPECT_EQ(e.headSlots[9], "99");
    // With x = 1 and 2 in rows 1 and 2, ContinueX(3) repeats the last step: 2 + (2 - 1) = 3.
    Fill(e, { { "1", "" }, { "2", "" } });
    EXPECT_TRUE(e.ContinueX(3));
    EXPECT_EQ(e.grid.Cell(1, 3), "3");
    // Rows 3 and 4 now hold 0.5 and 1.25, so the step is 0.75 and row 5 gets 1.25 + 0.75, written
    // with two decimals as "2.00".
    Fill(e, { { "0.5", "" }, { "1.25", "" } }, 3);
    EXPECT_TRUE(e.ContinueX(5));
    EXPECT_EQ(e.grid.Cell(1, 5), "2.00");
    // A falling pair (2, then 1) is refused: ContinueX returns false and beeps exactly once.
    Fill(e, { { "2", "" }, { "1", "" } }, 10);
    EXPECT_FALSE(e.ContinueX(12));
    EXPECT_EQ(dlg.beeps, 1);
    EXPECT_EQ(e.RowLabel(3), "3. ");
    EXPECT_EQ(e.ColumnCaption(1), " xi");

    TCalibrationEntry s;
    s.Open("");
    // Five rows, one blank and one with the non-numeric x "x"; after sorting, the four filled rows
    // occupy rows 1 to 4 and the blank row is not among them.
    Fill(s, { { "3", "c" }, { "", "" }, { "1", "a" }, { "x", "z" }, { "1", "b" } });
    s.SortByX();
    EXPECT_EQ(s.grid.Cell(2, 1), "z"); // an invalid x counts as 0
    EXPECT_EQ(s.grid.Cell(2, 2), "a");
    EXPECT_EQ(s.grid.Cell(2, 3), "b"); // equal x keep their order
    EXPECT_EQ(s.grid.Cell(2, 4), "c");
    // Row 2 moves down one place, swapping with row 3, so "b" now stands in row 2; row 1 cannot
    // move up, hence false.
    EXPECT_TRUE(s.MoveRow(2, 1));
    EXPECT_EQ(s.grid.Cell(2, 2), "b");
    EXPECT_FALSE(s.MoveRow(1, -1));
}

TEST_F(CalibrationEntry, OkChecksInTheOrderOfThePart)
{
    struct TCase {
        std::vector<std::pair<std::string, std::string>> rows;
        std::string message;
    };
    // Cases are listed in the order Ok checks them; each passes the checks above it and fails the
    // named one, and case 3 also has equal y values, showing that x variation is checked before y
    // variation.
    const TCase cases[] = {
        { { { "1", "0.1" }, { "2", "" } }, "2. / yi: Unzulässige Eingabe" },
        { { { "1", "0.1" }, { "-2", "0.2" } }, "2. / xi: Unzulässige Eingabe" },
        { { { "1", "0.1" }, { "1", "0.1" } }, "Keine Variation in x-Werten" },
        { { { "1", "0.1" }, { "2", "0.1" } }, "Keine Variation in y-Werten" },
    };
    for (const auto& c : cases) {
        TCalibrationEntry e;
        e.Open("");
        Fill(e, c.rows);
        // Clearing before each case keeps messages of the previous case out of the back()
        // comparison.
        dlg.Clear();
        EXPECT_EQ(e.Ok(), TCalibrationEntry::TOkResult::StayOpen);
        ASSERT_FALSE(dlg.messages.empty());
        EXPECT_EQ(dlg.messages.back().text, c.message);
    }
    // warnings: Ja keeps the dialog open
    TCalibrationEntry w;
    w.Open("");
    // Row 1 has x = 0 and y = -0.1, which raises two warnings combined into one question naming
    // row 1; the question asks whether to correct, so Yes keeps the entry open.
    Fill(w, { { "0", "-0.1" }, { "1", "0.1" }, { "2", "0.2" } });
    dlg.Clear();
    dlg.answers = { kResYes };
    EXPECT_EQ(w.Ok(), TCalibrationEntry::TOkResult::StayOpen);
    EXPECT_EQ(dlg.messages.back().text, "Parameter = 0 in Zl.   1\rMesswerte < 0 in Zl.   1\r\rKorrigieren?");
    // A trailing separator is dropped; twelve entries are cut after the eleventh and end in
    // "....".
    EXPECT_EQ(ShortenRowList(" 1; 2;"), " 1; 2");
    EXPECT_EQ(ShortenRowList(" 1; 2; 3; 4; 5; 6; 7; 8; 9; 10; 11; 12;"),
        " 1; 2; 3; 4; 5; 6; 7; 8; 9; 10; 11; ....");
}

TEST_F(CalibrationEntry, NewFileIsCompactedSavedWithProtocol)
{
    TCalibrationEntry e;
    e.Open("");
    // Slot 1 becomes the file title and slot 3 the parameter name with its unit.
    e.headSlots[1] = "Kalibrierung [Blei]";
    e.headSlots[3] = "Blei [µg/l]";
    // Blank rows between data are dropped on save and the decimal comma in "0,1" is stored as
    // "0.1"; the three remaining rows are renumbered 1 to 3 in the [DATA] lines, each holding row,
    // column and value, e.g. "  2  2 0.21".
    Fill(e, { { "1", "0,1" }, { "", "" }, { "2", "0.21" }, { "", "" }, { "4", "0.39" } });
    // The queued name answers the save-file request that a new entry raises on Ok.
    dlg.files = { dir.File("neu.klb") };
    // The fixture helper fills the head fields left empty, so Ok does not stop on the missing-name
    // or missing-unit questions tested further below.
    test::NameEmptyHeadFields(e);
    ASSERT_EQ(e.Ok(), TCalibrationEntry::TOkResult::Saved);
    EXPECT_EQ(dlg.statuses.back(), "Gespeichert: " + dir.File("neu.klb"));
    EXPECT_EQ(dlg.requests.back().caption, "Speichern");
    // The save request must check the name and refuse to overwrite an existing file.
    EXPECT_EQ(dlg.requests.back().fileModes, (TFileModes { TFileMode::CheckName, TFileMode::NoOverwrite }));
    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(dir.File("neu.klb"), kOpenShared));
    EXPECT_EQ(s.Title(), "Kalibrierung [Blei]");
    EXPECT_EQ(s.Lines(s.FindSection("[DATA]").index),
        (std::vector<std::string> {
            "  1  1 1", "  1  2 0.1", "  2  1 2", "  2  2 0.21", "  3  1 4", "  3  2 0.39" }));
    // A new file's protocol holds a single line of timestamp and user, with no change lines.
    EXPECT_EQ(s.Lines(s.FindSection("[PROTOCOL]").index),
        (std::vector<std::string> { "11.12.2026 09:30 : Erika Muster" }));
    EXPECT_EQ(s.GetLine(s.FindSection("[HEAD]").index, 5), "95");

    // cancelled file name: the dialog stays
    TCalibrationEntry f;
    f.Open("");
    Fill(f, { { "1", "1" }, { "2", "2" } });
    EXPECT_EQ(f.Ok(), TCalibrationEntry::TOkResult::StayOpen);
}

TEST_F(CalibrationEntry, CorrectionLogsChangesKeepsBackupAndLock)
{
    std::string file = dir.File("alt.klb");
    test::WriteCalibration(file, test::LeadCalibration());
    {
        TCalibrationEntry e;
        // Opening an existing file creates a lock file beside it, and that lock is not reported as
        // held by someone else.
        ASSERT_TRUE(e.Open(file));
        EXPECT_TRUE(IsLockedByOther(file) == false);
        EXPECT_TRUE(FileExists(LockFileName(file)));
        EXPECT_EQ(e.Caption(), "Kalibrierdaten - " + ShortenPath(file, 30));
        // Ok with nothing edited returns Cancelled rather than Saved.
        EXPECT_EQ(e.Ok(), TCalibrationEntry::TOkResult::Cancelled); // nothing changed
        EXPECT_EQ(e.grid.Cell(1, 1), "0.5");
        // One y value and the method slot are changed, so the save adds a timestamp line and one
        // change line per edit.
        e.grid.SetCell(2, 3, "0.250");
        e.headSlots[2] = "DIN EN ISO 17294-2 (2017)";
        ASSERT_EQ(e.Ok(), TCalibrationEntry::TOkResult::Saved);
    }
    // Leaving the scope destroys the entry, which removes its lock file; the save also left a
    // backup file with the extension "._kl".
    EXPECT_FALSE(FileExists(LockFileName(file)));
    EXPECT_TRUE(FileExists(dir.File("alt._kl")));
    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(file, kOpenShared));
    std::vector<std::string> protocol = s.Lines(s.FindSection("[PROTOCOL]").index);
    // Four lines: the first comes from the written file, then the new timestamp line, the head
    // change and the grid change, head changes being logged before grid changes.
    ASSERT_EQ(protocol.size(), 4U);
    EXPECT_EQ(protocol[1], "11.12.2026 09:30 : Erika Muster");
    EXPECT_EQ(protocol[2], "   \"DIN EN ISO 17294-2\" --> \"DIN EN ISO 17294-2 (2017)\"");
    EXPECT_EQ(protocol[3], "  3. / yi: \"0.247\" --> \"0.250\"");
    // An old value of 60 and a new one of 30 characters do not fit one line and are split over
    // two; an empty old value is shown as a quoted space.
    EXPECT_EQ(ChangeLines("  ", std::string(60, 'a'), std::string(30, 'b')).size(), 2U);
    EXPECT_EQ(ChangeLines("  ", "", "x")[0], "  \" \" --> \"x\"");

    // parameters alone: saved without a protocol line
    TCalibrationEntry p;
    ASSERT_TRUE(p.Open(file));
    auto presets = p.ParameterPresets();
    presets[0] = "99";
    p.TakeParameters(presets);
    ASSERT_EQ(p.Ok(), TCalibrationEntry::TOkResult::Saved);
    TSectionFile t;
    t.LoadFile(file, kOpenShared);
    EXPECT_EQ(t.LineCount(t.FindSection("[PROTOCOL]").index), 4);
    EXPECT_EQ(t.GetLine(t.FindSection("[HEAD]").index, 5), "99");
}

TEST_F(CalibrationEntry, ClipboardImportAndUnits)
{
    TMemoryClipboard clip;
    // The guard routes clipboard calls to the in-memory clipboard for the duration of the test.
    test::TClipboardGuard clipboardGuard(&clip);
    TCalibrationEntry e;
    e.Open("");
    std::string field;
    // With the clipboard empty, pasting fails and shows the format message.
    EXPECT_FALSE(e.PasteFirstCell(field));
    EXPECT_EQ(dlg.messages.back().text, "Zwischenablage hat falsches\rFormat oder ist leer!");
    clip.SetText("1\t0,1\r\n2\t0,2\r\n");
    // Two tab-separated lines pasted at column 1, row 59 fill rows 59 and 60; the decimal comma is
    // kept as typed.
    EXPECT_TRUE(e.PasteIntoGrid(1, 59));
    EXPECT_EQ(e.grid.Cell(2, 60), "0,2");
    EXPECT_EQ(e.grid.Cell(1, 59), "1");

    TExchangeTable t;
    t.SetCell("A1", "Kalibrierung Zink");
    t.SetCell("A2", "DIN 38406");
    t.SetCell("A4", "Zink"); // layout: 3 A4 name, 4 A5 unit, 5 B4 name, 6 B5 unit, 7 A6 x, 8 B6 y
    t.SetCell("A5", "(mg/l)");
    t.SetCell("B4", "Extinktion");
    // Three data rows go to A6:B8 with x = 1, 2, 3 and y = 0.1, 0.2, 0.3 as std::to_string renders
    // them.
    for (int i = 0; i < 3; ++i) {
        t.SetCell("A" + std::to_string(6 + i), std::to_string(i + 1));
        t.SetCell("B" + std::to_string(6 + i), std::to_string((i + 1) * 0.1));
    }
    // The unit in parentheses under the parameter name becomes a bracketed unit, "Zink [mg/l]";
    // the measured quantity has no unit cell and gets empty brackets; the three table rows land in
    // grid rows 1 to 3 and row 4 stays empty.
    e.Import(t);
    EXPECT_EQ(e.headSlots[1], "Kalibrierung Zink");
    EXPECT_EQ(e.headSlots[3], "Zink [mg/l]");
    EXPECT_EQ(e.headSlots[4], "Extinktion [ ]");
    EXPECT_EQ(e.grid.Cell(1, 3), "3");
    EXPECT_EQ(e.grid.Cell(1, 4), "");
    // NameWithUnit replaces the bracketed unit after the name with the one given.
    EXPECT_EQ(NameWithUnit("Blei [mg/l]", "[µg/l]"), "Blei [µg/l]");
}

TEST_F(CalibrationEntry, LongHeaderTextsAreKeptAndNothingTypedNeedsNoQuestion)
{
    std::string file = dir.File("lang.klb");
    test::TCalibrationData data = test::LeadCalibration();
    data.title = std::string(75, 'T');
    data.method = std::string(70, 'M');
    data.xName = std::string(60, 'P') + " [mg/l]";
    test::WriteCalibration(file, data);
    TCalibrationEntry e;
    ASSERT_TRUE(e.Open(file));
    // The form shows four head fields, whose typing limits are checked in the order returned.
    std::vector<TEntryField> fields = e.HeadFields();
    ASSERT_EQ(fields.size(), 4U);
    // typing limits of the fields, never shorter than the stored text
    EXPECT_EQ(e.FieldMaxLength(fields[0]), 75);
    EXPECT_EQ(e.FieldMaxLength(fields[1]), 70);
    EXPECT_EQ(e.FieldMaxLength(fields[2]), 67);
    EXPECT_EQ(e.FieldMaxLength(fields[3]), 30);
    // A 90-character title in the slot raises the limit only to 80, so the current slot text
    // counts but only up to that ceiling.
    e.headSlots[1] = std::string(90, 'x');
    EXPECT_EQ(e.FieldMaxLength(fields[0]), 80);
    e.headSlots[1] = data.title;

    // Cancel: no question without changes, "Eingaben verwerfen?" with them
    EXPECT_TRUE(e.MayDiscard());
    EXPECT_TRUE(dlg.messages.empty());
    e.grid.SetCell(1, 1, "0.6");
    dlg.answers = { kResNo };
    EXPECT_FALSE(e.MayDiscard());
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Eingaben verwerfen?");
    EXPECT_EQ(dlg.messages[0].kind, kMsgConfirm);
    dlg.answers = { kResYes };
    EXPECT_TRUE(e.MayDiscard());

    // Enter: next column, then the next row
    EXPECT_EQ(e.NextCell(1, 4).col, 2);
    EXPECT_EQ(e.NextCell(2, 4).row, 5);
    EXPECT_EQ(e.NextCell(2, 4).col, 1);
    EXPECT_EQ(e.NextCell(2, 60).row, 60);
}

// A method chosen from base data of 41 characters is neither cut nor stored:
// OK names the limit and the file stays as it was; a longer text an earlier
// version stored is kept.
TEST_F(CalibrationEntry, AHeaderTextLongerThanItsFieldIsRefusedNotCut)
{
    std::string file = dir.File("lang.klb");
    test::TCalibrationData data = test::LeadCalibration();
    data.title = std::string(75, 'T');
    test::WriteCalibration(file, data);
    TCalibrationEntry e;
    ASSERT_TRUE(e.Open(file));
    // HeadFits accepts the stored 75-character title.
    EXPECT_TRUE(e.HeadFits());
    e.headSlots[2] = "DIN EN ISO 10304-1 (Ionenchromatographie)";
    // The file's bytes are taken before Ok so the comparison below proves the refused save left
    // the file untouched.
    std::string before = test::ReadBytes(file);
    EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen);
    // badSlot names the slot that failed, the field the user is sent back to.
    EXPECT_EQ(e.badSlot, 2);
    EXPECT_EQ(dlg.Texts(),
        (std::vector<std::string> { "Methode: höchstens 40 Zeichen!\r(eingegeben: 41 Zeichen)" }));
    EXPECT_EQ(test::ReadBytes(file), before);
    e.headSlots[2] = "DIN EN ISO 10304-1 (IC)";
    EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
}

// A parameter typed without its unit would show "25 [ ]" on every page: OK
// asks, "Nein" (the default) sends the user back to the field.
TEST_F(CalibrationEntry, AParameterWithoutUnitIsAskedAbout)
{
    std::string file = dir.File("einheit.klb");
    test::WriteCalibration(file, test::LeadCalibration());
    TCalibrationEntry e;
    ASSERT_TRUE(e.Open(file));
    // Empty brackets count as a missing unit just like no brackets; text starting with '[' has a
    // unit but no name, which changes the word in the question.
    for (const char* typed : { "Blei", "Blei [ ]", "[mg/l]" }) {
        SCOPED_TRACE(typed);
        dlg.Clear();
        e.headSlots[3] = typed;
        // No answer is queued, so each question ends with Ok staying open and badSlot pointing at
        // the parameter field.
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen);
        EXPECT_EQ(e.badSlot, 3);
        ASSERT_EQ(dlg.messages.size(), 1U);
        EXPECT_EQ(dlg.messages[0].defaultResult, kResNo);
        EXPECT_EQ(dlg.messages[0].text,
            std::string("Parameter (xi): ") + (typed[0] == '[' ? "Name" : "Einheit")
                + " fehlt!\r(Ergebnisse erscheinen dann z. B. als \"25 [ ]\")\r\rTrotzdem speichern?");
    }
    // the measured quantity is asked about too, not only the first field
    dlg.Clear();
    e.headSlots[3] = "Blei [mg/l]";
    e.headSlots[4] = "Intensität";
    // Slot 4 is checked once slot 3 passes; with Yes queued the same Ok then saves.
    EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen);
    EXPECT_EQ(e.badSlot, 4);
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text,
        std::string(
            "Messwerte (yi): Einheit fehlt!\r(Ergebnisse erscheinen dann z. B. als \"25 [ ]\")\r\rTrotzdem "
            "speichern?"));
    dlg.answers = { kResYes };
    EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
}

// A new entry whose parameter was never chosen is asked about as well.
TEST_F(CalibrationEntry, ANewEntryWithoutParameterIsAskedAbout)
{
    TCalibrationEntry e;
    e.Open("");
    Fill(e, { { "1", "0.1" }, { "2", "0.21" }, { "4", "0.39" } });
    dlg.files = { dir.File("ohne.klb") };
    // The missing-name question comes before anything is written, so no file appears under the
    // queued name.
    EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen);
    EXPECT_EQ(e.badSlot, 3);
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text,
        "Parameter (xi): Name fehlt!\r(Ergebnisse erscheinen dann z. B. als \"25 [ ]\")\r\rTrotzdem "
        "speichern?");
    EXPECT_FALSE(FileExists(dir.File("ohne.klb")));
}

TEST(PresetsEntry, OptionPanelRules)
{
    // All 18 presets start from their defaults; items 16 and 17 are then emptied to test how empty
    // values are read.
    std::array<std::string, 18> p;
    for (int k = 0; k < 18; ++k)
        p[static_cast<std::size_t>(k)] = DefaultPreset(k);
    p[16] = "";
    p[17] = "";
    // The item string "010291" makes this an option-panel entry, as checked at the end of the next
    // test.
    TPresetsEntry e(p, "010291");
    // An empty item 16 reads as target 0, and setting 0 does not write "0" into it; other targets
    // are stored as their number.
    EXPECT_EQ(e.ExportTarget(), 0);
    e.SetExportTarget(0);
    EXPECT_EQ(e.values[16], ""); // an empty target stays empty while 0 is kept
    e.SetExportTarget(2);
    EXPECT_EQ(e.values[16], "2");
    // An empty item 17 reads as 60; the stored 300 reads as 120, so the value is not passed
    // through unchanged.
    EXPECT_EQ(e.IntervalLength(), 60);
    e.values[17] = "300";
    EXPECT_EQ(e.IntervalLength(), 120);
    // Separator index 1 stores "," in item 15 and reads back as 1.
    e.SetSeparatorIndex(1);
    EXPECT_EQ(e.values[15], ",");
    EXPECT_EQ(e.SeparatorIndex(), 1);
    // Options are stored as "X" when switched on.
    e.SetOption(12, false);
    EXPECT_FALSE(e.Option(12));
    e.SetOption(12, true);
    EXPECT_EQ(e.values[12], "X");
}

TEST(PresetsEntry, ItemsChecksAndChanges)
{
    std::array<std::string, 18> p;
    for (int k = 0; k < 18; ++k)
        p[static_cast<std::size_t>(k)] = DefaultPreset(k);
    // Each two-digit group of the item string picks an item, one-based: "01", "02", "04", "05",
    // "06" give indices 0, 1, 3, 4, 5.
    TPresetsEntry e(p, "0102040506");
    EXPECT_EQ(e.indices, (std::vector<int> { 0, 1, 3, 4, 5 }));
    EXPECT_FALSE(e.optionPanel);
    EXPECT_EQ(e.HelpContext(), 30410);
    // Item 4 is not shown as a percentage.
    EXPECT_FALSE(e.Percent(4));
    // Created before the first Accept, so the refusal message below is recorded here.
    TScriptedDialogs dlg;
    int bad = -1;
    bool changed = true;
    // Defaults pass and, with nothing edited, changed is set to false although it was true on
    // entry.
    ASSERT_TRUE(e.Accept(bad, changed));
    EXPECT_FALSE(changed);
    // 2.5 is refused for item 4 while 3 is accepted below; bad reports the failing item.
    e.values[4] = "2.5";
    EXPECT_FALSE(e.Accept(bad, changed));
    EXPECT_EQ(bad, 4);
    EXPECT_EQ(dlg.messages.back().text, "Unzulässige Eingabe");
    e.values[4] = "3";
    // A decimal comma is accepted and stored as a point, "99,5" becoming "99.5", which marks the
    // entry changed.
    e.values[0] = "99,5";
    ASSERT_TRUE(e.Accept(bad, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(e.values[0], "99.5");
    // 501 is refused for item 5.
    e.values[5] = "501";
    EXPECT_FALSE(e.Accept(bad, changed));
    EXPECT_TRUE(TPresetsEntry(p, "010291").optionPanel);
}

}
