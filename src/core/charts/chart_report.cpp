/*
 * Builds the control chart overview report for one folder. Each chart file is loaded and condensed
 * into a block of four rows of eight cells, plus an optional rule-pack column and EWMA/CUSUM
 * column, and filed under its kind. From these entries the code renders either grid pages, one per
 * kind that has charts (or a single notice page), or CSV text. TChRprt::Run ties the steps
 * together: it asks for the folder, keeps it, collects the entries with today's packed date and
 * builds the pages.
 */
#include "charts/chart_report.h"

#include "base/dates.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/os_path.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "charts/chart_drift.h"
#include "charts/chart_file.h"
#include "charts/chart_judgement.h"
#include "charts/chart_kind.h"
#include "charts/chart_rule_results.h"
#include "output/result_tables.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace zam {

using namespace chart;

namespace {
    // Cells per block row. When present, the rule column is 0-based index kCols and the drift
    // column follows it.
    constexpr int kCols = 8;
    constexpr int kHeadRows = 4;
    constexpr int kBlockRows = 5; // four rows and a separator
    // Starting widths of columns 0..7; headings and cell texts can only widen them.
    constexpr std::array<int, kCols> kWidths = { 4, 25, 24, 21, 7, 10, 7, 7 };
    // Filled into every cell of the separator row between two blocks.
    const char kRule[] = "\xB3";

    // Headings for columns 1 onward, one "^"-separated string per heading row, split by
    // SplitFields. Field c lands in 0-based column c + 1.
    const char* const kHeadTexts[] = {
        "Dateiname^Methode^Anz. Per.^[Einh.]^MW   ^SD   ^N   ",
        "Kartentitel^Parameter^Per.-Länge^^WU   ^KU   ^AU   ",
        "(Variante)^Messwert^Ausschl.-Gr.^N(ges)^WO   ^KO   ^AO   ",
        "Außer-Kontroll-Situationen (AKS)^letzte AKS am  / lfd. Nr.^Tage seit letzter AKS",
    };
    // The ninth column's heading, by row.
    const std::array<std::string, kHeadRows> kRuleHeads = { "Regelverl. letzte Per.", "Regelwerk", "", "" };

    // ChartReportEntry fills rules[0] only for a chart with a pack, and std::to_string never
    // yields empty text, so an empty first cell means no pack.
    bool HasRules(const TChartReportEntry& e) { return !e.rules[0].empty(); }

    // The column of EWMA and CUSUM, by row.
    const std::array<std::string, kHeadRows> kDriftHeads
        = { "EWMA/CUSUM-Alarme letzte Per.", "gewählt", "", "" };

    // Same test as HasRules, for the drift column filled only when EWMA or CUSUM is chosen.
    bool HasDrift(const TChartReportEntry& e) { return !e.drift[0].empty(); }

    // The values of the last period (while there are none, nothing) with an alarm of either statistic.
    int LastPeriodDriftAlarms(const TChartDrift& d, int periodLength, int dataCount)
    {
        // First running number of the current period. For example, periodLength 5 and dataCount 12
        // give 11/5*5+1 = 11, so values 11..12 are counted; dataCount 10 gives 6, a full period
        // 6..10. A length of 0 or less is treated as 1, and with no data the loop does not run and
        // the result is 0.
        int first = dataCount == 0
            ? 1
            : (dataCount - 1) / std::max(periodLength, 1) * std::max(periodLength, 1) + 1;
        int count = 0;
        for (int i = first; i <= dataCount; ++i)
            if (EwmaAlarmAt(d, i) || CusumAlarmAt(d, i))
                ++count;
        return count;
    }

    std::string DriftChosenText(const TDriftChoice& c)
    {
        // Only called when at least one statistic is chosen, so the final branch means CUSUM
        // alone.
        return c.ewmaOn && c.cusumOn ? "EWMA, CUSUM" : c.ewmaOn ? "EWMA" : "CUSUM";
    }

