/*
 * Checks that the import and export layouts stored as lines in the base data's [IO-CTRL] section
 * really steer where data is read and written. ShiftedLine moves every cell address and column in
 * a layout line two columns right and three rows down. A sheet moved by the same offsets must then
 * import to the same entry state that the default layout reads from an unmoved sheet. A total
 * export must put every cell at its moved place and leave the new top rows empty. WriteBaseData
 * rewrites the base data file before each step and points BaseData at it, so each entry or export
 * built afterwards reads the current lines.
 */
#include "app/base_data.h"
#include "app/io_control.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "charts/chart_column_export.h"
#include "output/exchange_table.h"
#include "platform/scripted_dialogs.h"
#include "procedures/derived_source.h"
#include "procedures/entry_pattern.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/procedure_registry.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace zam {

using test::TTempDir;

namespace {
    // With these offsets, "A1" becomes "C4".
    constexpr int kColShift = 2;
    constexpr int kRowShift = 3;

    // A field that does not parse as a cell address comes back unchanged, so this can be applied
    // to every field of a line.
    std::string Shifted(const std::string& address)
    {
        TCellAddress a = ParseCellAddress(address);
        return a.Valid() ? CellAddress(a.col + kColShift, a.row + kRowShift) : address;
    }

    // A column field ("A", "J") moved right; anything else as it is.
    std::string ShiftedColumn(const std::string& field)
    {
        // Only uppercase A–Z counts as a column field; "1" is appended so the cell-address parser
        // can check it. The parsed column is moved, and the trailing row "1" is stripped again.
        // For example, "J" is column 10 and comes back as "L".
        bool letters
            = !field.empty() && field.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
        if (!letters || !ParseCellAddress(field + "1").Valid())
            return field;
        std::string moved = CellAddress(ParseCellAddress(field + "1").col + kColShift, 1);
        return moved.substr(0, moved.size() - 1);
    }

    // Every cell address of a control line moved right and down, every
    // column moved right; counts (free rows) stay.
    std::string ShiftedLine(const std::string& line)
    {
        std::string moved;
        std::vector<std::string> fields = IoFields(line);
        for (std::size_t k = 0; k < fields.size(); ++k)
            moved = SetIoField(moved, static_cast<int>(k) + 1, ShiftedColumn(Shifted(fields[k])));
        return moved;
    }

    // A base data file whose [IO-CTRL] holds the given lines (n, text).
    void WriteBaseData(const std::string& file, const std::vector<std::pair<int, std::string>>& lines)
    {
        TSectionFile s;
        s.SetTitle("ZAM-Basisdaten");
        s.AddSection("[PERSONEN]");
        // The [IO-CTRL] lines are set at their given numbers; with an empty list the section stays
        // empty, and the import test expects DefaultIoControl in that case.
        int i = s.AddSection("[IO-CTRL]").index;
        for (const auto& [n, text] : lines)
            s.SetLine(i, n, text);
        // ASSERT in a void helper only returns from the helper; the test body continues.
        ASSERT_TRUE(s.SaveFile(file, kOpenShared));
        BaseData().path = file;
    }

    // A sheet with a distinct number in every cell, optionally moved.
    TExchangeTable Sheet(int colShift, int rowShift)
    {
        // 40 rows by 14 columns, the cell holding r * 10 + c followed by ".5". For example, row 3,
        // column 2 holds "32.5"; moved by (2, 3), the same value sits at column 4, row 6.
        TExchangeTable t;
        for (int r = 1; r <= 40; ++r)
            for (int c = 1; c <= 14; ++c)
                t.SetCell(CellAddress(c + colShift, r + rowShift), std::to_string(r * 10 + c) + ".5");
        return t;
    }

    std::vector<std::string> State(const TEntryModel& m)
    {
        // Head slots first, then grid cells; the loops stop before RowCount and ColCount.
        std::vector<std::string> s(m.headSlots.begin(), m.headSlots.end());
        for (int r = 1; r < m.grid.RowCount(); ++r)
            for (int c = 1; c < m.grid.ColCount(); ++c)
                s.push_back(m.grid.Cell(c, r));
        // numbers come back from a file with decimal commas; compare as read
        for (std::string& cell : s)
            std::replace(cell.begin(), cell.end(), ',', '.');
        return s;
    }

