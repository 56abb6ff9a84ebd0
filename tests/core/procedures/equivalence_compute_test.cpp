/*
 * Evaluates equivalence (.glw) files and compares the stored results with figures worked by hand.
 * Evaluated writes a file the way the entry dialog stores it, loads it exclusively, runs
 * ComputeAndSave and then reads the file back from disk. TestLines wraps this for a single test
 * and returns the lines of that test's section. Mode1Rows and Mode2Rows build 30 value pairs that
 * lead the evaluation to the difference method and to the orthogonal regression respectively.
 * Several tests call EvenlySpread, ChiSquareCritical and GlwLevels directly, while others damage
 * sections on purpose.
 */
#include "base/section_file.h"
#include "procedures/equivalence/equivalence_calc.h"
#include "procedures/equivalence/equivalence_compute.h"
#include "procedures/equivalence/equivalence_stored.h"
#include "support/equivalence_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zam {

using test::Pairs;
using test::TGlwFileData;
using test::TGlwTestData;
using test::TTempDir;

namespace {
    // Returns no lines when the section is missing; a FindSection index of 0 means "not found", as
    // the later checks on deleted sections rely on.
    std::vector<std::string> Lines(const TSectionFile& list, const std::string& name)
    {
        std::vector<std::string> lines;
        TSectionRef s = list.FindSection(name);
        if (s.index != 0)
            list.CopySectionTo(s.index, lines);
        return lines;
    }

    // The file written as the entry dialog stores it, then evaluated and
    // read back from the disk.
    TSectionFile Evaluated(const std::string& file, const TGlwFileData& data)
    {
        // The data go to disk first, so that the evaluation reads the same file format the entry
        // dialog writes.
        test::WriteGlwFile(file, data);
        TSectionFile list;
        // The file is loaded exclusively for the evaluation, which saves into the same file.
        EXPECT_TRUE(list.LoadFile(file, kOpenExclusive));
        EXPECT_TRUE(ComputeAndSave(kEquivalenceEvaluation, list, file));
        // A separate shared load reads what actually reached the disk, rather than the in-memory
        // list that the evaluation changed.
        TSectionFile back;
        EXPECT_TRUE(back.LoadFile(file, kOpenShared));
        return back;
    }

    // Any tests already in base are replaced by this one test, so the returned lines always belong
    // to a single test section.
    std::vector<std::string> TestLines(
        const std::string& file, TGlwTestData test, const TGlwFileData& base = {})
    {
        TGlwFileData d = base;
        d.tests = { std::move(test) };
        TSectionFile list = Evaluated(file, d);
        return Lines(list, glw::TestSection(d.tests[0].letter));
    }

    // Type 1 gets a sample-like short name and title and every other type gets a matrix-like one.
    // These texts come back as the second and third stored lines.
    TGlwTestData MakeTest(int type, std::vector<std::vector<std::string>> rows, char letter = 'A')
    {
        TGlwTestData t;
        t.letter = letter;
        t.type = type;
        t.shortName = type == 1 ? "Probe 7" : "Abwasser";
        t.title = type == 1 ? "Kläranlage Ablauf, 12 Tage" : "Abwässer verschiedener Herkunft";
        t.rows = std::move(rows);
        return t;
    }

    std::vector<std::string> Strings(const std::vector<double>& v, int decimals)
    {
        std::vector<std::string> s;
        for (double x : v)
            s.push_back(FormatFixed(decimals, x));
        return s;
    }

    // Thirty fixed offsets between -0.03 and 0.03, one per row, so that the series scatter
    // reproducibly in every run.
    const std::vector<double> kNoise = { 0.02, -0.01, 0.03, -0.02, 0.00, 0.01, -0.03, 0.02, 0.01, -0.01, 0.00,
        0.02, -0.02, 0.01, 0.03, -0.01, 0.00, -0.02, 0.02, 0.01, -0.03, 0.01, 0.00, 0.02, -0.01, 0.01, -0.02,
        0.03, 0.00, -0.01 };

