/*
 * Tests importing chart rows from a spreadsheet into TChartEntryModel, either by clipboard or from
 * a CSV or DIF file. The control line in the base data names the cells for remark, date, time and
 * values. The fixture writes that line into a temporary base data file, Sheet builds a table whose
 * rows sit at exactly those cells, and Import hands the table to the model through one of the
 * three sources. Most cases run once with the default line and once with every cell moved by
 * ShiftedLine, so reading fixed cells would fail. Ok then checks the imported texts and either
 * refuses them or saves them into the chart file.
 */
#include "app/base_data.h"
#include "app/io_control.h"
#include "app/start_directory.h"
#include "base/section_file.h"
#include "charts/chart_entry.h"
#include "core/charts/chart_builder.h"
#include "output/exchange_table.h"
#include "platform/clipboard.h"
#include "platform/scripted_dialogs.h"
#include "support/base_data_file.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

    // Offsets applied to every cell of the default control line: two columns to the right and
    // three rows down.
    constexpr int kColShift = 2;
    constexpr int kRowShift = 3;

    std::string Shifted(const std::string& address)
    {
        TCellAddress a = ParseCellAddress(address);
        // Fields that are not valid cell addresses, such as empty ones, are kept as they are.
        return a.Valid() ? CellAddress(a.col + kColShift, a.row + kRowShift) : address;
    }

    std::string ShiftedLine(const std::string& line)
    {
        // Builds the line from empty, setting field k+1 for each field k, so every field is
        // written again whether it moved or not.
        std::string moved;
        std::vector<std::string> fields = IoFields(line);
        for (std::size_t k = 0; k < fields.size(); ++k)
            moved = SetIoField(moved, static_cast<int>(k) + 1, Shifted(fields[k]));
        return moved;
    }

    // A row of the sheet: the cells of the control line's fields 2 to 5 (the
    // values from field 5 to the right).
    struct TSheetRow {
        std::string remark, date, time;
        std::vector<std::string> values;
    };

    // The rows below the cells that the control line names; a distinct text
    // everywhere else in the sheet's corner, so that a read of the wrong cell
    // shows.
    TExchangeTable Sheet(const std::string& line, bool prePeriod, const std::vector<TSheetRow>& rows)
    {
        // Rows 1 to 3 and columns 1 to 12 get filler texts such as K105 (row 1, column 5). A cell
        // read by mistake then yields a value that matches no expected one.
        TExchangeTable t;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 12; ++c)
                t.SetCell(CellAddress(c, r), "K" + std::to_string(r * 100 + c));
        // Writes the text at the cell named by the control field, moved down by the row offset and
        // right by the value's column. A field without a valid address leaves the sheet unchanged.
        // Later writes replace the filler texts.
        auto put = [&](int field, int offset, int col, const std::string& text) {
            TCellAddress a = ParseCellAddress(IoField(line, field));
            if (a.Valid())
                t.SetCellRC(a.col + col, a.row + offset, text);
        };
        for (std::size_t i = 0; i < rows.size(); ++i) {
            int offset = static_cast<int>(i);
            const TSheetRow& row = rows[i];
            // Pre-period rows carry only values, which are placed at their own control field.
            if (!prePeriod) {
                put(kImportRemark, offset, 0, row.remark);
                put(kImportDate, offset, 0, row.date);
                put(kImportTime, offset, 0, row.time);
            }
            for (std::size_t c = 0; c < row.values.size(); ++c)
                put(prePeriod ? kImportPreValues : kImportValues, offset, static_cast<int>(c), row.values[c]);
        }
        return t;
    }

    class ChartImport : public ::testing::Test {
    protected:
        ChartImport()
        {
            // The user's name starts with a blank, which the saved rows are expected to drop. The
            // empty line writes base data with the default layout before each test.
            CurrentUser() = { " Erika Muster", 0, true };
            WriteLine("");
        }
        // Puts back the start folders captured in startBefore when the fixture was built, so a
        // change a test makes to them does not carry into the next test.
        ~ChartImport() override { StartFolders() = startBefore; }

        // The base data with the charts' import line (empty: the default).
        void WriteLine(const std::string& line)
        {
            // Lines before kChartIoInputLine stay empty and only the import line is set. BaseData
            // is then pointed at the file just written.
            std::vector<std::string> lines(kChartIoInputLine + 1);
            lines[kChartIoInputLine] = line;
            test::WriteBaseData(base, { { "[PERSONEN]", {} }, { "[IO-CTRL]", lines } });
            BaseData().path = base;
        }

        std::string Chart(const test::TChartSpec& spec, const char* name)
        {
            std::string file = dir.File(name);
            TSectionFile list = test::BuildChart(spec);
            list.SaveFile(file, kOpenExclusive);
            return file;
        }

        // Imports the sheet through the clipboard (source empty) or a CSV or
        // DIF file as the user chooses it.
        bool Import(TChartEntryModel& m, const TExchangeTable& sheet, const std::string& source)
        {
            // The clipboard path puts the sheet's text into the in-memory clipboard. The file path
            // saves the sheet with ';' as separator and queues the file name for the scripted file
            // dialog.
            if (source.empty()) {
                clipboard.SetText(sheet.ClipboardText());
                return m.ImportFromClipboard();
            }
            std::string file = dir.File(source);
            EXPECT_TRUE(sheet.SaveFile(file, ';', true));
            dialogs.files.push_back(file);
            return m.ImportFromFile();
        }

        // Members are destroyed in reverse order, so the base data guard, built first, is the last
        // to go.
        test::TBaseDataGuard guard;
        TStartFolders startBefore = StartFolders();
        test::TTempDir dir;
        TScriptedDialogs dialogs;
        TMemoryClipboard clipboard;
        test::TClipboardGuard clipboardGuard { &clipboard };
        std::string base = dir.File("zambasis.dat");
        // An empty source means the clipboard; otherwise the extension picks CSV or DIF.
        const std::vector<std::string> sources { "", "import.csv", "import.dif" };
    };

    TEST_F(ChartImport, PeriodRowsComeFromTheCellsOfTheControlLine)
    {
        // The third row has no value, so the import stops there and the fourth row, 99, is never
        // taken.
        const std::vector<TSheetRow> rows {
            { "neu", "06.03.24", "09:00", { "11,5" } },
            { "", "07.03.24", "09:30", { "12" } },
            { "ohne Wert", "08.03.24", "10:00", {} }, // the import ends here
            { "", "09.03.24", "10:00", { "99" } },
        };
        std::string file = Chart(
            test::Spec([&](test::TChartSpec& s) { s.data = { "10^05.03.24  08:00^A^" }; }), "Blei.mwk");
        const std::string defaults = DefaultIoControl(kChartIoInputLine);
        // Runs once with the default line, stored as empty in the base data, and once with every
        // cell moved.
        for (const std::string& line : { std::string(), ShiftedLine(defaults) }) {
            WriteLine(line);
            const std::string used = line.empty() ? defaults : line;
            for (const std::string& source : sources) {
                SCOPED_TRACE(used + " / " + source);
                TChartEntryModel m;
                ASSERT_TRUE(m.Open(file, 0));
                // The model reports the layout it read, which is the default when the base data
                // line is empty.
                EXPECT_EQ(m.importLayout, line.empty() ? defaults : line);
                ASSERT_TRUE(Import(m, Sheet(used, false, rows), source));
                // Row 0 holds the chart's existing value, so imported rows start at index 1. Date
                // and time are joined by one blank.
                EXPECT_EQ(m.rows[1].values, std::vector<std::string> { "11,5" });
                EXPECT_EQ(m.rows[1].date, "06.03.24 09:00");
                EXPECT_EQ(m.rows[1].remark, "neu");
                EXPECT_EQ(m.rows[2].values, std::vector<std::string> { "12" });
                EXPECT_EQ(m.rows[2].date, "07.03.24 09:30");
                EXPECT_EQ(m.rows[2].remark, "");
                EXPECT_EQ(m.FirstEmptyRow(), 3);
                m.Cancel();
            }
        }
        // the sheet at the default cells is no longer read once the cells moved
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        dialogs.Clear();
        EXPECT_FALSE(Import(m, Sheet(defaults, false, rows), ""));
        EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string> { "Zwischenablage hat falsches\rFormat oder ist leer!" });
        EXPECT_EQ(m.FirstEmptyRow(), 1);
        TExchangeTable old = Sheet(defaults, false, rows);
        EXPECT_EQ(m.ImportTable(old), 0);
    }

    TEST_F(ChartImport, ImportedRowsAreSavedAndFieldsNotSetAreLeftOut)
    {
        std::string file = Chart(
            test::Spec([&](test::TChartSpec& s) { s.data = { "10^05.03.24  08:00^A^" }; }), "Blei.mwk");
        // remark and time not set: neither is read, the date stands alone
        std::string line = SetIoField(SetIoField(SetIoField("", 1, "B2"), 3, "C9"), 5, "E9");
        WriteLine(line);
        TExchangeTable sheet;
        sheet.SetCell("A9", "Bemerkung?");
        sheet.SetCell("B9", "Bemerkung?");
        sheet.SetCell("D9", "12:00");
        sheet.SetCell("C9", "06.03.24");
        sheet.SetCell("E9", "11,5");
        // A date cell may already hold the time, and it is taken as it stands.
        sheet.SetCell("C10", "07.03.24 13:15");
        sheet.SetCell("E10", "12");
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        EXPECT_EQ(m.ImportTable(sheet), 2);
        EXPECT_EQ(m.rows[1].date, "06.03.24");
        EXPECT_EQ(m.rows[1].remark, "");
        EXPECT_EQ(m.rows[2].date, "07.03.24 13:15");
        // Saved rows use a decimal point, two blanks between date and time, and the user's name
        // without its leading blank. The first line is the chart's own earlier value.
        ASSERT_EQ(m.Ok(), TChartEntryModel::TOkResult::Saved);
        TSectionFile list;
        list.LoadFile(file, kOpenShared);
        const auto& data = list.Lines(list.FindSection("[DATA]").index);
        ASSERT_EQ(data.size(), 3u);
        EXPECT_EQ(data[1], "11.5^06.03.24^Erika Muster^");
        EXPECT_EQ(data[2], "12^07.03.24  13:15^Erika Muster^");

        // without the value field nothing is read
        WriteLine(SetIoField(line, 5, ""));
        TChartEntryModel none;
        ASSERT_TRUE(none.Open(file, 0));
        dialogs.Clear();
        clipboard.SetText(sheet.ClipboardText());
        EXPECT_FALSE(none.ImportFromClipboard());
        EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string> { "Zwischenablage hat falsches\rFormat oder ist leer!" });
        EXPECT_EQ(none.FirstEmptyRow(), 3); // the three saved values
    }

    TEST_F(ChartImport, PrePeriodAndExtendedRangeValuesRunToTheRight)
    {
        struct TCase {
            const char* name;
            std::string parallel;
            bool prePeriod;
        };
        // A .mwk takes one value per row. A .swk with a parallel count of 3 takes three, both on
        // the pre-period page (limit state 0) and on the period page (limit state 1).
        const TCase cases[] = {
            { "Blei.mwk", "", true },
            { "Blei.swk", "3", true },
            { "Blei.swk", "3", false },
        };
        const std::string defaults = DefaultIoControl(kChartIoInputLine);
        for (const TCase& c : cases) {
            std::string file = Chart(test::Spec([&](test::TChartSpec& s) {
                s.limitState = c.prePeriod ? "0" : "1";
                s.parallel = c.parallel;
                // On the period page the existing row gets three raw values in [DATA_ORG], as many
                // as the parallel count.
                if (!c.prePeriod) {
                    s.data = { "50.00^05.03.24  08:00^A^" };
                    s.dataOrg = { "2^3^4^05.03.24  08:00^A^" };
                }
            }),
                c.name);
            // Only a chart with a parallel count reads values to the right of the first column.
            bool extended = !c.parallel.empty();
            // Row "b" has a gap in the middle, kept as an empty text. Row "c" is all empty and
            // ends the import, so "d" is never read.
            std::vector<TSheetRow> rows {
                { "a", "06.03.24", "09:00", { "6", "2", "4" } },
                { "b", "07.03.24", "09:00", { "5", "", "7" } },
                { "c", "08.03.24", "09:00", { "", "", "" } },
                { "d", "09.03.24", "09:00", { "1", "1", "1" } },
            };
            for (const std::string& line : { std::string(), ShiftedLine(defaults) }) {
                WriteLine(line);
                const std::string used = line.empty() ? defaults : line;
                for (const std::string& source : sources) {
                    SCOPED_TRACE(std::string(c.name) + " " + used + " / " + source);
                    TChartEntryModel m;
                    ASSERT_TRUE(m.Open(file, 0));
                    ASSERT_EQ(m.PrePeriodPage(), c.prePeriod);
                    ASSERT_TRUE(Import(m, Sheet(used, c.prePeriod, rows), source));
                    std::vector<std::vector<std::string>> expected { { "6", "2", "4" }, { "5", "", "7" } };
                    // Without a parallel count only the first column is taken, so the 2 and 4 of
                    // row "a" are dropped.
                    if (!extended)
                        expected = { { "6" }, { "5" } };
                    if (c.prePeriod) {
                        EXPECT_EQ(m.pre[0], expected[0]);
                        EXPECT_EQ(m.pre[1], expected[1]);
                        // The row after the two imported ones stays empty.
                        EXPECT_TRUE(m.pre[2][0].empty());
                    } else {
                        EXPECT_EQ(m.rows[1].values, expected[0]);
                        EXPECT_EQ(m.rows[2].values, expected[1]);
                        EXPECT_EQ(m.rows[2].remark, "b");
                        EXPECT_EQ(m.FirstEmptyRow(), 3);
                    }
                    m.Cancel();
                }
            }
        }
    }

    TEST_F(ChartImport, AValueThatIsNoNumberIsRefusedByOk)
    {
        std::string file = Chart(test::Spec([&](test::TChartSpec& s) { s.limitState = "0"; }), "Blei.mwk");
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        TExchangeTable sheet;
        // With no line written the default layout applies, which reads pre-period values from A4
        // downwards.
        sheet.SetCell("A4", "10");
        sheet.SetCell("A5", "n.n.");
        sheet.SetCell("A6", "12");
        // The import copies the text as it is, so "n.n." is refused only by Ok. Ok stays open,
        // marks index 1 and shows it as row 2 at the start of its message.
        EXPECT_EQ(m.ImportTable(sheet), 3);
        EXPECT_EQ(m.pre[1][0], "n.n.");
        EXPECT_EQ(m.Ok(), TChartEntryModel::TOkResult::StayOpen);
        EXPECT_EQ(m.badRow, 1);
        ASSERT_FALSE(dialogs.Texts().empty());
        EXPECT_EQ(dialogs.Texts().back().substr(0, 3), "2: ");
    }

    TEST_F(ChartImport, AnExtendedRangeRowWithoutAllItsValuesIsRefusedByOk)
    {
        std::string file = Chart(test::Spec([&](test::TChartSpec& s) {
            s.limitState = "0";
            s.parallel = "3";
        }),
            "Chrom.swk");
        std::string before = test::ReadBytes(file);
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        TExchangeTable sheet;
        for (const auto& [cell, text] : std::vector<std::pair<const char*, const char*>> {
                 { "A4", "6" }, { "B4", "2" }, { "C4", "4" }, { "A5", "1,5" }, { "B5", "2" } })
            sheet.SetCell(cell, text);
        EXPECT_EQ(m.ImportTable(sheet), 2);
        EXPECT_EQ(m.Ok(), TChartEntryModel::TOkResult::StayOpen);
        EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string> { "Zeile 2: Fehlender Wert\r(3 Einzelwerte je Zeile erforderlich)" });
        EXPECT_EQ(m.badRow, 1);
        EXPECT_EQ(m.badCol, 2);
        // Cancelling after the refusal writes nothing: the file's bytes equal those from before
        // opening.
        m.Cancel();
        EXPECT_EQ(test::ReadBytes(file), before);
    }

    TEST_F(ChartImport, ThePrePeriodTakesNoMoreThanItsRowsAndThePeriodAnyNumber)
    {
        TExchangeTable sheet;
        // The same numbers go into columns 1 and 4 from row 4 down, 2000 rows deep, so the value
        // cells of either page are filled.
        for (int r = 4; r < 4 + 2000; ++r) {
            sheet.SetCell(CellAddress(1, r), std::to_string(r));
            sheet.SetCell(CellAddress(4, r), std::to_string(r));
        }
        std::string pre = Chart(test::Spec([&](test::TChartSpec& s) { s.limitState = "0"; }), "Vor.mwk");
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(pre, 0));
        // The first pre-period row is already filled, so the import begins at index 1 and stops at
        // the page's last row. That makes pre.size() - 1 rows, the last one holding 4 + pre.size()
        // - 2.
        m.pre[0][0] = "1";
        EXPECT_EQ(m.ImportTable(sheet), static_cast<int>(m.pre.size()) - 1);
        EXPECT_EQ(m.pre[1][0], "4");
        EXPECT_EQ(m.pre.back()[0], std::to_string(4 + static_cast<int>(m.pre.size()) - 2));
        std::string period = Chart(
            test::Spec([&](test::TChartSpec& s) { s.data = { "10^05.03.24  08:00^A^" }; }), "Lauf.mwk");
        TChartEntryModel p;
        ASSERT_TRUE(p.Open(period, 0));
        // The period page grows to take all 2000 rows. Index 0 holds the chart's value, so sheet
        // row 2003 lands at index 2000, the first empty row is 2001, and rows ends up with 2061
        // entries.
        EXPECT_EQ(p.ImportTable(sheet), 2000);
        EXPECT_EQ(p.rows[2000].values[0], "2003");
        EXPECT_EQ(p.FirstEmptyRow(), 2001);
        EXPECT_EQ(p.rows.size(), 2061u);
    }

}
}
