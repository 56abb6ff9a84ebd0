/*
 * Checks equivalence (.glw) files through the command-line tool. A copy of the demo file goes
 * through show, evaluate, export and plot. A file written by the fixture with a single test must
 * be refused by plot. The checks rely on show and evaluate printing the same pages, on evaluate
 * leaving a backup, and on plot's --view accepting a test letter in either case or a number.
 */
#include "base/file_names.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "platform/cp1252.h"
#include "support/equivalence_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

using test::Cli;
using test::ReadBytes;
using test::TRun;
using test::TTempDir;

// The demo equivalence file through every command: evaluate computes every
// test again (backup first) and gives the stored pages, export writes the
// blocks, plot names the test by its letter.
TEST(CliEquivalence, DemoFileEndToEnd)
{
    TTempDir dir;
    std::string file = test::CopyDemoFile(dir, "nitrat_gleichwertigkeit.glw");

    TRun show = Cli({ "show", file });
    ASSERT_EQ(show.code, kExitOk) << show.err;
    // rfind with position 0 only matches at the start, so the first page must open the output.
    EXPECT_EQ(show.out.rfind("=== Seite 1: Streuungsvergleich ===", 0), 0U);
    for (const char* part : { "=== Seite 2: A: Ablauf KA ===", "=== Seite 3: B: Grundwasser ===",
             "=== Seite 4: C: Oberfl.-W. (Daten) ===", "=== Seite 5: C: Oberfl.-W. ===",
             "=== Seite 6: Protokoll ===", "Mittelwert-t-Test",
             "Differenzen-t-Test:", "Prop.-systematische Abw.:", "VERFAHREN SIND GLEICHWERTIG" })
        EXPECT_NE(show.out.find(part), std::string::npos) << part;
    // The negative verdict text must be absent; otherwise the positive verdict found above could
    // stand beside it.
    EXPECT_EQ(show.out.find("NICHT GLEICHWERTIG"), std::string::npos);

    TRun evaluate = Cli({ "evaluate", file });
    ASSERT_EQ(evaluate.code, kExitOk) << evaluate.err;
    // This holds only while the demo file's stored results equal what evaluate computes from its
    // data.
    EXPECT_EQ(evaluate.out, show.out); // the stored results are what a computation gives
    // evaluate rewrites the file, so it must leave the previous bytes under the backup name.
    EXPECT_TRUE(FileExists(BackupFileName(file)));

    ASSERT_EQ(Cli({ "export", file, dir.File("out.csv") }).code, kExitOk);
    std::string csv = ReadBytes(dir.File("out.csv"));
    for (const char* part : { "Gleichwertigkeit zweier Analyseverfahren", "Streuungsvergleich",
             "A: Ablauf KA", "C: Oberfl.-W. (Daten)", "Orthogonal-Regr./Differenzen-Methode" })
        EXPECT_NE(csv.find(part), std::string::npos) << part;

    // Letter B, lowercase c and a number must all select a drawable test, and each writes an SVG
    // document.
    for (const char* view : { "B", "c", "3" }) {
        TRun plot = Cli({ "plot", file, dir.File("out.svg"), "--view", view });
        ASSERT_EQ(plot.code, kExitOk) << view << plot.err;
        EXPECT_EQ(ReadBytes(dir.File("out.svg")).rfind("<?xml", 0), 0U);
    }
    // test A is a mean t test without a graphic, there is no test I
    for (const char* view : { "A", "I" }) {
        TRun plot = Cli({ "plot", file, dir.File("out.svg"), "--view", view });
        EXPECT_EQ(plot.code, kExitUsage) << view;
        // The message must open the error output and end with the view as given.
        EXPECT_EQ(plot.err.rfind(std::string("Unbekannte Darstellung: ") + view + "\n", 0), 0U) << plot.err;
    }
}

TEST(CliEquivalence, FileWithoutTestsOfSeveralMatricesHasNoGraphic)
{
    TTempDir dir;
    std::string file = dir.File("e.glw");
    test::TGlwFileData d;
    // One test with six identical pairs, the only content the file holds.
    d.tests = { { 'A', 1, 1, "Probe", "Vergleich",
        test::Pairs({ "1", "2", "3", "4", "5", "6" }, { "1", "2", "3", "4", "5", "6" }) } };
    test::WriteGlwFile(file, d);
    ASSERT_EQ(Cli({ "evaluate", file }).code, kExitOk);
    TRun plot = Cli({ "plot", file, dir.File("out.svg") });
    // Refused with the general failure code, not the usage code, because the command line itself
    // is valid.
    EXPECT_EQ(plot.code, kExitFailed);
    EXPECT_EQ(plot.err, Cp1252ToUtf8("Für Dateien der Art \"Gleichwertigkeit\" gibt es keine Graphik.\n"));
}

}
