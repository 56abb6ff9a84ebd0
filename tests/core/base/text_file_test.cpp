/*
 * Tests for the file classes: TTxtRFile reads lines, TTxtWFile and TTxtAFile write or append CR LF
 * lines, and TRndFile reads and writes blocks. Open takes a share mode. A failure is reported once
 * through TScriptedDialogs, and later reads return empty results. The last two tests check that an
 * exclusive open is refused while another object holds the file. They also check that the open
 * waits and then succeeds when the holder, in a forked child, lets go within the wait.
 */
#include "base/text_file.h"
#include "platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zam {

using test::ReadBytes;
using test::TTempDir;
using test::WriteBytes;

namespace {
    // The loop reads until EndFlag, so an empty file gives no lines at all.
    std::vector<std::string> ReadAll(const std::string& file)
    {
        TTxtRFile f(file);
        f.Open(kShareAll);
        std::vector<std::string> lines;
        while (!f.EndFlag())
            lines.push_back(f.ReadLine());
        return lines;
    }
}

TEST(TextFile, ReaderDeliversLinesAsThePartSays)
{
    struct TCase {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A final line end adds no empty line, and a lone CR inside a line is kept. The CR of a CR LF
    // placed as the last byte of the first 4096 or 65536 bytes is still joined with its LF.
    const TCase cases[] = {
        { "empty", "", {} },
        { "no final line end", "a\r\nb", { "a", "b" } },
        { "final line end", "a\r\nb\r\n", { "a", "b" } },
        { "lf only and cr inside", "a\nb\rc\n", { "a", "b\rc" } },
        { "ctrl-z at the end", "a\r\nlast\x1A", { "a", "last" } },
        { "long line", std::string(1000, 'x') + "\r\n", { std::string(1000, 'x') } },
        { "line across blocks", std::string(5000, 'y') + "\nz", { std::string(5000, 'y'), "z" } },
        { "cr lf split over a block boundary", std::string(4095, 'q') + "\r\nw",
            { std::string(4095, 'q'), "w" } },
        { "lines across the read buffer",
            std::string(65535, 'a') + "\r\n" + std::string(140000, 'b') + "\nc\r\n",
            { std::string(65535, 'a'), std::string(140000, 'b'), "c" } },
        { "cr lf split over the read buffer", std::string(65535, 'r') + "\r\ns",
            { std::string(65535, 'r'), "s" } },
    };
    for (const auto& c : cases) {
        TTempDir dir;
        WriteBytes(dir.File("f.txt"), c.bytes);
        EXPECT_EQ(ReadAll(dir.File("f.txt")), c.lines) << c.name;
    }
}

TEST(TextFile, MissingFileIsReportedOnceWithPositionCodeFour)
{
    TTempDir dir;
    TScriptedDialogs dlg;
    TTxtRFile f(dir.File("none.txt"));
    // Open fails and sets both ErrorFlag and EndFlag. Reads after that return "" without adding
    // messages, so there is one message, with position 4, and one beep.
    EXPECT_FALSE(f.Open(kShareAll));
    EXPECT_TRUE(f.ErrorFlag());
    EXPECT_TRUE(f.EndFlag());
    EXPECT_EQ(f.ReadLine(), "");
    EXPECT_EQ(f.ReadLine(), "");
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, dir.File("none.txt") + ": Datei kann nicht geöffnet werden!");
    EXPECT_EQ(dlg.messages[0].kind, kMsgError);
    EXPECT_EQ(dlg.messages[0].position, 4);
    EXPECT_EQ(dlg.beeps, 1);
}

TEST(TextFile, OverlongLinesAreCutWithOneMessageAndTheLinesAfterThemAreRead)
{
    TTempDir dir;
    TScriptedDialogs dlg;
    const std::size_t cap = TTxtRFile::kMaxLineLength;
    // The first line exceeds the cap by four characters and the third by one. Both are cut to the
    // cap, and the lines after them are read in full.
    std::string bytes = std::string(cap, 'x') + "yyyy\r\nnext\r\n" + std::string(cap + 1, 'z') + "\nend";
    WriteBytes(dir.File("f.txt"), bytes);
    TTxtRFile f(dir.File("f.txt"));
    ASSERT_TRUE(f.Open(kShareAll));
    std::vector<std::string> lines;
    std::string_view line;
    while (f.NextLine(line))
        lines.emplace_back(line);
    EXPECT_EQ(
        lines, (std::vector<std::string> { std::string(cap, 'x'), "next", std::string(cap, 'z'), "end" }));
    EXPECT_TRUE(f.LineCut());
    // The second overlong line adds no message, and LineCut stays true.
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text,
        dir.File("f.txt") + ": Zeile länger als 16777216 Zeichen, der Rest der Zeile wird nicht gelesen!");
}

