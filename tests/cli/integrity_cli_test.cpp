// The safety of data files through zam-cli as users and instruments meet it:
// real files, links, pipes, locks and several processes at once.

#include "base/coded_real.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/process_info.h"
#include "base/section_file.h"
#include "cli/cli.h"
#include "cli_process.h"
#include "cli_run.h"
#include "platform/cp1252.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zam {

using test::Cli;
using test::ReadBytes;
using test::SpawnCli;
using test::TCliProcess;
using test::TRun;
using test::TTempDir;
using test::WaitCli;
using test::WriteBytes;

namespace {
    namespace fs = std::filesystem;

    // Example copies files from this folder into the test's temporary folder, so the demo files
    // themselves are never changed.
    const std::string kExamples = test::DemoFolder();

    // Plain-text chart sources that the pack command turns into data files.
    std::string Fixture(const std::string& plain) { return std::string(ZAM_TEST_DATA) + "/charts/" + plain; }

    // Reads a data file and returns the lines of one section. Used to count stored values and to
    // read stored results.
    std::vector<std::string> Section(const std::string& file, const char* name)
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenShared));
        return list.Lines(list.FindSection(name).index);
    }

    // zam-cli speaks UTF-8; the texts here are Windows-1252 like the program's
    bool Has(const std::string& text, const std::string& part)
    {
        return text.find(Cp1252ToUtf8(part)) != std::string::npos;
    }

    // Overlapping hits are counted too, because each search restarts one byte after the previous
    // hit.
    int Count(const std::string& text, const std::string& part)
    {
        std::string utf8 = Cp1252ToUtf8(part);
        int n = 0;
        for (std::size_t at = text.find(utf8); at != std::string::npos; at = text.find(utf8, at + 1))
            ++n;
        return n;
    }

    // zam-cli as its own process, killed after `seconds`.
    TCliProcess RunProcess(const std::vector<std::string>& args, const TTempDir& dir, int seconds = 60)
    {
        // The error file carries the test process's pid in its name.
        std::string errFile = dir.File("stderr-" + std::to_string(::getpid()) + ".txt");
        return WaitCli(SpawnCli(args, errFile), errFile, seconds);
    }

    struct IntegrityCli : ::testing::Test {
        TTempDir dir;
        // A fixed clock makes stored dates predictable, for example "11.12.26  09:30" in an added
        // data line. TearDown passes zeros after each test.
        void SetUp() override { SetFixedNow(11, 12, 2026, 9, 30); }
        void TearDown() override { SetFixedNow(0, 0, 0, 0, 0); }

        std::string Chart(const std::string& plain, const std::string& name)
        {
            std::string file = dir.File(name);
            EXPECT_EQ(Cli({ "pack", Fixture(plain), file }).code, kExitOk);
            return file;
        }
        std::string Example(const std::string& name, const std::string& as = "")
        {
            std::string file = dir.File(as.empty() ? name : as);
            fs::copy_file(kExamples + "/" + name, file, fs::copy_options::overwrite_existing);
            return file;
        }
        // A lock file that names a live process of this machine.
        void LockByLiveProcess(const std::string& file, pid_t pid)
        {
            // The lock text holds user, host, pid and time. The pid given is that of a child that
            // still runs on this host.
            WriteBytes(LockFileName(file),
                "Max Mustermann|" + HostName() + "|" + std::to_string(pid) + "|11.12.26 09:00\n");
        }
    };

    // A child that lives until it is killed.
    struct TLiveProcess {
        // pid is the child's id in the parent and 0 in the child.
        pid_t pid;
        TLiveProcess()
            : pid(::fork())
        {
            // The child waits until it is killed. _exit keeps it from returning into the test and
            // running the parent's cleanup.
            if (pid == 0) {
                ::pause();
                ::_exit(0);
            }
        }
        // SIGKILL and then waitpid reap the child. After the scope its pid names no live process,
        // so a lock naming it is stale.
        ~TLiveProcess()
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        TLiveProcess(const TLiveProcess&) = delete;
        TLiveProcess& operator=(const TLiveProcess&) = delete;
    };
}

