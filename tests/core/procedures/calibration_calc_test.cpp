/*
 * Tests the calibration evaluation. Evaluate writes fixture data to a .klb file and loads it
 * exclusively. It computes ComputeCalibration on ReadCalibrationInput and also runs
 * ComputeAndSave, which writes [RESULTS], [RESNUM], [DATANUM], [OUTLIERS] and [PROTOCOL] back to
 * the file. The tests check every result line of a worked example, the decision code for typical
 * curve shapes, the sentinel values for degenerate data, that damaged files give no non-finite
 * results, the clamping of parameters, and that verdicts do not change with units.
 */
#include "base/section_file.h"
#include "procedures/calibration/calibration_calc.h"
#include "support/calibration_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zam {

using test::TCalibrationData;
using test::TTempDir;

namespace {
    // Keeps the direct computation next to the list that ComputeAndSave updated, so tests can
    // compare the two.
    struct TEvaluated {
        TCalibrationResult calc;
        TSectionFile list;
    };

    // Writes, loads and evaluates as the dispatcher does (the file is saved
    // again); the result is that of the computation on the file's data.
    std::unique_ptr<TEvaluated> Evaluate(
        const TTempDir& dir, const TCalibrationData& d, const char* name = "k.klb")
    {
        auto e = std::make_unique<TEvaluated>();
        std::string file = dir.File(name);
        test::WriteCalibration(file, d);
        // The list is opened exclusively because ComputeAndSave saves it back to the same file.
        EXPECT_TRUE(e->list.LoadFile(file, kOpenExclusive));
        e->calc = ComputeCalibration(ReadCalibrationInput(e->list));
        EXPECT_TRUE(ComputeAndSave(kCalibrationEvaluation, e->list, file));
        return e;
    }

    std::vector<std::string> StoredResults(const std::string& file)
    {
        TSectionFile s;
        s.LoadFile(file, kOpenShared);
        // Returns the [RESULTS] lines as stored text, read through a separate shared load.
        return s.Lines(s.FindSection("[RESULTS]").index);
    }

    void ExpectNoNonFinite(const TCalibrationResult& c, const std::string& what)
    {
        for (const auto& line : c.results) {
            // Each formatted result line is searched for the substrings "Nan" and "Inf".
            EXPECT_EQ(line.find("Nan"), std::string::npos) << what << ": " << line;
            EXPECT_EQ(line.find("Inf"), std::string::npos) << what << ": " << line;
        }
    }
}

TEST(Calibration, EveryResultLineOfAWorkedExample)
{
    // Computed independently from the formulas of the evaluation (distribution
    // approximations, fits, limits, quantification limit search, Mandel test).
    const std::vector<std::string> expected { "1", "10", "4.65 [µg/l]", "0.5551 [cps]", "0.00482 [cps]",
        "0.11834 [cps]/[µg/l]", "0.004157 [cps]", "0.035128 [µg/l]", "0.76 %", "0.01379 [cps]",
        "0.076 [µg/l]", "0.152 [µg/l]", "0.00221 [cps]", "0.11996 [cps]/[µg/l]", "-0.00016195 [cps]/[µg/l]²",
        "0.0041427 [cps]", "0.034973 [µg/l]", "0.75 %", "0.01251 [cps]", "0.086 [µg/l]", "0.172 [µg/l]",
        " = 1.06", "p=66.15%", "12.2", "0.285 [µg/l]", "0.314 [µg/l]", "0.01379 [cps]", "0.152 [µg/l]",
        "0.01251 [cps]", "0.172 [µg/l]", "0.999944" };
    TTempDir dir;
    auto e = Evaluate(dir, test::LeadCalibration());
    std::vector<std::string> stored = StoredResults(dir.File("k.klb"));
    // The worked example fills all 31 result lines, and each one is compared.
    ASSERT_EQ(stored.size(), 31U);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(stored[i], expected[i]) << "line " << i;

    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(dir.File("k.klb"), kOpenShared));
    // [RESNUM] holds 42 numbers and [DATANUM] holds 40 for this ten-point example.
    EXPECT_EQ(s.LineCount(s.FindSection("[RESNUM]").index), 42);
    EXPECT_EQ(s.LineCount(s.FindSection("[DATANUM]").index), 40);
    int rn = s.FindSection("[RESNUM]").index;
    EXPECT_DOUBLE_EQ(s.GetCodedReal(rn, 0), 1); // dx
    EXPECT_DOUBLE_EQ(s.GetCodedReal(rn, 1), 3); // dy
    EXPECT_NEAR(s.GetCodedReal(rn, 8), 0.1183396762283442, 1E-10); // linear b
    EXPECT_NEAR(s.GetCodedReal(rn, 21), -0.0001619538808245404, 1E-12); // second-degree c
    int dn = s.FindSection("[DATANUM]").index;
    EXPECT_NEAR(s.GetCodedReal(dn, 4), 1, 1E-12); // x of point 2
    // There are two mask lines, each with one "0" for every one of the ten points: no outliers.
    EXPECT_EQ(s.Lines(s.FindSection("[OUTLIERS]").index),
        (std::vector<std::string> { "0000000000", "0000000000" }));
    // The protocol line gets its date and user from the test support.
    EXPECT_EQ(s.GetLine(s.FindSection("[PROTOCOL]").index, 0), "11.12.2026 09:30 : Erika Muster");
}

