/*
 * Tests the print manager, the page-layout functions and the page copies as text or CSV. A
 * recording printer counts documents and sheets, gives out a canvas that keeps every text under
 * fixed glyph metrics, and can be made to refuse BeginDocument. The fixture attaches that printer
 * to a TPrnManager before each test and restores the global settings afterwards, since several
 * tests switch off automatic buffering or CSV copies in the text block. Pages are TTablePage
 * values built as plain lines by TextPage or as grids through TResultPages. Results are read from
 * sheet and text counts, scripted dialog messages and copy lines, and tests that read the clock
 * fix it with SetFixedNow and reset it.
 */
#include "app/base_data.h"
#include "app/settings.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/table_text.h"
#include "output/page_text.h"
#include "output/print_manager.h"
#include "output/result_tables.h"
#include "platform/scripted_dialogs.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

namespace {
    // Counts texts; every character 8 pixels, lines 10 pixels high.
    struct TTextCanvas : TCanvas {
        std::vector<std::string> texts;
        void SetPen(TColour, int, TPenStyle) override { }
        void SetBrush(TColour, TBrushStyle) override { }
        void SetFont(const TFontDesc&, TColour) override { }
        void Line(TPoint2, TPoint2) override { }
        void Rectangle(const TRect&) override { }
        void FillRect(const TRect&) override { }
        void Polygon(const std::vector<TPoint2>&) override { }
        void Ellipse(const TRect&) override { }
        int TextWidth(std::string_view t) override { return static_cast<int>(t.size()) * 8; }
        int TextHeight(std::string_view) override { return 10; }
        void Text(int, int, std::string_view t) override { texts.emplace_back(t); }
        void RotatedText(int, int, int, std::string_view) override { }
        void SetClip(const TRect&) override { }
        void ClearClip() override { }
    };

    // A page of 800 x 1200 pixels: pitch 18, 64 lines a page.
    struct TRecordingPrinter : TPrinterDevice {
        TTextCanvas canvas;
        int documents = 0;
        // BeginDocument counts the first sheet and each NewPage adds one, so a document of one
        // page is one sheet.
        int sheets = 0;
        bool fails = false; // no printer to talk to
        // When fails is set, this returns false without counting anything, and the manager then
        // reports FailureText.
        bool BeginDocument(const std::string&) override
        {
            if (fails)
                return false;
            ++documents;
            ++sheets;
            return true;
        }
        void NewPage() override { ++sheets; }
        void EndDocument() override { }
        int PageWidth() const override { return 800; }
        int PageHeight() const override { return 1200; }
        TCanvas& Canvas() override { return canvas; }
        std::string FailureText() const override { return "Kein Drucker eingerichtet."; }
    };

    // The title goes both into the head and into the left titles, and tests count it to find
    // printed pages. Each page gets its lines "Zeile 0", "Zeile 1" and so on.
    TTablePage TextPage(int lines, const std::string& title = "Seite")
    {
        TTablePage p;
        p.head.Kind = 'A';
        p.head.TitleCount = 1;
        p.head.LeftTitle[0] = title;
        p.leftTitles = { title };
        p.rightTitles = { "rechts" };
        for (int i = 0; i < lines; ++i)
            p.lines.push_back("Zeile " + std::to_string(i));
        return p;
    }

    // The settings are copied when the fixture is built and written back in TearDown, so
    // text-block changes never reach later tests.
    struct PrintManagerTest : ::testing::Test {
        TRecordingPrinter printer;
        TPrnManager manager;
        TSysP saved = Settings();
        void SetUp() override { manager.SetDevice(&printer); }
        void TearDown() override { Settings() = saved; }
    };
}

TEST(PrintLayout, MetricsAndRunCode)
{
    // Trace: top is one pitch (18) and bottom is 1200 - 36 = 1164, which gives (1164 - 18) / 18 =
    // 63 whole lines.
    TPageMetrics m = PageMetrics(800, 1200, 64, 10, false);
    EXPECT_EQ(m.pitch, 18);
    EXPECT_EQ(m.halfLine, 14);
    EXPECT_EQ(m.left, 50);
    EXPECT_EQ(m.right, 784);
    EXPECT_EQ(m.top, 18);
    EXPECT_EQ(m.bottom, 1164);
    EXPECT_EQ(m.linesPerPage, 63);
    EXPECT_EQ(PageMetrics(800, 1200, 64, 36, true).pitch, 46); // 45 - 36 is odd: one more
    // With the last flag set, top moves from one pitch to 36.
    EXPECT_EQ(PageMetrics(800, 1200, 64, 10, true).top, 36);
    EXPECT_EQ(RunCode(0, 1, 0), "01O");
}

