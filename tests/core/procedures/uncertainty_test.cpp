/*
 * Tests the uncertainty evaluation from end to end. A fixture writes the component rows to a file,
 * ComputeAndSave evaluates it, and the tests read the stored [RESULTS] lines back. The dispatcher
 * then shows the result pages and buttons, builds the exchange-table export from the same file,
 * and runs the command that first asks for a file. Each component's uncertainty is the root mean
 * square of its values. The combined uncertainty is the root of the sum of their squares, and the
 * expanded one is twice that. Every test works in its own temporary directory, and tests that
 * change user rights or the plot request hold a base-data guard.
 */
#include "app/base_data.h"
#include "base/section_file.h"
#include "output/exchange_table.h"
#include "output/page_text.h"
#include "output/plot_request.h"
#include "output/result_tables.h"
#include "platform/scripted_dialogs.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/standard_addition/standard_addition_layout.h"
#include "procedures/uncertainty/uncertainty_calc.h"
#include "support/global_guards.h"
#include "support/procedure_pages.h"
#include "support/temp_dir.h"
#include "support/uncertainty_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace zam {

using test::TTempDir;

namespace {
    using test::PageText;
    using test::Section;

    using TRows = test::TMunRows;

    // Keeps one fixed title for every file; the export test expects this title in cell A1.
    void WriteMun(const std::string& file, const TRows& rows)
    {
        test::WriteUncertaintyFile(file, rows, "Blei in Trinkwasser");
    }

    // Loads the file exclusively and writes the results back into it, then returns the loaded list
    // with its results. EXPECT rather than ASSERT lets a failed load or computation be reported
    // while the caller still gets the list.
    TSectionFile Computed(const std::string& file, const TRows& rows)
    {
        WriteMun(file, rows);
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenExclusive));
        EXPECT_TRUE(ComputeAndSave(kUncertaintyEvaluation, list, file));
        return list;
    }

    // A component over two rows (five values in the first), one value in a
    // row without text, a component of one value.
    TRows Worked()
    {
        // The textless third row continues the component above it. That is why u2 is taken over
        // six values, 1.6 included: the squares sum to 11.11, and 11.11 / 6 = 1.8517.
        return { { "Kalibrierung", "1 ; 3" }, { "Wiederholbarkeit", "1.2 ; 1.5 ; 1.1 ; 1.4 ; 1.3" },
            { "", "1.6" }, { "Probenahme", "6" } };
    }
}

// u1 = sqrt((1 + 9)/2) = 2.2361, u2 = sqrt(11.11/6) = 1.3608, u3 = 6,
// uc = sqrt(5 + 1.851667 + 36) = 6.5461, U = 2 uc = 13.0922.
TEST(Uncertainty, EveryResultCellOfAWorkedExample)
{
    // In each expected result line, the label and the value of the combined or expanded
    // uncertainty share the first number and differ in the second.
    TTempDir dir;
    TSectionFile list = Computed(dir.File("w.mun"), Worked());
    EXPECT_EQ(Section(list, "[RESULTS]"),
        (std::vector<std::string> { "  1  2 2.24", "  3  2 1.36", "  4  2 6.00",
            "  6  0 Kombinierte Unsicherheit", "  6  2 6.55", "  7  0 Erweiterte Unsicherheit",
            "  7  2 13.09" }));
}

