/*
 * Checks how TStartFolders fills its folders and file names from a start directory and from the
 * zam.* work files in it. It also checks how ResolveStartDirectory chooses that directory and
 * flags a first start. The order is a command-line option, then ZAM_HOME, then the program's
 * folder, then the user data folder under XDG_DATA_HOME or HOME. TEnvGuard sets a variable, or
 * clears it when given nullopt, for the scope of each test.
 */
#include "app/settings.h"
#include "app/start_directory.h"
#include "base/file_names.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace zam {

using test::TTempDir;

TEST(StartDirectory, FreshStartUsesTheDefaults)
{
    TTempDir dir;
    TStartFolders s;
    // The trailing slash is dropped, so startDir equals the path without it.
    s.StartWork(dir.Path() + "/");
    EXPECT_EQ(s.startDir, dir.Path());
    EXPECT_EQ(s.dataDir, dir.Path()); // no data folder
    EXPECT_EQ(s.copyDir, dir.Path());
    EXPECT_EQ(s.importDir, s.dataDir);
    EXPECT_EQ(s.exportDir, s.dataDir);
    EXPECT_EQ(s.helpFile, dir.File("zam.chm"));
    EXPECT_EQ(s.settingsFile, dir.File("zam.sys"));
    EXPECT_EQ(s.baseTitle, "ZAM");
    EXPECT_EQ(s.copyFileBase, dir.File("zamcopy"));

    // Once data and copy subfolders exist, calling StartWork again on the same object switches to
    // them, and the import folder follows the data folder.
    std::filesystem::create_directory(dir.File("data"));
    std::filesystem::create_directory(dir.File("copy"));
    s.StartWork(dir.Path());
    EXPECT_EQ(s.dataDir, dir.File("data"));
    EXPECT_EQ(s.copyDir, dir.File("copy"));
    EXPECT_EQ(s.importDir, dir.File("data"));
}

TEST(StartDirectory, WorkFilesAreCheckedAndKeepTheirCase)
{
    TTempDir dir;
    std::filesystem::create_directory(dir.File("Labor Daten"));
    TStartFolders s;
    s.StartWork(dir.Path());
    // Work files are written as zam.<ext> in the start directory, each line ending in CRLF.
    ASSERT_TRUE(s.WriteWorkFile("pth", dir.File("Labor Daten")));
    ASSERT_TRUE(s.WriteWorkFile("imp", "/somewhere/Import"));
    ASSERT_TRUE(s.WriteWorkFile("fil", dir.File("missing.dat")));
    ASSERT_TRUE(s.WriteWorkFile("cpy", dir.File("gone")));
    EXPECT_EQ(test::ReadBytes(dir.File("zam.pth")), dir.File("Labor Daten") + "\r\n");
    // On rereading, an existing data folder is taken with its case kept. The import folder is
    // taken as written, even though it does not exist here. A missing file gives an empty
    // baseDataChoice, and a missing copy folder falls back to the start directory.
    s.StartWork(dir.Path());
    EXPECT_EQ(s.dataDir, dir.File("Labor Daten"));
    EXPECT_EQ(s.importDir, "/somewhere/Import");
    EXPECT_EQ(s.exportDir, dir.File("Labor Daten"));
    EXPECT_EQ(s.baseDataChoice, "");
    EXPECT_EQ(s.copyDir, dir.Path());
}

TEST(StartDirectory, ResolvedFromOptionEnvironmentProgramOrDataHome)
{
    TTempDir dir;
    test::TEnvGuard home("ZAM_HOME", std::nullopt);
    test::TEnvGuard xdg("XDG_DATA_HOME", dir.File("xdg"));
    // A folder given by option is used first and is created if it is missing.
    EXPECT_EQ(ResolveStartDirectory(dir.File("made/by/option"), "").directory, dir.File("made/by/option"));
    EXPECT_TRUE(IsDirectory(dir.File("made/by/option")));
    {
        test::TEnvGuard env("ZAM_HOME", dir.File("env"));
        // ZAM_HOME is preferred to the program's folder.
        EXPECT_EQ(ResolveStartDirectory("", "/usr/bin").directory, dir.File("env"));
    }
    // With ZAM_HOME unset, an existing program folder becomes the start directory.
    EXPECT_EQ(ResolveStartDirectory("", dir.Path()).directory, dir.Path());
    TStartLocation user = ResolveStartDirectory("", dir.File("not/there"));
    // A program folder that does not exist leads to XDG_DATA_HOME/zam, flagged as a first start.
    EXPECT_EQ(user.directory, dir.File("xdg/zam"));
    EXPECT_TRUE(user.firstStart);
}

TEST(StartDirectory, AnInstalledProgramsFolderIsNeverTheStartDirectory)
{
    // even where it is writable (root): <prefix>/bin next to <prefix>/share/zam
    TTempDir dir;
    // This is the layout of an installed program. With both variables unset, the user folder is
    // built from HOME as .local/share/zam, and nothing is written into bin.
    std::filesystem::create_directories(dir.File("usr/bin"));
    std::filesystem::create_directories(dir.File("usr/share/zam"));
    test::TEnvGuard home("ZAM_HOME", std::nullopt);
    test::TEnvGuard xdg("XDG_DATA_HOME", std::nullopt);
    test::TEnvGuard userHome("HOME", dir.File("home"));
    TStartLocation start = ResolveStartDirectory("", dir.File("usr/bin"));
    EXPECT_EQ(start.directory, dir.File("home/.local/share/zam"));
    EXPECT_TRUE(start.firstStart);
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("usr/bin")));
}

TEST(StartDirectory, OnlyANewOrEmptyUserFolderIsAFirstStart)
{
    TTempDir dir;
    test::TEnvGuard home("ZAM_HOME", std::nullopt);
    test::TEnvGuard xdg("XDG_DATA_HOME", dir.Path());
    EXPECT_EQ(UserDataFolder(), dir.File("zam"));
    EXPECT_TRUE(ResolveStartDirectory("", "").firstStart); // made now
    EXPECT_TRUE(ResolveStartDirectory("", "").firstStart); // still empty
    // Any file in the user folder ends the first start.
    test::WriteBytes(dir.File("zam/zambasis.dat"), "x");
    EXPECT_FALSE(ResolveStartDirectory("", "").firstStart);
    // a folder given by option or environment is never offered the demo
    TTempDir other;
    EXPECT_FALSE(ResolveStartDirectory(other.Path(), "").firstStart);
}

}
