#include "base/file_names.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zam {

using test::Cli;
using test::ReadBytes;
using test::TRun;
using test::TTempDir;

// The demo method comparison file through every command: evaluate gives
// the stored pages again, show --json carries the results under their
// names, export writes the blocks, plot draws the three views.
TEST(CliMethodComparison, DemoFileEndToEnd)
{
    TTempDir dir;
    std::string file = test::CopyDemoFile(dir, "nitrat_methodenvergleich.mvg");

    TRun show = Cli({ "show", file });
    ASSERT_EQ(show.code, kExitOk) << show.err;
    for (const char* part : { "=== Seite 1: Wertepaare ===", "=== Seite 2: Passing-Bablok ===",
             "=== Seite 3: Deming ===", "=== Seite 4: Bland-Altman ===", "=== Seite 5: Bias ===",
             "=== Seite 6: Bewertung ===", "=== Seite 7: Protokoll ===", "CUSUM-TEST AUF LINEARIT",
             "Lambda aus Mehrfachbestimmungen", "bereinstimmungsgrenze", "Entscheidungsgrenze Xc = 25" })
        EXPECT_NE(show.out.find(part), std::string::npos) << part;

    TRun evaluate = Cli({ "evaluate", file });
    ASSERT_EQ(evaluate.code, kExitOk) << evaluate.err;
    EXPECT_EQ(evaluate.out, show.out);
    EXPECT_TRUE(FileExists(BackupFileName(file)));

    TRun json = Cli({ "show", file, "--json" });
    ASSERT_EQ(json.code, kExitOk) << json.err;
    nlohmann::json doc = nlohmann::json::parse(json.out);
    const nlohmann::json& r = doc["results"];
    EXPECT_EQ(r["n"], 40);
    ASSERT_EQ(r["pairs"].size(), 40U);
    EXPECT_EQ(r["pairs"][0].size(), 2U);
    for (const char* name : { "slope", "slope_lower", "slope_upper", "intercept", "intercept_lower",
             "intercept_upper", "linear" })
        EXPECT_TRUE(r["passing_bablok"].contains(name)) << name;
    for (const char* name : { "lambda", "slope", "slope_lower", "slope_upper", "intercept", "intercept_lower",
             "intercept_upper" })
        EXPECT_TRUE(r["deming"].contains(name)) << name;
    for (const char* name : { "relative", "mean_difference", "sd_difference", "loa_lower", "loa_upper" })
        EXPECT_TRUE(r["bland_altman"].contains(name)) << name;
    double slope = r["passing_bablok"]["slope"];
    EXPECT_LT(r["passing_bablok"]["slope_lower"].get<double>(), slope);
    EXPECT_GT(r["passing_bablok"]["slope_upper"].get<double>(), slope);
    EXPECT_EQ(r["bias"].size(), 2U);

    ASSERT_EQ(Cli({ "export", file, dir.File("out.csv") }).code, kExitOk);
    std::string csv = ReadBytes(dir.File("out.csv"));
    for (const char* part : { "Methodenvergleich", "Passing-Bablok", "Deming", "Bland-Altman", "W040" })
        EXPECT_NE(csv.find(part), std::string::npos) << part;

    for (const char* view : { "1", "2", "3" }) {
        TRun plot = Cli({ "plot", file, dir.File("out.svg"), "--view", view });
        ASSERT_EQ(plot.code, kExitOk) << view << plot.err;
        EXPECT_EQ(ReadBytes(dir.File("out.svg")).rfind("<?xml", 0), 0U);
    }
    EXPECT_EQ(Cli({ "plot", file, dir.File("out.svg"), "--view", "4" }).code, kExitUsage);
}

// A data line of a row beyond the grid is named on the pages like every
// other bad row (row 999 with one value: "Wertepaare unvollständig in Zl.
// 999"), and the file is not evaluated; a row of four places, as "%3d%3d"
// writes row 1000, is read as that row and not cut to its first three digits.
TEST(CliMethodComparison, ARowBeyondTheGridIsNamedAndRowThousandIsRead)
{
    TTempDir dir;
    std::string demo = test::CopyDemoFile(dir, "nitrat_methodenvergleich.mvg");
    TRun dump = Cli({ "dump", demo });
    ASSERT_EQ(dump.code, kExitOk);
    // a file of its own for each case: a packed text written over an
    // evaluated file would be a file changed outside the program
    int packed = 0;
    auto withData = [&](const std::string& lines) {
        std::string plain = dump.out;
        std::size_t data = plain.find("[DATA]\n");
        plain.insert(data + 7, lines);
        test::WriteBytes(dir.File("plain.txt"), plain);
        std::string file = dir.File("zeilen" + std::to_string(++packed) + ".mvg");
        EXPECT_EQ(Cli({ "pack", dir.File("plain.txt"), file }).code, kExitOk);
        return file;
    };

    struct TCase {
        const char* lines;
        const char* rows;
    };
    const TCase beyond[] = {
        { "1000000000  2 12.5\n1000000000  3 12.7\n", " 1000000000\n" },
        { "1001  2 12.5\n", " 1001\n" },
        { "  0  2 12.5\n", " 0\n" },
    };
    for (const TCase& c : beyond) {
        std::string file = withData(c.lines);
        TRun evaluate = Cli({ "evaluate", file });
        EXPECT_EQ(evaluate.code, kExitOk) << evaluate.err;
        EXPECT_NE(evaluate.out.find(std::string(">> Zeilennummer au\xC3\x9F"
                                                "erhalb von 1 bis 1000 in Zl.  ")
                      + c.rows),
            std::string::npos)
            << evaluate.out.substr(0, 400);
        TRun json = Cli({ "show", file, "--json" });
        EXPECT_EQ(nlohmann::json::parse(json.out)["results"]["evaluated"], false) << c.lines;
    }

    std::string thousand = withData("1000  1 W999\n1000  2 30.5\n1000  3 31.0\n");
    TRun evaluate = Cli({ "evaluate", thousand });
    ASSERT_EQ(evaluate.code, kExitOk) << evaluate.err;
    TRun json = Cli({ "show", thousand, "--json" });
    ASSERT_EQ(json.code, kExitOk) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)["results"]["n"], 41);
}

}