TEST_F(IntegrityCli, AddRefusesEveryFileThatIsNoChartAndTouchesNothing)
{
    // Every demo kind other than a chart. add must stop before it makes a lock or a backup.
    for (const char* name : { "blei_icpms.klb", "blei_varianzen.vho", "cadmium_wiederfindungsfunktion.wff",
             "blei_blindwert.blw", "cadmium_standardaddition.sad", "kupfer_proben.pak",
             "blei_messunsicherheit.mun", "nitrat_gleichwertigkeit.glw", "zambasis.dat" }) {
        std::string file = Example(name);
        std::string before = ReadBytes(file);
        TRun r = Cli({ "add", file, "25.2" });
        EXPECT_EQ(r.code, kExitNotDataFile) << name;
        EXPECT_TRUE(Has(r.err, "ist keine Kontrollkarte")) << name << r.err;
        EXPECT_EQ(ReadBytes(file), before) << name;
        EXPECT_FALSE(FileExists(BackupFileName(file))) << name;
        EXPECT_FALSE(FileExists(LockFileName(file))) << name;
    }
    // evaluate: a file of no evaluated kind stays as it is
    std::string notes = dir.File("notiz.txt");
    WriteBytes(notes, "Notiz\n");
    // zambasis.dat is already in the folder from the loop above; it is evaluated here as a file of
    // no evaluated kind.
    for (const std::string& file : { dir.File("zambasis.dat"), notes }) {
        std::string before = ReadBytes(file);
        TRun r = Cli({ "evaluate", file });
        EXPECT_NE(r.code, kExitOk) << file;
        EXPECT_FALSE(r.err.empty()) << file;
        EXPECT_EQ(ReadBytes(file), before) << file;
        EXPECT_FALSE(FileExists(BackupFileName(file))) << file;
    }
}

TEST_F(IntegrityCli, EvaluateOfAProcedureTakesTheLock)
{
    std::string file = Example("blei_icpms.klb");
    std::string before = ReadBytes(file);
    {
        TLiveProcess editor;
        LockByLiveProcess(file, editor.pid);
        // --wait 0 makes the run give up at once instead of waiting for the lock.
        TRun r = Cli({ "evaluate", file, "--wait", "0" });
        EXPECT_EQ(r.code, kExitFailed);
        EXPECT_TRUE(Has(r.err, "wird gerade von einem anderen Anwender verwendet")) << r.err;
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_FALSE(FileExists(BackupFileName(file)));
        EXPECT_TRUE(FileExists(LockFileName(file))); // the editor's lock stays
    }
    // the editor has gone: its lock is stale, the evaluation runs and lets go
    TRun r = Cli({ "evaluate", file, "--wait", "0" });
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_FALSE(FileExists(LockFileName(file)));
    // The backup holds the file as it was before this evaluation.
    EXPECT_EQ(ReadBytes(BackupFileName(file)), before);
}

TEST_F(IntegrityCli, EvaluateAnswersEachCauseWithItsExitCodeAndLeavesNeitherLockNorBackup)
{
    // A named pipe, a file with only a title and a head, a folder and the base data each give a
    // different exit code and message.
    ASSERT_EQ(::mkfifo(dir.File("rohr.klb").c_str(), 0644), 0);
    WriteBytes(dir.File("leer.klb"), "Titel\n[HEAD]\n");
    ASSERT_TRUE(fs::create_directory(dir.File("ordner.klb")));
    Example("zambasis.dat");
    struct TCase {
        const char* name;
        int code;
        const char* message; // part of stderr
    };
    const TCase cases[] = {
        { "fehlt.klb", kExitFileMissing, "Datei nicht gefunden: " },
        { "ordner.klb", kExitFileMissing, " ist ein Verzeichnis, keine Datei." },
        { "rohr.klb", kExitFileMissing, "rohr.klb" },
        { "leer.klb", kExitNotDataFile, " ist keine ZAM-Datei!" },
        { "zambasis.dat", kExitFailed, "ist in dieser Version noch nicht verfügbar." },
    };
    for (const TCase& c : cases) {
        std::string file = dir.File(c.name);
        TRun r = Cli({ "evaluate", file, "--wait", "0" });
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_TRUE(Has(r.err, c.message)) << c.name << ": " << r.err;
        // None of the failures may leave a lock or a backup behind.
        EXPECT_FALSE(fs::exists(LockFileName(file))) << c.name;
        EXPECT_FALSE(fs::exists(BackupFileName(file))) << c.name;
    }
}