TEST_F(PrintManagerTest, BufferFlushRules)
{
    // Each three-line page takes 5 lines with its title lines, so all five buffered pages fit one
    // sheet of 63 lines.
    for (int i = 0; i < 4; ++i)
        manager.PrintPage(TextPage(3), true);
    EXPECT_EQ(manager.BufferedJobs(), 4);
    EXPECT_EQ(printer.documents, 0);
    manager.PrintPage(TextPage(3), true); // the fifth fills the buffer
    EXPECT_TRUE(manager.BufferEmpty());
    EXPECT_EQ(printer.documents, 1);
    EXPECT_EQ(printer.sheets, 1);

    TScriptedDialogs dlg;
    // The dialogs are scripted from this point on, so only the empty-buffer message and its beep
    // are recorded.
    manager.FormFeed();
    EXPECT_EQ(dlg.messages.back().text, "Druckerpuffer ist leer!");
    EXPECT_EQ(dlg.beeps, 1);

    // With automatic buffering off, every page is printed as its own document at once.
    TTextBlock t = Settings().GetTextBlock();
    t[textblock::kBufferAutomatic] = 0;
    Settings().SetTextBlock(t);
    manager.PrintPage(TextPage(3), true);
    EXPECT_TRUE(manager.BufferEmpty()); // printed at once
    EXPECT_EQ(printer.documents, 2);
}

TEST_F(PrintManagerTest, PagesThatDoNotFitWaitForTheFormFeed)
{
    manager.PrintPage(TextPage(40), true); // 42 lines: below 50 (the first guess of a page)
    EXPECT_EQ(manager.BufferedJobs(), 1);
    manager.PrintPage(TextPage(40), true); // together more than a page: printing starts
    EXPECT_EQ(printer.documents, 1);
    EXPECT_EQ(printer.sheets, 1);
    EXPECT_EQ(manager.BufferedJobs(), 1); // the second does not fit and is kept
    // The kept page is printed onto one more sheet, and the buffer is emptied.
    manager.FormFeed();
    EXPECT_EQ(printer.sheets, 2);
    EXPECT_TRUE(manager.BufferEmpty());
}

TEST_F(PrintManagerTest, LongTextPageBreaksWithHeaderAndTitles)
{
    TTextBlock t = Settings().GetTextBlock();
    t[textblock::kBufferAutomatic] = 0;
    Settings().SetTextBlock(t);
    // 150 lines do not fit the 63 lines of a sheet twice over, so three sheets are printed, each
    // starting with the title.
    manager.PrintPage(TextPage(150, "Lange Seite"), true);
    EXPECT_EQ(printer.sheets, 3);
    int titles = 0;
    for (const auto& s : printer.canvas.texts)
        titles += s == "Lange Seite" ? 1 : 0;
    EXPECT_EQ(titles, 3); // the title block on every sheet
    EXPECT_EQ(manager.PagesPrinted(), 3);
}

TEST_F(PrintManagerTest, WideGridPrintsInStripsOrFitted)
{
    TTextBlock t = Settings().GetTextBlock();
    t[textblock::kBufferAutomatic] = 0;
    Settings().SetTextBlock(t);
    TResultPages m;
    TTabHead h;
    h.Kind = 'B';
    h.RowCount = 3;
    h.ColCount = 12;
    h.FixedRows = 1;
    h.FixedCols = 1;
    for (auto& w : h.ColWidths)
        w = 10;
    m.StartTable(1, h);
    for (int c = 1; c <= 12; ++c) {
        m.PutCell(1, c, "K" + std::to_string(c));
        m.PutCell(3, c, std::to_string(c));
    }
    // Twelve columns of width 10 with one fixed column do not fit one strip, so column K1 is
    // repeated at the head of the second strip.
    manager.PrintPage(BuildTablePage(*m.Table(1)), true);
    int k1 = 0;
    for (const auto& s : printer.canvas.texts)
        k1 += s == "K1" ? 1 : 0;
    EXPECT_EQ(k1, 2); // two strips, each with the heading column
    h.FitWidth = '1';
    // The table head is replaced, so the second print uses the fitted width and puts all columns
    // in one strip.
    m.SetTableHead(h);
    printer.canvas.texts.clear();
    manager.PrintPage(BuildTablePage(*m.Table(1)), true);
    k1 = 0;
    for (const auto& s : printer.canvas.texts)
        k1 += s == "K1" ? 1 : 0;
    EXPECT_EQ(k1, 1);
}

