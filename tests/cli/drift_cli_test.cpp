/*
 * Runs the command-line tool on mean charts built from a fixed thirty-value table and checks the
 * EWMA and CUSUM output of judge, add, show --json and arl against hand-worked figures. TableChart
 * writes a plain-text chart with the first count values, packs it with the pack command and
 * returns the packed file's name. A non-empty drift text adds an [EWMACUSUM] section, so the chart
 * stores its own choice; without it the parameters must come from the command line. LinesStarting
 * then picks the tagged E and C lines out of the output, so each period can be compared field by
 * field.
 */
#include "base/dates.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "platform/cp1252.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace zam {

using test::Cli;
using test::TRun;
using test::TTempDir;

namespace {
    // Montgomery's Table 9.1 (target 10, sigma 1); worked by hand in
    // tests/data/chart_drift/hand_check.py.
    const std::vector<const char*> kTable91 { "9.45", "7.99", "9.29", "11.66", "12.16", "10.18", "8.04",
        "11.46", "9.20", "10.34", "9.03", "11.47", "10.51", "9.40", "10.08", "9.37", "10.62", "10.31", "8.52",
        "10.84", "10.90", "9.33", "12.29", "11.50", "10.60", "11.08", "10.38", "11.62", "11.31", "10.52" };

    // A mean chart with the first `count` values, limits 10 +- 3 s (s = 1),
    // and the section of the choice when given.
    std::string TableChart(
        const TTempDir& dir, const std::string& name, std::size_t count, const std::string& drift)
    {
        std::string plain
            = "Tabelle 9.1\n[HEAD]\n03\nTabelle 9.1\nMethode A\nBlei [mg/l]\nExtinktion [ ]\n1\n"
              "[PARAMS]\n1\n0\n20\n20\n\n111\n[DATA]\n";
        // count must not exceed the 30 entries of kTable91. Every value gets the same date, time
        // and user, joined by carets.
        for (std::size_t k = 0; k < count; ++k)
            plain += std::string(kTable91[k]) + "^01.03.24  08:00^Erika Muster^\n";
        plain += "[LIMITS]\n   1 10^1^13^13^12^8^7^7^20\n[PROTOCOL]\n01.03.2024 08:00 : Erika Muster\n";
        // An empty drift string leaves the section out entirely, which gives a chart with no
        // stored EWMA or CUSUM choice.
        if (!drift.empty())
            plain += "[EWMACUSUM]\n" + drift;
        test::WriteBytes(dir.File(name + ".txt"), plain);
        std::string file = dir.File(name);
        // EXPECT rather than ASSERT, because gtest's ASSERT only works in functions returning
        // void. A failed pack still returns the name, and the caller's own checks then fail.
        EXPECT_EQ(Cli({ "pack", dir.File(name + ".txt"), file }).code, kExitOk);
        return file;
    }

    // EWMA lambda 0.1, L 2.7 and CUSUM k 0.5, h 5, both on.
    const char kBoth[] = "1\n0.1\n2.7\n0\n0\n1\n0.5\n5\n0\n0\n\n\n";

