/*
 * Checks that saves write to a temporary file whose name contains ".zamtmp-" and then replace the
 * target. A replaced file keeps its permission bits and, where allowed, its group. A
 * write-protected file is refused with one message and left unchanged. Temporary files of killed
 * savers are cleared by the next save in that folder, but those of live processes on this host
 * stay. Crashes are simulated by forked children killed with SIGKILL mid-save or mid-backup.
 */
#include "base/file_names.h"
#include "base/process_info.h"
#include "base/section_file.h"
#include "platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zam {

using test::ReadBytes;
using test::TTempDir;

namespace {
    namespace fs = std::filesystem;

    // The HEAD line tells an old file from a new one.
    TSectionFile SmallList(const std::string& text)
    {
        TSectionFile s;
        s.AddLine(s.AddSection("[HEAD]").index, text);
        s.AddLine(s.AddSection("[DATA]").index, "  1  1 0.5");
        return s;
    }

    // Large enough that writing it takes a while, so a kill lands mid-write.
    TSectionFile LargeList(int lines)
    {
        TSectionFile s;
        s.AddLine(s.AddSection("[HEAD]").index, "gross");
        int data = s.AddSection("[DATA]").index;
        for (int i = 0; i < lines; ++i)
            s.AddLine(data, CellLine(i % 60 + 1, i % 7 + 1, std::to_string(i * 0.001)));
        return s;
    }

    // Keeps the permission bits together with the setuid, setgid and sticky bits. When stat fails,
    // st stays zeroed and the result is 0.
    unsigned Mode(const std::string& file)
    {
        struct stat st { };
        ::stat(file.c_str(), &st);
        return st.st_mode & 07777;
    }

    // Counts every entry whose name contains ".zamtmp-", the mark of a temporary save file.
    int TempFilesIn(const std::string& dir)
    {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".zamtmp-") != std::string::npos)
                ++n;
        return n;
    }

    // The umask of the test, restored at its end.
    struct TUmask {
        mode_t previous;
        explicit TUmask(mode_t mask)
            : previous(::umask(mask))
        {
        }
        ~TUmask() { ::umask(previous); }
        TUmask(const TUmask&) = delete;
        TUmask& operator=(const TUmask&) = delete;
    };

    // Starts a child that does the work over and over, kills it after a
    // moment (or, with a folder, as soon as a temporary file stands in it)
    // with SIGKILL and waits for it.
    void KillMidWork(const std::function<void()>& work, int afterMs, const std::string& watched = "")
    {
        // The child repeats the work up to 100000 times with scripted dialogs, so no dialog can
        // block it. It ends with _exit so that no test teardown runs in the child.
        pid_t pid = ::fork();
        if (pid == 0) {
            TScriptedDialogs dlg;
            for (int i = 0; i < 100000; ++i)
                work();
            ::_exit(0);
        }
        // The parent polls every 200 µs until the time is up or, with a watched folder, a
        // temporary file appears. It then kills the child and reaps it with waitpid.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(afterMs);
        while (std::chrono::steady_clock::now() < until && (watched.empty() || TempFilesIn(watched) == 0))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

TEST(AtomicSave, ReplacedFilesKeepTheirPermissionBits)
{
    TTempDir dir;
    // Under umask 077 a new file would get 0600. Each target is first set to a looser mode, so a
    // kept mode can only come from the old file.
    TUmask mask(077);
    TScriptedDialogs dlg;
    struct TCase {
        const char* what;
        std::function<bool(const std::string&)> save;
    };
    const TCase writers[] = {
        { "section file", [](const std::string& f) { return SmallList("neu").SaveFile(f, kOpenExclusive); } },
        { "text lines",
            [](const std::string& f) {
                return WriteTextLines(f, { "a", "b" });
            } },
    };
    for (const auto& w : writers) {
        for (unsigned mode : { 0664U, 0640U, 0604U, 0600U }) {
            SCOPED_TRACE(testing::Message() << w.what << " " << std::oct << mode);
            std::string file = dir.File("rechte.klb");
            ASSERT_TRUE(SmallList("alt").SaveFile(file, kOpenShared));
            ASSERT_EQ(::chmod(file.c_str(), mode), 0);
            EXPECT_TRUE(w.save(file));
            EXPECT_EQ(Mode(file), mode);
        }
    }
    // a new file gets what the umask leaves
    std::string fresh = dir.File("frisch.klb");
    ASSERT_TRUE(SmallList("neu").SaveFile(fresh, kOpenShared));
    // A newly created file gets only what umask 077 leaves, 0600.
    EXPECT_EQ(Mode(fresh), 0600U);
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_EQ(TempFilesIn(dir.Path()), 0);
}

TEST(AtomicSave, ReplacedFilesKeepTheirGroupWhereAllowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file another group needs a second group of the user (root here)";
    TTempDir dir;
    std::string file = dir.File("gruppe.klb");
    ASSERT_TRUE(SmallList("alt").SaveFile(file, kOpenShared));
    ASSERT_EQ(::chown(file.c_str(), static_cast<uid_t>(-1), 4242), 0);
    // After a save run as root, the old file's group 4242 must still be there.
    EXPECT_TRUE(SmallList("neu").SaveFile(file, kOpenShared));
    struct stat st { };
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, 4242U);
}

