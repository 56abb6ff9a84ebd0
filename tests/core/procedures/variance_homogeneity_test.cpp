/*
 * Tests the comparison of the scatter of two series, taken at xmin and at xmax. An F-test decides
 * whether their variances differ, and Grubbs marks flag single values. Helpers write files in the
 * entry dialog's layout and evaluate them with ComputeAndSave. The tests check the stored
 * [RESULTS], [OUTLIERS] and [DATANUM] sections, the page, buttons and plot the dispatcher
 * produces, and the export. Other tests call ComputeVarianceHomogeneity directly to show the
 * results do not depend on the unit. A work-folder fixture drives the entry dialog through its
 * checks, its first save, corrections run through the dispatcher, taking levels from a
 * calibration, and table import.
 */
#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "output/exchange_table.h"
#include "output/page_text.h"
#include "output/picture.h"
#include "output/plot_request.h"
#include "output/result_tables.h"
#include "platform/clipboard.h"
#include "platform/scripted_dialogs.h"
#include "procedures/plot_dispatch.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/variance_homogeneity/variance_homogeneity_calc.h"
#include "procedures/variance_homogeneity/variance_homogeneity_entry.h"
#include "procedures/variance_homogeneity/variance_homogeneity_layout.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/named_head.h"
#include "support/procedure_pages.h"
#include "support/temp_dir.h"
#include "support/work_folder_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zam {

using test::TTempDir;

namespace {
    using test::PageText;
    using test::Section;

    struct TVarHomData {
        std::vector<std::string> y1, y2;
        std::string xmin = "1", xmax = "50", p = "99";
        std::string yName = "Blei [µg/l]";
    };

    // A file as the entry dialog writes it.
    void WriteVarHom(const std::string& file, const TVarHomData& d)
    {
        TSectionFile s;
        s.SetTitle("Varianzen Blei");
        int head = s.AddSection("[HEAD]").index;
        for (const auto& l : { std::string("03"), std::string("Varianzen Blei"), std::string("DIN 38402"),
                 std::string("Blei [µg/l]"), d.yName, d.xmin, d.xmax, d.p })
            s.AddLine(head, l);
        int data = s.AddSection("[DATA]").index;
        // Runs to the longer series and adds a cell only where that series has a value, so series
        // of unequal length leave cells absent rather than empty.
        for (std::size_t i = 0; i < std::max(d.y1.size(), d.y2.size()); ++i) {
            // Rows count from 1. The last argument puts y1 in column 1 and y2 in column 2.
            if (i < d.y1.size())
                s.AddCell(data, static_cast<int>(i) + 1, d.y1[i], 1);
            if (i < d.y2.size())
                s.AddCell(data, static_cast<int>(i) + 1, d.y2[i], 2);
        }
        s.AddLine(s.AddSection("[PROTOCOL]").index, "11.12.2026 09:30 : Erika Muster");
        s.SaveFile(file, kOpenShared);
    }

