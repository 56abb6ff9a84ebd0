/*
 * Tests for the section file: which header shapes it recognises, section and line operations that
 * ignore bad indices, number rows with defaults, cell lines and grids, and saving and loading
 * through the line scrambler. Each test builds a TSectionFile in memory, or writes scrambled bytes
 * itself with StoredFile, and reads the result back through the same calls the program uses. File
 * tests run in a TTempDir and collect messages in TScriptedDialogs instead of showing them. The
 * last tests fork child processes to show that exclusive loads of one file wait for each other,
 * and that a directory path is reported without leaving a lock file behind.
 */
#include "base/file_names.h"
#include "base/line_scramble.h"
#include "base/section_file.h"
#include "base/string_grid.h"
#include "platform/scripted_dialogs.h"
#include "procedures/procedure_kind.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace zam {

using test::ReadBytes;
using test::TTempDir;
using test::WriteBytes;

namespace {
    // A file as the scrambler would store these plain lines.
    std::string StoredFile(const std::vector<std::string>& lines)
    {
        // Each line is scrambled with its zero-based position as the second argument, so the same
        // text is stored differently at each place: the first line gets 0, the second 1.
        std::string bytes;
        int n = 0;
        for (std::string l : lines) {
            ScrambleLine(l, n++);
            // The CR LF goes on after scrambling, which matches the line ends the save test finds
            // in bytes written by SaveFile.
            bytes += l + "\r\n";
        }
        return bytes;
    }
}

// The refused cases show that the check is case sensitive and allows no spaces outside the
// brackets, and that "[TEST-A]" passes where "[TEST-1]" does not.
TEST(SectionHeader, RecognisesOnlyTheSpecifiedShapes)
{
    for (const char* yes :
        { "[HEAD]", "[DATA]", "[RESNUM]", "[OUTLIERS]", "[TEST-A]", "[DATA_TEST-B]", "[PROTOCOL]" })
        EXPECT_TRUE(IsSectionHeader(yes)) << yes;
    for (const char* no :
        { "[TEST-1]", "[Data]", "[ABC]", "[ABCDE]", " [HEAD]", "[HEAD] ", "[]", "[", "HEAD" })
        EXPECT_FALSE(IsSectionHeader(no)) << no;
}

TEST(SectionFile, OperationsIgnoreInvalidIndices)
{
    TSectionFile s;
    // Section indices start at 1, and index 0 means not found or not added. FindSection matches
    // "[head]" to "[HEAD]", so lookup ignores case.
    EXPECT_EQ(s.AddSection("[HEAD]").index, 1);
    EXPECT_EQ(s.FindSection("[head]").index, 1);
    EXPECT_EQ(s.FindSection("[DATA]").index, 0);
    s.SetLine(1, 3, "x");
    EXPECT_EQ(s.LineCount(1), 4);
    // A read from a line or section that does not exist returns an empty string and does not fail.
    EXPECT_EQ(s.GetLine(1, 0), "");
    EXPECT_EQ(s.GetLine(1, 9), "");
    EXPECT_EQ(s.GetLine(5, 0), "");
    s.SetLine(7, 0, "ignored");
    s.AddLine(0, "ignored");
    s.DeleteLine(1, 99);
    s.DeleteSection(9);
    // PadSection(1, 6) leaves seven lines, so the section then reaches line index 6. CutSection(1,
    // 2) then keeps only two.
    s.PadSection(1, 6);
    EXPECT_EQ(s.LineCount(1), 7);
    s.CutSection(1, 2);
    EXPECT_EQ(s.LineCount(1), 2);
    // GetInteger on an empty line gives 0.
    EXPECT_EQ(s.GetInteger(1, 1), 0);
    // With [HEAD] already present, only 29 of the 40 sections fit, which gives the cap of 30.
    // After that, AddSection returns index 0.
    for (int i = 0; i < 40; ++i)
        s.AddSection("[SECTION-" + std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i) + "]");
    EXPECT_EQ(s.SectionCount(), 30);
    EXPECT_EQ(s.AddSection("[ANOTHER]").index, 0);
    // Deleting the first section frees a slot, so the count drops to 29.
    s.DeleteSection(1);
    EXPECT_EQ(s.SectionCount(), 29);
}

