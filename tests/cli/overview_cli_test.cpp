/*
 * Tests the `report` command, which scans a folder of program files and writes one HTML overview
 * page. Each test runs the command in-process through Cli and reads the written page back,
 * converting both the console text and the page from UTF-8 to CP1252 so they are checked against
 * the same encoding. StatusOf pulls a chart's status out of its card's data attributes, and
 * CopyDemo builds a small input folder from demo files. The cases cover three things: the statuses
 * and verdicts of the whole demo folder, a damaged file next to readable ones (with and without
 * subfolders), and option errors that must stop the command before any target file exists.
 */
#include "cli/cli.h"
#include "platform/cp1252.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace zam {

using test::ReadBytes;
using test::TTempDir;

namespace {
    // Result of one in-process run: exit code plus both streams, already converted to CP1252.
    struct TRun {
        int code;
        std::string out;
        std::string err;
    };

    // String streams replace the console, so nothing reaches the terminal and every message can be
    // compared as text.
    TRun Cli(const std::vector<std::string>& args)
    {
        std::ostringstream out;
        std::ostringstream err;
        int code = RunCli(args, out, err);
        return { code, Utf8ToCp1252(out.str()), Utf8ToCp1252(err.str()) };
    }

    // Initialised once during static initialisation and shared by every test of the file.
    const std::string kExamples = test::DemoFolder();

    bool Has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    // The status a chart's card carries on the page.
    std::string StatusOf(const std::string& page, const std::string& file)
    {
        // The attributes must appear in exactly this order. A file listed only as a table row
        // (`<tr data-file=...>`) has no such mark.
        std::string mark = "data-file=\"" + file + "\" data-status=\"";
        std::size_t at = page.find(mark);
        if (at == std::string::npos)
            return "fehlt";
        at += mark.size();
        // Takes the text up to the next quote; for `data-status="aks"` this gives "aks".
        return page.substr(at, page.find('"', at) - at);
    }

    void CopyDemo(const std::string& name, const std::string& to)
    {
        // copy_file throws if the target already exists, so each name can be copied only once per
        // folder.
        std::filesystem::copy_file(kExamples + "/" + name, to + "/" + name);
    }
}

// The statuses as `zam-cli judge` judges the demo charts over their last
// period: only the recovery chart has an out-of-control value there (value
// 34, 88.4 below the control limit 90 of its target limits); the mean chart's
// four situations (values 10, 13, 29, 49) lie before its last period
// (56..75), and the two of them among its last 60 values are marked.
TEST(OverviewCli, ThePageOfTheDemoFolderNamesEveryFileWithItsStatus)
{
    TTempDir dir;
    std::string page = dir.File("qk.html");
    // The demo folder itself is the input; only the page is written into the temporary folder.
    TRun r = Cli({ "--home", dir.Path(), "report", kExamples, "--html", page });
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(r.out + r.err, ""); // silent when all is well, as a timer runs it
    std::string html = Utf8ToCp1252(ReadBytes(page));
    // Each chart file with its expected status. Only the recovery chart is "aks", because its last
    // period holds the out-of-control value.
    const std::pair<const char*, const char*> charts[] = { { "blei_mittelwert.mwk", "ok" },
        { "cadmium_wiederfindung.wdk", "aks" }, { "nitrit_blindwert.bwk", "ok" },
        { "zink_spannweite.spk", "ok" }, { "chrom_erw_spannweite.swk", "ok" } };
    for (const auto& [file, status] : charts)
        EXPECT_EQ(StatusOf(html, file), status) << file;
    // The mean chart's card counts all four situations even though the status of its last period
    // is "ok".
    EXPECT_TRUE(Has(html, "Anz. Außer-Kontroll-Situationen: 4; Letzte am  12.04.25  10:06 / lfd.Nr. 49"));
    EXPECT_TRUE(Has(html, "Außer Kontrolle in der Graphik: lfd. Nr. 29, 49"));
    EXPECT_TRUE(Has(html, "<li>Wert 34 (88,4): außerhalb der Kontrollgrenze</li>"));
    // Evaluations that are not charts appear as table rows. They are matched by the opening tag,
    // so the order of attributes matters here as well.
    for (const char* file : { "blei_blindwert.blw", "blei_icpms.klb", "blei_messunsicherheit.mun",
             "blei_mu_qk_daten.qmu", "blei_varianzen.vho", "cadmium_aas.klb", "cadmium_standardaddition.sad",
             "cadmium_wiederfindungsfunktion.wff", "kupfer_icpoes.klb", "kupfer_proben.pak",
             "nitrat_fallend.klb", "nitrat_gleichwertigkeit.glw", "nitrat_methodenvergleich.mvg" })
        EXPECT_TRUE(Has(html, "<tr data-file=\"" + std::string(file) + "\">")) << file;
    // the base data are no evaluation
    EXPECT_FALSE(Has(html, "zambasis.dat"));
    // verdicts as the result pages state them
    EXPECT_TRUE(Has(html,
        "Entscheidung: Kalibrierfunktion 2. Grades; Prüfwert &gt; Vergleichs-Wert : "
        "Kalibrierung 2. Grades ist besser!"));
    EXPECT_TRUE(Has(html, "Erweiterte Messunsicherheit U: 7.92 %"));
    EXPECT_TRUE(Has(html, "Streuungsvergleich: gleichwertig; Test A: gleichwertig"));
    // The closing line that is written when every file could be read.
    EXPECT_TRUE(Has(html, "Alle Dateien waren lesbar."));
}

