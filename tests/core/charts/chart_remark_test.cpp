/*
 * Tests how ChangeChartRemark rewrites the remark of one value in a chart file on disk. SetUp
 * saves a two-value .swk chart to a temporary folder, and Section reloads it after each change.
 * The checks cover the [DATA] and [DATA_ORG] rows, the protocol lines, the backup and lock files,
 * and the cases where nothing is written.
 */
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "charts/chart_remark.h"
#include "core/charts/chart_builder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

    class ChartRemark : public ::testing::Test {
    protected:
        void SetUp() override
        {
            // In the .swk rows, [DATA_ORG] holds two single values before the date, user and
            // remark.
            file = dir.File("blei.swk");
            test::TChartSpec spec;
            spec.data = { "10.1^01.03.24  08:00^Erika Muster^alt", "10.2" };
            spec.dataOrg
                = { "10.0^10.2^01.03.24  08:00^Erika Muster^alt", "10.2^01.03.24  08:00^Erika Muster^" };
            ASSERT_TRUE(test::BuildChart(spec).SaveFile(file, kOpenExclusive));
        }
        std::vector<std::string> Section(const char* name)
        {
            TSectionFile list;
            EXPECT_TRUE(list.LoadFile(file, kOpenShared));
            return list.Lines(list.FindSection(name).index);
        }
        test::TTempDir dir;
        std::string file;
    };

    TEST_F(ChartRemark, WritesRemarkUserAndProtocolAndReleasesTheFile)
    {
        EXPECT_EQ(zam::ChartRemark(file, 1), "alt");
        // The caret in the new text becomes a blank and the user's leading blank is dropped. Row 1
        // of [DATA] and of [DATA_ORG] change, while row 2 stays.
        ASSERT_EQ(ChangeChartRemark(file, 1, "neu^geprüft", " Max Probe", true), TRemarkResult::Saved);
        EXPECT_EQ(Section("[DATA]")[0], "10.1^01.03.24  08:00^Max Probe^neu geprüft");
        EXPECT_EQ(Section("[DATA]")[1], "10.2^01.03.24  08:00^Erika Muster^");
        EXPECT_EQ(Section("[DATA_ORG]")[0], "10.0^10.2^01.03.24  08:00^Max Probe^neu geprüft");
        std::vector<std::string> protocol = Section("[PROTOCOL]");
        ASSERT_EQ(protocol.size(), 4U);
        EXPECT_TRUE(protocol[2].ends_with(" : Max Probe")) << protocol[2];
        // the cell named as the entry grid names it
        EXPECT_EQ(protocol[3], "  1./ Bemerkung: \"alt\" --> \"neu geprüft\"");
        // true asks for a backup, and no lock file remains after the call.
        EXPECT_TRUE(FileExists(BackupFileName(file)));
        EXPECT_FALSE(FileExists(LockFileName(file)));
    }

    TEST_F(ChartRemark, SameTextMissingLineAndNoBackupWanted)
    {
        EXPECT_EQ(ChangeChartRemark(file, 1, " alt ", "Max Probe", true), TRemarkResult::Unchanged);
        EXPECT_EQ(ChangeChartRemark(file, 3, "neu", "Max Probe", true), TRemarkResult::Failed);
        EXPECT_FALSE(FileExists(LockFileName(file)));
        EXPECT_EQ(Section("[PROTOCOL]").size(), 2U);
        std::string longText(100, 'x');
        // The 100 characters are cut to kRemarkMaxLength, and false skips the backup.
        ASSERT_EQ(ChangeChartRemark(file, 2, longText, "Max Probe", false), TRemarkResult::Saved);
        EXPECT_EQ(
            Section("[DATA]")[1], "10.2^01.03.24  08:00^Max Probe^" + std::string(kRemarkMaxLength, 'x'));
        // a change line longer than 80 characters goes on in a line of its own
        std::vector<std::string> protocol = Section("[PROTOCOL]");
        ASSERT_EQ(protocol.size(), 5U);
        EXPECT_EQ(protocol[3], "  2./ Bemerkung: \" \"");
        EXPECT_EQ(protocol[4], "    --> \"" + std::string(kRemarkMaxLength, 'x') + "\"");
        EXPECT_FALSE(FileExists(BackupFileName(file)));
        // An empty user keeps the user already stored in the row.
        ASSERT_EQ(ChangeChartRemark(file, 1, "ohne Anmeldung", "", false), TRemarkResult::Saved);
        EXPECT_EQ(Section("[DATA]")[0], "10.1^01.03.24  08:00^Erika Muster^ohne Anmeldung");
    }

}
}