TEST(Uncertainty, CombinationCases)
{
    // One row set per case with the leading result lines it must produce. An empty list checks
    // only that no line has a "nan" or "inf".
    struct TCase {
        const char* name;
        TRows rows;
        std::vector<std::string> results;
    };
    const TCase cases[] = {
        { "one component of 1 and 3", { { "A", "1 ; 3" } },
            { "  1  2 2.24", "  3  0 Kombinierte Unsicherheit", "  3  2 2.24",
                "  4  0 Erweiterte Unsicherheit", "  4  2 4.47" } },
        { "2, 3 and 6 %", { { "A", "2" }, { "B", "3" }, { "C", "6" } },
            { "  1  2 2.00", "  2  2 3.00", "  3  2 6.00", "  5  0 Kombinierte Unsicherheit", "  5  2 7.00",
                "  6  0 Erweiterte Unsicherheit", "  6  2 14.00" } },
        // an empty field is no value: sqrt((1 + 4)/2), not sqrt(5/3)
        { "empty field", { { "A", "1;;2" } },
            { "  1  2 1.58", "  3  0 Kombinierte Unsicherheit", "  3  2 1.58",
                "  4  0 Erweiterte Unsicherheit", "  4  2 3.16" } },
        { "first value empty", { { "A", " ; 2" } },
            { "  1  2 2.00", "  3  0 Kombinierte Unsicherheit", "  3  2 2.00",
                "  4  0 Erweiterte Unsicherheit", "  4  2 4.00" } },
        // a component without values has no line of its own and adds nothing
        { "component without values", { { "A", "" }, { "B", "3" } },
            { "  2  2 3.00", "  4  0 Kombinierte Unsicherheit", "  4  2 3.00",
                "  5  0 Erweiterte Unsicherheit", "  5  2 6.00" } },
        { "no data", {},
            { "  2  0 Kombinierte Unsicherheit", "  2  2 0.00", "  3  0 Erweiterte Unsicherheit",
                "  3  2 0.00" } },
        // huge values neither overflow nor write infinity
        { "huge values", { { "A", "1E300 ; 1E300" } }, {} },
    };
    // Every case reuses one file name, so each Computed call overwrites the file from the previous
    // case.
    TTempDir dir;
    for (const auto& c : cases) {
        TSectionFile list = Computed(dir.File("c.mun"), c.rows);
        std::vector<std::string> results = Section(list, "[RESULTS]");
        // The prefix comparison keeps a case short: lines beyond c.results are not compared, but
        // they still go through the nan/inf scan below.
        ASSERT_GE(results.size(), c.results.size()) << c.name;
        for (std::size_t i = 0; i < c.results.size(); ++i)
            EXPECT_EQ(results[i], c.results[i]) << c.name << " line " << i;
        for (const auto& l : results)
            EXPECT_TRUE(l.find("nan") == std::string::npos && l.find("inf") == std::string::npos) << l;
    }
}

TEST(Uncertainty, PagesDirectoryAndButtons)
{
    // Created first so that it spans every change this test makes to CurrentUser and PlotRequest.
    test::TBaseDataGuard guard;
    TTempDir dir;
    std::string file = dir.File("w.mun");
    Computed(file, Worked());
    CurrentUser().rights = 1;
    // A request left over from a standard-addition page. After the uncertainty evaluation it must
    // be cleared (None and empty strings), because this procedure offers no graph.
    PlotRequest() = { PlotClassOfKind(sad::kFile.kind), "1", "vorher.sad" };
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(ShownPages().PageEntry(1), "010000Ergebnisse");
    EXPECT_EQ(ShownPages().PageEntry(2), "010000Protokoll");
    // Buttons depend on CurrentUser().rights: with 1 the page offers Correction, and with 2
    // (checked at the end) it offers none.
    EXPECT_EQ(ShownPages().Buttons(), (TResultButtons { TResultButton::Correction }));
    EXPECT_EQ(PlotRequest().plotClass, TPlotClass::None);
    EXPECT_EQ(PlotRequest().variant, "");
    EXPECT_EQ(PlotRequest().dataFile, "");
    const TSTab* page = ShownPages().Table(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Head.Kind, 'B');
    // Six columns: the component text, four value columns (B to E in the export) and the
    // uncertainty column.
    EXPECT_EQ(page->Head.ColCount, 6);
    // 1 header row, 4 data rows + 1 overflow row, the gap row, combined, expanded
    EXPECT_EQ(page->Head.RowCount, 9);
    EXPECT_EQ(page->Head.ColWidths[0], 27);
    EXPECT_EQ(page->Head.ColWidths[1], 9);
    EXPECT_EQ(page->Head.ColWidths[5], 21);
    EXPECT_EQ(page->Head.RightTitle[0], "Messunsicherheit ");
    std::vector<std::string> text = PageText(1);
    // Returns the first page line that contains the part, or an empty string, so a missing row
    // fails the following find rather than dereferencing end().
    auto rowWith = [&](const std::string& part) {
        auto it = std::find_if(text.begin(), text.end(),
            [&](const std::string& l) { return l.find(part) != std::string::npos; });
        return it == text.end() ? std::string() : *it;
    };
    EXPECT_NE(rowWith("Unsicherheitskomponenten").find("Std.-Unsicherheit [%]"), std::string::npos);
    std::string first = rowWith("Kalibrierung");
    EXPECT_NE(first.find("2.24"), std::string::npos) << first;
    std::string second = rowWith("Wiederholbarkeit");
    EXPECT_NE(second.find("1.4"), std::string::npos) << second;
    EXPECT_EQ(second.find("1.3|"), std::string::npos) << second; // the fifth value goes on below
    EXPECT_NE(second.find("1.36"), std::string::npos) << second; // u on the component's first row
    EXPECT_NE(rowWith("Kombinierte Unsicherheit").find("6.55"), std::string::npos);
    EXPECT_NE(rowWith("Erweiterte Unsicherheit").find("13.09"), std::string::npos);
    EXPECT_NE(rowWith("Methode").find("DIN EN ISO 17294-2"), std::string::npos);
    std::vector<std::string> protocol = PageText(2);
    EXPECT_TRUE(std::any_of(protocol.begin(), protocol.end(),
        [](const std::string& l) { return l.find("11.12.2026 09:30 : Erika Muster") != std::string::npos; }));

    CurrentUser().rights = 2;
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(ShownPages().Buttons(), TResultButtons {});
}

