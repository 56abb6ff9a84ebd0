/*
 * Tests the method comparison procedure from file to output: each test describes a file as a
 * TMvgFile, writes it the way the entry dialog would, evaluates it with ComputeAndSave, and then
 * checks the stored results read back by ReadStoredMvg, the text of the evaluation pages, the
 * plots and the JSON export. Computed is the shared path: it writes the file, loads it exclusively
 * and evaluates it in place. The loaded list is what the later readers receive. The entry tests
 * instead drive TMethodComparisonEntry through its grid and fields. They answer its questions
 * through the scripted dialog queue of the work folder fixture, so the queued answers must be
 * pushed before each Ok.
 */
#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/section_file.h"
#include "output/exchange_table.h"
#include "output/picture.h"
#include "output/result_json.h"
#include "platform/scripted_dialogs.h"
#include "procedures/method_comparison/method_comparison_calc.h"
#include "procedures/method_comparison/method_comparison_entry.h"
#include "procedures/method_comparison/method_comparison_layout.h"
#include "procedures/method_comparison/method_comparison_plot.h"
#include "procedures/method_comparison/method_comparison_stored.h"
#include "support/global_guards.h"
#include "support/method_comparison_data.h"
#include "support/named_head.h"
#include "support/procedure_pages.h"
#include "support/temp_dir.h"
#include "support/work_folder_fixture.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace zam {

using test::TTempDir;

namespace {
    // One grid row: id, then A, B, A (2), B (2), A (3), B (3) as typed.
    using TRow = std::vector<std::string>;

    // Describes one file as plain text. The head defaults are level 95, lambda 1 and the options
    // "TAP". decisionLevels and allowed stay empty unless a case sets them. Rows may differ in
    // length, and an empty cell is left out of the file.
    struct TMvgFile {
        std::vector<TRow> rows;
        // decisionLevels and allowed hold "^"-separated fields as typed, for example "2^5^8" for
        // three decision levels. allowed carries the value and then the unit field: "0.3^" shows
        // as 0.300 [mmol/l] on the pages, and "5^%" is relative.
        std::string level = "95", lambda = "1", options = "TAP", decisionLevels, allowed;
    };

    // A file as the entry dialog writes it.
    void WriteMvg(const std::string& file, const TMvgFile& d)
    {
        // The title and the section names are what the reader looks for, so they must match what
        // the entry dialog writes.
        TSectionFile s;
        s.SetTitle("Methodenvergleich");
        // Head lines are written in a fixed order: five descriptive lines, then level, lambda,
        // options, decision levels and allowed difference. Reordering them would shift every value
        // into another slot.
        int head = s.AddSection("[HEAD]").index;
        for (const std::string& l :
            { std::string("03"), std::string("Methodenvergleich Glucose"), std::string("Glucose im Serum"),
                std::string("Hexokinase [mmol/l]"), std::string("Teststreifen [mmol/l]"), d.level, d.lambda,
                d.options, d.decisionLevels, d.allowed })
            s.AddLine(head, l);
        // Cells are addressed from 1: grid row r becomes row r+1, and column c becomes column c+1,
        // so column 1 holds the id and column 2 the first A value.
        int data = s.AddSection("[DATA]").index;
        for (std::size_t r = 0; r < d.rows.size(); ++r)
            for (std::size_t c = 0; c < d.rows[r].size(); ++c)
                if (!d.rows[r][c].empty())
                    s.AddCell(data, static_cast<int>(r) + 1, d.rows[r][c], static_cast<int>(c) + 1);
        // A protocol section with one entry, as the dialog adds on saving.
        s.AddLine(s.AddSection("[PROTOCOL]").index, "11.12.2026 09:30 : Erika Muster");
        // ASSERT_TRUE in a void helper only leaves WriteMvg; the calling test goes on and fails
        // later, when the file cannot be loaded.
        ASSERT_TRUE(s.SaveFile(file, kOpenShared));
    }