TEST(TextFile, NeverOpenedObjectSaysSo)
{
    TScriptedDialogs dlg;
    TTxtRFile r("x.txt");
    EXPECT_EQ(r.ReadLine(), "");
    TRndFile b("y.bin");
    char buf[4];
    // Reading from an object that was never opened reports once per object, so the second
    // ReadBlock adds no message.
    EXPECT_EQ(b.ReadBlock(buf, 4), 0);
    EXPECT_EQ(b.ReadBlock(buf, 4), 0);
    ASSERT_EQ(dlg.messages.size(), 2U);
    EXPECT_EQ(dlg.messages[0].text, "x.txt: Datei ist nicht geöffnet!");
    EXPECT_EQ(dlg.messages[1].text, "y.bin: Datei ist nicht geöffnet!");
}

TEST(TextFile, WriterCreatesAppenderAppendsBinaryFileReadsBack)
{
    TTempDir dir;
    std::string file = dir.File("out.txt");
    {
        TTxtWFile w(file);
        ASSERT_TRUE(w.Open(kShareNone));
        w.WriteLine("eins");
        w.WriteLine("zwei");
    }
    {
        TTxtAFile a(file);
        ASSERT_TRUE(a.Open(kShareNone));
        a.WriteLine("drei");
    }
    // The writer creates the file with CR LF endings, and the appender adds behind them.
    EXPECT_EQ(ReadBytes(file), "eins\r\nzwei\r\ndrei\r\n");
    {
        TTxtWFile w(file);
        ASSERT_TRUE(w.Open(kShareAll));
        w.WriteLine("neu");
    }
    // A new writer empties the file before writing, even in shared mode.
    EXPECT_EQ(ReadBytes(file), "neu\r\n");

    std::string bin = dir.File("s.sys");
    {
        TRndFile f(bin);
        ASSERT_TRUE(f.Rewrite(kShareAll));
        EXPECT_EQ(f.WriteBlock("\x01\x02\x03", 3), 3);
    }
    TRndFile f(bin);
    ASSERT_TRUE(f.Open(kShareAll));
    char buf[8];
    // ReadBlock returns the number of bytes it actually read, 3 of 8, and LastCount gives the
    // same. At the end of the file it returns 0.
    EXPECT_EQ(f.ReadBlock(buf, 8), 3);
    EXPECT_EQ(f.LastCount(), 3);
    EXPECT_EQ(f.ReadBlock(buf, 8), 0);
}

TEST(TextFile, ExclusiveOpenRefusesASecondExclusiveOpen)
{
    TTempDir dir;
    std::string file = dir.File("x.txt");
    WriteBytes(file, "a\r\n");
    TScriptedDialogs dlg;
    SetExclusiveOpenWait(50); // the holder stays: no need to wait long for it
    TTxtRFile first(file);
    ASSERT_TRUE(first.Open(kShareNone));
    TTxtRFile second(file);
    EXPECT_FALSE(second.Open(kShareNone));
    // The wait is set back so later tests see 2000 again.
    SetExclusiveOpenWait(2000);
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, file + ": Datei kann nicht geöffnet werden!");
    TTxtRFile shared(file);
    // A shared open still succeeds while the exclusive holder keeps the file.
    EXPECT_TRUE(shared.Open(kShareAll));
}

TEST(TextFile, ExclusiveOpenWaitsForAHolderThatLetsGoSoon)
{
    TTempDir dir;
    std::string file = dir.File("kurz.txt");
    WriteBytes(file, "a\r\n");
    int ready[2];
    // The pipe tells the parent that the child holds the file before the parent tries to open it.
    // The child holds it for 200 ms.
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        TScriptedDialogs dlg;
        TTxtRFile holder(file);
        char c = holder.Open(kShareNone) ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    TScriptedDialogs dlg;
    auto start = std::chrono::steady_clock::now();
    TTxtRFile reader(file);
    EXPECT_TRUE(reader.Open(kShareNone));
    // The open succeeds only after the holder lets go, at least 100 ms later, and shows no
    // message.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(reader.ReadLine(), "a");
    EXPECT_TRUE(dlg.messages.empty());
    ::waitpid(pid, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

}
