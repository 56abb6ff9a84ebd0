/*
 * Builds the result pages of a chart into a TResultPages. For the pre-period this is its page with
 * its limits; for a period view it is the data page, the limits page with set comparisons and, for
 * an extended range chart, a page of the single values. Every page starts with PageHead and
 * HeadLines. Grid pages go through StartGrid and TGridWidths, which widens columns as cells are
 * put and writes the widths into the head before SetTableHead. Limit sets come from the state's
 * Sets as chosen by SetsInRange, and a set that starts inside the range also splits the grid with
 * a rule row.
 */
#include "charts/chart_pages.h"

#include "base/number_text.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "charts/chart_comparison.h"
#include "charts/chart_exclusions.h"
#include "charts/chart_kind.h"
#include "charts/chart_state.h"
#include "output/evaluation_context.h"
#include "output/result_tables.h"

#include <algorithm>
#include <array>
#include <map>

namespace zam {

using namespace chart;

namespace {
    // kBreak separates fields inside a text line, and kRule fills separator cells and stands as a
    // line of its own. The first star note is used on the limits page, the second in the
    // pre-period grid.
    const char kBreak[] = "\xF7";
    const char kRule[] = "\xB3";
    const char kStarNote[] = "* : Ausschlussgrenze auf Kontrollgrenze gesetzt ";
    const char kPreStarNote[] = "* : Ausschlussgrenze auf Kontrollgrenze gesetzt  ";

    // An empty range, with first past last, gives 0 rather than a negative count.
    int MaxRows(int first, int last) { return std::max(0, last - first + 1); }

    // Grid rows of the limit positions 1..8 on the pre-period page: the centre
    // block from row 3 (row 5 holds N), the upper limits from row 7, row 10
    // parts them from the lower ones.
    constexpr std::array<int, 9> kPrePeriodLimitRows = { 0, 3, 4, 7, 8, 9, 11, 12, 13 };

    std::string Caption(const TChartState& prep, int position)
    {
        return LimitPositionCaption(prep, position);
    }

    // " *" behind an exclusion limit that was set onto its control limit.
    std::string StarMark(const TChartState& prep, const TLimitSet& s, int position)
    {
        // Texts are compared, not values, so "5" and "5.0" get no star. On a range chart only the
        // upper exclusion limit can be starred.
        if (position == kLimUpperExcl && s.Text(kLimUpperExcl) == s.Text(kLimUpperCtrl))
            return " *";
        if (!IsRangeChart(prep.Info().kind) && position == kLimLowerExcl
            && s.Text(kLimLowerExcl) == s.Text(kLimLowerCtrl))
            return " *";
        return {};
    }

    int LastPosition(const TChartState& prep)
    {
        // A range chart lists limits only down to the upper warning limit.
        return IsRangeChart(prep.Info().kind) ? kLimUpperWarn : kLimLowerExcl;
    }

    TTabHead PageHead(const TChartState& prep, char kind, const std::string& caption)
    {
        TTabHead h;
        h.Kind = kind;
        h.TitleCount = 2;
        // Two title lines on each side; the third entry stays empty.
        h.LeftTitle = { prep.Info().title, caption, "" };
        h.RightTitle = { ChartKindName(prep.Info().kind) + " ", "Datei: " + prep.DisplayName() + " ", "" };
        h.FixedLines = 3;
        return h;
    }

    std::vector<std::string> HeadLines(const TChartState& prep, bool tablePage, bool prePage)
    {
        const TChartInfo& c = prep.Info();
        // The out-of-control legend appears only on table pages. The exclusion percentage appears
        // only on the pre-period page and only when above 0, and the last AKS text only when there
        // is one.
        std::string first = Cell("Methode ¬: ÷", 18, TAlign::Right, 0) + Cell(c.method, 37, TAlign::Left, 0);
        if (tablePage)
            first += Cell("! = Außer Kontrolle", 23, TAlign::Left, 0);
        first += Cell(AksSummaryText(prep.Judgement()), 40, TAlign::Left, 0);
        std::string second
            = Cell("Parameter (x) ¬: ÷", 18, TAlign::Right, 0) + Cell(c.parameter, 37, TAlign::Left, 0);
        if (prePage && c.exclusionPercent > 0)
            second += Cell("Ausschl.-Gr.: ÷" + c.exclusionText + kBreak + " %", 23, TAlign::Left, 0);
        std::string last = LastAksText(prep.Judgement(), prep.Chart());
        if (!last.empty())
            second += Cell(last, 40, TAlign::Left, 0);
        std::string third = Cell("Messwert (y) ¬: ÷", 18, TAlign::Right, 0)
            + Cell(c.measured, 37, TAlign::Left, 0)
            + Cell("Per.-Länge: ÷" + std::to_string(c.periodLength), 20, TAlign::Left, 0);
        return { first, second, third };
    }