    // Count, mean and standard deviation by the running update.
    struct TRunning {
        // Welford's update: mean is the running mean and sum the running sum of squared deviations
        // from it. For example, taking 2 then 4 gives mean 3 and sum 0 + 1*2*2/2 = 2, so Sd() =
        // sqrt(2/1) ≈ 1.414.
        int n = 0;
        double mean = 0;
        double sum = 0;
        void Take(double x)
        {
            ++n;
            double d = x - mean;
            mean += d / n;
            sum += (n - 1) * d * d / n;
        }
        // The clamp at zero keeps rounding from producing a negative variance; fewer than two
        // values give SD 0.
        double Sd() const { return n >= 2 ? std::sqrt(std::max(0.0, sum / (n - 1))) : 0; }
    };
}

// Reads day, month and two-digit year at positions 0, 3 and 6 of the normalized text. For example,
// year 79 becomes 2079 and year 80 becomes 1980. Text shorter than eight characters yields 0,
// which callers treat as no date.
int ChartDateDay(std::string_view text)
{
    std::string n = NormalizeDateTime(text);
    if (n.size() < 8)
        return 0;
    int day = ParseInteger(n.substr(0, 2));
    int month = ParseInteger(n.substr(3, 2));
    int yy = ParseInteger(n.substr(6, 2));
    return PackDate(day, month, yy < 80 ? 2000 + yy : 1900 + yy);
}

std::string ChartUnitShown(const TChartInfo& info)
{
    if (info.kind == kChartMean)
        return SplitNameUnit(info.parameter).unit;
    if (info.kind == kChartBlank)
        return SplitNameUnit(info.measured).unit;
    return "[%]";
}

bool TChartReport::Empty() const
{
    // Unreadable files do not make a report non-empty; only entries in the five kind lists count.
    return std::all_of(kinds.begin(), kinds.end(), [](const auto& k) { return k.empty(); });
}