    // Same pattern as in the uncertainty test: write, load exclusively, compute and save back, and
    // return the list with its new sections.
    TSectionFile Computed(const std::string& file, const TVarHomData& d)
    {
        WriteVarHom(file, d);
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenExclusive));
        EXPECT_TRUE(ComputeAndSave(kVarianceHomogeneityEvaluation, list, file));
        return list;
    }

    // Matches parts of lines, so a page row passes when it contains the text anywhere.
    bool HasLine(const std::vector<std::string>& lines, const std::string& part)
    {
        return std::any_of(lines.begin(), lines.end(),
            [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    TVarHomData Worked()
    {
        TVarHomData d;
        d.y1 = { "10.2", "9.8", "10.1", "10.4", "9.9", "10.0", "10.3", "9.7", "10.1", "10.0" };
        d.y2 = { "50.5", "49.2", "50.9", "49.8", "51.2", "48.9", "50.3", "49.5", "50.8", "49.9" };
        return d;
    }

}

// Worked by hand (python3 with mpmath): s1 = 0.21731, s2 = 0.76594,
// F = s2²/s1² = 12.4235 with (9, 9), P(F > 12.4235) = 0.000447,
// F(9, 9; 0.01) = 5.3511; no value leaves its series by Grubbs.
TEST(VarianceHomogeneity, EveryResultLineOfAWorkedExample)
{
    TTempDir dir;
    TSectionFile list = Computed(dir.File("v.vho"), Worked());
    EXPECT_EQ(
        Section(list, "[RESULTS]"), (std::vector<std::string> { "9", "9", "12.4", "p=99.96%", "5.35" }));
    // One mark character per value, and '0' means the value is not an outlier.
    EXPECT_EQ(Section(list, "[OUTLIERS]"), (std::vector<std::string> { "0000000000", "0000000000" }));
    int dn = list.FindSection("[DATANUM]").index;
    // Seven leading numbers, then the 10 + 10 stored values.
    ASSERT_EQ(list.LineCount(dn), 7 + 20);
    // The leading numbers are xmin, n1, n2, the two means and the two standard deviations. Index 1
    // is the count that the 200-row test below expects to be 60.
    const double expected[] = { 1, 10, 10, 10.05, 50.1, 0.217306746840088, 0.765941686205070 };
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(list.GetCodedReal(dn, i), expected[i], 1E-9) << i;
    EXPECT_NEAR(list.GetCodedReal(dn, 7), 10.2, 1E-9);
    // Values follow the leading numbers, y1 first: index 7 is the first y1 value and index 17 the
    // first y2 value.
    EXPECT_NEAR(list.GetCodedReal(dn, 17), 50.5, 1E-9);
}

TEST(VarianceHomogeneity, PagesDirectoryButtonsAndPlotRequest)
{
    test::TBaseDataGuard guard;
    TTempDir dir;
    std::string file = dir.File("v.vho");
    Computed(file, Worked());
    CurrentUser().rights = 1;
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(ShownPages().PageEntry(1), "010000Daten / Test");
    EXPECT_EQ(ShownPages().PageEntry(2), "010000Protokoll");
    EXPECT_EQ(ShownPages().VisiblePageCount(), 2);
    // Unlike the uncertainty page, this one keeps Graph for both rights values, and only rights 1
    // adds Correction.
    EXPECT_EQ(ShownPages().Buttons(), (TResultButtons { TResultButton::Graph, TResultButton::Correction }));
    EXPECT_EQ(PlotRequest().plotClass, PlotClassOfKind(vho::kFile.kind));
    EXPECT_EQ(PlotRequest().dataFile, file);
    const TSTab* page = ShownPages().Table(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Head.Kind, 'B');
    EXPECT_EQ(page->Head.ColCount, 8);
    // Fifteen rows for ten values per series; the 60-row case below has 63.
    EXPECT_EQ(page->Head.RowCount, 15);
    EXPECT_EQ(page->Head.ColWidths[5], 41);
    std::vector<std::string> text = PageText(1);
    for (const char* part : { "Mittelwert  yi(xmin) :", "10.05", "50.10", "0.217", "0.766",
             "Prüfwert (F-Wert)", "12.4", "p=99.96%", "Vergleichswert F(9,9,99%)", "5.35",
             "Prüfwert > Vergleichswert :", "Varianzen unterscheiden sich signifikant",
             "? - wahrscheinlich Ausreißer (p>90%)", "x - signifikanter Ausreißer (p>95%) )" })
        EXPECT_TRUE(HasLine(text, part)) << part;
    EXPECT_TRUE(HasLine(PageText(2), "11.12.2026 09:30 : Erika Muster"));

    CurrentUser().rights = 2;
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(ShownPages().Buttons(), (TResultButtons { TResultButton::Graph }));

    // the view and the picture through the plot dispatcher
    auto views = PlotViews(PlotClassOfKind(vho::kFile.kind), "", ProgramEvaluationContext());
    ASSERT_EQ(views.size(), 1U);
    TPic pic;
    ASSERT_TRUE(FillPlot(PlotClassOfKind(vho::kFile.kind), file, 1, ProgramEvaluationContext(), pic, 100));
    EXPECT_EQ(pic.title2, "Varianzen-Vergleich");
    // legend entry k shows series k: the single values (markers), then the bars (a line)
    ASSERT_EQ(pic.series.size(), 4U);
    EXPECT_EQ(pic.series[0].style, 0);
    EXPECT_EQ(pic.series[0].x.size(), 10U);
    // Markers are plotted as deviations from their series' mean, so 10.2 - 10.05. Each series sits
    // at a fixed height: 1.5 for the first level and 3.5 for the second.
    EXPECT_NEAR(pic.series[0].x[0], 10.2 - 10.05, 1E-9);
    EXPECT_EQ(pic.series[0].y[0], 1.5);
    EXPECT_EQ(pic.series[1].style, 1);
    EXPECT_EQ(pic.series[2].style, 0);
    EXPECT_EQ(pic.series[2].y[0], 3.5);
    EXPECT_EQ(pic.footers[1].first, " Prüfwert (F-Wert) = 12.4 ,  Vergleichswert F(9,9,99%) = 5.35");
    EXPECT_EQ(pic.xAxis.caption, "Blei [µg/l] (Abw. von MW)");
    // the legend shows its entries whole, not cut at the field length
    for (const std::string& e : pic.legendEntries)
        EXPECT_LE(e.size(), picfield::kLegendEntry) << e;
    EXPECT_EQ(pic.legendEntries, (std::vector<std::string> { "Abw. vom Mittelwert", "+/- Standardabw." }));
}

// The degenerate series: what is stored and what the page decides.
TEST(VarianceHomogeneity, SentinelsOfDegenerateSeries)
{
    struct TCase {
        const char* name;
        std::vector<std::string> y1, y2;
        const char* F;
        const char* verdict;
    };
    // nullptr means the stored F is not checked for that case, only the verdict on the page. "abc"
    // counts as 0, so both series have a variance of 0.5 and F is 1.00.
    const TCase cases[] = {
        { "xmax without scatter", { "1.1", "1.3", "1.2", "1.0" }, { "5.0", "5.0", "5.0" }, " > 100000",
            "Varianzen unterscheiden sich signifikant" },
        { "neither with scatter", { "2", "2", "2" }, { "7", "7" }, "1.00",
            "Varianzen nicht unterschiedlich" },
        { "one value a series", { "2" }, { "7", "8" }, nullptr, " Nicht anwendbar " },
        { "text and empty cells count as 0", { "abc", "1" }, { "2", "3" }, "1.00",
            "Varianzen nicht unterschiedlich" },
    };
    TTempDir dir;
    for (const auto& c : cases) {
        std::string file = dir.File("d.vho");
        TVarHomData d;
        d.y1 = c.y1;
        d.y2 = c.y2;
        TSectionFile list = Computed(file, d);
        for (const auto& line : Section(list, "[RESULTS]"))
            EXPECT_EQ(line.find_first_of("naNI"), std::string::npos) << c.name << ": " << line;
        if (c.F != nullptr) {
            EXPECT_EQ(Section(list, "[RESULTS]")[2], c.F) << c.name;
        }
        ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
        EXPECT_TRUE(HasLine(PageText(1), c.verdict)) << c.name;
    }
}

TEST(VarianceHomogeneity, BrokenFilesNeverGiveNanOrInfinity)
{
    TTempDir dir;
    std::string file = dir.File("b.vho");
    // A file with only the head's first line and no [DATA] section, so both series are empty.
    TSectionFile s;
    s.SetTitle("kaputt");
    s.AddLine(s.AddSection("[HEAD]").index, "03");
    ASSERT_TRUE(s.SaveFile(file, kOpenShared));
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenExclusive));
    ASSERT_TRUE(ComputeAndSave(
        kVarianceHomogeneityEvaluation, list, file)); // no [DATA]: empty series, p limited to 90
    EXPECT_EQ(Section(list, "[RESULTS]")[2], "1.00");
    int dn = list.FindSection("[DATANUM]").index;
    for (int i = 0; i < list.LineCount(dn); ++i)
        EXPECT_TRUE(std::isfinite(list.GetCodedReal(dn, i)));

    // 200 rows: only rows 1..60 are read
    TVarHomData d;
    for (int i = 0; i < 200; ++i) {
        d.y1.push_back(std::to_string(10 + i % 7));
        d.y2.push_back(std::to_string(20 + i % 5));
    }
    TSectionFile big = Computed(file, d);
    // Index 1 of [DATANUM] is the count of rows read from the first series.
    EXPECT_EQ(big.GetCodedReal(big.FindSection("[DATANUM]").index, 1), 60);
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(ShownPages().Table(1)->Head.RowCount, 63);
}