    // Reference values 1..4 (ratio 4: difference method), the comparison
    // 0.05 higher with a little scatter.
    std::vector<std::vector<std::string>> Mode1Rows(double scale = 1)
    {
        // Thirty pairs are built, which is the count the type-2 evaluation needs; with 29 rows
        // only 5 lines are stored (see the case table below).
        std::vector<double> ref, cmp;
        for (int i = 0; i < 30; ++i) {
            // The reference values run from 1.00 (i = 0) to 4.00 (i = 29) and are rounded to two
            // decimals. The ratio max/min = 4 sends the evaluation to the difference method.
            double r = std::round((1 + 3.0 * i / 29) * 100) / 100;
            ref.push_back(r * scale);
            // The comparison value is r + 0.05 + noise, rounded to two decimals before scaling;
            // for i = 0 that is 1.00 + 0.05 + 0.02 = 1.07.
            cmp.push_back(std::round((r + 0.05 + kNoise[static_cast<std::size_t>(i)]) * 100) / 100 * scale);
        }
        // The decimals grow as the scale shrinks: scale 1 gives 2 and scale 1E-4 gives 2 + 4 = 6.
        // The scaled series therefore keep the same significant digits as the unscaled ones.
        int d = 2 + static_cast<int>(std::lround(-std::log10(scale)));
        return Pairs(Strings(ref, d), Strings(cmp, d));
    }

    // Reference values 1..50 evenly spread, the comparison 3 % higher with
    // 1.5 % scatter.
    std::vector<std::vector<std::string>> Mode2Rows(double scale = 1)
    {
        std::vector<double> ref, cmp;
        for (int i = 0; i < 30; ++i) {
            // The reference values run from 1.0 to 50.0 at one decimal; for i = 1, 1 + 49/29 =
            // 2.69 is rounded to 2.7.
            double r = std::round((1 + 49.0 * i / 29) * 10) / 10;
            ref.push_back(r * scale);
            cmp.push_back(
                std::round(r * (1.03 + kNoise[static_cast<std::size_t>(i)] / 2) * 100) / 100 * scale);
        }
        int d = 1 + static_cast<int>(std::lround(-std::log10(scale)));
        // The comparison values carry one more decimal than the references, matching the
        // two-decimal rounding of the comparison against the one-decimal references.
        return Pairs(Strings(ref, d), Strings(cmp, d + 1));
    }
}

// Worked by hand (python3 with mpmath): mean1 = 10.1, s1 = 0.2, mean2 =
// 10.375, s2 = 0.18323; s2² < s1² so F = 1; s_p = 0.19178, t = 2.8676;
// F(7, 7; 0.01) = 6.993 (7.00 by the program's approximation of the F
// quantile), t(14; 0.005) = 2.977.
TEST(EquivalenceCompute, WorkedMeanTTestEveryLine)
{
    TTempDir dir;
    // Eight pairs of type 1, the mean t test; the reference has mean 10.1 and the comparison mean
    // 10.375.
    auto lines = TestLines(dir.File("t.glw"),
        MakeTest(1,
            Pairs({ "10.1", "10.3", "9.9", "10.0", "10.2", "10.4", "9.8", "10.1" },
                { "10.4", "10.2", "10.6", "10.3", "10.5", "10.1", "10.6", "10.3" })));
    // In order: type, short name, title, count 8, two outlier flag lines with no outlier, n1 and
    // n2, s1 and mean1, s2 and mean2, F = 1 with its critical value 7, then t and its critical
    // value.
    EXPECT_EQ(lines,
        (std::vector<std::string> { "1", "Probe 7", "Kläranlage Ablauf, 12 Tage", "8", "00000000", "00000000",
            "8", "8", "0.200", "10.100", "0.183", "10.375", "1", "7", "2.86763", "2.98" }));
}

