/*
 * Tests the zam-cli commands end to end, mostly in-process through test::Cli, and a few by
 * starting ZAM_CLI_EXE through std::system, strace or ldd to see what the separate program does.
 * Each test works in its own TTempDir; EvaluatedCalibration writes the lead calibration there and
 * evaluates it, which the plot, print, option and failure tests build on. Base data come from a
 * zambasis.dat in the folder given by --home or, without it, from the user's data folder, and
 * TBaseDataGuard and TEnvGuard restore the shared state those tests change. Checks cover round
 * trips of pack and dump, exit codes and messages, written file contents, and the order of file
 * system calls.
 */
#include "base/file_names.h"
#include "base/section_file.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <vector>

namespace zam {

using test::Cli;
using test::TRun;

using test::ReadBytes;
using test::TTempDir;
using test::WriteBytes;

namespace {
    // Plain text calibration used as input to pack in several tests.
    const std::string kFixture = std::string(ZAM_TEST_DATA) + "/calibration_plain.txt";

    // The lead calibration in the directory, evaluated by zam-cli.
    std::string EvaluatedCalibration(const TTempDir& dir)
    {
        // Lets the test continue even when evaluate fails (EXPECT, not ASSERT), so later checks
        // report the consequences.
        std::string file = dir.File("blei.klb");
        test::WriteCalibration(file, test::LeadCalibration());
        EXPECT_EQ(Cli({ "evaluate", file }).code, kExitOk);
        return file;
    }
}

TEST(Cli, PackThenDumpGivesThePlainTextBack)
{
    TTempDir dir;
    std::string file = dir.File("blei.klb");
    // pack turns the plain text into the stored file format; dump must give back exactly the bytes
    // of the fixture.
    TRun pack = Cli({ "pack", kFixture, file });
    ASSERT_EQ(pack.code, kExitOk) << pack.err;
    TRun dump = Cli({ "dump", file });
    ASSERT_EQ(dump.code, kExitOk) << dump.err;
    EXPECT_EQ(dump.out, ReadBytes(kFixture));
    // the stored file is scrambled, with the umlaut as one Windows-1252 byte
    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(file, kOpenShared));
    EXPECT_EQ(s.GetLine(1, 4), "Intensität [cps]");
}

TEST(Cli, PackOfDumpReproducesTheFileByteForByte)
{
    TTempDir dir;
    TSectionFile s;
    // The title and lines hold the edge cases a text round trip can lose: a euro sign, a leading
    // bracket that is not a section header, an empty line and spaces at both ends.
    s.SetTitle("Titel mit € und [Klammer");
    int head = s.AddSection("[HEAD]").index;
    s.AddLine(head, "03");
    s.AddLine(head, "[nicht Kopf]");
    s.AddLine(head, "");
    s.AddLine(head, "   eingerückt  ");
    int data = s.AddSection("[DATA]").index;
    for (int i = 1; i <= 60; ++i)
        s.AddCell(data, i, std::to_string(i * 0.25), 1);
    s.AddLine(s.AddSection("[RESNUM]").index, "IBAAAAAAAAAA");
    std::string original = dir.File("orig.klb");
    ASSERT_TRUE(s.SaveFile(original, kOpenShared));

    TRun dump = Cli({ "dump", original });
    ASSERT_EQ(dump.code, kExitOk);
    std::string plain = dir.File("plain.txt");
    WriteBytes(plain, dump.out);
    std::string copy = dir.File("copy.klb");
    ASSERT_EQ(Cli({ "pack", plain, copy }).code, kExitOk);
    // dump followed by pack must reproduce the stored file byte for byte, not only the same
    // sections.
    EXPECT_EQ(ReadBytes(copy), ReadBytes(original));
}

