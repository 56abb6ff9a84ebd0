// Data files on shares whose file systems lack what a local disk offers:
// zam-cli run with a shim (LD_PRELOAD) that takes hard links away, refuses
// to rename onto an existing file, or makes a folder read-only, as SMB
// without its Unix extensions and a read-only mount do.

#include "base/file_names.h"
#include "base/process_info.h"
#include "base/section_file.h"
#include "cli/cli.h"
#include "cli_process.h"
#include "cli_run.h"
#include "platform/cp1252.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zam {

using test::ReadBytes;
using test::SpawnCli;
using test::TCliProcess;
using test::TEnvironment;
using test::TTempDir;
using test::WaitCli;
using test::WriteBytes;

namespace {
    namespace fs = std::filesystem;

    bool Has(const std::string& text, const std::string& part)
    {
        return text.find(Cp1252ToUtf8(part)) != std::string::npos;
    }

    // zam-cli as its own process with the shim and the given settings.
    TCliProcess RunShimmed(
        const std::vector<std::string>& args, const TEnvironment& env, const std::string& errFile)
    {
        TEnvironment shimmed { { "LD_PRELOAD", ZAM_NETFS_SHIM },
            { "ASAN_OPTIONS", "verify_asan_link_order=0" } };
        shimmed.insert(shimmed.end(), env.begin(), env.end());
        return WaitCli(SpawnCli(args, errFile, shimmed), errFile, 60);
    }

    // Every file of a folder with its bytes.
    std::map<std::string, std::string> Contents(const std::string& folder)
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = ReadBytes(entry.path().string());
        return files;
    }

    std::vector<std::string> DataLines(const std::string& file)
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenShared));
        return list.Lines(list.FindSection("[DATA]").index);
    }

    struct NetworkShareCli : ::testing::Test {
        TTempDir dir;
        std::string share = dir.File("share");
        std::string out = dir.File("out");

        void SetUp() override
        {
            fs::create_directory(share);
            fs::create_directory(out);
            for (const auto& entry : fs::directory_iterator(test::DemoFolder()))
                fs::copy_file(entry.path(), share + "/" + entry.path().filename().string());
        }
        std::string Err(const std::string& name) const { return dir.File("err-" + name + ".txt"); }

        // Whether the shim reaches zam-cli here: a lock file on the share
        // made without links says so in its fifth field.
        bool ShimWorks()
        {
            std::string chart = share + "/blei_mittelwert.mwk";
            std::string before = ReadBytes(chart);
            TCliProcess r = RunShimmed(
                { "--home", share, "add", chart, "25.3" }, { { "ZAM_SHIM_NO_LINK", "1" } }, Err("p"));
            WriteBytes(chart, before);
            fs::remove(BackupFileName(chart));
            return r.code == kExitOk || r.code == kExitOutOfControl;
        }
    };
}

// Without hard links the lock files are made under a claim folder: four
// processes adding at once, starting over a stale lock of a process that
// ended, each get every value in once; also where O_EXCL does not make a file
// exclusively (two processes creating the same lock file both succeed there).
struct NetworkShareAdds : NetworkShareCli, ::testing::WithParamInterface<TEnvironment> { };

INSTANTIATE_TEST_SUITE_P(Shares, NetworkShareAdds,
    ::testing::Values(TEnvironment { { "ZAM_SHIM_NO_LINK", "1" } },
        TEnvironment { { "ZAM_SHIM_NO_LINK", "1" }, { "ZAM_SHIM_LAX_EXCL", "1" } }),
    [](const ::testing::TestParamInfo<TEnvironment>& shares) {
        return shares.param.size() == 1 ? "NoHardLinks" : "NoHardLinksNorExclusiveCreate";
    });