TEST(Uncertainty, TheDemoPageShowsEachUncertaintyOnItsComponentsFirstRow)
{
    test::TBaseDataGuard guard;
    TTempDir dir;
    // "Volumenmessung" has four values in its row and a fifth in the row below
    std::string file = dir.File("blei.mun");
    // Copies the demo file into the temporary directory, because evaluation writes results into
    // the file it reads.
    test::WriteBytes(file, test::ReadBytes(test::DemoFolder() + "/blei_messunsicherheit.mun"));
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    const TSTab* page = ShownPages().Table(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> text = PageText(1);
    auto at = [&](const std::string& part) {
        return std::find_if(text.begin(), text.end(),
            [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    auto volume = at("Volumenmessung");
    ASSERT_NE(volume, text.end());
    EXPECT_NE(volume->find("0.35"), std::string::npos) << *volume;
    auto next = std::next(volume);
    ASSERT_NE(next, text.end());
    EXPECT_NE(next->find("0.5"), std::string::npos) << *next; // the fifth value
    EXPECT_EQ(next->find("0.35"), std::string::npos) << *next;
    // the stored file keeps the number where the evaluation wrote it
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    std::vector<std::string> results = Section(list, "[RESULTS]");
    // The value shown on the component's first page row is stored in [RESULTS] as "  6  2 0.35".
    EXPECT_NE(std::find(results.begin(), results.end(), "  6  2 0.35"), results.end());
    // a rule row across every column stands between the components and the combined uncertainty
    int combined = 0;
    // Keeps the last page row whose first cell holds the combined-uncertainty label.
    for (int r = 1; r <= page->Head.RowCount; ++r)
        if (std::find(page->Lines.begin(), page->Lines.end(), CellEntry(r, 1, "Kombinierte Unsicherheit"))
            != page->Lines.end())
            combined = r;
    // Row 1 is the header, so a combined row found above row 2 would leave no component row before
    // it. The check also keeps combined - 1 a valid row.
    ASSERT_GT(combined, 1);
    for (int c = 1; c <= page->Head.ColCount; ++c)
        EXPECT_NE(std::find(page->Lines.begin(), page->Lines.end(), CellEntry(combined - 1, c, "|")),
            page->Lines.end())
            << "column " << c;
}

TEST(Uncertainty, LongComponentTextWidensItsColumnUpTo54)
{
    test::TBaseDataGuard guard;
    TTempDir dir;
    std::string file = dir.File("l.mun");
    // The 70-character text is capped at 54. With only the 40-character text, the column takes
    // that length, as the second evaluation of the same file shows.
    Computed(file, { { std::string(40, 'a'), "1" }, { std::string(70, 'b'), "2" } });
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(ShownPages().Table(1)->Head.ColWidths[0], 54);
    Computed(file, { { std::string(40, 'a'), "1" } });
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(ShownPages().Table(1)->Head.ColWidths[0], 40);
}

TEST(Uncertainty, ExportBlocksAtTheDefaultAnchors)
{
    test::TBaseDataGuard guard;
    TTempDir dir;
    std::string file = dir.File("w.mun");
    Computed(file, Worked());
    TExchangeTable t;
    ASSERT_TRUE(TProcedureDispatcher::BuildTotalExport(file, t));
    // The title comes from WriteMun and the file path from the dispatcher.
    EXPECT_EQ(t.GetCell("A1"), "Blei in Trinkwasser");
    EXPECT_EQ(t.GetCell("B1"), "Messunsicherheit");
    EXPECT_EQ(t.GetCell("A2"), "Datei:");
    EXPECT_EQ(t.GetCell("B2"), file);
    EXPECT_EQ(t.GetCell("B4"), "Blei");
    EXPECT_EQ(t.GetCell("C4"), "[µg/l]");
    EXPECT_EQ(t.GetCell("C5"), "[cps]");
    // Columns B to E hold up to four values per row, and F holds the uncertainty. The fifth
    // Wiederholbarkeit value moves to B11 on a row with empty text. The textless row's 1.6 lands
    // in B12 with an empty F12, because that row belongs to the component above.
    const std::vector<std::pair<const char*, const char*>> cells
        = { { "A8", "Unsicherheitskomponenten" }, { "B8", "Std-U [%]" }, { "E8", "Std-U [%]" },
              { "F8", "Std.-Unsicherheit [%]" }, { "A9", "Kalibrierung" }, { "B9", "1" }, { "C9", "3" },
              { "F9", "2.24" }, { "A10", "Wiederholbarkeit" }, { "E10", "1.4" }, { "B11", "1.3" },
              { "A11", "" }, { "B12", "1.6" }, { "F10", "1.36" }, { "F12", "" }, { "A13", "Probenahme" },
              { "F13", "6.00" }, { "A15", "Kombinierte Unsicherheit" }, { "F15", "6.55" },
              { "A16", "Erweiterte Unsicherheit" }, { "F16", "13.09" } };
    for (const auto& [address, text] : cells)
        EXPECT_EQ(t.GetCell(address), text) << address;
}

TEST(Uncertainty, EvaluateCommandChoosesAStoredFile)
{
    test::TBaseDataGuard guard;
    TTempDir dir;
    std::string file = dir.File("w.mun");
    Computed(file, Worked());
    std::string stored;
    {
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file, kOpenShared));
        stored = list.GetLine(list.FindSection("[RESULTS]").index, 4);
    }
    // The scripted dialogs answer the file request with the queued path and record each request,
    // so the test can check the caption afterwards.
    TScriptedDialogs dlg;
    dlg.files.push_back(file);
    // The dispatcher runs whatever command code is set here. 450 must open the file dialog, and
    // the same code must stay on the shown pages.
    DispatchState().commandCode = 450;
    ASSERT_TRUE(TProcedureDispatcher::Run());
    ASSERT_FALSE(dlg.requests.empty());
    EXPECT_EQ(dlg.requests[0].caption, "Messunsicherheitsdaten auswählen");
    EXPECT_EQ(ShownPages().PageEntry(1), "010000Ergebnisse");
    EXPECT_EQ(ShownPages().CommandCode, 450);
    EXPECT_EQ(DispatchState().currentFile, file);
    EXPECT_EQ(stored, "  6  2 6.55");
}

}