TEST_F(PrintManagerTest, SignatureLinesUnderMarkedPages)
{
    // The guard restores the base data, whose sign record the test changes.
    test::TBaseDataGuard baseGuard;
    BaseData().signRecord.lineCount = 2;
    BaseData().signRecord.rightAligned = true;
    BaseData().signRecord.lines = { "Geprüft:", "Datum: 9.12.2026" };
    TTextBlock t = Settings().GetTextBlock();
    t[textblock::kBufferAutomatic] = 0;
    Settings().SetTextBlock(t);
    TTablePage p = TextPage(2);
    // Only pages with SignLines set get the sign lines, so the last text is the last sign line
    // here and a plain line on the next page.
    p.head.SignLines = 1;
    manager.PrintPage(p, true);
    EXPECT_EQ(printer.canvas.texts.back(), "Datum: 9.12.2026");
    printer.canvas.texts.clear();
    manager.PrintPage(TextPage(2), true);
    EXPECT_EQ(printer.canvas.texts.back(), "Zeile 1");
}

TEST_F(PrintManagerTest, PageCopiesAsTextOrCsv)
{
    SetFixedNow(9, 12, 2026, 16, 51);
    TTablePage p = TextPage(0, "Kalibrierfunktion");
    p.info = { Cell("Methode ¬: ÷", 18, TAlign::Right, 0) + Cell("DIN 38402", 40, TAlign::Left, 0) };
    p.lines = { Cell("Steigung (b): ", 27, TAlign::Right, 0) + "\xF7"
            + Cell("0.11834\xF7\xAC [cps]", 27, TAlign::Left, 0),
        "|" };
    // The CSV copy puts date and time into the last fields of the first row. With ';' as separator
    // the number 0.11834 is written with a decimal comma.
    auto csv = manager.CopyLines(p, true, ';');
    EXPECT_EQ(csv[0], ";;;09.12.2026;16:51");
    EXPECT_EQ(csv[1], "Kalibrierfunktion;;;rechts");
    EXPECT_EQ(csv[3], "Methode;DIN 38402");
    EXPECT_EQ(csv[5], "Steigung (b);0,11834;[cps]");
    auto text = manager.CopyLines(p, false, ';');
    // The header rule is 56 + 21 = 77 characters, with the fixed date and time near its right end.
    EXPECT_EQ(text[0], std::string(56, '-') + "-- 09.12.2026 16:51 -");
    EXPECT_EQ(text[0].size(), 77U);
    EXPECT_EQ(text[1].size(), 77U);
    EXPECT_EQ(text[2], std::string(77, '-'));
    EXPECT_EQ(text[3], "        Methode : DIN 38402");
    EXPECT_EQ(text[6], std::string(77, '-')); // a rule is at most 77 wide
    SetFixedNow(0, 0, 0, 0, 0);
}

TEST_F(PrintManagerTest, CsvCopiesWriteOneFieldPerCellWithTheDecimalSeparator)
{
    // an information line of a chart page: cells side by side, no field breaks
    std::string line = Cell("Methode ¬: ÷", 18, TAlign::Right, 0)
        + Cell("Blei (ICP-OES)", 37, TAlign::Left, 0)
        + Cell("Anz. Außer-Kontroll-Situationen: 1", 40, TAlign::Left, 0);
    std::string limits
        = Cell("Ausschl.-Gr.: ÷2.5", 23, TAlign::Left, 0) + Cell("Mittelwert: ÷2.0115", 20, TAlign::Left, 0);
    struct TCase {
        char separator;
        std::string first, second; // by hand: one field a cell, numbers with the decimal comma after ';'
    };
    const TCase cases[] = {
        { ';', "Methode;Blei (ICP-OES);Anz. Außer-Kontroll-Situationen: 1",
            "Ausschl.-Gr.;2,5;Mittelwert;2,0115" },
        { ',', "Methode,Blei (ICP-OES),Anz. Außer-Kontroll-Situationen: 1",
            "Ausschl.-Gr.,2.5,Mittelwert,2.0115" },
    };
    for (const TCase& k : cases) {
        TTablePage p = TextPage(0, "Mittelwertkarte");
        p.info = { line };
        p.lines = { limits };
        // With ',' as separator the decimal point is kept, so number fields never contain the
        // separator.
        auto csv = manager.CopyLines(p, true, k.separator);
        ASSERT_GE(csv.size(), 6U);
        EXPECT_EQ(csv[3], k.first);
        EXPECT_EQ(csv[5], k.second);
    }
}