    std::vector<const TProcedureDescriptor*> ImportingProcedures()
    {
        std::vector<const TProcedureDescriptor*> list;
        // Only procedures that can create an entry and have an import line take part.
        for (const TProcedureDescriptor& d : ProcedureDescriptors())
            if (d.createEntryModel != nullptr && d.ioInputLine >= 0)
                list.push_back(&d);
        return list;
    }

    class IoRoundTrip : public testing::Test {
    protected:
        TTempDir dir;
        test::TBaseDataGuard guard;
        TScriptedDialogs dialogs;
        std::string base = dir.File("zambasis.dat");
        std::string calibration = dir.File("kalibrierung.klb");

        // A new entry as its dialog opens it; a procedure built on a
        // calibration gets its rows from one.
        std::unique_ptr<TEntryModel> NewEntry(const TProcedureDescriptor& d)
        {
            auto m = d.createEntryModel();
            // An empty name opens a new entry without a file.
            m->Open("");
            if (auto* derived = dynamic_cast<TDerivedEntry*>(m.get())) {
                // Needs the calibration file written by the test before NewEntry is called.
                EXPECT_TRUE(derived->Derive(calibration));
            }
            return m;
        }
    };
}

TEST_F(IoRoundTrip, TotalImportReadsTheMovedCells)
{
    std::vector<const TProcedureDescriptor*> procedures = ImportingProcedures();
    ASSERT_GE(procedures.size(), 6u);
    ASSERT_TRUE(test::WriteComputedCalibration(calibration, test::LeadCalibration()));
    for (const TProcedureDescriptor* d : procedures) {
        SCOPED_TRACE(d->stem);
        // Empty [IO-CTRL], so the reference state comes from the default layout on the unmoved
        // sheet.
        WriteBaseData(base, {});
        auto plain = NewEntry(*d);
        ASSERT_EQ(plain->importLayout, DefaultIoControl(d->ioInputLine));
        plain->Import(Sheet(0, 0));
        std::vector<std::string> expected = State(*plain);
        // Counts cells carrying the sheet's ".5" values; more than one shows that the default
        // layout actually picked up data, so the later equality is meaningful.
        int filled = 0;
        for (const std::string& cell : expected)
            filled += cell.find(".5") != std::string::npos ? 1 : 0;
        EXPECT_GT(filled, 1) << "the default cells give data";

        std::string moved = ShiftedLine(DefaultIoControl(d->ioInputLine));
        // Stores the moved layout under the procedure's own import line number.
        WriteBaseData(base, { { d->ioInputLine, moved } });
        // from the clipboard's table, a CSV file and a DIF file
        std::string csv = dir.File("import.csv");
        std::string dif = dir.File("import.dif");
        // The moved sheet is saved under both names and read back. The empty source imports the
        // in-memory table, while the two files go through LoadFile.
        ASSERT_TRUE(Sheet(kColShift, kRowShift).SaveFile(csv, ';', true));
        ASSERT_TRUE(Sheet(kColShift, kRowShift).SaveFile(dif, ';', true));
        for (const std::string& source : { std::string(), csv, dif }) {
            SCOPED_TRACE(source);
            TExchangeTable sheet = Sheet(kColShift, kRowShift);
            if (!source.empty()) {
                ASSERT_TRUE(sheet.LoadFile(source, ';', true));
            }
            auto m = NewEntry(*d);
            // A fresh entry must already carry the moved layout from the rewritten base data.
            ASSERT_EQ(m->importLayout, moved);
            m->Import(sheet);
            EXPECT_EQ(State(*m), expected);
        }
        // the sheet at the old place is not where the import looks any more
        auto old = NewEntry(*d);
        // With the moved layout in place, the unmoved sheet must not reproduce the reference
        // state.
        old->Import(Sheet(0, 0));
        EXPECT_NE(State(*old), expected);
    }
}

