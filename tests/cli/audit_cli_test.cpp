#include "app/audit_journal.h"
#include "app/reason_policy.h"
#include "base/section_file.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

using test::Cli;
using test::TRun;

namespace {
    struct TAuditCli : ::testing::Test {
        test::TTempDir dir;

        std::string Chart()
        {
            std::string file = dir.File("blei.mwk");
            EXPECT_EQ(Cli({ "pack", std::string(ZAM_TEST_DATA) + "/charts/mean.txt", file }).code, kExitOk);
            return file;
        }

        static std::vector<std::string> Section(const std::string& file, const char* name)
        {
            TSectionFile list;
            EXPECT_TRUE(list.LoadFile(file, kOpenShared));
            return list.Lines(list.FindSection(name).index);
        }
    };
}

// A value changed by dump and pack is found by audit verify, named on every
// page, and the opening is recorded in the journal.
TEST_F(TAuditCli, AValueChangedByDumpAndPackIsFoundAndShown)
{
    std::string file = Chart();
    ASSERT_EQ(Cli({ "add", file, "10.9", "--date", "1.12.2026 10:15", "--reason", "Routine" }).code, kExitOk);
    TRun clean = Cli({ "audit", "verify", file });
    EXPECT_EQ(clean.code, kExitOk);
    EXPECT_EQ(clean.out, "");
    TRun listed = Cli({ "audit", file });
    EXPECT_NE(listed.out.find("Audit-Trail begonnen"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("Eingabe"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("\tRoutine\n"), std::string::npos) << listed.out;

    std::string plain = Cli({ "dump", file }).out;
    std::size_t at = plain.find("\n10.8^01.01.24");
    ASSERT_NE(at, std::string::npos);
    plain.replace(at + 1, 4, "10.1");
    test::WriteBytes(dir.File("plain.txt"), plain);
    ASSERT_EQ(Cli({ "pack", dir.File("plain.txt"), file }).code, kExitOk);

    TRun found = Cli({ "audit", "verify", dir.Path() });
    EXPECT_EQ(found.code, kExitFailed);
    EXPECT_EQ(found.out,
        file
            + ": Eintrag 2: Datei nach diesem Eintrag au\xC3\x9F"
              "erhalb von ZAM ver\xC3\xA4ndert\n");
    TRun shown = Cli({ "show", file });
    EXPECT_NE(shown.out.find(">> Datei au\xC3\x9F"
                             "erhalb von ZAM ver\xC3\xA4ndert / Audit-Trail unterbrochen bei Eintrag 2"),
        std::string::npos);
    TAuditJournal journal = ReadAuditJournal(dir.File(kAuditJournalName));
    ASSERT_EQ(journal.openings.size(), 1u);
    EXPECT_EQ(journal.openings[0].file, "blei.mwk");

    TRun json = Cli({ "audit", file, "--json" });
    EXPECT_EQ(json.code, kExitFailed);
    EXPECT_NE(json.out.find("\"intact\": false"), std::string::npos);
    EXPECT_NE(json.out.find("\"action\": \"ENTRY\""), std::string::npos);

    TRun head = Cli({ "audit", "head", dir.Path() });
    EXPECT_EQ(head.code, kExitOk);
    EXPECT_EQ(head.out, std::to_string(journal.generation) + " " + journal.head + "\n");
}

// 1..20 of the chart's data give the limit set from 21: value 7 (12.0)
// excluded, the centre is the mean of the other nineteen (hand: the twenty
// sum to 223.5, (223.5 - 12.0) / 19 = 11.1316) with N = 19, and the
// exclusion is an entry with its reason; included again, the set is back.
TEST_F(TAuditCli, AnExcludedValueLeavesTheLimitsAndComesBackWhenIncluded)
{
    std::string file = Chart();
    ASSERT_EQ(Cli({ "evaluate", file }).code, kExitOk);
    std::vector<std::string> before = Section(file, "[LIMITS]");
    ASSERT_GE(before.size(), 2u);
    TRun refused = Cli({ "exclude", file, "7" });
    EXPECT_EQ(refused.code, kExitUsage);
    EXPECT_EQ(refused.err, "Bitte eine Begr\xC3\xBCndung angeben. (--reason TEXT)\n");
    ASSERT_EQ(Cli({ "exclude", file, "7", "--reason", "Pipettierfehler" }).code, kExitOk);
    EXPECT_EQ(Section(file, "[AUSGESCHLOSSEN]"), std::vector<std::string> { "7^Pipettierfehler" });
    std::vector<std::string> limits = Section(file, "[LIMITS]");
    EXPECT_EQ(limits[1].substr(0, 12), "  21 11.1316") << limits[1];
    EXPECT_EQ(limits[1].substr(limits[1].size() - 3), "^19") << limits[1];
    // still on the data page, with its reason
    EXPECT_NE(
        Cli({ "show", file, "--view", "1" })
            .out.find("|   7.|        12.0|  |07.01.24  14:42|Erika Muster|ausgeschlossen: Pipettierfehler|"),
        std::string::npos);
    TRun listed = Cli({ "audit", file });
    EXPECT_NE(listed.out.find("Ausschluss\tWert 7\teinbezogen\tausgeschlossen\tPipettierfehler\n"),
        std::string::npos)
        << listed.out;
    ASSERT_EQ(Cli({ "include", file, "7", "--reason", "Irrtum" }).code, kExitOk);
    EXPECT_EQ(Section(file, "[LIMITS]"), before);
    EXPECT_TRUE(Section(file, "[AUSGESCHLOSSEN]").empty());
    EXPECT_EQ(Cli({ "audit", "verify", file }).code, kExitOk);
}

// With "Begründung erforderlich" in the base data a chart's limits are not
// recalculated without a reason.
TEST_F(TAuditCli, ARequiredReasonIsAskedForByEvaluate)
{
    std::string file = Chart();
    TSectionFile base;
    base.AddLine(base.AddSection("[PERSONEN]").index, "0MVTR      Erika Muster");
    base.AssignSection(base.AddSection(kReasonSection).index, { "X", "Tippfehler" });
    ASSERT_TRUE(base.SaveFile(dir.File("zambasis.dat"), kOpenExclusive));
    TRun refused = Cli({ "--home", dir.Path(), "evaluate", file });
    EXPECT_EQ(refused.code, kExitFailed);
    EXPECT_EQ(refused.err,
        "Begr\xC3\xBCndung erforderlich: Die Basisdaten verlangen f\xC3\xBCr diese \xC3\x84nderung eine "
        "Begr\xC3\xBCndung. (--reason TEXT)\n");
    EXPECT_EQ(Cli({ "--home", dir.Path(), "evaluate", file, "--reason", "Neue Periode" }).code, kExitOk);
    EXPECT_NE(Cli({ "audit", file }).out.find("\tNeue Periode\n"), std::string::npos);
}

}
