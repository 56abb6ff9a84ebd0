#include "base/dates.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "platform/cp1252.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zam {

using test::Cli;
using test::TRun;

using test::ReadBytes;
using test::TTempDir;

namespace {
    struct TChartCli : ::testing::Test {
        TTempDir dir;
        void SetUp() override { SetFixedNow(11, 12, 2026, 9, 30); }
        void TearDown() override { SetFixedNow(0, 0, 0, 0, 0); }

        // The fixture chart packed into the directory.
        std::string Chart(const std::string& plain, const std::string& name)
        {
            std::string file = dir.File(name);
            EXPECT_EQ(Cli({ "pack", std::string(ZAM_TEST_DATA) + "/charts/" + plain, file }).code, kExitOk);
            return file;
        }

        static std::vector<std::string> Section(const std::string& file, const char* name)
        {
            TSectionFile list;
            EXPECT_TRUE(list.LoadFile(file, kOpenShared));
            return list.Lines(list.FindSection(name).index);
        }
    };

    std::string LastLine(const std::string& text)
    {
        std::size_t end = text.size() - 1;
        return text.substr(text.rfind('\n', end - 1) + 1, end - text.rfind('\n', end - 1) - 1);
    }
}

TEST_F(TChartCli, JudgeListsEveryValue)
{
    TRun blank = Cli({ "judge", Chart("blank.txt", "blank.bwk") });
    EXPECT_EQ(blank.code, kExitOk);
    EXPECT_EQ(blank.out,
        "D;1;0.02;0;0\nD;2;-0.01;0;0\nD;3;0.05;0;0\nD;4;0.03;0;0\nD;5;-0.04;0;0\nD;6;0.12;1;1\nD;7;0.01;0;0\n"
        "D;8;0.0;0;0\nD;9;-0.13;4;1\nD;10;0.02;0;0\nAKS;2;109\n");
    struct TCase {
        const char* plain;
        const char* name;
        const char* last;
    } cases[] = {
        { "mean.txt", "m.mwk", "AKS;3;137" },
        { "recovery.txt", "r.wdk", "AKS;0;0" },
        { "range.txt", "r.spk", "AKS;1;113" },
        { "extended.txt", "e.SWK", "AKS;1;104" },
    };
    for (const auto& c : cases) {
        TRun run = Cli({ "judge", Chart(c.plain, c.name) });
        EXPECT_EQ(run.code, kExitOk);
        EXPECT_EQ(LastLine(run.out), c.last) << c.name;
    }
    TRun pre = Cli({ "judge", dir.File("r.wdk") });
    EXPECT_EQ(pre.out.substr(0, 15), "P;1;98.5;0;0\nP;");
}

TEST_F(TChartCli, EvaluateRecomputesTheLimitsAndShowsTheLastPeriod)
{
    std::string file = Chart("mean.txt", "blei.mwk");
    TRun run = Cli({ "evaluate", file });
    EXPECT_EQ(run.code, kExitOk);
    EXPECT_TRUE(FileExists(dir.File("blei._mw")));
    std::vector<std::string> limits = Section(file, "[LIMITS]");
    ASSERT_EQ(limits.size(), 3U);
    EXPECT_EQ(limits[0], "   1 11.0000^1.15470^14.4641^14.4641^13.3094^8.69060^7.53590^7.53590^10");
    EXPECT_EQ(limits[2].substr(0, 5), "  41 ");
    EXPECT_NE(run.out.find("=== Seite 1: Daten ==="), std::string::npos);
    EXPECT_NE(run.out.find("Periode Nr. 3"), std::string::npos);
    EXPECT_NE(run.out.find("ab 41 ("), std::string::npos);
    EXPECT_NE(run.out.find("Vergleich mit vorherigen Grenzen:"), std::string::npos);

    // An open pre-period: one set from the pre-period, the pre-period page.
    std::string pre = Chart("recovery.txt", "cd.wdk");
    TRun open = Cli({ "evaluate", pre });
    EXPECT_EQ(open.code, kExitOk);
    EXPECT_EQ(Section(pre, "[LIMITS]"),
        (std::vector<std::string> {
            "   1 99.7250^1.50973^109.698^104.254^102.744^96.7055^95.1958^89.7525^8" }));
    EXPECT_NE(open.out.find("=== Seite 1: Auswertung Vorperiode ==="), std::string::npos);

    // Manual limits stay.
    std::string manual = Chart("blank.txt", "nitrit.bwk");
    EXPECT_EQ(Cli({ "evaluate", manual }).code, kExitOk);
    EXPECT_EQ(
        Section(manual, "[LIMITS]"), (std::vector<std::string> { "   1 0^^0.1^0.08^0.1^-0.1^-0.08^-0.1^" }));
}

