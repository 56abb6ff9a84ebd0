#include "procedures/uncertainty/uncertainty_sources.h"

#include "app/base_data.h"
#include "base/common_head.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "platform/user_dialogs.h"
#include "procedures/calibration/calibration_layout.h"
#include "procedures/derived_source.h"
#include "stats/data_scale.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace zam {

namespace {
    std::string WithoutPercent(std::string text)
    {
        text.erase(std::remove(text.begin(), text.end(), '%'), text.end());
        return Trim(text);
    }

    struct THeadTexts {
        std::string title, method, parameter, measured;
    };

    THeadTexts HeadTexts(const TSectionFile& list)
    {
        int h = list.FindSection("[HEAD]").index;
        return { Trim(list.GetLine(h, head::kTitle)), Trim(list.GetLine(h, head::kMethod)),
            Trim(list.GetLine(h, head::kParameter)), Trim(list.GetLine(h, head::kMeasured)) };
    }
}

bool TWExKalModel::Load(const TSectionFile& list, const std::string& fileName)
{
    if (!HasCalibrationResults(list, fileName))
        return false;
    name = FileNamePart(fileName);
    THeadTexts h = HeadTexts(list);
    title = h.title;
    method = h.method;
    parameter = h.parameter;
    measured = h.measured;
    int res = list.FindSection("[RESULTS]").index;
    namespace rl = kal::results;
    int decision = ParseInteger(Trim(list.GetLine(res, rl::kDecision)).substr(0, 1));
    // the relative method standard deviation follows a, b, sy, sx0 (a, b, c, sy, sx0)
    linearText = Trim(list.GetLine(res, rl::kLinA + 4));
    quadraticText = Trim(list.GetLine(res, rl::kQuadA + 5));
    offersBoth = decision > 0 && !BaseData().PresetOption(kPresetLinearOnly);
    chosen = 0;
    return true;
}

std::string TWExKalModel::Caption() const { return "Wertübernahme aus Kalibrierung: " + LowerCase(name); }

std::vector<std::string> TWExKalModel::ItemTexts() const
{
    if (!offersBoth)
        return { "aus linearer Kalibrierung :  " + linearText };
    return { "aus lin. Kalibrierung  :  " + linearText, "aus Kal. 2. Grades    :  " + quadraticText };
}

std::string TWExKalModel::ProposedText() const
{
    return std::string(chosen == 1 && offersBoth ? "rel. Verf.-Stdabw. (Kal. 2. Gr.) aus "
                                                 : "rel. Verf.-Stdabw. (lin. Kal.) aus ")
        + name;
}

std::string TWExKalModel::Value() const
{
    return WithoutPercent(chosen == 1 && offersBoth ? quadraticText : linearText);
}

double RelativeStdDev(const std::vector<double>& values, int first, int last)
{
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(values.size()));
    if (last - first + 1 < 2)
        return 0;
    std::span<const double> window(values.data() + first - 1, static_cast<std::size_t>(last - first + 1));
    // one pass: running mean and sum of squared deviations
    double m = 0;
    double s = 0;
    double c = 0;
    for (double x : window) {
        c += 1;
        double d = x - m;
        m += d / c;
        s += (c - 1) * d * d / c;
    }
    if (std::fabs(m) <= 1E-19 * DataScale(window))
        return 0;
    double r = 100 * std::sqrt(s / (c - 1)) / m;
    return std::isfinite(r) ? r : 0.0;
}

std::vector<TChartWindow> ChartWindows(const std::vector<double>& values, int periodLength)
{
    int n = static_cast<int>(values.size());
    int l = std::max(periodLength, 1);
    int p = n / l;
    int d = std::min(p, 5);
    std::vector<TChartWindow> w;
    auto add = [&](std::string label, int first, int last) {
        if (last >= first && first >= 1)
            w.push_back({ std::move(label), first, last, RelativeStdDev(values, first, last) });
    };
    add("alle " + std::to_string(n) + " Werte", 1, n);
    if (d > 1)
        add("letzte " + std::to_string(d) + " abgeschl. Perioden", p * l - d * l + 1, p * l);
    if (n > 60)
        add("letzte 60 Werte", n - 59, n);
    if (p > 0)
        add("letzte abgeschl. Per. (Nr. " + std::to_string(p) + ")", p * l - l + 1, p * l);
    if (l < 60 && l < n)
        add("letzte " + std::to_string(l) + " Werte", n - l + 1, n);
    return w;
}

bool TWExMwKModel::Load(const TSectionFile& list, const std::string& fileName)
{
    name = FileNamePart(fileName);
    if (!IsChartFile(fileName) || ChartKindOfFile(fileName) != kChartMean) {
        ShowError("Datei " + name + " ist keine Mittelwertkarte!");
        return false;
    }
    if (LimitStateOf(list) == chart::kStatePreOpen) {
        ShowError("Vorperiode noch nicht abgeschlossen!");
        return false;
    }
    std::vector<double> values = DataValues(list);
    if (values.size() <= 9) {
        ShowError("Zu wenig Werte (" + std::to_string(values.size()) + ") !");
        return false;
    }
    TChartInfo info = ReadChartInfo(list, kChartMean);
    title = info.title;
    method = info.method;
    parameter = info.parameter;
    measured = info.measured;
    windows = ChartWindows(values, info.periodLength);
    chosen = 0;
    return true;
}

std::string TWExMwKModel::Caption() const { return "Wertübernahme aus Mittelwertkarte: " + LowerCase(name); }

std::string TWExMwKModel::ItemText(int i) const
{
    const TChartWindow& w = windows[static_cast<std::size_t>(i)];
    return w.label + " :  " + FormatFixed(2, w.value) + " %";
}

std::string TWExMwKModel::ProposedText() const
{
    if (chosen < 0 || chosen >= static_cast<int>(windows.size()))
        return {};
    return "aus " + name + " (" + windows[static_cast<std::size_t>(chosen)].label + ")";
}

std::string TWExMwKModel::Value() const
{
    if (chosen < 0 || chosen >= static_cast<int>(windows.size()))
        return {};
    std::string item = ItemText(chosen);
    return WithoutPercent(item.substr(item.rfind(':') + 1));
}

}