TEST_F(IntegrityCli, LinksPlacedUnderTheNamesOfBackupAndTemporaryFilesAreNeverWrittenThrough)
{
    std::string chart = Chart("mean.txt", "blei.mwk");
    std::string victim = dir.File("fremd.txt");
    WriteBytes(victim, "eine andere Datei\n");
    // the backup's name is a link to another file of the user
    fs::create_symlink(victim, BackupFileName(chart));
    // a dead process's temporary name is a link too; the cleanup leaves it
    std::string planted = dir.File(".blei.mwk.zamtmp-" + HostName().substr(0, 32) + "-999999999-0");
    fs::create_symlink(victim, planted);
    std::string before = ReadBytes(chart);
    // The add must put a real backup file where the link was, instead of writing through the link.
    TRun r = Cli({ "add", chart, "10.9" });
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(ReadBytes(victim), "eine andere Datei\n");
    EXPECT_FALSE(fs::is_symlink(chart));
    EXPECT_FALSE(fs::is_symlink(BackupFileName(chart)));
    EXPECT_EQ(ReadBytes(BackupFileName(chart)), before);
    EXPECT_TRUE(fs::is_symlink(planted));
    // mean.txt holds 45 values, so one add gives 46.
    EXPECT_EQ(Section(chart, "[DATA]").size(), 46U);
}

TEST_F(IntegrityCli, ReportWritesItsTableOnlyToACsvFile)
{
    std::string chart = Chart("mean.txt", "blei.mwk");
    std::string before = ReadBytes(chart);
    // A --csv target whose name is the chart itself is refused by its extension before anything is
    // written.
    TRun named = Cli({ "report", dir.Path(), "--csv", chart });
    EXPECT_EQ(named.code, kExitUsage);
    EXPECT_TRUE(Has(named.err, "muss auf .csv enden")) << named.err;
    EXPECT_EQ(ReadBytes(chart), before);
    // a .csv name that is a link to the chart: the link is replaced, the chart stays
    std::string link = dir.File("report.csv");
    fs::create_symlink(chart, link);
    // The link carries a .csv name, so it is accepted, but the table replaces the link instead of
    // going into the chart.
    TRun linked = Cli({ "report", dir.Path(), "--csv", link });
    EXPECT_EQ(linked.code, kExitOk) << linked.err;
    EXPECT_EQ(ReadBytes(chart), before);
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_TRUE(Has(ReadBytes(link), "blei.mwk"));
}

TEST_F(IntegrityCli, ADataFileReachedThroughALinkIsSavedWhereItIs)
{
    fs::create_directory(dir.File("archiv"));
    // The chart lies in a subfolder. A relative symbolic link and a hard link give it two further
    // names.
    std::string real = Chart("mean.txt", "archiv/blei.mwk");
    std::string soft = dir.File("blei.mwk");
    fs::create_symlink("archiv/blei.mwk", soft);
    std::string hard = dir.File("zweiter_name.mwk");
    fs::create_hard_link(real, hard);
    TRun viaSoft = Cli({ "add", soft, "10.9", "--remark", "ueber Link" });
    EXPECT_EQ(viaSoft.code, kExitOk) << viaSoft.err;
    TRun viaHard = Cli({ "add", hard, "11.1", "--remark", "zweiter Name" });
    EXPECT_EQ(viaHard.code, kExitOk) << viaHard.err;
    EXPECT_TRUE(fs::is_symlink(soft));
    // Still two names: the saves wrote into the same file instead of putting a new file in its
    // place.
    EXPECT_EQ(fs::hard_link_count(real), 2U);
    for (const std::string& name : { real, soft, hard }) {
        std::vector<std::string> data = Section(name, "[DATA]");
        ASSERT_EQ(data.size(), 47U) << name;
        // data[45] is the 46th line, stored by the first add through the symbolic link.
        EXPECT_TRUE(data[45].ends_with("^ueber Link")) << name;
        EXPECT_TRUE(data[46].ends_with("^zweiter Name")) << name;
    }
}

