#include "base/file_names.h"
#include "base/section_file.h"
#include "charts/chart_opened.h"
#include "charts/chart_params_edit.h"
#include "charts/chart_plot.h"
#include "charts/chart_report.h"
#include "charts/chart_rule_choice.h"
#include "charts/chart_rule_results.h"
#include "core/charts/chart_builder.h"
#include "output/page_text.h"
#include "output/picture.h"
#include "output/result_tables.h"
#include "platform/scripted_dialogs.h"
#include "support/global_guards.h"
#include "support/procedure_pages.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {
namespace {
    using test::BuildChart;
    using test::Repeat;
    using test::TChartSpec;

    // Centre 10, s 1. By hand: values 5 and 6 lie 2.5 s above the centre, so
    // 5 breaks 1-2s, 6 breaks 1-2s and with 5 2-2s; two values beyond 1 s are
    // no 4-1s and six above the centre no 10-x.
    TChartSpec TwoHigh()
    {
        TChartSpec s;
        s.data = { "10.5", "10.5", "10.5", "10.5", "12.5^02.03.24  09:15^Erika Muster^", "12.5" };
        s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
        return s;
    }

    TSectionFile WithPack(TSectionFile list, TRulePack pack)
    {
        StoreRuleChoice(list, DefaultRuleChoice(pack));
        return list;
    }

    std::string Pages(const TSectionFile& list, int view)
    {
        TOpenedChart prep;
        prep.Open(list, "k.mwk");
        prep.SelectView(view);
        TResultPages m = prep.BuildPages(TEvaluationContext {}).pages;
        return test::PagesText(m, 300);
    }

    bool Has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
}

// The page lists each broken rule of the view with value, date, rule and
// explanation; a chart without a pack has no such page.
TEST(ChartRuleOutput, PageRegelverletzungen)
{
    std::string none = Pages(BuildChart(TwoHigh()), -1);
    EXPECT_FALSE(Has(none, "Regelverletzungen"));

    std::string text = Pages(WithPack(BuildChart(TwoHigh()), TRulePack::kWestgard), -1);
    std::string page = text.substr(text.find("=== Regelverletzungen"));
    page = page.substr(0, page.find("=== Protokoll"));
    EXPECT_TRUE(Has(page, "Westgard-Regeln: 1-2s, 1-3s, 2-2s, R-4s, 4-1s, 10-x")) << page;
    EXPECT_TRUE(Has(page, "   5.|        12.5|02.03.24  09:15 |1-2s    |")) << page;
    EXPECT_TRUE(Has(page, "Warnregel 2 s")) << page;
    // the explanation goes on in the next row, as a cell holds 80 characters
    EXPECT_TRUE(Has(page, "|Zwei Werte in Folge liegen auf derselben Seite mehr als 2 s vom Mittelwert "));
    EXPECT_TRUE(Has(page, "|entfernt."));
    // three violations, no more (the rows of value 5 and 6)
    std::size_t rows = 0;
    for (std::size_t at = page.find("|1-2s"); at != std::string::npos; at = page.find("|1-2s", at + 1))
        ++rows;
    EXPECT_EQ(rows, 2u);
    EXPECT_TRUE(Has(page, "|2-2s"));
    EXPECT_FALSE(Has(page, "|4-1s"));

    // the pre-period is not judged unless chosen
    std::string pre = Pages(WithPack(BuildChart(TwoHigh()), TRulePack::kNelson), 0);
    EXPECT_TRUE(Has(pre, "Die Vorperiode wird nicht nach den Regeln beurteilt."));
    EXPECT_TRUE(Has(pre, "Keine Regelverletzungen."));
}

// The plot rings each value that breaks a rule and names the rules; an
// out-of-control value (the second of two beyond the warning limit) is ringed
// in red as "AKS", with its rules; without a pack only that one.
TEST(ChartRuleOutput, PlotMarks)
{
    test::TBaseDataGuard guard;
    auto plot = [](const TSectionFile& list) {
        TOpenedChart prep;
        prep.Open(list, "k.mwk");
        prep.SelectView(-1);
        prep.PreparePlot();
        TPic pic;
        PlotControlChart(prep, prep.Plot(), ProgramEvaluationContext(), pic);
        return pic;
    };
    TPic alone = plot(BuildChart(TwoHigh()));
    ASSERT_EQ(alone.notes.size(), 1u);
    EXPECT_EQ(alone.notes[0].x, 6);
    EXPECT_EQ(alone.notes[0].text, "AKS");
    TPic pic = plot(WithPack(BuildChart(TwoHigh()), TRulePack::kWestgard));
    ASSERT_EQ(pic.notes.size(), 2u);
    EXPECT_EQ(pic.notes[0].x, 5);
    EXPECT_EQ(pic.notes[0].y, 12.5);
    EXPECT_EQ(pic.notes[0].text, "1-2s");
    EXPECT_EQ(pic.notes[1].x, 6);
    EXPECT_EQ(pic.notes[1].text, "AKS 1-2s 2-2s");
    EXPECT_NE(pic.notes[1].colour, pic.notes[0].colour);
    EXPECT_NE(pic.notes[0].marker, 0);
}