    // Column widths of a grid page, widened to the longest text put in.
    class TGridWidths {
    public:
        explicit TGridWidths(std::vector<std::size_t> widths)
            : widths_(std::move(widths))
        {
        }
        void Put(TResultPages& m, int row, int col, const std::string& text)
        {
            // Columns are counted from 1. The width counts the text without markup, and Apply caps
            // it at 80 to fit the head's byte-sized widths.
            m.PutCell(row, col, RightText(text));
            auto& w = widths_[static_cast<std::size_t>(col - 1)];
            w = std::max(w, StripMarkup(text).size());
        }
        void Apply(TTabHead& h) const
        {
            h.ColCount = static_cast<int>(widths_.size());
            for (std::size_t c = 0; c < widths_.size(); ++c)
                h.ColWidths[c] = static_cast<std::uint8_t>(std::min<std::size_t>(widths_[c], 80));
        }

    private:
        std::vector<std::size_t> widths_;
    };

    void StartGrid(
        TResultPages& m, int page, TTabHead& h, const std::vector<std::string>& info, int rows, int cols)
    {
        // The head lines above the grid stay fixed, and so does row 1 with the column titles.
        h.FixedLines = static_cast<int>(info.size());
        h.FixedRows = 1;
        h.RowCount = rows;
        h.ColCount = cols;
        h.ColSizing = '1';
        m.StartTable(page, h);
        for (const auto& l : info)
            m.AddTableLine(l);
    }

    const std::vector<std::string>& Section(const TChartState& prep, const char* name)
    {
        return prep.List().Lines(prep.List().FindSection(name).index);
    }