    // Evaluates the file in place and returns the list it passed to ComputeAndSave. EXPECT is used
    // so that a failure is recorded while a value can still be returned.
    TSectionFile Computed(const std::string& file, const TMvgFile& d)
    {
        WriteMvg(file, d);
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenExclusive));
        EXPECT_TRUE(ComputeAndSave(kMethodComparisonEvaluation, list, file));
        return list;
    }

    // Hand case 1 of tests/data/method_comparison/hand_cases.py (single
    // values: an identical pair, equal x, a slope below -1 and one of -1),
    // lambda 1.5, decision levels 2, 5, 8 and an allowed difference of 0.3.
    TMvgFile HandCase1()
    {
        // Twelve pairs as decimal text; x[i] goes to column A and y[i] to column B. Their
        // differences y - x add up to -0.1, so the mean difference is -0.1 / 12 ≈ -0.00833, which
        // the tests below expect.
        const char* x[] { "1.0", "1.0", "2.1", "2.1", "3.0", "3.7", "4.2", "5.5", "6.1", "7.3", "8.0",
            "9.4" };
        const char* y[] { "1.2", "1.2", "2.0", "2.3", "3.4", "3.9", "2.8", "5.9", "5.3", "7.6", "8.6",
            "9.1" };
        TMvgFile f;
        // The bound 12 must match the length of both arrays.
        for (int i = 0; i < 12; ++i)
            f.rows.push_back({ "P" + std::to_string(i + 1), x[i], y[i] });
        f.lambda = "1.5";
        f.decisionLevels = "2^5^8";
        // The empty unit field after "^" gives an allowed difference in the measurement unit,
        // shown as 0.300 [mmol/l] on the pages.
        f.allowed = "0.3^";
        return f;
    }

    // Hand case 2: replicates (a missing second A in S3, three B in S4),
    // lambda from them, relative differences, 90 %, the Deming bias.
    TMvgFile HandCase2()
    {
        TMvgFile f;
        // Columns are id, A, B, A (2), B (2), A (3), B (3). S3 leaves A (2) empty. S4 has an empty
        // A (3) and its third B in the last column. With eight samples, the pages carry the
        // warning about fewer than ten pairs.
        f.rows = { { "S1", "10.2", "10.9", "10.6", "11.1" }, { "S2", "14.9", "16.0", "15.5", "15.6" },
            { "S3", "20.4", "21.0", "", "21.8" }, { "S4", "24.8", "26.9", "25.6", "26.1", "", "26.5" },
            { "S5", "30.1", "31.2", "29.5", "31.8" }, { "S6", "35.7", "37.9", "36.3", "37.3" },
            { "S7", "41.0", "42.6", "39.8", "43.0" }, { "S8", "45.2", "48.3", "46.0", "47.5" } };
        f.level = "90";
        f.options = "RRD";
        // The empty middle field leaves the second decision level unset, as "" does in the entry
        // test below.
        f.decisionLevels = "10^^40";
        f.allowed = "5^%";
        return f;
    }

    // The tolerance is 1E-10 absolute for |expected| up to 1 and relative above that, for example
    // ±4.98E-10 for an expected 4.98.
    void Near(double value, double expected, const std::string& what)
    {
        EXPECT_NEAR(value, expected, 1E-10 * std::max(1.0, std::fabs(expected))) << what;
    }

    // The shortest decimal text that reads back as the same double.
    std::string Shortest(double v)
    {
        // With no format argument, to_chars writes the shortest text that round-trips, and any
        // double fits in 32 characters.
        char buf[32];
        auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        return std::string(buf, end);
    }

    // Page checks compare substrings, so a line may sit anywhere in the rendered text.
    bool Has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
}