TEST_F(IntegrityCli, BackupAndLockNamesTakeTheExtensionFromTheLastDot)
{
    // The backup name keeps everything up to the last dot and then puts an underscore before the
    // extension's first two characters. The lock name puts a fixed byte there instead. A name
    // without a dot gets a dot and only that character.
    struct TCase {
        const char* name;
        const char* backup;
        const char* lock;
    } cases[] = {
        { "blei.2024.mwk", "blei.2024._mw", "blei.2024.\xA7mw" },
        { "blei.2025.mwk", "blei.2025._mw", "blei.2025.\xA7mw" },
        { "blei.mwk", "blei._mw", "blei.\xA7mw" },
        { "ohne_punkt", "ohne_punkt._", "ohne_punkt.\xA7" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BackupFileName(dir.File(c.name)), dir.File(c.backup));
        EXPECT_EQ(LockFileName(dir.File(c.name)), dir.File(c.lock));
    }
    std::string y2024 = Chart("mean.txt", "blei.2024.mwk");
    std::string y2025 = Chart("mean.txt", "blei.2025.mwk");
    // A calibration with the same stem as a chart must get ._kl, so its backup cannot clash with
    // the chart's ._mw.
    std::string calibration = Example("blei_icpms.klb", "blei.2025.klb");
    std::string before2024 = ReadBytes(y2024);
    std::string before2025 = ReadBytes(y2025);
    std::string beforeCalibration = ReadBytes(calibration);
    EXPECT_EQ(Cli({ "add", y2024, "10.9" }).code, kExitOk);
    EXPECT_EQ(Cli({ "add", y2025, "11.0" }).code, kExitOk);
    TRun evaluated = Cli({ "evaluate", calibration });
    EXPECT_EQ(evaluated.code, kExitOk) << evaluated.err;
    EXPECT_EQ(ReadBytes(dir.File("blei.2024._mw")), before2024);
    EXPECT_EQ(ReadBytes(dir.File("blei.2025._mw")), before2025);
    EXPECT_EQ(ReadBytes(dir.File("blei.2025._kl")), beforeCalibration);
}

TEST_F(IntegrityCli, EveryFieldTextIsCleanedOfCarets)
{
    std::string chart = Chart("mean.txt", "blei.mwk");
    // The caret separates the fields of a data line, so each caret in the user and the remark
    // becomes a space. The stored line is value, date, user and remark.
    TRun r = Cli({ "add", chart, "10.9", "--user", "Max^falsch", "--remark", "echte^Bemerkung" });
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(Section(chart, "[DATA]").back(), "10.9^11.12.26  09:30^Max falsch^echte Bemerkung");
    TRun judged = Cli({ "judge", chart });
    EXPECT_TRUE(Has(judged.out, "D;46;10.9;")) << judged.out;
}

TEST_F(IntegrityCli, ReportReadsOnlyRegularFilesAndNamesWhatItLeftOut)
{
    Chart("mean.txt", "blei.mwk");
    ASSERT_EQ(::mkfifo(dir.File("rohr.mwk").c_str(), 0644), 0);
    // /dev/zero never ends, so a link to it must be left out just like the pipe.
    fs::create_symlink("/dev/zero", dir.File("null.spk"));
    WriteBytes(dir.File("kaputt.bwk"), "keine ZAM-Datei\n");
    // Run as a separate process with a 30-second limit, so a read stuck on the pipe or on
    // /dev/zero ends the test instead of blocking it.
    TCliProcess p = RunProcess({ "report", dir.Path() }, dir, 30);
    // The exit code reports the skipped files even though blei.mwk is read, and only the skipped
    // names appear in the error output.
    EXPECT_EQ(p.code, kExitFileMissing) << p.err;
    for (const char* name : { "rohr.mwk", "null.spk", "kaputt.bwk" })
        EXPECT_TRUE(Has(p.err, "Nicht lesbar und übergangen: " + dir.File(name))) << p.err;
    EXPECT_FALSE(Has(p.err, "blei.mwk"));
    // a data command on the pipe itself
    TCliProcess show = RunProcess({ "show", dir.File("rohr.mwk") }, dir, 30);
    EXPECT_NE(show.code, kExitOk);
    EXPECT_NE(show.code, -1);
}

