/*
 * Tests the measurement uncertainty entry model and its two value sources. In the grid, column 1
 * holds a component text and columns 2–5 hold up to four values. More values continue in column 2
 * onward of the next row, which has an empty text; that holds for opening, pasting and importing.
 * Each refuses whatever needs more than the 60 grid rows and leaves everything unchanged. Values
 * can also be taken from an evaluated calibration or a mean chart, through the dialog callbacks
 * installed with SetValueTakingDialogs; the fixture clears them in TearDown. ChartWindows is
 * checked against a two-pass relative standard deviation.
 */
#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "output/exchange_table.h"
#include "platform/clipboard.h"
#include "platform/scripted_dialogs.h"
#include "procedures/uncertainty/uncertainty_entry.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/procedure_pages.h"
#include "support/temp_dir.h"
#include "support/work_folder_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

namespace zam {

using test::TTempDir;

namespace {
    using test::Section;

    // Opens shared and reports a failed load without stopping, returning the list either way.
    TSectionFile Load(const std::string& file)
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenShared));
        return list;
    }

    // A mean chart: limit state, period length, the values.
    void WriteChart(
        const std::string& file, const std::string& state, int length, const std::vector<double>& values)
    {
        TSectionFile list;
        list.SetTitle("Kontrollprobe Blei");
        int head = list.AddSection("[HEAD]").index;
        // Six head lines.
        for (const char* l :
            { "03", "Kontrollprobe Blei", "DIN EN ISO 11885", "Blei [mg/l]", "Intensität [cps]", "1" })
            list.AddLine(head, l);
        // The first [PARAMS] line is the state of the limits and the third is the period length;
        // the refusal cases set the state to "0".
        int params = list.AddSection("[PARAMS]").index;
        for (const std::string& l : { state, std::string("1"), std::to_string(length), std::string("20"),
                 std::string(""), std::string("111") })
            list.AddLine(params, l);
        // Ten pre-period values of 10.0.
        int pre = list.AddSection("[PREPERIOD]").index;
        for (int i = 0; i < 10; ++i)
            list.AddLine(pre, "10.0");
        int data = list.AddSection("[DATA]").index;
        // Each data line is a formatted value followed by date and user fields separated by "^".
        for (double v : values)
            list.AddLine(data, FormatFixed(-6, v) + "^01.03.24  08:00^Erika Muster^");
        list.SaveFile(file, kOpenShared);
    }

    struct TUncertaintyEntryFixture : test::TWorkFolderTest {
        // Clears the callbacks after the base teardown. Tests install lambdas that capture their
        // locals by reference, and these must not outlive the test.
        void TearDown() override
        {
            test::TWorkFolderTest::TearDown();
            SetValueTakingDialogs({});
        }
        // rows of text and up to four values
        void Fill(TUncertaintyEntry& e, const std::vector<std::vector<std::string>>& rows)
        {
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < rows[r].size(); ++c)
                    e.grid.SetCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
        }
        // Fills a new entry, sets head slots 1–4, and saves under a name queued for the save-as
        // dialog. Returns the path even if saving failed, since the EXPECT does not stop the test.
        std::string Saved(const std::vector<std::vector<std::string>>& rows, const char* name = "u.mun")
        {
            TUncertaintyEntry e;
            EXPECT_TRUE(e.Open(""));
            Fill(e, rows);
            e.headSlots = { "", "Blei in Wasser", "DIN EN ISO 17294-2", "Blei [µg/l]", "Intensität [cps]" };
            dlg.files.push_back(dir.File(name));
            EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
            return dir.File(name);
        }
    };
    using UncertaintyEntry = TUncertaintyEntryFixture;
}