TEST_F(PrintManagerTest, APrintThatCannotStartSaysWhyAndKeepsEveryPage)
{
    TScriptedDialogs dlg;
    printer.fails = true;
    const std::string cannot = "Drucken nicht möglich!\r\n\r\nKein Drucker eingerichtet.\r\n\r\n"
                               "Die Seiten bleiben im Druckerpuffer; nach \"Option > Druckereinrichtung\" "
                               "druckt \"Blattvorschub\" sie aus.";
    // A failing printer does not stop buffering: PrintPage still succeeds, and the status shows
    // the page's place among 5 buffer slots.
    ASSERT_TRUE(manager.PrintPage(TextPage(2), true));
    ASSERT_TRUE(manager.PrintPage(TextPage(2), true));
    EXPECT_TRUE(dlg.messages.empty()); // buffered, nothing to print yet
    EXPECT_EQ(dlg.statuses.back(), "Seite im Druckerpuffer (2 von 5)");
    // The form feed fails with an error made of FailureText and a hint, and both pages stay in the
    // buffer.
    EXPECT_FALSE(manager.FormFeed());
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].kind, kMsgError);
    EXPECT_EQ(dlg.messages[0].text, cannot);
    EXPECT_EQ(manager.BufferedJobs(), 2);
    EXPECT_FALSE(manager.busy);
    // the full buffer: its pages stay, a sixth page is refused, not written over the first
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(manager.PrintPage(TextPage(2), true));
    EXPECT_EQ(manager.BufferedJobs(), 5);
    dlg.Clear();
    // The sixth page first tries to print the full buffer, which fails with the same message, and
    // is then refused, so the five pages are kept.
    EXPECT_FALSE(manager.PrintPage(TextPage(2, "Sechste"), true));
    EXPECT_EQ(dlg.Texts(),
        (std::vector<std::string> { cannot, "Druckerpuffer ist voll! Die Seite wurde nicht übernommen." }));
    EXPECT_EQ(manager.BufferedJobs(), 5);
    // once a printer answers, every page is printed
    printer.fails = false;
    // Once the printer works, all five buffered pages print and each shows its title once.
    EXPECT_TRUE(manager.FlushIfAny());
    EXPECT_EQ(manager.BufferedJobs(), 0);
    const auto& texts = printer.canvas.texts;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Seite"), 5); // the title of each page
}

TEST_F(PrintManagerTest, NumberedCopyFilesAndAppending)
{
    test::TTempDir dir;
    manager.SetCopyFile(dir.File("zamcopy"));
    test::WriteBytes(dir.File("zamcopy00.txt"), "x");
    test::WriteBytes(dir.File("zamcopy03.txt"), "x");
    // Thirty names, 00 to 29, are offered, and names of files that already exist are marked "
    // (*)".
    auto names = manager.NumberedCopyNames(".txt");
    ASSERT_EQ(names.size(), 30U);
    EXPECT_EQ(names[0], "zamcopy00.txt  (*)");
    EXPECT_EQ(names[1], "zamcopy01.txt");
    EXPECT_EQ(names[3], "zamcopy03.txt  (*)");
    EXPECT_EQ(names[29], "zamcopy29.txt");

    TScriptedDialogs dlg;
    TTextBlock t = Settings().GetTextBlock();
    t[textblock::kCsvCopies] = 0;
    Settings().SetTextBlock(t);
    // Answers in order: the list index 0, a refusal to overwrite, then index 1.
    dlg.answers = { 0, kResNo, 1 }; // the existing 00 is refused, then 01
    // Passing false writes a copy to the chosen file instead of printing, and CSV copies are off
    // here, so it is a text copy.
    ASSERT_TRUE(manager.PrintPage(TextPage(2), false));
    EXPECT_EQ(manager.CopyFile(), dir.File("zamcopy01.txt"));
    EXPECT_EQ(dlg.requests[0].caption, "Protokolldatei auswählen");
    EXPECT_EQ(dlg.messages[0].text, "zamcopy00.txt : \rDatei existiert schon!\r\n\r\nÜberschreiben?");
    EXPECT_EQ(dlg.requests.size(), 2U); // the list came again after the refusal
    EXPECT_EQ(dlg.statuses.back(), "Kopie gespeichert: " + dir.File("zamcopy01.txt"));
    // The file chosen before is kept, so the second copy is appended without asking again.
    ASSERT_TRUE(manager.PrintPage(TextPage(2), false)); // appended to the same file, no question
    EXPECT_EQ(dlg.requests.size(), 2U);
    std::string bytes = test::ReadBytes(dir.File("zamcopy01.txt"));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2 * 7); // header, title, rule, 2 lines, 2 empty
}