// The same series in another unit give the same marks and the same F: values
// around 1E-10 once gave F = 1E20 where the same data x100 gave 5.94.
TEST(VarianceHomogeneity, VerdictsDoNotDependOnTheUnit)
{
    TVarHomInput base;
    base.y1 = { 1.02, 0.98, 1.01, 1.04, 0.99, 1.00, 1.30 };
    base.y2 = { 1.05, 0.92, 1.09, 0.98, 1.12 };
    base.p = 99;
    TVarHomResult ref = ComputeVarianceHomogeneity(base);
    // Scaling both series by a common factor must leave every result text and every outlier mark
    // unchanged and scale s1 by the factor. The tolerance is relative, so it shrinks with tiny
    // factors.
    for (double factor : { 1E-10, 1E-12, 100.0, 1E12 }) {
        TVarHomInput in = base;
        for (double& v : in.y1)
            v *= factor;
        for (double& v : in.y2)
            v *= factor;
        TVarHomResult r = ComputeVarianceHomogeneity(in);
        EXPECT_EQ(r.results, ref.results) << factor;
        EXPECT_EQ(r.flags1, ref.flags1) << factor;
        EXPECT_EQ(r.flags2, ref.flags2) << factor;
        EXPECT_NEAR(r.s1, ref.s1 * factor, 1E-9 * ref.s1 * factor) << factor;
    }
    // no scatter at both levels, in any unit: equal variances
    TVarHomInput flat;
    flat.y1 = { 1E-12, 1E-12, 1E-12 };
    flat.y2 = { 3E-12, 3E-12 };
    TVarHomResult r = ComputeVarianceHomogeneity(flat);
    // Both series without scatter compare as equal, with exactly 1.0 and no sentinel, however
    // small the values are.
    EXPECT_EQ(r.F, 1.0);
    EXPECT_EQ(r.results[vho::results::kF], "1.00");
    // one level without scatter and one with: the sentinel
    flat.y2 = { 3E-12, 3.1E-12 };
    EXPECT_EQ(ComputeVarianceHomogeneity(flat).results[vho::results::kF], " > 100000");
}

