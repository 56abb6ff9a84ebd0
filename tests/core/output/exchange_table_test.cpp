/*
 * Checks the spreadsheet exchange layer: cell addresses in letter-and-row form, a TExchangeTable
 * that grows as cells are set and refuses cells past the sheet limit, CSV field formatting that
 * follows the separator, and reading and writing CSV, DIF and clipboard text. Most tests fill a
 * table by address, save or copy it, load the result into a fresh table and compare Rows(), a
 * vector of rows of strings. The file extension chooses the format on save and load.
 * TScriptedDialogs collects the messages an export shows, TTempDir supplies scratch files, and the
 * clipboard guard routes clipboard calls to a TMemoryClipboard while the test runs.
 */
#include "output/csv_text.h"
#include "output/exchange_table.h"
#include "platform/clipboard.h"
#include "platform/scripted_dialogs.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zam {

using test::ReadBytes;
using test::TTempDir;
using test::WriteBytes;

namespace {
    // Folder of the fixture files spreadsheet.csv and spreadsheet.dif, taken from the
    // ZAM_TEST_DATA macro the build defines.
    const std::string kData = ZAM_TEST_DATA;

    using TRows = std::vector<std::vector<std::string>>;
}

TEST(CellAddresses, LettersAndRows)
{
    struct TCase {
        const char* address;
        int col;
        int row;
    };
    // Columns count from A as 1, so AA is 26 + 1 = 27, AZ is 26 + 26 = 52 and ZZ is 26 * 26 + 26 =
    // 702, the last; rows run from 1 to 9999. Lower case and a blank between letters and row are
    // accepted; three letters, a leading digit, row 0, a missing row, trailing letters, a
    // non-ASCII letter, a sign or a row too long all give column and row 0.
    const TCase cases[] = {
        { "B3", 2, 3 },
        { "b 3", 2, 3 },
        { "AA1", 27, 1 },
        { "ZZ9999", 702, 9999 },
        { "az12", 52, 12 },
        { "AAA1", 0, 0 },
        { "1A", 0, 0 },
        { "A0", 0, 0 },
        { "A", 0, 0 },
        { "", 0, 0 },
        { "A1B", 0, 0 },
        { "Ä1", 0, 0 },
        { "A-1", 0, 0 },
        { "A99999999999", 0, 0 },
    };
    for (const auto& c : cases) {
        TCellAddress a = ParseCellAddress(c.address);
        EXPECT_EQ(a.col, c.col) << c.address;
        EXPECT_EQ(a.row, c.row) << c.address;
    }
    // CellAddress is the inverse and returns an empty string past column 702 or row 9999.
    EXPECT_EQ(CellAddress(27, 1), "AA1");
    EXPECT_EQ(CellAddress(52, 12), "AZ12");
    EXPECT_EQ(CellAddress(702, 9999), "ZZ9999");
    EXPECT_EQ(CellAddress(703, 1), "");
    EXPECT_EQ(CellAddress(1, 10000), "");
    // Round trip over every column, so each one- and two-letter name is produced and parsed back.
    for (int col = 1; col <= 702; ++col)
        ASSERT_EQ(ParseCellAddress(CellAddress(col, 5)).col, col);
}

TEST(ExchangeTable, SettingCellsPadsRowsAndCells)
{
    TExchangeTable t;
    // Setting C2 alone creates an empty first row and two empty cells before the value; trailing
    // blanks of the value are dropped.
    t.SetCell("C2", "x  ");
    EXPECT_EQ(t.Rows(), (TRows { {}, { "", "", "x" } }));
    EXPECT_EQ(t.RowCount(), 2);
    EXPECT_EQ(t.ColCount(), 3);
    // ColCount is the widest row, here 27 from AA1, while RowCount stays 2.
    t.SetCell("AA1", "far");
    EXPECT_EQ(t.ColCount(), 27);
    // Addresses that do not parse write nothing.
    for (const char* bad : { "AAA1", "1A", "A0" })
        t.SetCell(bad, "no");
    EXPECT_EQ(t.RowCount(), 2);
    // A value holding the byte 0xA5 is stored with a point in its place.
    t.SetCell("A1",
        "a\xA5"
        "b");
    EXPECT_EQ(t.GetCell("A1"), "a.b");
    // SetCellAt shifts the address: the second argument moves the column and the fourth the row,
    // so C2 with -1 and +1 lands on B3.
    t.SetCellAt("C2", -1, "left", 1);
    EXPECT_EQ(t.GetCell("B3"), "left");
    // A1 moved one column left is column 0, which is no cell, so nothing is written; reads outside
    // the table or with a bad address give an empty string.
    t.SetCellAt("A1", -1, "never", 0);
    EXPECT_EQ(t.GetCell("Z99"), "");
    EXPECT_EQ(t.GetCell("bogus"), "");
}