TEST_F(UncertaintyEntry, ChecksWithTheirMessages)
{
    struct TCase {
        std::vector<std::vector<std::string>> rows;
        const char* message;
        int row, col;
    };
    // The cases are: no text in row 1 despite a value, no rows at all, a non-number, a zero, a
    // negative value, two values in one cell, and a number too large for a double. badRow and
    // badCol name the cell the message refers to.
    const TCase cases[] = {
        { { { "", "1" } }, "Die 1. Zeile muss immer einen Text\rfür die Unsicherheitskomponente enthalten!",
            1, 1 },
        { {}, "Die 1. Zeile muss immer einen Text\rfür die Unsicherheitskomponente enthalten!", 1, 1 },
        { { { "A", "abc" } }, "Zeile 1 / Spalte 2: Unzulässige Eingabe", 1, 2 },
        { { { "A", "1", "0" } }, "Zeile 1 / Spalte 3: Unzulässige Eingabe", 1, 3 },
        { { { "A", "1" }, { "B", "2", "", "-1" } }, "Zeile 2 / Spalte 3: Unzulässige Eingabe", 2, 3 },
        { { { "A", "1;2" } }, "Zeile 1 / Spalte 2: Unzulässige Eingabe", 1, 2 },
        { { { "A", "1E400" } }, "Zeile 1 / Spalte 2: Unzulässige Eingabe", 1, 2 },
    };
    for (const auto& c : cases) {
        TUncertaintyEntry e;
        ASSERT_TRUE(e.Open(""));
        Fill(e, c.rows);
        dlg.messages.clear();
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen) << c.message;
        ASSERT_EQ(dlg.messages.size(), 1U) << c.message;
        EXPECT_EQ(dlg.messages[0].text, c.message);
        EXPECT_EQ(e.badRow, c.row) << c.message;
        EXPECT_EQ(e.badCol, c.col) << c.message;
    }
}

TEST_F(UncertaintyEntry, NewFileIsCompactedFoldedAndLogged)
{
    std::string file = Saved({ { " Kalibrierung, linear ", "", "1,5", "", "2" }, {}, { "", "0.8" },
        { "Probenahme", "3", "4", "5", "6" }, { "", "7" } });
    TSectionFile list = Load(file);
    // Slot 0 is empty in the entry but saved as "03".
    EXPECT_EQ(Section(list, "[HEAD]"),
        (std::vector<std::string> {
            "03", "Blei in Wasser", "DIN EN ISO 17294-2", "Blei [µg/l]", "Intensität [cps]" }));
    // the empty row went, the values moved left, a comma in a text stays
    EXPECT_EQ(Section(list, "[DATA]"),
        (std::vector<std::string> { "  1  0 Kalibrierung, linear", "  1  1 1.5 ; 2", "  2  1 0.8",
            "  3  0 Probenahme", "  3  1 3 ; 4 ; 5 ; 6", "  4  1 7" }));
    EXPECT_EQ(Section(list, "[PROTOCOL]"), (std::vector<std::string> { "11.12.2026 09:30 : Erika Muster" }));
    // The title comes from head slot 1.
    EXPECT_EQ(list.Title(), "Blei in Wasser");
}