// The report's ninth column: violations of the last period and the pack; only
// on a page with a chart that has a pack.
TEST(ChartRuleOutput, ReportColumn)
{
    test::TTempDir dir;
    ASSERT_TRUE(
        WithPack(BuildChart(TwoHigh()), TRulePack::kWestgard).SaveFile(dir.File("a.mwk"), kOpenShared));
    ASSERT_TRUE(BuildChart(TwoHigh()).SaveFile(dir.File("b.mwk"), kOpenShared));
    // the section survives the file: its header is long enough to be one
    ASSERT_TRUE(IsSectionHeader(kRulesSection));
    TChartReport report = CollectChartReport(dir.Path(), 0);
    ASSERT_EQ(report.kinds[0].size(), 2u);
    EXPECT_EQ(report.kinds[0][0].rules[0], "3");
    EXPECT_EQ(report.kinds[0][0].rules[1], "Westgard-Regeln");
    EXPECT_EQ(report.kinds[0][1].rules[0], "");
    TResultPages m;
    BuildChartReportPages(report, m);
    TPlainTextDisplay d(300);
    m.ShowTable(1, d);
    std::string text;
    for (const auto& l : d.lines)
        text += l + "\n";
    EXPECT_TRUE(Has(text, "Regelverl. letzte Per.")) << text;
    EXPECT_TRUE(Has(ChartReportCsv(report, ';'), ";3;Westgard-Regeln"));

    // a new period starts the count again: value 21 is the only one of period 2
    // (the values below the centre keep 10-x away)
    TChartSpec s = TwoHigh();
    while (s.data.size() < 20)
        s.data.push_back("9.5");
    s.data.push_back("13.5");
    TChartReportEntry e = ChartReportEntry(
        test::ModelOf(WithPack(BuildChart(s), TRulePack::kWestgard), 1, "c.mwk"), "c.mwk", 0);
    // 13.5 is 3.5 s: 1-2s and 1-3s
    EXPECT_EQ(e.rules[0], "2");
    TChartReport plain;
    plain.kinds[0].push_back(ChartReportEntry(test::ModelOf(BuildChart(TwoHigh()), 1, "b.mwk"), "b.mwk", 0));
    EXPECT_FALSE(Has(ChartReportCsv(plain, ';'), "Regelwerk"));
}

// Westgard across two control materials: a chart names its partner in the
// folder. By hand: alone, value 6 of each chart (2.5 s above, value 5 inside)
// breaks only 1-2s; judged with the partner, whose value of the same run is
// 2.5 s above too, the run breaks 2-2s across the levels (values 1 to 4 lie
// below the centre, so no 10-x counts across levels).
TEST(ChartRuleOutput, PartnerChartJudgedTogether)
{
    test::TTempDir dir;
    TChartSpec s;
    for (int k = 1; k <= 6; ++k)
        s.data.push_back(std::string(k == 6 ? "12.5"
                                 : k == 5   ? "10.5"
                                            : "9.5")
            + "^0" + std::to_string(k) + ".03.24  08:00^E^");
    s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
    TRuleChoice choice = DefaultRuleChoice(TRulePack::kWestgard);
    choice.partner = "b.mwk";
    TSectionFile a = BuildChart(s);
    StoreRuleChoice(a, choice);
    ASSERT_TRUE(a.SaveFile(dir.File("a.mwk"), kOpenShared));

    std::string alone = Pages(a, -1);
    EXPECT_TRUE(Has(alone, "Die Partnerkarte b.mwk ist nicht lesbar; die Karte ist allein beurteilt."))
        << alone;
    EXPECT_FALSE(Has(alone, "|2-2s"));

    ASSERT_TRUE(BuildChart(s).SaveFile(dir.File("b.mwk"), kOpenShared));
    TChartRuleResult both = JudgeStoredRules(test::ModelOf(a, 1, dir.File("a.mwk")));
    EXPECT_EQ(both.partnerJudged, "b.mwk");
    std::vector<std::string> lines;
    for (const TRuleViolation& v : both.violations)
        lines.push_back(RuleViolationLine(v));
    EXPECT_EQ(lines, (std::vector<std::string> { "R;6;1-2s", "R;6;2-2s" }));
}

class ChartRuleParams : public ::testing::Test {
protected:
    ChartRuleParams() { CurrentUser() = { " Erika Muster", 0, true }; }
    test::TBaseDataGuard guard;
    test::TTempDir dir;
    TScriptedDialogs dialogs;
};