TEST_P(NetworkShareAdds, FourProcessesAddingAtOnceLoseAndDuplicateNothing)
{
    std::string chart = share + "/blei_mittelwert.mwk";
    std::size_t before = DataLines(chart).size();
    pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    WriteBytes(LockFileName(chart), "alt|" + HostName() + "|" + std::to_string(dead) + "|01.01.24  10:00\n");
    const int processes = 4;
    const int adds = 25;
    std::vector<pid_t> writers;
    for (int p = 0; p < processes; ++p) {
        pid_t pid = ::fork();
        if (pid == 0) {
            int failed = 0;
            for (int k = 0; k < adds; ++k) {
                TCliProcess r
                    = RunShimmed({ "--home", share, "add", chart, "25." + std::to_string(k % 10), "--remark",
                                     "P" + std::to_string(p) + "-" + std::to_string(k) },
                        GetParam(), Err(std::to_string(p)));
                failed += r.code == kExitOk || r.code == kExitOutOfControl ? 0 : 1;
            }
            ::_exit(failed);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "adds refused";
    }
    std::vector<std::string> data = DataLines(chart);
    ASSERT_EQ(data.size(), before + processes * adds);
    std::multiset<std::string> remarks;
    for (std::size_t k = before; k < data.size(); ++k)
        remarks.insert(data[k].substr(data[k].rfind('^') + 1));
    for (int p = 0; p < processes; ++p)
        for (int k = 0; k < adds; ++k)
            EXPECT_EQ(remarks.count("P" + std::to_string(p) + "-" + std::to_string(k)), 1U);
    EXPECT_FALSE(FileExists(LockFileName(chart)));
}

// A share that cannot rename onto an existing file gets no save in two steps
// (which a failure between them would leave without the file): the add is
// refused with the cause, the chart stays as it was, and neither lock nor
// temporary file is left behind.
TEST_F(NetworkShareCli, AShareThatCannotRenameOntoAFileRefusesTheSaveWithTheCause)
{
    if (!ShimWorks())
        GTEST_SKIP() << "the shim does not reach zam-cli here";
    std::string chart = share + "/blei_mittelwert.mwk";
    std::string before = ReadBytes(chart);
    TCliProcess r = RunShimmed({ "--home", share, "add", chart, "25.3" },
        { { "ZAM_SHIM_NO_LINK", "1" }, { "ZAM_SHIM_NO_REPLACE", "1" } }, Err("add"));
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_TRUE(Has(r.err,
        chart
            + ": Datei kann nicht ersetzt werden: der Ordner erlaubt kein Umbenennen über eine bestehende "
              "Datei. Die Datei bleibt unverändert."))
        << r.err;
    EXPECT_EQ(ReadBytes(chart), before);
    EXPECT_FALSE(FileExists(LockFileName(chart)));
    for (const auto& entry : fs::directory_iterator(share))
        EXPECT_EQ(entry.path().filename().string().find(".zam"), std::string::npos) << entry.path();
}

// A workstation that has the share read-only shows, exports, plots, prints
// and judges every file, and refuses every change at once with the reason,
// however long it was told to wait for a lock; the share stays untouched.
TEST_F(NetworkShareCli, AReadOnlyShareShowsEveryFileAndRefusesEveryChangeAtOnce)
{
    auto files = Contents(share);
    TEnvironment readOnly { { "ZAM_SHIM_READ_ONLY", share } };
    std::string chart = share + "/blei_mittelwert.mwk";
    std::string calibration = share + "/blei_icpms.klb";
    const std::vector<std::vector<std::string>> reading {
        { "show", calibration },
        { "show", chart, "--view", "last" },
        { "export", calibration, out + "/k.csv" },
        { "export", chart, out + "/m.csv" },
        { "plot", share + "/kupfer_icpoes.klb", out + "/k.svg", "--view", "8" },
        { "plot", chart, out + "/m.png", "--view", "last" },
        { "print", calibration, out + "/k.pdf" },
        { "judge", chart },
        { "stats", chart, "--last", "20" },
        { "report", share, "--csv", out + "/r.csv" },
    };
    for (const auto& args : reading) {
        std::vector<std::string> call { "--home", share };
        call.insert(call.end(), args.begin(), args.end());
        TCliProcess r = RunShimmed(call, readOnly, Err("read"));
        EXPECT_EQ(r.code, kExitOk) << args[0] << " " << args[1] << ": " << r.err;
    }
    EXPECT_EQ(Contents(out).size(), 6U);
    // the plain text of a data file, to pack into the share
    std::string plain = out + "/plain.txt";
    test::TRun dumped = test::Cli({ "dump", calibration });
    ASSERT_EQ(dumped.code, kExitOk);
    WriteBytes(plain, dumped.out);
    const std::vector<std::pair<std::vector<std::string>, std::string>> changing {
        { { "add", chart, "25.3", "--wait", "600" }, chart },
        { { "evaluate", calibration, "--wait", "600" }, calibration },
        { { "evaluate", chart }, chart },
        { { "pack", plain, share + "/neu.klb" }, share + "/neu.klb" },
    };
    for (const auto& [args, file] : changing) {
        std::vector<std::string> call { "--home", share };
        call.insert(call.end(), args.begin(), args.end());
        TCliProcess r = RunShimmed(call, readOnly, Err("change"));
        EXPECT_EQ(r.code, kExitFailed) << args[0] << ": " << r.err;
        EXPECT_TRUE(Has(r.err,
            "Datei " + file
                + "\nliegt in einem schreibgeschützten Ordner.\nSie kann angesehen, gedruckt und exportiert, "
                  "aber "
                  "nicht geändert werden."))
            << args[0] << ": " << r.err;
    }
    EXPECT_EQ(Contents(share), files);
}

}