// Decision codes: "0" for two or three points or a vertex inside the range, "1" for a straight
// line, "2" for a parabola, and "1-" for falling data or data without slope.
TEST(Calibration, DecisionCodesOfTheTypicalShapes)
{
    struct TCase {
        const char* what;
        std::vector<double> x;
        std::vector<double> y;
        std::string decision;
    };
    std::vector<double> xs { 1, 2, 3, 4, 5, 6, 7, 8 };
    auto map = [&](auto f) {
        std::vector<double> y;
        for (double v : xs)
            y.push_back(f(v));
        return y;
    };
    const TCase cases[] = {
        { "two points", { 1, 2 }, { 1.1, 2.3 }, "0" },
        { "three points", { 1, 2, 4 }, { 1.1, 2.3, 3.9 }, "0" },
        { "exactly linear", xs, map([](double v) { return 0.5 + 2 * v; }), "1" },
        { "exact parabola", xs, map([](double v) { return 1 + 3 * v + 0.2 * v * v; }), "2" },
        { "falling", xs, map([](double v) { return 100 - 2 * v; }), "1-" },
        { "vertex inside the range", xs, map([](double v) { return 10 * v - 1.0 * v * v; }), "0" },
        { "all x equal", { 2, 2, 2, 2, 2 }, { 1, 2, 3, 4, 5 }, "1-" }, // no slope: unusable for analyses
    };
    for (const auto& c : cases) {
        TTempDir dir;
        TCalibrationData d;
        // Numbers turns the doubles into text with the given number of decimals: 2 for x and 4 for
        // y.
        d.x = test::Numbers(c.x, 2);
        d.y = test::Numbers(c.y, 4);
        auto e = Evaluate(dir, d);
        EXPECT_EQ(e->calc.decision, c.decision) << c.what;
        ExpectNoNonFinite(e->calc, c.what);
    }
}

