#include "charts/chart_entry_rules.h"

#include "app/base_data.h"
#include "base/dates.h"
#include "base/number_text.h"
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
        return IsNumber(p) && p.status == 0 && p.value >= low && p.value <= high;
    }
}

bool CheckChartValue(const std::string& text, int kind, const std::string& prefix)
{
    TParsedNumber p = ParseNumber(text);
    if (!IsNumber(p) || (kind != kChartBlank && p.value < 0)) {
        ShowError(prefix + kInvalid);
        return false;
    }
    return true;
}

bool CheckRangeRow(const std::vector<std::string>& values, int n, const std::string& prefix)
{
    std::size_t chars = 0;
    bool any = false;
    for (const auto& v : values)
        chars += Trim(v).size();
    if (chars > kMaxRowValueChars) {
        ShowError("Zeile enthält in Wertespalten insgesamt mehr als 130 Zeichen!");
        return false;
    }
    if (static_cast<int>(values.size()) > n) {
        ShowError(prefix + kInvalid);
        return false;
    }
    for (const auto& v : values) {
        if (Trim(v).empty())
            continue;
        any = true;
        TParsedNumber p = ParseNumber(v);
        if (!IsNumber(p) || p.value < 0) {
            ShowError(prefix + kInvalid);
            return false;
        }
    }
    if (!any)
        ShowError(prefix + kInvalid);
    return any;
}

bool CheckChartParams(const TSList& list, int kind)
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
    std::string date = NormalizeDateTime(Trim(given).empty() ? NowText() : given);
    if (date.empty()) {
        ShowError("Datum/Zeit unzulässig");
        return std::nullopt;
    }
    std::string previous = NormalizeDateTime(lastDate);
    if (previous.empty())
        previous = kEarliest;
    if (CompareDateTime(previous, date) < 0) {
        ShowError("Sortierfolgefehler Datum/Zeit");
        return std::nullopt;
    }
    return date;
}

bool ConfirmUnusualValue(double value, int kind, int row)
{
    std::string text;
    if (kind == kChartMean && value == 0 && BaseData().PresetOption(kPresetWarnParameterZero))
        text = "Parameter = 0 in Zl.  " + std::to_string(row) + "\r";
    else if (kind == kChartBlank && value < 0 && BaseData().PresetOption(kPresetWarnNegativeValues))
        text = "Messwerte < 0 in Zl.  " + std::to_string(row) + "\r";
    if (text.empty())
        return true;
    return AskYesNo(text + "\rKorrigieren?") != kResYes;
}

}
