/*
 * Tests the standard addition procedure from its stored file through to its output. WriteStAdd
 * writes a file with [HEAD], [DATA] and [PROTOCOL] sections, and Computed reloads it and runs
 * ComputeAndSave. The tests then read the computed [RESULTS], [RESNUM] and [DATANUM] sections, the
 * pages and buttons the dispatcher shows, the plot views and pictures, and the export table.
 * ComputeStandardAddition is also called directly to show that scaling x and y together keeps the
 * verdicts. The entry tests use a work-folder fixture whose scripted dialogs (dlg) record messages
 * and beeps and supply file names.
 */
#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "output/exchange_table.h"
#include "output/page_text.h"
#include "output/picture.h"
#include "output/plot_request.h"
#include "output/result_tables.h"
#include "platform/scripted_dialogs.h"
#include "procedures/plot_dispatch.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/standard_addition/standard_addition_calc.h"
#include "procedures/standard_addition/standard_addition_entry.h"
#include "procedures/standard_addition/standard_addition_layout.h"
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

    // Raw cell texts for one file. x and y become columns 1 and 2 of [DATA]. pF and pt are the
    // last two [HEAD] lines: the F test level and the interval level, 99 and 95 by default.
    struct TStAddData {
        std::vector<std::string> x, y;
        std::string pF = "99", pt = "95";
    };

    // Data rows run to the longer of x and y, numbered from 1, so a shorter list simply leaves its
    // cell out in the extra rows.
    void WriteStAdd(const std::string& file, const TStAddData& d)
    {
        TSectionFile s;
        s.SetTitle("Blei in Abwasser");
        // Seven head lines. pF lands at index 5 and pt at index 6, which the correction test reads
        // back as [HEAD][6].
        int head = s.AddSection("[HEAD]").index;
        for (const auto& l : { std::string("03"), std::string("Blei in Abwasser"), std::string("DIN 38406"),
                 std::string("Blei [µg/l]"), std::string("Extinktion [AU]"), d.pF, d.pt })
            s.AddLine(head, l);
        int data = s.AddSection("[DATA]").index;
        for (std::size_t i = 0; i < std::max(d.x.size(), d.y.size()); ++i) {
            if (i < d.x.size())
                s.AddCell(data, static_cast<int>(i) + 1, d.x[i], 1);
            if (i < d.y.size())
                s.AddCell(data, static_cast<int>(i) + 1, d.y[i], 2);
        }
        // One fixed protocol line; the correction test checks that re-evaluating with new
        // probabilities leaves it as the only entry.
        s.AddLine(s.AddSection("[PROTOCOL]").index, "11.12.2026 09:30 : Erika Muster");
        s.SaveFile(file, kOpenShared);
    }

    // Writes the file, reloads it opened exclusively and computes into the same file. The EXPECTs
    // do not stop the test, so the caller still gets the in-memory list with the result sections
    // added by ComputeAndSave.
    TSectionFile Computed(const std::string& file, const TStAddData& d)
    {
        WriteStAdd(file, d);
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenExclusive));
        EXPECT_TRUE(ComputeAndSave(kStandardAdditionEvaluation, list, file));
        return list;
    }

    // Matches a substring of any line, so page checks do not depend on padding or on where a label
    // and its value sit in one line.
    bool HasLine(const std::vector<std::string>& lines, const std::string& part)
    {
        return std::any_of(lines.begin(), lines.end(),
            [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    // Six points at x = 0..5; the hand-worked numbers before the first test belong to this set.
    TStAddData Worked()
    {
        return { { "0", "1", "2", "3", "4", "5" }, { "0.212", "0.318", "0.431", "0.529", "0.648", "0.752" } };
    }
}

// Worked by hand (python3 with mpmath): Qxx = 17.5, b = 0.1082286,
// a = 0.2110952, sy = 0.0043709, sx0 = 0.0403858, xA = a/b = 1.950458,
// t(4; 0.025) = 2.776445, dxA = t sx0 sqrt(1/6 + (xA + 2.5)^2/17.5) = 0.127772;
// second degree sy2 = 0.0049694, DS^2 = 2.3333E-6, F = 0.094485,
// P(F(1,3) > F) = 0.778654, F(1,3; 0.01) = 34.1162.
TEST(StandardAddition, EveryResultLineOfAWorkedExample)
{
    TTempDir dir;
    TSectionFile list = Computed(dir.File("s.sad"), Worked());
    // The 13 result lines are N, mean x, mean y, a, b, sy, xA, its half interval, the interval
    // ends, the F value, its p and the F comparison value. p is 100·(1 − 0.778654) = 22.13 %, and
    // the ends are 1.950 ∓ 0.128 = 1.82 and 2.08.
    EXPECT_EQ(Section(list, "[RESULTS]"),
        (std::vector<std::string> { "6", "2.5 [µg/l]", "0.4817 [AU]", "0.21110 [AU]", "0.10823 [AU]/[µg/l]",
            "0.0043709 [AU]", "1.95", "0.13", "1.82", "2.08", " = 0.09", "p=22.13%", "34.1" }));
    int rn = list.FindSection("[RESNUM]").index;
    ASSERT_EQ(list.LineCount(rn), 16);
    // Checked to 1E-9 except the last two entries, the half interval and the t quantile, which are
    // checked to 1E-3. Entries 12 to 15 are Qxx = 17.5, xA, dxA and t(4; 0.025).
    const double expected[] = { 0, 3, 6, 0, 5, 2.5, 0.481666666667, 0.211095238095, 0.108228571429,
        0.004370899439, 0.040385818469, 1.615432738761, 17.5, 1.950457585357, 0.127771524778, 2.776445105 };
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(list.GetCodedReal(rn, i), expected[i], i >= 14 ? 1E-3 : 1E-9) << i;
    int dn = list.FindSection("[DATANUM]").index;
    ASSERT_EQ(list.LineCount(dn), 18);
    // Index 2 is the residual of row 1: 0.212 − 0.2110952 = 0.0009048. Index 11 is that of row 4:
    // 0.529 − (0.2110952 + 3·0.1082286) = −0.0067810.
    EXPECT_NEAR(list.GetCodedReal(dn, 2), 0.0009047619, 1E-9);
    EXPECT_NEAR(list.GetCodedReal(dn, 11), -0.0067809524, 1E-9);
}

TEST(StandardAddition, PagesDirectoryButtonsAndPlot)
{
    test::TBaseDataGuard guard;
    TTempDir dir;
    std::string file = dir.File("s.sad");
    Computed(file, Worked());
    // With rights 0 the result pages offer Graph and Correction; with rights 2 further down, only
    // Graph.
    CurrentUser().rights = 0;
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(ShownPages().PageEntry(1), "010000Ergebnis");
    EXPECT_EQ(ShownPages().PageEntry(2), "010000Daten, Residuen");
    EXPECT_EQ(ShownPages().PageEntry(3), "010000Protokoll");
    EXPECT_EQ(ShownPages().Buttons(), (TResultButtons { TResultButton::Graph, TResultButton::Correction }));
    // Variant "1" is requested when the interval of xA exists; the edge cases show "0" when it
    // does not.
    EXPECT_EQ(PlotRequest().plotClass, PlotClassOfKind(sad::kFile.kind));
    EXPECT_EQ(PlotRequest().variant, "1");
    std::vector<std::string> text = PageText(1);
    for (const char* part : { "Achsenabschnitt (a):", "0.21110",
             "N: ", "Reststandardabw. (sy):", "ERMITTELTER PROBENGEHALT :", "xA=", "1.95 +/- 0.13 [µg/l]",
             "(p=95%)", "(1.82, 2.08)", "TEST AUF LINEARITÄT :", "Prüfwert PW", "= 0.09", "(p=22.13%)",
             "(Prüfwert <= Vergleichs-Wert : Lineare Beziehung)", "Vergleichswert F(1,3,99%)", "= 34.1" })
        EXPECT_TRUE(HasLine(text, part)) << part;
    const TSTab* data = ShownPages().Table(2);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Head.ColCount, 5);
    // Nine rows hold the six data rows of the worked example.
    EXPECT_EQ(data->Head.RowCount, 9);
    std::vector<std::string> rows = PageText(2);
    EXPECT_TRUE(HasLine(rows, "0.21110")); // y(est.) of row 1
    EXPECT_TRUE(HasLine(rows, "-0.00678"));

    CurrentUser().rights = 2;
    ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
    EXPECT_EQ(ShownPages().Buttons(), (TResultButtons { TResultButton::Graph }));

    // Variant "1" offers three plot views, variant "0" only one.
    auto views = PlotViews(PlotClassOfKind(sad::kFile.kind), "1", ProgramEvaluationContext());
    ASSERT_EQ(views.size(), 3U);
    EXPECT_EQ(views[1].second, "Reg.-Gerade und Vertr.-Bereich");
    EXPECT_EQ(PlotViews(PlotClassOfKind(sad::kFile.kind), "0", ProgramEvaluationContext()).size(), 1U);
    TPic pic;
    // View 1 draws the line y = a + b·x, extended to y = 0 at x = −a/b = −0.2110952/0.1082286 =
    // −1.9505, so xMin must reach past −1.95.
    ASSERT_TRUE(FillPlot(PlotClassOfKind(sad::kFile.kind), file, 1, ProgramEvaluationContext(), pic, 50));
    ASSERT_GE(pic.series.size(), 3U);
    // the line continued to the x axis at -xA
    EXPECT_NEAR(pic.series[2].x[0], -1.950457585, 1E-6);
    EXPECT_EQ(pic.series[2].y[0], 0);
    EXPECT_LE(pic.xMin, -1.95);
    EXPECT_EQ(pic.footers[0].first, "y = 0.21110 +0.10823 * x        N = 6");
    EXPECT_EQ(pic.footers[1].first, "Standardaddition,  xA=1.95 +/- 0.13    (p=95%)");
    ASSERT_TRUE(FillPlot(PlotClassOfKind(sad::kFile.kind), file, 2, ProgramEvaluationContext(), pic, 50));
    // the band of the line meets the x axis at the ends of the interval of xA
    const TSeriesDesc& band = pic.series.back();
    // Checks only the point count of the band series in view 2.
    ASSERT_EQ(band.x.size(), 103U);
    ASSERT_TRUE(FillPlot(PlotClassOfKind(sad::kFile.kind), file, 3, ProgramEvaluationContext(), pic, 50));
    // View 3 plots the residuals; point 3 is row 4's −0.0067810, and the y range is symmetric
    // about zero.
    EXPECT_NEAR(pic.series[0].y[3], -0.0067809524, 1E-9);
    EXPECT_EQ(pic.yMin, -pic.yMax);
}

TEST(StandardAddition, EdgeCases)
{
    // Each case gives the data, expected [RESULTS] lines by index, the expected plot variant and a
    // text that page 1 must contain.
    struct TCase {
        const char* name;
        TStAddData data;
        std::vector<std::pair<int, std::string>> lines; // [RESULTS] line, text
        const char* variant; // of the plot: 1 with the interval
        const char* pagePart;
    };
    // Traces. Exact line y = 2 + x: a = 2, xA = 2, sy = 0, F = 0. Three rows fit b = 0.95, a =
    // 1.05, so xA = 1.105, shown as "1.11"; a second-degree fit has no residual freedom, so the
    // linearity test does not apply. Two rows give xA = 1 but no interval lines. a = 0 and the
    // falling line give no xA. y = 2 + x + 0.5x² leaves no second-degree residual, so F and p show
    // their capped texts.
    const TCase cases[] = {
        { "exact line", { { "0", "1", "2", "3" }, { "2", "3", "4", "5" } },
            { { 3, "2.00 [AU]" }, { 6, "2.00" }, { 7, "0.00" }, { 5, "0 [AU]" }, { 10, " = 0.00" } }, "1",
            "(Prüfwert <= Vergleichs-Wert : Lineare Beziehung)" },
        { "three rows", { { "0", "1", "2" }, { "1.0", "2.1", "2.9" } }, { { 6, "1.11" } }, "1",
            "TEST AUF LINEARITÄT :  Nicht anwendbar" },
        { "two rows", { { "0", "1" }, { "1", "2" } }, { { 6, "1.00" }, { 7, "" }, { 8, "" }, { 9, "" } }, "0",
            "xA=" },
        { "line through the origin", { { "0", "1", "2" }, { "0", "1", "2" } }, { { 6, "" }, { 7, "" } }, "0",
            "ERMITTELTER PROBENGEHALT : Nicht berechenbar" },
        { "falling line", { { "0", "1", "2" }, { "3", "2", "1" } }, { { 6, "" } }, "0",
            "ERMITTELTER PROBENGEHALT : Nicht berechenbar" },
        { "exact parabola", { { "0", "1", "2", "3", "4" }, { "2", "3.5", "6", "9.5", "14" } },
            { { 10, " > 100000" }, { 11, "p>99.99%" } }, "1", "Signifikante Abweichung" },
    };
    TTempDir dir;
    for (const auto& c : cases) {
        std::string file = dir.File("e.sad");
        // One file name is reused, so each case overwrites the previous file.
        TSectionFile list = Computed(file, c.data);
        std::vector<std::string> results = Section(list, "[RESULTS]");
        ASSERT_EQ(results.size(), 13U) << c.name;
        for (const auto& [line, text] : c.lines)
            EXPECT_EQ(results[static_cast<std::size_t>(line)], text) << c.name << " line " << line;
        int rn = list.FindSection("[RESNUM]").index;
        // Every numeric result stays finite, even with sy = 0 or no computable xA.
        for (int i = 0; i < list.LineCount(rn); ++i)
            EXPECT_TRUE(std::isfinite(list.GetCodedReal(rn, i))) << c.name;
        ASSERT_TRUE(TProcedureDispatcher::EvaluateFile(file));
        EXPECT_EQ(PlotRequest().plotClass, PlotClassOfKind(sad::kFile.kind)) << c.name;
        EXPECT_EQ(PlotRequest().variant, c.variant) << c.name;
        EXPECT_TRUE(HasLine(PageText(1), c.pagePart)) << c.name;
    }
}

// An exact parabola and a straight line in other units: the same verdicts,
// xA and its interval scaled with x. Once x 1E-5 turned the parabola
// linear, 1E-9 lost the interval and 1E-10 the content.
TEST(StandardAddition, VerdictsDoNotDependOnTheUnit)
{
    const std::vector<double> xs { 0, 1, 2, 3, 4, 5 };
    const std::vector<std::vector<double>> series {
        { 2, 3.5, 6, 9.5, 14, 19.5 },
        { 0.212, 0.318, 0.431, 0.529, 0.648, 0.752 },
    };
    // The exact parabola, then the worked series.
    for (const auto& ys : series) {
        TStAddInput base;
        base.x = xs;
        base.y = ys;
        base.pF = 99;
        base.pt = 95;
        TStAddResult ref = ComputeStandardAddition(base);
        ASSERT_GE(ref.deltaXA, 0);
        // Scaling x and y by the same f keeps b, scales a and xA by f, and must leave the F and p
        // texts identical.
        for (double f : { 1E-5, 1E-9, 1E-10, 1E-14, 1E6 }) {
            TStAddInput in = base;
            for (double& v : in.x)
                v *= f;
            for (double& v : in.y)
                v *= f;
            TStAddResult r = ComputeStandardAddition(in);
            EXPECT_EQ(r.results[sad::results::kF], ref.results[sad::results::kF]) << f;
            EXPECT_EQ(r.results[sad::results::kP], ref.results[sad::results::kP]) << f;
            // Relative tolerances, because xA ranges from about 1E-14 to 1E6 across the factors.
            EXPECT_NEAR(r.xA, ref.xA * f, 1E-9 * ref.xA * f) << f;
            EXPECT_NEAR(r.deltaXA, ref.deltaXA * f, 1E-6 * ref.deltaXA * f) << f;
        }
    }
}

TEST(StandardAddition, ExportBlocksAtTheDefaultAnchors)
{
    TTempDir dir;
    std::string file = dir.File("s.sad");
    Computed(file, Worked());
    TExchangeTable t;
    // The cells sit at fixed anchors: header rows 1–5, regression from row 7, sample content rows
    // 11–13, linearity rows 15–17, and the data table from row 22, with row 1 at row 23 (y,
    // estimated y, residual in columns C to E).
    ASSERT_TRUE(TProcedureDispatcher::BuildTotalExport(file, t));
    EXPECT_EQ(t.GetCell("A1"), "Blei in Abwasser");
    EXPECT_EQ(t.GetCell("B1"), "Verfahren der Standardaddition");
    EXPECT_EQ(t.GetCell("C5"), "[AU]");
    EXPECT_EQ(t.GetCell("A7"), "Achsenabschnitt (a):");
    EXPECT_EQ(t.GetCell("B7"), "0.21110");
    EXPECT_EQ(t.GetCell("C7"), "[AU]");
    EXPECT_EQ(t.GetCell("E7"), "6");
    EXPECT_EQ(t.GetCell("A11"), "ERMITTELTER PROBENGEHALT :");
    EXPECT_EQ(t.GetCell("B12"), "1.95");
    EXPECT_EQ(t.GetCell("D12"), "0.13");
    EXPECT_EQ(t.GetCell("E12"), "[µg/l]");
    EXPECT_EQ(t.GetCell("F12"), "(p=95%)");
    EXPECT_EQ(t.GetCell("C13"), "2.08");
    EXPECT_EQ(t.GetCell("A15"), "TEST AUF LINEARITÄT :");
    EXPECT_EQ(t.GetCell("B16"), "0.09");
    EXPECT_EQ(t.GetCell("D16"), "Prüfwert <= Vergleichs-Wert : Lineare Beziehung");
    EXPECT_EQ(t.GetCell("A17"), "Vergleichswert F(1,3,99%)");
    EXPECT_EQ(t.GetCell("B17"), "34.1");
    EXPECT_EQ(t.GetCell("A22"), "Nr.");
    EXPECT_EQ(t.GetCell("C23"), "0.212");
    EXPECT_EQ(t.GetCell("D23"), "0.21110");
    EXPECT_EQ(t.GetCell("E23"), "0.00090");
}

namespace {
    struct TEntryFixture : test::TWorkFolderTest {
        // Writes pairs from grid row 1 down; SetCell takes the column first, so x goes to column 1
        // and y to column 2.
        void Fill(TStandardAdditionEntry& e, const std::vector<std::pair<std::string, std::string>>& rows)
        {
            for (std::size_t i = 0; i < rows.size(); ++i) {
                e.grid.SetCell(1, static_cast<int>(i) + 1, rows[i].first);
                e.grid.SetCell(2, static_cast<int>(i) + 1, rows[i].second);
            }
        }
    };
    using StandardAdditionEntry = TEntryFixture;
}

TEST_F(StandardAdditionEntry, ChecksWithTheirMessages)
{
    struct TCase {
        std::vector<std::pair<std::string, std::string>> rows;
        const char* message;
    };
    // The cases are a negative x, a non-numeric y, an empty x beside a y, equal x values, equal y
    // values, and an empty grid. The empty grid is reported as no variation in x. Each must keep
    // the entry open and give exactly one message.
    const TCase cases[] = {
        { { { "0", "1" }, { "-1", "2" } }, "2. / xi: Unzulässige Eingabe" },
        { { { "0", "1" }, { "1", "zwei" } }, "2. / yi: Unzulässige Eingabe" },
        { { { "0", "1" }, { "", "2" } }, "2. / xi: Unzulässige Eingabe" },
        { { { "1", "1" }, { "1", "2" } }, "Keine Variation in x-Werten" },
        { { { "0", "1" }, { "1", "1" } }, "Keine Variation in y-Werten" },
        { { { "", "" } }, "Keine Variation in x-Werten" },
    };
    for (const auto& c : cases) {
        TStandardAdditionEntry e;
        ASSERT_TRUE(e.Open(""));
        // A new entry starts with "0" in cell (1,1); clearing it lets each case start from an
        // empty grid.
        e.grid.ClearNonFixed();
        Fill(e, c.rows);
        dlg.messages.clear();
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen) << c.message;
        ASSERT_EQ(dlg.messages.size(), 1U) << c.message;
        EXPECT_EQ(dlg.messages[0].text, c.message);
    }
}

