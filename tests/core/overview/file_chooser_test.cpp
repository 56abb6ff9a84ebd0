/*
 * Tests TFileChooser, a one-folder-at-a-time browser. It lists the subfolders and the files of the
 * current filter, and enters folders or resolves typed names into file paths. It remembers the
 * last folder in shared static state, and in restricted folder mode it never leaves its start
 * folder. Which folder it starts in depends on the given path, the remembered folder and the
 * global data folder.
 */
#include "app/start_directory.h"
#include "overview/file_chooser.h"
#include "support/calibration_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zam {

namespace {
    // Fixture folder with a visible and a hidden subfolder, a calibration file, a CSV and a PNG.
    // The remembered folder is cleared on the way in and out, so tests do not affect one another
    // through static state.
    struct TChooserFolder {
        test::TTempDir dir;
        TChooserFolder()
        {
            std::filesystem::create_directory(dir.File("proben"));
            std::filesystem::create_directory(dir.File(".versteckt"));
            test::WriteComputedCalibration(dir.File("blei.klb"), test::LeadCalibration());
            test::WriteBytes(dir.File("export.csv"), "1;2\n");
            test::WriteBytes(dir.File("bild.png"), "x");
            TFileChooser::ForgetLastFolder();
        }
        ~TChooserFolder() { TFileChooser::ForgetLastFolder(); }
    };

    std::vector<std::string> Names(const TFileChooser& c)
    {
        std::vector<std::string> names;
        for (const auto& e : c.Files())
            names.push_back(e.name);
        return names;
    }
}

TEST(FileChooser, OneFolderAtATimeWithTheFilesOfTheFilter)
{
    TChooserFolder f;
    // The filter is pairs of description and pattern separated by "|". Only "*.klb" applies here.
    TFileChooser c(f.dir.Path(), "Kalibrierung (*.klb)|*.klb", TFileChooser::TMode::Open);
    EXPECT_EQ(c.Folder(), f.dir.Path());
    // the folder above and the subfolders; hidden ones are left out
    EXPECT_EQ(c.Folders(), (std::vector<std::string> { "..", "proben" }));
    ASSERT_EQ(Names(c), (std::vector<std::string> { "blei.klb" }));
    EXPECT_TRUE(c.HasDataFiles());
    EXPECT_EQ(c.Files()[0].kind, "Kalibrierung");
    EXPECT_FALSE(c.Files()[0].title.empty());
    EXPECT_EQ(c.Files()[0].date.size(), 16U); // dd.mm.yyyy hh:mm

    // The first filter matches "*.csv;*.dif", so only export.csv is listed. SetFilter(1) switches
    // to all files, sorted by name.
    TFileChooser any(f.dir.Path(), "csv/dif-Datei(*.csv/\\*.dif)|*.csv;*.dif|Alle Dateien (*.*)|*.*",
        TFileChooser::TMode::Save);
    EXPECT_EQ(Names(any), (std::vector<std::string> { "export.csv" }));
    EXPECT_FALSE(any.HasDataFiles());
    any.SetFilter(1);
    EXPECT_EQ(Names(any), (std::vector<std::string> { "bild.png", "blei.klb", "export.csv" }));

    // into a subfolder and back; a typed folder is entered, a typed name is a file there
    ASSERT_TRUE(c.Enter("proben"));
    EXPECT_EQ(c.Folder(), f.dir.File("proben"));
    EXPECT_TRUE(c.Files().empty());
    ASSERT_TRUE(c.Enter(".."));
    EXPECT_EQ(c.Folder(), f.dir.Path());
    // A missing folder is not entered, and the current folder stays as it is.
    EXPECT_FALSE(c.Enter("fehlt"));
    // Resolving a folder name enters that folder and yields no file, as the following check of
    // Folder shows.
    EXPECT_FALSE(c.Resolve("proben").has_value());
    EXPECT_EQ(c.Folder(), f.dir.File("proben"));
    // Surrounding blanks are trimmed and the name is placed in the current folder. An absolute
    // path is kept as given, and a blank entry yields nothing.
    EXPECT_EQ(c.Resolve(" neu.klb "), f.dir.File("proben/neu.klb"));
    EXPECT_EQ(c.Resolve(f.dir.File("blei.klb")), f.dir.File("blei.klb"));
    EXPECT_FALSE(c.Resolve("  ").has_value());
}

TEST(FileChooser, StartsInTheGivenFolderElseTheLastOneElseTheDataFolder)
{
    TChooserFolder f;
    // The global data folder is replaced for this test and restored at the end.
    std::string savedData = StartFolders().dataDir;
    StartFolders().dataDir = f.dir.Path();
    // An empty or missing start folder falls back to the data folder while nothing is remembered.
    EXPECT_EQ(TFileChooser("", "*.klb|*.klb", TFileChooser::TMode::Open).Folder(), f.dir.Path());
    EXPECT_EQ(
        TFileChooser(f.dir.File("fehlt"), "*.klb|*.klb", TFileChooser::TMode::Open).Folder(), f.dir.Path());
    TFileChooser c(f.dir.Path(), "*.klb|*.klb", TFileChooser::TMode::Open);
    // Remember keeps the folder of the given file. A later empty start opens there, but an
    // existing explicit folder still wins.
    c.Remember(f.dir.File("proben/x.klb"));
    EXPECT_EQ(TFileChooser("", "*.klb|*.klb", TFileChooser::TMode::Open).Folder(), f.dir.File("proben"));
    EXPECT_EQ(TFileChooser(f.dir.Path(), "*.klb|*.klb", TFileChooser::TMode::Open).Folder(), f.dir.Path());
    StartFolders().dataDir = savedData;
}

TEST(FileChooser, ARestrictedFolderChoiceStaysBelowItsStart)
{
    TChooserFolder f;
    // Folder mode, restricted to the start: neither ".." nor the root can be entered, and ".." is
    // not listed.
    TFileChooser c(f.dir.Path(), "", TFileChooser::TMode::Folder, true);
    EXPECT_FALSE(c.CanGoUp());
    EXPECT_EQ(c.Folders(), (std::vector<std::string> { "proben" }));
    EXPECT_FALSE(c.Enter(".."));
    EXPECT_FALSE(c.Enter("/"));
    ASSERT_TRUE(c.Enter("proben"));
    // Once below the start, going up is allowed, but only back as far as the start.
    EXPECT_TRUE(c.CanGoUp());
    ASSERT_TRUE(c.Enter(".."));
    EXPECT_EQ(c.Folder(), f.dir.Path());
}

}