    // One page of raw rows: "Nr." and the n single values of each row.
    void RawPage(TResultPages& m, const TChartState& prep, int page, const std::string& caption,
        const std::vector<std::string>& rows, int first, int last, const std::vector<int>& separators)
    {
        // The single values per row are clamped to 2..10 as in the model, and one column is added
        // for the running number.
        int n = std::clamp(prep.Info().parallel, 2, 10);
        TTabHead h = PageHead(prep, 'B', caption);
        int rowCount = 1 + MaxRows(first, last) + static_cast<int>(separators.size());
        StartGrid(m, page, h, HeadLines(prep, true, false), rowCount, n + 1);
        std::vector<std::size_t> widths(static_cast<std::size_t>(n + 1), 8);
        widths[0] = 5;
        TGridWidths g(widths);
        g.Put(m, 1, 1, "Nr.");
        g.Put(m, 1, 2, "x1: " + prep.Info().parameter);
        for (int c = 2; c <= n; ++c)
            g.Put(m, 1, c + 1, "x" + std::to_string(c) + " ");
        int row = 1;
        for (int i = first; i <= last; ++i) {
            // A separator before running number i takes a row of its own. For 21..40 with a set
            // starting at 31, rows 2..11 hold 21..30, row 12 is the rule and row 13 holds 31.
            if (std::find(separators.begin(), separators.end(), i) != separators.end()) {
                ++row;
                for (int c = 1; c <= n + 1; ++c)
                    m.PutCell(row, c, kRule);
            }
            ++row;
            g.Put(m, row, 1, std::to_string(i) + ".");
            // A running number beyond the stored rows shows empty cells.
            const std::string& line = i - 1 < static_cast<int>(rows.size())
                ? rows[static_cast<std::size_t>(i - 1)]
                : std::string();
            for (int c = 1; c <= n; ++c)
                g.Put(m, row, c + 1, CommaToPoint(CaretField(line, c - 1)));
        }
        g.Apply(h);
        m.SetTableHead(h);
    }
}

TTabHead ChartPageHead(const TChartState& prep, char kind, const std::string& caption)
{
    return PageHead(prep, kind, caption);
}

std::vector<std::string> ChartHeadLines(const TChartState& prep, bool tablePage, bool prePage)
{
    return HeadLines(prep, tablePage, prePage);
}

void StartChartGrid(
    TResultPages& m, int page, TTabHead& h, const std::vector<std::string>& info, int rows, int cols)
{
    StartGrid(m, page, h, info, rows, cols);
}

std::string LimitPositionCaption(const TChartState& prep, int position)
{
    // In the manual state the second field is empty, so callers skip that position, and the first
    // field names the target instead of the mean.
    const char* captions = prep.Info().limitState == kStateManual
        ? "Sollwert^^obere Ausschlussgrenze^obere Kontrollgrenze^obere Warngrenze^untere "
          "Warngrenze^untere Kontrollgrenze^untere Ausschlussgrenze"
        : "Mittelwert^Standardabw.^obere Ausschlussgrenze^obere Kontrollgrenze^obere Warngrenze^untere "
          "Warngrenze^untere Kontrollgrenze^untere Ausschlussgrenze";
    return GetField(captions, position);
}

std::vector<int> SetsInRange(const TChartState& prep, int first, int lastSetStart)
{
    const auto& sets = prep.Sets();
    std::vector<int> out;
    // The set in force at first comes first. Later sets follow only when they start after first
    // and no later than lastSetStart, so the set in force is never listed twice. With sets
    // starting at 1, 21 and 41 and first 21, the set at 41 is added only when lastSetStart is 41
    // or more.
    int inForce = LimitSetIndexFor(sets, first);
    if (inForce < 0)
        return out;
    out.push_back(inForce);
    for (int j = inForce + 1; j < static_cast<int>(sets.size()); ++j) {
        int s = sets[static_cast<std::size_t>(j)].start;
        if (s > first && s <= lastSetStart)
            out.push_back(j);
    }
    return out;
}

int AddPrePeriodPages(TResultPages& m, const TChartState& prep, int page)
{
    const TChartInfo& c = prep.Info();
    std::vector<std::string> info = HeadLines(prep, true, true);
    // Any state but the open pre-period adds the closed note, with the extra remark when the
    // limits are manual.
    if (c.limitState != kStatePreOpen) {
        info.push_back(kRule);
        std::string closed = "Vorperiode abgeschlossen";
        if (c.limitState == kStateManual)
            closed += std::string("  ") + kBreak + "\xAC/  Grenzen manuell vorgegeben (Zielkarte).";
        info.push_back(closed);
    }
    if (!c.predecessor.empty())
        info.push_back(std::string("Grenzen \374bernommen aus Vorg\344ngerdatei  \367") + c.predecessor);

    const auto& pre = Section(prep, kPrePeriod);
    std::string label = prep.ValueLabel();
    std::string unit = prep.Unit();
    TTabHead h = PageHead(prep, 'B', "Auswertung Vorperiode");
    // At least 13 rows, so the limit rows up to 13 fit even for a short pre-period; 8 columns.
    StartGrid(m, page, h, info, std::max(c.preCount + 1, 13), 8);
    TGridWidths g({ 5, label.size() + 1, 2, 8, 27, unit.size() + 1, 2, 0 });
    g.Put(m, 1, 1, "Nr.");
    g.Put(m, 1, 2, label);
    g.Put(m, 1, 3, "!");
    g.Put(m, 1, 5, "Parameter/Kontrollgrenzen");
    g.Put(m, 1, 6, unit);
    const auto& aks = prep.Judgement().preAks;
    for (int k = 1; k <= c.preCount; ++k) {
        g.Put(m, k + 1, 1, std::to_string(k) + ".");
        // a value an earlier version kept with a decimal comma shows as stored today
        g.Put(m, k + 1, 2, Trim(CommaToPoint(pre[static_cast<std::size_t>(k - 1)])));
        if (static_cast<std::size_t>(k - 1) < aks.size() && aks[static_cast<std::size_t>(k - 1)] != 0)
            g.Put(m, k + 1, 3, "!");
    }
    // Limits are shown once the pre-period is closed, or from 6 values on while it is open, and
    // only if a set exists; otherwise a note takes row 3.
    if ((c.limitState != kStatePreOpen || c.preCount > 5) && !prep.Sets().empty()) {
        const TLimitSet& s = prep.Sets().front();
        bool noted = false;
        for (int p = kLimCentre; p <= LastPosition(prep); ++p) {
            std::string caption = Caption(prep, p);
            if (caption.empty())
                continue;
            int row = kPrePeriodLimitRows[static_cast<std::size_t>(p)];
            g.Put(m, row, 5, caption + " ");
            g.Put(m, row, 6, s.Text(p));
            std::string mark = StarMark(prep, s, p);
            if (!mark.empty()) {
                g.Put(m, row, 7, mark);
                // The star note is written once, beside the first starred limit.
                if (!noted)
                    g.Put(m, row, 8, kPreStarNote);
                noted = true;
            }
        }
        // N has a row of its own beside the limit rows and is not shown for manual limits.
        if (c.limitState < kStateManual) {
            g.Put(m, 5, 5, "N ");
            g.Put(m, 5, 6, std::to_string(s.Count()));
        }
        if (IsRangeChart(c.kind)) {
            g.Put(m, 11, 5, "Anz. Mehrfachmessungen ");
            g.Put(m, 11, 6, std::to_string(c.parallel));
        }
    } else {
        g.Put(m, 3, 5, "Nicht bestimmbar, da N<6");
    }
    g.Apply(h);
    m.SetTableHead(h);
    m.SetPageEntry(page, MakePageEntry(7, 0, "Auswertung Vorperiode"));
    ++page;
    // The single values of an extended range pre-period get their own page unless the limits are
    // manual, with at most kMaxPrePeriod rows.
    if (c.kind == kChartExtendedRange && c.limitState < kStateManual) {
        const auto& org = Section(prep, kPrePeriodOrg);
        std::string caption = "Vorperiode / Ausgangsdaten ";
        RawPage(m, prep, page, caption, org, 1,
            static_cast<int>(std::min<std::size_t>(org.size(), kMaxPrePeriod)), {});
        m.SetPageEntry(page, MakePageEntry(7, 0, caption));
        ++page;
    }
    return page;
}

namespace {
    // A set listed for the next period (start last + 1) has no row here.
    std::vector<int> SeparatorRows(const TChartState& prep, const std::vector<int>& sets, int first, int last)
    {
        std::vector<int> rows;
        // Index 0 is the set in force at first, which needs no separator.
        for (std::size_t k = 1; k < sets.size(); ++k) {
            int s = prep.Sets()[static_cast<std::size_t>(sets[k])].start;
            if (s > first && s <= last)
                rows.push_back(s);
        }
        return rows;
    }

