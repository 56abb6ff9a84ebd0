/*
 * Tests where the program finds its data folders and what it does on a first start. Folder lookup
 * goes from the program's directory to a share folder beside it, with environment variables
 * overriding it. The demo laboratory is offered and copied through scripted dialogs, and the
 * version text and the desktop file types built from the procedure table are checked too.
 * TEnvGuard sets or unsets a variable, TProgramDirectoryGuard pretends the program runs from a
 * folder, and TScriptedDialogs answers and records the dialogs raised while it lives.
 */
#include "app/first_start.h"
#include "app/install_layout.h"
#include "app/procedure_facts.h"
#include "app/version_info.h"
#include "base/file_names.h"
#include "platform/scripted_dialogs.h"
#include "procedures/procedure_kind.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zam {

using test::TEnvGuard;
using test::TTempDir;

namespace {
    // <dir>/usr/bin next to <dir>/usr/share/zam with help and examples
    void MakeInstallation(const TTempDir& dir)
    {
        // The layout of a packaged installation, in which the data folder is found from bin as
        // ../share/zam.
        std::filesystem::create_directories(dir.File("usr/bin"));
        std::filesystem::create_directories(dir.File("usr/share/zam/help/html"));
        std::filesystem::create_directories(dir.File("usr/share/zam/examples"));
    }
}

TEST(InstallLayout, DataFoldersOfAnInstallationTheBuildTreeAndTheOverrides)
{
    TTempDir dir;
    MakeInstallation(dir);
    // Both overrides are unset first, so only the layout decides.
    TEnvGuard help("ZAM_HELP_DIR", std::nullopt);
    TEnvGuard demo("ZAM_EXAMPLES_DIR", std::nullopt);
    EXPECT_EQ(InstalledDataDirectory(dir.File("usr/bin")), dir.File("usr/share/zam"));
    // Only a bin folder with that layout beside it counts; any other folder or an empty path gives
    // an empty result.
    EXPECT_EQ(InstalledDataDirectory(dir.File("usr/share/zam")), "");
    EXPECT_EQ(InstalledDataDirectory(""), "");
    {
        test::TProgramDirectoryGuard installed(dir.File("usr/bin"));
        EXPECT_EQ(InstalledHelpDirectory(), dir.File("usr/share/zam/help"));
        EXPECT_EQ(DemoLaboratoryDirectory(), dir.File("usr/share/zam/examples"));
        // A folder set in the variable wins; a missing examples folder gives an empty result, with
        // no fallback to the installed one.
        TEnvGuard ownHelp("ZAM_HELP_DIR", dir.File("usr"));
        TEnvGuard ownDemo("ZAM_EXAMPLES_DIR", dir.File("missing"));
        EXPECT_EQ(InstalledHelpDirectory(), dir.File("usr"));
        EXPECT_EQ(DemoLaboratoryDirectory(), "");
    }
    // a program that is not installed reads the source tree's folders
    test::TProgramDirectoryGuard buildTree(dir.Path());
    // A temp root has no share folder beside it, so real files of the source tree are expected
    // here.
    EXPECT_TRUE(FileExists(JoinPath(InstalledHelpDirectory(), "html/index.htm")));
    EXPECT_TRUE(FileExists(JoinPath(DemoLaboratoryDirectory(), "zambasis.dat")));
}

TEST(FirstStart, OffersTheDemoLaboratoryOrAnEmptyStart)
{
    TTempDir demo;
    test::WriteBytes(demo.File("zambasis.dat"), "base");
    test::WriteBytes(demo.File("blei.klb"), "data");
    // Read-only like an installed file, to check that the copy becomes writable.
    std::filesystem::permissions(demo.File("blei.klb"), std::filesystem::perms::owner_read);
    struct TCase {
        int answer;
        bool goesOn;
        bool copied;
    };
    // Answer 0 copies the demo, 1 starts empty, and -1 makes OfferDemoLaboratory return false
    // without copying.
    for (TCase c : { TCase { 0, true, true }, TCase { 1, true, false }, TCase { -1, false, false } }) {
        TTempDir start;
        TScriptedDialogs dlg;
        dlg.answers = { c.answer };
        EXPECT_EQ(OfferDemoLaboratory(start.Path(), demo.Path()), c.goesOn) << c.answer;
        ASSERT_EQ(dlg.requests.size(), 1U);
        EXPECT_EQ(dlg.requests[0].caption, "ZAM - Erster Start");
        EXPECT_EQ(dlg.requests[0].detail,
            "Neuer Datenordner " + start.Path()
                + " (Anmeldung: Qualitätssicherungs-Beauftragter, Passwort MVTR)");
        EXPECT_EQ(dlg.requests[0].items,
            (std::vector<std::string> {
                "Demo-Labor hineinkopieren (Basisdaten mit drei Personen, Beispieldateien aller Verfahren)",
                "Leer beginnen (Basisdaten nur mit dem Qualitätssicherungs-Beauftragten)" }));
        // Both the base data and the data file are copied, or neither.
        EXPECT_EQ(FileExists(start.File("zambasis.dat")), c.copied) << c.answer;
        EXPECT_EQ(FileExists(start.File("blei.klb")), c.copied) << c.answer;
        // Success raises no message dialog.
        EXPECT_TRUE(dlg.messages.empty());
        if (c.copied) {
            EXPECT_EQ(test::ReadBytes(start.File("blei.klb")), "data");
            // the copy of a read-only installed file is the user's to change
            auto perms = std::filesystem::status(start.File("blei.klb")).permissions();
            EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
        }
    }
    // without a demo laboratory there is nothing to offer
    TTempDir start;
    TScriptedDialogs dlg;
    // An empty demo path skips the dialog, returns true and leaves the start folder empty.
    EXPECT_TRUE(OfferDemoLaboratory(start.Path(), ""));
    EXPECT_TRUE(dlg.requests.empty());
    EXPECT_TRUE(IsEmptyDirectory(start.Path()));
}