// The stored results read back are those of the hand calculation (the
// numbers of tests/data/method_comparison/hand_cases.py), and the pages
// show them with their intervals.
TEST(MethodComparisonProcedure, HandCasesStoredAndShown)
{
    TTempDir dir;
    // Expected values come from the hand calculation. pageLines are substrings that must appear in
    // the pages rendered at width 120.
    struct TCase {
        TMvgFile file;
        double pbSlope, pbSlopeLower, pbSlopeUpper, pbIntercept;
        double dmSlope, dmSlopeLower, dmSlopeUpper, dmIntercept;
        double baMean, baSd, bias0, bias0Lower, bias0Upper;
        std::vector<std::string> pageLines;
    };
    const TCase cases[] = {
        { HandCase1(), 1.0158730158730159, 0.890625, 1.1, 0.1753968253968254, 1.0006650938445829,
            0.88595392715298689, 1.1153762605361789, -0.011293000941727315, -0.0083333333333333333,
            0.57439032236297507, 0.20714285714285714, 0.015, 0.2984375,
            { "Steigung b :                                      1.0159            [0.8906; 1.1000]",
                "Achsenabschnitt a :                                0.175 [mmol/l]   [-0.185; 0.517]",
                // the label takes its room; a result rounding to one digit shows three
                "Fehlerverhältnis Lambda = Var(B) / Var(A) :             1.5", "  Lambda vorgegeben",
                "Mittlere Differenz :                            -0.00833 [mmol/l]   [-0.373; 0.357]",
                "Entscheidungsgrenze Xc = 8.000 [mmol/l] :",
                "  |Bias| > zulässige Differenz, Vertrauensbereich nicht ganz innerhalb",
                "Passing-Bablok: Steigung 1.0159 [0.8906; 1.1000] mit 1 verträglich, Achsenabschnitt 0.175"
                " [-0.185; 0.517] mit 0 verträglich",
                "Deming: Steigung 1.0007 [0.8860; 1.1154] mit 1 verträglich, Achsenabschnitt -0.011 [-0.575;"
                " 0.553] mit 0 verträglich",
                "  Xc = 8.000 [mmol/l]: Bias 0.302 [mmol/l] [-0.358; 0.615] > zulässig 0.300 [mmol/l],"
                " Vertrauensbereich nicht ganz innerhalb",
                "Der Bias überschreitet an mindestens einer Entscheidungsgrenze die zulässige Differenz:"
                " Methode B ist nicht gleichwertig." } },
        { HandCase2(), 1.056311041779707, 1.04, 1.0714285714285714, -0.13389175257731959, 1.0544070413333247,
            1.0413337996071533, 1.067480283059496, -0.079096277166424749, 4.9844353154768075,
            0.65586796661425645, 0.4649741361668218, 0.25381109985622173, 0.67613717247742187,
            { ">> Weniger als 10 Wertepaare: Ergebnisse nur eingeschränkt aussagekräftig!",
                "DIFFERENZEN-ANALYSE (BLAND-ALTMAN), Differenzen B - A in % des Paar-Mittelwerts :",
                "Mittlere Differenz :                                4.98 %          [4.55; 5.42]",
                "  Lambda aus Mehrfachbestimmungen:",
                "aus der Regression nach :                         Deming", "Vertrauensniveau 90 %" } },
    };
    // Both cases reuse one file name; Computed overwrites the file, so each case evaluates only
    // its own data.
    for (const TCase& c : cases) {
        std::string file = dir.File("hand.mvg");
        TSectionFile list = Computed(file, c.file);
        TMvgStored s = ReadStoredMvg(list, file);
        // The options text tells apart the two cases ("TAP" and "RRD") in failure output.
        SCOPED_TRACE(c.file.options);
        ASSERT_TRUE(s.computed);
        ASSERT_TRUE(s.result.evaluated);
        const TMvgResult& r = s.result;
        Near(r.passingBablok.slope.value, c.pbSlope, "PB slope");
        Near(r.passingBablok.slope.ci.lower, c.pbSlopeLower, "PB slope lower");
        Near(r.passingBablok.slope.ci.upper, c.pbSlopeUpper, "PB slope upper");
        Near(r.passingBablok.intercept.value, c.pbIntercept, "PB intercept");
        Near(r.deming.slope.value, c.dmSlope, "Deming slope");
        Near(r.deming.slope.ci.lower, c.dmSlopeLower, "Deming slope lower");
        Near(r.deming.slope.ci.upper, c.dmSlopeUpper, "Deming slope upper");
        Near(r.deming.intercept.value, c.dmIntercept, "Deming intercept");
        Near(r.blandAltman.meanDifference.value, c.baMean, "BA mean");
        Near(r.blandAltman.sdDifference, c.baSd, "BA sd");
        // ASSERT because biases[0] is read next. The first bias belongs to the first decision
        // level that is set.
        ASSERT_FALSE(r.biases.empty());
        Near(r.biases[0].bias.value, c.bias0, "bias");
        Near(r.biases[0].bias.ci.lower, c.bias0Lower, "bias lower");
        Near(r.biases[0].bias.ci.upper, c.bias0Upper, "bias upper");
        // Every evaluated pair counts in n and gives exactly one Bland-Altman difference.
        EXPECT_EQ(static_cast<int>(r.pairs.size()), r.n);
        EXPECT_EQ(r.blandAltman.differences.size(), r.pairs.size());

        // The pages are built from the stored file, not from the computation just made.
        TEvaluationOutput out = EvaluationOutput(kMethodComparisonEvaluation, { list, file }, {});
        std::string text = test::PagesText(out.pages, 120);
        // On a miss, the whole page text is printed next to the missing line.
        for (const std::string& line : c.pageLines)
            EXPECT_TRUE(Has(text, line)) << line << "\n" << text;
        // The plot class is derived from the procedure kind, not named per procedure.
        EXPECT_EQ(out.plot.plotClass, PlotClassOfKind(mvg::kFile.kind));
    }
}