TEST_F(IntegrityCli, AnEndlessLineIsCutWithAMessageAndTheFileIsNotChanged)
{
    std::string chart = Chart("mean.txt", "blei.mwk");
    std::string bytes = ReadBytes(chart);
    // a line of 17 megabytes behind the file's lines
    bytes += std::string(17 << 20, 'x') + "\r\n";
    WriteBytes(chart, bytes);
    TRun shown = Cli({ "show", chart });
    // show only warns and still succeeds.
    EXPECT_EQ(shown.code, kExitOk);
    EXPECT_TRUE(Has(shown.err, "Zeile länger als 16777216 Zeichen")) << shown.err.substr(0, 300);
    TRun added = Cli({ "add", chart, "10.9" });
    // add refuses the damaged file, and its bytes stay exactly as written.
    EXPECT_EQ(added.code, kExitFailed);
    EXPECT_TRUE(Has(added.err, "ist beschädigt und wird nicht geändert")) << added.err.substr(0, 300);
    EXPECT_EQ(ReadBytes(chart), bytes);
}

TEST_F(IntegrityCli, BlankValuesBeyondAnyUnitGiveNoInfinity)
{
    std::string file = Example("blei_blindwert.blw");
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    int data = list.FindSection("[DATA]").index;
    for (int j = 0; j < list.LineCount(data); ++j)
        if (list.GetCell(data, j).col == 3 && list.GetCell(data, j).row == 2)
            list.SetLine(data, j, CellLine(2, 3, "1e160"));
    ASSERT_TRUE(list.SaveFile(file, kOpenShared));
    TRun evaluated = Cli({ "evaluate", file });
    EXPECT_EQ(evaluated.code, kExitOk) << evaluated.err;
    std::string csv = dir.File("blw.csv");
    EXPECT_EQ(Cli({ "export", file, csv }).code, kExitOk);
    std::string dif = dir.File("blw.dif");
    EXPECT_EQ(Cli({ "export", file, dif }).code, kExitOk);
    std::string results;
    for (const auto& l : Section(file, "[RESULTS]"))
        results += l + "\n";
    // The stored results, evaluate's output, show, both export formats and dump are all searched.
    for (const std::string& text : { results, evaluated.out, Cli({ "show", file }).out, ReadBytes(csv),
             ReadBytes(dif), Cli({ "dump", file }).out }) {
        std::string lower = text;
        std::transform(
            lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        // "inf" only counts when "informat" appears nowhere, so German words such as Information
        // do not trip the check. "nan" has no such exception.
        EXPECT_FALSE(Has(lower, "inf") && !Has(lower, "informat")) << text.substr(0, 2000);
        EXPECT_FALSE(Has(lower, "nan")) << text.substr(0, 2000);
    }
    // ten blanks, one of 1e160: the mean 1e159 as a number in full
    EXPECT_TRUE(Has(results, "\n1000000000000000") && Has(results, ".000000 [cps]")) << results;
}

TEST_F(IntegrityCli, EveryFailureToSaveSaysWhy)
{
    std::string chart = Chart("mean.txt", "blei.mwk");
    std::string before = ReadBytes(chart);
    // the backup's name taken by a folder
    fs::create_directory(BackupFileName(chart));
    // add and evaluate both need the backup first, and both must stop with the same message and
    // leave the chart unchanged.
    for (const std::vector<std::string>& args : { std::vector<std::string> { "add", chart, "10.9" },
             std::vector<std::string> { "evaluate", chart } }) {
        TRun r = Cli(args);
        EXPECT_EQ(r.code, kExitFailed) << args[0];
        EXPECT_TRUE(Has(r.err, "Sicherungskopie " + BackupFileName(chart) + " kann nicht angelegt werden"))
            << args[0] << r.err;
        EXPECT_EQ(ReadBytes(chart), before);
    }
    fs::remove(BackupFileName(chart));
    // a write-protected chart says so
    ASSERT_EQ(::chmod(chart.c_str(), 0444), 0);
    TRun protectedAdd = Cli({ "add", chart, "10.9" });
    EXPECT_EQ(protectedAdd.code, kExitFailed);
    EXPECT_TRUE(Has(protectedAdd.err, chart + ": Datei ist schreibgeschützt!")) << protectedAdd.err;
    // The message must name the write protection, not a general failure to open the file.
    EXPECT_FALSE(Has(protectedAdd.err, "kann nicht geöffnet werden"));
    EXPECT_EQ(ReadBytes(chart), before);
    ::chmod(chart.c_str(), 0644);
    // a read-only folder: refused before anything is read for a change, with
    // the reason; no backup, no save
    bool readOnlyFolder = test::RunUnprivileged([&] {
        TTempDir own;
        std::string file = own.File("k.mwk");
        WriteBytes(file, before);
        ::chmod(own.Path().c_str(), 0555);
        std::string was = ReadBytes(file);
        TRun r = Cli({ "add", file, "10.9" });
        ::chmod(own.Path().c_str(), 0755);
        return r.code == kExitFailed && Has(r.err, "liegt in einem schreibgeschützten Ordner")
            && ReadBytes(file) == was && !FileExists(BackupFileName(file));
    });
    EXPECT_TRUE(readOnlyFolder);
}

TEST_F(IntegrityCli, FourProcessesAddingAtOnceLoseAndDuplicateNothing)
{
    std::string chart = Chart("mean.txt", "blei.mwk");
    const int processes = 4;
    const int adds = 40;
    std::vector<pid_t> writers;
    // Each forked writer runs 40 adds one after another and exits with its number of failed adds.
    // So the parent only sees 0 when every add stored its value.
    for (int p = 0; p < processes; ++p) {
        pid_t pid = ::fork();
        if (pid == 0) {
            int failed = 0;
            for (int k = 0; k < adds; ++k) {
                // Each writer gets its own error file.
                std::string errFile = dir.File("err-" + std::to_string(p) + ".txt");
                // The values run from 10.0 to 10.9, and the remark P<p>-<k> is unique to each add,
                // so every stored line can be traced.
                pid_t one = SpawnCli({ "add", chart, "10." + std::to_string(k % 10), "--remark",
                                         "P" + std::to_string(p) + "-" + std::to_string(k) },
                    errFile);
                int status = 0;
                ::waitpid(one, &status, 0);
                // stored, also when the value is out of control (exit code 6)
                bool stored = WIFEXITED(status)
                    && (WEXITSTATUS(status) == kExitOk || WEXITSTATUS(status) == kExitOutOfControl);
                failed += stored ? 0 : 1;
            }
            ::_exit(failed);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "writer died";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "adds refused";
    }
    std::vector<std::string> data = Section(chart, "[DATA]");
    // 45 starting values plus 4·40 = 160 added gives 205 lines.
    ASSERT_EQ(data.size(), 45U + processes * adds);
    std::multiset<std::string> remarks;
    for (std::size_t k = 45; k < data.size(); ++k)
        remarks.insert(data[k].substr(data[k].rfind('^') + 1));
    for (int p = 0; p < processes; ++p)
        for (int k = 0; k < adds; ++k)
            EXPECT_EQ(remarks.count("P" + std::to_string(p) + "-" + std::to_string(k)), 1U);
    // No writer may leave its lock behind once all are done.
    EXPECT_FALSE(FileExists(LockFileName(chart)));
}

TEST_F(IntegrityCli, AddWaitsForTheLockAsLongAsItIsTold)
{
    std::string chart = Chart("mean.txt", "blei.mwk");
    TLiveProcess editor;
    LockByLiveProcess(chart, editor.pid);
    TRun refused = Cli({ "add", chart, "10.9", "--wait", "0" });
    EXPECT_EQ(refused.code, kExitFailed);
    EXPECT_TRUE(Has(refused.err, "wird gerade von einem anderen Anwender verwendet")) << refused.err;
    // export also waits for the lock and fails at once with --wait 0.
    TRun exported = Cli({ "export", chart, dir.File("k.csv"), "--wait", "0" });
    EXPECT_EQ(exported.code, kExitFailed);
    // A non-numeric wait is a usage error.
    EXPECT_EQ(Cli({ "add", chart, "10.9", "--wait", "soon" }).code, kExitUsage);
    // the editor lets go while the add waits
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        DeleteFile(LockFileName(chart));
    });
    TRun waited = Cli({ "add", chart, "10.9", "--wait", "30" });
    release.join();
    EXPECT_EQ(waited.code, kExitOk) << waited.err;
    EXPECT_EQ(Section(chart, "[DATA]").size(), 46U);
}

