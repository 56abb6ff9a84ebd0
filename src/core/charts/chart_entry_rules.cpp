/*
 * Validates what a user enters into a chart: single values, rows of parallel range values, the
 * parameter page and the date-time of a new period value. A check that refuses input shows its own
 * message through ShowError before it returns false or an empty optional, so callers only have to
 * stop. IsUnusualValue marks values the presets want asked about, and ConfirmUnusualRows puts the
 * collected rows into one yes/no question.
 */
#include "charts/chart_entry_rules.h"

#include "app/base_data.h"
#include "base/dates.h"
#include "base/number_text.h"
#include "base/row_list.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"
#include "platform/user_dialogs.h"

#include <cmath>

namespace zam {

using namespace chart;

namespace {
    const char kInvalid[] = "Unzulässige Eingabe";
    // Values entered before this date cannot exist: the ordering starts here.
    const char kEarliest[] = "01.01.81  00:00";

    bool IsNumber(const TParsedNumber& p) { return p.Valid() && std::isfinite(p.value); }

    bool WholeInRange(const std::string& text, int low, int high)
    {
        TParsedNumber p = ParseNumber(text);
        // Besides lying within low..high inclusive, the parse status must be 0; for 15..60, "15"
        // and "60" pass and "61" fails.
        return IsNumber(p) && p.status == 0 && p.value >= low && p.value <= high;
    }
}

bool CheckChartValue(const std::string& text, int kind, const std::string& prefix)
{
    TParsedNumber p = ParseNumber(text);
    // Only kChartBlank values may be negative; zero passes for every kind.
    if (!IsNumber(p) || (kind != kChartBlank && p.value < 0)) {
        ShowError(prefix + kInvalid);
        return false;
    }
    return true;
}

bool CheckRangeRow(const std::vector<std::string>& values, int n, const std::string& prefix, int row)
{
    // The length limit is tested first, on trimmed texts, so an over-long row is refused even when
    // every value is a good number.
    std::size_t chars = 0;
    int given = 0;
    for (const auto& v : values)
        chars += Trim(v).size();
    if (chars > kMaxRowValueChars) {
        ShowError("Zeile enthält in Wertespalten insgesamt mehr als 130 Zeichen!");
        return false;
    }
    // Counting all cells, blanks included, more than n cells are refused with the generic message.
    if (static_cast<int>(values.size()) > n) {
        ShowError(prefix + kInvalid);
        return false;
    }
    for (const auto& v : values) {
        if (Trim(v).empty())
            continue;
        ++given;
        TParsedNumber p = ParseNumber(v);
        if (!IsNumber(p) || p.value < 0) {
            ShowError(prefix + kInvalid);
            return false;
        }
    }
    if (given == 0) {
        ShowError(prefix + kInvalid);
        return false;
    }
    // Blank cells were skipped above, so with n = 3 and two filled cells in row 4 the message
    // reads "Zeile 4: Fehlender Wert", with \r as the line break before the hint.
    if (given < n) {
        ShowError("Zeile " + std::to_string(row) + ": Fehlender Wert\r(" + std::to_string(n)
            + " Einzelwerte je Zeile erforderlich)");
        return false;
    }
    return true;
}

int FirstBadRangeCell(const std::vector<std::string>& values)
{
    for (std::size_t c = 0; c < values.size(); ++c) {
        TParsedNumber p = ParseNumber(values[c]);
        // Unlike CheckRangeRow, a blank cell counts as bad here; for {"1.5", "", "2"} the result
        // is 1.
        if (Trim(values[c]).empty() || !IsNumber(p) || p.value < 0)
            return static_cast<int>(c);
    }
    return 0;
}

std::string PrePeriodRowLabel(int row) { return std::to_string(row) + ". "; }

std::string DataRowLabel(int number) { return std::to_string(number) + "."; }

bool CheckChartParams(const TSectionFile& list, int kind)
{
    int params = list.FindSection(kParams).index;
    if (!WholeInRange(list.GetLine(params, kParamPeriodLength), 15, 60)) {
        ShowError("Unzulässiger Eintrag Periodenlänge (15 - 60)");
        return false;
    }
    TParsedNumber p = ParseNumber(list.GetLine(params, kParamExclusion));
    if (!IsNumber(p) || p.value < 1 || p.value > 500) {
        ShowError("Unzulässiger Eintrag für %-Ausschlussgrenze (1 - 500)");
        return false;
    }
    if (IsRangeChart(kind) && !WholeInRange(list.GetLine(params, kParamParallel), 2, 10)) {
        ShowError("Unzulässiger Eintrag Anz. Mehrfachmessungen (2 - 10)");
        return false;
    }
    return true;
}

std::optional<std::string> CheckValueDate(const std::string& given, const std::string& lastDate)
{
    // An empty or blank text takes the current date-time; an empty normalised result means the
    // text was no valid date-time.
    std::string date = NormalizeDateTime(Trim(given).empty() ? NowText() : given);
    if (date.empty()) {
        ShowError("Datum/Zeit unzulässig");
        return std::nullopt;
    }
    std::string previous = NormalizeDateTime(lastDate);
    // Without a readable last date the comparison runs against kEarliest; only a negative
    // comparison refuses, so a date-time equal to the previous one is accepted.
    if (previous.empty())
        previous = kEarliest;
    if (CompareDateTime(previous, date) < 0) {
        ShowError("Sortierfolgefehler Datum/Zeit");
        return std::nullopt;
    }
    return date;
}

bool IsUnusualValue(double value, int kind)
{
    return (kind == kChartMean && value == 0 && BaseData().PresetOption(kPresetWarnParameterZero))
        || (kind == kChartBlank && value < 0 && BaseData().PresetOption(kPresetWarnNegativeValues));
}

bool ConfirmUnusualRows(const std::vector<int>& rows, int kind)
{
    if (rows.empty())
        return true;
    std::string text = (kind == kChartMean ? "Parameter = 0 in Zl.  " : "Messwerte < 0 in Zl.  ")
        + RowList(rows) + "\r\rKorrigieren?";
    // Answering yes to "Korrigieren?" means the values are to be corrected, so only then is false
    // returned.
    return AskYesNo(text) != kResYes;
}

}