TEST(OverviewCli, ADamagedChartIsNamedWithItsReasonAndTheRestStillListed)
{
    TTempDir dir;
    // The report's input folder. Its name "daten" reappears as the start of the relative link
    // checked at the end.
    std::string folder = dir.File("daten");
    std::filesystem::create_directories(folder + "/unter");
    CopyDemo("blei_mittelwert.mwk", folder);
    CopyDemo("blei_icpms.klb", folder);
    CopyDemo("zink_spannweite.spk", folder);
    // Moved into a subfolder so that a run without --recursive must leave this chart out.
    std::filesystem::rename(folder + "/zink_spannweite.spk", folder + "/unter/zink_spannweite.spk");
    // Three bytes that form no section file, under a chart extension so the report tries to read
    // them.
    test::WriteBytes(folder + "/kaputt.mwk", std::string("\x01\x02\x03", 3));
    // A .txt file is not a program file; the checks below expect it to be skipped without mention.
    test::WriteBytes(folder + "/notiz.txt", "Text");
    std::string page = dir.File("qk.html");
    TRun r = Cli({ "--home", dir.Path(), "report", folder, "--html", page });
    // One unreadable file turns the exit code into kExitFileMissing, yet the page is still
    // written.
    ASSERT_EQ(r.code, kExitFileMissing) << r.err;
    // The console message gives the full path and puts the reason in parentheses.
    EXPECT_TRUE(Has(r.err,
        "Nicht lesbar: " + folder
            + "/kaputt.mwk (keine Datei des Programms oder beschädigt (keine Abschnitte lesbar))"))
        << r.err;
    std::string html = Utf8ToCp1252(ReadBytes(page));
    // On the page the damaged file appears under its name relative to the folder, together with
    // the reason.
    EXPECT_TRUE(
        Has(html, "<li data-file=\"kaputt.mwk\"><strong>kaputt.mwk</strong>: keine Datei des Programms"));
    EXPECT_EQ(StatusOf(html, "blei_mittelwert.mwk"), "ok");
    EXPECT_TRUE(Has(html, "<tr data-file=\"blei_icpms.klb\">"));
    EXPECT_FALSE(Has(html, "notiz.txt"));
    // Without --recursive the chart in the subfolder gets no card, so StatusOf falls back to
    // "fehlt".
    EXPECT_EQ(StatusOf(html, "unter/zink_spannweite.spk"), "fehlt");
    // with the subfolders
    EXPECT_EQ(Cli({ "--home", dir.Path(), "report", folder, "--html", page, "--recursive" }).code,
        kExitFileMissing);
    // The second run overwrote the same page. Its card key is now the path relative to the input
    // folder.
    html = Utf8ToCp1252(ReadBytes(page));
    EXPECT_EQ(StatusOf(html, "unter/zink_spannweite.spk"), "ok");
    // The link is relative to the page, which lies beside "daten" in the temporary folder; that is
    // why it begins with "daten/".
    EXPECT_TRUE(Has(html, "<a href=\"daten/unter/zink_spannweite.spk\">"));
    EXPECT_TRUE(Has(html, "(mit Unterverzeichnissen)"));
}

TEST(OverviewCli, RefusesWrongCallsBeforeWriting)
{
    TTempDir dir;
    struct TCase {
        std::vector<std::string> options;
        const char* message;
    };
    // Each case appends only these options to a valid report call. Every case must end with
    // kExitUsage and its message on stderr.
    const TCase cases[] = {
        { { "--html", dir.File("seite.mwk") }, "Die Zieldatei von --html muss auf .html oder .htm enden." },
        { { "--recursive" }, "Die Optionen --recursive und --overdue-days gelten nur zusammen mit --html." },
        { { "--html", dir.File("a.html"), "--csv", dir.File("a.csv") },
            "Die Optionen --csv und --html schließen einander aus." },
        { { "--html", dir.File("a.html"), "--overdue-days", "0" },
            "--overdue-days erwartet eine ganze Zahl von Tagen zwischen 1 und 3650." },
        { { "--html", dir.File("a.html"), "--overdue-days", "7x" },
            "--overdue-days erwartet eine ganze Zahl von Tagen zwischen 1 und 3650." },
    };
    for (const TCase& c : cases) {
        // The demo folder is a valid input, so only the appended options can cause the refusal.
        std::vector<std::string> args = { "--home", dir.Path(), "report", kExamples };
        args.insert(args.end(), c.options.begin(), c.options.end());
        TRun r = Cli(args);
        EXPECT_EQ(r.code, kExitUsage) << c.message;
        EXPECT_TRUE(Has(r.err, c.message)) << r.err;
    }
    // The target names used in the cases do not exist afterwards, which shows the options are
    // checked before any writing.
    EXPECT_FALSE(std::filesystem::exists(dir.File("a.html")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("seite.mwk")));
}

}
