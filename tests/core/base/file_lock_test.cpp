#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/os_path.h"
#include "base/process_info.h"
#include "base/section_file.h"
#include "platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zam {

using test::TTempDir;

namespace {
    const std::string kLockedMessage = "\rwird gerade von einem anderen Anwender verwendet.\r"
                                       "Der Zugriff ist momentan nicht möglich!";

    void MakeDataFile(const std::string& file)
    {
        TSectionFile s;
        s.AddLine(s.AddSection("[HEAD]").index, "03");
        s.AddLine(s.AddSection("[DATA]").index, "  1  1 1");
        ASSERT_TRUE(s.SaveFile(file, kOpenShared));
    }

    // The lock file's time stamp set `seconds` into the past.
    void Age(const std::string& name, long seconds)
    {
        struct timeval times[2];
        times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - seconds;
        times[0].tv_usec = times[1].tv_usec = 0;
        ASSERT_EQ(::utimes(ToOsPath(name).string().c_str(), times), 0);
    }

    // Whether this folder's file system makes hard links (not on a share
    // without them, nor under the shim that plays one).
    bool HardLinksWork(const TTempDir& dir)
    {
        std::string a = dir.File("probe-a");
        test::WriteBytes(a, "x");
        bool works = ::link(a.c_str(), dir.File("probe-b").c_str()) == 0;
        DeleteFile(dir.File("probe-b"));
        DeleteFile(a);
        return works;
    }

    // A process id that has surely ended: a child that was waited for.
    pid_t DeadProcess()
    {
        pid_t dead = ::fork();
        if (dead == 0)
            ::_exit(0);
        ::waitpid(dead, nullptr, 0);
        return dead;
    }

    // A second process that opens the file for editing and holds it until told
    // to go on; then it saves in mode 2 when asked (releasing the lock), or just
    // ends (leaving a stale lock).
    struct THolder {
        pid_t pid = -1;
        int toChild = -1;

        void Start(const std::string& file, bool saveAtEnd)
        {
            int ready[2];
            int go[2];
            ASSERT_EQ(::pipe(ready), 0);
            ASSERT_EQ(::pipe(go), 0);
            pid = ::fork();
            if (pid == 0) {
                TSectionFile s;
                char c = s.LoadFile(file, kOpenEdit) ? 'y' : 'n';
                (void)!::write(ready[1], &c, 1);
                (void)!::read(go[0], &c, 1);
                if (saveAtEnd)
                    s.SaveFile(file, kOpenEdit);
                ::_exit(0);
            }
            char c = 0;
            ASSERT_EQ(::read(ready[0], &c, 1), 1);
            ASSERT_EQ(c, 'y');
            toChild = go[1];
            ::close(ready[0]);
            ::close(ready[1]);
            ::close(go[0]);
        }

        void Finish()
        {
            char c = 'g';
            (void)!::write(toChild, &c, 1);
            ::close(toChild);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    };
}

TEST(FileLock, AnotherProcessHoldingTheFileIsRefusedWithTheMessage)
{
    TTempDir dir;
    std::string file = dir.File("series.klb");
    MakeDataFile(file);
    THolder other;
    other.Start(file, true);
    EXPECT_TRUE(FileExists(dir.File("series.§kl")));
    TLockHolder holder;
    EXPECT_TRUE(IsLockedByOther(file, &holder));
    EXPECT_EQ(holder.pid, other.pid);

    TScriptedDialogs dlg;
    TSectionFile s;
    EXPECT_FALSE(s.LoadFile(file, kOpenEdit));
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].kind, kMsgError);
    EXPECT_EQ(dlg.messages[0].text, "Datei " + file + kLockedMessage);
    // reading without editing is still possible
    EXPECT_TRUE(s.LoadFile(file, kOpenShared));
    // the lock of another holder is not released by us
    ReleaseLock(file);
    EXPECT_TRUE(IsLockedByOther(file));

    other.Finish(); // saves in mode 2, which releases the lock
    EXPECT_FALSE(FileExists(dir.File("series.§kl")));
    EXPECT_TRUE(s.LoadFile(file, kOpenEdit));
    ReleaseLock(file);
    EXPECT_FALSE(FileExists(dir.File("series.§kl")));
}