// Worked by hand: the differences ref - cmp have mean -0.052 and standard
// deviation 0.017695; t = sqrt(30)·0.052/0.017695 = 16.096 against
// t(29; 0.005) = 2.756.
TEST(EquivalenceCompute, WorkedDifferenceMethodEveryLine)
{
    TTempDir dir;
    auto lines = TestLines(dir.File("t.glw"), MakeTest(2, Mode1Rows()));
    // After the title and two count lines comes the mode "1", the difference method. Then 30 flags
    // without outlier, n' = 30, the mean difference, its standard deviation, t and t critical.
    EXPECT_EQ(lines,
        (std::vector<std::string> { "2", "Abwasser", "Abwässer verschiedener Herkunft", "1", "30", "1",
            std::string(30, '0'), "30", "-0.0520", "0.0177", "16.096", "2.76" }));
}

// Worked by hand (the comparison values 1.04, 2.77, 4.60 ... 51.25):
// d̄ = -0.78567, s_d = 0.52046, t = 8.2683; s_ref = 14.87279, s_vgl =
// 15.33059, cov = 227.978, b = 1.030781, a = 0.000764, chi² = 30·ln λ =
// 44.583 against 3.84.
TEST(EquivalenceCompute, WorkedOrthogonalRegressionEveryLine)
{
    TTempDir dir;
    auto lines = TestLines(dir.File("t.glw"), MakeTest(2, Mode2Rows()));
    // Mode "2" adds nine lines to the difference method's figures: s_ref and mean_ref (25.5, the
    // mean of the even series 1..50), s_vgl and mean_vgl, the covariance, the slope, the
    // intercept, chi² and its critical value.
    EXPECT_EQ(lines,
        (std::vector<std::string> { "2", "Abwasser", "Abwässer verschiedener Herkunft", "1", "30", "2",
            std::string(30, '0'), "30", "-0.7857", "0.5205", "8.268", "2.76", "14.8728", "25.5000", "15.3306",
            "26.2857", "227.9780", "1.0308", "0.0008", "44.583", "3.84" }));
}

TEST(EquivalenceCompute, TooFewRowsAndImpossibleModesStoreOnlyWhatTheyMay)
{
    TTempDir dir;
    // Builds n values evenly spread from `from` to `to`, with the comparison alternately 1 % above
    // and 1 % below. The division by n - 1 requires n ≥ 2; every case here uses at least 5.
    auto rows = [](int n, double from, double to) {
        std::vector<std::string> ref, cmp;
        for (int i = 0; i < n; ++i) {
            double r = from + (to - from) * i / (n - 1);
            ref.push_back(FormatFixed(2, r));
            cmp.push_back(FormatFixed(2, r * (i % 2 == 0 ? 1.01 : 0.99)));
        }
        return Pairs(ref, cmp);
    };
    struct TCase {
        const char* name;
        int type;
        std::vector<std::vector<std::string>> rows;
        std::size_t lines;
        const char* mode; // line 5 of type 2
    };
    // Twenty-eight references between 1 and 9 and then 40 and 50: the range still spans 1..50 but
    // is not evenly spread, which gives mode 3.
    auto mostlyLow = rows(30, 1, 9);
    mostlyLow[28] = { "40", "40.2" };
    mostlyLow[29] = { "50", "49.8" };
    // Row 4 gets a reference of 0, which sends the evaluation to mode 4.
    auto withZero = rows(30, 1, 4);
    withZero[3] = { "0", "0.01" };
    // The expected line counts show what each outcome may store. A type-1 test with 5 rows stores
    // its 4 head lines and a type-2 test with 29 rows stores 5. Mode 1 stores 12 lines, modes 2
    // and 3 store 21, and mode 4 (a zero reference, or a ratio of 60/0.5 = 120 above 100) stores
    // 6.
    const TCase cases[] = {
        { "type 1 with 5 rows", 1, rows(5, 9, 11), 4, nullptr },
        { "type 2 with 29 rows", 2, rows(29, 1, 4), 5, nullptr },
        { "ratio 4: differences", 2, rows(30, 1, 4), 12, "1" },
        { "1..50 evenly: regression", 2, rows(30, 1, 50), 21, "2" },
        { "1..50 mostly below 10", 2, mostlyLow, 21, "3" },
        { "a reference value of 0", 2, withZero, 6, "4" },
        { "ratio above 100", 2, rows(30, 0.5, 60), 6, "4" },
    };
    for (const auto& c : cases) {
        auto lines = TestLines(dir.File("e.glw"), MakeTest(c.type, c.rows));
        EXPECT_EQ(lines.size(), c.lines) << c.name;
        // The mode line is checked only where a mode is expected and was stored.
        if (c.mode != nullptr && lines.size() > 5) {
            EXPECT_EQ(lines[5], c.mode) << c.name;
        }
    }
}