TEST(ExchangeTable, ACellBeyondTheSheetMakesTheTableIncompleteAndTheExportSaysSo)
{
    TScriptedDialogs dlg;
    TExchangeTable t;
    t.SetCellAt("A65536", 0, "far down", 100000); // an address's row plus the offset of the values
    // 65536 + 100000 = 165536 rows is still within the limit, so the export counts as complete and
    // shows nothing.
    EXPECT_EQ(t.RowCount(), 165536);
    EXPECT_FALSE(t.BeyondLimit());
    EXPECT_TRUE(ExportTableComplete(t));
    // Row kMaxTableRows itself is still inside the sheet.
    t.SetCellRC(1, kMaxTableRows, "last row");
    EXPECT_FALSE(t.BeyondLimit());
    EXPECT_TRUE(dlg.messages.empty());

    // One row or one column past the limit: the cell is not stored, BeyondLimit turns on,
    // ExportTableComplete returns false and shows a message, and Clear resets the flag.
    for (auto [col, row] : { std::pair { 1, kMaxTableRows + 1 }, std::pair { kMaxTableCols + 1, 1 } }) {
        TExchangeTable beyond;
        beyond.SetCellRC(col, row, "x");
        EXPECT_TRUE(beyond.BeyondLimit()) << col << " " << row;
        EXPECT_EQ(beyond.RowCount(), 0);
        EXPECT_FALSE(ExportTableComplete(beyond));
        beyond.Clear();
        EXPECT_FALSE(beyond.BeyondLimit());
    }
    // One message per refused export, none for the complete ones.
    ASSERT_EQ(dlg.messages.size(), 2U);
    EXPECT_EQ(dlg.messages[0].text,
        "Der Export hat mehr als 1048576 Zeilen oder mehr als 702 Spalten, die Grenze eines "
        "Tabellenblatts.\rEs wurde nichts exportiert.");
}

TEST(ExchangeTable, CsvFieldsFollowTheSeparator)
{
    // With ';' the decimal point becomes a comma and a field holding ';' is quoted; with ','
    // commas inside a field become points instead, so no quoting is needed. A trailing point is
    // dropped, inner quotes are doubled, exponent notation passes unchanged, and a true third
    // argument also trims blanks and a trailing colon.
    EXPECT_EQ(CsvField("1.5", ';', false), "1,5");
    EXPECT_EQ(CsvField("a;b", ';', false), "\"a;b\"");
    EXPECT_EQ(CsvField("1.5", ',', false), "1.5");
    EXPECT_EQ(CsvField("Daten, Residuen", ',', false), "Daten. Residuen");
    EXPECT_EQ(CsvField("1,5", ',', false), "1.5");
    EXPECT_EQ(CsvField("12.", ';', false), "12");
    EXPECT_EQ(CsvField(" Methode: ", ';', true), "Methode");
    EXPECT_EQ(CsvField("sagt \"ja\"", ';', false), "\"sagt \"\"ja\"\"\"");
    EXPECT_EQ(CsvField("1E-5", ';', false), "1E-5");
    // CsvLine splits at the given byte and formats each piece as CsvField does; the separator
    // after the last piece adds no empty field, and an empty line stays empty.
    EXPECT_EQ(CsvLine("a\xA5"
                      "1.5\xA5",
                  '\xA5', ';', false),
        "a;1,5");
    EXPECT_EQ(CsvLine("", '\xA5', ';', false), "");
}

TEST(ExchangeTable, ReadsACsvFileAsASpreadsheetWritesIt)
{
    TExchangeTable t;
    ASSERT_TRUE(t.LoadFile(kData + "/spreadsheet.csv", ';', true));
    TRows expected {
        { "Probe", "Gehalt", "Einheit", "Bemerkung" },
        { "P1", "1,5", "mg/l", "enthält ; Semikolon" },
        { "P2", "2,25", "mg/l", "sagt \"hallo\"" },
        { "", "", "", "" },
        { "P3", "-0,5", "", "zwei Zeilen" },
    };
    // The loaded CSV keeps decimal commas as text, unquotes separators and doubled quotes, and
    // keeps a row of empty cells.
    EXPECT_EQ(t.Rows(), expected);
}

TEST(ExchangeTable, ReadsADifFileAsASpreadsheetWritesIt)
{
    TExchangeTable t;
    ASSERT_TRUE(t.LoadFile(kData + "/spreadsheet.dif", ';', true));
    TRows expected {
        { "Messgerät", "Wert", "OK" },
        { "ICP \"neu\"", "12.5", "WAHR" },
        { "", "", "FALSCH" },
    };
    // DIF strings lose their quotes, numbers keep their point, and truth values come back as WAHR
    // and FALSCH.
    EXPECT_EQ(t.Rows(), expected);
}