TEST(Calibration, SentinelsOfTheDegenerateShapes)
{
    TTempDir dir;
    TCalibrationData d;
    d.x = { "1", "2" };
    d.y = { "1.1", "2.3" };
    auto two = Evaluate(dir, d, "two.klb");
    // With only two points, t1 is 0, yp falls back to the intercept a, and xp is 0.
    EXPECT_DOUBLE_EQ(two->calc.linLimits.t1, 0);
    EXPECT_DOUBLE_EQ(two->calc.linLimits.yp, two->calc.linearFit.fit.a);
    EXPECT_DOUBLE_EQ(two->calc.linLimits.xp, 0);

    std::vector<double> xs { 1, 2, 3, 4, 5, 6 };
    d.x = test::Numbers(xs, 1);
    d.y = test::Numbers({ 2.5, 4.5, 6.5, 8.5, 10.5, 12.5 }, 1);
    // An exact line leaves no scatter: sy is 0, PW is 0, P is 1, and no point is marked.
    auto line = Evaluate(dir, d, "line.klb");
    EXPECT_DOUBLE_EQ(line->calc.linearFit.fit.sy, 0);
    EXPECT_DOUBLE_EQ(line->calc.PW, 0);
    EXPECT_DOUBLE_EQ(line->calc.P, 1);
    EXPECT_EQ(line->calc.linearFit.mask, "000000");

    // For an exact parabola, PW is capped at 1E20 and shown as " > 100000", and P is 0, shown as
    // "p>99.99%".
    d.y = test::Numbers({ 4.2, 7.8, 11.8, 16.2, 21, 26.2 }, 1); // 1 + 3x + 0.2x²
    auto parabola = Evaluate(dir, d, "parabola.klb");
    EXPECT_DOUBLE_EQ(parabola->calc.PW, 1E20);
    EXPECT_EQ(parabola->calc.results[21], " > 100000");
    EXPECT_DOUBLE_EQ(parabola->calc.P, 0);
    EXPECT_EQ(parabola->calc.results[22], "p>99.99%");

    // The names carry no unit or an empty "[]", so every unit prints as "[ ]". The mean x of 1 to
    // 6 is 3.5.
    d.xName = "Konzentration";
    d.yName = "Signal []";
    auto noUnits = Evaluate(dir, d, "units.klb");
    EXPECT_EQ(noUnits->calc.results[2], "3.50 [ ]");
    EXPECT_EQ(noUnits->calc.results[5].substr(noUnits->calc.results[5].find(' ')), " [ ]/[ ]");
}

TEST(Calibration, BrokenFilesNeverGiveNanOrInfinity)
{
    struct TCase {
        const char* what;
        std::function<void(TSectionFile&)> damage;
    };
    // Looks up the [DATA] index again on each call, because the damage edits the file in place.
    auto data = [](TSectionFile& s) { return s.FindSection("[DATA]").index; };
    const TCase cases[] = {
        { "no [DATA]", [&](TSectionFile& s) { s.DeleteSection(data(s)); } },
        { "200 data rows",
            [&](TSectionFile& s) {
                // Adds rows 11 to 200 after the ten points; the computation must still use at most
                // 60.
                for (int r = 11; r <= 200; ++r) {
                    s.AddCell(data(s), r, std::to_string(r), 1);
                    s.AddCell(data(s), r, std::to_string(r * 0.1), 2);
                }
            } },
        { "rows beyond 60", [&](TSectionFile& s) { s.AddCell(data(s), 75, "1e300", 1); } },
        { "text in number cells", [&](TSectionFile& s) { s.SetLine(data(s), 3, "  2  2 viel"); } },
        { "huge values", [&](TSectionFile& s) { s.SetLine(data(s), 3, "  2  2 1e300"); } },
        { "[HEAD] of two lines", [&](TSectionFile& s) { s.CutSection(s.FindSection("[HEAD]").index, 2); } },
        { "non-numeric parameters",
            [&](TSectionFile& s) {
                int h = s.FindSection("[HEAD]").index;
                for (int j = 5; j <= 9; ++j)
                    s.SetLine(h, j, "abc");
            } },
        { "all y equal",
            [&](TSectionFile& s) {
                for (int r = 1; r <= 10; ++r)
                    s.AddCell(data(s), r, "1", 2);
            } },
    };
    for (const auto& c : cases) {
        TTempDir dir;
        std::string file = dir.File("b.klb");
        test::WriteCalibration(file, test::LeadCalibration());
        TSectionFile s;
        ASSERT_TRUE(s.LoadFile(file, kOpenShared));
        c.damage(s);
        ASSERT_TRUE(s.SaveFile(file, kOpenShared));
        TSectionFile loaded;
        ASSERT_TRUE(loaded.LoadFile(file, kOpenExclusive));
        TCalibrationResult calc = ComputeCalibration(ReadCalibrationInput(loaded));
        // Every damaged file must still save and give all 31 result lines.
        EXPECT_TRUE(ComputeAndSave(kCalibrationEvaluation, loaded, file)) << c.what;
        ExpectNoNonFinite(calc, c.what);
        EXPECT_LE(calc.n, 60) << c.what;
        EXPECT_EQ(StoredResults(file).size(), 31U) << c.what;
    }
}

