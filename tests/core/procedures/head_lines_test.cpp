/*
 * Checks that saving leaves the [HEAD] section of procedure files at its fixed length. The fixture
 * points the work folder and the base data at a temporary folder and fixes the user and the clock
 * for each test. CreateAndCorrect writes a calibration, derives a new entry from it, saves it,
 * then reopens it, changes one cell and saves again, and returns the head after each save. The
 * tests use it for blank-value and sample-analysis files. They also check an equivalence-test file
 * against its layout's line count, and charts that are loaded and saved unchanged and must match
 * byte for byte.
 */
#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/section_file.h"
#include "charts/chart_file.h"
#include "core/charts/chart_builder.h"
#include "platform/scripted_dialogs.h"
#include "procedures/blank_value/blank_value_entry.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/equivalence/equivalence_test_entry.h"
#include "procedures/sample_analysis/sample_analysis_entry.h"
#include "support/calibration_fixture.h"
#include "support/equivalence_fixture.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

using test::TTempDir;

// Saving keeps [HEAD] as long as its layout says: no empty line grows at its
// end, so a file saved again reads as before.
namespace {
    using TLines = std::vector<std::string>;

    TLines Head(const std::string& file)
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenShared));
        // A failed load is only a non-fatal expectation, so the caller still gets a list of lines
        // to compare.
        return list.Lines(list.FindSection("[HEAD]").index);
    }

    struct HeadLines : ::testing::Test {
        TTempDir dir;
        test::TBaseDataGuard guard;
        TScriptedDialogs dlg;
        // Members are built in declaration order, so dir exists before this initializer calls
        // dir.File; moving this field above dir would break that.
        std::string calibration = dir.File("blei.klb");
        void SetUp() override
        {
            // Work folder and base data both live in the temporary folder, so nothing outside it
            // is read or written.
            StartFolders().StartWork(dir.Path());
            BaseData().BaseDataStart(dir.Path());
            CurrentUser().name = "Erika Muster";
            // A fixed user and clock make anything that a save takes from them the same on every
            // run.
            SetFixedNow(11, 12, 2026, 9, 30);
        }
        void TearDown() override
        {
            // Undoes the global clock and the current equivalence test, so the next test in the
            // process does not inherit them.
            SetFixedNow(0, 0, 0, 0, 0);
            SetCurrentEquivalenceTest(' ');
        }

        // A new derived file with values in column `col`, then a correction
        // of one of them; the head after each save.
        template <class TEntry>
        std::pair<TLines, TLines> CreateAndCorrect(const std::string& file, int col, bool named)
        {
            // Written fresh on each call, so both calls in a test derive from the same
            // calibration.
            EXPECT_TRUE(test::WriteComputedCalibration(calibration, test::LeadCalibration()));
            {
                // The inner scope destroys this entry before the file is read and reopened below.
                TEntry e;
                EXPECT_TRUE(e.Derive(calibration));
                // Seven rows; the value for row r is "0.00" followed by 20 + r, so row 1 gets
                // "0.0021" and row 7 gets "0.0027"; named entries also get "P-1" to "P-7" in
                // column 1.
                for (int r = 1; r <= 7; ++r) {
                    if (named)
                        e.grid.SetCell(1, r, "P-" + std::to_string(r));
                    e.grid.SetCell(col, r, "0.00" + std::to_string(20 + r));
                }
                // Queued before Ok(), so the new entry's save gets this file name from the
                // scripted dialog.
                dlg.files.push_back(file);
                EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
                // Releases the entry's lock before Head loads the file.
                e.ReleaseLock();
            }
            TLines created = Head(file);
            TEntry e;
            EXPECT_TRUE(e.Open(file));
            // Row 2 held "0.0022"; changing it to "0.0031" makes the second save a real correction
            // of an existing file.
            e.grid.SetCell(col, 2, "0.0031");
            EXPECT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
            e.ReleaseLock();
            return { created, Head(file) };
        }
    };
}

TEST_F(HeadLines, DerivedFilesEndWithTheCalibrationName)
{
    // Blank values in column 3 without names; 9 head lines, the ninth being the calibration's bare
    // file name, and the corrected file must keep exactly that head.
    auto [blw, blwAgain] = CreateAndCorrect<TBlankValueEntry>(dir.File("blei.blw"), 3, false);
    ASSERT_EQ(blw.size(), 9U);
    EXPECT_EQ(blw[8], "blei.klb");
    EXPECT_EQ(blwAgain, blw);

    // Sample analysis puts names in column 1 and values in column 2.
    auto [pak, pakAgain] = CreateAndCorrect<TSampleAnalysisEntry>(dir.File("proben.pak"), 2, true);
    ASSERT_EQ(pak.size(), 9U);
    EXPECT_EQ(pak[8], "blei.klb");
    EXPECT_EQ(pakAgain, pak);
}

TEST_F(HeadLines, EquivalenceTestSaveKeepsFourteenLines)
{
    std::string file = dir.File("v.glw");
    // The written head must already have the layout's line count, or the later size comparison
    // would prove nothing.
    test::WriteGlwFile(file, {});
    TLines before = Head(file);
    ASSERT_EQ(before.size(), static_cast<std::size_t>(glw::head::kLines));
    TEquivalenceTestEntry e;
    ASSERT_TRUE(e.Open(file));
    ASSERT_TRUE(e.OpenEntry(0));
    e.shortName = "Trinkwasser";
    e.testTitle = "Probe 12";
    // Four pairs, e.g. row 1 gets "11.0" and "11.3".
    for (int r = 1; r <= 4; ++r) {
        e.grid.SetCell(1, r, std::to_string(10 + r) + ".0");
        e.grid.SetCell(2, r, std::to_string(10 + r) + ".3");
    }
    ASSERT_EQ(e.Ok(), TEntryModel::TOkResult::Saved);
    // the stage line (the last) may change, nothing grows behind it
    TLines after = Head(file);
    ASSERT_EQ(after.size(), before.size());
    // Compares every line except the last, which may legitimately change.
    EXPECT_EQ(TLines(after.begin(), after.end() - 1), TLines(before.begin(), before.end() - 1));
}

TEST_F(HeadLines, AChartSavedUnchangedIsTheSameFile)
{
    // a chart without predecessor has six head lines; one with it seven
    for (const std::string& predecessor : { std::string(), std::string("alt-001.mwk") }) {
        // Runs twice on the same file name, once without and once with a predecessor; the second
        // build overwrites the first.
        test::TChartSpec spec;
        spec.predecessor = predecessor;
        spec.data = test::Repeat("10", 5);
        spec.limits = { "   1 10^1^14^13^12^8^7^6^20" };
        std::string file = dir.File("k.mwk");
        ASSERT_TRUE(test::BuildChart(spec).SaveFile(file, kOpenExclusive));
        std::string before = test::ReadBytes(file);
        TSectionFile list;
        // Reopened through OpenChart in edit mode and saved with no change in between, so any
        // difference in bytes comes from loading or saving alone.
        ASSERT_TRUE(OpenChart(list, file, kOpenEdit));
        ASSERT_TRUE(list.SaveFile(file, kOpenEdit));
        EXPECT_EQ(test::ReadBytes(file), before) << predecessor;
        EXPECT_EQ(Head(file).size(), predecessor.empty() ? 6U : 7U);
    }
}

}