TEST(Cli, KindAndExitCodes)
{
    TTempDir dir;
    std::string file = dir.File("probe._kl");
    // The same fixture packed under two names gives two kinds, so kind follows the file name
    // ending here, not the content.
    ASSERT_EQ(Cli({ "pack", kFixture, file }).code, kExitOk);
    TRun kind = Cli({ "kind", file });
    EXPECT_EQ(kind.code, kExitOk);
    EXPECT_EQ(kind.out, "1 Kalibrierung\n");
    std::string other = dir.File("x.mwk");
    ASSERT_EQ(Cli({ "pack", kFixture, other }).code, kExitOk);
    EXPECT_EQ(Cli({ "kind", other }).out, "7 Mittelw.-Karte\n");

    // Usage errors: no arguments, unknown command, missing file argument, and unknown option
    // before the command.
    EXPECT_EQ(Cli({}).code, kExitUsage);
    EXPECT_EQ(Cli({ "frobnicate" }).code, kExitUsage);
    EXPECT_EQ(Cli({ "dump" }).code, kExitUsage);
    EXPECT_EQ(Cli({ "--bogus", "dump", file }).code, kExitUsage);
    TRun missing = Cli({ "dump", dir.File("none.klb") });
    EXPECT_EQ(missing.code, kExitFileMissing);
    // The missing file's name must appear in the message.
    EXPECT_NE(missing.err.find("none.klb"), std::string::npos);

    // pack makes no file of one section (no data file); written directly it is refused
    std::string single = dir.File("single.klb");
    WriteBytes(dir.File("single.txt"), "Titel\n[HEAD]\n03\n");
    // pack refuses plain text with a single section and leaves no file behind.
    EXPECT_EQ(Cli({ "pack", dir.File("single.txt"), single }).code, kExitFailed);
    EXPECT_FALSE(FileExists(single));
    TSectionFile one;
    one.SetTitle("Titel");
    one.AddLine(one.AddSection("[HEAD]").index, "03");
    // The same one-section file written directly through TSectionFile is what dump and kind refuse
    // below as not a ZAM file.
    ASSERT_TRUE(one.SaveFile(single, kOpenShared));
    TRun foreign = Cli({ "dump", single });
    EXPECT_EQ(foreign.code, kExitNotDataFile);
    EXPECT_EQ(foreign.err, "Fehler: Datei " + single + " ist keine ZAM-Datei!\n");
    // kind on a plain text file also gives kExitNotDataFile.
    TRun unknown = Cli({ "kind", dir.File("single.txt") });
    EXPECT_EQ(unknown.code, kExitNotDataFile);
    EXPECT_EQ(Cli({ "--home", dir.Path(), "kind", file }).code, kExitOk);
}

TEST(Cli, HelpListsTheCommandsInUtf8)
{
    TRun help = Cli({ "--help" });
    EXPECT_EQ(help.code, kExitOk);
    for (const char* word : { "dump", "pack", "kind",
             "\xC3\x9C"
             "bersicht" })
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

TEST(Cli, ProgramRunsAsAProcess)
{
    TTempDir dir;
    std::string file = dir.File("p.klb");
    // Both commands run in one shell line joined by &&, so kind runs only when pack succeeded.
    std::string cmd = std::string(ZAM_CLI_EXE) + " pack " + kFixture + " " + file + " && " + ZAM_CLI_EXE
        + " kind " + file + " > " + dir.File("out.txt");
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), "1 Kalibrierung\n");
    std::string bad = std::string(ZAM_CLI_EXE) + " dump " + dir.File("none.klb") + " 2>/dev/null";
    int status = std::system(bad.c_str());
    // std::system returns a wait status, so WEXITSTATUS extracts the program's own exit code.
    EXPECT_EQ(WEXITSTATUS(status), kExitFileMissing);
}

}