TEST(VarianceHomogeneity, GradedOutlierMarksOnThePage)
{
    TTempDir dir;
    std::string file = dir.File("o.vho");
    TVarHomData d;
    d.y1 = { "10.0", "10.1", "9.9", "10.0", "10.1", "9.9", "10.0", "14.0" };
    d.y2 = { "50.1", "49.9", "50.0" };
    // 14.0 lies far from the other seven values of about 10, so Grubbs must mark it.
    TSectionFile list = Computed(file, d);
    std::vector<std::string> marks = Section(list, "[OUTLIERS]");
    // The mark string has one character per value, so its eighth character belongs to 14.0.
    EXPECT_EQ(marks[0].size(), 8U);
    EXPECT_NE(marks[0][7], '0');
    EXPECT_LE(std::count_if(marks[1].begin(), marks[1].end(), [](char c) { return c != '0'; }), 1);
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    std::vector<std::string> text = PageText(1);
    EXPECT_TRUE(HasLine(text, "14.0"));
    // The row is found by its value and its row number "8."; its 'x' is the significant-outlier
    // mark that the legend explains.
    const std::string row = *std::find_if(text.begin(), text.end(), [](const std::string& l) {
        return l.find("14.0") != std::string::npos && l.find("8.") != std::string::npos;
    });
    EXPECT_NE(row.find('x'), std::string::npos) << row;
}

TEST(VarianceHomogeneity, ExportBlocksAtTheDefaultAnchors)
{
    TTempDir dir;
    std::string file = dir.File("v.vho");
    Computed(file, Worked());
    TExchangeTable t;
    ASSERT_TRUE(TProcedureDispatcher::BuildTotalExport(file, t));
    EXPECT_EQ(t.GetCell("A1"), "Varianzen Blei");
    EXPECT_EQ(t.GetCell("B1"), "Varianzen-Vergleich");
    EXPECT_EQ(t.GetCell("B2"), file);
    EXPECT_EQ(t.GetCell("C4"), "[µg/l]");
    EXPECT_EQ(t.GetCell("E4"), "? - wahrscheinlich Ausreißer (p>90%)");
    // data block at A7
    EXPECT_EQ(t.GetCell("B7"), "Blei");
    EXPECT_EQ(t.GetCell("A9"), "Nr.");
    EXPECT_EQ(t.GetCell("B9"), "yi(xmin)");
    EXPECT_EQ(t.GetCell("A10"), "1.");
    EXPECT_EQ(t.GetCell("B10"), "10.2");
    EXPECT_EQ(t.GetCell("D10"), "50.5");
    // result block at H7: standard deviations with the decimals of the means
    EXPECT_EQ(t.GetCell("H7"), "xmin :");
    EXPECT_EQ(t.GetCell("I7"), "1");
    EXPECT_EQ(t.GetCell("I9"), "10.05");
    // 0.217 and 0.766 are written with two decimals, the same as the means 10.05 and 50.10.
    EXPECT_EQ(t.GetCell("I11"), "0.22");
    EXPECT_EQ(t.GetCell("I12"), "0.77");
    EXPECT_EQ(t.GetCell("H14"), "TEST AUF VARIANZEN-HOMOGENITÄT");
    EXPECT_EQ(t.GetCell("I15"), "12.4");
    EXPECT_EQ(t.GetCell("J15"), "p=99.96%");
    EXPECT_EQ(t.GetCell("H16"), "Vergleichswert F(9,9,99%)");
    EXPECT_EQ(t.GetCell("H18"), "      Varianzen unterscheiden sich signifikant");
}

