#include "charts/chart_rule_choice.h"

#include "base/section_file.h"
#include "base/text_utils.h"

namespace zam {

namespace {
    const std::string& Line(const std::vector<std::string>& lines, int k)
    {
        static const std::string empty;
        auto i = static_cast<std::size_t>(k);
        return i < lines.size() ? lines[i] : empty;
    }

    bool On(const std::string& line) { return !line.empty() && Trim(line).starts_with('1'); }
}

TRuleChoice DefaultRuleChoice(TRulePack pack)
{
    TRuleChoice c;
    c.pack = pack;
    c.rules = PackMask(pack, false);
    return c;
}

TRuleChoice RuleChoiceFromLines(const std::vector<std::string>& lines)
{
    auto pack = PackFromKeyword(Trim(Line(lines, kRulesPack)));
    if (!pack)
        return {};
    TRuleChoice c = DefaultRuleChoice(*pack);
    std::string chosen = Trim(Line(lines, kRulesChosen));
    if (!chosen.empty()) {
        TRuleMask ofPack = PackMask(*pack, true);
        c.rules = 0;
        for (const auto& name : SplitFields(chosen)) {
            auto rule = RuleFromShortName(Trim(name));
            if (rule && (ofPack & RuleBit(*rule)))
                c.rules |= RuleBit(*rule);
        }
    }
    c.acrossLimitSets = On(Line(lines, kRulesAcrossSets));
    c.withPrePeriod = On(Line(lines, kRulesPrePeriod));
    c.partner = Trim(Line(lines, kRulesPartner));
    return c;
}

std::vector<std::string> RuleChoiceLines(const TRuleChoice& c)
{
    std::vector<std::string> names;
    for (TChartRule r : RulesOf(c.rules))
        names.emplace_back(RuleInfo(r).shortName);
    return { PackKeyword(c.pack), JoinFields(names), c.acrossLimitSets ? "1" : "0",
        c.withPrePeriod ? "1" : "0", c.partner };
}

TRuleChoice ReadRuleChoice(const TSectionFile& list)
{
    TSectionRef s = list.FindSection(kRulesSection);
    if (s.index == 0)
        return {};
    return RuleChoiceFromLines(list.Lines(s.index));
}

void StoreRuleChoice(TSectionFile& list, const TRuleChoice& choice)
{
    list.StoreOptionalSection(kRulesSection, choice.pack != TRulePack::kNone, RuleChoiceLines(choice));
}

}
