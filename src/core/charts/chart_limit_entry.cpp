#include "charts/chart_limit_entry.h"

#include "base/number_text.h"
#include "base/text_utils.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "output/exchange_table.h"
#include "platform/user_dialogs.h"

#include <cmath>

namespace zam {

using namespace chart;

namespace {
    bool Parses(const std::string& text)
    {
        TParsedNumber p = ParseNumber(Trim(CommaToPoint(text)));
        return p.Valid() && std::isfinite(p.value);
    }

    double Number(const std::string& text) { return ChartNumber(Trim(CommaToPoint(text))); }
}

std::vector<std::string> ClipboardCells()
{
    std::vector<std::string> cells;
    TExchangeTable table;
    if (table.LoadClipboard())
        for (const auto& row : table.Rows())
            for (const auto& c : row)
                if (!Trim(c).empty())
                    cells.push_back(Trim(c));
    if (cells.empty())
        ShowError("Zwischenablage hat falsches\rFormat oder ist leer!");
    return cells;
}

TManualLimitsModel::TManualLimitsModel(int chartKind, const std::string& currentLine)
    : kind(chartKind)
{
    TLimitSet set = ParseLimitLine(currentLine);
    for (int k = 0; k < 6; ++k)
        fields[static_cast<std::size_t>(k)]
            = currentLine.empty() ? std::string() : set.Text(kLimUpperExcl + k);
    if (!ShowLower())
        fields[3] = fields[4] = fields[5] = "0";
}

bool TManualLimitsModel::ShowLower() const { return !IsRangeChart(kind); }

std::vector<std::string> TManualLimitsModel::Captions()
{
    return { "obere Ausschlussgrenze", "obere Kontrollgrenze", "obere Warngrenze", "untere Warngrenze",
        "untere Kontrollgrenze", "untere Ausschlussgrenze" };
}

bool TManualLimitsModel::PasteField(int field)
{
    std::vector<std::string> cells = ClipboardCells();
    if (cells.empty() || field < 0 || field > 5)
        return false;
    fields[static_cast<std::size_t>(field)] = cells.front();
    return true;
}

bool TManualLimitsModel::PasteUpper()
{
    std::vector<std::string> cells = ClipboardCells();
    for (std::size_t k = 0; k < 3 && k < cells.size(); ++k)
        fields[k] = cells[k];
    return !cells.empty();
}

bool TManualLimitsModel::PasteLower()
{
    if (!ShowLower())
        return false;
    std::vector<std::string> cells = ClipboardCells();
    for (std::size_t k = 0; k < 3 && k < cells.size(); ++k)
        fields[3 + k] = cells[k];
    return !cells.empty();
}

void TManualLimitsModel::TakePercentLimits(const TSixLimits& limits)
{
    for (std::size_t k = 0; k < 6; ++k)
        if (ShowLower() || k < 3)
            fields[k] = limits[k];
}

std::optional<std::string> TManualLimitsModel::Ok()
{
    badField = -1;
    for (int k = 0; k < 6; ++k) {
        const std::string& t = fields[static_cast<std::size_t>(k)];
        std::string cut = Trim(CommaToPoint(t)).substr(0, 12);
        if (cut.empty())
            continue;
        double x = Number(cut);
        if (!Parses(cut) || (x < 0 && (kind != kChartBlank || x <= -1E8))) {
            badField = k;
            break;
        }
    }
    auto line = ValidateManualLimits(fields, kind);
    if (!line && badField < 0) {
        // an order fault starts at the top; an incomplete set misses its lower warning limit
        bool lowerWarningGiven
            = !Trim(fields[3]).empty() || !Trim(fields[4]).empty() || !Trim(fields[5]).empty();
        badField = lowerWarningGiven ? 0 : 3;
    }
    return line;
}

TPercentLimitsModel::TPercentLimitsModel(int chartKind)
    : kind(chartKind)
{
}

std::vector<std::string> TPercentLimitsModel::Captions()
{
    return { "Mittelwert", "obere / untere Warngrenze", "obere / untere Kontrollgrenze",
        "obere / untere Ausschlussgrenze" };
}

bool TPercentLimitsModel::PasteAll()
{
    std::vector<std::string> cells = ClipboardCells();
    if (cells.empty())
        return false;
    mean = cells[0];
    for (std::size_t k = 0; k < 3; ++k)
        percents[k] = k + 1 < cells.size() ? cells[k + 1] : std::string();
    return true;
}

std::optional<TSixLimits> TPercentLimitsModel::Ok()
{
    badField = -1;
    if (!Parses(mean))
        badField = 0;
    for (int k = 0; k < 3 && badField < 0; ++k) {
        const std::string& p = percents[static_cast<std::size_t>(k)];
        if (!Trim(p).empty() && (!Parses(p) || Number(p) < 0.01 || Number(p) >= 99.9))
            badField = k + 1;
    }
    auto limits = PercentLimits(Trim(CommaToPoint(mean)), percents, kind);
    if (!limits && badField < 0)
        badField = 1;
    return limits;
}

}