TEST_F(StandardAdditionEntry, NewFileEditingAidsAndSaving)
{
    TStandardAdditionEntry e;
    ASSERT_TRUE(e.Open(""));
    EXPECT_EQ(e.Caption(), "Standardaddition");
    EXPECT_EQ(e.grid.Cell(1, 1), "0");
    EXPECT_EQ(e.headSlots[5], "99");
    EXPECT_EQ(e.headSlots[6], "95");
    EXPECT_EQ(e.ParameterItems(), "0204");
    // ContinueX carries the step on: rows holding 0 and 0.5 give 1.0 in row 3.
    e.grid.SetCell(1, 2, "0.5");
    EXPECT_TRUE(e.ContinueX(3));
    EXPECT_EQ(e.grid.Cell(1, 3), "1.0");
    // A filled target is refused with a beep instead of being overwritten.
    EXPECT_FALSE(e.ContinueX(3)); // not empty any more
    EXPECT_EQ(dlg.beeps, 1);
    Fill(e, { { "0", "0.21" }, { "1", "0.43" }, { "0.5", "0.32" } });
    // After sorting, (0.5, 0.32) is in row 2 and (1, 0.43) in row 3; y moves with its x.
    e.SortByX();
    EXPECT_EQ(e.grid.Cell(1, 2), "0.5");
    EXPECT_EQ(e.grid.Cell(2, 3), "0.43");
    std::string file = dir.File("neu.sad");
    // The scripted dialogs hand this name to the save-as request.
    dlg.files.push_back(file);
    test::NameEmptyHeadFields(e);
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    TSectionFile saved;
    ASSERT_TRUE(saved.LoadFile(file, kOpenShared));
    EXPECT_EQ(Section(saved, "[HEAD]"),
        (std::vector<std::string> {
            "03", "", "", "Konzentration [mg/l]", "Konzentration [mg/l]", "99", "95" }));
    EXPECT_EQ(Section(saved, "[PROTOCOL]"), (std::vector<std::string> { "11.12.2026 09:30 : Erika Muster" }));
}