    void DataPage(TResultPages& m, const TChartState& prep, int page, int first, int last,
        const std::vector<int>& separators)
    {
        std::string label = prep.ValueLabel();
        TTabHead h = PageHead(prep, 'B', ViewCaption(prep.View(), prep.Frame()));
        StartGrid(m, page, h, HeadLines(prep, true, false),
            1 + MaxRows(first, last) + static_cast<int>(separators.size()), 6);
        TGridWidths g({ 5, label.size() + 1, 2, 14, 10, 30 });
        g.Put(m, 1, 1, "Nr.");
        g.Put(m, 1, 2, label);
        g.Put(m, 1, 3, "!");
        g.Put(m, 1, 4, "Datum     Zeit");
        g.Put(m, 1, 5, " Name");
        g.Put(m, 1, 6, "Bemerkung");
        const auto& data = Section(prep, kData);
        const auto& aks = prep.Judgement().dataAks;
        const std::map<int, std::string>& excluded = prep.Chart().excluded;
        int row = 1;
        for (int i = first; i <= last; ++i) {
            if (std::find(separators.begin(), separators.end(), i) != separators.end()) {
                ++row;
                for (int c = 1; c <= 6; ++c)
                    m.PutCell(row, c, kRule);
            }
            ++row;
            const std::string& line = data[static_cast<std::size_t>(i - 1)];
            g.Put(m, row, 1, std::to_string(i) + ".");
            g.Put(m, row, 2, CommaToPoint(CaretField(line, kDataValue)));
            if (static_cast<std::size_t>(i - 1) < aks.size() && aks[static_cast<std::size_t>(i - 1)] != 0)
                g.Put(m, row, 3, "!");
            g.Put(m, row, 4, std::string(CaretField(line, kDataDate)));
            g.Put(m, row, 5, std::string(CaretField(line, kDataUser)));
            // an excluded value says so, with its reason, before its remark
            std::string remark(CaretField(line, kDataRemark));
            // Value 12 excluded with reason R and remark X, for example, shows "ausgeschlossen: R;
            // X".
            if (auto ex = excluded.find(i); ex != excluded.end())
                remark = "ausgeschlossen: " + ex->second + (remark.empty() ? "" : "; " + remark);
            g.Put(m, row, 6, remark);
        }
        g.Apply(h);
        m.SetTableHead(h);
        m.SetPageEntry(page, MakePageEntry(7, 0, "Daten"));
    }