TEST_F(TChartCli, ShowViews)
{
    std::string file = Chart("mean.txt", "blei.mwk");
    struct TCase {
        std::vector<std::string> view;
        const char* caption;
    } cases[] = {
        { {}, "Periode Nr. 3" },
        { { "--view", "pre" }, "Auswertung Vorperiode" },
        { { "--view", "1" }, "Periode Nr. 1" },
        { { "--view", "9" }, "Periode Nr. 3" },
        { { "--view", "last-values" }, "Letzte 20 Werte" },
        { { "--view", "last60" }, "Letzte 60 Werte" },
    };
    for (const auto& c : cases) {
        std::vector<std::string> args { "show", file };
        args.insert(args.end(), c.view.begin(), c.view.end());
        TRun run = Cli(args);
        EXPECT_EQ(run.code, kExitOk);
        EXPECT_NE(run.out.find(c.caption), std::string::npos) << c.caption;
    }
    EXPECT_EQ(Cli({ "show", file, "--view", "x" }).code, kExitUsage);
    EXPECT_EQ(Cli({ "judge", dir.File("fehlt.mwk") }).code, kExitFileMissing);
}

TEST_F(TChartCli, AddAppendsToThePrePeriodOrThePeriods)
{
    std::string pre = Chart("recovery.txt", "cd.wdk");
    TRun run = Cli({ "add", pre, "100,5", "--user", "Max Probe" });
    EXPECT_EQ(run.code, kExitOk) << run.err;
    std::vector<std::string> values = Section(pre, "[PREPERIOD]");
    EXPECT_EQ(values.back(), "100.5");
    EXPECT_EQ(Section(pre, "[LIMITS]").size(), 1U);
    std::vector<std::string> protocol = Section(pre, "[PROTOCOL]");
    EXPECT_EQ(protocol[protocol.size() - 2], "11.12.2026 09:30 : Max Probe");
    // the row named as the pre-period grid of the entry names it
    EXPECT_EQ(protocol.back(), "  9. /WFR [%]: \" \" --> \"100.5\"");
    EXPECT_TRUE(FileExists(dir.File("cd._wd")));

    std::string mean = Chart("mean.txt", "blei.mwk");
    EXPECT_EQ(Cli({ "add", mean, "11.2", "--date", "1.12.2026 10:15", "--remark", "neu^er Ansatz", "--user",
                      "Max" })
                  .code,
        kExitOk);
    std::vector<std::string> data = Section(mean, "[DATA]");
    ASSERT_EQ(data.size(), 46U);
    EXPECT_EQ(data.back(), "11.2^01.12.26  10:15^Max^neu er Ansatz");
    EXPECT_EQ(Section(mean, "[LIMITS]").size(), 3U);
    EXPECT_EQ(Cli({ "add", mean, "11.4" }).code, kExitOk); // now
    EXPECT_EQ(Section(mean, "[DATA]").back().substr(0, 21), "11.4^11.12.26  09:30^");

    std::string ext = Chart("extended.txt", "chrom.swk");
    EXPECT_EQ(Cli({ "add", ext, "5.0;5.2;5,1", "--date", "1.1.2027" }).code, kExitOk);
    EXPECT_EQ(Section(ext, "[DATA]").back(), "3.92^01.01.27^^");
    EXPECT_EQ(Section(ext, "[DATA_ORG]").back(), "5.0^5.1^5.2^01.01.27^^");

    // Kind 3 takes negative values.
    std::string blank = Chart("blank.txt", "nitrit.bwk");
    EXPECT_EQ(Cli({ "add", blank, "-0.05" }).code, kExitOk);
}