TEST(SectionFile, NumberRowSubstitutesDefaults)
{
    TSectionFile s;
    int i = s.AddSection("[DATA]").index;
    s.AddLine(i, "1,5^^x");
    // With "1,5^^x", the comma is read as a decimal point (1.5, status 1). The empty field takes
    // the default -1 with status -1, and the unreadable "x" takes the default with status -2. The
    // fourth field, past the end of the line, is filled with the default and status -1.
    auto row = s.GetNumberRow(i, 0, -1, 4);
    ASSERT_EQ(row.size(), 4U);
    EXPECT_DOUBLE_EQ(row[0].value, 1.5);
    EXPECT_EQ(row[0].status, 1);
    EXPECT_DOUBLE_EQ(row[1].value, -1);
    EXPECT_EQ(row[1].status, -1);
    EXPECT_DOUBLE_EQ(row[2].value, -1);
    EXPECT_EQ(row[2].status, -2);
    EXPECT_DOUBLE_EQ(row[3].value, -1);
    EXPECT_EQ(row[3].status, -1);
    // 100 carets make 101 fields, but the row is capped at 32 entries.
    s.AddLine(i, std::string(100, '^'));
    EXPECT_EQ(s.GetNumberRow(i, 1, 0, 0).size(), 32U);
}

TEST(SectionFile, CellLinesAndGrids)
{
    // Row and column are each padded to three places and separated by one space before the text.
    EXPECT_EQ(CellLine(1, 2, "0.5"), "  1  2 0.5");
    TSectionFile s;
    int i = s.AddSection("[DATA]").index;
    // AddCell trims the text. GetCellNumber then reads "3,5" as 3.5.
    s.AddCell(i, 12, " 3,5 ", 1);
    TCellNumber c = s.GetCellNumber(i, 0);
    EXPECT_EQ(c.cell.row, 12);
    EXPECT_EQ(c.cell.col, 1);
    EXPECT_EQ(c.cell.text, "3,5");
    EXPECT_DOUBLE_EQ(c.number.value, 3.5);
    // A row field that is not a number gives row -1, but the column is still read.
    s.AddLine(i, "  x  2 text");
    EXPECT_EQ(s.GetCell(i, 1).row, -1);
    EXPECT_EQ(s.GetCell(i, 1).col, 2);
    // A line that holds only a row gives column -1 and empty text.
    s.AddLine(i, "  1");
    EXPECT_EQ(s.GetCell(i, 2).col, -1);
    EXPECT_EQ(s.GetCell(i, 2).text, "");
    // a row of four places and more is written wider than three places and
    // read back whole, never cut to its first three digits
    struct TWide {
        const char* line;
        int row, col;
        const char* text;
    };
    // Each entry is a stored line with the row, column and text expected from it. A row past the
    // int range is clamped to 2147483647.
    const TWide wide[] = {
        { "1000  2 74.5", 1000, 2, "74.5" },
        { "1000000000  3 x", 1000000000, 3, "x" },
        { "99999999999999  1 y", 2147483647, 1, "y" },
        { "1234", 1234, -1, "" },
        { "999  7 z", 999, 7, "z" },
    };
    for (const TWide& w : wide) {
        TSectionFile one;
        int d = one.AddSection("[DATA]").index;
        one.AddLine(d, w.line);
        TCellLine cell = one.GetCell(d, 0);
        EXPECT_EQ(cell.row, w.row) << w.line;
        EXPECT_EQ(cell.col, w.col) << w.line;
        EXPECT_EQ(cell.text, w.text) << w.line;
    }
    EXPECT_EQ(CellLine(1000, 2, "74.5"), "1000  2 74.5");

    TStringGrid g(3, 4); // one fixed column and row
    // SetCell takes the column first and then the row: column 2, row 3 becomes "  3  2 7".
    g.SetCell(0, 1, "1");
    g.SetCell(1, 1, " 0.5 ");
    g.SetCell(2, 3, "7");
    g.SetCell(2, 2, "   ");
    // GridToSection skips the fixed column, trims " 0.5 " and drops the all-blank cell.
    s.GridToSection(g, "[DATA]");
    EXPECT_EQ(s.Lines(i), (std::vector<std::string> { "  1  1 0.5", "  3  2 7" }));
    // These four lines lie in the fixed row, in the fixed column, below the last grid row and
    // right of the last grid column. SectionToGrid leaves all of them out.
    s.AddLine(i, "  0  1 fixed row");
    s.AddLine(i, "  1  0 fixed col");
    s.AddLine(i, "  4  1 below");
    s.AddLine(i, "  1  3 right");
    TStringGrid h(3, 4);
    h.SetCell(0, 1, "label");
    h.SetCell(2, 2, "old");
    s.SectionToGrid(h, "[DATA]");
    EXPECT_EQ(h.Cell(1, 1), "0.5");
    EXPECT_EQ(h.Cell(2, 3), "7");
    // A grid cell with no line in the section is emptied, while the fixed cell "label" keeps its
    // text.
    EXPECT_EQ(h.Cell(2, 2), "");
    EXPECT_EQ(h.Cell(0, 1), "label");
    EXPECT_EQ(h.Cell(1, 0), "");
}