// The even series 1..50 passes. Replacing its first 20 values with 1.0..2.9 crowds the low end and
// fails. A constant series with a range of zero passes.
TEST(EquivalenceCompute, EvenSpreadCountsEachFifthOfTheRange)
{
    std::vector<double> even;
    for (int i = 0; i < 30; ++i)
        even.push_back(1 + 49.0 * i / 29);
    EXPECT_TRUE(EvenlySpread(even));
    std::vector<double> low(even);
    for (int i = 0; i < 20; ++i)
        low[static_cast<std::size_t>(i)] = 1 + 0.1 * i;
    EXPECT_FALSE(EvenlySpread(low));
    EXPECT_TRUE(EvenlySpread({ 5, 5, 5 }));
}

TEST(EquivalenceCompute, ChiSquareCriticalValueByProbability)
{
    // The tested points show the bands: up to 92.9 gives 2.71, from 93 to 95 gives 3.84, and from
    // 97 gives 6.63.
    EXPECT_EQ(ChiSquareCritical(90), 2.71);
    EXPECT_EQ(ChiSquareCritical(92.9), 2.71);
    EXPECT_EQ(ChiSquareCritical(93), 3.84);
    EXPECT_EQ(ChiSquareCritical(95), 3.84);
    EXPECT_EQ(ChiSquareCritical(97), 6.63);
    EXPECT_EQ(ChiSquareCritical(99), 6.63);
    TTempDir dir;
    // The probability written into the file decides the stored chi² critical value; each of the
    // three levels is checked through a full mode-2 evaluation.
    for (auto [p, text] :
        { std::pair { "90", "2.71" }, std::pair { "95", "3.84" }, std::pair { "99", "6.63" } }) {
        TGlwFileData d;
        d.pChi = p;
        auto lines = TestLines(dir.File("c.glw"), MakeTest(2, Mode2Rows()), d);
        ASSERT_EQ(lines.size(), 21U);
        EXPECT_EQ(lines[glw::type2::kChiCrit], text) << p;
    }
}

// Equal variances with cov = s_ref·s_vgl leave no room for a proportional
// deviation: D = A·B - cov² is 0, λ = 1 and chi² = 0.
TEST(EquivalenceCompute, ParallelSeriesGiveChiSquareZero)
{
    TTempDir dir;
    std::vector<std::string> ref, cmp;
    // The comparison is the reference plus exactly 0.5, so both variances are equal and the
    // covariance equals s_ref·s_vgl.
    for (int i = 0; i < 30; ++i) {
        double r = 10 + 41.0 * i / 29;
        ref.push_back(FormatFixed(3, r));
        cmp.push_back(FormatFixed(3, r + 0.5));
    }
    auto lines = TestLines(dir.File("p.glw"), MakeTest(2, Pairs(ref, cmp)));
    ASSERT_EQ(lines.size(), 21U);
    EXPECT_EQ(lines[glw::type2::kChi], "0.000");
    // The slope is stored as plain "1" here, with no decimals.
    EXPECT_EQ(lines[glw::type2::kSlope], "1");
    // a pure offset without scatter: certainly not equivalent
    EXPECT_EQ(lines[glw::type2::kT], "10000");
}

