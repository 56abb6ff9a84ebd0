/*
 * End-to-end tests of evaluate, show, export and plot, first for two procedure files built from
 * hand-written data and then for three demo files of procedures based on a calibration.
 * WriteDataFile lays out the input as a section file with [HEAD], [DATA] and [PROTOCOL] sections.
 * Each case then runs evaluate, checks the backup and the pages, runs show and requires identical
 * output with the file unchanged, exports CSV, and draws every view plus PNG and PDF. The order
 * matters: show, export and plot work from the results that evaluate stored in the file.
 */
#include "base/file_names.h"
#include "base/section_file.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zam {

using test::Cli;
using test::TRun;

using test::ReadBytes;
using test::TTempDir;

namespace {
    // A file as the entry dialog writes it: [HEAD] lines, pairs of cells.
    void WriteDataFile(const std::string& file, const std::vector<std::string>& head,
        const std::vector<std::string>& col1, const std::vector<std::string>& col2)
    {
        TSectionFile s;
        // head needs at least two lines; the second one becomes the file's title.
        s.SetTitle(head[1]);
        int h = s.AddSection("[HEAD]").index;
        for (const auto& l : head)
            s.AddLine(h, l);
        int data = s.AddSection("[DATA]").index;
        // Row i+1 gets col1[i] in cell 1 and col2[i] in cell 2, so col2 must be at least as long
        // as col1.
        for (std::size_t i = 0; i < col1.size(); ++i) {
            s.AddCell(data, static_cast<int>(i) + 1, col1[i], 1);
            s.AddCell(data, static_cast<int>(i) + 1, col2[i], 2);
        }
        // A fixed protocol entry, so the file carries the same three sections as one written by
        // the dialog.
        s.AddLine(s.AddSection("[PROTOCOL]").index, "11.12.2026 09:30 : Erika Muster");
        // An ASSERT inside a void helper only returns from the helper. The calling test goes on
        // and fails later at the file checks.
        ASSERT_TRUE(s.SaveFile(file, kOpenShared));
    }

    std::size_t Count(const std::string& text, const std::string& part)
    {
        std::size_t n = 0;
        // Each search restarts one character after the last hit, so overlapping matches count;
        // "aa" in "aaaa" gives 3.
        for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1))
            ++n;
        return n;
    }

    struct TProcedureCase {
        // Name of the data file inside the temporary folder.
        const char* file;
        // Name under which evaluate keeps the unevaluated file.
        const char* backup;
        std::vector<std::string> head, col1, col2;
        // Texts that must appear in the evaluate output.
        std::vector<const char*> pageParts;
        // Expected start of the exported CSV.
        const char* exportStart;
        // A fragment somewhere in the CSV, written with a decimal comma.
        const char* exportPart;
        // Number of plot views; the view one past this must be refused.
        int views;
        std::size_t markers; // on the first view
    };
}