TEST_F(IntegrityCli, AKilledAddNeverLeavesAnEmptyLockFile)
{
    std::string chart = Chart("mean.txt", "blei.mwk");
    std::string lock = LockFileName(chart);
    int emptyLocks = 0;
    for (int k = 0; k < 30; ++k) {
        pid_t pid = SpawnCli({ "add", chart, "10.5" }, dir.File("err.txt"));
        // The delay runs from 500 µs up to 500 + 997·19 = 19443 µs, about 19.4 ms, so the kills
        // fall at different stages of the run.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 997 * (k % 20)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // A lock file that exists but is empty is counted; a missing lock or one with text is not.
        if (FileExists(lock) && ReadBytes(lock).empty())
            ++emptyLocks;
    }
    EXPECT_EQ(emptyLocks, 0);
    // whatever a killed add left, the next one goes through at once (as a
    // process too: the adds before it are dated by the clock)
    TCliProcess r = RunProcess({ "add", chart, "10.5", "--wait", "0" }, dir);
    EXPECT_TRUE(r.code == kExitOk || r.code == kExitOutOfControl) << r.code << r.err;
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(chart, kOpenShared));
    // At least 46, because some killed adds may have stored their value before the kill.
    EXPECT_GE(list.FindSection("[DATA]").count, 46);
}

