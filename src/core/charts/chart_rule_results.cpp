/*
 * Judges a chart against its rule choice and derives the texts and counts that the pages show from
 * the result. JudgeChartRuleChoice either judges the chart together with a readable partner or
 * judges it alone, and records which case applied in the result's partner fields. PartnerNote
 * later turns those fields into a sentence. ViolationsIn filters violations by pre-period flag and
 * number range, and RuleNotes and LastPeriodViolationCount build on it. ChartFileNamesIn is
 * independent of the rest and only lists a folder.
 */
#include "charts/chart_rule_results.h"

#include "base/file_names.h"
#include "base/os_path.h"
#include "base/text_utils.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"

#include <algorithm>
#include <filesystem>

namespace zam {

std::vector<std::string> ChartFileNamesIn(const std::string& directory)
{
    std::error_code ec;
    std::vector<std::string> names;
    // An empty directory means the current one. An error while opening or advancing ends the loop
    // quietly, so an unreadable folder yields the names found so far, possibly none.
    for (std::filesystem::directory_iterator it(ToOsPath(directory.empty() ? "." : directory), ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string name = FromOsPath(it->path().filename());
        std::error_code fe;
        // The error code of is_directory is not inspected; an entry whose check fails counts as
        // not a directory and is kept.
        if (IsChartFile(name) && !it->is_directory(fe))
            names.push_back(name);
    }
    // Names are compared in lower case, and the exact text breaks ties, so names differing only in
    // case still get a strict, fixed order.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = LowerCase(a), lb = LowerCase(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

std::string PartnerNote(const TChartRuleResult& r)
{
    // Checked in this order, so a judged partner wins over the flags; a result with neither a
    // partner nor a flag gives an empty note.
    if (!r.partnerJudged.empty())
        return "Gemeinsam beurteilt mit der Karte " + r.partnerJudged
            + " (gleiche Läufe: gleiches Datum und gleiche Zeit).";
    if (r.partnerMissing)
        return "Die Partnerkarte " + r.choice.partner + " ist nicht lesbar; die Karte ist allein beurteilt.";
    if (r.partnerOutside)
        return "Die Partnerkarte " + r.choice.partner
            + " liegt außerhalb des Datenordners und wird nicht gelesen; die Karte ist allein beurteilt.";
    return {};
}

TChartRuleResult JudgeChartRuleChoice(const TChartModel& chart, const TRuleChoice& choice)
{
    TChartRuleResult r;
    r.choice = choice;
    // Without a pack only the choice is filled in: the violations stay empty and both partner
    // flags stay false.
    if (!r.HasPack())
        return r;
    TChartPartner partner = PartnerFor(chart, choice);
    if (partner.read == TPartnerRead::Read) {
        // The chart's own file-name part is compared case-insensitively with the partner name as
        // the choice writes it. Example: chart "b.kar", partner "A.kar" gives first false, so the
        // partner is passed first and this chart's violations are both[1].
        bool first = LowerCase(FileNamePart(chart.fileName)) < LowerCase(choice.partner);
        auto both = first ? JudgeChartPairRules(chart, *partner.model, choice)
                          : JudgeChartPairRules(*partner.model, chart, choice);
        r.violations = std::move(both[first ? 0 : 1]);
        r.partnerJudged = choice.partner;
        return r;
    }
    // At most one flag is set; read states other than these two leave both false, and the chart is
    // judged alone either way.
    r.partnerMissing = partner.read == TPartnerRead::Unreadable;
    r.partnerOutside = partner.read == TPartnerRead::OutsideDataFolder;
    r.violations = JudgeChartRules(chart, choice);
    return r;
}

TChartRuleResult JudgeStoredRules(const TChartModel& chart)
{
    return JudgeChartRuleChoice(chart, chart.rules);
}

std::vector<TRuleViolation> ViolationsIn(
    const std::vector<TRuleViolation>& all, bool prePeriod, int first, int last)
{
    std::vector<TRuleViolation> out;
    for (const TRuleViolation& v : all) {
        if (v.value.prePeriod == prePeriod && v.value.number >= first && v.value.number <= last)
            out.push_back(v);
    }
    return out;
}

std::vector<std::string> RuleNotes(
    const std::vector<TRuleViolation>& all, bool prePeriod, int first, int last)
{
    // The max keeps an empty range (last < first) from giving a negative size. Every index in the
    // loop is in range because ViolationsIn keeps only numbers first..last. Example: first 5, last
    // 7 gives 3 notes, and a violation of value 6 goes to notes[1].
    std::vector<std::string> notes(static_cast<std::size_t>(std::max(0, last - first + 1)));
    for (const TRuleViolation& v : ViolationsIn(all, prePeriod, first, last)) {
        std::string& note = notes[static_cast<std::size_t>(v.value.number - first)];
        if (!note.empty())
            note += ' ';
        note += RuleInfo(v.rule).shortName;
    }
    return notes;
}

std::string RuleChoiceText(const TRuleChoice& choice, int kind)
{
    std::string names;
    // Only the rules that apply to the kind are named, in the order RulesOf returns them.
    for (TChartRule rule : RulesOf(ApplicableRules(choice.rules, kind))) {
        if (!names.empty())
            names += ", ";
        names += RuleInfo(rule).shortName;
    }
    return PackName(choice.pack) + ": " + names;
}

int LastPeriodViolationCount(const TChartRuleResult& r, int periodLength, int dataCount)
{
    // With no data values the count covers pre-period numbers 1..kMaxPrePeriod.
    if (dataCount <= 0)
        return static_cast<int>(ViolationsIn(r.violations, true, 1, chart::kMaxPrePeriod).size());
    int length = std::max(periodLength, 1);
    // first is the first value of the period that holds the last value, and the length is at least
    // 1 so the division cannot be by zero. Example: dataCount 23, length 10 gives (22 / 10) * 10 +
    // 1 = 21, so values 21..23 are counted.
    int first = (dataCount - 1) / length * length + 1;
    return static_cast<int>(ViolationsIn(r.violations, false, first, dataCount).size());
}

}