namespace zam {

using test::ReadBytes;
using test::TTempDir;

TEST(CliCalibration, EvaluateShowExportEndToEnd)
{
    TTempDir dir;
    std::string file = dir.File("blei.klb");
    test::WriteCalibration(file, test::LeadCalibration());
    std::string before = ReadBytes(file);

    // evaluate saves a backup copy named ._kl next to the file before writing results into it.
    TRun evaluate = Cli({ "--home", dir.Path(), "evaluate", file });
    ASSERT_EQ(evaluate.code, kExitOk) << evaluate.err;
    EXPECT_EQ(ReadBytes(dir.File("blei._kl")), before); // the backup copy of the data as they were
    EXPECT_NE(evaluate.out.find("=== Seite 1: Kalibrierfunktionen/Anpassungstest ==="), std::string::npos);
    EXPECT_NE(evaluate.out.find("Steigung (b): 0.11834 [cps]/[\xC2\xB5g/l]"), std::string::npos);
    EXPECT_NE(evaluate.out.find("=== Seite 3: Protokoll ==="), std::string::npos);
    EXPECT_FALSE(FileExists(dir.File("zambasis.dat"))); // zam-cli creates no base data

    std::string evaluated = ReadBytes(file);
    TRun show = Cli({ "--home", dir.Path(), "show", file });
    ASSERT_EQ(show.code, kExitOk);
    // show prints the same result pages as evaluate but only reads the file.
    EXPECT_EQ(show.out, evaluate.out);
    EXPECT_EQ(ReadBytes(file), evaluated); // nothing written

    TRun csv = Cli({ "--home", dir.Path(), "export", file, dir.File("out.csv") });
    ASSERT_EQ(csv.code, kExitOk) << csv.err;
    std::string exported = ReadBytes(dir.File("out.csv"));
    // The first CSV row ends in a carriage return, so lines end in CR LF; the decimal comma and
    // semicolon separator are the defaults.
    EXPECT_EQ(exported.substr(0, 31), "Kalibrierung Blei;Kalibrierung\r");
    EXPECT_NE(exported.find("Achsenabschnitt (a);0,00482;[cps]"), std::string::npos);

    // the separator of the start directory's presets
    TSectionFile base;
    base.SetTitle("ZAM-Basisdaten");
    int pw = base.AddSection("[PWERTE]").index;
    // Eighteen preset lines, all empty except index 15, which holds the comma; after this export
    // writes a decimal point and a comma separator.
    for (int k = 0; k < 18; ++k)
        base.AddLine(pw, k == 15 ? "," : "");
    ASSERT_TRUE(base.SaveFile(dir.File("zambasis.dat"), kOpenShared));
    ASSERT_EQ(Cli({ "--home", dir.Path(), "export", file, dir.File("comma.csv") }).code, kExitOk);
    EXPECT_NE(ReadBytes(dir.File("comma.csv")).find("Achsenabschnitt (a),0.00482,[cps]"), std::string::npos);

    // The target's ending chooses the format: .dif is written, .txt is a usage error.
    ASSERT_EQ(Cli({ "export", file, dir.File("out.dif") }).code, kExitOk);
    EXPECT_EQ(ReadBytes(dir.File("out.dif")).substr(0, 5), "TABLE");
    EXPECT_EQ(Cli({ "export", file, dir.File("out.txt") }).code, kExitUsage);
    EXPECT_EQ(Cli({ "show", dir.File("none.klb") }).code, kExitFileMissing);
    TRun unevaluated = Cli({ "show", dir.File("blei._kl") });
    EXPECT_EQ(unevaluated.code, kExitOk); // stored results of a never computed file: empty values, no crash
}

}

namespace zam {

TEST(CliPlot, CalibrationAsSvg)
{
    TTempDir dir;
    std::string file = EvaluatedCalibration(dir);
    std::string svg = dir.File("blei.svg");
    // View 2 at 800 by 600 pixels; the size must show up as the SVG's width and height.
    TRun plot = Cli({ "plot", file, svg, "--view", "2", "--size", "800x600" });
    ASSERT_EQ(plot.code, kExitOk) << plot.err;
    std::string text = ReadBytes(svg);
    // rfind at position 0 is a starts-with check.
    EXPECT_EQ(text.rfind("<?xml", 0), 0U);
    EXPECT_NE(text.find("width=\"800\" height=\"600\""), std::string::npos);
    EXPECT_NE(text.find("Kalibrierung Blei"), std::string::npos);
    EXPECT_NE(text.find("Intensit\xC3\xA4t [cps]"), std::string::npos); // UTF-8 in the document
    std::size_t markers = 0;
    // Each data point is drawn as an ellipse; this calibration draws ten of them.
    for (std::size_t p = text.find("<ellipse"); p != std::string::npos; p = text.find("<ellipse", p + 1))
        ++markers;
    EXPECT_EQ(markers, 10U);
    ASSERT_EQ(Cli({ "plot", file, dir.File("blei.png"), "--size", "640x480" }).code, kExitOk);
    EXPECT_EQ(ReadBytes(dir.File("blei.png")).substr(1, 3), "PNG");
    ASSERT_EQ(Cli({ "plot", file, dir.File("blei.pdf"), "--view", "6" }).code, kExitOk);
    EXPECT_EQ(ReadBytes(dir.File("blei.pdf")).substr(0, 5), "%PDF-");
    // A .gif target and view 13 are both usage errors.
    EXPECT_EQ(Cli({ "plot", file, dir.File("x.gif") }).code, kExitUsage);
    EXPECT_EQ(Cli({ "plot", file, svg, "--view", "13" }).code, kExitUsage);
    EXPECT_EQ(Cli({ "plot", dir.File("none.klb"), svg }).code, kExitFileMissing);
}

}