    // Keeps only lines whose first character is tag followed directly by a semicolon. So "E;1;..."
    // is kept, but a lone "E" or a word starting with E is not.
    std::vector<std::string> LinesStarting(const std::string& text, char tag)
    {
        std::vector<std::string> out;
        std::size_t at = 0;
        while (at < text.size()) {
            // Without a further newline, find gives npos and substr takes the rest of the text. at
            // then jumps to the end, so a final line without a newline is still read once.
            std::size_t end = text.find('\n', at);
            std::string line = text.substr(at, end - at);
            if (!line.empty() && line[0] == tag && line.size() > 1 && line[1] == ';')
                out.push_back(line);
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return out;
    }
}

// judge adds one line per period value: the chart's choice, or the
// parameters given (not stored); without the options nothing changes.
TEST(DriftCli, JudgeLines)
{
    TTempDir dir;
    // chosen carries the drift choice in the file; plain has none, so later runs must pass the
    // parameters as options.
    std::string chosen = TableChart(dir, "mit.mwk", 30, kBoth);
    std::string plain = TableChart(dir, "ohne.mwk", 30, "");
    // Kept to show that judging plain with parameters on the command line writes nothing back to
    // the file.
    std::string before = test::ReadBytes(plain);
    TRun bare = Cli({ "judge", plain });
    EXPECT_TRUE(LinesStarting(bare.out, 'E').empty());

    // Both runs must give the same E and C lines. One takes them from the stored choice, the other
    // from the lambda,L and k,h pairs, which match kBoth.
    for (const std::vector<std::string>& args :
        { std::vector<std::string> { "judge", chosen, "--ewma", "--cusum" },
            std::vector<std::string> { "judge", plain, "--ewma", "0.1,2.7", "--cusum", "0.5,5" } }) {
        TRun run = Cli(args);
        ASSERT_EQ(run.code, kExitOk) << run.err;
        // The drift lines only follow the ordinary judge output, which stays byte for byte the
        // same as in the bare run.
        EXPECT_EQ(run.out.substr(0, bare.out.size()), bare.out);
        std::vector<std::string> e = LinesStarting(run.out, 'E');
        std::vector<std::string> c = LinesStarting(run.out, 'C');
        ASSERT_EQ(e.size(), 30U);
        ASSERT_EQ(c.size(), 30U);
        // The E fields are period, z, lower, upper and alarm. z starts at the target, so z1 =
        // 0.1·9.45 + 0.9·10 = 9.945. The limits are 10 ± 2.7·sqrt(0.1/1.9·(1−0.9²)) = 10 ±
        // 2.7·0.1, that is 9.73 and 10.27.
        EXPECT_EQ(e[0], "E;1;9.94500;9.73000;10.2700;0");
        EXPECT_EQ(e[28], "E;29;10.6468;9.38127;10.6187;1");
        EXPECT_EQ(e[29], "E;30;10.6341;9.38113;10.6189;1");
        // The C fields are period, C+, C− and alarm, with C+ = max(0, x − 10.5 + previous C+).
        // This gives 0, 0, 0, 1.16 and then 1.16 + 1.66 = 2.82 at period 5. C− has fallen back to
        // 0 by then, because 11.66 and 12.16 lie above 9.5.
        EXPECT_EQ(c[4], "C;5;2.82000;0.00000;0");
        // At period 29, C+ = 5.28 is above h·s = 5, so the alarm flag is 1.
        EXPECT_EQ(c[28], "C;29;5.28000;0.00000;1");
    }
    // only the one asked for
    TRun ewmaOnly = Cli({ "judge", chosen, "--ewma" });
    // --ewma alone on a chart with a stored choice switches on only the EWMA lines, even though
    // the chart also chose CUSUM.
    EXPECT_TRUE(LinesStarting(ewmaOnly.out, 'C').empty());
    EXPECT_EQ(LinesStarting(ewmaOnly.out, 'E').size(), 30U);
    // The chart without a choice is unchanged after every run with parameters given as options.
    EXPECT_EQ(test::ReadBytes(plain), before);
    // Lambda 1.5 lies outside the allowed range (0, 1], so the run ends with the usage exit code
    // and names the rule.
    TRun wrong = Cli({ "judge", plain, "--ewma", "1.5,3" });
    EXPECT_EQ(wrong.code, kExitUsage);
    EXPECT_NE(
        wrong.err.find(Cp1252ToUtf8("Lambda muss größer als 0 und höchstens 1 sein.")), std::string::npos);
}

// add: an alarm of the new value prints its line and stops the run.
TEST(DriftCli, AddPrintsTheAlarmOfTheNewValue)
{
    TTempDir dir;
    // With 28 values stored, the added value becomes period 29.
    std::string file = TableChart(dir, "drift.mwk", 28, kBoth);
    // 10.0 sits on the target and raises no alarm, so nothing is printed.
    TRun calm = Cli({ "add", file, "10.0", "--date", "02.03.2024 08:00" });
    EXPECT_EQ(calm.code, kExitOk) << calm.err;
    EXPECT_EQ(calm.out, "");
    // A fresh chart is needed because the first add already stored a 29th value.
    std::string again = TableChart(dir, "drift2.mwk", 28, kBoth);
    // 11.31 is the table's 29th value, so the printed lines must equal e[28] and c[28] from the
    // judge test.
    TRun run = Cli({ "add", again, "11.31", "--date", "02.03.2024 08:00" });
    EXPECT_EQ(run.code, kExitOutOfControl) << run.err;
    EXPECT_EQ(run.out, "E;29;10.6468;9.38127;10.6187;1\nC;29;5.28000;0.00000;1\n");
    // The value in the message uses a decimal comma, unlike the E and C lines.
    EXPECT_EQ(run.err, Cp1252ToUtf8("Wert 29 (11,31): EWMA über der oberen Grenze; CUSUM C+ über h·s\n"));
}

// show --json: the arrays only for a chart with the choice.
TEST(DriftCli, ShowJsonArrays)
{
    TTempDir dir;
    std::string chosen = TableChart(dir, "mit.mwk", 30, kBoth);
    TRun run = Cli({ "show", chosen, "--json" });
    ASSERT_EQ(run.code, kExitOk) << run.err;
    auto doc = nlohmann::json::parse(run.out);
    const auto& ewma = doc["results"]["ewma"];
    const auto& cusum = doc["results"]["cusum"];
    ASSERT_EQ(ewma.size(), 30U);
    ASSERT_EQ(cusum.size(), 30U);
    // Same figures as judge's E line for period 29, here checked at full precision.
    EXPECT_NEAR(ewma[28]["z"].get<double>(), 10.6468234546, 1E-9);
    EXPECT_NEAR(ewma[28]["upper"].get<double>(), 10.6187349959, 1E-9);
    EXPECT_TRUE(ewma[28]["alarm"].get<bool>());
    EXPECT_FALSE(ewma[27]["alarm"].get<bool>());
    // The mean of the seven table values from 12.29 to 11.31 is 78.78/7 = 11.2543, the new_mean
    // below. It also equals k + C+/n = 10.5 + 5.28/7.
    EXPECT_NEAR(cusum[28]["upper"].get<double>(), 5.28, 1E-9);
    EXPECT_EQ(cusum[28]["n_upper"].get<int>(), 7);
    EXPECT_EQ(cusum[28]["shift_start"].get<int>(), 22);
    EXPECT_NEAR(cusum[28]["new_mean"].get<double>(), 11.2542857143, 1E-9);
    // Before the alarm there is no shift start, and the field is JSON null rather than missing.
    EXPECT_TRUE(cusum[27]["shift_start"].is_null());
    // the judgement's lists are as before
    EXPECT_EQ(doc["results"]["judgement"]["values"].size(), 30U);

    std::string plain = TableChart(dir, "ohne.mwk", 30, "");
    auto bare = nlohmann::json::parse(Cli({ "show", plain, "--json" }).out);
    EXPECT_FALSE(bare["results"].contains("ewma"));
    EXPECT_FALSE(bare["results"].contains("cusum"));
    // the CUSUM alone is the first list after the judgement
    std::string cusumOnly = TableChart(dir, "cusum.mwk", 30, "0\n0.1\n2.7\n0\n0\n1\n0.5\n5\n0\n0\n\n\n");
    auto only = nlohmann::json::parse(Cli({ "show", cusumOnly, "--json" }).out);
    EXPECT_FALSE(only["results"].contains("ewma"));
    EXPECT_EQ(only["results"]["cusum"].size(), 30U);
}

// arl: six significant digits; the published figures (Lucas and Crosier
// 1982, Lucas and Saccucci 1990) to their three digits.
TEST(DriftCli, ArlCommand)
{
    // Each case is checked twice: against its published value within the tolerance, and for six
    // significant digits in the printed number.
    struct TCase {
        std::vector<std::string> args;
        double published;
        double tolerance;
    } cases[] = {
        { { "cusum", "0.5", "4" }, 168, 0.5 },
        { { "cusum", "0.5", "4", "--shift", "1" }, 8.38, 0.005 },
        { { "cusum", "0.5", "4", "--fir" }, 149, 0.5 },
        { { "cusum", "0.5", "4", "--fir", "--shift", "1" }, 5.29, 0.005 },
        { { "ewma", "0.5", "3.071", "--asymptotic" }, 500, 0.5 },
        { { "ewma", "0.5", "3.071", "--asymptotic", "--shift", "1" }, 17.5, 0.05 },
        { { "cusum", "0.5", "4", "--one-sided" }, 336, 1 },
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args { "arl" };
        args.insert(args.end(), c.args.begin(), c.args.end());
        TRun run = Cli(args);
        ASSERT_EQ(run.code, kExitOk) << run.err;
        // std::stod reads only the leading number and ignores the trailing newline.
        EXPECT_NEAR(std::stod(run.out), c.published, c.tolerance) << run.out;
        // six significant digits
        std::string digits;
        // Only digit characters are counted, so the decimal point and the newline do not count
        // toward the six.
        for (char ch : run.out)
            if (ch >= '0' && ch <= '9')
                digits += ch;
        EXPECT_EQ(digits.size(), 6U) << run.out;
    }
    // With lambda 1 the EWMA uses each raw value alone, so its ARL is the three-sigma Shewhart
    // value.
    EXPECT_EQ(Cli({ "arl", "ewma", "1", "3" }).out, "370.398\n"); // 1 / (2 Phi(-3))
    // An ARL this large is printed as a bound, not as a number.
    EXPECT_EQ(Cli({ "arl", "cusum", "0.5", "25" }).out, "> 10^9\n");
    // Lambda 0, a one-sided EWMA and an unknown chart kind are all usage errors.
    EXPECT_EQ(Cli({ "arl", "ewma", "0", "3" }).code, kExitUsage);
    EXPECT_EQ(Cli({ "arl", "ewma", "0.2", "3", "--one-sided" }).code, kExitUsage);
    EXPECT_EQ(Cli({ "arl", "shewhart", "1", "3" }).code, kExitUsage);
}

}