// Fills the four display rows from the chart's info, last limit set and judgement. The number cell
// rows[0][0] is left empty for CollectChartReport, and days stays -1 unless both dates below
// parse.
TChartReportEntry ChartReportEntry(const TChartModel& chart, const std::string& fileName, int today)
{
    TChartReportEntry e;
    e.fileName = fileName;
    int kind = chart.Kind();
    e.kind = kind;
    const TChartInfo& info = chart.info;
    const std::vector<TLimitSet>& sets = chart.sets;
    const std::vector<double>& pre = chart.pre.numbers;
    const std::vector<double>& data = chart.data.numbers;
    TJudgement j = JudgeChart(chart);
    bool range = IsRangeChart(kind);
    // Period length used for the statistics window and the period count, held to 5..60; for
    // example, 0 becomes 5 and 100 becomes 60. The rule and drift counts below receive the
    // unclamped info.periodLength instead.
    int L = std::clamp(info.periodLength, 5, 60);
    int nData = static_cast<int>(data.size());

    // While the pre-period is open, all pre-period values are used; otherwise only the last L data
    // values. For example, nData 12 and L 5 take numbers 8..12, while nData 3 takes 1..3.
    TRunning current;
    if (info.limitState == kStatePreOpen)
        for (double v : pre)
            current.Take(v);
    else
        for (int i = std::max(nData - L + 1, 1); i <= nData; ++i)
            current.Take(data[static_cast<std::size_t>(i - 1)]);

    // Without any limit set, limit() yields empty text, so every limit cell stays blank.
    const TLimitSet* last = sets.empty() ? nullptr : &sets.back();
    auto limit = [&](int pos) { return last != nullptr ? Trim(last->Text(pos)) : std::string(); };
    std::string mean, sd, count;
    // Fixed limits show the stored centre, SD and count of the last set. Otherwise the running
    // values are shown, and with no values mean and SD are blank while the count is "0".
    if (info.limitState == kStateFixed && last != nullptr) {
        mean = limit(kLimCentre);
        sd = limit(kLimSd);
        count = limit(kLimCount);
    } else {
        mean = current.n > 0 ? FormatAuto(current.mean) : "";
        sd = current.n > 0 ? FormatAuto(current.Sd()) : "";
        count = std::to_string(current.n);
    }
    std::string variant;
    if (info.limitState == kStateManual)
        variant = "(Zielkarte)";
    else if (info.limitState == kStateFixed && !info.autoRecalc && last != nullptr)
        variant = "(Indiv. Ber. Kontrollgr., gültig ab Nr. " + std::to_string(last->start) + ")";
    // The leading blank this leaves when variant was empty is removed by Trim when the row is
    // filled.
    if (range)
        variant += " Anz.Messungen: " + std::to_string(info.parallel);

    auto& r = e.rows;
    // Period count by integer division, for example 12 values with L 5 give "2". Column 0 stays
    // empty here.
    r[0] = { "", fileName, info.method,
        info.limitState == kStatePreOpen ? std::string("Vorperiode") : std::to_string(nData / L),
        ChartUnitShown(info), mean, sd, count };
    r[1] = { "", info.title, info.parameter, std::to_string(L), "", limit(kLimLowerWarn),
        limit(kLimLowerCtrl), limit(kLimLowerExcl) };
    // The exclusion limit is shown with a percent sign, or blank when none is set.
    std::string exclusion = info.exclusionText.empty() ? std::string() : info.exclusionText + "%";
    r[2] = { "", Trim(variant), info.measured, exclusion, std::to_string(nData), limit(kLimUpperWarn),
        limit(kLimUpperCtrl), limit(kLimUpperExcl) };
    // Column 5 holds the centre line only for a manual (target) chart of a non-range kind,
    // matching the "SW(Zielk.)" heading that the page and the CSV add for those kinds.
    r[3] = { "",
        j.count == 0 ? std::string("Keine Außer-Kontroll-Situationen")
                     : "Anz. AKS: " + std::to_string(j.count),
        "", "", "", info.limitState == kStateManual && !range ? limit(kLimCentre) : "", "", "" };
    // A last situation in the pre-period has no running number to date. Otherwise its date is
    // looked up by running number; a number of 0 or less wraps to a huge index and yields no date.
    if (j.last && j.last->prePeriod) {
        r[3][2] = "Vorperiode";
    } else if (j.last) {
        int i = j.last->number;
        auto k = static_cast<std::size_t>(i - 1);
        std::string date = k < chart.dataTimes.size() ? Trim(chart.dataTimes[k]) : std::string();
        r[3][2] = date + " / Nr. " + std::to_string(i);
        int packed = ChartDateDay(date);
        if (packed != 0 && today != 0) {
            e.days = DaysBetween(packed, today);
            r[3][3] = std::to_string(e.days);
        }
    }
    // Rows 2 and 3 of the rule and drift columns stay blank; rows 0 and 1 hold the last-period
    // count and the name of the pack or statistics.
    TChartRuleResult rules = JudgeStoredRules(chart);
    if (rules.HasPack())
        e.rules = { std::to_string(LastPeriodViolationCount(rules, info.periodLength, nData)),
            PackName(rules.choice.pack), "", "" };
    TChartDrift drift = StoredChartDrift(chart);
    if (drift.choice.Any())
        e.drift = { std::to_string(LastPeriodDriftAlarms(drift, info.periodLength, nData)),
            DriftChosenText(drift.choice), "", "" };
    return e;
}

// Each chart file is loaded quietly; files that fail are counted, named and skipped. Entries go
// into index kind - 1, which assumes ChartKindOfFile returns 1..5.
TChartReport CollectChartReport(const std::string& directory, int today)
{
    TChartReport report;
    report.directory = directory;
    std::vector<std::string> names = ChartFileNamesIn(directory);
    for (const std::string& name : names) {
        int kind = ChartKindOfFile(name);
        TSectionFile list;
        if (!LoadChartQuietly(JoinPath(directory, name), list)) {
            ++report.skipped;
            report.unreadable.push_back(name);
            continue;
        }
        auto& entries = report.kinds[static_cast<std::size_t>(kind - 1)];
        entries.push_back(
            ChartReportEntry(ReadChartModel(list, JoinPath(directory, name), kind), name, today));
        // Numbers run from 1 within each kind, by the order in which ChartFileNamesIn lists the
        // files.
        entries.back().rows[0][0] = std::to_string(entries.size());
    }
    return report;
}