// evaluate computes and stores (backup first), show rebuilds the same pages
// from the stored results, export writes the blocks, plot draws every view.
TEST(CliProcedures, EvaluateShowExportPlotEndToEnd)
{
    // A variance comparison from ten pairs and a standard addition from six rows. Their marker
    // counts (10 and 6) equal the number of data rows.
    const TProcedureCase cases[] = {
        { "blei.vho", "blei._vh",
            { "03", "Varianzen Blei", "DIN 38402", "Blei [µg/l]", "Blei [µg/l]", "1", "50", "99" },
            { "10.2", "9.8", "10.1", "10.4", "9.9", "10.0", "10.3", "9.7", "10.1", "10.0" },
            { "50.5", "49.2", "50.9", "49.8", "51.2", "48.9", "50.3", "49.5", "50.8", "49.9" },
            { "=== Seite 1: Daten / Test ===", "Vergleichswert F(9,9,99%)", "Varianzen unterscheiden sich",
                "=== Seite 2: Protokoll ===" },
            "Varianzen Blei;Varianzen-Vergleich\r", "Mittelwert  yi(xmin) :;10,05;[\xB5g/l]", 1, 10 },
        { "cd.sad", "cd._sa",
            { "03", "Standardaddition Cd", "DIN 38406", "Blei [µg/l]", "Extinktion [AU]", "99", "95" },
            { "0", "1", "2", "3", "4", "5" }, { "0.212", "0.318", "0.431", "0.529", "0.648", "0.752" },
            { "=== Seite 1: Ergebnis ===", "1.95 +/- 0.13 [\xC2\xB5g/l]", "Lineare Beziehung",
                "=== Seite 2: Daten, Residuen ===", "=== Seite 3: Protokoll ===" },
            "Standardaddition Cd;Verfahren der Standardaddition\r", "xA;1,95;+/-;0,13", 3, 6 },
    };
    for (const auto& c : cases) {
        TTempDir dir;
        std::string file = dir.File(c.file);
        WriteDataFile(file, c.head, c.col1, c.col2);
        // The bytes as written, to be compared with the backup once evaluate has run.
        std::string before = ReadBytes(file);

        TRun evaluate = Cli({ "--home", dir.Path(), "evaluate", file });
        ASSERT_EQ(evaluate.code, kExitOk) << c.file << evaluate.err;
        // evaluate writes the backup before storing its results, so the backup must hold exactly
        // the original bytes.
        EXPECT_EQ(ReadBytes(dir.File(c.backup)), before) << c.file;
        for (const char* part : c.pageParts)
            EXPECT_NE(evaluate.out.find(part), std::string::npos) << c.file << ": " << part;

        // Kept to prove that show only reads the file and never rewrites it.
        std::string evaluated = ReadBytes(file);
        TRun show = Cli({ "--home", dir.Path(), "show", file });
        ASSERT_EQ(show.code, kExitOk) << c.file;
        // show rebuilds its pages from the stored results, so its output must match evaluate's
        // output byte for byte.
        EXPECT_EQ(show.out, evaluate.out) << c.file;
        EXPECT_EQ(ReadBytes(file), evaluated) << c.file;

        ASSERT_EQ(Cli({ "--home", dir.Path(), "export", file, dir.File("out.csv") }).code, kExitOk) << c.file;
        std::string csv = ReadBytes(dir.File("out.csv"));
        // rfind with position 0 only checks the start, so this is a prefix test.
        EXPECT_EQ(csv.rfind(c.exportStart, 0), 0U) << c.file << csv.substr(0, 80);
        EXPECT_NE(csv.find(c.exportPart), std::string::npos) << c.file << "\n" << csv;

        for (int view = 1; view <= c.views; ++view) {
            std::string svg = dir.File("plot" + std::to_string(view) + ".svg");
            TRun plot = Cli({ "plot", file, svg, "--view", std::to_string(view) });
            ASSERT_EQ(plot.code, kExitOk) << c.file << " view " << view << plot.err;
            if (view == 1) {
                // Only the first view is checked for drawn markers, as at least one ellipse per
                // data row.
                EXPECT_GE(Count(ReadBytes(svg), "<ellipse"), c.markers) << c.file;
            }
        }
        // A view one past the last is a usage error, not a failed drawing.
        EXPECT_EQ(
            Cli({ "plot", file, dir.File("x.svg"), "--view", std::to_string(c.views + 1) }).code, kExitUsage);
        // Without --view the format follows the file extension. The PNG signature starts with a
        // non-text byte, so bytes 1 to 3 are compared.
        ASSERT_EQ(Cli({ "plot", file, dir.File("p.png") }).code, kExitOk);
        EXPECT_EQ(ReadBytes(dir.File("p.png")).substr(1, 3), "PNG");
        ASSERT_EQ(Cli({ "plot", file, dir.File("p.pdf") }).code, kExitOk);
        EXPECT_EQ(ReadBytes(dir.File("p.pdf")).substr(0, 5), "%PDF-");
    }
}

}

namespace zam {

// The demo files of the procedures built on a calibration, through every
// command: computed again, shown, exported and drawn.
TEST(CliDerivedProcedures, DemoFilesEndToEnd)
{
    // These files already carry stored results, so show works before any evaluate.
    const std::string examples = test::DemoFolder();
    struct TCase {
        const char* file;
        const char* firstPage;
    };
    const TCase cases[] = {
        { "cadmium_wiederfindungsfunktion.wff", "=== Seite 1: Funktionen ===" },
        { "blei_blindwert.blw", "=== Seite 1: " },
        { "kupfer_proben.pak", "=== Seite 1: " },
    };
    for (const auto& c : cases) {
        TTempDir dir;
        std::string file = dir.File(c.file);
        // Copied into the temporary folder so that evaluate's backup and rewrite leave the demo
        // folder untouched.
        test::WriteBytes(file, ReadBytes(examples + "/" + c.file));
        TRun show = Cli({ "show", file });
        ASSERT_EQ(show.code, kExitOk) << c.file << show.err;
        EXPECT_EQ(show.out.rfind(c.firstPage, 0), 0U) << c.file;
        TRun evaluate = Cli({ "evaluate", file });
        ASSERT_EQ(evaluate.code, kExitOk) << c.file << evaluate.err;
        // Computing again must give exactly the pages that were stored in the demo file.
        EXPECT_EQ(evaluate.out, show.out) << c.file; // the stored results are what a computation gives
        // Checks the backup under the name BackupFileName derives, rather than a fixed name as in
        // the test above.
        EXPECT_TRUE(FileExists(BackupFileName(file))) << c.file;
        EXPECT_EQ(Cli({ "export", file, dir.File("out.csv") }).code, kExitOk) << c.file;
        EXPECT_FALSE(ReadBytes(dir.File("out.csv")).empty()) << c.file;
        EXPECT_EQ(Cli({ "plot", file, dir.File("out.svg") }).code, kExitOk) << c.file;
        EXPECT_EQ(ReadBytes(dir.File("out.svg")).rfind("<?xml", 0), 0U) << c.file;
    }
}

}
