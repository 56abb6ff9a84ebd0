#include "charts/chart_rule_page.h"

#include "base/table_text.h"
#include "base/text_utils.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"
#include "charts/chart_pages.h"
#include "charts/chart_rule_results.h"
#include "charts/chart_state.h"
#include "charts/chart_views.h"
#include "output/result_tables.h"

#include <algorithm>
#include <array>

namespace zam {

using namespace chart;

namespace {
    const char kRule[] = "\xB3";
    constexpr int kCols = 6;
    constexpr int kRulesHelp = 17710;

    // The first and last value of the view the page lists.
    TViewRange ListedRange(const TChartState& prep)
    {
        if (prep.View() == 0)
            return { 1, std::min(prep.Info().preCount, kMaxPrePeriod) };
        return ViewRange(prep.View(), prep.Frame());
    }

    std::vector<std::string> InfoLines(const TChartState& prep)
    {
        const TChartRuleResult& r = prep.Rules();
        std::vector<std::string> lines = ChartHeadLines(prep, false, false);
        lines.push_back(kRule);
        lines.push_back(RuleChoiceText(r.choice, prep.Info().kind));
        if (RuleSidesOf(prep.Info().kind) == TRuleSides::kUpper)
            lines.push_back("Beurteilt wird nur die obere Seite der Mittellinie.");
        if (std::string partner = PartnerNote(r); !partner.empty())
            lines.push_back(partner);
        if (prep.View() == 0 && !r.choice.withPrePeriod)
            lines.push_back("Die Vorperiode wird nicht nach den Regeln beurteilt.");
        return lines;
    }

    // A grid cell shows at most 80 characters: a longer explanation goes on
    // over the following rows, broken at blanks.
    constexpr std::size_t kCellChars = 80;
    std::vector<std::string> CellLines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::string rest = text;
        while (rest.size() > kCellChars) {
            std::size_t cut = rest.rfind(' ', kCellChars);
            if (cut == std::string::npos || cut == 0)
                cut = kCellChars;
            lines.push_back(rest.substr(0, cut));
            rest = Trim(rest.substr(cut));
        }
        lines.push_back(rest);
        return lines;
    }
}

int AddRuleViolationPage(TResultPages& m, const TChartState& prep, int page)
{
    const TChartRuleResult& r = prep.Rules();
    if (!r.HasPack())
        return page;
    TViewRange range = ListedRange(prep);
    bool pre = prep.View() == 0;
    std::vector<TRuleViolation> listed = ViolationsIn(r.violations, pre, range.first, range.last);
    std::vector<std::string> info = InfoLines(prep);
    if (listed.empty())
        info.push_back("Keine Regelverletzungen.");

    TTabHead h = ChartPageHead(prep, 'B', "Regelverletzungen");
    int rows = 1;
    for (const TRuleViolation& v : listed)
        rows += static_cast<int>(CellLines(RuleInfo(v.rule).explanation).size());
    StartChartGrid(m, page, h, info, rows, kCols);

    const TChartModel& chart = prep.Chart();
    std::array<std::size_t, kCols> widths { 5, 8, 14, 8, 20, 40 };
    auto put = [&](int row, int col, const std::string& text, bool right) {
        m.PutCell(row, col, right ? RightText(text) : text);
        auto& w = widths[static_cast<std::size_t>(col - 1)];
        w = std::max(w, StripMarkup(text).size() + 1);
    };
    put(1, 1, "Nr.", true);
    put(1, 2, prep.ValueLabel(), true);
    put(1, 3, "Datum     Zeit", false);
    put(1, 4, "Regel", false);
    put(1, 5, "Bezeichnung", false);
    put(1, 6, "Erläuterung", false);
    int row = 1;
    for (const TRuleViolation& v : listed) {
        ++row;
        auto k = static_cast<std::size_t>(v.value.number - 1);
        put(row, 1, std::to_string(v.value.number) + ".", true);
        if (pre) {
            if (k < chart.pre.texts.size())
                put(row, 2, Trim(CommaToPoint(chart.pre.texts[k])), true);
        } else if (k < chart.data.texts.size()) {
            put(row, 2, CommaToPoint(chart.data.texts[k]), true);
            put(row, 3, chart.dataTimes[k], false);
        }
        const TRuleInfo& rule = RuleInfo(v.rule);
        put(row, 4, rule.shortName, false);
        put(row, 5, rule.name, false);
        std::vector<std::string> explanation = CellLines(rule.explanation);
        for (std::size_t line = 0; line < explanation.size(); ++line)
            put(row + static_cast<int>(line), 6, explanation[line], false);
        row += static_cast<int>(explanation.size()) - 1;
    }
    for (std::size_t c = 0; c < widths.size(); ++c)
        h.ColWidths[c] = static_cast<std::uint8_t>(std::min<std::size_t>(widths[c], 100));
    m.SetTableHead(h);
    m.SetPageEntry(page, MakePageEntry(7, kRulesHelp, "Regelverletzungen"));
    return page + 1;
}

}
