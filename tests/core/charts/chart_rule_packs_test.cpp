#include "base/section_file.h"
#include "charts/chart_rule_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zam {

namespace {
    std::vector<std::string> ShortNames(const std::vector<TChartRule>& rules)
    {
        std::vector<std::string> names;
        for (TChartRule r : rules)
            names.emplace_back(RuleInfo(r).shortName);
        return names;
    }

    using TNames = std::vector<std::string>;
}

// The short names are what instruments and LIMS read from the command line.
TEST(ChartRulePacks, PacksListTheirRulesByShortName)
{
    EXPECT_EQ(ShortNames(PackRules(TRulePack::kWestgard, false)),
        (TNames { "1-2s", "1-3s", "2-2s", "R-4s", "4-1s", "10-x" }));
    EXPECT_EQ(ShortNames(PackRules(TRulePack::kWestgard, true)),
        (TNames { "1-2s", "1-3s", "2-2s", "R-4s", "4-1s", "10-x", "2of3-2s", "3-1s", "6-x", "8-x", "9-x",
            "12-x" }));
    EXPECT_EQ(ShortNames(PackRules(TRulePack::kNelson, true)),
        (TNames { "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8" }));
    EXPECT_EQ(
        ShortNames(PackRules(TRulePack::kWesternElectric, true)), (TNames { "WE1", "WE2", "WE3", "WE4" }));
    EXPECT_TRUE(PackRules(TRulePack::kNone, true).empty());
    EXPECT_EQ(RejectionRules(PackMask(TRulePack::kWestgard, false)),
        PackMask(TRulePack::kWestgard, false) & ~RuleBit(TChartRule::k1_2s));
    for (TRulePack pack : { TRulePack::kWestgard, TRulePack::kNelson, TRulePack::kWesternElectric }) {
        EXPECT_EQ(PackFromKeyword(PackKeyword(pack)), pack);
        for (TChartRule r : PackRules(pack, true)) {
            EXPECT_EQ(RuleFromShortName(RuleInfo(r).shortName), r);
            EXPECT_FALSE(std::string(RuleInfo(r).name).empty());
            EXPECT_FALSE(std::string(RuleInfo(r).explanation).empty());
        }
    }
    EXPECT_EQ(PackFromKeyword("Westgard"), std::nullopt);
    EXPECT_EQ(PackName(TRulePack::kNelson), "Nelson-Tests");
}

// Blank value and range charts keep the rules about the upper side.
TEST(ChartRulePacks, OneSidedChartsKeepTheUpperSideRules)
{
    TRuleMask all = PackMask(TRulePack::kWestgard, true) | PackMask(TRulePack::kNelson, true)
        | PackMask(TRulePack::kWesternElectric, true);
    TRuleMask dropped = RuleBit(TChartRule::kR_4s) | RuleBit(TChartRule::kN4) | RuleBit(TChartRule::kN7)
        | RuleBit(TChartRule::kN8);
    for (int kind : { 1, 2 }) {
        EXPECT_EQ(RuleSidesOf(kind), TRuleSides::kBoth) << kind;
        EXPECT_EQ(ApplicableRules(all, kind), all) << kind;
    }
    for (int kind : { 3, 4, 5 }) {
        EXPECT_EQ(RuleSidesOf(kind), TRuleSides::kUpper) << kind;
        EXPECT_EQ(ApplicableRules(all, kind), all & ~dropped) << kind;
    }
}

TEST(ChartRuleChoice, LinesOfTheRulesSection)
{
    struct TCase {
        const char* what;
        std::vector<std::string> lines;
        TRulePack pack;
        TRuleMask rules;
        bool across;
        bool pre;
        std::string partner;
    } cases[] = {
        { "pack alone: its rules", { "nelson" }, TRulePack::kNelson, PackMask(TRulePack::kNelson, false),
            false, false, "" },
        { "chosen rules; foreign and unknown names ignored",
            { "westgard", "1-3s^2-2s^6-x^N1^13-x", "1", "0", "b.mwk" }, TRulePack::kWestgard,
            RuleBit(TChartRule::k1_3s) | RuleBit(TChartRule::k2_2s) | RuleBit(TChartRule::k6x), true, false,
            "b.mwk" },
        { "pre-period", { "we", "", "0", "1" }, TRulePack::kWesternElectric,
            PackMask(TRulePack::kWesternElectric, false), false, true, "" },
        { "a pack of a later version", { "cusum", "C1", "1" }, TRulePack::kNone, 0, false, false, "" },
        { "empty", {}, TRulePack::kNone, 0, false, false, "" },
    };
    for (const auto& c : cases) {
        TRuleChoice choice = RuleChoiceFromLines(c.lines);
        EXPECT_EQ(choice.pack, c.pack) << c.what;
        EXPECT_EQ(choice.rules, c.rules) << c.what;
        EXPECT_EQ(choice.acrossLimitSets, c.across) << c.what;
        EXPECT_EQ(choice.withPrePeriod, c.pre) << c.what;
        EXPECT_EQ(choice.partner, c.partner) << c.what;
    }
    TRuleChoice c = RuleChoiceFromLines(cases[1].lines);
    EXPECT_EQ(RuleChoiceLines(c), (TNames { "westgard", "1-3s^2-2s^6-x", "1", "0", "b.mwk" }));

    TSectionFile list;
    EXPECT_EQ(ReadRuleChoice(list).pack, TRulePack::kNone);
    int s = list.AddSection(kRulesSection).index;
    for (const auto& l : RuleChoiceLines(c))
        list.AddLine(s, l);
    EXPECT_EQ(ReadRuleChoice(list).rules, c.rules);
}

}
