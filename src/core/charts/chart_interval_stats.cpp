/*
 * Backs the interval statistics dialog of one chart. Opening loads the chart, reads its model and
 * judges it once, and rejects charts with fewer than 5 period values. The user then picks a start
 * and an end by running number in turn, or asks for the last n values. Each evaluation checks its
 * input with a message, recomputes TIntervalResult from the stored value texts against the stored
 * judgement, and rebuilds table 1 of the result pages. Printing and copying both render that
 * table.
 */
#include "charts/chart_interval_stats.h"

#include "app/base_data.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"
#include "output/print_manager.h"
#include "output/table_page.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <cmath>

namespace zam {

using namespace chart;

const char* const kTooFewObservations = "Weniger als 5 Beobachtungen\r  können nicht ausgewertet werden!";

namespace {
    // Fewest values an evaluation accepts; Open, DefaultLastCount and EvaluateLast use it, and
    // EvaluateInterval applies the same bound as end - start <= 3.
    constexpr int kMinValues = 5;
    const char kRule[] = "\xB3";
}

// The requested bounds go into the result as given, but the loops run only over the part inside
// 1..size. A range wholly outside gives count 0, with mean, sd and decimals left at 0. Minimum and
// maximum keep the trimmed text of the first value that reaches them, so ties report the earliest.
TIntervalResult ComputeIntervalStatistics(
    std::span<const std::string> texts, const TJudgement& j, int first, int last)
{
    TIntervalResult r;
    r.first = first;
    r.last = last;
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(texts.size()));
    int maxDecimals = 0;
    double sum = 0;
    double lo = 0, hi = 0;
    for (int i = first; i <= last; ++i) {
        const std::string& t = texts[static_cast<std::size_t>(i - 1)];
        TParsedNumber p = ParseNumber(t);
        // The number comes from ChartNumber, while only the ParseNumber status feeds the decimal
        // count.
        double v = ChartNumber(t);
        maxDecimals = std::max(maxDecimals, p.status);
        if (r.count == 0 || v < lo) {
            lo = v;
            r.minText = Trim(t);
        }
        if (r.count == 0 || v > hi) {
            hi = v;
            r.maxText = Trim(t);
        }
        ++r.count;
        sum += v;
        auto k = static_cast<std::size_t>(i - 1);
        // A running number beyond the judgement vectors counts as inside and not out of control.
        int zone = k < j.dataZone.size() ? static_cast<int>(j.dataZone[k]) : static_cast<int>(kZoneInside);
        r.aboveControl += zone == kZoneAboveControl ? 1 : 0;
        r.aboveWarning += zone == kZoneAboveControl || zone == kZoneAboveWarning ? 1 : 0;
        r.belowWarning += zone == kZoneBelowWarning || zone == kZoneBelowControl ? 1 : 0;
        r.belowControl += zone == kZoneBelowControl ? 1 : 0;
        r.aks += k < j.dataAks.size() && j.dataAks[k] != 0 ? 1 : 0;
    }
    if (r.count == 0)
        return r;
    r.mean = sum / r.count;
    double squares = 0;
    // The deviations are summed in a second pass around the finished mean. For 1, 2, 3, 4, 5 the
    // mean is 3, the squares sum to 10 and sd = sqrt(10 / 4) ≈ 1.58.
    for (int i = first; i <= last; ++i) {
        double d = ChartNumber(texts[static_cast<std::size_t>(i - 1)]) - r.mean;
        squares += d * d;
    }
    // A single value gives 0 instead of a division by zero.
    r.sd = r.count > 1 ? std::sqrt(squares / (r.count - 1)) : 0;
    r.decimals = maxDecimals + 3;
    return r;
}

bool TChStatDlg::Open(const std::string& fileName)
{
    TSectionFile list;
    if (!OpenChart(list, fileName, kOpenShared))
        return false;
    return Open(std::move(list), fileName);
}

// The judgement is made once here and reused by every later evaluation; the list is kept even when
// the count check fails.
bool TChStatDlg::Open(TSectionFile list, const std::string& fileName)
{
    list_ = std::move(list);
    chart_ = ReadChartModel(list_, fileName, TChartReading::ChartAlone);
    judgement_ = JudgeChart(chart_);
    if (ValueCount() < kMinValues) {
        ShowError(kTooFewObservations);
        return false;
    }
    return true;
}

const std::vector<std::string>& TChStatDlg::DataLines() const
{
    return list_.Lines(list_.FindSection(kData).index);
}

std::string TChStatDlg::Caption() const
{
    return "Statistische Intervall-Auswertung - " + FileNamePart(chart_.fileName);
}

std::vector<std::string> TChStatDlg::HeadLines() const
{
    const TChartInfo& info = chart_.info;
    return { info.title, ChartKindName(info.kind), "Methode ¬: ÷" + info.method,
        "Parameter (x) ¬: ÷" + info.parameter, "Messwert (y) ¬: ÷" + info.measured,
        "Nr.÷" + ChartValueHeader(info.kind) + "÷Datum     Zeit÷  Bemerkung" };
}

std::string TChStatDlg::ValueLine(int i) const
{
    // Out of range, including the 0 of an unchosen start or end, gives an empty line.
    if (i < 1 || i > ValueCount())
        return {};
    // Only the value, date and remark fields of the stored line are shown, joined by the ÷ column
    // marks of the input page.
    const std::string& line = DataLines()[static_cast<std::size_t>(i - 1)];
    return std::to_string(i) + ".÷" + std::string(CaretField(line, kDataValue)) + "÷"
        + std::string(CaretField(line, kDataDate)) + "÷" + std::string(CaretField(line, kDataRemark));
}

std::vector<std::string> TChStatDlg::ValueLines() const
{
    std::vector<std::string> lines;
    for (int i = 1; i <= ValueCount(); ++i)
        lines.push_back(ValueLine(i));
    return lines;
}