// Constant series: equal means are equivalent, different ones are not, in
// the mean t test and in the difference method alike.
TEST(EquivalenceCompute, SeriesWithoutScatter)
{
    TTempDir dir;
    // Eight equal values per series: five against five is equal, five against six differs without
    // any scatter.
    std::vector<std::string> five(8, "5.00"), six(8, "6.00");
    auto same = TestLines(dir.File("s.glw"), MakeTest(1, Pairs(five, five)));
    ASSERT_EQ(same.size(), 16U);
    EXPECT_EQ(same[glw::type1::kF], "1");
    EXPECT_EQ(same[glw::type1::kT], "0");
    auto differ = TestLines(dir.File("s.glw"), MakeTest(1, Pairs(five, six)));
    ASSERT_EQ(differ.size(), 16U);
    EXPECT_EQ(differ[glw::type1::kF], "1");
    EXPECT_EQ(differ[glw::type1::kT], "10000");

    // References run from 1 to 4 (ratio 4, so the difference method applies), and the offset
    // series is 0.5 higher at every point.
    std::vector<std::string> ref, offset;
    for (int i = 0; i < 30; ++i) {
        ref.push_back(FormatFixed(2, 1 + 3.0 * i / 29));
        offset.push_back(FormatFixed(2, 1.5 + 3.0 * i / 29));
    }
    auto equal = TestLines(dir.File("s.glw"), MakeTest(2, Pairs(ref, ref)));
    ASSERT_EQ(equal.size(), 12U);
    EXPECT_EQ(equal[glw::type2::kT], "0");
    auto shifted = TestLines(dir.File("s.glw"), MakeTest(2, Pairs(ref, offset)));
    ASSERT_EQ(shifted.size(), 12U);
    EXPECT_EQ(shifted[glw::type2::kT], "10000");
    // The mean difference is ref - cmp, so a comparison 0.5 higher gives -0.5000.
    EXPECT_EQ(shifted[glw::type2::kMeanDiff], "-0.5000");
}

// The same samples in mg/l and in units 1E4 times larger give the same
// marks and verdicts; only the numbers carry the unit (with fixed zero
// thresholds chi² would drop to 0 there).
TEST(EquivalenceCompute, VerdictsDoNotDependOnTheUnit)
{
    TTempDir dir;
    // Each generator runs at scale 1 and at 1E-4, and the marks and verdicts are compared line by
    // line.
    for (auto rows : { &Mode1Rows, &Mode2Rows }) {
        auto big = TestLines(dir.File("u.glw"), MakeTest(2, rows(1)));
        auto small = TestLines(dir.File("u.glw"), MakeTest(2, rows(1E-4)));
        ASSERT_EQ(big.size(), small.size());
        for (int i : { glw::type2::kMode, glw::type2::kFlags, glw::type2::kNPrime, glw::type2::kT,
                 glw::type2::kTcrit })
            EXPECT_EQ(big[static_cast<std::size_t>(i)], small[static_cast<std::size_t>(i)]) << i;
        // The chi² and slope lines exist only when the mode stored all 21 lines.
        if (big.size() == 21U) {
            EXPECT_EQ(big[glw::type2::kChi], small[glw::type2::kChi]);
            EXPECT_EQ(big[glw::type2::kSlope], small[glw::type2::kSlope]);
        }
    }
    // Tiny equal constants must still count as equal (t = 0) and not fall into the fixed 10000
    // that differing constant series get.
    std::vector<std::string> c1(8, "0.00005"), c2(8, "0.00005");
    auto tiny = TestLines(dir.File("u.glw"), MakeTest(1, Pairs(c1, c2)));
    ASSERT_EQ(tiny.size(), 16U);
    EXPECT_EQ(tiny[glw::type1::kT], "0");
}

TEST(EquivalenceCompute, MoreThanOneOutlierStopsAfterTheCounts)
{
    TTempDir dir;
    // The reference series holds two outliers, 15.0 and 25.0, among values near 10.
    auto lines = TestLines(dir.File("o.glw"),
        MakeTest(1,
            Pairs({ "10.0", "10.1", "9.9", "10.0", "10.1", "9.9", "10.0", "10.1", "15.0", "25.0" },
                { "10.0", "10.1", "9.9", "10.0", "10.1", "9.9", "10.0", "10.1", "10.0", "9.9" })));
    // With more than one outlier the evaluation stops after the flags and counts, so only 8 lines
    // are stored.
    ASSERT_EQ(lines.size(), 8U);
    // The last two reference rows are flagged and n1 = 10 - 2 = 8, while the comparison keeps all
    // 10 values.
    EXPECT_EQ(lines[glw::type1::kFlagsRef], "0000000011");
    EXPECT_EQ(lines[glw::type1::kN1], "8");
    EXPECT_EQ(lines[glw::type1::kN2], "10");
}