TEST_F(IntegrityCli, PackWithoutSectionsWritesNothing)
{
    // Title and text only; sections without lines; a head with one line and nothing more. None of
    // them may produce a target file.
    const std::string texts[]
        = { "nur ein Titel\nund Text\n", "Titel\n[HEAD]\n[DATA]\n", "Titel\n[HEAD]\n03\n" };
    for (const auto& text : texts) {
        std::string plain = dir.File("plain.txt");
        WriteBytes(plain, text);
        std::string target = dir.File("neu.klb");
        TRun r = Cli({ "pack", plain, target });
        EXPECT_EQ(r.code, kExitFailed) << text;
        EXPECT_TRUE(Has(r.err, "keine ZAM-Datei")) << r.err;
        EXPECT_FALSE(FileExists(target)) << text;
    }
}

TEST_F(IntegrityCli, StatsNamesTheValidRange)
{
    std::string chart = Chart("mean.txt", "blei.mwk");
    // mean.txt holds 45 values, so --to 99 is out of range, and the message names 1 to 45.
    TRun r = Cli({ "stats", chart, "--from", "5", "--to", "99" });
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_TRUE(Has(r.err, "--from und --to müssen zwischen 1 und 45 liegen")) << r.err;
    EXPECT_FALSE(Has(r.err, "Kein Endzeitpunkt"));
    EXPECT_EQ(Cli({ "stats", chart, "--from", "5", "--to", "45" }).code, kExitOk);
}

TEST_F(IntegrityCli, AChartWithoutLimitsInStateOneOrTwoIsShownEvaluatedAndPrinted)
{
    for (const char* state : { "1", "2" }) {
        std::string file = dir.File(std::string("ohne") + state + ".mwk");
        std::string plain = ReadBytes(Fixture("mean.txt"));
        // no [LIMITS] section at all, and the limit state asked for
        std::size_t limits = plain.find("[LIMITS]");
        if (limits != std::string::npos) {
            std::size_t next = plain.find("\n[", limits + 1);
            plain.erase(limits, next == std::string::npos ? std::string::npos : next + 1 - limits);
        }
        std::size_t params = plain.find("[PARAMS]\n");
        // params + 9 is the first character after "[PARAMS]\n". That character is replaced by the
        // limit state 1 or 2.
        plain.replace(params + 9, 1, state);
        WriteBytes(dir.File("plain.txt"), plain);
        ASSERT_EQ(Cli({ "pack", dir.File("plain.txt"), file }).code, kExitOk);
        TRun shown = Cli({ "show", file });
        EXPECT_EQ(shown.code, kExitOk) << state << shown.err;
        EXPECT_TRUE(Has(shown.out, "Keine Außer-Kontroll-Situationen")) << state;
        EXPECT_EQ(Cli({ "judge", file }).code, kExitOk);
        EXPECT_EQ(Cli({ "evaluate", file }).code, kExitOk) << state;
        EXPECT_EQ(Cli({ "export", file, dir.File("k.csv") }).code, kExitOk) << state;
        // Printing runs as a separate process with a time limit.
        TCliProcess printed = RunProcess({ "print", file, dir.File("k.pdf"), "--graphic" }, dir);
        EXPECT_EQ(printed.code, kExitOk) << state << printed.err;
    }
}