TEST(FileLock, StaleLockOfAnEndedProcessIsTakenOver)
{
    TTempDir dir;
    std::string file = dir.File("stale.klb");
    MakeDataFile(file);
    THolder other;
    other.Start(file, false);
    other.Finish(); // ends without releasing
    ASSERT_TRUE(FileExists(LockFileName(file)));
    EXPECT_FALSE(IsLockedByOther(file));
    TScriptedDialogs dlg;
    TSectionFile s;
    EXPECT_TRUE(s.LoadFile(file, kOpenEdit));
    EXPECT_TRUE(dlg.messages.empty());
    TLockHolder holder;
    IsLockedByOther(file, &holder);
    EXPECT_EQ(holder.pid, ::getpid());
    EXPECT_TRUE(s.SaveFile(file, kOpenEdit));
    EXPECT_FALSE(FileExists(LockFileName(file)));
}

TEST(FileLock, OwnLockDoesNotBlockReopening)
{
    TTempDir dir;
    std::string file = dir.File("own.klb");
    MakeDataFile(file);
    TSectionFile a;
    TSectionFile b;
    EXPECT_TRUE(a.LoadFile(file, kOpenEdit));
    EXPECT_TRUE(b.LoadFile(file, kOpenEdit));
    ReleaseLock(file);
}

TEST(FileLock, OfProcessesTakingOverAStaleLockAtOnceOnlyOneHoldsIt)
{
    TTempDir dir;
    std::string file = dir.File("rennen.klb");
    MakeDataFile(file);
    pid_t dead = DeadProcess();
    std::string staleLine = "alt|" + HostName() + "|" + std::to_string(dead) + "|01.01.24  10:00\n";
    constexpr int kProcesses = 4;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        test::WriteBytes(LockFileName(file), staleLine);
        int results[2];
        int start[2];
        int end[2];
        ASSERT_EQ(::pipe(results), 0);
        ASSERT_EQ(::pipe(start), 0);
        ASSERT_EQ(::pipe(end), 0);
        pid_t pids[kProcesses];
        for (pid_t& pid : pids) {
            pid = ::fork();
            if (pid == 0) {
                ::close(results[0]);
                ::close(start[1]);
                ::close(end[1]);
                char c = 0;
                (void)!::read(start[0], &c, 1); // all start together
                c = TakeLock(file) == TLockOutcome::Taken ? 'y' : 'n';
                (void)!::write(results[1], &c, 1);
                (void)!::read(end[0], &c, 1); // and live until all have tried
                ::_exit(0);
            }
        }
        ::close(results[1]);
        ::close(start[0]);
        ::close(end[0]);
        const char go[kProcesses] = { 's', 's', 's', 's' };
        ASSERT_EQ(::write(start[1], go, kProcesses), kProcesses);
        int holders = 0;
        for (int i = 0; i < kProcesses; ++i) {
            char c = 0;
            ASSERT_EQ(::read(results[0], &c, 1), 1);
            holders += c == 'y' ? 1 : 0;
        }
        ::close(end[1]); // ends the children
        ::close(start[1]);
        ::close(results[0]);
        for (pid_t pid : pids)
            ::waitpid(pid, nullptr, 0);
        EXPECT_EQ(holders, 1);
    }
    DeleteFile(LockFileName(file));
}

TEST(FileLock, TheLockFileNamesHolderHostProcessAndHowItWasMade)
{
    TTempDir dir;
    std::string file = dir.File("art.klb");
    MakeDataFile(file);
    bool links = HardLinksWork(dir);
    TScriptedDialogs dlg;
    ASSERT_EQ(TakeLock(file), TLockOutcome::Taken);
    std::string line = test::ReadBytes(LockFileName(file));
    std::vector<std::string> fields;
    for (std::size_t at = 0, bar; at < line.size(); at = bar + 1) {
        bar = line.find_first_of("|\n", at);
        fields.push_back(line.substr(at, bar - at));
    }
    ASSERT_EQ(fields.size(), 5U) << line;
    EXPECT_EQ(fields[1], HostName());
    EXPECT_EQ(fields[2], std::to_string(::getpid()));
    // a share without hard links gets its lock files created exclusively,
    // and the status line says so once
    EXPECT_EQ(fields[4], links ? "link" : "excl");
    std::vector<std::string> said;
    if (!links)
        said.push_back("Sperrdateien in " + dir.Path()
            + " werden exklusiv angelegt (das Dateisystem kennt keine harten Links).");
    EXPECT_EQ(dlg.statuses, said);
    EXPECT_TRUE(dlg.messages.empty());
    ReleaseLock(file);
    EXPECT_FALSE(FileExists(LockFileName(file)));
}

