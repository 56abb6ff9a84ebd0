#include "base/file_names.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

namespace zam {

using test::Cli;
using test::ReadBytes;
using test::TRun;
using test::TTempDir;

namespace {
    // The hand case of tests/data/weighted_calibration/derive_weighted.py,
    // as a laboratory's export: semicolons, decimal commas, a header line.
    const char* const kHandCsv
        = "Gehalt;Signal\r\n0,005;0,0192\r\n0,01;0,0143\r\n0,02;0,0581\r\n0,05;0,0876\r\n"
          "0,1;0,224\r\n0,2;0,371\r\n0,5;1,09\r\n1;1,96\r\n2;4,08\r\n";

    void ExpectRel(double value, double expected, double rel, const std::string& what)
    {
        EXPECT_NEAR(value, expected, std::fabs(expected) * rel) << what;
    }
}

// new calibration with 1/x makes, evaluates and shows the weighted fit; show
// --json names the weighting and the selection; predict gives the contents
// of the hand calculation (P = 95 % of the presets: t(7; 0.025)).
TEST(CliCalibrationWeighting, NewWeightedCalibrationShowAndPredict)
{
    TTempDir dir;
    test::WriteBytes(dir.File("kal.csv"), kHandCsv);
    std::string file = dir.File("gewichtet.klb");
    TRun made = Cli({ "--home", dir.Path(), "new", "calibration", file, "--csv", dir.File("kal.csv"),
        "--weighting", "1/x", "--unit-x", "mg/l", "--unit-y", "AU", "--method", "LC-MS" });
    ASSERT_EQ(made.code, kExitOk) << made.err;
    for (const char* part : { "=== Seite 3: Wichtung ===", "WICHTUNG : 1/x", "Gehalt [mg/l]", "Signal [AU]",
             "ungewichtet (DIN 32645)", "=== Seite 4: Protokoll ===" })
        EXPECT_NE(made.out.find(part), std::string::npos) << part << "\n" << made.out;

    TRun json = Cli({ "--home", dir.Path(), "show", file, "--json" });
    ASSERT_EQ(json.code, kExitOk) << json.err;
    nlohmann::json doc = nlohmann::json::parse(json.out);
    const nlohmann::json& r = doc["results"];
    EXPECT_EQ(r["weighting"], "1/x");
    ExpectRel(r["linear"]["intercept"]["value"].get<double>(), 0.0051437753028465210063, 1E-10, "a");
    ExpectRel(r["linear"]["slope"]["value"].get<double>(), 2.0226270327604585099, 1E-11, "b");
    ExpectRel(r["linear"]["residual_sd"]["value"].get<double>(), 0.013642010200723397872, 1E-11, "se");
    ASSERT_EQ(r["weight_selection"].size(), 7U);
    EXPECT_EQ(r["weight_selection"][1]["weighting"], "1/x");
    int proposed = 0;
    for (const auto& row : r["weight_selection"]) {
        EXPECT_TRUE(row["sum_abs_relative_error"].is_number());
        EXPECT_TRUE(row["adjusted_r2"].is_number());
        proposed += row["proposed"].get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(proposed, 1);
    EXPECT_TRUE(r["unweighted_limits"]["detection_limit"].is_number());

    TRun predict = Cli({ "--home", dir.Path(), "predict", file, "0,5", "--replicates", "2", "--json" });
    ASSERT_EQ(predict.code, kExitOk) << predict.err;
    nlohmann::json p = nlohmann::json::parse(predict.out);
    ASSERT_EQ(p.size(), 1U);
    ExpectRel(p[0]["content"].get<double>(), 0.24466014578168635348, 1E-10, "x");
    ExpectRel(p[0]["weight"].get<double>(), 0.094686541986672934791, 1E-10, "w0");
    ExpectRel(p[0]["standard_error"].get<double>(), 0.016476558983055674298, 1E-10, "sx0");
    // the interval with the program's approximate t (within 1E-3 of t(7; 0.025) = 2.3646242515927853417)
    double sx0 = p[0]["standard_error"].get<double>();
    ExpectRel((p[0]["ci_upper"].get<double>() - p[0]["content"].get<double>()) / sx0, 2.3646242515927853417,
        1E-3, "t upper");
    ExpectRel((p[0]["content"].get<double>() - p[0]["ci_lower"].get<double>()) / sx0, 2.3646242515927853417,
        1E-3, "t lower");

    // the plots: standardised residuals, the band with the weight at each x
    ASSERT_EQ(Cli({ "--home", dir.Path(), "plot", file, dir.File("res.svg"), "--view", "3" }).code, kExitOk);
    std::string residuals = ReadBytes(dir.File("res.svg"));
    for (const char* part : { "standardisiert", "(gewichtet 1/x)" })
        EXPECT_NE(residuals.find(part), std::string::npos) << part;
    ASSERT_EQ(Cli({ "--home", dir.Path(), "plot", file, dir.File("band.svg"), "--view", "2" }).code, kExitOk);
    EXPECT_NE(ReadBytes(dir.File("band.svg")).find("gewichtet 1/x"), std::string::npos);

    TRun text = Cli({ "--home", dir.Path(), "predict", file, "3", "0.5", "--weight", "1" });
    ASSERT_EQ(text.code, kExitOk) << text.err;
    EXPECT_EQ(text.out.rfind("Signal;Gehalt;Standardfehler;VB unten;VB oben;Gewicht\n3;1.48068;", 0), 0U)
        << text.out;
    EXPECT_NE(text.out.find("\n0.5;0.24466;"), std::string::npos) << text.out;
}

// predict computes with the straight line; where the goodness-of-fit test
// preferred the second degree (the demo copper calibration) it says so,
// where it kept the line (the demo lead calibration) it does not.
TEST(CliCalibrationWeighting, PredictSaysWhenTheSecondDegreeIsBetter)
{
    const std::string note = "Hinweis: Nach dem Anpassungstest ist die Kalibrierfunktion 2. Grades besser";
    TRun copper = Cli({ "predict", test::DemoFolder() + "/kupfer_icpoes.klb", "1000" });
    ASSERT_EQ(copper.code, kExitOk) << copper.err;
    EXPECT_NE(copper.err.find(note), std::string::npos) << copper.err;
    TRun lead = Cli({ "predict", test::DemoFolder() + "/blei_icpms.klb", "1000" });
    ASSERT_EQ(lead.code, kExitOk) << lead.err;
    EXPECT_EQ(lead.err.find(note), std::string::npos) << lead.err;
}

// Without --weighting the file is what the entry dialog writes: no
// weighting section, no page "Wichtung", no weighting in the JSON.
TEST(CliCalibrationWeighting, WithoutWeightingTheFileHasNoWeightingSection)
{
    TTempDir dir;
    test::WriteBytes(dir.File("kal.csv"), "0.05,3060\n0.1,3522\n0.15,3707\n0.2,4280\n0.25,5058\n");
    std::string file = dir.File("din.klb");
    TRun made = Cli({ "--home", dir.Path(), "new", "calibration", file, "--csv", dir.File("kal.csv") });
    ASSERT_EQ(made.code, kExitOk) << made.err;
    EXPECT_EQ(made.out.find("Wichtung"), std::string::npos);
    TRun dump = Cli({ "dump", file });
    EXPECT_EQ(dump.out.find("[WICHT"), std::string::npos) << dump.out;
    nlohmann::json doc = nlohmann::json::parse(Cli({ "--home", dir.Path(), "show", file, "--json" }).out);
    EXPECT_FALSE(doc["results"].contains("weighting"));
    EXPECT_FALSE(doc["results"].contains("weight_selection"));
}

TEST(CliCalibrationWeighting, RefusalsSayWhy)
{
    TTempDir dir;
    test::WriteBytes(dir.File("kal.csv"), "x;y\n1;1\n1;1,1\n10;10\n10;11\n10;9\n");
    test::WriteBytes(dir.File("bad.csv"), "x;y\n1;1\n2;zwei\n3;3\n");
    struct TCase {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    std::string klb = dir.File("k.klb");
    const TCase cases[] = {
        { { "new", "calibration", klb, "--csv", dir.File("kal.csv"), "--weighting", "1/s2" }, kExitFailed,
            "Wichtung 1/s\xC2\xB2 braucht mindestens drei Wiederholungen je Stufe.\n" },
        { { "new", "calibration", klb, "--csv", dir.File("kal.csv"), "--weighting", "1/x0.5" }, kExitUsage,
            "--weighting erwartet none, 1/x, 1/x2, 1/y, 1/y2, 1/s2 oder column: 1/x0.5\n" },
        { { "new", "calibration", klb, "--csv", dir.File("kal.csv"), "--weighting", "column" }, kExitFailed,
            dir.File("kal.csv")
                + ": Wichtung column braucht eine dritte Spalte mit dem Gewicht jedes Punkts.\n" },
        { { "new", "calibration", klb, "--csv", dir.File("bad.csv") }, kExitFileMissing,
            dir.File("bad.csv") + ": Zeile 3: Unzul\xC3\xA4ssige Eingabe.\n" },
        { { "new", "calibration", klb }, kExitUsage, "new calibration braucht --csv DATEN.\n" },
        { { "predict", klb }, kExitUsage, "predict erwartet eine Kalibrierung und mindestens ein Signal.\n" },
        { { "predict", klb, "3", "--replicates", "0" }, kExitUsage,
            "--replicates erwartet eine ganze Zahl von 1 bis 1000: 0\n" },
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args { "--home", dir.Path() };
        args.insert(args.end(), c.args.begin(), c.args.end());
        TRun run = Cli(args);
        EXPECT_EQ(run.code, c.code) << c.args[0] << " " << c.err;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
    }
    EXPECT_FALSE(FileExists(klb));
}

}