// An out-of-range number is ignored and does not switch between start and end.
void TChStatDlg::Choose(int runningNumber)
{
    if (runningNumber < 1 || runningNumber > ValueCount())
        return;
    (choosingEnd_ ? end_ : start_) = runningNumber;
    choosingEnd_ = !choosingEnd_;
}

std::string TChStatDlg::ChooseCaption() const
{
    // Names the role the next Choose will fill.
    return choosingEnd_ ? "End&zeitpunkt\rübernehmen" : "Start&zeitpunkt\rübernehmen";
}

std::string TChStatDlg::StartLine() const { return ValueLine(start_); }
std::string TChStatDlg::EndLine() const { return ValueLine(end_); }

int TChStatDlg::DefaultLastCount() const
{
    // A missing, invalid or below-1 preset falls back to 60; a large one is capped at 1e6 before
    // the cast to int.
    TParsedNumber p = ParseNumber(BaseData().Presets[kPresetIntervalValues]);
    int preset = p.Valid() && p.value >= 1 ? static_cast<int>(std::min(p.value, 1e6)) : 60;
    // The result lies between min(5, N) and N. With N = 100 and preset 3 it is raised to 5; with N
    // = 3 it is 3 whatever the preset.
    return std::clamp(std::min(ValueCount(), preset), std::min(kMinValues, ValueCount()), ValueCount());
}

bool TChStatDlg::EvaluateInterval()
{
    if (start_ == 0) {
        ShowError("Kein Startzeitpunkt ausgewählt!");
        return false;
    }
    if (end_ == 0) {
        ShowError("Kein Endzeitpunkt ausgewählt");
        return false;
    }
    if (end_ < start_) {
        // Only a yes swaps the two; otherwise nothing is evaluated and the choice stays as it was.
        if (AskYesNo("Endzeitpunkt vor Startzeitpunkt!\r\r End- und Startzeitpunkt vertauschen?") != kResYes)
            return false;
        std::swap(start_, end_);
    }
    // The range is inclusive: start 10 and end 13 span 4 values, fewer than the 5 required.
    if (end_ - start_ <= 3) {
        ShowError(kTooFewObservations);
        return false;
    }
    return Evaluate(start_, end_);
}

bool TChStatDlg::EvaluateLast(int n)
{
    if (n < kMinValues || n > ValueCount()) {
        ShowError("Fehler bei Anzahl Werte!");
        return false;
    }
    // The last n running numbers: N = 100 and n = 60 give 41..100.
    return Evaluate(ValueCount() - n + 1, ValueCount());
}

bool TChStatDlg::Evaluate(int first, int last)
{
    // The result is stored before the page is built, so Result() matches the page.
    result_ = ComputeIntervalStatistics(chart_.data.texts, judgement_, first, last);
    const TIntervalResult& r = result_;
    // Dates are looked up by running number; a number without a stored time shows an empty date.
    auto date = [&](int i) {
        auto k = static_cast<std::size_t>(i - 1);
        return k < chart_.dataTimes.size() ? chart_.dataTimes[k] : std::string();
    };
    auto number = [&](double v) { return FormatFixed(r.decimals, v); };
    // Every evaluation replaces the earlier page instead of adding to it.
    pages_.ClearPages();
    pages_.CommandCode = 0;
    TTabHead h;
    h.Kind = 'A';
    h.TitleCount = 2;
    h.LeftTitle = { "INTERVALLSTATISTIK - " + FileNamePart(chart_.fileName), chart_.info.title, "" };
    h.RightTitle = { ChartKindName(chart_.info.kind) + " ", "", "" };
    pages_.StartTable(1, h);
    auto row = [](const std::string& label, const std::string& value) {
        return Cell(label, 24, TAlign::Right, 0) + Cell(value, 30, TAlign::Left, 0);
    };
    for (const std::string& line : { row("von Nr. " + std::to_string(first) + " ¬/ ", date(first)),
             row("bis Nr. " + std::to_string(last) + " ¬/ ", date(last)), std::string(kRule),
             row("Mittelwert ¬:÷", number(r.mean)), row("Standardabw. ¬:÷", number(r.sd)),
             row("N ¬:÷", std::to_string(r.count)), std::string(), row("Min. ¬:÷", r.minText),
             row("Max. ¬:÷", r.maxText), row("Anz. Werte > KGO ¬:÷", std::to_string(r.aboveControl)),
             row("Anz. Werte > WGO ¬:÷", std::to_string(r.aboveWarning)),
             row("Anz. Werte < WGU ¬:÷", std::to_string(r.belowWarning)),
             row("Anz. Werte < KGU ¬:÷", std::to_string(r.belowControl)),
             row("Anz. AKS ¬:÷", std::to_string(r.aks)), std::string(kRule),
             row("KGO/WGO ¬: ÷", "Kontroll- / Warngrenze oben"),
             row("KGU/WGU ¬: ÷", "Kontroll- / Warngrenze unten"),
             row("AKS ¬: ÷", "Außer-Kontroll-Situation") })
        pages_.AddTableLine(line);
    pages_.SetPageEntry(1, MakePageEntry(0, 16700, "Intervallstatistik"));
    return true;
}

bool TChStatDlg::PrintResult()
{
    // Print and copy both render table 1. The flag is true for the printer buffer and false for
    // the page copy file, and both give false when the pages hold no table 1.
    const TSTab* t = pages_.Table(1);
    return t != nullptr && PrintManager().PrintPage(BuildTablePage(*t), true);
}

bool TChStatDlg::CopyResult()
{
    const TSTab* t = pages_.Table(1);
    return t != nullptr && PrintManager().PrintPage(BuildTablePage(*t), false);
}

}
