/*
 * Checks chart files through their free functions: the kind taken from the extension, opening and
 * its checks, counts derived from the head, limit lines and their lookup by running number, the
 * relative range of a row, removal of deleted values and continuation names. Most tests build a
 * section file with BuildChart, save it into a TTempDir when a file is needed, and read it back
 * with OpenChart. TScriptedDialogs collects the messages that opening would show, so a test can
 * count them.
 */
#include "base/file_names.h"
#include "base/section_file.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_range.h"
#include "core/charts/chart_builder.h"
#include "platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

using test::BuildChart;
using test::TChartSpec;
using test::TTempDir;

// Only the final extension counts, and its case is ignored: "dir.spk/a.bwk" is kind 3 by its
// ".bwk". Names that are not chart files still report kind 1.
TEST(ChartKind, ExtensionDecidesInAnyCase)
{
    struct TCase {
        const char* name;
        int kind;
        bool chart;
    } cases[] = {
        { "a.mwk", 1, true },
        { "a.WDK", 2, true },
        { "dir.spk/a.bwk", 3, true },
        { "a.Spk", 4, true },
        { "a.SWK", 5, true },
        { "a.klb", 1, false },
        { "a", 1, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChartKindOfFile(c.name), c.kind) << c.name;
        EXPECT_EQ(IsChartFile(c.name), c.chart) << c.name;
    }
}

// After opening, the head's fifth line must hold 5, the kind of the ".SWK" extension, whatever
// BuildChart wrote there. The line count pins the head's length once the two extra lines were
// added.
TEST(ChartFile, OpeningRewritesTheKindDigitFromTheExtension)
{
    TTempDir dir;
    TSectionFile list = BuildChart({});
    list.AddLine(list.FindSection("[HEAD]").index, "vorgaenger.mwk");
    list.AddLine(list.FindSection("[HEAD]").index, "stale extra line");
    std::string file = dir.File("karte.SWK");
    ASSERT_TRUE(list.SaveFile(file, kOpenExclusive));
    TSectionFile opened;
    ASSERT_TRUE(OpenChart(opened, file, kOpenShared));
    int head = opened.FindSection("[HEAD]").index;
    EXPECT_EQ(opened.GetLine(head, 5), "5");
    EXPECT_EQ(opened.LineCount(head), 7);
}

// A head section alone is not a chart: OpenChart returns false and shows exactly one message
// naming the file.
TEST(ChartFile, AFileWithOneSectionIsRefused)
{
    TTempDir dir;
    TScriptedDialogs dlg;
    std::string file = dir.File("leer.mwk");
    TSectionFile list;
    list.AddLine(list.AddSection("[HEAD]").index, "03");
    ASSERT_TRUE(list.SaveFile(file, kOpenExclusive));
    TSectionFile opened;
    EXPECT_FALSE(OpenChart(opened, file, kOpenShared));
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Datei " + file + " ist keine ZAM-Datei!");
}

TEST(ChartFile, DerivedCounts)
{
    struct TCase {
        int data;
        std::string length;
        int periods;
    } cases[] = {
        { 0, "20", 0 },
        { 20, "20", 1 },
        { 21, "20", 2 },
        { 45, "020", 3 },
        { 5, "0", 5 }, // L = max(1, 0)
        { 5, "abc", 5 },
        { 60, "59.6", 1 },
    };
    // Periods are the data count divided by the period length, rounded up: 21 values in 20 give 2,
    // 45 give 3 and 0 give none. A length of 0, or text such as "abc", reads as 1, so 5 values
    // make 5 periods. "59.6" must count as at least 60, since 60 values fill a single period.
    for (const auto& c : cases) {
        TChartSpec s;
        s.periodLength = c.length;
        s.data = test::Repeat("1", c.data);
        TChartInfo info = ReadChartInfo(BuildChart(s), 1);
        EXPECT_EQ(info.dataCount, c.data);
        EXPECT_EQ(info.periods, c.periods) << c.data << " " << c.length;
    }
    // Pre-period values beyond 60 are not read: 75 are given, and both ReadChartInfo and
    // PrePeriodValues see 60.
    TChartSpec s;
    s.pre = test::Repeat("3", 75);
    TSectionFile list = BuildChart(s);
    EXPECT_EQ(ReadChartInfo(list, 1).preCount, 60);
    EXPECT_EQ(PrePeriodValues(list).size(), 60U);
}