namespace {
    // The work-folder base supplies dir and the scripted dlg that the tests below use. Fill writes
    // y1 into grid column 1 and y2 into column 2, with rows from 1.
    struct TEntryFixture : test::TWorkFolderTest {
        void Fill(TVarianceHomogeneityEntry& e, const std::vector<std::string>& y1,
            const std::vector<std::string>& y2)
        {
            for (std::size_t i = 0; i < y1.size(); ++i)
                e.grid.SetCell(1, static_cast<int>(i) + 1, y1[i]);
            for (std::size_t i = 0; i < y2.size(); ++i)
                e.grid.SetCell(2, static_cast<int>(i) + 1, y2[i]);
        }
    };
    using VarianceHomogeneityEntry = TEntryFixture;
}

TEST_F(VarianceHomogeneityEntry, ChecksInTheirOrderWithTheirMessages)
{
    struct TCase {
        std::vector<std::string> y1, y2;
        std::string xmin, xmax, p;
        const char* message;
    };
    // Each case fails exactly one check and expects exactly that one message. The order of the
    // cases is the order in which Ok checks: cell values, value counts, p, xmin, then xmax. xmax
    // is rejected when it is below xmin, or when it is "0" with an empty xmin.
    const TCase cases[] = {
        { { "1", "x2" }, { "3", "4" }, "1", "5", "99", "2. / yi (xmin): Unzulässige Eingabe" },
        { { "1" }, { "3", "4" }, "1", "5", "99", "Zu wenig Werte (<2) in einer der Spalten" },
        { { "1", "2" }, { "3", "4" }, "1", "5", "abc", "p : Unzulässige Eingabe" },
        { { "1", "2" }, { "3", "4" }, "1", "5", "99.95", "p : Unzulässige Eingabe" },
        { { "1", "2" }, { "3", "4" }, "-1", "5", "99", "xmin : Unzulässige Eingabe" },
        { { "1", "2" }, { "3", "4" }, "1", "fünf", "99", "xmax : Unzulässige Eingabe" },
        { { "1", "2" }, { "3", "4" }, "5", "1", "99", "xmax : Unzulässige Eingabe" },
        { { "1", "2" }, { "3", "4" }, "", "0", "99", "xmax : Unzulässige Eingabe" },
    };
    for (const auto& c : cases) {
        TVarianceHomogeneityEntry e;
        // An empty path opens a new, unsaved entry.
        ASSERT_TRUE(e.Open(""));
        Fill(e, c.y1, c.y2);
        e.headSlots[5] = c.xmin;
        e.headSlots[6] = c.xmax;
        e.headSlots[7] = c.p;
        // Cleared per case because the fixture's dialogs persist across loop iterations.
        dlg.messages.clear();
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen) << c.message;
        ASSERT_EQ(dlg.messages.size(), 1U) << c.message;
        EXPECT_EQ(dlg.messages[0].text, c.message);
    }
}