void BuildChartReportPages(const TChartReport& report, TResultPages& m)
{
    m.ClearPages();
    m.CommandCode = kChartReportCode;
    m.FirstPage = 0;
    int page = 1;
    // One page per kind that has entries, in kind order. The page number advances only when a page
    // is made.
    for (int kind = 1; kind <= 5; ++kind) {
        const auto& entries = report.kinds[static_cast<std::size_t>(kind - 1)];
        if (entries.empty())
            continue;
        TTabHead h;
        h.Kind = 'B';
        h.TitleCount = 2;
        h.LeftTitle = { "Report " + ChartKindPlural(kind), "Verzeichnis: " + report.directory, "" };
        h.RightTitle = { "Anzeige einer Karte: Doppelklick auf Dateiname!", "", "" };
        std::vector<std::string> info;
        // The unreadable-file notice appears only on the first page made.
        if (page == 1 && report.skipped > 0)
            info.push_back("Nicht lesbar und übergangen: " + std::to_string(report.skipped)
                + (report.skipped == 1 ? " Datei" : " Dateien"));
        bool rules = std::any_of(entries.begin(), entries.end(), HasRules);
        bool drift = std::any_of(entries.begin(), entries.end(), HasDrift);
        // For example, with a rule column and a drift column, driftCol is 9 and cols is 10; with
        // drift alone, driftCol is 8 and cols is 9.
        int driftCol = rules ? kCols + 1 : kCols; // 0-based
        int cols = driftCol + (drift ? 1 : 0);
        h.FixedLines = static_cast<int>(info.size());
        h.FixedRows = kHeadRows;
        // For example, three charts give 4 + 15 = 19 rows. The last block's fifth row stays empty
        // because separators are drawn only between blocks.
        h.RowCount = kHeadRows + kBlockRows * static_cast<int>(entries.size());
        h.ColCount = cols;
        h.ColSizing = '1';
        // the widths of the layout, widened to the longest text of the column
        std::vector<std::size_t> widths(static_cast<std::size_t>(cols), 7);
        for (std::size_t c = 0; c < kCols; ++c)
            widths[c] = static_cast<std::size_t>(kWidths[c]);
        for (int row = 0; row < kHeadRows; ++row) {
            std::vector<std::string> fields = SplitFields(kHeadTexts[row]);
            for (std::size_t c = 0; c < fields.size() && c + 1 < kCols; ++c)
                widths[c + 1] = std::max(widths[c + 1], fields[c].size());
            if (rules)
                widths[kCols] = std::max(widths[kCols], kRuleHeads[static_cast<std::size_t>(row)].size());
            if (drift)
                widths[static_cast<std::size_t>(driftCol)]
                    = std::max(widths[static_cast<std::size_t>(driftCol)],
                        kDriftHeads[static_cast<std::size_t>(row)].size());
        }
        // Each cell text widens its column to its length plus one.
        for (const TChartReportEntry& e : entries)
            for (std::size_t i = 0; i < e.rows.size(); ++i) {
                for (std::size_t c = 0; c < kCols; ++c)
                    widths[c] = std::max(widths[c], e.rows[i][c].size() + 1);
                if (rules)
                    widths[kCols] = std::max(widths[kCols], e.rules[i].size() + 1);
                if (drift)
                    widths[static_cast<std::size_t>(driftCol)]
                        = std::max(widths[static_cast<std::size_t>(driftCol)], e.drift[i].size() + 1);
            }
        // The cap of 80 keeps each width within the uint8_t it is stored in.
        for (std::size_t c = 0; c < widths.size(); ++c)
            h.ColWidths[c] = static_cast<std::uint8_t>(std::min<std::size_t>(widths[c], 80));
        m.StartTable(page, h);
        for (const auto& l : info)
            m.AddTableLine(l);
        // PutCell positions here are one more than the 0-based row and column indices used above:
        // heading row r goes to row r + 1, and column c goes to c + 1.
        m.PutCell(1, 1, "Nr.");
        for (int row = 0; row < kHeadRows; ++row) {
            std::string texts = kHeadTexts[row];
            // Only non-range kinds get the heading for column 5, where ChartReportEntry may place
            // a target chart's centre.
            if (row == 3 && !IsRangeChart(kind))
                texts += "^^SW(Zielk.)";
            std::vector<std::string> fields = SplitFields(texts);
            for (std::size_t c = 0; c < fields.size(); ++c)
                m.PutCell(row + 1, static_cast<int>(c) + 2, fields[c]);
            if (rules)
                m.PutCell(row + 1, kCols + 1, kRuleHeads[static_cast<std::size_t>(row)]);
            if (drift)
                m.PutCell(row + 1, driftCol + 1, kDriftHeads[static_cast<std::size_t>(row)]);
        }
        // Blocks start just below the four heading rows, five rows apart.
        int row = kHeadRows + 1;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            for (int i = 0; i < 4; ++i) {
                for (int c = 0; c < kCols; ++c) {
                    const std::string& text
                        = entries[k].rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)];
                    // the day count is right-aligned; the re-sorting reads it behind that mark
                    bool right = c == 0 || c >= 4 || (i == 3 && c == 3);
                    m.PutCell(row + i, c + 1, right && !text.empty() ? RightText(text) : text);
                }
                const std::string& ruleText = entries[k].rules[static_cast<std::size_t>(i)];
                // Only the first row of the rule and drift columns (the counts) is right-aligned;
                // empty texts are not written.
                if (rules && !ruleText.empty())
                    m.PutCell(row + i, kCols + 1, i == 0 ? RightText(ruleText) : ruleText);
                const std::string& driftText = entries[k].drift[static_cast<std::size_t>(i)];
                if (drift && !driftText.empty())
                    m.PutCell(row + i, driftCol + 1, i == 0 ? RightText(driftText) : driftText);
            }
            // Every column of the row after a block, except after the last block, gets the
            // separator text.
            if (k + 1 < entries.size())
                for (int c = 1; c <= cols; ++c)
                    m.PutCell(row + 4, c, kRule);
            row += kBlockRows;
        }
        m.SetPageEntry(page, MakePageEntry(0, 17600, ChartKindPlural(kind)));
        ++page;
    }
    // No kind had charts, so one notice page is made instead, still reporting skipped files.
    if (page == 1) {
        TTabHead h;
        h.Kind = 'C';
        h.TitleCount = 1;
        h.LeftTitle = { "Report Kontrollkarten", "Verzeichnis: " + report.directory, "" };
        m.StartTable(page, h);
        m.AddTableLine("Keine Kontrollkarten im vorgegebenen Verzeichnis vorhanden");
        if (report.skipped > 0)
            m.AddTableLine("Nicht lesbar und übergangen: " + std::to_string(report.skipped)
                + (report.skipped == 1 ? " Datei" : " Dateien"));
        m.SetPageEntry(page, MakePageEntry(0, 17600, "Hinweis"));
    }
    TResultButtons none;
    none.graphOnGraphic = false;
    m.SetButtons(none);
}

