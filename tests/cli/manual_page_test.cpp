/*
 * Checks the manual pages three ways. ManualPage must turn help text into roff. The installed
 * zam-cli.1 and the CLI help text must name every command, option and JSON kind from the program's
 * own tables. man must render each installed page from ZAM_MANUAL_DIR without warnings.
 */
#include "cli/cli.h"
#include "cli/cli_context.h"
#include "procedures/stored_json.h"
#include "support/temp_dir.h"
#include "tools/manual_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace zam {

namespace {
    // Page data shared by the cases. The first and last cases show where it lands: the name
    // upper-cased in .TH with section 1, the date, "ZAM 4.01", and "zam(1)" split into ".BR zam
    // (1)".
    const TManualPageInfo kInfo { "prog", 1, "4.01", "2025-01-15", "zam(1)" };
}

TEST(ManualPage, HelpTextBlocksBecomeManSections)
{
    struct TCase {
        const char* help; // after the name line
        const char* page; // what the page must hold
    };
    // Each help text is appended after the name line, and the page only has to contain the
    // fragment, so each case checks one block. A usage block gets bold words, italic upper-case
    // arguments and .br between lines. Indented continuation lines join their command's .TP text.
    // Other "Heading:" blocks become .SS with .PP. Leading dots and quotes, backslashes and
    // hyphens are escaped.
    const TCase cases[] = {
        { "",
            ".TH PROG 1 \"2025-01-15\" \"ZAM 4.01\" \"ZAM\"\n.nh\n.ad l\n.SH BEZEICHNUNG\nprog \\- tut "
            "etwas\n" },
        { "\nAufruf: prog [--home DIR] DATEI\n        prog --x NAME\n",
            ".SH \xC3\x9C"
            "BERSICHT\n\\fBprog\\fR [\\fB\\-\\-home\\fR \\fIDIR\\fR] \\fIDATEI\\fR\n.br\n"
            "\\fBprog\\fR \\fB\\-\\-x\\fR \\fINAME\\fR\n" },
        { "\nBefehle:\n  dump DATEI          Klartext\n  print DATEI ZIEL.pdf [--graphic]\n"
          "                      als PDF, wie\n                      gedruckt\n  plot X [--size BxH]  Bild\n"
          "  pack KLARTEXT DATEI Speichern\n",
            ".SH BESCHREIBUNG\n.SS Befehle\n.TP\n\\fBdump\\fR \\fIDATEI\\fR\nKlartext\n"
            ".TP\n\\fBprint\\fR \\fIDATEI\\fR \\fIZIEL\\fR.pdf [\\fB\\-\\-graphic\\fR]\nals PDF, "
            "wie\ngedruckt\n"
            ".TP\n\\fBplot\\fR \\fIX\\fR [\\fB\\-\\-size\\fR BxH]\nBild\n"
            ".TP\n\\fBpack\\fR \\fIKLARTEXT\\fR \\fIDATEI\\fR\nSpeichern\n" },
        { "\nExit-Codes: 0 gut,\n1 schlecht.\n", ".SS Exit-Codes\n.PP\n0 gut,\n1 schlecht.\n" },
        { "\n.punkt \\ R\xC3\xBC"
          "ck-Strich - und --opt\n'Zitat\n",
            ".PP\n\\&.punkt \\e R\xC3\xBC"
            "ck-Strich \\- und \\-\\-opt\n\\&'Zitat\n" },
        { "", ".SH SIEHE AUCH\n.BR zam (1)\n" },
    };
    for (const TCase& c : cases) {
        std::string page = ManualPage(std::string("prog - tut etwas\n") + c.help, kInfo);
        EXPECT_NE(page.find(c.page), std::string::npos) << c.help << "\n---\n" << page;
        // rfind at position 0 is a prefix test: whatever the help text, the page must open with
        // the UTF-8 coding line.
        EXPECT_EQ(page.rfind("'\\\" -*- coding: UTF-8 -*-\n", 0), 0U);
    }
}

TEST(ManualPage, ZamCliPageDescribesEveryCommandAndOption)
{
    std::string page = test::ReadBytes(std::string(ZAM_MANUAL_DIR) + "/zam-cli.1");
    ASSERT_FALSE(page.empty());
    std::string help = CliUsage();
    for (const auto& [command, options] : CliCommands()) {
        EXPECT_NE(page.find(".TP\n\\fB" + command + "\\fR"), std::string::npos) << command;
        EXPECT_NE(help.find("\n  " + command + " "), std::string::npos) << command;
        for (const std::string& option : options) {
            // The option names carry their leading "--". substr(2) drops it so the page is
            // searched for the bold roff form with escaped hyphens.
            std::string marked = "\\fB\\-\\-" + option.substr(2) + "\\fR";
            EXPECT_NE(page.find(marked), std::string::npos) << command << " " << option;
            EXPECT_NE(help.find(option), std::string::npos) << command << " " << option;
        }
    }
    // These options sit outside the command table, so they are checked on their own.
    for (const char* option : { "\\-\\-home", "\\-\\-help", "\\-\\-version" })
        EXPECT_NE(page.find(option), std::string::npos) << option;
}

// The kinds of the JSON document come from the procedure table: --help and
// the page name every kind that has one, the later procedures included.
TEST(ManualPage, HelpAndPageNameEveryKindOfTheJsonDocument)
{
    std::string page = test::ReadBytes(std::string(ZAM_MANUAL_DIR) + "/zam-cli.1");
    std::string help = CliHelp();
    EXPECT_EQ(help.find("@JSON_KINDS@"), std::string::npos);
    std::vector<std::string> kinds = JsonKinds();
    for (const char* kind :
        { "calibration", "mean_chart", "extended_range_chart", "method_comparison", "qc_uncertainty" })
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
    for (const std::string& kind : kinds) {
        EXPECT_NE(help.find(" " + kind), std::string::npos) << kind;
        EXPECT_NE(page.find(kind), std::string::npos) << kind;
    }
    // the kinds wrapped like the text around them
    std::size_t line = help.find("Die Dateiarten (kind):\n");
    ASSERT_NE(line, std::string::npos);
    // Steps through the lines after the heading and stops at the first line followed by a blank
    // line, so only the kinds block is measured.
    for (std::size_t end = help.find('\n', line); help.compare(end, 2, "\n\n") != 0; line = end + 1) {
        end = help.find('\n', line + 1);
        EXPECT_LE(end - line - 1, 76U) << help.substr(line, end - line);
    }
}

TEST(ManualPage, PagesRenderWithoutComplaint)
{
    // Skips rather than fails where man is missing. Each page is rendered at 80 columns as UTF-8
    // with warnings on, and any text on stderr fails the test.
    if (std::system("command -v man >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "man fehlt";
    test::TTempDir dir;
    for (const char* page : { "zam-cli.1", "zam.1" }) {
        std::string file = std::string(ZAM_MANUAL_DIR) + "/" + page;
        if (!std::filesystem::exists(file))
            continue; // zam.1 only with the desktop program
        std::string warnings = dir.File("warnings.txt");
        std::string cmd = "MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l " + file + " >"
            + dir.File("out.txt") + " 2>" + warnings;
        EXPECT_EQ(std::system(cmd.c_str()), 0) << page;
        EXPECT_EQ(test::ReadBytes(warnings), "") << page;
        std::string out = test::ReadBytes(dir.File("out.txt"));
        EXPECT_NE(out.find("BESCHREIBUNG"), std::string::npos) << page;
        // Plain "--version" appears in the rendered text only if the escaped hyphens of the source
        // came out as ordinary ones.
        EXPECT_NE(out.find("--version"), std::string::npos) << page;
    }
}

}