TEST(ChartFile, CountsOutsideWhatTheDialogsAllowAreBoundedAndReportedOnce)
{
    struct TCase {
        const char* name;
        std::string length;
        std::string parallel;
        int periodLength;
        int n;
        const char* message; // after "ist beschädigt:\r"
    } cases[] = {
        { "gut.swk", "20", "3", 20, 3, "" },
        { "lang.mwk", "100000000", "", 60, 0,
            "Periodenlänge \"100000000\" nicht in 15 - 60, ausgewertet mit 60." },
        { "kurz.mwk", "10", "", 10, 0, "Periodenlänge \"10\" nicht in 15 - 60, ausgewertet mit 10." },
        { "leer.spk", "", "1", 1, 2,
            "Periodenlänge \"\" nicht in 15 - 60, ausgewertet mit 1.\rAnz. Mehrfachmessungen \"1\" nicht in "
            "2 - "
            "10, ausgewertet mit 2." },
        { "viel.swk", "20", "2147483648", 20, 10,
            "Anz. Mehrfachmessungen \"2147483648\" nicht in 2 - 10, ausgewertet mit 10." },
    };
    TTempDir dir;
    for (const auto& c : cases) {
        TChartSpec s;
        s.periodLength = c.length;
        s.parallel = c.parallel;
        s.data = test::Repeat("1", 130);
        std::string file = dir.File(c.name);
        ASSERT_TRUE(BuildChart(s).SaveFile(file, kOpenExclusive));
        TScriptedDialogs dlg;
        // The dialog object outlives the three openings, so a single message in it means each
        // damaged file is reported once. A length above 60 is evaluated as 60, one below 15 stays
        // as it is (10), and an empty one becomes 1. The parallel count goes to 2 from below and
        // to 10 from above, also for a number beyond int. A .mwk without a parallel count gets 0
        // and no message for it.
        for (int open = 0; open < 3; ++open) {
            TSectionFile list;
            ASSERT_TRUE(OpenChart(list, file, kOpenShared)) << c.name;
            TChartInfo info = ReadChartInfo(list, ChartKindOfFile(file));
            EXPECT_EQ(info.periodLength, c.periodLength) << c.name;
            EXPECT_EQ(info.parallel, c.n) << c.name;
            // (130 - 1) / L + 1 is 130 / L rounded up, e.g. 3 for L = 60 and 13 for L = 10.
            EXPECT_EQ(info.periods, (130 - 1) / c.periodLength + 1) << c.name;
        }
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(dlg.messages.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(dlg.messages.size(), 1U) << c.name;
        EXPECT_EQ(dlg.messages[0].kind, kMsgWarning);
        EXPECT_EQ(dlg.messages[0].text, "Datei " + file + " ist beschädigt:\r" + c.message);
    }
}

TEST(ChartFile, LimitLinesReadAndWrittenInTheirFormat)
{
    // A limit line starts with the running number from which the set applies, followed by
    // "^"-separated fields. Count() reads the ninth field, here 20, and writing the set back gives
    // the text that was read.
    TLimitSet set = ParseLimitLine("  21 10.5000^0.20000^11.1^11.1^10.9^10.1^9.9^9.9^20");
    EXPECT_EQ(set.start, 21);
    EXPECT_DOUBLE_EQ(set.Value(1), 10.5);
    EXPECT_EQ(set.Text(2), "0.20000");
    EXPECT_EQ(set.Count(), 20);
    EXPECT_EQ(LimitLineText(set), "  21 10.5000^0.20000^11.1^11.1^10.9^10.1^9.9^9.9^20");

    // Missing fields and text read as empty and 0.
    TLimitSet broken = ParseLimitLine("   7 abc^^1e400");
    EXPECT_EQ(broken.start, 7);
    EXPECT_EQ(broken.Value(1), 0);
    // "1e400" is beyond the range of double and also reads as 0.
    EXPECT_EQ(broken.Value(3), 0);
    EXPECT_EQ(broken.Text(9), "");
    EXPECT_EQ(ParseLimitLine("").start, 0);
    // Blanks around a field are not part of it; fields beyond the ninth are not read.
    TLimitSet padded = ParseLimitLine("   1  10.5 ^ 0,2^3^4^5^6^7^8^ 9 ^extra");
    EXPECT_EQ(padded.Text(1), "10.5");
    // A decimal comma is read like a point.
    EXPECT_DOUBLE_EQ(padded.Value(2), 0.2);
    EXPECT_EQ(padded.Text(9), "9");
    EXPECT_EQ(padded.Count(), 9);

    std::vector<TLimitSet> sets = { ParseLimitLine("   1 1^^^^^^^^"), ParseLimitLine("  21 2^^^^^^^^"),
        ParseLimitLine("  41 3^^^^^^^^") };
    // Lookup picks the last set whose start is at or below the running number. A number below
    // every start falls back to set 0, and an empty list gives -1.
    EXPECT_EQ(LimitSetIndexFor(sets, 0), 0);
    EXPECT_EQ(LimitSetIndexFor(sets, 20), 0);
    EXPECT_EQ(LimitSetIndexFor(sets, 21), 1);
    EXPECT_EQ(LimitSetIndexFor(sets, 1000), 2);
    EXPECT_EQ(LimitSetIndexFor({}, 5), -1);
}

// The sets of every running number in one pass give what the set of each
// number gives, also for sets out of order, a start at or below 0 and a
// start beyond the values (as a damaged file has them).
TEST(ChartFile, LimitSetsOfAllRunningNumbersAtOnce)
{
    // Each list is checked at every running number from 1 to 60 against LimitSetIndexFor as the
    // reference. Descending starts and duplicate starts are included.
    const std::vector<std::vector<int>> starts = { {}, { 1 }, { 1, 21, 41 }, { 1, 41, 21, 30 },
        { 5, -3, 0, 12 }, { 1, 60, 61, 1000 }, { 1, 3, 3, 2 } };
    for (const std::vector<int>& s : starts) {
        std::vector<TLimitSet> sets;
        for (int start : s) {
            TLimitSet set = ParseLimitLine("   1 1^^^^^^^^");
            set.start = start;
            sets.push_back(set);
        }
        std::vector<int> all = LimitSetIndices(sets, 60);
        ASSERT_EQ(all.size(), 60U);
        for (int i = 1; i <= 60; ++i)
            EXPECT_EQ(all[static_cast<std::size_t>(i - 1)], LimitSetIndexFor(sets, i))
                << s.size() << " " << i;
    }
    EXPECT_TRUE(LimitSetIndices({}, 0).empty());
}

TEST(ChartFile, RelativeRangeOfARow)
{
    struct TCase {
        std::vector<std::string> values;
        int n;
        std::string range;
    } cases[] = {
        { { "2", "4", "6" }, 3, "100.00" },
        { { "0", "0", "0" }, 3, "0.00" },
        { { "2E-200", "4E-200", "6E-200" }, 3, "100.00" }, // no unit makes it zero
        { { "1E300", "1.5E300" }, 2, "40.00" },
        { { "4", "", "abc" }, 3, "300.00" },
        { { "-5", "5" }, 2, "200.00" },
    };
    // With 2, 4, 6 the span is 4 and the mean is 4, giving 100.00. Empty and non-numeric texts
    // count as 0, so 4, 0, 0 give a span of 4 over a mean of 4/3, which is 300.00.
    for (const auto& c : cases)
        EXPECT_EQ(RelativeRangeText(c.values, c.n), c.range) << c.values[0];
    // Sorting is by numeric value, with a decimal comma understood, and the texts come back
    // unchanged, "2,5" included.
    std::vector<std::string> sorted = SortedValueTexts({ "6", "2,5", "4" });
    EXPECT_EQ(sorted, (std::vector<std::string> { "2,5", "4", "6" }));
}

TEST(ChartFile, DeletedValuesGoWithTheirRawRows)
{
    TChartSpec s;
    s.data = { "1", "^^^", "3", "^^Erika^" };
    s.dataOrg = { "a", "b", "c", "d" };
    TSectionFile list = BuildChart(s);
    // Rows whose value field is empty count as deleted. The returned flags, one per data row, also
    // drop the [DATA_ORG] rows at the same positions.
    std::vector<bool> deleted = RemoveDeletedValues(list);
    EXPECT_EQ(deleted, (std::vector<bool> { false, true, false, true }));
    EXPECT_EQ(list.Lines(list.FindSection("[DATA_ORG]").index), (std::vector<std::string> { "a", "c" }));
    EXPECT_EQ(DataValues(list), (std::vector<double> { 1, 3 }));
}

TEST(ChartFile, ContinuationNameTakesTheNextFreeNumber)
{
    TTempDir dir;
    std::string file = dir.File("blei.mwk");
    // With no continuation file the number starts at 001. Otherwise it is one past the highest
    // existing number of the same stem and extension: 008 after 007, although 002 is free. Other
    // extensions, other stems and non-numeric suffixes are ignored. Once 999 exists no number is
    // left and the suffix is empty.
    EXPECT_EQ(ContinuationName(file), dir.File("blei-001.mwk"));
    for (const char* n : { "blei-001.mwk", "blei-007.mwk", "blei-x.mwk", "blei-099.wdk", "bleiche-500.mwk" })
        ASSERT_TRUE(CreateEmptyFile(dir.File(n)));
    EXPECT_EQ(ContinuationName(file), dir.File("blei-008.mwk"));
    ASSERT_TRUE(CreateEmptyFile(dir.File("blei-999.mwk")));
    EXPECT_EQ(ContinuationName(file), dir.File("blei-.mwk"));
}

}
