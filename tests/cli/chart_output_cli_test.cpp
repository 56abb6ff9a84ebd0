/*
 * Runs the chart commands plot, stats, report and print in-process through the local Cli helper
 * against the charts in the demo folder, each test in a fresh temporary folder that also serves as
 * --home. Cli installs the in-process paint command before every run and returns the exit code
 * with both streams converted by Utf8ToCp1252. The checks look at exit codes, at file headers
 * (PNG, SVG text, PDF), and at marker strings in stdout, stderr or the written files.
 */
#include "base/dates.h"
#include "cli/cli.h"
#include "cli/paint/paint_commands.h"
#include "platform/cp1252.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace zam {

using test::ReadBytes;
using test::TTempDir;

namespace {
    struct TRun {
        int code;
        std::string out;
        std::string err;
    };

    TRun Cli(const std::vector<std::string>& args)
    {
        std::ostringstream out;
        std::ostringstream err;
        // Set on every call, before RunCli, so each run of plot or print finds a paint command no
        // matter which test ran first.
        SetPaintCommand(RunPaintCommand); // plot and print in-process
        int code = RunCli(args, out, err);
        // Both captured streams pass through Utf8ToCp1252 before any test sees them, so the
        // strings searched for below are matched against the converted text.
        return { code, Utf8ToCp1252(out.str()), Utf8ToCp1252(err.str()) };
    }

    const std::string kExamples = test::DemoFolder();
    // One demo chart for each of the five chart file extensions, so the loop below reaches every
    // chart kind.
    const char* const kDemoCharts[] = { "blei_mittelwert.mwk", "cadmium_wiederfindung.wdk",
        "nitrit_blindwert.bwk", "zink_spannweite.spk", "chrom_erw_spannweite.swk" };

    bool Has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
}

// Five charts times five views gives 25 plot runs; SCOPED_TRACE names the chart and view of any
// failure.
TEST(ChartOutputCli, PlotsEveryDemoChartInEveryView)
{
    TTempDir dir;
    for (const char* chart : kDemoCharts) {
        for (const char* view : { "pre", "last", "1", "last-values", "last60" }) {
            SCOPED_TRACE(std::string(chart) + " " + view);
            // Every run writes over the same k.png; the ASSERT on the exit code stops the loop
            // before a stale file from an earlier run could be checked.
            std::string png = dir.File("k.png");
            TRun r = Cli({ "--home", dir.Path(), "plot", kExamples + "/" + chart, png, "--view", view });
            ASSERT_EQ(r.code, kExitOk) << r.err;
            // A PNG file starts with one signature byte followed by the letters PNG, so bytes 1 to
            // 3 are compared.
            EXPECT_EQ(ReadBytes(png).substr(1, 3), "PNG");
        }
    }
    std::string svg = dir.File("k.svg");
    ASSERT_EQ(
        Cli({ "--home", dir.Path(), "plot", kExamples + "/blei_mittelwert.mwk", svg, "--size", "1600x1000" })
            .code,
        kExitOk);
    std::string text = ReadBytes(svg);
    EXPECT_TRUE(Has(text, "Datum Zeit"));
    EXPECT_TRUE(Has(text, "Mittelwert-Karte"));
    // An unknown view name is a usage error even though the chart and target are valid.
    EXPECT_EQ(
        Cli({ "--home", dir.Path(), "plot", kExamples + "/blei_mittelwert.mwk", svg, "--view", "x" }).code,
        kExitUsage);
    EXPECT_EQ(Cli({ "--home", dir.Path(), "plot", dir.File("fehlt.mwk"), svg }).code, kExitFileMissing);
}

TEST(ChartOutputCli, IntervalStatistics)
{
    TTempDir dir;
    std::string chart = kExamples + "/blei_mittelwert.mwk";
    // --last 20 on this chart covers entries 56 to 75, since 75 - 56 + 1 = 20.
    TRun last = Cli({ "--home", dir.Path(), "stats", chart, "--last", "20" });
    ASSERT_EQ(last.code, kExitOk) << last.err;
    for (const char* part : { "INTERVALLSTATISTIK - blei_mittelwert.mwk", "von Nr. 56", "bis Nr. 75", "N",
             "Anz. AKS", "Kontroll- / Warngrenze oben" })
        EXPECT_TRUE(Has(last.out, part)) << part;
    TRun range = Cli({ "--home", dir.Path(), "stats", chart, "--from", "3", "--to", "12" });
    ASSERT_EQ(range.code, kExitOk) << range.err;
    EXPECT_TRUE(Has(range.out, "von Nr. 3"));
    // From 10 to 13 is only four observations, under the minimum of five, so stats fails and names
    // the reason on stderr.
    TRun few = Cli({ "--home", dir.Path(), "stats", chart, "--from", "10", "--to", "13" });
    EXPECT_EQ(few.code, kExitFailed);
    EXPECT_TRUE(Has(few.err, "Weniger als 5 Beobachtungen"));
    // stats needs either --last or --from/--to; without a range it is a usage error, and --last 3
    // fails like the short range above.
    EXPECT_EQ(Cli({ "--home", dir.Path(), "stats", chart }).code, kExitUsage);
    EXPECT_EQ(Cli({ "--home", dir.Path(), "stats", chart, "--last", "3" }).code, kExitFailed);
}