TEST(EquivalenceCompute, ProbabilitiesAreLimited)
{
    // Out-of-range or unreadable probabilities are replaced: 80 is raised to 90, 99.95 is lowered
    // to 99.9, "abc" gives 99 and an empty text gives 95.
    TGlwLevels lv = GlwLevels("80", "99.95", "abc", "");
    EXPECT_EQ(lv.pF, 90);
    EXPECT_EQ(lv.pG, 99.9);
    EXPECT_EQ(lv.pT, 99);
    EXPECT_EQ(lv.pChi, 95);
}

TEST(EquivalenceCompute, DamagedAndMissingTestSections)
{
    TTempDir dir;
    std::string file = dir.File("d.glw");
    TGlwFileData d;
    d.tests = { MakeTest(1,
                    Pairs({ "10.1", "10.3", "9.9", "10.0", "10.2", "10.4" },
                        { "10.4", "10.2", "10.6", "10.3", "10.5", "10.1" }),
                    'A'),
        MakeTest(1, Pairs({ "1", "2", "3", "4", "5", "6" }, { "1", "2", "3", "4", "5", "6" }), 'B'),
        MakeTest(1, Pairs({ "1", "2", "3", "4", "5", "6" }, { "1", "2", "3", "4", "5", "6" }), 'C'),
        MakeTest(1, Pairs({ "1", "2", "3", "4", "5", "6" }, { "1", "2", "3", "4", "5", "6" }), 'D') };
    test::WriteGlwFile(file, d);
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    // B loses its data section while its test section stays.
    list.DeleteSection(list.FindSection(glw::TestDataSection('B')).index); // test without data
    // C loses its test section while its data section stays.
    list.DeleteSection(list.FindSection(glw::TestSection('C')).index); // data without test
    int dTest = list.FindSection(glw::TestSection('D')).index;
    list.SetLine(dTest, 0, "x"); // no type
    int aTest = list.FindSection(glw::TestSection('A')).index;
    // A's count line becomes unreadable; the evaluation must count the pairs in the data instead.
    list.SetLine(aTest, 3, "zwölf"); // the count is taken from the data
    ASSERT_TRUE(list.SaveFile(file, kOpenShared));

    // The file is reloaded exclusively, as Evaluated does, before the evaluation writes into it.
    ASSERT_TRUE(list.LoadFile(file, kOpenExclusive));
    ASSERT_TRUE(ComputeAndSave(kEquivalenceEvaluation, list, file));
    TSectionFile back;
    ASSERT_TRUE(back.LoadFile(file, kOpenShared));
    // The evaluation removes B, a test without data, and C's orphaned data section.
    EXPECT_EQ(back.FindSection(glw::TestSection('B')).index, 0);
    EXPECT_EQ(back.FindSection(glw::TestDataSection('C')).index, 0);
    auto a = Lines(back, glw::TestSection('A'));
    ASSERT_EQ(a.size(), 16U);
    // A's count is rebuilt from its six stored pairs.
    EXPECT_EQ(a[3], "6");
    // D, with an unreadable type, keeps its four lines unevaluated.
    EXPECT_EQ(Lines(back, glw::TestSection('D'))[0], "x");
    EXPECT_EQ(Lines(back, glw::TestSection('D')).size(), 4U);
    // None of A's result lines from the flags on may contain n, a or I, the letters that a
    // non-finite number would print as.
    for (std::size_t i = glw::type1::kFlagsRef; i < a.size(); ++i)
        EXPECT_EQ(a[i].find_first_of("naI"), std::string::npos) << a[i];
}

}