TEST(SectionFile, SaveAndLoadRoundTripWithCleaning)
{
    TTempDir dir;
    std::string file = dir.File("probe.klb");
    TSectionFile s;
    // On save and load, the title is trimmed. "|" is removed and a tab becomes a space. A line
    // that starts with "[" but is no header gets a leading space, so it cannot be read back as a
    // header. A section with no lines is not stored, and characters above ASCII come back
    // unchanged.
    s.SetTitle("  Kalibrierung Blei  ");
    int head = s.AddSection("[HEAD]").index;
    s.AddLine(head, "03");
    s.AddLine(head, "Blei|ICP\tMS");
    s.AddLine(head, "[not a header");
    s.AddLine(head, "");
    s.AddLine(head, "Maß µg/l €");
    s.AddSection("[EMPTYSECTION]");
    int data = s.AddSection("[DATA]").index;
    s.AddCell(data, 1, "0.5", 1);
    ASSERT_TRUE(s.SaveFile(file, kOpenExclusive));

    TSectionFile r;
    ASSERT_TRUE(r.LoadFile(file, kOpenExclusive));
    EXPECT_EQ(r.Title(), "Kalibrierung Blei");
    ASSERT_EQ(r.SectionCount(), 2);
    EXPECT_EQ(r.SectionName(1), "[HEAD]");
    EXPECT_EQ(
        r.Lines(1), (std::vector<std::string> { "03", "BleiICP MS", " [not a header", "", "Maß µg/l €" }));
    EXPECT_EQ(r.FindSection("[EMPTYSECTION]").index, 0);
    EXPECT_EQ(r.GetLine(2, 0), "  1  1 0.5");

    // stored bytes are scrambled, never below 32 except the line ends
    std::string bytes = ReadBytes(file);
    EXPECT_EQ(bytes.find("Blei"), std::string::npos);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        auto b = static_cast<unsigned char>(bytes[k]);
        if (b == '\r') {
            // Every CR in the stored bytes is followed by an LF.
            EXPECT_EQ(bytes[k + 1], '\n');
        } else if (b != '\n') {
            EXPECT_GE(b, 32);
        }
    }
    // saving what was loaded gives the same bytes
    std::string again = dir.File("again.klb");
    // Loading and saving again yields identical bytes, so the cleaning changes nothing the second
    // time.
    ASSERT_TRUE(r.SaveFile(again, kOpenExclusive));
    EXPECT_EQ(ReadBytes(again), bytes);
}

TEST(SectionFile, TitleStartingWithBracketStaysATitle)
{
    TTempDir dir;
    std::string file = dir.File("t.klb");
    TSectionFile s;
    // The title is read back as the title even though it starts with a bracket, and the two
    // sections are still counted.
    s.SetTitle("[RESULTS]");
    s.AddLine(s.AddSection("[HEAD]").index, "03");
    s.AddLine(s.AddSection("[DATA]").index, "x");
    ASSERT_TRUE(s.SaveFile(file, kOpenShared));
    TSectionFile r;
    ASSERT_TRUE(r.LoadFile(file, kOpenShared));
    EXPECT_EQ(r.Title(), "[RESULTS]");
    EXPECT_EQ(r.SectionCount(), 2);
}