TEST_F(IntegrityCli, CountsReadFromTheFileBoundTheWork)
{
    std::string plain = ReadBytes(Fixture("extended.txt"));
    std::size_t params = plain.find("[PARAMS]\n");
    std::size_t lines = params + 9;
    // Skips two lines after the [PARAMS] header to reach the period length.
    for (int k = 0; k < 2; ++k)
        lines = plain.find('\n', lines) + 1;
    // period length and n of the extended range chart far beyond the dialogs
    std::size_t end = plain.find('\n', lines);
    plain.replace(lines, end - lines, "100000000");
    lines = plain.find('\n', lines) + 1;
    lines = plain.find('\n', lines) + 1;
    end = plain.find('\n', lines);
    // 2147483648 is one more than the largest 32-bit int, 2147483647.
    plain.replace(lines, end - lines, "2147483648");
    WriteBytes(dir.File("plain.txt"), plain);
    std::string file = dir.File("weit.swk");
    ASSERT_EQ(Cli({ "pack", dir.File("plain.txt"), file }).code, kExitOk);
    for (const std::vector<std::string>& args : { std::vector<std::string> { "show", file },
             std::vector<std::string> { "plot", file, dir.File("k.png") },
             std::vector<std::string> { "print", file, dir.File("k.pdf"), "--graphic" },
             std::vector<std::string> { "export", file, dir.File("k.csv") } }) {
        TCliProcess p = RunProcess(args, dir, 60);
        EXPECT_EQ(p.code, kExitOk) << args[0] << p.err;
        // Two counts are out of range, yet each command must report the damage exactly once.
        EXPECT_EQ(Count(p.err, "ist beschädigt"), 1) << args[0] << p.err;
        EXPECT_TRUE(Has(p.err, "Periodenlänge \"100000000\" nicht in 15 - 60, ausgewertet mit 60.")) << p.err;
        EXPECT_TRUE(Has(p.err, "Anz. Mehrfachmessungen \"2147483648\" nicht in 2 - 10, ausgewertet mit 10."))
            << p.err;
    }
}

TEST_F(IntegrityCli, DecimalCountsReadFromAFileBoundTheWork)
{
    // [RESNUM] lines 0 and 1 hold the decimals of x and y of every procedure built on a calibration
    for (const char* name : { "blei_icpms.klb", "blei_blindwert.blw", "cadmium_wiederfindungsfunktion.wff",
             "kupfer_proben.pak", "cadmium_standardaddition.sad" }) {
        std::string file = Example(name);
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file, kOpenShared));
        int resnum = list.FindSection("[RESNUM]").index;
        for (int j : { 0, 1 })
            list.SetLine(resnum, j, EncodeReal(2147483647.0));
        ASSERT_TRUE(list.SaveFile(file, kOpenShared));
        for (const std::vector<std::string>& args : { std::vector<std::string> { "show", file },
                 std::vector<std::string> { "export", file, dir.File("x.dif") },
                 std::vector<std::string> { "evaluate", file } }) {
            TCliProcess p = RunProcess(args, dir, 60);
            EXPECT_EQ(p.code, kExitOk) << name << " " << args[0] << p.err;
        }
    }
}

TEST_F(IntegrityCli, TheDemoFilesEvaluatedAgainStayByteForByte)
{
    for (const auto& entry : fs::directory_iterator(kExamples)) {
        std::string name = entry.path().filename().string();
        // The base data are skipped because evaluate refuses them, as an earlier test shows.
        if (name == "zambasis.dat")
            continue;
        std::string file = Example(name);
        std::string before = ReadBytes(file);
        // --home points at the demo folder itself.
        TRun r = Cli({ "--home", kExamples, "evaluate", file });
        EXPECT_EQ(r.code, kExitOk) << name << r.err;
        // Evaluating again must leave every demo file byte for byte as it was, so the stored
        // results equal a fresh computation.
        EXPECT_EQ(ReadBytes(file), before) << name;
    }
}

}
