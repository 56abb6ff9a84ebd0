/*
 * Tests TResultPages, which keeps numbered result tables, a page directory, result buttons and a
 * command code. Lines go only into the current table, which StartTable or SelectTable sets. A cell
 * becomes one line: row and column right-aligned in five characters each, then the text. PutBlock
 * spreads a merged block over several such lines, each with a "%%" flag prefix. ShowTable hands a
 * display a page whose layout EffectiveLayout has clamped.
 */
#include "output/page_text.h"
#include "output/result_tables.h"
#include "output/table_page.h"

#include <gtest/gtest.h>

namespace zam {

namespace {
    // Grid head of kind 'B' with one fixed row and one fixed column unless given.
    TTabHead GridHead(int rows, int cols, int fixedRows = 1, int fixedCols = 1)
    {
        TTabHead h;
        h.Kind = 'B';
        h.RowCount = rows;
        h.ColCount = cols;
        h.FixedRows = fixedRows;
        h.FixedCols = fixedCols;
        return h;
    }

    std::vector<std::string> Lines(const TResultPages& m, int i) { return m.Table(i)->Lines; }

    // Keeps the last page shown so its layout and cells can be checked.
    class TRecordingDisplay : public TTableDisplay {
    public:
        void ShowPage(const TTablePage& p) override { page = p; }
        TTablePage page;
    };
}

TEST(ResultTables, AddingNeedsACurrentTable)
{
    TResultPages m;
    // No table has been started yet, so this line is dropped.
    m.AddTableLine("ignored");
    m.StartTable(1, TTabHead {});
    // Empty cell text adds no line.
    m.PutCell(1, 1, "");
    EXPECT_TRUE(Lines(m, 1).empty());
    m.PutCell(1, 1, "x");
    // Row 1 and column 1, each padded to five characters, then "x".
    EXPECT_EQ(Lines(m, 1), (std::vector<std::string> { "    1    1x" }));
    // A number outside the table range leaves no current table (0). The following add is dropped,
    // and neither 27 nor 0 names a table.
    m.SelectTable(27);
    EXPECT_EQ(m.Current, 0);
    m.AddTableLine("x");
    EXPECT_EQ(Lines(m, 1).size(), 1U);
    EXPECT_EQ(m.Table(27), nullptr);
    EXPECT_EQ(m.Table(0), nullptr);
}

TEST(ResultTables, SelectingAgainEmptiesTheTable)
{
    TResultPages m;
    TTabHead h;
    h.Kind = 'A';
    h.TitleCount = 2;
    m.StartTable(2, h);
    m.AddTableLine("a");
    // Selecting an existing table empties its lines and resets its head.
    m.SelectTable(2);
    EXPECT_TRUE(Lines(m, 2).empty());
    EXPECT_EQ(m.Table(2)->Head.Kind, 0);
    EXPECT_EQ(m.Table(2)->Head.TitleCount, 0);
    m.AddTable(3, h, { "x", "y" });
    EXPECT_EQ(Lines(m, 3), (std::vector<std::string> { "x", "y" }));
    m.SetPageEntry(1, "010000Kalibrierfunktion");
    m.SetButtons({ TResultButton::Graph, TResultButton::Correction });
    EXPECT_TRUE(m.Buttons().Has(TResultButton::Correction));
    m.CommandCode = 210;
    // ClearPages resets tables, page entries, buttons and the command code together.
    m.ClearPages();
    EXPECT_EQ(m.Table(3), nullptr);
    EXPECT_EQ(m.PageEntry(1), "");
    EXPECT_EQ(m.Buttons(), TResultButtons {});
    EXPECT_EQ(m.CommandCode, 0);
}

TEST(ResultTables, PutBlockForTheTwoExamples)
{
    TResultPages m;
    m.StartTable(1, GridHead(4, 6));
    // A vertical block over rows 2 to 4 of column 1 yields three flagged cells. The first, middle
    // and last cell differ in their four flag digits.
    m.PutBlock(2, 4, 1, 1, "", "Nr.");
    EXPECT_EQ(Lines(m, 1),
        (std::vector<std::string> { "    2    1%%1110", "    3    1%%1100", "    4    1%%1101Nr." }));
    m.SelectTable(1);
    // A horizontal block over columns 4 to 6 of row 1. Its flags differ from the vertical ones.
    m.PutBlock(1, 1, 4, 6, "", "Linear");
    EXPECT_EQ(Lines(m, 1),
        (std::vector<std::string> { "    1    4%%1011Linear", "    1    5%%0011", "    1    6%%0111" }));
}

TEST(ResultTables, PutBlockRowsAndColumnsGivenBackwards)
{
    TResultPages m;
    m.StartTable(1, GridHead(5, 3));
    // Rows given as 4 then 2 produce cells from row 2 downward, as if given in order.
    m.PutBlock(4, 2, 1, 1, "oben", "unten");
    EXPECT_EQ(Lines(m, 1),
        (std::vector<std::string> { "    2    1%%1110oben", "    3    1%%1100unten", "    4    1%%1101" }));
    m.SelectTable(1);
    m.PutBlock(1, 1, 3, 2, "", "");
    // Columns 3 then 2 become 2 to 3. A block of two cells has a first and a last but no middle.
    EXPECT_TRUE(Lines(m, 1).size() == 2U);
    EXPECT_EQ(Lines(m, 1)[0], "    1    2%%1011");
    EXPECT_EQ(Lines(m, 1)[1], "    1    3%%0111");
    m.SelectTable(1);
    // A one-cell block is written as a plain cell without flags.
    m.PutBlock(2, 2, 2, 2, "", "allein");
    EXPECT_EQ(Lines(m, 1), (std::vector<std::string> { "    2    2allein" }));
}

TEST(ResultTables, ViewsClampTheHead)
{
    TResultPages m;
    // Rows 0, columns 60, fixed 12 and 10: all are outside what a view accepts.
    TTabHead h = GridHead(0, 60, 12, 10);
    h.ColWidths[0] = 12;
    m.StartTable(1, h);
    m.PutCell(1, 1, "a");
    m.PutCell(0, 1, "row zero");
    m.PutCell(1, 51, "beyond");
    m.PutCell(1, 1, std::string(100, 'z'));
    TRecordingDisplay d;
    // The view clamps rows to 1, columns to 50 and fixed rows and columns to 9. Unset column
    // widths become 7. Cells in row 0 or column 51 are not shown.
    ASSERT_TRUE(m.ShowTable(1, d));
    EXPECT_EQ(d.page.layout.rows, 1);
    EXPECT_EQ(d.page.layout.cols, 50);
    EXPECT_EQ(d.page.layout.fixedRows, 9);
    EXPECT_EQ(d.page.layout.fixedCols, 9);
    EXPECT_EQ(d.page.layout.colWidths[0], 12);
    EXPECT_EQ(d.page.layout.colWidths[1], 7);
    EXPECT_EQ(d.page.CellAt(0, 0), std::string(80, 'z')); // the later entry wins, cut to 80
    // An unknown table number shows nothing and returns false.
    EXPECT_FALSE(m.ShowTable(5, d));

    TTabHead g = GridHead(20, 3, 12, 0);
    // Fixed rows are cut to 9 even when the grid has 20 rows.
    EXPECT_EQ(EffectiveLayout(g, 0).fixedRows, 9);
    TTabHead t;
    t.Kind = 'A';
    t.TitleCount = 7;
    t.FixedLines = 5;
    // For a text table with 2 as the second argument, 7 titles become 3 and 5 fixed lines become
    // 2.
    EXPECT_EQ(EffectiveLayout(t, 2).titleCount, 3);
    EXPECT_EQ(EffectiveLayout(t, 2).fixedLines, 2);
}

TEST(ResultTables, PageDirectoryEndsAtTheFirstEmptyEntry)
{
    TResultPages m;
    m.SetPageEntry(1, "010000Kalibrierfunktion");
    m.SetPageEntry(2, "000712Protokoll");
    m.SetPageEntry(4, "010000Hinweis");
    // Entries 1, 2 and 4 are set. Counting stops at the empty entry 3, so 2 pages are visible.
    EXPECT_EQ(m.VisiblePageCount(), 2);
    // An entry is two digits of plot, four digits of help context, then the caption:
    // "000712Protokoll" gives plot 0, context 712.
    TPageEntry e = ParsePageEntry(m.PageEntry(2));
    EXPECT_EQ(e.plot, 0);
    EXPECT_EQ(e.helpContext, 712);
    EXPECT_EQ(e.caption, "Protokoll");
    // An entry shorter than its digit prefix has an empty caption.
    EXPECT_EQ(ParsePageEntry("01").caption, "");
    EXPECT_EQ(MakePageEntry(1, 0, "Daten, Residuen, Ausreißer"), "010000Daten, Residuen, Ausreißer");
    m.CommandCode = 210;
    // Entry 1 carries context 0, so CommandCode 210 times 10 gives 2100. With CommandCode 0 the
    // fallback is 100000.
    EXPECT_EQ(m.HelpContextOf(1), 2100);
    EXPECT_EQ(m.HelpContextOf(2), 712);
    m.CommandCode = 0;
    EXPECT_EQ(m.HelpContextOf(1), 100000);
}

}