TEST(SectionFile, LoadingTakesOnlyTheLastTitleLineAndThirtySections)
{
    TTempDir dir;
    std::string file = dir.File("many.dat");
    std::vector<std::string> lines { "first title", "  second title  " };
    for (int i = 0; i < 35; ++i) {
        lines.push_back("[SECTION-" + std::string(1, static_cast<char>('A' + i % 26))
            + std::string(1, static_cast<char>('A' + i / 26)) + "]");
        lines.push_back("line " + std::to_string(i));
    }
    WriteBytes(file, StoredFile(lines));
    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(file, kOpenShared));
    EXPECT_EQ(s.Title(), "second title");
    EXPECT_EQ(s.SectionCount(), 30);
    EXPECT_EQ(s.GetLine(30, 0), "line 29");
}

TEST(SectionFile, LineEndsAndCtrlZ)
{
    TTempDir dir;
    std::string file = dir.File("ends.klb");
    std::string a = "[HEAD]";
    std::string b = "lf only";
    std::string c = "last";
    ScrambleLine(a, 0);
    ScrambleLine(b, 1);
    ScrambleLine(c, 2);
    // The lines end in CR LF, a lone LF and Ctrl-Z. Each of them ends a line, and the Ctrl-Z is
    // not kept in the text.
    WriteBytes(file, a + "\r\n" + b + "\n" + c + "\x1A");
    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(file, kOpenShared));
    EXPECT_EQ(s.Lines(1), (std::vector<std::string> { "lf only", "last" }));
}

TEST(SectionFile, IdentificationRefusesFilesWithOneSection)
{
    TTempDir dir;
    TScriptedDialogs dlg;
    std::string file = dir.File("only.klb");
    WriteBytes(file, StoredFile({ "[HEAD]" }));
    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(file, kOpenExclusive));
    EXPECT_EQ(s.SectionCount(), 1);
    // A file with only [HEAD] loads, but IsZamDataFile refuses it with exactly one error message.
    EXPECT_FALSE(IsZamDataFile(s, file));
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].kind, kMsgError);
    EXPECT_EQ(dlg.messages[0].text, "Datei " + file + " ist keine ZAM-Datei!");
}

TEST(SectionFile, ExclusiveReadersOfOneFileWaitForEachOther)
{
    TTempDir dir;
    std::string file = dir.File("geteilt.klb");
    WriteBytes(file, StoredFile({ "Titel", "[HEAD]", "03", "[DATA]", "  1  1 0.5" }));
    constexpr int kReaders = 3;
    pid_t pids[kReaders];
    for (pid_t& pid : pids) {
        pid = ::fork();
        if (pid == 0) {
            TScriptedDialogs dlg;
            bool ok = true;
            // Each child loads the file 300 times exclusively. It stops with exit code 1 as soon
            // as a load fails, the section count differs or any message appears.
            for (int i = 0; i < 300 && ok; ++i) {
                TSectionFile s;
                ok = s.LoadFile(file, kOpenExclusive) && s.SectionCount() == 2 && dlg.messages.empty();
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t pid : pids) {
        int status = -1;
        ::waitpid(pid, &status, 0);
        // A child that was killed or that exits with a nonzero code fails the test.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

TEST(SectionFile, ADirectoryWhereAFileIsExpectedIsNamedAsSuch)
{
    TTempDir dir;
    std::string folder = dir.File("ordner.klb");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    // Every open mode fails with the same single message naming a directory, and no lock file is
    // left for the path.
    for (int mode : { kOpenShared, kOpenExclusive, kOpenEdit }) {
        SCOPED_TRACE(mode);
        TScriptedDialogs dlg;
        TSectionFile s;
        EXPECT_FALSE(s.LoadFile(folder, mode));
        ASSERT_EQ(dlg.messages.size(), 1U);
        EXPECT_EQ(dlg.messages[0].text, folder + ": Dies ist ein Verzeichnis, keine Datei!");
        EXPECT_FALSE(FileExists(LockFileName(folder)));
    }
}

}