    std::string LimitLine(const std::string& caption, const std::string& value)
    {
        // The caption is right-aligned in 27 characters and the value in 13; every limit row of a
        // set uses this layout.
        return Cell(caption + " ", 27, TAlign::Right, 0) + kBreak + Cell(value, 13, TAlign::Right, 0);
    }

    // The centre value, s and N beside the first limit lines.
    std::string SideValue(const std::string& caption, const std::string& value)
    {
        return kBreak + Cell(caption + " ", 14, TAlign::Right, 0) + kBreak
            + Cell(value, 13, TAlign::Right, 0);
    }

    void ComparisonLines(
        TResultPages& m, const TLimitSet& set, const TLimitSet& previous, const TEvaluationContext& context)
    {
        // Compares the set with the one before it; a significant change adds a note to the t line
        // or the F line.
        TLimitComparison c = CompareLimitSets(set, previous, context);
        m.AddTableLine(kRule);
        m.AddTableLine(context.quantiles == TQuantileMode::kExact
                ? "Vergleich mit vorherigen Grenzen (exakte Quantile):"
                : "Vergleich mit vorherigen Grenzen:");
        std::string t = "t-Test(Mittelwerte): " + TestValueText(c.t) + ProbabilityText(c.tProbability)
            + "\xAC;  " + "Vgl.-Wert" + " t(" + std::to_string(c.tDf) + "," + FormatFixed(-2, c.tLevel)
            + "%)=" + FormatFixed(2, c.tCritical);
        if (c.meanChanged)
            t += "÷÷Signifikante Änderung des Mittelwertes!";
        m.AddTableLine(t);
        std::string f = "F-Test(Varianzen): " + TestValueText(c.F) + ProbabilityText(c.FProbability)
            + "\xAC;  " + "Vgl.-Wert" + " F(" + std::to_string(c.FDf1) + "," + std::to_string(c.FDf2) + ","
            + FormatFixed(-2, c.FLevel) + "%)=" + FormatFixed(2, c.FCritical);
        if (c.sdChanged)
            f += "÷÷Signifikante Änderung der Standardabweichung!";
        m.AddTableLine(f);
    }