TEST_F(TChartCli, RefusedInputLeavesTheFileAlone)
{
    struct TCase {
        const char* plain;
        const char* name;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        { "recovery.txt", "a.wdk", { "abc" }, "9: Unzulässige Eingabe" },
        { "recovery.txt", "b.wdk", { "-1" }, "9: Unzulässige Eingabe" },
        { "mean.txt", "c.mwk", { "1e999" }, "Unzulässige Eingabe" },
        { "mean.txt", "d.mwk", { "NaN" }, "Unzulässige Eingabe" },
        { "mean.txt", "e.mwk", { "11", "--date", "1.1.2020 10:00" }, "Sortierfolgefehler Datum/Zeit" },
        { "mean.txt", "f.mwk", { "11", "--date", "31.04.2027" }, "Datum/Zeit unzulässig" },
        { "range.txt", "g.spk", { "-2" }, "Unzulässige Eingabe" },
        { "extended.txt", "h.swk", { "1;2;3;4" }, "Unzulässige Eingabe" },
        { "extended.txt", "i.swk", { "1;-2;3" }, "Unzulässige Eingabe" },
        // a missing single value would count as 0 ("1,5;2" with n = 3 gave R = 171 %)
        { "extended.txt", "k.swk", { "1,5;2" },
            "Zeile 6: Fehlender Wert\n(3 Einzelwerte je Zeile erforderlich)" },
        { "extended.txt", "l.swk", { "1,5;;2" },
            "Zeile 6: Fehlender Wert\n(3 Einzelwerte je Zeile erforderlich)" },
        { "extended.txt", "j.swk",
            { std::string(60, '1') + ";" + std::string(60, '1') + ";" + std::string(11, '1') },
            "Zeile enthält in Wertespalten insgesamt mehr als 130 Zeichen!" },
    };
    for (const auto& c : cases) {
        std::string file = Chart(c.plain, c.name);
        std::string before = ReadBytes(file);
        std::vector<std::string> args { "add", file };
        args.insert(args.end(), c.args.begin(), c.args.end());
        TRun run = Cli(args);
        EXPECT_EQ(run.code, kExitFailed) << c.name;
        EXPECT_EQ(run.err, Cp1252ToUtf8(std::string("Fehler: ") + c.message + "\n")) << c.name;
        EXPECT_EQ(ReadBytes(file), before) << c.name;
        EXPECT_FALSE(FileExists(LockFileName(file))) << c.name;
        EXPECT_FALSE(FileExists(BackupFileName(file))) << c.name;
    }
}

}

namespace zam {
namespace {
    // Centre 10, s 1 (fixed limits). By hand: values 5 and 6 lie 2.5 s above:
    // Westgard 1-2s at 5 and 6, 2-2s at 6; Nelson's test 5 (two of three beyond
    // 2 s) at 6. A further 13.5 (3.5 s) breaks 1-2s, 1-3s and with 6 2-2s.
    std::string RuleChart(const TTempDir& dir, const std::string& name, const std::string& rules)
    {
        std::string plain = "Regelkarte\n[HEAD]\n01\nRegelkarte\nMethode A\nBlei [mg/l]\nExtinktion [ ]\n1\n"
                            "[PARAMS]\n1\n0\n20\n20\n\n111\n[DATA]\n";
        const char* values[] = { "10.5", "10.5", "10.5", "10.5", "12.5", "12.5" };
        int day = 1;
        for (const char* v : values)
            plain += std::string(v) + "^0" + std::to_string(day++) + ".03.24  08:00^Erika Muster^\n";
        plain += "[LIMITS]\n   1 10^1^13^13^12^8^7^7^20\n[PROTOCOL]\n01.03.2024 08:00 : Erika Muster\n";
        if (!rules.empty())
            plain += "[RULEPACK]\n" + rules + "\n";
        test::WriteBytes(dir.File(name + ".txt"), plain);
        std::string file = dir.File(name);
        EXPECT_EQ(Cli({ "pack", dir.File(name + ".txt"), file }).code, kExitOk);
        return file;
    }