// The published cases of the test case collection as a user enters them:
// TD15 (positively correlated) keeps Passing-Bablok and its reference
// interval; TD75 (tau -0.80) and TD20 (no correlation) get the notice, the
// verdict names the reason and rests on Deming, Deming and Bland-Altman stay.
TEST(MethodComparisonProcedure, PassingBablokOnlyWithAPositiveCorrelation)
{
    TTempDir dir;
    struct TCase {
        const char* name;
        bool applicable;
        double tau, slope, slopeLower, slopeUpper;
    };
    // The expected tau values are positive and strong for td15, strongly negative for td75 and
    // near zero for td20. Only td15 should count as applicable.
    const TCase cases[] = {
        { "td15", true, 0.8351020408163266, 1.02058852149448, 0.95848878631593, 1.09232009780764 },
        { "td75", false, -0.7975510204081633, -0.995207226008001, -1.08090010053621, -0.908985813824519 },
        { "td20", false, -0.018775510204081632, -0.00797410004149966, -0.0288699851859214,
            0.010701458632505 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TPairedData d = test::ReadPairedData(c.name);
        TMvgFile f;
        for (std::size_t i = 0; i < d.x.size(); ++i)
            f.rows.push_back({ "P" + std::to_string(i + 1), Shortest(d.x[i]), Shortest(d.y[i]) });
        // One decision level and a 5 % allowed difference, so the verdict has one level to judge.
        f.decisionLevels = "50";
        f.allowed = "5^%";
        std::string file = dir.File(std::string(c.name) + ".mvg");
        TSectionFile list = Computed(file, f);
        TMvgStored s = ReadStoredMvg(list, file);
        ASSERT_TRUE(s.result.evaluated);
        const TMvgResult& r = s.result;
        EXPECT_TRUE(r.kendallKnown);
        EXPECT_NEAR(r.kendall.tau, c.tau, 1E-11); // stored with twelve digits
        EXPECT_EQ(r.verdict.passingBablokApplicable, c.applicable);
        EXPECT_NEAR(r.passingBablok.slope.value, c.slope, 1E-12);
        EXPECT_NEAR(r.passingBablok.slope.ci.lower, c.slopeLower, 1E-12);
        EXPECT_NEAR(r.passingBablok.slope.ci.upper, c.slopeUpper, 1E-12);
        // The verdict rests on Passing-Bablok when it applies and falls back to Deming otherwise.
        EXPECT_EQ(
            r.verdict.regression, c.applicable ? TMvgRegression::PassingBablok : TMvgRegression::Deming);

        // Width 160 keeps the long verdict sentences on one line, so substring checks can find
        // them.
        std::string text
            = test::PagesText(EvaluationOutput(kMethodComparisonEvaluation, { list, file }, {}).pages, 160);
        const char* notice = "Passing-Bablok nicht anwendbar: keine positive Korrelation";
        // The notice, with its ">> " prefix, appears exactly when Passing-Bablok is not
        // applicable.
        EXPECT_EQ(Has(text, std::string(">> ") + notice), !c.applicable) << text;
        // Either Deming verdict sentence counts, because it depends on the data whether a
        // difference is found.
        EXPECT_EQ(Has(text, "Die Methoden unterscheiden sich systematisch (Deming)")
                || Has(text, "Kein systematischer Unterschied der Methoden nachweisbar (Deming)"),
            !c.applicable)
            << text;
        // These sections appear whether or not Passing-Bablok applies.
        EXPECT_TRUE(Has(text, "Kendalls Tau (Rangkorrelation)")) << text;
        EXPECT_TRUE(Has(text, "=== Deming") && Has(text, "=== Bland-Altman"));

        TJson json = MethodComparisonJson(list, file);
        const TJson& pb = json["results"]["passing_bablok"];
        EXPECT_NEAR(pb["kendall_tau"].get<double>(), c.tau, 1E-11);
        // Applicability agrees with a Kendall p value of at most 0.05 in the JSON for each of
        // these three cases.
        EXPECT_EQ(pb["kendall_p"].get<double>() <= 0.05, c.applicable);
        EXPECT_EQ(pb["applicable"].get<bool>(), c.applicable);
    }
}

// Only two of three rows are complete, because P2 lacks its B value. That is below the minimum of
// three pairs, so the file is refused at evaluation time.
TEST(MethodComparisonProcedure, RefusedFileShowsItsReasonsAndNoAnalysis)
{
    TTempDir dir;
    std::string file = dir.File("wenig.mvg");
    TMvgFile f;
    f.rows = { { "P1", "1", "1.1" }, { "P2", "2", "" }, { "P3", "3", "3.2" } };
    TSectionFile list = Computed(file, f);
    TMvgStored s = ReadStoredMvg(list, file);
    EXPECT_FALSE(s.result.evaluated);
    // The check lines name the incomplete row first, then the reason and the refusal.
    EXPECT_EQ(s.checkLines,
        (std::vector<std::string> { "Wertepaare unvollständig in Zl.   2",
            "Weniger als 3 vollständige Wertepaare:", "Auswertung nicht möglich!" }));
    TEvaluationOutput out = EvaluationOutput(kMethodComparisonEvaluation, { list, file }, {});
    EXPECT_EQ(out.pages.VisiblePageCount(), 2); // the pairs page with the reasons, the protocol
    // A refused file gets no plot class, and filling its plot fails.
    EXPECT_EQ(out.plot.plotClass, TPlotClass::None);
    TPic pic;
    EXPECT_FALSE(FillMethodComparisonPlot(1, file, ProgramEvaluationContext(), pic));
    TJson json = MethodComparisonJson(list, file);
    EXPECT_FALSE(json["results"]["evaluated"].get<bool>());
    // Results from the analysis are left out of the JSON entirely; only evaluated=false is
    // written.
    EXPECT_FALSE(json["results"].contains("passing_bablok"));
}

// All three views of an evaluated file must draw only finite values.
TEST(MethodComparisonProcedure, PlotViewsDrawTheStoredResults)
{
    TTempDir dir;
    std::string file = dir.File("hand.mvg");
    Computed(file, HandCase1());
    ASSERT_EQ(MethodComparisonViews("", false).size(), 3U);
    for (int view = 1; view <= 3; ++view) {
        SCOPED_TRACE(view);
        TPic pic;
        ASSERT_TRUE(FillMethodComparisonPlot(view, file, ProgramEvaluationContext(), pic));
        ASSERT_FALSE(pic.series.empty());
        // Some series may have no legend entry, but no legend entry may be without a series.
        EXPECT_LE(pic.legendEntries.size(), pic.series.size());
        for (const TSeriesDesc& s : pic.series)
            for (double v : s.y)
                EXPECT_TRUE(std::isfinite(v));
    }
    TPic scatter;
    ASSERT_TRUE(FillMethodComparisonPlot(1, file, ProgramEvaluationContext(), scatter));
    // the points are the pairs; the identity line spans them
    EXPECT_EQ(scatter.series.back().x.size(), 12U);
    // The third series is the identity line, whose y values equal its x values.
    EXPECT_EQ(scatter.series[2].x, scatter.series[2].y);
    TPic differences;
    ASSERT_TRUE(FillMethodComparisonPlot(2, file, ProgramEvaluationContext(), differences));
    // The first series of the difference view is the mean line, at -0.1 / 12 for HandCase1.
    Near(differences.series[0].y[0], -0.0083333333333333333, "mean difference line");
}

namespace {
    // The work folder fixture supplies dlg, the scripted dialog with its messages, answers and
    // files, and dir for the saved file.
    struct MethodComparisonEntry : test::TWorkFolderTest {
        // SetCell takes column before row, both counted from 1, which is the transpose of the
        // row-major TRow layout.
        static void Fill(TMethodComparisonEntry& e, const std::vector<TRow>& rows)
        {
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < rows[r].size(); ++c)
                    e.grid.SetCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
        }
        // Each row i has A = i.0 and B = i.2, so every difference is 0.2. Pairs(5) row 3 has B =
        // "3.2", which is checked after reopening.
        static std::vector<TRow> Pairs(int n)
        {
            std::vector<TRow> rows;
            for (int i = 1; i <= n; ++i)
                rows.push_back(
                    { "P" + std::to_string(i), std::to_string(i) + ".0", std::to_string(i) + ".2" });
            return rows;
        }
    };
}