TEST_F(UncertaintyEntry, CorrectionSpreadsLongRowsAndLogsEverySave)
{
    std::string file = dir.File("k.mun");
    TSectionFile s;
    int head = s.AddSection("[HEAD]").index;
    for (const char* l : { "03", "Blei", "DIN", "Blei [µg/l]", "Intensität [cps]" })
        s.AddLine(head, l);
    int data = s.AddSection("[DATA]").index;
    s.AddCell(data, 1, "Wiederholbarkeit", 0);
    // The empty field between ";;" is dropped, leaving five values; " ; 6" also yields just 6.
    s.AddCell(data, 1, "1.2 ; 1.5 ;; 1.1 ; 1.4 ; 1.3", 1);
    s.AddCell(data, 2, "Probenahme", 0);
    s.AddCell(data, 2, " ; 6", 1);
    s.AddLine(s.AddSection("[PROTOCOL]").index, "10.12.2026 08:00 : Max Muster");
    s.SaveFile(file, kOpenShared);

    TUncertaintyEntry e;
    ASSERT_TRUE(e.Open(file));
    // An existing file shows its shortened path in the caption and hides the import and copy
    // panels.
    EXPECT_EQ(e.Caption(), "Dateneingabe Messunsicherheit - " + ShortenPath(file, 30));
    EXPECT_FALSE(e.ShowImportPanel());
    EXPECT_FALSE(e.ShowCopyPanel());
    // five values: the fifth continues in the value column of the next row
    const std::vector<std::vector<std::string>> spread = { { "Wiederholbarkeit", "1.2", "1.5", "1.1", "1.4" },
        { "", "1.3", "", "", "" }, { "Probenahme", "6", "", "", "" } };
    for (std::size_t r = 0; r < spread.size(); ++r)
        for (std::size_t c = 0; c < spread[r].size(); ++c)
            EXPECT_EQ(e.grid.Cell(static_cast<int>(c) + 1, static_cast<int>(r) + 1), spread[r][c]) << r << c;
    // With no edits, Ok cancels and the four data lines stay.
    EXPECT_FALSE(e.HasChanges());
    EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::Cancelled);
    EXPECT_EQ(Section(Load(file), "[DATA]").size(), 4U);

    // Column 2 of row 3 is Probenahme's only value.
    e.grid.SetCell(2, 3, "6.5");
    EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    // The lock is released before the file is read back.
    e.ReleaseLock();
    TSectionFile list = Load(file);
    EXPECT_EQ(Section(list, "[DATA]"),
        (std::vector<std::string> { "  1  0 Wiederholbarkeit", "  1  1 1.2 ; 1.5 ; 1.1 ; 1.4", "  2  1 1.3",
            "  3  0 Probenahme", "  3  1 6.5" }));
    // one entry a save, no change lines
    EXPECT_EQ(Section(list, "[PROTOCOL]"),
        (std::vector<std::string> { "10.12.2026 08:00 : Max Muster", "11.12.2026 09:30 : Erika Muster" }));
    // the backup keeps the file as it was
    EXPECT_EQ(Section(Load(BackupFileName(file)), "[DATA]").size(), 4U);
}

TEST_F(UncertaintyEntry, ValuesThatDoNotFitAreRefusedAndNothingIsLost)
{
    std::string file = dir.File("viele.mun");
    TSectionFile s;
    int head = s.AddSection("[HEAD]").index;
    for (const char* l : { "03", "Blei", "DIN", "Blei [µg/l]", "Intensität [cps]" })
        s.AddLine(head, l);
    int data = s.AddSection("[DATA]").index;
    // 1000 values at four per row need 250 rows, against the grid's 60.
    std::string many = "1";
    for (int i = 2; i <= 1000; ++i)
        many += " ; " + std::to_string(i);
    s.AddCell(data, 1, "Viele", 0);
    s.AddCell(data, 1, many, 1);
    s.SaveFile(file, kOpenShared);
    std::vector<std::string> before = Section(Load(file), "[DATA]");

    TUncertaintyEntry e;
    EXPECT_FALSE(e.Open(file));
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text,
        "Die Werte passen nicht in die Tabelle:\r250 Zeilen wären nötig, die Tabelle hat 60 Zeilen!");
    // The refused Open leaves the file as it was.
    EXPECT_EQ(Section(Load(file), "[DATA]"), before);
    // the lock went with the refusal
    TUncertaintyEntry again;
    // A second Open is refused again and adds exactly one message.
    EXPECT_FALSE(again.Open(file));
    EXPECT_EQ(dlg.messages.size(), 2U);

    // a paste near the end that would run past the last row changes nothing
    TMemoryClipboard clip;
    test::TClipboardGuard clipboardGuard(&clip);
    TUncertaintyEntry p;
    ASSERT_TRUE(p.Open(""));
    p.grid.SetCell(1, 60, "bleibt");
    // Five values at row 60 need rows 60 and 61, so the paste is refused and row 60 keeps its
    // text.
    clip.SetText("A\t1\t2\t3\t4\t5\r\n");
    EXPECT_FALSE(p.PasteIntoGrid(1, 60));
    EXPECT_EQ(p.grid.Cell(1, 60), "bleibt");
    EXPECT_EQ(p.grid.Cell(2, 60), "");
}