TEST_F(IoRoundTrip, TotalExportWritesItsBlocksAtTheMovedAnchors)
{
    std::string examples = test::DemoFolder();
    int tested = 0;
    for (const TProcedureDescriptor& d : ProcedureDescriptors()) {
        // Only procedures with an evaluation and an export line are exported.
        if (d.evaluation == nullptr || d.ioOutputLine < 0)
            continue;
        std::string example;
        // directory_iterator has no fixed order, so with several matching demo files the last one
        // seen is used.
        for (const auto& entry : std::filesystem::directory_iterator(examples))
            if (entry.path().extension() == d.extension)
                example = entry.path().string();
        // A procedure without a demo file is skipped; the count at the end requires at least six
        // to have run.
        if (example.empty())
            continue;
        SCOPED_TRACE(example);
        std::string file = dir.File(std::string("probe") + d.extension);
        // Exports a copy, so the demo folder is never written.
        std::filesystem::copy_file(example, file, std::filesystem::copy_options::overwrite_existing);
        WriteBaseData(base, {});
        TExchangeTable before;
        ASSERT_TRUE(TProcedureDispatcher::BuildTotalExport(file, before));
        ASSERT_GT(before.RowCount(), 3);
        WriteBaseData(base, { { d.ioOutputLine, ShiftedLine(DefaultIoControl(d.ioOutputLine)) } });
        TExchangeTable after;
        ASSERT_TRUE(TProcedureDispatcher::BuildTotalExport(file, after));
        // The moved anchors must push the whole export down by exactly the row offset.
        EXPECT_EQ(after.RowCount(), before.RowCount() + kRowShift);
        for (int r = 1; r <= before.RowCount(); ++r)
            for (int c = 1; c <= before.ColCount(); ++c) {
                std::string at = CellAddress(c, r);
                // Every cell of the default export must reappear at its moved address with the
                // same content.
                ASSERT_EQ(after.GetCell(Shifted(at)), before.GetCell(at)) << at;
            }
        // The rows freed at the top must stay empty across the full width.
        for (int r = 1; r <= kRowShift; ++r)
            for (int c = 1; c <= after.ColCount(); ++c)
                EXPECT_EQ(after.GetCell(CellAddress(c, r)), "");
        ++tested;
    }
    EXPECT_GE(tested, 6);
}

TEST_F(IoRoundTrip, ChartTotalExportMovesWithItsCellsAndColumns)
{
    std::string examples = test::DemoFolder();
    int tested = 0;
    // Three fixed demo charts; unlike the procedure loop, a missing one fails the copy instead of
    // being skipped.
    for (const char* name : { "blei_mittelwert.mwk", "chrom_erw_spannweite.swk", "nitrit_blindwert.bwk" }) {
        SCOPED_TRACE(name);
        std::string file = dir.File(name);
        std::filesystem::copy_file(
            examples + "/" + name, file, std::filesystem::copy_options::overwrite_existing);
        WriteBaseData(base, {});
        TExchangeTable before;
        ASSERT_TRUE(TProcedureDispatcher::BuildTotalExport(file, before));
        ASSERT_GT(before.RowCount(), 20);
        // ShiftedLine would treat an all-letter mark text as a column and move it, so SetIoField
        // puts the original text back into that field.
        std::string line = DefaultIoControl(kChartIoOutputLine);
        // the mark text is a text, not a column
        std::string moved
            = SetIoField(ShiftedLine(line), chart_export::kMarkText, IoField(line, chart_export::kMarkText));
        WriteBaseData(base, { { kChartIoOutputLine, moved } });
        TExchangeTable after;
        ASSERT_TRUE(TProcedureDispatcher::BuildTotalExport(file, after));
        EXPECT_EQ(after.RowCount(), before.RowCount() + kRowShift);
        for (int r = 1; r <= before.RowCount(); ++r)
            for (int c = 1; c <= before.ColCount(); ++c) {
                std::string at = CellAddress(c, r);
                ASSERT_EQ(after.GetCell(Shifted(at)), before.GetCell(at)) << at;
            }
        ++tested;
    }
    // All three charts must have been checked.
    EXPECT_EQ(tested, 3);
}

}
