/*
 * End-to-end test of an uncertainty file that draws its data from control charts, plus one refused
 * evaluation. The fixture writes hand case 1's charts into the temporary folder and the file
 * beside them, because evaluate reads the charts next to the file. The later commands only read
 * the stored results: show (plain and JSON), export, plot and print.
 */
#include "base/file_names.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "support/qc_uncertainty_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace zam {

using test::Cli;
using test::ReadBytes;
using test::TRun;
using test::TTempDir;

// Hand case 1 (tests/data/qc_uncertainty/hand_cases.py): evaluate reads the
// charts beside the file and stores, show rebuilds the same pages and the
// JSON names, export writes the pages, plot draws the shares, print makes a
// PDF with the graphic.
TEST(CliQcUncertainty, EvaluateShowExportPlotPrintEndToEnd)
{
    TTempDir dir;
    test::WriteHandCase1Charts(dir.Path());
    std::string file = dir.File("blei.qmu");
    ASSERT_TRUE(test::WriteQmuFile(file, test::HandCase1Spec()));

    TRun evaluate = Cli({ "--home", dir.Path(), "evaluate", file });
    ASSERT_EQ(evaluate.code, kExitOk) << evaluate.err;
    // Pages, rounded shares and the source line naming the chart and its running-number range.
    for (const char* part :
        { "=== Seite 1: Ergebnis ===", "u(Rw)", "3.64 %", "4.26 %", "8.51 %", "0.42566 [\xC2\xB5g/l]",
            "=== Seite 2: Messabweichung ===", "=== Seite 3: Verfahren ===", "=== Seite 4: Protokoll ===",
            "Quelle 1: Kontrollprobe.mwk, Mittelwert-Karte, lfd. Nr. 1 bis 20" })
        EXPECT_NE(evaluate.out.find(part), std::string::npos) << part << "\n" << evaluate.out;

    TRun show = Cli({ "--home", dir.Path(), "show", file });
    ASSERT_EQ(show.code, kExitOk);
    EXPECT_EQ(show.out, evaluate.out);

    TRun json = Cli({ "--home", dir.Path(), "show", file, "--json" });
    ASSERT_EQ(json.code, kExitOk) << json.err;
    // parse throws on invalid output, which fails the test.
    nlohmann::json doc = nlohmann::json::parse(json.out);
    EXPECT_EQ(doc["kind"], "qc_uncertainty");
    // Full-precision values within 1E-9. U is the percentage shown as "8.51 %", and U_abs is the
    // absolute value shown as "0.42566".
    EXPECT_NEAR(doc["results"]["U"]["value"].get<double>(), 8.5132703477023681476, 1E-9);
    EXPECT_NEAR(doc["results"]["U_abs"]["value"].get<double>(), 0.42566351738511840738, 1E-9);

    ASSERT_EQ(Cli({ "--home", dir.Path(), "export", file, dir.File("out.csv") }).code, kExitOk);
    std::string csv = ReadBytes(dir.File("out.csv"));
    // The CSV keeps the page texts with their decimal points, with empty cells between the label
    // and the value.
    for (const char* part : { "Blei im Wasser", "u(Rw);;;;3.64 %", "8.51 %" })
        EXPECT_NE(csv.find(part), std::string::npos) << part << "\n" << csv;

    TRun plot = Cli({ "--home", dir.Path(), "plot", file, dir.File("anteile.svg") });
    ASSERT_EQ(plot.code, kExitOk) << plot.err;
    EXPECT_NE(ReadBytes(dir.File("anteile.svg")).find("RMS(bias)"), std::string::npos);

    // --graphic adds the graphic to the PDF; only the file signature is checked.
    TRun print = Cli({ "--home", dir.Path(), "print", file, dir.File("mu.pdf"), "--graphic" });
    ASSERT_EQ(print.code, kExitOk) << print.err;
    EXPECT_EQ(ReadBytes(dir.File("mu.pdf")).rfind("%PDF", 0), 0U);
}

// A chart that no longer has the window: evaluate refuses with the message.
TEST(CliQcUncertainty, RefusedEvaluationSaysWhy)
{
    TTempDir dir;
    test::WriteHandCase1Charts(dir.Path());
    test::TQmuFileSpec spec = test::HandCase1Spec();
    // Only the sources change. The expected message shows this entry asks for running numbers 30
    // to 40 of Kontrollprobe.mwk, which leave fewer than two values.
    spec.sources = { "X^A^Kontrollprobe.mwk^^F^30^40" };
    std::string file = dir.File("blei.qmu");
    ASSERT_TRUE(test::WriteQmuFile(file, spec));
    TRun evaluate = Cli({ "--home", dir.Path(), "evaluate", file });
    // Only a non-zero code is required; the message is what gets checked.
    EXPECT_NE(evaluate.code, kExitOk);
    EXPECT_NE(evaluate.err.find("Quelle 1: Weniger als 2 Werte (Kontrollprobe.mwk, lfd. Nr. 30 bis 40)!"),
        std::string::npos)
        << evaluate.err;
}

}