TEST_F(UncertaintyEntry, PasteContinuesLongRowsAndImportStopsAtAnEmptyRow)
{
    TMemoryClipboard clip;
    test::TClipboardGuard clipboardGuard(&clip);
    TUncertaintyEntry e;
    ASSERT_TRUE(e.Open(""));
    // Row 1 gets A and values 1–4, row 2 gets 5 under an empty text, and row 3 gets B and 6.
    clip.SetText("A\t1\t2\t3\t4\t5\r\nB\t6\r\n");
    ASSERT_TRUE(e.PasteIntoGrid(1, 1));
    EXPECT_EQ(e.grid.Cell(1, 1), "A");
    EXPECT_EQ(e.grid.Cell(5, 1), "4");
    EXPECT_EQ(e.grid.Cell(1, 2), "");
    EXPECT_EQ(e.grid.Cell(2, 2), "5");
    EXPECT_EQ(e.grid.Cell(1, 3), "B");
    EXPECT_EQ(e.grid.Cell(2, 3), "6");
    // a block that fits is pasted cell by cell
    clip.SetText("7\t8\r\n");
    // Two values starting at column 3 fill columns 3 and 4 of row 3.
    ASSERT_TRUE(e.PasteIntoGrid(3, 3));
    EXPECT_EQ(e.grid.Cell(4, 3), "8");

    TExchangeTable t;
    t.SetCell("A1", "Blei in Wasser");
    // Import reads the title from A1 and rows from 8: text in A, values in B–E. Row 9 has a value
    // but no text, so it becomes a continuation row, and the empty row 10 ends the import before
    // A11.
    t.SetCell("A8", "Kalibrierung");
    t.SetCell("B8", "1.5");
    t.SetCell("E8", "2");
    t.SetCell("B9", "0.5");
    t.SetCell("A11", "nicht mehr");
    e.Import(t);
    EXPECT_EQ(e.headSlots[1], "Blei in Wasser");
    EXPECT_EQ(e.grid.Cell(1, 1), "Kalibrierung");
    EXPECT_EQ(e.grid.Cell(5, 1), "2");
    EXPECT_EQ(e.grid.Cell(2, 2), "0.5");
    // Import replaces the grid: B from the earlier paste is gone from row 3.
    EXPECT_EQ(e.grid.Cell(1, 3), "");
    EXPECT_EQ(e.grid.Cell(1, 4), "");
}

TEST_F(UncertaintyEntry, APasteOfMoreThanFourValuesMovesTheRowsBelowDown)
{
    TMemoryClipboard clip;
    test::TClipboardGuard clipboardGuard(&clip);
    TUncertaintyEntry e;
    ASSERT_TRUE(e.Open(""));
    // Pasting five values at column 2 of row 1 inserts one row for the fifth value, so B, C, the
    // empty row and D each move down by one.
    Fill(e, { { "A" }, { "B", "7" }, { "C", "9" }, {}, { "D", "4" } });
    clip.SetText("1\t2\t3\t4\t5\r\n");
    ASSERT_TRUE(e.PasteIntoGrid(2, 1));
    // the fifth value counts for A in a row of its own; B, C, the empty row and D follow unchanged
    const std::vector<std::vector<std::string>> expected
        = { { "A", "1", "2", "3", "4" }, { "", "5", "", "", "" }, { "B", "7", "", "", "" },
              { "C", "9", "", "", "" }, { "", "", "", "", "" }, { "D", "4", "", "", "" } };
    for (std::size_t r = 0; r < expected.size(); ++r)
        for (std::size_t c = 0; c < expected[r].size(); ++c)
            EXPECT_EQ(e.grid.Cell(static_cast<int>(c) + 1, static_cast<int>(r) + 1), expected[r][c])
                << "row " << r + 1 << " column " << c + 1;

    // two pasted rows of nine values each take four rows; the rest moves by two
    clip.SetText("X\t1\t2\t3\t4\t5\t6\t7\t8\t9\r\nY\t1\r\n");
    // X's nine values take rows 3–5 (4 + 4 + 1) and Y takes row 6. They replace B and C, so the
    // empty row moves from 5 to 7 and D from 6 to 8.
    ASSERT_TRUE(e.PasteIntoGrid(1, 3));
    EXPECT_EQ(e.grid.Cell(1, 3), "X");
    EXPECT_EQ(e.grid.Cell(2, 5), "9");
    EXPECT_EQ(e.grid.Cell(1, 6), "Y");
    EXPECT_EQ(e.grid.Cell(1, 7), "");
    EXPECT_EQ(e.grid.Cell(1, 8), "D");
    EXPECT_EQ(e.grid.Cell(2, 8), "4");

    // rows that would be pushed off the grid refuse the paste, and nothing changes
    TUncertaintyEntry full;
    ASSERT_TRUE(full.Open(""));
    // All 60 rows hold text, so the extra row for the fifth value would push K60 off the grid.
    for (int r = 1; r <= 60; ++r)
        full.grid.SetCell(1, r, "K" + std::to_string(r));
    clip.SetText("1\t2\t3\t4\t5\r\n");
    EXPECT_FALSE(full.PasteIntoGrid(2, 1));
    EXPECT_EQ(dlg.messages.back().text,
        "Die Werte passen nicht in die Tabelle:\r61 Zeilen wären nötig, die Tabelle hat 60 Zeilen!");
    EXPECT_EQ(full.grid.Cell(2, 1), "");
    EXPECT_EQ(full.grid.Cell(1, 60), "K60");
}

