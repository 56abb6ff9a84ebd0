// Files that name other files: a name is relative to the file that names it,
// never to the working folder, and leads nowhere outside the data folder
// unless the base data allow it.

#include "base/path_names.h"
#include "base/section_file.h"
#include "charts/chart_rule_choice.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "platform/cp1252.h"
#include "support/qc_uncertainty_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zam {

using test::Cli;
using test::ReadBytes;
using test::TRun;
using test::TTempDir;

namespace {
    namespace fs = std::filesystem;

    // The working folder of the process for one scope.
    class TWorkingFolder {
    public:
        explicit TWorkingFolder(const std::string& folder)
            : previous_(fs::current_path())
        {
            fs::current_path(folder);
        }
        ~TWorkingFolder() { fs::current_path(previous_); }
        TWorkingFolder(const TWorkingFolder&) = delete;
        TWorkingFolder& operator=(const TWorkingFolder&) = delete;

    private:
        fs::path previous_;
    };

    bool Has(const std::string& text, const std::string& part)
    {
        return text.find(Cp1252ToUtf8(part)) != std::string::npos;
    }

    std::vector<std::string> ResultNumbers(const std::string& file)
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenShared));
        return list.Lines(list.FindSection("[RESNUM]").index);
    }

    void AllowOutside(const std::string& home)
    {
        TSectionFile base;
        base.SetTitle("ZAM-Basisdaten");
        base.AddLine(base.AddSection("[VERWEISE]").index, "X");
        ASSERT_TRUE(base.SaveFile(home + "/zambasis.dat", kOpenShared));
    }
}

// The same file evaluated from two working folders gives the same result,
// though the second holds a chart of the same name with other values.
TEST(CliFileReference, ARelativeChartNameIsRelativeToTheFileThatNamesIt)
{
    TTempDir lab;
    TTempDir elsewhere;
    test::WriteHandCase1Charts(lab.Path());
    test::WriteChart(elsewhere.File("Kontrollprobe.mwk"),
        { "9.1", "1.9", "7.0", "3.2", "8.8", "2.1", "6.0", "4.9", "9.3", "0.7", "5.0", "5.2", "4.9", "5.1",
            "4.8", "5.0", "5.1", "4.9", "5.2", "5.0" });
    std::string file = lab.File("blei.qmu");
    ASSERT_TRUE(test::WriteQmuFile(file, test::HandCase1Spec()));

    TRun inLab;
    {
        TWorkingFolder cwd(lab.Path());
        inLab = Cli({ "--home", lab.Path(), "evaluate", file });
    }
    ASSERT_EQ(inLab.code, kExitOk) << inLab.err;
    EXPECT_TRUE(Has(inLab.out, "3.64 %")) << inLab.out; // u(Rw) of hand case 1
    std::vector<std::string> stored = ResultNumbers(file);
    TRun beside;
    {
        TWorkingFolder cwd(elsewhere.Path());
        beside = Cli({ "--home", lab.Path(), "evaluate", file });
    }
    ASSERT_EQ(beside.code, kExitOk) << beside.err;
    EXPECT_EQ(beside.out, inLab.out);
    EXPECT_EQ(ResultNumbers(file), stored);
}