// A process id says nothing about another computer: its lock is in use until
// it is older than kForeignLockHours, whatever its process number; a lock
// that names nobody (killed while it was made) is stale after ten seconds.
TEST(FileLock, ALockOfAnotherHostIsStaleOnlyByItsAge)
{
    TTempDir dir;
    std::string file = dir.File("fremd.klb");
    MakeDataFile(file);
    std::string lock = LockFileName(file);
    std::string foreign = "Kollege|labor-pc-7|" + std::to_string(DeadProcess()) + "|11.12.26 09:00\n";
    struct TCase {
        std::string content;
        long age;
        bool inUse;
    };
    const TCase cases[] = {
        { foreign, 0, true },
        { foreign, 3600, true },
        { foreign, kForeignLockHours * 3600 - 60, true },
        { foreign, kForeignLockHours * 3600 + 60, false },
        { "", 0, true },
        { "", 30, false },
        { "Kollege|labor-pc-7", 0, true },
        { "Kollege|labor-pc-7", 30, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.content << "' " << c.age << " s");
        test::WriteBytes(lock, c.content);
        Age(lock, c.age);
        EXPECT_EQ(IsLockedByOther(file), c.inUse);
        TScriptedDialogs dlg;
        TSectionFile s;
        EXPECT_EQ(s.LoadFile(file, kOpenEdit), !c.inUse);
        if (c.inUse) {
            ASSERT_EQ(dlg.messages.size(), 1U);
            EXPECT_EQ(dlg.messages[0].text, "Datei " + file + kLockedMessage);
            EXPECT_EQ(test::ReadBytes(lock), c.content);
        } else {
            TLockHolder holder;
            EXPECT_FALSE(IsLockedByOther(file, &holder));
            EXPECT_EQ(holder.pid, ::getpid());
            ReleaseLock(file);
        }
    }
    DeleteFile(lock);
}

// A takeover of a stale lock is claimed with a file made exclusively, which
// holds on every share; a claim left by a takeover that was killed halfway
// stops the next one only for a minute.
TEST(FileLock, AClaimLeftByAKilledTakeoverIsRemovedAfterAMinute)
{
    TTempDir dir;
    std::string file = dir.File("claim.klb");
    MakeDataFile(file);
    std::string lock = LockFileName(file);
    std::string claim = dir.File(".claim.§kl.zamclaim");
    test::WriteBytes(lock, "alt|" + HostName() + "|" + std::to_string(DeadProcess()) + "|01.01.24  10:00\n");
    test::WriteBytes(claim, "");
    Age(claim, 30);
    EXPECT_EQ(TakeLock(file), TLockOutcome::InUse);
    EXPECT_TRUE(FileExists(claim));
    Age(claim, 90);
    EXPECT_EQ(TakeLock(file), TLockOutcome::Taken);
    EXPECT_FALSE(FileExists(claim));
    TLockHolder holder;
    IsLockedByOther(file, &holder);
    EXPECT_EQ(holder.pid, ::getpid());
    ReleaseLock(file);
}

// A folder the user cannot write refuses every change at once with its own
// message, however long a lock may be waited for; reading goes on.
TEST(FileLock, AFolderThatCannotBeWrittenRefusesAtOnceAndSaysWhy)
{
    bool refused = test::RunUnprivileged([] {
        TTempDir dir;
        std::string file = dir.File("nur-lesen.klb");
        MakeDataFile(file);
        ::chmod(dir.Path().c_str(), 0555);
        SetLockWait(600000);
        TScriptedDialogs dlg;
        TSectionFile s;
        bool ok = !s.LoadFile(file, kOpenEdit) && s.LoadFailure() == TSectionFile::TLoadFailure::NotLockable
            && dlg.messages.size() == 1
            && dlg.messages[0].text
                == "Datei " + file
                    + "\rliegt in einem schreibgeschützten Ordner.\rSie kann angesehen, gedruckt und "
                      "exportiert, aber nicht geändert werden."
            && TakeLock(file) == TLockOutcome::ReadOnly && s.LoadFile(file, kOpenShared)
            && s.LoadFile(file, kOpenExclusive) && !FileExists(LockFileName(file));
        SetLockWait(0);
        ::chmod(dir.Path().c_str(), 0755);
        return ok;
    });
    EXPECT_TRUE(refused);
}

}