TEST_F(UncertaintyEntry, TextChoiceOnlyInTheTextColumn)
{
    TUncertaintyEntry e;
    ASSERT_TRUE(e.Open(""));
    e.componentTexts = { "Kalibrierung", "Probenahme" };
    // A text choice outside column 1 is refused with a beep.
    EXPECT_FALSE(e.ChooseText(2, 1));
    EXPECT_EQ(dlg.beeps, 1);
    // Answer 1 picks the second text, Probenahme.
    dlg.answers.push_back(1);
    ASSERT_TRUE(e.ChooseText(1, 4));
    EXPECT_EQ(e.grid.Cell(1, 4), "Probenahme");
    ASSERT_FALSE(dlg.requests.empty());
    EXPECT_EQ(dlg.requests.back().caption, "Komponententext auswählen");
    // Taking a value is refused in the text column, again with a beep.
    EXPECT_FALSE(e.TakeValue(1, 1));
    EXPECT_EQ(dlg.beeps, 2);
}

TEST_F(UncertaintyEntry, ValueAndTextFromACalibration)
{
    std::string cal = dir.File("Blei.klb");
    ASSERT_TRUE(test::WriteComputedCalibration(cal, test::LeadCalibration()));
    TSectionFile calList = Load(cal);
    std::string vx0 = calList.GetLine(calList.FindSection("[RESULTS]").index, 8);
    TWExKalModel seen;
    // The first callback serves calibrations and the second mean charts; answer 0 below picks the
    // calibration source.
    SetValueTakingDialogs({ [&](TWExKalModel& m) {
                               seen = m;
                               return TTakeChoice::ValueAndText;
                           },
        nullptr });
    TUncertaintyEntry e;
    ASSERT_TRUE(e.Open(""));
    dlg.answers.push_back(0);
    dlg.files.push_back(cal);
    ASSERT_TRUE(e.TakeValue(3, 2));
    EXPECT_EQ(seen.Caption(), "Wertübernahme aus Kalibrierung: blei.klb");
    EXPECT_EQ(seen.title, "Kalibrierung Blei");
    EXPECT_FALSE(vx0.empty());
    std::string expected = vx0.substr(0, vx0.find('%'));
    while (!expected.empty() && expected.back() == ' ')
        expected.pop_back();
    EXPECT_EQ(e.grid.Cell(3, 2), expected);
    // The proposed text goes into column 1 of the same row.
    EXPECT_EQ(e.grid.Cell(1, 2), "rel. Verf.-Stdabw. (lin. Kal.) aus Blei.klb");
    EXPECT_EQ(e.lastSource, 0);

    // a calibration that was never evaluated
    std::string raw = dir.File("roh.klb");
    test::WriteCalibration(raw, test::LeadCalibration());
    dlg.messages.clear();
    // A calibration without results is refused with one message, and the cell stays empty.
    EXPECT_FALSE(e.TakeValueFromCalibration(raw, 2, 1));
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text,
        "Datei roh.klb enthält keine Kalibrierergebnisse!\rBitte die Kalibrierung zuerst auswerten.");
    EXPECT_EQ(e.grid.Cell(2, 1), "");
}