namespace zam {

TEST(CliPrint, PdfOfTheResultPagesAndTheGraphic)
{
    TTempDir dir;
    std::string file = EvaluatedCalibration(dir);
    std::string pdf = dir.File("blei.pdf");
    TRun print = Cli({ "print", file, pdf, "--graphic" });
    ASSERT_EQ(print.code, kExitOk) << print.err;
    EXPECT_EQ(ReadBytes(pdf).substr(0, 5), "%PDF-");
    // the pages as poppler reads them, when it is installed
    std::string txt = dir.File("blei.txt");
    // A target that is not .pdf is rejected before the pdftotext check, so this runs even where
    // the later part is skipped.
    EXPECT_EQ(Cli({ "print", file, dir.File("x.txt") }).code, kExitUsage);
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) fehlt: Seiteninhalt nicht geprüft";
    std::string cmd = "pdftotext -layout " + pdf + " " + txt + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string text = ReadBytes(txt);
    EXPECT_NE(text.find("LINEARE KALIBRIERUNG"), std::string::npos);
    EXPECT_NE(text.find("Daten, Residuen"), std::string::npos);
    EXPECT_NE(text.find("Kalibrierung Blei"), std::string::npos);
    // pdftotext ends each page with a form feed: two result pages plus the graphic gives three.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3); // two page sheets and the graphic
}

}