TEST_F(StandardAdditionEntry, CorrectionRules)
{
    std::string file = dir.File("k.sad");
    Computed(file, Worked());
    std::string evaluated = test::ReadBytes(file);
    {
        TStandardAdditionEntry e;
        ASSERT_TRUE(e.Open(file));
        // An evaluated file opened and confirmed without edits is cancelled, and its bytes stay
        // the same.
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::Cancelled);
    }
    EXPECT_EQ(test::ReadBytes(file), evaluated);

    // only the probabilities: evaluated again without a protocol entry
    TDispatchState& state = DispatchState();
    state.SetCurrentFile(file);
    state.commandCode = 411;
    SetEntryFunction("standard_addition", [](std::string& f) {
        TStandardAdditionEntry e;
        if (!e.Open(f))
            return false;
        // Preset index 3 changes the interval probability, which is stored as [HEAD][6].
        std::array<std::string, 18> p = e.ParameterPresets();
        p[3] = "99";
        e.TakeParameters(p);
        return e.Ok() == TEntryModel::TOkResult::Saved;
    });
    ASSERT_TRUE(TProcedureDispatcher().Run());
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    EXPECT_EQ(Section(list, "[PROTOCOL]"), (std::vector<std::string> { "11.12.2026 09:30 : Erika Muster" }));
    EXPECT_EQ(Section(list, "[HEAD]")[6], "99");
    // 0.127772 · 4.604 / 2.776 ≈ 0.212, shown as "0.21".
    EXPECT_EQ(Section(list, "[RESULTS]")[7], "0.21"); // t(4; 0.005) = 4.604 widens the interval
    EXPECT_TRUE(FileExists(dir.File("k._sa")));
    // Resets the shared entry function so later tests cannot reach this lambda.
    SetEntryFunction("standard_addition", [](std::string&) { return false; });
}

TEST_F(StandardAdditionEntry, TotalImportReadsPairs)
{
    TExchangeTable t;
    t.SetCell("A1", "Import");
    // Pairs start at table row 6, and the third pair has no y.
    for (int i = 0; i < 4; ++i) {
        t.SetCellRC(1, 6 + i, std::to_string(i));
        if (i != 2)
            t.SetCellRC(2, 6 + i, std::to_string(10 + i));
    }
    TStandardAdditionEntry e;
    ASSERT_TRUE(e.Open(""));
    e.Import(t);
    EXPECT_EQ(e.headSlots[1], "Import");
    EXPECT_EQ(e.grid.Cell(1, 2), "1");
    EXPECT_EQ(e.grid.Cell(2, 2), "11");
    // Only the first two pairs reach the grid; the pair at i = 3 after the gap is not read.
    EXPECT_EQ(e.grid.Cell(1, 3), ""); // the pair with an empty y ends the data
}

}