TEST(UncertaintySources, CalibrationItemsAndProposals)
{
    test::TBaseDataGuard guard;
    TWExKalModel m;
    m.name = "Blei.klb";
    m.linearText = "1.85 %";
    m.quadraticText = "1.62%";
    // With only a linear value, there is one item and Value is the text before '%'.
    EXPECT_EQ(m.ItemTexts(), (std::vector<std::string> { "aus linearer Kalibrierung :  1.85 %" }));
    EXPECT_EQ(m.Value(), "1.85");
    m.offersBoth = true;
    m.chosen = 1;
    EXPECT_EQ(m.ItemTexts(),
        (std::vector<std::string> { "aus lin. Kalibrierung  :  1.85 %", "aus Kal. 2. Grades    :  1.62%" }));
    // With both offered and chosen = 1, the second-degree text supplies "1.62", although it has no
    // space before '%'.
    EXPECT_EQ(m.Value(), "1.62");
    EXPECT_EQ(m.ProposedText(), "rel. Verf.-Stdabw. (Kal. 2. Gr.) aus Blei.klb");
}

TEST(UncertaintySources, ChartWindowsOfOneHundredValuesInPeriodsOfTwenty)
{
    std::vector<double> v;
    for (int i = 0; i < 100; ++i)
        v.push_back(10 + 0.3 * std::sin(i * 1.7));
    // With 100 values and periods of 20, there are five windows: all values, the 5 completed
    // periods, the last 60 values (41–100), the last completed period (81–100) and the last 20
    // values.
    std::vector<TChartWindow> w = ChartWindows(v, 20);
    ASSERT_EQ(w.size(), 5U);
    const std::vector<std::tuple<std::string, int, int>> expected = { { "alle 100 Werte", 1, 100 },
        { "letzte 5 abgeschl. Perioden", 1, 100 }, { "letzte 60 Werte", 41, 100 },
        { "letzte abgeschl. Per. (Nr. 5)", 81, 100 }, { "letzte 20 Werte", 81, 100 } };
    for (std::size_t i = 0; i < w.size(); ++i) {
        EXPECT_EQ(w[i].label, std::get<0>(expected[i]));
        EXPECT_EQ(w[i].first, std::get<1>(expected[i]));
        EXPECT_EQ(w[i].last, std::get<2>(expected[i]));
        // two-pass reference
        auto b = v.begin() + w[i].first - 1;
        auto e = v.begin() + w[i].last;
        double n = static_cast<double>(e - b);
        double mean = std::accumulate(b, e, 0.0) / n;
        double ss = 0;
        for (auto it = b; it != e; ++it)
            ss += (*it - mean) * (*it - mean);
        // Each value is 100·s/mean, with s from the n − 1 divisor.
        EXPECT_NEAR(w[i].value, 100 * std::sqrt(ss / (n - 1)) / mean, 1E-10) << i;
    }
    // 25 values, periods of 10: two periods, no last-60 window
    std::vector<TChartWindow> few = ChartWindows(std::vector<double>(v.begin(), v.begin() + 25), 10);
    ASSERT_EQ(few.size(), 4U);
    EXPECT_EQ(few[1].label, "letzte 2 abgeschl. Perioden");
    EXPECT_EQ(few[1].first, 1);
    EXPECT_EQ(few[1].last, 20);
    EXPECT_EQ(few[3].label, "letzte 10 Werte");
    EXPECT_EQ(few[3].first, 16);
    // periods of one value: a window of one value and a zero mean give 0, never NaN
    std::vector<TChartWindow> single = ChartWindows(std::vector<double>(12, 0.0), 1);
    for (const auto& x : single)
        EXPECT_EQ(x.value, 0.0) << x.label;
    EXPECT_EQ(single[2].label, "letzte abgeschl. Per. (Nr. 12)");
    EXPECT_EQ(single[2].first, 12);
    // the zero test is relative to the window's own values
    EXPECT_GT(RelativeStdDev({ 1E-30, 2E-30, 3E-30 }, 1, 3), 0);
}