namespace zam {

TEST(CliProgram, LinksNoQtAndPaintsThroughItsHelper)
{
    if (std::system("command -v ldd >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ldd fehlt";
    test::TTempDir dir;
    std::string out = dir.File("ldd.txt");
    // zam-cli must link the C library but no Qt library at all.
    ASSERT_EQ(std::system(("ldd " + std::string(ZAM_CLI_EXE) + " > " + out).c_str()), 0);
    std::string libs = test::ReadBytes(out);
    EXPECT_NE(libs.find("libc.so"), std::string::npos) << libs;
    EXPECT_EQ(libs.find("libQt"), std::string::npos) << libs;
    // the painting program links QtGui, never the widgets
    std::string helper = std::filesystem::path(ZAM_CLI_EXE).parent_path() / "zam-cli-paint";
    ASSERT_EQ(std::system(("ldd " + helper + " > " + out).c_str()), 0);
    libs = test::ReadBytes(out);
    EXPECT_NE(libs.find("libQt6Gui"), std::string::npos);
    EXPECT_EQ(libs.find("libQt6Widgets"), std::string::npos);
    EXPECT_EQ(libs.find("libQt6PrintSupport"), std::string::npos);
}

// evaluate saves the backup copy and the file, each written and synced
// under a temporary name and renamed into place, and syncs their folder
// once, after both renames: then both are on the disk when it returns.
TEST(CliProgram, EvaluateSyncsTheFolderOnceAfterBackupAndFile)
{
    if (std::system("strace -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace fehlt";
    TTempDir dir;
    std::string file = EvaluatedCalibration(dir);
    std::string trace = dir.File("trace.txt");
    // strace -f follows child processes and -qq drops its notes, leaving only the listed calls in
    // the trace file.
    std::string cmd = "strace -f -qq -e trace=rename,renameat,renameat2,openat,close,fsync,fdatasync -o "
        + trace + " " + std::string(ZAM_CLI_EXE) + " evaluate " + file + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0)
        GTEST_SKIP() << "strace kann zam-cli nicht verfolgen";
    std::string folder = std::filesystem::path(file).parent_path().string();
    std::istringstream lines(ReadBytes(trace));
    std::string line;
    std::vector<std::string> events; // "backup", "file", "folder sync"
    std::string folderFd;
    while (std::getline(lines, line)) {
        // With -f each line starts with a process id; skipping digits and spaces leaves the call
        // name at the start.
        std::string call = line.substr(line.find_first_not_of("0123456789 "));
        // Matching the name with its closing quote counts only renames whose last argument is the
        // final name, not other paths that merely contain it.
        if (call.rfind("rename", 0) == 0 && call.find("blei._kl\"") != std::string::npos)
            events.push_back("backup");
        else if (call.rfind("rename", 0) == 0 && call.find("blei.klb\"") != std::string::npos)
            events.push_back("file");
        else if (call.rfind("openat", 0) == 0 && call.find("\"" + folder + "\"") != std::string::npos
            && call.find("O_DIRECTORY") != std::string::npos)
            folderFd = call.substr(call.rfind("= ") + 2);
        else if (!folderFd.empty() && call.rfind("fsync(" + folderFd + ")", 0) == 0 && call.ends_with("= 0"))
            events.push_back("folder sync");
        else if (!folderFd.empty() && call.rfind("close(" + folderFd + ")", 0) == 0)
            folderFd.clear();
    }
    // The expected order: backup renamed, file renamed, then a single folder sync.
    EXPECT_EQ(events, (std::vector<std::string> { "backup", "file", "folder sync" })) << ReadBytes(trace);
}

// The process zam-cli hands plot to the painting program with its arguments
// and streams: the same picture as in-process, and a clear message when
// the painting program is not there.
TEST(CliProgram, PlotRunsInThePaintingProgram)
{
    TTempDir dir;
    std::string file = EvaluatedCalibration(dir);
    std::string inProcess = dir.File("a.svg");
    ASSERT_EQ(Cli({ "--home", dir.Path(), "plot", file, inProcess, "--view", "2" }).code, kExitOk);
    std::string viaHelper = dir.File("b.svg");
    std::string cmd = std::string(ZAM_CLI_EXE) + " --home " + dir.Path() + " plot " + file + " " + viaHelper
        + " --view 2";
    // The separate zam-cli hands plot to its helper; the picture must match the in-process one
    // byte for byte.
    EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), kExitOk);
    EXPECT_EQ(ReadBytes(viaHelper), ReadBytes(inProcess));

    std::string alone = dir.File("zam-cli");
    // A copy of zam-cli alone in the temporary folder has no helper beside it.
    std::filesystem::copy_file(ZAM_CLI_EXE, alone);
    std::string missing = alone + " plot " + file + " " + dir.File("c.svg") + " 2>" + dir.File("err.txt");
    EXPECT_EQ(WEXITSTATUS(std::system(missing.c_str())), kExitFailed);
    EXPECT_EQ(ReadBytes(dir.File("err.txt")),
        "Das Zeichenprogramm zam-cli-paint fehlt; plot und print sind nicht m\xC3\xB6glich.\n"); // UTF-8
    // When the helper is missing, no output file is created.
    EXPECT_FALSE(std::filesystem::exists(dir.File("c.svg")));
}

}

namespace zam {

TEST(CliOptions, AcceptedBeforeOrAfterTheCommand)
{
    TTempDir dir;
    std::string file = EvaluatedCalibration(dir);
    TRun after = Cli({ "show", file, "--home", dir.Path() });
    TRun before = Cli({ "--home", dir.Path(), "show", file });
    ASSERT_EQ(after.code, kExitOk) << after.err;
    EXPECT_EQ(after.out, before.out);
    // Options may stand before the command and between its arguments.
    EXPECT_EQ(Cli({ "--view", "2", "plot", "--size", "640x480", file, dir.File("a.svg") }).code, kExitOk);
    // --view as the last argument has no value and is a usage error.
    EXPECT_EQ(Cli({ "plot", file, dir.File("b.svg"), "--view" }).code, kExitUsage); // no value
    EXPECT_EQ(Cli({ "export", file, dir.File("c.csv"), "--graphic" }).code, kExitUsage); // not for export
    // --graphic before the file arguments is accepted for print.
    EXPECT_EQ(Cli({ "print", "--graphic", file, dir.File("d.pdf") }).code, kExitOk);
}

TEST(CliFailures, EveryFailureSaysSoAndExitsNonZero)
{
    TTempDir dir;
    std::string file = EvaluatedCalibration(dir);
    struct TCase {
        std::vector<std::string> args;
        int code;
        std::string message; // part of stderr
    };
    std::string folder = dir.File("schon_ein_ordner.pdf");
    // mkdir -p makes a folder with a .pdf name and one with a .klb name, so both targets and
    // inputs can be folders.
    ASSERT_TRUE(std::system(("mkdir -p " + folder + " " + dir.File("ordner.klb")).c_str()) == 0);
    const TCase cases[] = {
        { { "print", file, dir.File("fehlt/x.pdf") }, kExitFailed, "x.pdf" },
        { { "print", file, folder }, kExitFailed, "Verzeichnis" },
        { { "plot", file, dir.File("fehlt/x.png") }, kExitFailed, "x.png" },
        { { "plot", file, dir.File("fehlt/x.svg") }, kExitFailed, "x.svg" },
        { { "show", dir.File("ordner.klb") }, kExitFileMissing, "ist ein Verzeichnis" },
        { { "kind", dir.File("ordner.klb") }, kExitFileMissing, "ist ein Verzeichnis" },
        { { "show", file, "--home", dir.File("nirgends") }, kExitFileMissing,
            "Startverzeichnis nicht gefunden" },
    };
    for (const auto& c : cases) {
        TRun r = Cli(c.args);
        // On failure the command and last argument identify which case broke.
        EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.args.back();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(CliFailures, EvaluateWithoutBackupChangesNothing)
{
    TTempDir dir;
    std::string file = EvaluatedCalibration(dir);
    std::string before = ReadBytes(file);
    // a folder where the backup copy would go
    ASSERT_TRUE(
        std::system(("rm -f " + dir.File("blei._kl") + " && mkdir " + dir.File("blei._kl")).c_str()) == 0);
    TRun r = Cli({ "evaluate", file });
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_NE(r.err.find("Sicherungskopie"), std::string::npos) << r.err;
    // The backup is written first, so when it fails the calibration file keeps its bytes.
    EXPECT_EQ(ReadBytes(file), before);
}

TEST(CliPack, MoreSectionsThanAFileHoldsWritesNothing)
{
    TTempDir dir;
    std::string plain = dir.File("many.txt");
    std::string text = "Titel\n";
    // 26 sections plus 5 more is 31, one over the limit of 30; the title line is not a section.
    for (char a = 'A'; a <= 'Z'; ++a)
        text += std::string("[ABSCHN") + a + "]\nZeile\n";
    for (char a = 'A'; a <= 'E'; ++a)
        text += std::string("[WEITER") + a + "]\nZeile\n";
    WriteBytes(plain, text);
    TRun r = Cli({ "pack", plain, dir.File("many.klb") });
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_NE(r.err.find("mehr als 30 Abschnitte"), std::string::npos) << r.err;
    EXPECT_FALSE(FileExists(dir.File("many.klb")));
}

}

namespace zam {

TEST(CliExport, ChartValuesInColumnsAtTheCellsOfTheControlLine)
{
    TTempDir dir;
    std::string chart = dir.File("blei_mittelwert.mwk");
    // The demo chart is copied into the temporary folder, so export reads and writes only there.
    WriteBytes(chart, ReadBytes(test::DemoFolder() + "/blei_mittelwert.mwk"));
    ASSERT_EQ(Cli({ "export", chart, dir.File("karte.csv") }).code, kExitOk);
    std::string csv = ReadBytes(dir.File("karte.csv"));
    EXPECT_EQ(csv.rfind("Blei Kontrollprobe 25 ", 0), 0U);
    EXPECT_NE(
        csv.find("\nMethode;DIN EN ISO 17294-2 (ICP-MS)"), std::string::npos); // legend in a cell of its own
    // running number, period, value, mark, date, time, name (the default cells: A9 and columns B to H)
    EXPECT_NE(csv.find("\n61;4;25,87;;06.05.25;09:30;Erika Muster;"), std::string::npos);
    EXPECT_EQ(csv.find('\xBC'), std::string::npos); // no markup in the cells
}

TEST(Cli, ControlSheetShowsTheCellsOfTheBaseData)
{
    // TBaseDataGuard restores the base data the command loads from the temporary home.
    test::TBaseDataGuard guard;
    TTempDir dir;
    TSectionFile base;
    base.SetTitle("ZAM-Basisdaten");
    base.AddSection("[PERSONEN]");
    int io = base.AddSection("[IO-CTRL]").index;
    // Only the cell for the linear results is set, to C30; the x values keep their default A6, as
    // checked below.
    base.SetLine(io, 1, "A1    C30");
    ASSERT_TRUE(base.SaveFile(dir.File("zambasis.dat"), kOpenShared));
    TRun sheet = Cli({ "io-control", "kalibrierung", "--home", dir.Path() });
    EXPECT_EQ(sheet.code, kExitOk) << sheet.err;
    EXPECT_NE(sheet.out.find("=== Steuerinformationen f\xC3\xBCr Gesamt-Import/-Export Kalibrierung ==="),
        std::string::npos);
    EXPECT_NE(sheet.out.find("x-Werte : A6\n"), std::string::npos);
    EXPECT_NE(sheet.out.find("Ergebnisse lineare Kalibrierfunktion : C30\n"), std::string::npos);
    // Split after the escape because e is a hex digit and would extend \x9F.
    EXPECT_NE(sheet.out.find("und Ausrei\xC3\x9F"
                             "ermarkierungen (lin. und evtl. 2. Grades) ]"),
        std::string::npos);
    TRun all = Cli({ "io-control", "--home", dir.Path() });
    EXPECT_EQ(all.code, kExitOk);
    std::size_t count = 0;
    for (std::size_t at = all.out.find("=== "); at != std::string::npos; at = all.out.find("=== ", at + 1))
        ++count;
    // Without a name, io-control prints every sheet; each starts with "=== ", nine in all.
    EXPECT_EQ(count, 9u);
    TRun bad = Cli({ "io-control", "tabelle", "--home", dir.Path() });
    EXPECT_EQ(bad.code, kExitUsage);
    EXPECT_NE(bad.err.find("Unbekanntes Verfahren tabelle"), std::string::npos);
}

}

namespace zam {

TEST(Cli, WithoutHomeTheUsersDataFolderServesWhenItExists)
{
    test::TBaseDataGuard guard;
    test::TTempDir dir;
    // ZAM_HOME is unset and XDG_DATA_HOME points at the temporary folder, so the data folder
    // looked for is its zam subfolder.
    test::TEnvGuard home("ZAM_HOME", std::nullopt);
    test::TEnvGuard xdg("XDG_DATA_HOME", dir.Path());
    const std::string cells = "Ergebnisse lineare Kalibrierfunktion : C30\n";
    test::TRun fresh = test::Cli({ "io-control", "kalibrierung" });
    EXPECT_EQ(fresh.code, kExitOk) << fresh.err;
    // Without that folder the default cells are shown, not C30.
    EXPECT_EQ(fresh.out.find(cells), std::string::npos);
    EXPECT_FALSE(IsDirectory(dir.File("zam"))); // zam-cli makes no folder

    std::filesystem::create_directory(dir.File("zam"));
    TSectionFile base;
    base.SetTitle("ZAM-Basisdaten");
    base.AddSection("[PERSONEN]");
    base.SetLine(base.AddSection("[IO-CTRL]").index, 1, "A1    C30");
    ASSERT_TRUE(base.SaveFile(dir.File("zam/zambasis.dat"), kOpenShared));
    test::TRun user = test::Cli({ "io-control", "kalibrierung" });
    EXPECT_EQ(user.code, kExitOk) << user.err;
    // Once zam/zambasis.dat exists there, its C30 cell is used without --home.
    EXPECT_NE(user.out.find(cells), std::string::npos);
}

TEST(Cli, VersionNamesBuildDateAndQt)
{
    test::TRun version = test::Cli({ "--version" });
    EXPECT_EQ(version.code, kExitOk);
    // The output starts with "zam-cli " and names the build date and a Qt 6 version.
    EXPECT_EQ(version.out.rfind("zam-cli ", 0), 0U);
    EXPECT_NE(version.out.find("\nErstellt am "), std::string::npos);
    EXPECT_NE(version.out.find(" mit Qt 6."), std::string::npos);
}

}