TEST_F(VarianceHomogeneityEntry, NewFileCompactsColumnsAndIsEvaluated)
{
    TVarianceHomogeneityEntry e;
    ASSERT_TRUE(e.Open(""));
    EXPECT_EQ(e.Caption(), "Varianzen-Vergleich");
    EXPECT_EQ(e.headSlots[7], "99");
    EXPECT_EQ(e.ColumnCaption(1), " yi (xmin)");
    e.headSlots[1] = "Blei";
    e.headSlots[5] = " 1 ";
    // Column 1 has a comma decimal and a gap, and column 2 starts empty. On saving, "1,1" becomes
    // "1.1" and the empty cells close up: column 1 becomes 1.1, 1.3, 1.2 and column 2 becomes 5.0,
    // 5.4.
    Fill(e, { "1,1", "", "1.3", "1.2" }, { "", "5.0", "5.4" });
    // xmax left empty: no check of xmax and no question about negative values
    std::string file = dir.File("neu.vho");
    // The scripted dialogs answer the save-as request with this path.
    dlg.files.push_back(file);
    test::NameEmptyHeadFields(e);
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    EXPECT_EQ(e.grid.Cell(1, 1), "1.1");
    EXPECT_EQ(e.grid.Cell(1, 3), "1.2");
    EXPECT_EQ(e.grid.Cell(2, 1), "5.0");
    TSectionFile saved;
    ASSERT_TRUE(saved.LoadFile(file, kOpenShared));
    // xmin " 1 " is stored trimmed as "1", and the empty xmax stays empty.
    EXPECT_EQ(Section(saved, "[HEAD]"),
        (std::vector<std::string> {
            "03", "Blei", "", "Konzentration [mg/l]", "Konzentration [mg/l]", "1", "", "99" }));
    EXPECT_EQ(Section(saved, "[PROTOCOL]"), (std::vector<std::string> { "11.12.2026 09:30 : Erika Muster" }));
    std::string run = file;
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenExclusive));
    // A file saved by the dialog must evaluate, giving the usual five result lines.
    ASSERT_TRUE(TProcedureDispatcher::ComputeFile(list, run));
    EXPECT_EQ(Section(list, "[RESULTS]").size(), 5U);
}

TEST_F(VarianceHomogeneityEntry, NegativeValuesAreQuestionedOnlyWithXmax)
{
    // The questions about negative values depend on this preset as well as on xmax being filled.
    BaseData().Presets[13] = "1";
    TVarianceHomogeneityEntry e;
    ASSERT_TRUE(e.Open(""));
    Fill(e, { "-1", "2" }, { "3", "-4" });
    e.headSlots[6] = "5";
    // Answering Yes to "Korrigieren?" keeps the dialog open. The message lists the rows with a
    // negative value: row 1 (column 1) and row 2 (column 2).
    dlg.answers.push_back(kResYes);
    EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen);
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Messwerte < 0 in Zl.   1; 2\r\rKorrigieren?");
}

TEST_F(VarianceHomogeneityEntry, CorrectionRules)
{
    std::string file = dir.File("k.vho");
    Computed(file, Worked());
    std::string evaluated = test::ReadBytes(file);
    {
        TVarianceHomogeneityEntry e;
        ASSERT_TRUE(e.Open(file));
        // An existing file puts its path, shortened to 30 characters, into the caption, and
        // correction offers no import panel.
        EXPECT_EQ(e.Caption(), "Varianzen-Vergleich - " + ShortenPath(file, 30));
        EXPECT_FALSE(e.ShowImportPanel());
        // Ok without a change cancels, so the file stays byte for byte the same and no k._vh copy
        // is written.
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::Cancelled);
    }
    EXPECT_EQ(test::ReadBytes(file), evaluated); // nothing written
    EXPECT_FALSE(FileExists(dir.File("k._vh")));

    // only p: rewritten and evaluated again, no protocol entry
    TDispatchState& state = DispatchState();
    state.SetCurrentFile(file);
    // With this command code, Run calls the registered entry function on the current file and
    // evaluates again after a save.
    state.commandCode = 221;
    SetEntryFunction("variance_homogeneity", [](std::string& f) {
        TVarianceHomogeneityEntry e;
        if (!e.Open(f))
            return false;
        e.headSlots[7] = "95";
        return e.Ok() == TEntryModel::TOkResult::Saved;
    });
    ASSERT_TRUE(TProcedureDispatcher().Run());
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    EXPECT_EQ(Section(list, "[PROTOCOL]"), (std::vector<std::string> { "11.12.2026 09:30 : Erika Muster" }));
    // Only p changed, so the protocol keeps its one line. The critical F drops from 5.35 at 99 %
    // to 3.18 at 95 %, and the k._vh copy now exists.
    EXPECT_EQ(Section(list, "[RESULTS]")[4], "3.18"); // F(9,9) at 95 %
    EXPECT_TRUE(FileExists(dir.File("k._vh")));

    // a changed level is data: logged with its change line
    SetEntryFunction("variance_homogeneity", [](std::string& f) {
        TVarianceHomogeneityEntry e;
        if (!e.Open(f))
            return false;
        e.headSlots[6] = "60";
        return e.Ok() == TEntryModel::TOkResult::Saved;
    });
    ASSERT_TRUE(TProcedureDispatcher().Run());
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    std::vector<std::string> protocol = Section(list, "[PROTOCOL]");
    ASSERT_EQ(protocol.size(), 3U);
    // Changing xmax from 50 to 60 adds two protocol lines, and the last one records the old and
    // new value.
    EXPECT_EQ(protocol[2], "   \"50\" --> \"60\"");
    // Leaves a function that saves nothing registered in place of the editing lambdas above.
    SetEntryFunction("variance_homogeneity", [](std::string&) { return false; });
}

