/*
 * Tests the equivalence procedure's report end to end. Each case writes a glw file from fixture
 * data, loads it and computes it through the procedure dispatcher, then checks the shown result
 * pages, the total export table or the plot pictures. The local helpers render a page to text
 * lines and match fragments, not whole lines. ThreeTests supplies one type-1 test and two type-2
 * tests that drive most cases. The shown pages, the plot request and the current equivalence test
 * are global, so each computation replaces what an earlier one left.
 */
#include "app/base_data.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "output/exchange_table.h"
#include "output/page_text.h"
#include "output/picture.h"
#include "output/plot_request.h"
#include "output/result_tables.h"
#include "platform/scripted_dialogs.h"
#include "procedures/equivalence/equivalence_calc.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/equivalence/equivalence_plot.h"
#include "procedures/plot_dispatch.h"
#include "procedures/procedure_dispatch.h"
#include "support/equivalence_fixture.h"
#include "support/global_guards.h"
#include "support/procedure_pages.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zam {

using test::Pairs;
using test::TGlwFileData;
using test::TGlwTestData;
using test::TTempDir;

namespace {
    std::vector<std::string> PageText(int page) { return test::PageText(page, 200); }

    // Substring match over all lines. An empty part always matches, because find of an empty
    // string returns 0.
    bool HasLine(const std::vector<std::string>& lines, const std::string& part)
    {
        return std::any_of(lines.begin(), lines.end(),
            [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    // The page is rendered once, and each fragment is checked on its own, so a failure names the
    // page and the missing fragment.
    void ExpectParts(int page, std::initializer_list<const char*> parts)
    {
        auto text = PageText(page);
        for (const char* part : parts)
            EXPECT_TRUE(HasLine(text, part)) << "page " << page << ": " << part;
    }

    // Renders the page again on every call.
    void ExpectNoPart(int page, const char* part) { EXPECT_FALSE(HasLine(PageText(page), part)) << part; }

    // Computes and builds the pages as the evaluation after an entry does.
    bool ComputeAndShow(const std::string& file, const TGlwFileData& d)
    {
        // If loading fails, && short-circuits, ComputeFile is never called and the result is
        // false.
        test::WriteGlwFile(file, d);
        TSectionFile list;
        return list.LoadFile(file, kOpenExclusive) && TProcedureDispatcher::ComputeFile(list, file);
    }

    // Short name and title are fixed, so pages, export cells and plot titles can be matched by
    // text.
    TGlwTestData Type1(char letter, std::vector<std::string> ref, std::vector<std::string> cmp)
    {
        TGlwTestData t;
        t.letter = letter;
        t.type = 1;
        t.shortName = "Probe " + std::string(1, letter);
        t.title = "Eine Matrix";
        t.rows = Pairs(ref, cmp);
        return t;
    }

    // 30 samples 1..4 with duplicate determinations and their means.
    TGlwTestData Type2(char letter, int m, double offset)
    {
        TGlwTestData t;
        t.letter = letter;
        t.type = 2;
        t.m = m;
        t.shortName = "Matrices " + std::string(1, letter);
        t.title = "Verschiedene Matrices";
        // r runs evenly from 1 (i = 0) to 4 (i = 29). The comparison value adds the offset plus
        // -0.01, 0 or +0.01 in turn. For example, i = 0 with offset 0.05 gives c = 1.04.
        for (int i = 0; i < 30; ++i) {
            double r = 1 + 3.0 * i / 29;
            double c = r + offset + (i % 3 - 1) * 0.01;
            std::vector<std::string> row;
            // m == 1 gives two columns, reference and comparison. Otherwise there are six:
            // duplicates r ± 0.01 and c ± 0.01, then their means r and c to four decimals, so the
            // first reference mean prints as 1.0000.
            if (m == 1) {
                row = { FormatFixed(2, r), FormatFixed(2, c) };
            } else {
                row = { FormatFixed(2, r - 0.01), FormatFixed(2, r + 0.01), FormatFixed(2, c - 0.01),
                    FormatFixed(2, c + 0.01), FormatFixed(4, r), FormatFixed(4, c) };
            }
            t.rows.push_back(row);
        }
        return t;
    }

    TGlwFileData ThreeTests()
    {
        TGlwFileData d;
        // A has 8 values per method. B has duplicates with no offset. C has single values shifted
        // by 0.05, which makes C fail the difference test on page 5.
        d.tests = { Type1('A', { "10.1", "10.3", "9.9", "10.0", "10.2", "10.4", "9.8", "10.1" },
                        { "10.4", "10.2", "10.6", "10.3", "10.5", "10.1", "10.6", "10.3" }),
            Type2('B', 2, 0.0), Type2('C', 1, 0.05) };
        return d;
    }
}

TEST(EquivalenceReport, PagesEntriesButtonsAndPlotRequest)
{
    test::TBaseDataGuard guard;
    TTempDir dir;
    std::string file = dir.File("g.glw");
    // A blank letter names no current test, so the first page stays 0.
    SetCurrentEquivalenceTest(' ');
    ASSERT_TRUE(ComputeAndShow(file, ThreeTests()));
    TResultPages& m = ShownPages();
    // Only B gets a "(Daten)" page. C uses m == 1 and has no data page, so A, B, B data and C plus
    // the two fixed pages make six.
    EXPECT_EQ(m.VisiblePageCount(), 6);
    EXPECT_EQ(m.PageEntry(1), "000000Streuungsvergleich");
    EXPECT_EQ(m.PageEntry(2), "000000A: Probe A");
    EXPECT_EQ(m.PageEntry(3), "020000B: Matrices B (Daten)");
    EXPECT_EQ(m.PageEntry(4), "020000B: Matrices B");
    EXPECT_EQ(m.PageEntry(5), "030000C: Matrices C");
    EXPECT_EQ(m.PageEntry(6), "000000Protokoll");
    EXPECT_EQ(m.FirstPage, 0);
    // The Graph button comes from the type-2 tests; the last case shows it disappears without
    // them.
    EXPECT_EQ(m.Buttons(), (TResultButtons { TResultButton::Graph, TResultButton::Correction }));
    EXPECT_EQ(PlotRequest().plotClass, PlotClassOfKind(glw::kFile.kind));
    // The variant joins the type-2 test names with '^'. Type-1 test A is left out.
    EXPECT_EQ(PlotRequest().variant, "B: Matrices B^C: Matrices C");
    EXPECT_EQ(PlotRequest().dataFile, file);
    EXPECT_EQ(m.Table(1)->Head.Kind, 'B');
    EXPECT_EQ(m.Table(6)->Head.Kind, 'C');

    ExpectParts(1,
        { "Gleichwertigkeit Nitrat", "Streuungsvergleich", "Gleichwertigkeit zweier Analyseverfahren",
            "Datei: ", "Parameter (x) : Nitrat [mg/l]", "Ionenchromatographie", "Photometrie", "xi(Ref.)",
            "xi(Vgl.)", "Var.-Koeff. (%)", "FG", "Bemerkung", "Ref.-Verfahren", "Vergl.-Verfahren",
            "Küvettentest", "Daten enthalten keine Ausreißer / Grubbs-Test (p = 95%)", "Prüfgröße (F-Test)",
            "1.31", "Vergl.-Wert F(4, 4, 99%)", "15.98", "Prüfgröße <= Vergleichswert",
            "Verfahren sind (auf Basis Streuungsvergleich) gleichwertig" });
    // Means of A: reference 80.8 / 8 = 10.100 and comparison 83.0 / 8 = 10.375. The t degrees of
    // freedom are 8 + 8 - 2 = 14.
    ExpectParts(2,
        { "Mittelwert-t-Test", "Test A: Probe A  Eine Matrix", "MW", "10.100", "10.375", "0.183",
            "Daten enthalten keine Ausreißer  / Grubbs-Test (p = 95%)", "<= 1.00",
            "Streuungen unterscheiden sich nicht signifikant", "Prüfgröße (t-Test)", "2.86763",
            "Vergl.-Wert t(14, 99%)", "2.98", "Prüfgröße <= Vergleichswert", "VERFAHREN SIND GLEICHWERTIG" });
    // "<= 1.00" stands right-aligned like the F values it replaces
    const auto& lines = m.Table(2)->Lines;
    // Matches the right-aligned form, not just the text.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
        [](const std::string& l) { return l.find(RightText("<= 1.00")) != std::string::npos; }));
    ExpectParts(3, { "x1(Ref.)", "x2(Ref.)", "x1(Vgl.)", "x2(Vgl.)", "xm(Ref.)", "xm(Vgl.)", "1.0000" });
    // With 30 pairs the difference t-test has 30 - 1 = 29 degrees of freedom.
    ExpectParts(4,
        { "Differenzen-Methode", "Differenzen-t-Test:", "MW [mg/l]", "s [mg/l]", "Vergl.-Wert t(29, 99%)",
            "VERFAHREN SIND GLEICHWERTIG", "Differenzen enthalten keine Ausreißer / Grubbs-Test (p = 95%)" });
    ExpectParts(5, { "Prüfgröße > Vergleichswert", "VERFAHREN SIND NICHT GLEICHWERTIG !" });
    ExpectParts(6, { "11.12.2026 09:30 : Erika Muster", "Dateneingabe Streuungsvergleich" });

    // the test the entry just saved is shown first
    SetCurrentEquivalenceTest('C');
    // FirstPage is zero-based, so 4 is the fifth page, test C.
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(m.FirstPage, 4);
    // Reset so that later computations start on page 0 again.
    SetCurrentEquivalenceTest(' ');

    // without a type-2 test there is no graphic
    TGlwFileData one;
    // Only type-1 test A remains. The plot class is still set, but the variant is empty and no
    // plot views exist.
    one.tests = { ThreeTests().tests[0] };
    ASSERT_TRUE(ComputeAndShow(file, one));
    EXPECT_EQ(m.Buttons(), (TResultButtons { TResultButton::Correction }));
    EXPECT_EQ(PlotRequest().plotClass, PlotClassOfKind(glw::kFile.kind));
    EXPECT_EQ(PlotRequest().variant, "");
    EXPECT_TRUE(PlotViews(PlotClassOfKind(glw::kFile.kind), "", ProgramEvaluationContext()).empty());
}

TEST(EquivalenceReport, MessagesOfTestsThatCannotBeEvaluated)
{
    test::TBaseDataGuard guard;
    TTempDir dir;
    std::string file = dir.File("m.glw");
    TGlwFileData d;
    // 29 rows, one below the 30 pairs required.
    TGlwTestData few = Type2('B', 1, 0);
    few.rows.resize(29);
    TGlwTestData zero = Type2('C', 1, 0);
    // A zero reference value triggers the xmax/xmin message on C's page.
    zero.rows[4] = { "0", "0.01" };
    // Two reference outliers, 15.0 and 25.0, exceed the one outlier allowed per method.
    TGlwTestData outliers
        = Type1('D', { "10.0", "10.1", "9.9", "10.0", "10.1", "9.9", "10.0", "10.1", "15.0", "25.0" },
            { "10.0", "10.1", "9.9", "10.0", "10.1", "9.9", "10.0", "10.1", "10.0", "9.9" });
    // A has 5 values per method, one below the minimum of 6. Each test here has m == 1 or type 1,
    // so pages 2 to 5 are A to D.
    d.tests = { Type1('A', { "1", "2", "3", "4", "5" }, { "1", "2", "3", "4", "5" }), few, zero, outliers };
    ASSERT_TRUE(ComputeAndShow(file, d));
    ExpectParts(2, { "Für jedes Verfahren mindestens 6 Werte erforderlich!", "AUSWERTUNG NICHT MÖGLICH!" });
    ExpectParts(3, { "Mindestens 30 Datenpaare erforderlich!", "AUSWERTUNG NICHT MÖGLICH!" });
    ExpectParts(4, { "Für Referenzverfahren ist xmax/xmin > 100 !", "AUSWERTUNG NICHT MÖGLICH!" });
    ExpectParts(5,
        { "Daten enthalten Ausreißer (x)  / Grubbs-Test (p = 95%)",
            "Für jedes Verfahren nur max. 1 Ausreißer zulässig!", "AUSWERTUNG NICHT MÖGLICH!" });
    // Once the outlier check refuses D, no F-test figures are printed.
    ExpectNoPart(5, "Prüfgröße (F-Test)");
}

TEST(EquivalenceReport, VarianceComparisonWithOutliersOrFromCalibrationFigures)
{
    test::TBaseDataGuard guard;
    TTempDir dir;
    std::string file = dir.File("v.glw");
    TGlwFileData d;
    d.stage = "801";
    d.vartest[0] = "00001";
    // No tests are given, so page 1 holds only the variance comparison.
    ASSERT_TRUE(ComputeAndShow(file, d));
    ExpectParts(1,
        { "Bemerkung", "Referenz", "Küvettentest", "Daten enthalten Ausreißer (x)  / Grubbs-Test (p = 95%)",
            "AUSWERTUNG NICHT MÖGLICH!", "50.0" });
    ExpectNoPart(1, "Var.-Koeff. (%)");

    TGlwFileData cal;
    cal.stage = "900";
    cal.vartest = { "", "", "1.2", "8", "6", "4.5", "8", "6", "14.06", "8.47" };
    // The variance figures here come from vartest entries rather than from data, so no xi columns
    // are shown.
    ASSERT_TRUE(ComputeAndShow(file, cal));
    ExpectParts(1,
        { "Kalibrier-Datei / Bemerkung", "Vergl.-Wert F(6, 6, 99%)", "14.06", "8.47",
            "Prüfgröße > Vergleichswert", "VERFAHREN SIND NICHT GLEICHWERTIG !" });
    ExpectNoPart(1, "xi(Ref.)");
    // Without tests, the protocol follows directly as page 2.
    EXPECT_EQ(ShownPages().PageEntry(2), "000000Protokoll");
}

TEST(EquivalenceReport, TotalExportAtTheAnchorsOfTheControlLine)
{
    test::TBaseDataGuard guard;
    TTempDir dir;
    std::string file = dir.File("x.glw");
    ASSERT_TRUE(ComputeAndShow(file, ThreeTests()));
    TExchangeTable table;
    ASSERT_TRUE(TProcedureDispatcher::BuildTotalExport(file, table));
    // Converts a 1-based cell address to indices. An address outside the table yields an empty
    // string instead of failing; a row of 0 wraps to a huge size_t and also falls outside.
    auto cell = [&](const char* address) {
        TCellAddress a = ParseCellAddress(address);
        const auto& rows = table.Rows();
        auto r = static_cast<std::size_t>(a.row - 1), c = static_cast<std::size_t>(a.col - 1);
        return r < rows.size() && c < rows[r].size() ? rows[r][c] : std::string();
    };
    // "A1 A10 A A J _ 5": head at A1, variance at A10, tests in column A,
    // determinations in column J, 5 free rows
    EXPECT_EQ(cell("A1"), "Gleichwertigkeit Nitrat");
    EXPECT_EQ(cell("B1"), "Gleichwertigkeit zweier Analyseverfahren");
    EXPECT_EQ(cell("A2"), "Datei:");
    EXPECT_EQ(cell("B2"), file);
    EXPECT_EQ(cell("B3"), "Nitrat");
    EXPECT_EQ(cell("C3"), "[mg/l]");
    EXPECT_EQ(cell("A4"), "Referenzverfahren");
    EXPECT_EQ(cell("C4"), "Ionenchromatographie");
    EXPECT_EQ(cell("A6"), "Vergleichsverfahren");
    EXPECT_EQ(cell("A10"), "Streuungsvergleich");
    EXPECT_EQ(cell("B12"), "Var.-Koeff. (%)");
    EXPECT_EQ(cell("A13"), "Ref.-Verfahren");
    // 5 rows of results below the captions, then 5 free rows: test A at 24
    EXPECT_EQ(cell("A24"), "A: Probe A");
    EXPECT_EQ(cell("A25"), "Eine Matrix");
    EXPECT_EQ(cell("C24"), "Mittelwert-t-Test");
    EXPECT_EQ(cell("A28"), "Ref.-Verfahren");
    EXPECT_EQ(cell("B28"), "10.100");
    // test B (seven result rows above: 3 + 1 + 7, then 5 free rows): its
    // determinations at J and its results at A, same row
    int rowB = 24 + 11 + 5;
    auto at = [](const char* col, int row) { return std::string(col) + std::to_string(row); };
    EXPECT_EQ(cell(at("A", rowB).c_str()), "B: Matrices B");
    EXPECT_EQ(cell(at("J", rowB).c_str()), "B: Matrices B (Daten)");
    EXPECT_EQ(cell(at("K", rowB + 2).c_str()), "Nitrat [mg/l]");
    EXPECT_EQ(cell(at("J", rowB + 3).c_str()), "Nr.");
    EXPECT_EQ(cell(at("K", rowB + 3).c_str()), "x1(Ref.)");
    EXPECT_EQ(cell(at("M", rowB + 3).c_str()), "xm(Ref.)");
    EXPECT_EQ(cell(at("N", rowB + 3).c_str()), "x1(Vgl.)");
    EXPECT_EQ(cell(at("P", rowB + 3).c_str()), "xm(Vgl.)");
    EXPECT_EQ(cell(at("J", rowB + 4).c_str()), "1.");
    EXPECT_EQ(cell(at("M", rowB + 4).c_str()), "1.0000");
    // 3 + 31 rows of determinations, then 5 free rows
    EXPECT_EQ(cell(at("A", rowB + 34 + 5).c_str()), "C: Matrices C");
    // Every exported cell is free of "nan", so no undefined value is written as raw text.
    for (const auto& row : table.Rows())
        for (const auto& c : row)
            EXPECT_EQ(c.find("nan"), std::string::npos) << c;
}

TEST(EquivalenceReport, PlotOfATestByLetter)
{
    test::TBaseDataGuard guard;
    TTempDir dir;
    std::string file = dir.File("p.glw");
    ASSERT_TRUE(ComputeAndShow(file, ThreeTests()));
    // Only the type-2 tests become views: B is view 2 and C is view 3.
    auto views = PlotViews(PlotRequest().plotClass, PlotRequest().variant, ProgramEvaluationContext());
    ASSERT_EQ(views.size(), 2U);
    EXPECT_EQ(views[0], (std::pair<int, std::string> { 2, "B: Matrices B" }));
    EXPECT_EQ(views[1], (std::pair<int, std::string> { 3, "C: Matrices C" }));
    // The letter lookup ignores case. An unknown letter or a digit gives 0.
    EXPECT_EQ(EquivalenceViewOfLetter("c"), 3);
    EXPECT_EQ(EquivalenceViewOfLetter("I"), 0);
    EXPECT_EQ(EquivalenceViewOfLetter("2"), 0);

    TPic pic;
    ASSERT_TRUE(FillPlot(PlotRequest().plotClass, file, 3, ProgramEvaluationContext(), pic, 100));
    EXPECT_EQ(pic.title2, "Test C: Matrices C  Verschiedene Matrices");
    // legend entry k shows series k: regression line, ideal line, then the pairs as markers
    ASSERT_EQ(pic.series.size(), 3U);
    EXPECT_EQ(pic.seriesMode, 2);
    EXPECT_EQ(pic.series[2].style, 0);
    EXPECT_EQ(pic.series[2].x.size(), 30U);
    EXPECT_NEAR(pic.series[2].x[0], 1.0, 1E-12);
    // The first marker is Type2's i = 0 point: r = 1.0 and 1 + 0.05 - 0.01 = 1.04.
    EXPECT_NEAR(pic.series[2].y[0], 1.04, 1E-12);
    // difference method: the ideal line shifted by the mean difference
    EXPECT_EQ(pic.series[0].style, 1);
    // The jitter is -0.01, 0 and +0.01 ten times each over 30 rows, so the mean difference is
    // exactly the 0.05 offset.
    EXPECT_NEAR(pic.series[0].y[0] - pic.series[0].x[0], 0.05, 1E-3);
    EXPECT_EQ(pic.series[1].style, 1);
    EXPECT_EQ(pic.series[1].dash, 3);
    // The ideal line is y = x.
    EXPECT_EQ(pic.series[1].x, pic.series[1].y);
    EXPECT_EQ(pic.xAxis.caption, "Nitrat [mg/l] (Ref.)");
    EXPECT_EQ(pic.yAxis.caption, "Nitrat [mg/l] (Vgl.)");
    EXPECT_EQ(pic.legendEntries, (std::vector<std::string> { "Regressionsgerade", "....... : Ideallinie" }));
    // the legend draws 20 characters of an entry: the equation is a footer
    for (const auto& entry : pic.legendEntries)
        EXPECT_LE(entry.size(), picfield::kLegendEntry) << entry;
    // rfind with position 0 checks for a prefix.
    EXPECT_EQ(pic.footers[0].first.rfind("Regressionsgerade:  y = ", 0), 0U) << pic.footers[0].first;
    EXPECT_NE(pic.footers[0].first.find(" * x        N =30"), std::string::npos) << pic.footers[0].first;
    EXPECT_LE(pic.footers[0].first.size(), picfield::kFooterLeft);
    EXPECT_EQ(pic.footers[1].first, "Methode Ref.-Verf.: Ionenchromatographie");
    EXPECT_EQ(pic.footers[1].second, "Methode Vgl.-Verf.: Photometrie");
    // View 8 does not exist, so FillPlot fails.
    EXPECT_FALSE(FillPlot(PlotRequest().plotClass, file, 8, ProgramEvaluationContext(), pic, 100));

    // several tests: the choice captioned with the kind of test
    TScriptedDialogs dialogs;
    // The queued answer 1 picks the second item of the choice, C, as the title then shows.
    dialogs.answers.push_back(1);
    ASSERT_TRUE(RunPlotRequest(ProgramEvaluationContext(), 1000));
    EXPECT_EQ(Picture().title2, "Test C: Matrices C  Verschiedene Matrices");
    ASSERT_EQ(dialogs.requests.size(), 1U);
    EXPECT_EQ(dialogs.requests[0].caption, "Orthogonal-Regr./Differenzen-Methode");
    EXPECT_EQ(dialogs.requests[0].items, (std::vector<std::string> { "B: Matrices B", "C: Matrices C" }));

    // from the page of a test, that test is drawn without a choice; the
    // page of the variance comparison names none
    dialogs.requests.clear();
    // Passing page 4, test B's page, draws B without asking.
    ASSERT_TRUE(RunPlotRequest(ProgramEvaluationContext(), 1000, 4));
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(Picture().title2, "Test B: Matrices B  Verschiedene Matrices");
    dialogs.answers.push_back(1);
    // Page 1 is the variance comparison and names no test, so the choice is asked again and needs
    // a queued answer.
    ASSERT_TRUE(RunPlotRequest(ProgramEvaluationContext(), 1000, 1));
    EXPECT_EQ(dialogs.requests.size(), 1U);

    // one test of several matrices is drawn without a choice
    TGlwFileData one;
    one.tests = { Type2('D', 1, 0.0) };
    // A single type-2 test leaves nothing to choose.
    ASSERT_TRUE(ComputeAndShow(file, one));
    dialogs.requests.clear();
    ASSERT_TRUE(RunPlotRequest(ProgramEvaluationContext(), 1000));
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(Picture().title2, "Test D: Matrices D  Verschiedene Matrices");
}

}