// A chart source or a recovery chart named with "../" or an absolute path
// outside the data folder is refused with a message naming it; the base
// data may allow it.
TEST(CliFileReference, AChartOutsideTheDataFolderIsRefusedUnlessTheBaseDataAllowIt)
{
    TTempDir root;
    std::string home = root.Path() + "/labor";
    std::string outside = root.Path() + "/aussen";
    fs::create_directories(home + "/data/blei");
    fs::create_directories(outside);
    test::WriteHandCase1Charts(outside);
    test::WriteHandCase1Charts(home + "/data");
    std::string file = home + "/data/blei/blei.qmu";

    struct TCase {
        std::vector<std::string> sources;
        std::vector<std::string> recovery;
        std::string named;
    };
    const TCase refused[] = {
        { { "X^A^../../../aussen/Kontrollprobe.mwk^^F^1^20" }, {}, "../../../aussen/Kontrollprobe.mwk" },
        { { "X^A^" + outside + "/Kontrollprobe.mwk^^F^1^20" }, {}, outside + "/Kontrollprobe.mwk" },
        { { "X^A^../Kontrollprobe.mwk^^F^1^20" }, { outside + "/Dotierung.wdk", "F", "3", "12", "1.2" },
            outside + "/Dotierung.wdk" },
    };
    for (const TCase& c : refused) {
        test::TQmuFileSpec spec = test::HandCase1Spec();
        spec.sources = c.sources;
        if (!c.recovery.empty())
            spec.recovery = c.recovery;
        ASSERT_TRUE(test::WriteQmuFile(file, spec));
        std::string before = ReadBytes(file);
        TRun run = Cli({ "--home", home, "evaluate", file });
        EXPECT_NE(run.code, kExitOk) << c.named;
        EXPECT_TRUE(Has(run.err,
            "Die Datei " + c.named + ", auf die blei.qmu verweist, liegt außerhalb des Datenordners " + home
                + "/data und wird nicht gelesen."))
            << run.err;
        EXPECT_EQ(ReadBytes(file), before);
    }

    // inside the data folder, "../" is a name like any other
    test::TQmuFileSpec inside = test::HandCase1Spec();
    inside.sources = { "X^A^../Kontrollprobe.mwk^^F^1^20" };
    inside.recovery = { "../Dotierung.wdk", "F", "3", "12", "1.2" };
    ASSERT_TRUE(test::WriteQmuFile(file, inside));
    TRun ok = Cli({ "--home", home, "evaluate", file });
    EXPECT_EQ(ok.code, kExitOk) << ok.err;

    AllowOutside(home);
    // the file is written anew past the program: without its journal line
    // the new file is not one replaced outside the program
    DeleteFile(home + "/data/blei/zamaudit.jnl");
    test::TQmuFileSpec far = test::HandCase1Spec();
    far.sources = { "X^A^" + outside + "/Kontrollprobe.mwk^^F^1^20" };
    far.recovery = { "../../../aussen/Dotierung.wdk", "F", "3", "12", "1.2" };
    ASSERT_TRUE(test::WriteQmuFile(file, far));
    TRun allowed = Cli({ "--home", home, "evaluate", file });
    EXPECT_EQ(allowed.code, kExitOk) << allowed.err;
    EXPECT_EQ(allowed.out, ok.out);
}

// The partner of a rule pack outside the chart's folder is not read: the
// chart is judged alone and zam-cli says why.
TEST(CliFileReference, ARulePackPartnerOutsideTheDataFolderIsNotRead)
{
    TTempDir root;
    std::string home = root.Path() + "/labor";
    fs::create_directories(home);
    fs::create_directories(root.Path() + "/aussen");
    test::WriteHandCase1Charts(home);
    test::WriteHandCase1Charts(root.Path() + "/aussen");
    std::string chart = home + "/Kontrollprobe.mwk";
    for (const std::string& partner :
        { std::string("../aussen/Kontrollprobe.mwk"), root.Path() + "/aussen/Kontrollprobe.mwk" }) {
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(chart, kOpenShared));
        int rules = list.FindSection(kRulesSection).index;
        if (rules == 0)
            rules = list.AddSection(kRulesSection).index;
        list.ClearSection(rules);
        for (const std::string& line :
            { std::string("westgard"), std::string(), std::string("0"), std::string("0"), partner })
            list.AddLine(rules, line);
        ASSERT_TRUE(list.SaveFile(chart, kOpenShared));
        TRun judge = Cli({ "--home", home, "judge", chart, "--rules", "westgard" });
        EXPECT_EQ(judge.code, kExitOk) << judge.err;
        EXPECT_TRUE(Has(judge.err,
            "Die Partnerkarte " + partner
                + " liegt außerhalb des Datenordners und wird nicht gelesen; die Karte ist allein "
                  "beurteilt."))
            << judge.err;
    }
}

}