TEST_F(VarianceHomogeneityEntry, TakesTheEndsOfACalibration)
{
    test::TCalibrationData cal;
    // Level 0 has three values and level 10 has four, so column 1 ends after row 3 while column 2
    // reaches row 4.
    cal.x = { "0", "0", "0", "5", "10", "10", "10", "10" };
    cal.y = { "0.011", "0.013", "0.012", "0.6", "1.21", "1.19", "1.22", "1.18" };
    std::string klb = dir.File("cal.klb");
    ASSERT_TRUE(test::WriteComputedCalibration(klb, cal));
    TVarianceHomogeneityEntry e;
    ASSERT_TRUE(e.Open(""));
    // Only an evaluated calibration has levels to take. The lowest and highest levels become xmin
    // and xmax, and their y values fill the two columns.
    ASSERT_TRUE(e.LoadCalibrationFrom(klb));
    EXPECT_EQ(e.headSlots[1], "Kalibrierung Blei");
    EXPECT_EQ(e.headSlots[3], "Blei [µg/l]");
    EXPECT_EQ(e.headSlots[5], "0"); // the level 0 is matched too
    EXPECT_EQ(e.headSlots[6], "10");
    EXPECT_EQ(e.grid.Cell(1, 1), "0.011");
    EXPECT_EQ(e.grid.Cell(1, 3), "0.012");
    EXPECT_EQ(e.grid.Cell(1, 4), "");
    EXPECT_EQ(e.grid.Cell(2, 4), "1.18");

    // a calibration that was never evaluated has no levels to take
    std::string raw = dir.File("raw.klb");
    test::WriteCalibration(raw, cal);
    TVarianceHomogeneityEntry other;
    ASSERT_TRUE(other.Open(""));
    other.grid.SetCell(1, 1, "7");
    // The refused load shows one message and leaves the grid as it was, as the kept "7" shows.
    EXPECT_FALSE(other.LoadCalibrationFrom(raw));
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Die Kalibrierdatei enthält keine ausgewerteten Daten!");
    EXPECT_EQ(other.grid.Cell(1, 1), "7");
}

TEST_F(VarianceHomogeneityEntry, TotalImportByTheControlLine)
{
    TExchangeTable t;
    t.SetCell("A1", "Import Blei");
    t.SetCell("A4", "Blei");
    t.SetCell("A5", "µg/l");
    // B7 holds xmax, and A7, left empty, holds xmin.
    t.SetCell("B7", "25");
    for (int i = 0; i < 3; ++i) {
        // Column 1 gets 10, 11, 12 and column 2 gets 20, 22, 24, in rows 9 to 11 of the table.
        t.SetCellRC(1, 9 + i, std::to_string(10 + i));
        t.SetCellRC(2, 9 + i, std::to_string(20 + 2 * i));
    }
    TVarianceHomogeneityEntry e;
    ASSERT_TRUE(e.Open(""));
    e.headSlots[5] = "alt";
    e.grid.SetCell(1, 30, "9");
    // Import replaces the whole grid and every head field it reads. The old "alt" in xmin becomes
    // empty and the value in row 30 is cleared.
    e.Import(t);
    EXPECT_EQ(e.headSlots[1], "Import Blei");
    // The name from A4 and the unit from A5 are joined as "name [unit]".
    EXPECT_EQ(e.headSlots[3], "Blei [µg/l]");
    EXPECT_EQ(e.headSlots[5], ""); // always read, A7 is empty
    EXPECT_EQ(e.headSlots[6], "25");
    EXPECT_EQ(e.grid.Cell(1, 3), "12");
    EXPECT_EQ(e.grid.Cell(2, 3), "24");
    EXPECT_EQ(e.grid.Cell(1, 30), "");
}

}