// Choosing a pack adds the section and a protocol line and leaves every other
// section as it was; choosing none takes the section away again; a chart
// opened and confirmed without a change is not written at all.
TEST_F(ChartRuleParams, ChoosingStoresOnlyTheNewSection)
{
    std::string file = dir.File("a.mwk");
    test::WriteBytes(file, test::ReadBytes(test::DemoFolder() + "/blei_mittelwert.mwk"));
    std::string old = test::ReadBytes(file);
    {
        TChartParamsModel m;
        ASSERT_TRUE(m.Open(file));
        EXPECT_EQ(m.rules.pack, TRulePack::kNone);
        EXPECT_EQ(m.Ok(), TChartParamsModel::TOkResult::Cancelled);
    }
    EXPECT_EQ(test::ReadBytes(file), old);

    TSectionFile before;
    ASSERT_TRUE(before.LoadFile(file, kOpenShared));
    {
        TChartParamsModel m;
        ASSERT_TRUE(m.Open(file));
        m.ChoosePack(TRulePack::kWestgard);
        m.SetAdditionalRule(TChartRule::k2of3_2s, true);
        m.rules.acrossLimitSets = true;
        ASSERT_EQ(m.Ok(), TChartParamsModel::TOkResult::Saved);
    }
    TSectionFile after;
    ASSERT_TRUE(after.LoadFile(file, kOpenShared));
    for (int i = 1; i <= before.SectionCount(); ++i) {
        std::string name = before.SectionName(i);
        if (name != "[PROTOCOL]") {
            EXPECT_EQ(after.Lines(after.FindSection(name).index), before.Lines(i)) << name;
        }
    }
    EXPECT_EQ(after.Lines(after.FindSection("[RULEPACK]").index),
        (std::vector<std::string> { "westgard", "1-2s^1-3s^2-2s^R-4s^4-1s^10-x^2of3-2s", "1", "0", "" }));
    auto protocol = after.Lines(after.FindSection("[PROTOCOL]").index);
    EXPECT_EQ(protocol.back(),
        "   Regelwerk: \"keines\" --> \"Westgard-Regeln: 1-2s, 1-3s, 2-2s, R-4s, 4-1s, 10-x, 2of3-2s; über "
        "Grenzenwechsel\"");
    {
        TChartParamsModel m;
        ASSERT_TRUE(m.Open(file));
        EXPECT_EQ(m.rules.rules & RuleBit(TChartRule::k2of3_2s), RuleBit(TChartRule::k2of3_2s));
        m.ChoosePack(TRulePack::kNone);
        ASSERT_EQ(m.Ok(), TChartParamsModel::TOkResult::Saved);
    }
    TSectionFile none;
    ASSERT_TRUE(none.LoadFile(file, kOpenShared));
    EXPECT_EQ(none.FindSection("[RULEPACK]").index, 0);
    EXPECT_EQ(none.SectionCount(), before.SectionCount());
}

// Mean and recovery rate charts may be paired with another such chart of the
// folder; blank value and range charts are judged on the upper side and say
// which rules they leave out. A user of level 1 chooses the pack only.
TEST_F(ChartRuleParams, PartnersSidesAndRights)
{
    auto save = [&](const std::string& name) {
        ASSERT_TRUE(BuildChart(TwoHigh()).SaveFile(dir.File(name), kOpenShared));
    };
    for (const char* name : { "a.mwk", "b.mwk", "c.wdk", "d.bwk", "e.spk" })
        save(name);
    TChartParamsModel a;
    ASSERT_TRUE(a.Open(dir.File("a.mwk")));
    EXPECT_TRUE(a.OffersPartner());
    EXPECT_EQ(a.partnerChoices, (std::vector<std::string> { "b.mwk", "c.wdk" }));
    EXPECT_EQ(a.RulesNote(), "");
    a.Cancel();

    CurrentUser().rights = 1;
    TChartParamsModel d;
    ASSERT_TRUE(d.Open(dir.File("d.bwk")));
    EXPECT_TRUE(d.rulesOnly);
    EXPECT_FALSE(d.OffersPartner());
    d.ChoosePack(TRulePack::kWestgard);
    EXPECT_EQ(d.RulesNote(), "Die Karte wird nur auf der oberen Seite beurteilt; nicht angewandt: R-4s.");
    d.title = "Nicht erlaubt";
    d.rules.partner = "a.mwk"; // no partner for a blank value chart
    ASSERT_EQ(d.Ok(), TChartParamsModel::TOkResult::Saved);
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(dir.File("d.bwk"), kOpenShared));
    EXPECT_EQ(list.GetLine(list.FindSection("[HEAD]").index, 1), "Testkarte");
    EXPECT_EQ(ReadRuleChoice(list).pack, TRulePack::kWestgard);
    EXPECT_EQ(ReadRuleChoice(list).partner, "");

    TChartParamsModel e;
    ASSERT_TRUE(e.Open(dir.File("e.spk")));
    e.ChoosePack(TRulePack::kNelson);
    EXPECT_EQ(
        e.RulesNote(), "Die Karte wird nur auf der oberen Seite beurteilt; nicht angewandt: N4, N7, N8.");
}

}