TEST(Calibration, ParametersAreClamped)
{
    TTempDir dir;
    TCalibrationData d = test::LeadCalibration();
    // The parameters are p, k, m, p2 and p3 in that order. 80 is raised to 90, 1000 is capped at
    // 500, 0 is raised to 1, "99,95" is read with its decimal comma and capped at 99.9, and the
    // empty text gives 90.
    d.params = { "80", "1000", "0", "99,95", "" };
    auto e = Evaluate(dir, d);
    EXPECT_DOUBLE_EQ(e->calc.params.p, 90);
    EXPECT_DOUBLE_EQ(e->calc.params.k, 500);
    EXPECT_DOUBLE_EQ(e->calc.params.m, 1);
    EXPECT_DOUBLE_EQ(e->calc.params.p2, 99.9);
    EXPECT_DOUBLE_EQ(e->calc.params.p3, 90);
    // α is 0.1, consistent with (100 − 90) / 100, and L is twice that.
    EXPECT_NEAR(e->calc.params.alpha, 0.1, 1E-15);
    EXPECT_NEAR(e->calc.params.L, 0.2, 1E-15);
}

}

namespace zam {

TEST(Calibration, VerdictsDoNotDependOnTheUnit)
{
    // A straight line, a clear curve and absorbances with a tiny scatter: the
    // same data in other units give the same decision and outlier marks, and
    // numbers scaled with the units.
    const std::vector<double> xs { 0.5, 1, 2, 3, 4, 5, 6, 7, 8, 10 };
    const std::vector<std::vector<double>> series {
        { 0.062, 0.119, 0.247, 0.358, 0.482, 0.597, 0.716, 0.828, 0.95, 1.2 },
        { 0.051, 0.102, 0.198, 0.289, 0.372, 0.451, 0.521, 0.586, 0.642, 0.741 },
        { 0.01001, 0.02002, 0.03998, 0.06003, 0.07999, 0.10002, 0.11997, 0.14001, 0.16003, 0.19998 },
    };
    // Each pair gives the factors for x and for y.
    const double factors[][2] = { { 1E-6, 1 }, { 1E6, 1 }, { 1, 1E-6 }, { 1, 1E6 }, { 1E-6, 1E6 } };
    for (std::size_t k = 0; k < series.size(); ++k) {
        TCalibrationInput base;
        base.x = xs;
        base.y = series[k];
        base.dx = 1;
        base.dy = 3;
        base.p = 95;
        base.k = 3;
        base.m = 1;
        base.p2 = 95;
        base.p3 = 99;
        TCalibrationResult ref = ComputeCalibration(base);
        for (const auto& f : factors) {
            TCalibrationInput in = base;
            for (double& v : in.x)
                v *= f[0];
            for (double& v : in.y)
                v *= f[1];
            TCalibrationResult r = ComputeCalibration(in);
            std::string what
                = "series " + std::to_string(k) + " x*" + std::to_string(f[0]) + " y*" + std::to_string(f[1]);
            EXPECT_EQ(r.decision, ref.decision) << what;
            EXPECT_EQ(r.linearFit.mask, ref.linearFit.mask) << what;
            EXPECT_EQ(r.quadraticFit.mask, ref.quadraticFit.mask) << what;
            // PW is compared with a relative tolerance that has a floor of 1, so a PW of 0 is
            // checked absolutely.
            EXPECT_NEAR(r.PW, ref.PW, 1E-6 * std::max(1.0, ref.PW)) << what;
            // The slope scales as fy / fx, sy as fy, and xNG as fx.
            EXPECT_NEAR(r.linearFit.fit.b, ref.linearFit.fit.b * f[1] / f[0],
                1E-9 * std::fabs(ref.linearFit.fit.b * f[1] / f[0]))
                << what;
            EXPECT_NEAR(r.linearFit.fit.sy, ref.linearFit.fit.sy * f[1], 1E-9 * ref.linearFit.fit.sy * f[1])
                << what;
            EXPECT_NEAR(r.linLimits.xNG, ref.linLimits.xNG * f[0], 1E-9 * ref.linLimits.xNG * f[0]) << what;
        }
    }
}

}