TEST(ChartOutputCli, ReportOfTheDemoFolderAndAsCsv)
{
    TTempDir dir;
    TRun r = Cli({ "--home", dir.Path(), "report", kExamples });
    ASSERT_EQ(r.code, kExitOk) << r.err;
    for (const char* part : { "Report Mittelwert-Karten", "Report Wiederfindungsraten-Karten",
             "Report Blindwert-Karten", "Report Spannweiten-Karten", "Report Erweiterte Spannweiten-Karten",
             "blei_mittelwert.mwk", "(Zielkarte)" })
        EXPECT_TRUE(Has(r.out, part)) << part;
    EXPECT_FALSE(Has(r.out, "Nicht lesbar"));
    std::string csv = dir.File("report.csv");
    ASSERT_EQ(Cli({ "--home", dir.Path(), "report", kExamples, "--csv", csv }).code, kExitOk);
    std::string bytes = ReadBytes(csv);
    // The CSV report starts with its header row, whose first 18 bytes are checked.
    EXPECT_EQ(bytes.substr(0, 18), "Kartenart;Nr.;Date");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 6);

    // a folder of other and broken files still gives the report
    test::WriteBytes(dir.File("kaputt.mwk"), std::string("\x01\x02\x03", 3));
    test::WriteBytes(dir.File("notiz.txt"), "Text");
    // The temporary folder now holds the report.csv from above, a .mwk file of three random bytes
    // and a text file; the unreadable chart is reported, the text file is not counted.
    TRun junk = Cli({ "--home", dir.Path(), "report", dir.Path() });
    // the report names what it left out, and says so in its exit code
    ASSERT_EQ(junk.code, kExitFileMissing) << junk.err;
    EXPECT_TRUE(Has(junk.err, "Nicht lesbar und übergangen: " + dir.File("kaputt.mwk"))) << junk.err;
    EXPECT_TRUE(Has(junk.out, "Keine Kontrollkarten im vorgegebenen Verzeichnis vorhanden"));
    EXPECT_TRUE(Has(junk.out, "Nicht lesbar und übergangen: 1 Datei"));
    // A report folder that does not exist gives the same exit code as one with an unreadable file.
    EXPECT_EQ(Cli({ "--home", dir.Path(), "report", dir.File("fehlt") }).code, kExitFileMissing);
}

}

namespace zam {

TEST(ChartOutputCli, PrintsTheChartPagesAndItsPlot)
{
    TTempDir dir;
    std::string chart = kExamples + "/blei_mittelwert.mwk";
    std::string pages = dir.File("seiten.pdf");
    std::string withPlot = dir.File("graphik.pdf");
    TRun plain = Cli({ "--home", dir.Path(), "print", chart, pages });
    ASSERT_EQ(plain.code, kExitOk) << plain.err;
    // --graphic adds the chart plot to the printed pages, so its PDF must be larger than the one
    // without.
    TRun graphic = Cli({ "--home", dir.Path(), "print", chart, withPlot, "--graphic" });
    ASSERT_EQ(graphic.code, kExitOk) << graphic.err;
    EXPECT_EQ(ReadBytes(withPlot).substr(0, 5), "%PDF-");
    EXPECT_GT(ReadBytes(withPlot).size(), ReadBytes(pages).size());
    // The PDF checks above run even when pdftotext is missing; only the sheet count is skipped.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) fehlt: Seitenzahl nicht geprüft";
    // pdftotext ends every page with a form feed, so the count of form feeds is the number of
    // pages.
    auto sheets = [&](const std::string& pdf) {
        std::string txt = pdf + ".txt";
        std::string cmd = "pdftotext -layout " + pdf + " " + txt + " 2>/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::string text = ReadBytes(txt);
        return std::count(text.begin(), text.end(), '\f');
    };
    // the plot is one sheet more after the pages
    EXPECT_EQ(sheets(withPlot), sheets(pages) + 1);
}

}