// Each refusal stops OK with its message; the cell of a text that is no
// number is named and selected.
TEST_F(MethodComparisonEntry, RefusalsWithTheirMessages)
{
    struct TCase {
        std::vector<TRow> rows;
        bool relative;
        std::string level;
        const char* message;
    };
    // Each case makes one refusal in turn: a non-numeric A in row 2, a level below 90, only two
    // pairs, row 2 without A, all A equal to 5, and relative differences with values at or below
    // zero in rows 1 and 3. A "\r" in a message separates its lines.
    const TCase cases[] = {
        { { { "P1", "1", "1.1" }, { "P2", "x", "2" } }, false, "95", "2. / A: Unzulässige Eingabe" },
        { Pairs(12), false, "80", "Vertrauensniveau nur von 90 bis 99.9 % zulässig!" },
        { Pairs(2), false, "95", "Weniger als 3 vollständige Wertepaare:\rAuswertung nicht möglich!" },
        { { { "P1", "1", "1.1" }, { "P2", "", "2" }, { "P3", "3", "3" }, { "P4", "4", "4" } }, false, "95",
            "Wertepaare unvollständig in Zl.   2" },
        { { { "P1", "5", "1.1" }, { "P2", "5", "2" }, { "P3", "5", "3" } }, false, "95",
            "Keine Variation in x-Werten (Methode A)" },
        { { { "P1", "0", "0.1" }, { "P2", "2", "2" }, { "P3", "3", "-1" }, { "P4", "4", "4" } }, true, "95",
            "Relative Differenzen nur mit Werten > 0:\rWerte <= 0 in Zl.   1; 3" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh entry per case, so no state carries over from the previous refusal.
        TMethodComparisonEntry e;
        ASSERT_TRUE(e.Open(""));
        Fill(e, c.rows);
        e.relative = c.relative;
        e.headSlots[mvg::head::kLevel] = c.level;
        // Clearing before Ok makes the count below see only the message of this case.
        dlg.Clear();
        // StayOpen is how Ok reports a refusal: nothing is saved and the dialog stays open.
        EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen);
        ASSERT_EQ(dlg.messages.size(), 1U);
        EXPECT_EQ(dlg.messages[0].text, c.message);
    }
}