namespace {
    // A grid page with a heading row "K1".."Kn" and a body row of numbers.
    TTablePage GridPage(const std::vector<int>& widths, int fixedCols, bool fit)
    {
        TResultPages m;
        TTabHead h;
        h.Kind = 'B';
        h.RowCount = 3;
        h.ColCount = static_cast<int>(widths.size());
        h.FixedRows = 1;
        h.FixedCols = fixedCols;
        // FitWidth is the character '1' or '0', and row 2 stays empty between the heading row and
        // the body row.
        h.FitWidth = fit ? '1' : '0';
        for (std::size_t c = 0; c < widths.size(); ++c)
            h.ColWidths[c] = static_cast<std::uint8_t>(widths[c]);
        m.StartTable(1, h);
        for (int c = 1; c <= h.ColCount; ++c) {
            m.PutCell(1, c, "K" + std::to_string(c));
            m.PutCell(3, c, std::to_string(c * 100));
        }
        return BuildTablePage(*m.Table(1));
    }
}

TEST(PageCopyText, GridColumnStripsRepeatTheFixedColumns)
{
    using TStrips = std::vector<std::vector<int>>;
    std::vector<int> twelve(12, 10);
    std::vector<int> lastFits { 10, 10, 10, 10, 10, 10, 10, 6 };
    std::vector<int> lastTooWide { 10, 10, 10, 10, 10, 10, 10, 7 };
    struct TCase {
        const char* what;
        std::vector<int> widths;
        int fixedCols;
        bool fit;
        TStrips strips;
    };
    const TCase cases[] = {
        { "twelve columns", twelve, 1, false, { { 0, 1, 2, 3, 4, 5, 6 }, { 0, 7, 8, 9, 10, 11 } } },
        { "the last column up to 84", lastFits, 1, false, { { 0, 1, 2, 3, 4, 5, 6, 7 } } },
        { "the last column at 85", lastTooWide, 1, false, { { 0, 1, 2, 3, 4, 5, 6 }, { 0, 7 } } },
        { "fitted", twelve, 1, true, { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } } },
        { "two fixed columns", twelve, 2, false, { { 0, 1, 2, 3, 4, 5, 6 }, { 0, 1, 7, 8, 9, 10, 11 } } },
        { "one column wider than a strip", { 100, 20 }, 0, false, { { 0 }, { 1 } } },
        { "only fixed columns", { 10, 10 }, 2, false, { { 0, 1 } } },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        TTablePage page = GridPage(k.widths, k.fixedCols, k.fit);
        EXPECT_EQ(TextCopyStrips(page), k.strips);
        std::vector<std::string> lines = GridCopyText(page);
        ASSERT_EQ(lines.size(), k.strips.size() * 6); // 3 rows, rule, two empty lines
        for (std::size_t s = 0; s < k.strips.size(); ++s) {
            // The first column of each strip names the text that starts its first line, for
            // example "K1" for a fixed column 0.
            std::string first = "K" + std::to_string(k.strips[s][0] + 1);
            EXPECT_EQ(lines[s * 6].substr(0, first.size()), first);
            EXPECT_EQ(lines[s * 6 + 3], std::string(77, '-'));
            EXPECT_EQ(lines[s * 6 + 4], "");
        }
    }
}

TEST_F(PrintManagerTest, GridPageCopiedAsTextInStrips)
{
    SetFixedNow(9, 12, 2026, 16, 51);
    TTablePage page = GridPage(std::vector<int>(12, 10), 1, false);
    page.info = { "Info" };
    auto text = manager.CopyLines(page, false, ';');
    // header, rule, information line, rule, then two strips of six lines
    ASSERT_EQ(text.size(), 4U + 12U);
    EXPECT_EQ(text[2], "Info");
    EXPECT_EQ(text[3], std::string(77, '-'));
    // Each column of width 10 takes 11 characters including the space between columns.
    EXPECT_EQ(text[4], "K1         K2         K3         K4         K5         K6         K7");
    EXPECT_EQ(text[5], "");
    EXPECT_EQ(text[6].substr(0, 14), "100        200");
    // The second strip starts at 4 + 6 = 10 and repeats the fixed column K1 before K8.
    EXPECT_EQ(text[10], "K1         K8         K9         K10        K11        K12");
    EXPECT_EQ(text[12].substr(0, 14), "100        800");
    // No copy line may be longer than 84 characters.
    for (const auto& l : text)
        EXPECT_LE(l.size(), 84U) << l;
    SetFixedNow(0, 0, 0, 0, 0);
}

}
