/*
 * Evaluates computed calibration files through the procedure dispatcher and checks the result
 * pages, their directory entries, the buttons offered for the user's rights, the plot request, the
 * page text, the total export table and where that export goes. Prepare writes a computed
 * calibration into the temporary directory, PageText renders a page at 120 columns and HasLine
 * matches a fragment anywhere in a line, so most checks do not depend on the layout around the
 * fragment. Tests that change global presets hold a TPresetGuard so the base data is restored when
 * they end.
 */
#include "app/base_data.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "output/exchange_table.h"
#include "output/page_text.h"
#include "output/plot_request.h"
#include "output/result_tables.h"
#include "platform/clipboard.h"
#include "platform/scripted_dialogs.h"
#include "procedures/calibration/calibration_layout.h"
#include "procedures/procedure_dispatch.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/procedure_pages.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zam {

using test::TCalibrationData;
using test::TTempDir;

namespace {
    // Evaluates the data into a file and builds the pages from it.
    std::string Prepare(const TTempDir& dir, const TCalibrationData& d, const char* name = "k.klb")
    {
        std::string file = dir.File(name);
        EXPECT_TRUE(test::WriteComputedCalibration(file, d));
        return file;
    }

    std::vector<std::string> PageText(int page) { return test::PageText(page, 120); }