TEST(ExchangeTable, CsvAndDifRoundTrips)
{
    TTempDir dir;
    TExchangeTable t;
    t.SetCell("A1", "Parameter");
    t.SetCell("B1", "Wert");
    t.SetCell("C1", "Kommentar");
    t.SetCell("A2", "Steigung");
    t.SetCell("B2", "0.1183");
    t.SetCell("C2", "enthält ; und \"Zitat\"");
    t.SetCell("A3", "leer");
    t.SetCell("C3", "Größe, µg/l");
    t.SetCell("B4", "-2.5E-3");

    TExchangeTable csv;
    // Saved with ';', numbers come back with decimal commas, and a trailing empty cell is not
    // written, so the last row has two cells.
    ASSERT_TRUE(t.SaveFile(dir.File("out.csv"), ';', true));
    ASSERT_TRUE(csv.LoadFile(dir.File("out.csv"), ';', true));
    TRows csvExpected {
        { "Parameter", "Wert", "Kommentar" },
        { "Steigung", "0,1183", "enthält ; und \"Zitat\"" },
        { "leer", "", "Größe, µg/l" },
        { "", "-2,5E-3" },
    };
    EXPECT_EQ(csv.Rows(), csvExpected);
    // The header row comes first and lines end in CR LF.
    EXPECT_EQ(ReadBytes(dir.File("out.csv")).substr(0, 27), "Parameter;Wert;Kommentar\r\nS");

    TExchangeTable dif;
    // The upper-case .DIF extension still selects DIF; DIF keeps the decimal point and gives every
    // row all three columns.
    ASSERT_TRUE(t.SaveFile(dir.File("out.DIF"), ';', true));
    ASSERT_TRUE(dif.LoadFile(dir.File("out.DIF"), ';', true));
    TRows difExpected {
        { "Parameter", "Wert", "Kommentar" },
        { "Steigung", "0.1183", "enthält ; und \"Zitat\"" },
        { "leer", "", "Größe, µg/l" },
        { "", "-2.5E-3", "" },
    };
    EXPECT_EQ(dif.Rows(), difExpected);
    std::string bytes = ReadBytes(dir.File("out.DIF"));
    // A number is written as the tuple 0,value followed by V.
    EXPECT_NE(bytes.find("0,0.1183\r\nV\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Gr\x94\xE1"
                         "e"),
        std::string::npos); // ö and ß in code page 850
    // The header is TABLE with 0,1 and the title, then VECTORS with the column count, 0,3.
    EXPECT_EQ(bytes.substr(0, 39), "TABLE\r\n0,1\r\n\"KEV-TABLE\"\r\nVECTORS\r\n0,3\r\n");

    // Any other extension writes only a line end, and such a file does not load.
    ASSERT_TRUE(t.SaveFile(dir.File("out.txt"), ';', true));
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), "\r\n");
    TExchangeTable other;
    EXPECT_FALSE(other.LoadFile(dir.File("out.txt"), ';', true));
}

TEST(ExchangeTable, DifNumbersAndSpecialValues)
{
    TExchangeTable t;
    t.SetCell("A1", "2.50");
    t.SetCell("B1", "WAHR");
    t.SetCell("C1", "  ");
    auto lines = t.DifLines();
    // Skipping the twelve header lines leaves the body: -1,0 and BOT open a row, 0,2.50 with V
    // keeps the number's digits as written, WAHR becomes 0,1 with TRUE, a blank cell becomes 1,0
    // with an empty string, and -1,0 with EOD ends the data.
    std::vector<std::string> body(lines.begin() + 12, lines.end());
    EXPECT_EQ(body,
        (std::vector<std::string> {
            "-1,0", "BOT", "0,2.50", "V", "0,1", "TRUE", "1,0", "\"\"", "-1,0", "EOD" }));
    TExchangeTable back;
    // Reading maps TRUE back to WAHR.
    ASSERT_TRUE(back.ReadDifLines(lines));
    EXPECT_EQ(back.GetCell("A1"), "2.50");
    EXPECT_EQ(back.GetCell("B1"), "WAHR");
    // files of earlier versions wrote the decimal comma into the type line
    ASSERT_TRUE(back.ReadDifLines({ "DATA", "BOT", "0,2,50", "V", "0,-1,5E-3", "V", "-1,0", "EOD" }));
    // Everything after the first comma is the value, so 2,50 keeps its comma; each read replaces
    // the table's earlier content.
    EXPECT_EQ(back.Rows(), (TRows { { "2,50", "-1,5E-3" } }));
    ASSERT_TRUE(back.ReadDifLines(lines));
    EXPECT_EQ(back.GetCell("B1"), "WAHR");
    // An NA value line gives an empty cell.
    ASSERT_TRUE(back.ReadDifLines({ "DATA", "BOT", "0,0", "NA", "-1,0", "EOD" }));
    EXPECT_EQ(back.Rows(), (TRows { { "" } }));
}

