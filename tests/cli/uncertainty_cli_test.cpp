/*
 * Drives the command-line tool through the life of an uncertainty file. A fixture writes three
 * components. Evaluate computes them and must leave a backup equal to the file as written. Show
 * must print the same pages without touching the file, export writes a CSV, and plot is refused
 * for this kind of file. A second test reruns the shipped demo file and needs evaluate to print
 * exactly what show printed. Each test works in its own temporary folder, and the first also
 * passes it as --home.
 */
#include "base/file_names.h"
#include "base/section_file.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "support/temp_dir.h"
#include "support/uncertainty_fixture.h"

#include <gtest/gtest.h>

namespace zam {

using test::Cli;
using test::ReadBytes;
using test::TRun;
using test::TTempDir;

// evaluate computes and stores (backup first), show rebuilds the same pages
// from the stored results, export writes the two blocks; there is no plot.
TEST(CliUncertainty, EvaluateShowExportEndToEnd)
{
    TTempDir dir;
    std::string file = dir.File("blei.mun");
    test::WriteUncertaintyFile(file,
        { { "Kalibrierung", "2" }, { "Wiederholbarkeit", "3 ; 3 ; 3 ; 3 ; 3" }, { "Probenahme", "6" } });
    // Kept so the backup written by evaluate can be compared with the file as it was, byte for
    // byte.
    std::string before = ReadBytes(file);

    TRun evaluate = Cli({ "--home", dir.Path(), "evaluate", file });
    ASSERT_EQ(evaluate.code, kExitOk) << evaluate.err;
    EXPECT_EQ(ReadBytes(BackupFileName(file)), before);
    // The expected 7.00 matches sqrt(2² + 3² + 6²) = sqrt(49) = 7 from the three components, and
    // 14.00 is twice that.
    for (const char* part : { "=== Seite 1: Ergebnisse ===", "Unsicherheitskomponenten",
             "Std.-Unsicherheit [%]", "Kombinierte Unsicherheit", "7.00", "Erweiterte Unsicherheit", "14.00",
             "=== Seite 2: Protokoll ===", "11.12.2026 09:30 : Erika Muster" })
        EXPECT_NE(evaluate.out.find(part), std::string::npos) << part << "\n" << evaluate.out;

    // The bytes after evaluation; show only rebuilds pages from stored results, so they must come
    // out of it unchanged.
    std::string evaluated = ReadBytes(file);
    TRun show = Cli({ "--home", dir.Path(), "show", file });
    ASSERT_EQ(show.code, kExitOk);
    EXPECT_EQ(show.out, evaluate.out);
    EXPECT_EQ(ReadBytes(file), evaluated);

    ASSERT_EQ(Cli({ "--home", dir.Path(), "export", file, dir.File("out.csv") }).code, kExitOk);
    std::string csv = ReadBytes(dir.File("out.csv"));
    // rfind with position 0 is a prefix test: the CSV must begin with this line, ended by a
    // carriage return.
    EXPECT_EQ(csv.rfind("Blei;Messunsicherheit\r", 0), 0U) << csv.substr(0, 80);
    // Four Std-U cells per row: the fifth repeat value lands on the following line, whose first
    // cell is empty. The CSV writes a decimal comma where the screen shows a point.
    for (const char* part :
        { "Unsicherheitskomponenten;Std-U [%];Std-U [%];Std-U [%];Std-U [%];Std.-Unsicherheit [%]",
            "Wiederholbarkeit;3;3;3;3;3,00\r\n;3;;;\r\nProbenahme;6;;;;6,00",
            "Erweiterte Unsicherheit;;;;;14,00" })
        EXPECT_NE(csv.find(part), std::string::npos) << part << "\n" << csv;

    // No --home is given here; the refusal comes from the kind of the file, and any exit code
    // other than OK passes.
    TRun plot = Cli({ "plot", file, dir.File("x.svg") });
    EXPECT_NE(plot.code, kExitOk);
    EXPECT_NE(plot.err.find("F\xC3\xBCr Dateien der Art \"Messunsicherheit\" gibt es keine Graphik."),
        std::string::npos)
        << plot.err;
}

// The demo file, computed again from its stored data, gives its stored pages.
TEST(CliUncertainty, DemoFile)
{
    const std::string demo = test::DemoFolder() + "/blei_messunsicherheit.mun";
    // A build without the demo folder skips this test instead of failing it.
    if (!FileExists(demo))
        GTEST_SKIP() << "Demo-Datei fehlt: " << demo;
    TTempDir dir;
    std::string file = dir.File("blei_messunsicherheit.mun");
    // Works on a copy, so that evaluate, which stores results and a backup, leaves the demo file
    // itself untouched.
    test::WriteBytes(file, ReadBytes(demo));
    TRun show = Cli({ "show", file });
    ASSERT_EQ(show.code, kExitOk) << show.err;
    EXPECT_EQ(show.out.rfind("=== Seite 1: Ergebnisse ===", 0), 0U);
    TRun evaluate = Cli({ "evaluate", file });
    ASSERT_EQ(evaluate.code, kExitOk) << evaluate.err;
    // Computing again from the stored data must reproduce exactly the pages that show rebuilt from
    // the stored results.
    EXPECT_EQ(evaluate.out, show.out);
}

}