    // True as soon as one line contains the fragment; an empty list gives false.
    bool HasLine(const std::vector<std::string>& lines, const std::string& part)
    {
        return std::any_of(lines.begin(), lines.end(),
            [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    // Restores the presets the tests change.
    struct TPresetGuard {
        // Copied at construction so the destructor can undo preset changes even when an assertion
        // ends the test early.
        TBaseData saved = BaseData();
        ~TPresetGuard() { BaseData() = saved; }
    };
}

TEST(CalibrationReport, PagesDirectoryButtonsAndPlot)
{
    test::TBaseDataGuard userGuard;
    TTempDir dir;
    std::string file = Prepare(dir, test::LeadCalibration());
    // Rights 1 offer the Correction button next to Graph; rights 2, set at the end, leave only
    // Graph.
    CurrentUser().rights = 1;
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    const TResultPages& m = ShownPages();
    // Three pages for a full evaluation: functions with fit test, data with residuals, and
    // protocol.
    EXPECT_EQ(m.VisiblePageCount(), 3);
    EXPECT_EQ(m.PageEntry(1), "010000Kalibrierfunktionen/Anpassungstest");
    EXPECT_EQ(m.PageEntry(2), "010000Daten, Residuen, Ausreißer");
    EXPECT_EQ(m.PageEntry(3), "010000Protokoll");
    EXPECT_EQ(m.Buttons(), (TResultButtons { TResultButton::Graph, TResultButton::Correction }));
    // Evaluation also fills the plot request with the calibration plot class, variant "1" and the
    // data file, and records the file as current, which the total export reads later.
    EXPECT_EQ(PlotRequest().plotClass, PlotClassOfKind(kal::kFile.kind));
    EXPECT_EQ(PlotRequest().variant, "1");
    EXPECT_EQ(PlotRequest().dataFile, file);
    EXPECT_EQ(DispatchState().currentFile, file);

    const TSTab* page1 = m.Table(1);
    ASSERT_NE(page1, nullptr);
    EXPECT_EQ(page1->Head.Kind, 'A');
    // Page 1 is a kind 'A' text page with two title lines and three fixed lines at its top.
    EXPECT_EQ(page1->Head.TitleCount, 2);
    EXPECT_EQ(page1->Head.LeftTitle[0], "Kalibrierung Blei");
    EXPECT_EQ(page1->Head.RightTitle[0], "Kalibrierung ");
    EXPECT_EQ(page1->Head.RightTitle[1], "Datei: " + ShortenPath(file, 45) + " ");
    EXPECT_EQ(page1->Head.FixedLines, 3);
    // Lines are built from aligned cells, so the expected text is composed with the same Cell
    // helper and widths.
    EXPECT_EQ(page1->Lines[0],
        Cell("Methode ¬: ÷", 18, TAlign::Right, 0) + Cell("DIN EN ISO 17294-2", 40, TAlign::Left, 0));
    EXPECT_EQ(page1->Lines[3], "LINEARE KALIBRIERUNG :");
    EXPECT_EQ(page1->Lines[4],
        Cell("Achsenabschnitt (a): ", 27, TAlign::Right, 0) + "\xF7"
            + Cell("0.00482\xF7\xAC [cps]", 27, TAlign::Left, 0) + "\xF7\xF7"
            + Cell("N: ", 5, TAlign::Right, 0) + "\xF7" + Cell("10", 25, TAlign::Left, 0) + "\xF7"
            + Cell("(y=a + b*x)", 0, TAlign::Left, 0));
    EXPECT_EQ(page1->Lines.back(), "|");

    auto text = PageText(1);
    // xp = 0.152 is below half the smallest standard, 0.5 / 2 = 0.25, so the working-range values
    // are marked as preliminary.
    EXPECT_TRUE(HasLine(text, "Untere Arbeitsbereichsgr.:  xp: 0.152 [µg/l]  ; yp: 0.01379 [cps] (p=95%)"));
    EXPECT_TRUE(HasLine(text, "Nur vorläufige Werte, da xp<xmin/2 !"));
    EXPECT_TRUE(HasLine(text, "Bestimmungsgrenze (Fehler <= 33.33%, k=3): 0.285 [µg/l]"));
    // The Mandel test value 1.06 is compared with the table value 12.2; being smaller, the linear
    // calibration is reported as better.
    EXPECT_TRUE(HasLine(text,
        "Prüfwert PW = 1.06     (p=66.15%)     (Prüfwert <= Vergleichs-Wert : Lineare Kalibrierung ist "
        "besser!)"));
    EXPECT_TRUE(HasLine(text, "Vergleichswert F(1,7,99%) = 12.2"));

    const TSTab* grid = m.Table(2);
    EXPECT_EQ(grid->Head.Kind, 'B');
    EXPECT_EQ(grid->Head.ColCount, 9);
    // 14 rows are the 4 fixed header rows plus one row per standard, 10 here.
    EXPECT_EQ(grid->Head.RowCount, 14);
    EXPECT_EQ(grid->Head.FixedRows, 4);
    // Column widths are the longest header text plus 2, e.g. "(p=95%)" has 7 characters giving 9.
    EXPECT_EQ(grid->Head.ColWidths[0], 4);
    EXPECT_EQ(grid->Head.ColWidths[5], 9); // "(p=95%)" + 2
    EXPECT_EQ(grid->Head.ColWidths[1], 8); // "[µg/l]" + 2
    auto gridText = PageText(2);
    // Row 1: x 0.5, measured 0.062, fitted 0.06399, residual 0.062 - 0.06399 = -0.00199.
    EXPECT_TRUE(HasLine(gridText, "|  1.|     0.5|       0.062|     0.06399|    -0.00199|"));
    // The protocol page ends with the timestamp and user line stored in the file.
    EXPECT_EQ(m.Table(3)->Lines.back(), "11.12.2026 09:30 : Erika Muster");

    CurrentUser().rights = 2;
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(ShownPages().Buttons(), (TResultButtons { TResultButton::Graph }));
}

TEST(CalibrationReport, EvaluatingTwiceShowsTheSamePages)
{
    TTempDir dir;
    std::string file = Prepare(dir, test::LeadCalibration());
    // Evaluating twice must not accumulate state: all three pages render identically.
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    std::vector<std::vector<std::string>> first { PageText(1), PageText(2), PageText(3) };
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(first, (std::vector<std::vector<std::string>> { PageText(1), PageText(2), PageText(3) }));
}

TEST(CalibrationReport, LinearOnlyPreset)
{
    TPresetGuard guard;
    // Setting the linear-only preset to "X" leaves a single function page title, 6 instead of 9
    // grid columns and no second-degree or Mandel sections.
    BaseData().Presets[kPresetLinearOnly] = "X";
    TTempDir dir;
    std::string file = Prepare(dir, test::LeadCalibration());
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    const TResultPages& m = ShownPages();
    EXPECT_EQ(m.PageEntry(1), "010000Kalibrierfunktion");
    EXPECT_EQ(m.Table(1)->Head.LeftTitle[1], "Kalibrierfunktion");
    EXPECT_EQ(m.Table(2)->Head.ColCount, 6);
    auto text = PageText(1);
    EXPECT_FALSE(HasLine(text, "2. GRADES"));
    EXPECT_FALSE(HasLine(text, "MANDEL"));
}

TEST(CalibrationReport, UnusableSecondDegreeAndMissingQuantificationLimit)
{
    TTempDir dir;
    TCalibrationData d;
    d.x = { "1", "2", "3", "4", "5", "6", "7", "8" };
    // y = 10x - x² peaks at x = 5, inside 1..8, so the slope changes sign; the second degree is
    // reported unusable, Mandel is not applicable and the plot variant becomes "0".
    d.y = test::Numbers({ 9, 16, 21, 24, 25, 24, 21, 16 }, 1); // 10x - x²: vertex inside
    d.params = { "95", "500", "1", "95", "99" }; // 0.2 % uncertainty: no quantification limit
    std::string file = Prepare(dir, d);
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(PlotRequest().plotClass, PlotClassOfKind(kal::kFile.kind));
    EXPECT_EQ(PlotRequest().variant, "0");
    auto text = PageText(1);
    EXPECT_TRUE(HasLine(text,
        "Kalibrierfunktion 2. Grades  nicht verwendbar  (zu wenig Werte,  wechselnde Steigung oder zu kleine "
        "Steigung bei 0)!"));
    EXPECT_TRUE(HasLine(text, " MANDEL-ANPASSUNGSTEST : Nicht anwendbar"));
    // This is the quantification limit line, which cannot be computed with the parameters above.
    EXPECT_TRUE(HasLine(text, "Nicht berechenbar"));
}

TEST(CalibrationReport, WorkingRangeRemarkWhenXpReachesTheSmallestStandard)
{
    TTempDir dir;
    TCalibrationData d;
    d.x = { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" };
    // The values rise about 0.02 per unit; row 5 with 0.1187 lies above its fitted 0.102542,
    // residual 0.1187 - 0.102542 = 0.016158, and the last column marks it with "x".
    d.y = { "0.0215", "0.0405", "0.0611", "0.0806", "0.1187", "0.1202", "0.1408", "0.1601", "0.1797",
        "0.2013" };
    std::string file = Prepare(dir, d);
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    auto text = PageText(1);
    // Here xp reaches the smallest standard 1, so the working range is reported as not secured.
    EXPECT_TRUE(HasLine(text, "Nicht abgesichert, da xp>=xmin !"));
    auto grid = PageText(2);
    EXPECT_TRUE(HasLine(grid, "|  5.|       5|      0.1187|    0.102542|    0.016158|        x|"));
}

TEST(CalibrationReport, ExportCellsAtTheDefaultAnchors)
{
    TTempDir dir;
    std::string file = Prepare(dir, test::LeadCalibration());
    TExchangeTable t;
    // BuildTotalExport fills the exchange table at fixed default anchors: head in rows 1 to 4, the
    // linear block from A7, the second-degree block from column K, the Mandel test from row 22 and
    // the data table from row 28 with the first standard in row 29.
    ASSERT_TRUE(TProcedureDispatcher::BuildTotalExport(file, t));
    EXPECT_EQ(t.GetCell("A1"), "Kalibrierung Blei");
    EXPECT_EQ(t.GetCell("B1"), "Kalibrierung");
    EXPECT_EQ(t.GetCell("B2"), file);
    EXPECT_EQ(t.GetCell("A4"), "Parameter (x)");
    EXPECT_EQ(t.GetCell("B4"), "Blei");
    EXPECT_EQ(t.GetCell("C4"), "[µg/l]");
    EXPECT_EQ(t.GetCell("A7"), "LINEARE KALIBRIERUNG");
    EXPECT_EQ(t.GetCell("A8"), "Achsenabschnitt (a)");
    EXPECT_EQ(t.GetCell("B8"), "0.00482");
    EXPECT_EQ(t.GetCell("C8"), "[cps]");
    EXPECT_EQ(t.GetCell("E8"), "N");
    EXPECT_EQ(t.GetCell("F8"), "10");
    EXPECT_EQ(t.GetCell("H8"), "(y=a + b*x)");
    EXPECT_EQ(t.GetCell("G9"), "[µg/l]");
    EXPECT_EQ(t.GetCell("A13"), "lin. Korrelationskoeff.");
    EXPECT_EQ(t.GetCell("B13"), "0.999944");
    EXPECT_EQ(t.GetCell("A15"), "Untere Arbeitsbereichsgr.:  xp");
    EXPECT_EQ(t.GetCell("B15"), "0.152");
    EXPECT_EQ(t.GetCell("D15"), "yp");
    EXPECT_EQ(t.GetCell("A20"), "Bestimmungsgrenze (Fehler <= 33.33%, k=3)");
    EXPECT_EQ(t.GetCell("B20"), "0.285");
    EXPECT_EQ(t.GetCell("K7"), "KALIBRIERFUNKTION 2. GRADES");
    EXPECT_EQ(t.GetCell("K8"), "a");
    EXPECT_EQ(t.GetCell("A22"), "MANDEL-ANPASSUNGSTEST");
    EXPECT_EQ(t.GetCell("C22"), "1.06");
    EXPECT_EQ(t.GetCell("B23"), "Vergleichswert F(1,7,99%)");
    EXPECT_EQ(t.GetCell("D25"), "Linear");
    EXPECT_EQ(t.GetCell("A28"), "Nr.");
    EXPECT_EQ(t.GetCell("A29"), "1.");
    EXPECT_EQ(t.GetCell("B29"), "0.5");
    // C38 is the measured value of standard 10, row 29 + 9.
    EXPECT_EQ(t.GetCell("C38"), "1.185");
    // the second-degree columns have their names and units as well
    EXPECT_EQ(t.GetCell("G26"), "Intensität");
    EXPECT_EQ(t.GetCell("H27"), "[cps]");
    EXPECT_EQ(t.GetCell("I26"), "Ausr.");
    EXPECT_EQ(t.GetCell("I27"), "(p=95%)");
}

TEST(TotalExport, TargetFromPresetOrChoice)
{
    TPresetGuard guard;
    TTempDir dir;
    std::string file = Prepare(dir, test::LeadCalibration());
    DispatchState().SetCurrentFile(file);
    // Clears what an earlier export remembered, so the first request starts without it.
    DispatchState().lastExportChoice = -1;
    DispatchState().lastExportFile.clear();
    TMemoryClipboard clip;
    test::TClipboardGuard clipboardGuard(&clip);
    TScriptedDialogs dlg;

    // Target 0 asks where to export; with no answer queued the choice is cancelled and TotalExport
    // returns false.
    BaseData().exportTarget = 0;
    EXPECT_FALSE(TProcedureDispatcher::TotalExport()); // choice cancelled
    ASSERT_EQ(dlg.requests.size(), 1U);
    EXPECT_EQ(dlg.requests[0].caption, "Gesamt-Ergebnisexport");
    EXPECT_EQ(dlg.requests[0].detail, "Ziel für Export auswählen");
    EXPECT_EQ(
        dlg.requests[0].items, (std::vector<std::string> { "nach Zwischenablage", "in csv-/dif-Datei" }));

    dlg.answers = { 0 };
    // Choice 0 copies all pages to the clipboard tab-separated; choice 1 below asks for a file and
    // writes it semicolon-separated with CR line ends.
    EXPECT_TRUE(TProcedureDispatcher::TotalExport());
    EXPECT_EQ(dlg.messages.back().text, "Alle Ergebnisseiten in Zwischenablage kopiert!");
    EXPECT_EQ(clip.GetText().substr(0, 31), "Kalibrierung Blei\tKalibrierung\t");
    dlg.answers = { 1 };
    dlg.files = { dir.File("export.csv") };
    EXPECT_TRUE(TProcedureDispatcher::TotalExport());
    EXPECT_EQ(dlg.requests.back().what, "ChooseFile");
    EXPECT_EQ(dlg.requests.back().caption, "Export-Datei(*.csv oder *.dif) auswählen");
    EXPECT_EQ(dlg.requests.back().fileModes, (TFileModes { TFileMode::Ask, TFileMode::CheckName }));
    EXPECT_EQ(dlg.requests.back().items[2], "csv/dif-Datei(*.csv/\\*.dif)|*.csv;*.dif");
    // requests[2] is the third choice question; it preselects 0, the clipboard choice made just
    // before.
    EXPECT_EQ(dlg.requests[2].preselected, 0); // the last choice is offered again
    EXPECT_EQ(test::ReadBytes(dir.File("export.csv")).substr(0, 31), "Kalibrierung Blei;Kalibrierung\r");
    EXPECT_EQ(dlg.statuses.back(), "Export gespeichert: " + dir.File("export.csv"));

    dlg.answers = { 1 };
    // A name without extension gets ".csv" because the file last used was a csv file, which the
    // file request offers as item 1.
    dlg.files = { dir.File("ohne_endung") };
    EXPECT_TRUE(TProcedureDispatcher::TotalExport());
    EXPECT_EQ(dlg.requests.back().items[1], "export.csv"); // the file, and so the kind, used last
    EXPECT_EQ(test::ReadBytes(dir.File("ohne_endung.csv")).substr(0, 31), "Kalibrierung Blei;Kalibrierung\r");

    // A fixed target 1 exports without adding any request.
    BaseData().exportTarget = 1;
    std::size_t asked = dlg.requests.size();
    EXPECT_TRUE(TProcedureDispatcher::TotalExport());
    EXPECT_EQ(dlg.requests.size(), asked); // no question with a fixed target

    // A current file that does not exist makes the export fail with the file-error message.
    DispatchState().SetCurrentFile(dir.File("gone.klb"));
    EXPECT_FALSE(TProcedureDispatcher::TotalExport());
    EXPECT_EQ(dlg.messages.back().text, "Dateifehler! Gesamt-Export nicht möglich!");
}

TEST(Dispatch, ForeignAndMissingFilesAreRefused)
{
    TTempDir dir;
    TScriptedDialogs dlg;
    // A missing file is refused silently, without any message.
    EXPECT_FALSE(TProcedureDispatcher::EvaluateFile(dir.File("missing.klb")));
    EXPECT_TRUE(dlg.messages.empty());
    std::string single = dir.File("single.klb");
    TSectionFile s;
    // A file with only a [HEAD] section is refused with the not-a-ZAM-file message; once a [DATA]
    // section is added, the refusal comes as an information message.
    s.AddLine(s.AddSection("[HEAD]").index, "03");
    s.SaveFile(single, kOpenShared);
    EXPECT_FALSE(TProcedureDispatcher::EvaluateFile(single));
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Datei " + single + " ist keine ZAM-Datei!");
    std::string other = dir.File("x.tab");
    s.AddLine(s.AddSection("[DATA]").index, "x");
    s.SaveFile(other, kOpenShared);
    EXPECT_FALSE(TProcedureDispatcher::EvaluateFile(other));
    EXPECT_EQ(dlg.messages.back().kind, kMsgInfo);
}

}