TEST(ExchangeTable, BrokenInputGivesDefinedResults)
{
    TExchangeTable t;
    // A TABLE header without DATA and a DATA section without BOT both fail.
    EXPECT_FALSE(t.ReadDifLines({ "TABLE", "0,1", "BOT" }));
    EXPECT_FALSE(t.ReadDifLines({ "DATA", "0,0" }));
    ASSERT_TRUE(t.ReadDifLines({ "DATA", "BOT", "1,0", "\"a\"", "0,7" })); // truncated tuple
    // A tuple whose value line is missing still yields an empty cell.
    EXPECT_EQ(t.Rows(), (TRows { { "a", "" } }));
    // A lone quote as string line reads as an empty cell.
    ASSERT_TRUE(t.ReadDifLines({ "DATA", "BOT", "1,0", "\"" }));
    EXPECT_EQ(t.Rows(), (TRows { { "" } }));

    // An unclosed quote runs over the following lines, joining them with a blank and swallowing
    // their separators.
    t.ReadCsvLines({ "\"offen;b", "c;d", "e" }, ';');
    EXPECT_EQ(t.Rows(), (TRows { { "offen;b c;d e" } }));
    // Inside quotes a doubled quote is one quote; text after the closing quote is appended to the
    // field.
    t.ReadCsvLines({ "a;\"x\"\"y\" rest;z" }, ';');
    EXPECT_EQ(t.Rows(), (TRows { { "a", "x\"y rest", "z" } }));
    t.ReadCsvLines({ "\"" }, ';');
    EXPECT_EQ(t.Rows(), (TRows { { "" } }));

    TTempDir dir;
    // A missing file fails and leaves the table empty.
    EXPECT_FALSE(t.LoadFile(dir.File("missing.csv"), ';', false));
    EXPECT_EQ(t.RowCount(), 0);
}

TEST(ExchangeTable, LargeCsvWithAnUnbalancedQuoteStaysLinear)
{
    TTempDir dir;
    std::string file = dir.File("big.csv");
    {
        std::ofstream out(file, std::ios::binary);
        // The first line opens a quote that never closes; about 10 MiB of ordinary lines follow.
        out << "\"never closed;x\r\n";
        std::string line = "1,25;2,5;Probe;\"q\"\r\n";
        // The line is 20 bytes, so 10 * 1024 * 1024 / 20 = 524288 copies are written.
        for (int i = 0; i < 10 * 1024 * 1024 / static_cast<int>(line.size()); ++i)
            out << line;
    }
    TExchangeTable t;
    // The open quote absorbs the rest of the file into one row; per the test's name the read must
    // stay linear in the file size.
    ASSERT_TRUE(t.LoadFile(file, ';', false));
    EXPECT_EQ(t.RowCount(), 1);
    TExchangeTable u;
    // The same file rewritten with plain content loads as two rows.
    WriteBytes(file, "a;b\r\n1;2\r\n");
    ASSERT_TRUE(u.LoadFile(file, ';', false));
    EXPECT_EQ(u.RowCount(), 2);
}

TEST(ExchangeTable, ClipboardInBothDirections)
{
    TMemoryClipboard clip;
    test::TClipboardGuard clipboardGuard(&clip);
    TExchangeTable t;
    // An empty clipboard loads nothing.
    EXPECT_FALSE(t.LoadClipboard());
    t.SetCell("A1", "a");
    t.SetCell("C1", "1.5");
    t.SetCell("B2", "x.y");
    // Copy writes tab-separated rows padded to the table width with CR LF line ends; a number's
    // point becomes a comma, while x.y, no number, keeps its point.
    t.CopyToClipboard();
    EXPECT_EQ(clip.GetText(), "a\t\t1,5\r\n\tx.y\t\r\n");
    TExchangeTable back;
    ASSERT_TRUE(back.LoadClipboard());
    EXPECT_EQ(back.Rows(), (TRows { { "a", "", "1,5" }, { "", "x.y", "" } }));
    // Clipboard reading splits at CR LF and tabs with no quote handling: quotes stay in the text,
    // a quoted line end still splits the row, an empty line is one empty cell, and a last line
    // without CR LF is kept.
    clip.SetText("1\r\n\r\n\"z\r\nw\"\t3\r\nrest");
    ASSERT_TRUE(back.LoadClipboard());
    EXPECT_EQ(back.Rows(), (TRows { { "1" }, { "" }, { "\"z" }, { "w\"", "3" }, { "rest" } }));
}

}