    void LimitsPage(TResultPages& m, const TChartState& prep, int page, const std::vector<int>& sets,
        const TEvaluationContext& context)
    {
        const TChartInfo& c = prep.Info();
        TTabHead h = PageHead(prep, 'A', ViewCaption(prep.View(), prep.Frame()));
        m.StartTable(page, h);
        for (const auto& l : HeadLines(prep, false, false))
            m.AddTableLine(l);
        // Field 3 for manual limits, 2 for automatic recalculation, 1 for individual
        // recalculation.
        std::string mode
            = GetField("(Indiv. Neuberechnung)^(Autom. Neuberechnung)^(Manuell vorgeg., keine Neuber.)",
                c.limitState == kStateManual ? 3 : (c.autoRecalc ? 2 : 1));
        std::string title = "Grenzen: " + prep.ValueLabel() + "   " + "   " + kBreak + mode;
        if (c.limitState < kStateManual)
            title += std::string(kBreak) + "   Ausschl.-Gr.: " + c.exclusionText + " %";
        if (IsRangeChart(c.kind))
            title += std::string(kBreak) + "   Mehrfachmssg.: " + std::to_string(c.parallel);
        m.AddTableLine(title);
        const auto& data = Section(prep, kData);
        for (int index : sets) {
            const TLimitSet& s = prep.Sets()[static_cast<std::size_t>(index)];
            std::string from = "ab " + std::to_string(s.start);
            // The date of the first value under the set is shown only when that value exists, so a
            // set for the next period shows its start alone.
            if (s.start >= 1 && s.start <= static_cast<int>(data.size()))
                from += " (" + std::string(CaretField(data[static_cast<std::size_t>(s.start - 1)], kDataDate))
                    + ") ";
            m.AddTableLine(from + ":");
            // One note per set, on its first limit line, when either exclusion limit is starred.
            bool starred
                = !StarMark(prep, s, kLimUpperExcl).empty() || !StarMark(prep, s, kLimLowerExcl).empty();
            int line = 0;
            for (int p = kLimUpperExcl; p <= LastPosition(prep); ++p, ++line) {
                std::string text = LimitLine(Caption(prep, p), s.Text(p) + StarMark(prep, s, p));
                // The first three limit lines carry the centre value, then s and then N beside
                // them; manual limits show only the centre value.
                if (line == 0) {
                    text += SideValue(Caption(prep, kLimCentre), s.Text(kLimCentre));
                    // set apart from the centre value it follows
                    if (starred)
                        text += kBreak + Cell(std::string("   ") + kStarNote, 0, TAlign::Left, 0);
                } else if (line == 1 && c.limitState < kStateManual) {
                    text += SideValue(Caption(prep, kLimSd), s.Text(kLimSd));
                } else if (line == 2 && c.limitState < kStateManual) {
                    text += SideValue("N:", std::to_string(s.Count()));
                }
                m.AddTableLine(text);
            }
            // Compared with the set just before it in the chart's full list, which may lie outside
            // the view.
            if (index > 0 && c.limitState < kStateManual)
                ComparisonLines(m, s, prep.Sets()[static_cast<std::size_t>(index - 1)], context);
            // A "|" line ends each set.
            m.AddTableLine("|");
        }
        m.SetPageEntry(page, MakePageEntry(7, 0, "Grenzen"));
    }
}

int AddPeriodPages(TResultPages& m, const TChartState& prep, int page, int first, int last,
    const std::vector<int>& sets, const TEvaluationContext& context)
{
    // The separators are computed once and shared by the data page and the single-value page, so
    // both split at the same running numbers.
    std::vector<int> separators = SeparatorRows(prep, sets, first, last);
    DataPage(m, prep, page++, first, last, separators);
    LimitsPage(m, prep, page++, sets, context);
    if (prep.Info().kind == kChartExtendedRange) {
        std::string caption = ViewCaption(prep.View(), prep.Frame()) + " / " + "Ausgangsdaten" + " ";
        RawPage(m, prep, page, caption, Section(prep, kDataOrg), first, last, separators);
        m.SetPageEntry(page, MakePageEntry(7, 0, caption));
        ++page;
    }
    return page;
}

int AddProtocolPage(TResultPages& m, const TChartState& prep, int page)
{
    const auto& protocol = Section(prep, kProtocol);
    // Without protocol lines no page is added, and the page number is returned unchanged.
    if (protocol.empty())
        return page;
    TTabHead h = PageHead(prep, 'C', "Protokoll");
    m.StartTable(page, h);
    for (const auto& l : HeadLines(prep, false, false))
        m.AddTableLine(l);
    for (const auto& l : protocol)
        m.AddTableLine(l);
    m.SetPageEntry(page, MakePageEntry(7, 0, "Protokoll"));
    return page + 1;
}

}