// The rule and drift columns are added for the whole text when any chart in any kind has them.
// Every line then has the same number of cells, and charts without them get two empty cells.
std::string ChartReportCsv(const TChartReport& report, char separator)
{
    // A cell is quoted only if it contains a quote, CR, LF or the separator; inner quotes are
    // doubled, so a"b becomes "a""b".
    auto quote = [&](const std::string& text) {
        if (text.find_first_of(std::string("\"\r\n") + separator) == std::string::npos)
            return text;
        std::string q = "\"";
        for (char ch : text) {
            if (ch == '"')
                q += '"';
            q += ch;
        }
        return q + "\"";
    };
    // the cells of a block that can hold something, in reading order
    struct TCsvColumn {
        int row, col;
        const char* head;
    };
    // The 24 block cells that ChartReportEntry can fill. Cells it always leaves empty, such as row
    // 1 column 4 and row 3 columns 4, 6 and 7, are not written.
    static const TCsvColumn columns[] = { { 0, 1, "Dateiname" }, { 0, 2, "Methode" }, { 0, 3, "Anz. Per." },
        { 0, 4, "[Einh.]" }, { 0, 5, "MW" }, { 0, 6, "SD" }, { 0, 7, "N" }, { 1, 1, "Kartentitel" },
        { 1, 2, "Parameter" }, { 1, 3, "Per.-Länge" }, { 1, 5, "WU" }, { 1, 6, "KU" }, { 1, 7, "AU" },
        { 2, 1, "(Variante)" }, { 2, 2, "Messwert" }, { 2, 3, "Ausschl.-Gr." }, { 2, 4, "N(ges)" },
        { 2, 5, "WO" }, { 2, 6, "KO" }, { 2, 7, "AO" }, { 3, 1, "Außer-Kontroll-Situationen (AKS)" },
        { 3, 2, "letzte AKS am  / lfd. Nr." }, { 3, 3, "Tage seit letzter AKS" }, { 3, 5, "SW(Zielk.)" } };
    bool rules = std::any_of(report.kinds.begin(), report.kinds.end(),
        [](const auto& entries) { return std::any_of(entries.begin(), entries.end(), HasRules); });
    bool drift = std::any_of(report.kinds.begin(), report.kinds.end(),
        [](const auto& entries) { return std::any_of(entries.begin(), entries.end(), HasDrift); });
    std::string out;
    std::vector<std::string> heads = { "Kartenart", "Nr." };
    for (const TCsvColumn& c : columns)
        heads.push_back(c.head);
    if (rules)
        heads.insert(heads.end(), kRuleHeads.begin(), kRuleHeads.begin() + 2);
    if (drift)
        heads.insert(heads.end(), kDriftHeads.begin(), kDriftHeads.begin() + 2);
    auto line = [&](const std::vector<std::string>& cells) {
        std::string l;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                l += separator;
            l += quote(cells[c]);
        }
        out += l + "\r\n";
    };
    line(heads);
    for (int kind = 1; kind <= 5; ++kind)
        for (const TChartReportEntry& e : report.kinds[static_cast<std::size_t>(kind - 1)]) {
            // Each line starts with the kind's name and the chart's number within its kind.
            std::vector<std::string> cells = { ChartKindName(kind), e.rows[0][0] };
            for (const TCsvColumn& c : columns)
                cells.push_back(e.rows[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)]);
            if (rules)
                cells.insert(cells.end(), e.rules.begin(), e.rules.begin() + 2);
            if (drift)
                cells.insert(cells.end(), e.drift.begin(), e.drift.begin() + 2);
            line(cells);
        }
    return out;
}

std::string TChRprt::DirectoryPrefix() const
{
    // For example, "a" becomes "a/" while "a/" and empty text stay as they are.
    return directory_.empty() || directory_.back() == '/' ? directory_ : directory_ + "/";
}

bool TChRprt::Run(TResultPages& pages, const std::string& startDir)
{
    auto dir = ChooseDirectory("Verzeichnis wählen, für welches Report erstellt werden soll", startDir);
    // On cancel, the previously kept folder and the pages are left untouched.
    if (!dir)
        return false;
    directory_ = *dir;
    BuildChartReportPages(CollectChartReport(directory_, Today()), pages);
    return true;
}

}
