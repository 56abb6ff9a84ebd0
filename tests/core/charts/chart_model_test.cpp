#include "base/section_file.h"
#include "charts/chart_model.h"
#include "charts/chart_rule_choice.h"
#include "charts/chart_rule_results.h"
#include "core/charts/chart_builder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zam {
namespace {
    using test::BuildChart;
    using test::TChartSpec;
    namespace fs = std::filesystem;

    // One level of a pair, centre 10 and s 1, one run a day. By hand: alone,
    // value 6 (2.5 s above, value 5 inside) breaks only 1-2s; judged with a
    // partner whose run 6 lies 2.5 s above too, the run breaks 2-2s across
    // the levels (values 1 to 4 lie below the centre: no 10-x).
    TChartSpec Level()
    {
        TChartSpec s;
        for (int k = 1; k <= 6; ++k)
            s.data.push_back(std::string(k == 6 ? "12.5"
                                     : k == 5   ? "10.5"
                                                : "9.5")
                + "^0" + std::to_string(k) + ".03.24  08:00^E^");
        s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
        return s;
    }

    TSectionFile LevelNaming(const std::string& partner, TRulePack pack = TRulePack::kWestgard)
    {
        TSectionFile list = BuildChart(Level());
        TRuleChoice choice = DefaultRuleChoice(pack);
        choice.partner = partner;
        StoreRuleChoice(list, choice);
        return list;
    }

    std::vector<std::string> Lines(const TChartRuleResult& r)
    {
        std::vector<std::string> lines;
        for (const TRuleViolation& v : r.violations)
            lines.push_back(RuleViolationLine(v));
        return lines;
    }
}

// The partner of a Westgard pair is read with the chart, once: the judgement
// uses that read even when the file is gone afterwards. The partner is read
// as the pair's judgement takes it: values, dates and limit sets, no choices
// and so no partner of its own (it names the first chart back).
TEST(ChartModel, PartnerReadOnceWithTheChart)
{
    test::TTempDir dir;
    TSectionFile a = LevelNaming("b.mwk");
    ASSERT_TRUE(LevelNaming("a.mwk").SaveFile(dir.File("b.mwk"), kOpenShared));
    TChartModel chart = ReadChartModel(a, dir.File("a.mwk"));
    ASSERT_EQ(chart.partnerRead, TPartnerRead::Read);
    ASSERT_NE(chart.partner, nullptr);
    EXPECT_EQ(chart.partner->fileName, "b.mwk");
    EXPECT_EQ(chart.partner->data.numbers, chart.data.numbers);
    EXPECT_EQ(chart.partner->dataTimes, chart.dataTimes);
    EXPECT_EQ(chart.partner->sets.size(), 1U);
    EXPECT_EQ(chart.partner->rules.pack, TRulePack::kNone);
    EXPECT_EQ(chart.partner->partner, nullptr);
    EXPECT_EQ(chart.partner->partnerRead, TPartnerRead::NoPartner);

    fs::remove(dir.File("b.mwk"));
    TChartRuleResult both = JudgeStoredRules(chart);
    EXPECT_EQ(both.partnerJudged, "b.mwk");
    EXPECT_EQ(Lines(both), (std::vector<std::string> { "R;6;1-2s", "R;6;2-2s" }));

    // read now, without the file: judged alone, and the result says why
    TChartRuleResult alone = JudgeStoredRules(ReadChartModel(a, dir.File("a.mwk")));
    EXPECT_TRUE(alone.partnerMissing);
    EXPECT_TRUE(alone.partnerJudged.empty());
    EXPECT_EQ(Lines(alone), (std::vector<std::string> { "R;6;1-2s" }));

    // a chart read alone reads the partner when a judgement needs it
    ASSERT_TRUE(LevelNaming("a.mwk").SaveFile(dir.File("b.mwk"), kOpenShared));
    TChartModel first = ReadChartModel(a, dir.File("a.mwk"), TChartReading::ChartAlone);
    EXPECT_EQ(first.partner, nullptr);
    EXPECT_EQ(JudgeStoredRules(first).partnerJudged, "b.mwk");
}