    // What follows the line "AKS;...".
    std::string AfterAks(const std::string& text)
    {
        std::size_t at = text.find("\nAKS;");
        std::size_t end = at == std::string::npos ? at : text.find('\n', at + 1);
        return end == std::string::npos ? "(fehlt)" : text.substr(end + 1);
    }
}

TEST(ChartRulesCli, JudgeWithRulesAddsOneLinePerViolation)
{
    TTempDir dir;
    std::string file = RuleChart(dir, "regel.mwk", "");
    TRun plain = Cli({ "judge", file });
    EXPECT_EQ(AfterAks(plain.out), "");
    struct TCase {
        const char* word;
        const char* lines;
    } cases[] = {
        { "westgard", "R;5;1-2s\nR;6;1-2s\nR;6;2-2s\n" },
        { "nelson", "R;6;N5\n" },
        { "we", "R;6;WE2\n" },
        { "WE", "R;6;WE2\n" },
    };
    for (const auto& c : cases) {
        TRun run = Cli({ "judge", file, "--rules", c.word });
        EXPECT_EQ(run.code, kExitOk) << run.err;
        // the stored judgement's lines come first, exactly as without --rules
        EXPECT_EQ(run.out.substr(0, plain.out.size()), plain.out);
        EXPECT_EQ(AfterAks(run.out), c.lines) << c.word;
    }
    TRun unknown = Cli({ "judge", file, "--rules", "shewhart" });
    EXPECT_EQ(unknown.code, kExitUsage);
    EXPECT_NE(unknown.err.find("Unbekanntes Regelwerk: shewhart"), std::string::npos);
    EXPECT_EQ(Cli({ "judge", file, "--rules" }).code, kExitUsage);
}

TEST(ChartRulesCli, AddPrintsTheViolationsOfTheNewValue)
{
    TTempDir dir;
    std::string stored = RuleChart(dir, "mit.mwk", "westgard\n\n0\n0\n");
    TRun run = Cli({ "add", stored, "13.5", "--date", "07.03.2024 08:00" });
    // stored, but out of control: the instrument's script must stop
    EXPECT_EQ(run.code, kExitOutOfControl) << run.err;
    EXPECT_EQ(run.out, "R;7;1-2s\nR;7;1-3s\nR;7;2-2s\n");
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(stored, kOpenShared));
    EXPECT_EQ(list.FindSection("[DATA]").count, 7);
    // 13.5 lies above the control limit 13; with 12.5 before it the third value
    // in a row beyond the warning limit 12
    EXPECT_EQ(run.err,
        Cp1252ToUtf8("Wert 7 (13,5): außerhalb der Kontrollgrenze; 2 Werte in Folge außerhalb der "
                     "Warngrenzen; Warnregel 2 s (1-2s); Ein Wert außerhalb 3 s (1-3s); Zwei Werte "
                     "außerhalb 2 s (2-2s)\n"));
    // a value that breaks nothing prints nothing
    TRun inside = Cli({ "add", stored, "10.0", "--date", "08.03.2024 08:00" });
    EXPECT_EQ(inside.out, "");
    EXPECT_EQ(inside.err, "");
    EXPECT_EQ(inside.code, kExitOk);
    // 12.2 after 10.0: beyond 2 s alone, the warning rule, which does not stop a run
    TRun warned = Cli({ "add", stored, "12.2", "--date", "09.03.2024 08:00" });
    EXPECT_EQ(warned.code, kExitOk) << warned.err;
    EXPECT_EQ(warned.out, "R;9;1-2s\n");
    EXPECT_EQ(warned.err, "Wert 9 (12,2): Warnregel 2 s (1-2s)\n");

    std::string none = RuleChart(dir, "ohne.mwk", "");
    TRun alone = Cli({ "add", none, "13.5", "--date", "07.03.2024 08:00" });
    EXPECT_EQ(alone.out, "");
    // without a pack the out-of-control situations alone
    EXPECT_EQ(alone.code, kExitOutOfControl);
    EXPECT_EQ(alone.err,
        Cp1252ToUtf8("Wert 7 (13,5): außerhalb der Kontrollgrenze; 2 Werte in Folge außerhalb der "
                     "Warngrenzen\n"));
    TRun asked = Cli({ "add", none, "13.5", "--date", "08.03.2024 08:00", "--rules", "nelson" });
    EXPECT_EQ(asked.code, kExitOutOfControl) << asked.err;
    // 8 lies 3.5 s above, 7 too: N1, N5 with 7, and N6 as 5 to 8 lie beyond 1 s
    EXPECT_EQ(asked.out, "R;8;N1\nR;8;N5\nR;8;N6\n");
}

}