TEST_F(UncertaintyEntry, ValueFromAMeanChartAndItsRefusals)
{
    std::vector<double> values;
    // Values alternate 10.2 and 9.8, so the mean is 10 in every even-length window.
    for (int i = 0; i < 100; ++i)
        values.push_back(10 + (i % 2 == 0 ? 0.2 : -0.2));
    std::string chart = dir.File("Blei.mwk");
    WriteChart(chart, "1", 20, values);
    TWExMwKModel seen;
    SetValueTakingDialogs({ nullptr, [&](TWExMwKModel& m) {
                               seen = m;
                               // Choosing index 2 takes the last-60 window; answer 1 above picks
                               // the chart source, so lastSource is 1.
                               m.chosen = 2;
                               return TTakeChoice::ValueAndText;
                           } });
    TUncertaintyEntry e;
    ASSERT_TRUE(e.Open(""));
    dlg.answers.push_back(1);
    dlg.files.push_back(chart);
    ASSERT_TRUE(e.TakeValue(2, 1));
    EXPECT_EQ(e.lastSource, 1);
    EXPECT_EQ(seen.Caption(), "Wertübernahme aus Mittelwertkarte: blei.mwk");
    ASSERT_EQ(seen.windows.size(), 5U);
    // 60 values alternating 10.2 and 9.8: s = 0.2 sqrt(60/59), 2.02 %
    EXPECT_EQ(seen.ItemText(2), "letzte 60 Werte :  2.02 %");
    EXPECT_EQ(e.grid.Cell(2, 1), "2.02");
    EXPECT_EQ(e.grid.Cell(1, 1), "aus Blei.mwk (letzte 60 Werte)");

    struct TCase {
        const char* name;
        std::string state;
        std::size_t count;
        const char* message;
    };
    // The refusals are an open pre-period, 9 values, and a file of another kind (.wdk); each gives
    // one message and leaves the cell empty.
    const TCase cases[] = {
        { "offen.mwk", "0", 20, "Vorperiode noch nicht abgeschlossen!" },
        { "wenig.mwk", "1", 9, "Zu wenig Werte (9) !" },
        { "andere.wdk", "1", 20, "Datei andere.wdk ist keine Mittelwertkarte!" },
    };
    for (const auto& c : cases) {
        std::string file = dir.File(c.name);
        WriteChart(file, c.state, 5,
            std::vector<double>(values.begin(), values.begin() + static_cast<long>(c.count)));
        dlg.messages.clear();
        EXPECT_FALSE(e.TakeValueFromChart(file, 3, 1)) << c.name;
        ASSERT_EQ(dlg.messages.size(), 1U) << c.name;
        EXPECT_EQ(dlg.messages[0].text, c.message);
        EXPECT_EQ(e.grid.Cell(3, 1), "");
    }
}

// The demo chart as its pages read it: 75 values in periods of 20; the
// windows of the demo measurement uncertainty file come from here.
TEST(UncertaintySources, WindowsOfTheDemoMeanChart)
{
    test::TBaseDataGuard guard;
    TScriptedDialogs dlg;
    // The demo chart is read from the demo folder.
    std::string file = test::DemoFolder() + "/blei_mittelwert.mwk";
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    TWExMwKModel m;
    ASSERT_TRUE(m.Load(list, file));
    ASSERT_EQ(m.windows.size(), 5U);
    const std::vector<std::string> items
        = { "alle 75 Werte :  3.72 %", "letzte 3 abgeschl. Perioden :  3.71 %", "letzte 60 Werte :  3.40 %",
              "letzte abgeschl. Per. (Nr. 3) :  3.74 %", "letzte 20 Werte :  3.17 %" };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m.ItemText(i), items[static_cast<std::size_t>(i)]);
    // 75 − 60 + 1 = 16 is where the last-60 window starts.
    EXPECT_EQ(m.windows[2].first, 16);
    m.chosen = 2;
    EXPECT_EQ(m.Value(), "3.40");
    EXPECT_EQ(m.ProposedText(), "aus blei_mittelwert.mwk (letzte 60 Werte)");
    // An index past the five windows gives an empty value without a message.
    m.chosen = 7;
    EXPECT_EQ(m.Value(), "");
    EXPECT_TRUE(dlg.messages.empty());
}

}