// Which partner is read, and why not: only a Westgard pack names one; the
// chart itself (in any letter case) is none; a name that is no chart, a
// file that is not there and a file outside the data folder are not read.
TEST(ChartModel, WhenThePartnerIsRead)
{
    test::TTempDir root;
    std::string folder = root.File("labor");
    fs::create_directories(folder);
    fs::create_directories(root.File("aussen"));
    ASSERT_TRUE(BuildChart(Level()).SaveFile(folder + "/b.mwk", kOpenShared));
    ASSERT_TRUE(BuildChart(Level()).SaveFile(folder + "/b.txt", kOpenShared));
    ASSERT_TRUE(BuildChart(Level()).SaveFile(root.File("aussen/b.mwk"), kOpenShared));
    struct TCase {
        std::string partner;
        TRulePack pack;
        TPartnerRead read;
    };
    for (const TCase& c : std::vector<TCase> {
             { "b.mwk", TRulePack::kWestgard, TPartnerRead::Read },
             { "b.mwk", TRulePack::kNelson, TPartnerRead::NoPartner },
             { "", TRulePack::kWestgard, TPartnerRead::NoPartner },
             { "A.MWK", TRulePack::kWestgard, TPartnerRead::NoPartner },
             { "c.mwk", TRulePack::kWestgard, TPartnerRead::Unreadable },
             { "b.txt", TRulePack::kWestgard, TPartnerRead::Unreadable },
             { "../aussen/b.mwk", TRulePack::kWestgard, TPartnerRead::OutsideDataFolder },
         }) {
        TChartModel chart = ReadChartModel(LevelNaming(c.partner, c.pack), folder + "/a.mwk");
        EXPECT_EQ(chart.partnerRead, c.read) << c.partner;
        EXPECT_EQ(chart.partner != nullptr, c.read == TPartnerRead::Read) << c.partner;
        TChartRuleResult r = JudgeStoredRules(chart);
        EXPECT_EQ(r.partnerMissing, c.read == TPartnerRead::Unreadable) << c.partner;
        EXPECT_EQ(r.partnerOutside, c.read == TPartnerRead::OutsideDataFolder) << c.partner;
    }

    // a choice that names another partner than the stored one reads that one
    TChartModel chart = ReadChartModel(LevelNaming("c.mwk"), folder + "/a.mwk");
    TRuleChoice other = chart.rules;
    other.partner = "b.mwk";
    EXPECT_EQ(JudgeChartRuleChoice(chart, other).partnerJudged, "b.mwk");
    EXPECT_TRUE(JudgeStoredRules(chart).partnerMissing);
}

// The values as each reader takes them, read in one pass. A pre-period line
// is the value (a caret makes it unreadable for the judgement, while the
// rules read its first field); a data line has it in its first field. An
// empty or unreadable text is 0 and missing; in an extended range chart a row
// with fewer single values than parallel determinations is missing too.
TEST(ChartModel, ValuesAsEachReaderTakesThem)
{
    TChartSpec s;
    s.parallel = "2";
    s.pre = { "1,5", "x", "2^3" };
    s.preOrg = { "1^2", "2^3", "2^" };
    s.data = { "4.5^02.03.24  09:15^E^", "^03.03.24  10:00^E^", "7,5^04.03.24  11:00^E^Bem." };
    s.dataOrg = { "4^5", "^", "7^" };
    s.limits = { "   1 2^1^5^5^4^0^0^0^20" };
    TSectionFile list = BuildChart(s);
    StoreRuleChoice(list, DefaultRuleChoice(TRulePack::kNelson));

    TChartModel mean = ReadChartModel(list, "k.mwk");
    EXPECT_EQ(mean.pre.numbers, (std::vector<double> { 1.5, 0, 0 }));
    EXPECT_EQ(mean.pre.ruleNumbers, (std::vector<double> { 1.5, 0, 2 }));
    EXPECT_EQ(mean.pre.missing, (std::vector<char> { 0, 1, 0 }));
    EXPECT_EQ(mean.pre.texts, (std::vector<std::string> { "1,5", "x", "2^3" }));
    EXPECT_EQ(mean.data.numbers, (std::vector<double> { 4.5, 0, 7.5 }));
    EXPECT_EQ(mean.data.missing, (std::vector<char> { 0, 1, 0 }));
    EXPECT_EQ(mean.data.texts, (std::vector<std::string> { "4.5", "", "7,5" }));
    EXPECT_EQ(mean.dataTimes,
        (std::vector<std::string> { "02.03.24  09:15", "03.03.24  10:00", "04.03.24  11:00" }));
    EXPECT_EQ(mean.rules.pack, TRulePack::kNelson);
    EXPECT_FALSE(mean.drift.Any());
    EXPECT_EQ(mean.info.preCount, 3);
    EXPECT_EQ(mean.info.dataCount, 3);
    EXPECT_EQ(mean.info.graphicFlags, "111");

    // as an extended range chart: the rows "2^" of the pre-period and "7^" of the data lack a value
    TChartModel range = ReadChartModel(list, "k.swk");
    EXPECT_EQ(range.Kind(), 5);
    EXPECT_EQ(range.pre.missing, (std::vector<char> { 0, 1, 1 }));
    EXPECT_EQ(range.data.missing, (std::vector<char> { 0, 1, 1 }));
    EXPECT_EQ(range.data.numbers, mean.data.numbers);
}

}