TEST(FirstStart, AFailedCopySaysSo)
{
    TTempDir dir;
    TScriptedDialogs dlg;
    std::filesystem::create_directory(dir.File("demo"));
    test::WriteBytes(dir.File("demo/zambasis.dat"), "base");
    // A plain file where the target folder should be makes the copy fail.
    test::WriteBytes(dir.File("start"), "a file, not a folder");
    EXPECT_FALSE(CopyDemoLaboratory(dir.File("demo"), dir.File("start")));
    // Exactly one message, naming the target path.
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(
        dlg.messages[0].text, "Das Demo-Labor konnte nicht nach " + dir.File("start") + " kopiert werden!");
}

TEST(VersionInfo, ProgramVersionBuildDateAndQt)
{
    // Expected: name and version on the first line, then 'Erstellt am ', the date, ' mit Qt ' and
    // the Qt version, ending in a newline.
    std::string text = VersionText("zam-cli");
    EXPECT_EQ(text.rfind("zam-cli " + ProgramVersion() + "\nErstellt am ", 0), 0U) << text;
    // the build date as dd.mm.yyyy, then the Qt version, nothing after it
    std::size_t date = text.find("Erstellt am ") + 12;
    // The ten date characters must fit before the end.
    ASSERT_LT(date + 10, text.size());
    EXPECT_EQ(text[date + 2], '.');
    EXPECT_EQ(text[date + 5], '.');
    EXPECT_EQ(text.substr(date + 10, 8), " mit Qt ");
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find("läuft"), std::string::npos);
    // The Qt version starts 18 after the date (10 for the date, 8 for ' mit Qt ') and stops before
    // the final newline, hence a length of size minus date minus 19.
    std::string qt = text.substr(date + 18, text.size() - date - 19);
    // Passing the same Qt version again adds nothing to the text.
    EXPECT_EQ(VersionText("zam-cli", qt), text);
    // substr(7, size - 8) drops the 7 characters of 'zam-cli' and the final newline; a different
    // runtime version appends ', läuft mit Qt 9.9.9' and a new newline.
    EXPECT_EQ(
        VersionText("zam", "9.9.9"), "zam" + text.substr(7, text.size() - 8) + ", läuft mit Qt 9.9.9\n");
}

}

namespace zam {

TEST(Packaging, EveryDataFileKindHasAFileTypeWithAGermanName)
{
    // the desktop opens ZAM's files by these types (made from the procedure
    // table at build time); a new kind needs its row's type
    std::string types = test::ReadBytes(ZAM_MIME_XML);
    // An empty read fails here, before any check for a kind.
    ASSERT_FALSE(types.empty());
    int opened = 0;
    for (const TProcedureFacts* f : ProcedureFacts()) {
        // The glob is built from the kind's extension, as the types file writes it.
        std::string glob = std::string("<glob pattern=\"*") + f->extension + "\"/>";
        std::size_t at = types.find(glob);
        if (f->kind == kKindTable || f->kind == kKindBaseData) {
            EXPECT_EQ(at, std::string::npos) << f->kindName; // not opened from the desktop
            continue;
        }
        ++opened;
        ASSERT_NE(at, std::string::npos) << f->kindName;
        // The entry runs from the nearest '<mime-type ' before the glob up to it, so comment and
        // icon are checked inside that kind's own entry.
        std::size_t type = types.rfind("<mime-type ", at);
        std::string entry = types.substr(type, at - type);
        EXPECT_NE(entry.find("<comment xml:lang=\"de\">ZAM-"), std::string::npos) << f->kindName;
        EXPECT_NE(entry.find("<icon name=\"zam\"/>"), std::string::npos) << f->kindName;
        // A second hit for the same glob would mean two types claim one extension.
        EXPECT_EQ(types.find(glob, at + 1), std::string::npos) << f->kindName;
    }
    EXPECT_GE(opened, 15);
    // the German names in UTF-8, as the file says it is
    EXPECT_NE(types.find("  <mime-type type=\"application/x-zam-varianzenhomogenitaet\">\n"
                         "    <comment>ZAM variance homogeneity</comment>\n"
                         "    <comment xml:lang=\"de\">ZAM-Varianzenhomogenit\xC3\xA4t</comment>\n"
                         "    <icon name=\"zam\"/>\n"
                         "    <glob pattern=\"*.vho\"/>\n"
                         "  </mime-type>\n"),
        std::string::npos);
}

}