// Fewer than ten pairs: a warning that may be overruled; the file keeps
// the options and the grid, and evaluates.
TEST_F(MethodComparisonEntry, FewPairsWarnedThenSavedWithTheOptions)
{
    // The defaults of a new entry are checked before anything is filled in.
    TMethodComparisonEntry e;
    ASSERT_TRUE(e.Open(""));
    EXPECT_EQ(e.Caption(), "Methodenvergleich");
    EXPECT_EQ(e.headSlots[mvg::head::kLevel], "95");
    EXPECT_EQ(e.ColumnCaption(mvg::column::kB2), " B (2)");
    Fill(e, Pairs(5));
    e.deming = true;
    // The decimal comma in "4,5" is read as 4.5, and the empty middle level stays unset.
    e.decisionLevels = { "2", "", "4,5" };
    e.allowed = "10";
    e.allowedPercent = true;
    // The answer for the coming question is queued before Ok. "No" keeps the dialog open after the
    // warning.
    dlg.answers.push_back(kResNo);
    EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::StayOpen);
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text,
        "Weniger als 10 Wertepaare:\rErgebnisse nur eingeschränkt aussagekräftig!\r\rTrotzdem speichern?");

    std::string file = dir.File("neu.mvg");
    // The second Ok is answered "Yes" and takes its file name from the queue.
    dlg.answers.push_back(kResYes);
    dlg.files.push_back(file);
    // Fills the head fields that are still empty before saving.
    test::NameEmptyHeadFields(e);
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    TSectionFile saved;
    ASSERT_TRUE(saved.LoadFile(file, kOpenShared));
    TMvgInput in = ReadMvgInput(saved);
    EXPECT_EQ(in.biasRegression, TMvgRegression::Deming);
    // relative was never set, so differences stay absolute.
    EXPECT_EQ(in.difference, TMvgDifference::Absolute);
    ASSERT_TRUE(in.decisionLevels[0] && in.decisionLevels[2]);
    EXPECT_FALSE(in.decisionLevels[1]);
    EXPECT_EQ(*in.decisionLevels[2], 4.5);
    ASSERT_TRUE(in.allowed);
    EXPECT_EQ(in.allowed->unit, TMvgAllowedUnit::Percent);
    EXPECT_EQ(in.samples.size(), 5U);

    // opened again, the dialog shows the same options
    TMethodComparisonEntry again;
    // Reopening reads the same file back into the dialog fields. The stored 4.5 shows with a
    // decimal point.
    ASSERT_TRUE(again.Open(file));
    EXPECT_TRUE(again.deming);
    EXPECT_FALSE(again.relative);
    EXPECT_EQ(again.decisionLevels[2], "4.5");
    EXPECT_TRUE(again.allowedPercent);
    EXPECT_EQ(again.grid.Cell(mvg::column::kB1, 3), "3.2");
}

}