TEST(AtomicSave, AWriteProtectedFileIsNotReplaced)
{
    TTempDir dir;
    struct TCase {
        const char* what;
        std::function<bool(const std::string&)> save;
    };
    const TCase writers[] = {
        { "section file", [](const std::string& f) { return SmallList("neu").SaveFile(f, kOpenExclusive); } },
        { "text lines", [](const std::string& f) { return WriteTextLines(f, { "neu" }); } },
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        std::string file = dir.File("geschuetzt.klb");
        ASSERT_TRUE(SmallList("alt").SaveFile(file, kOpenShared));
        // With mode 0444 the save returns false with one message, leaving content, mode and folder
        // unchanged. The mode is then restored so that the file can be removed before the next
        // writer runs.
        ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
        std::string before = ReadBytes(file);
        TScriptedDialogs dlg;
        EXPECT_FALSE(w.save(file));
        ASSERT_EQ(dlg.messages.size(), 1U);
        EXPECT_EQ(dlg.messages[0].text, file + ": Datei ist schreibgeschützt!");
        EXPECT_EQ(dlg.messages[0].position, 4);
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_EQ(Mode(file), 0444U);
        EXPECT_EQ(TempFilesIn(dir.Path()), 0);
        ::chmod(file.c_str(), 0644);
        fs::remove(file);
    }
}

TEST(AtomicSave, AKilledSaveLeavesNoTemporaryFileForGood)
{
    TTempDir dir;
    std::string file = dir.File("abbruch.klb");
    // 200000 lines make a save slow enough to be killed before its rename.
    TSectionFile big = LargeList(200000);
    // kill savers the moment their temporary file stands, until one is caught
    // before its rename (most are)
    for (int attempt = 0; attempt < 20 && TempFilesIn(dir.Path()) == 0; ++attempt)
        KillMidWork([&] { big.SaveFile(file, kOpenExclusive); }, 30000, dir.Path());
    ASSERT_GT(TempFilesIn(dir.Path()), 0) << "no save was caught mid-write";
    // what stands under the name is a whole file
    if (FileExists(file)) {
        TSectionFile loaded;
        ASSERT_TRUE(loaded.LoadFile(file, kOpenShared));
        EXPECT_EQ(loaded.LineCount(2), 200000);
    }
    // the next save in that folder, of any file, clears what the dead left
    TScriptedDialogs dlg;
    // Saving a different file in the same folder removes the dead savers' temporary files without
    // any message.
    EXPECT_TRUE(SmallList("x").SaveFile(dir.File("andere.klb"), kOpenShared));
    EXPECT_EQ(TempFilesIn(dir.Path()), 0);
    EXPECT_TRUE(dlg.messages.empty());
}

TEST(AtomicSave, TemporaryFilesOfLiveProcessesStay)
{
    TTempDir dir;
    // a save in progress elsewhere on this machine: a live process's name
    pid_t pid = ::fork();
    if (pid == 0) {
        ::pause();
        ::_exit(0);
    }
    // The name follows the pattern ".<name>.zamtmp-<host, up to 32 chars>-<pid>-<counter>". The
    // paused child is alive, so its file must stay.
    std::string live
        = dir.File(".laufend.klb.zamtmp-" + HostName().substr(0, 32) + "-" + std::to_string(pid) + "-0");
    test::WriteBytes(live, "halb");
    std::string foreign = dir.File(".x.klb.zamtmp-anderer-rechner-1-0");
    test::WriteBytes(foreign, "halb");
    TScriptedDialogs dlg;
    EXPECT_TRUE(SmallList("x").SaveFile(dir.File("x.klb"), kOpenShared));
    EXPECT_TRUE(FileExists(live));
    EXPECT_TRUE(FileExists(foreign)); // another machine's process cannot be asked
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

TEST(AtomicSave, AKilledBackupCopyNeverLeavesAPartialBackup)
{
    TTempDir dir;
    std::string file = dir.File("sicher.klb");
    ASSERT_TRUE(LargeList(200000).SaveFile(file, kOpenShared));
    std::string content = ReadBytes(file);
    std::string backup = BackupFileName(file);
    // Kills fall at 5, 12, 19 and up to 68 ms to vary the moment. Any backup that exists must
    // equal the full original.
    for (int attempt = 0; attempt < 10; ++attempt) {
        KillMidWork([&] { MakeBackupCopy(file); }, 5 + attempt * 7);
        if (FileExists(backup)) {
            ASSERT_EQ(ReadBytes(backup), content) << "attempt " << attempt;
        }
    }
    EXPECT_TRUE(MakeBackupCopy(file));
    EXPECT_EQ(ReadBytes(backup), content);
}

}
