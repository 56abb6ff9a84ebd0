/*
 * Builds the EWMA/CUSUM result page of a chart. InfoLines writes the text above the table: the
 * parameters, where target and s come from, the restart rules and, outside the pre-period (view
 * 0), the start of the view's last run of CUSUM alarms. AddDriftPage then lays out a grid with one
 * head row and one row per running number of the view. Its columns depend on which statistics are
 * on and whether both sides are watched. The view is clamped to the number of drift points, and
 * ewma and cusum are read at the same index i - 1, and only while their statistic is on.
 */
#include "charts/chart_drift_page.h"

#include "base/number_text.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "charts/chart_drift.h"
#include "charts/chart_layout.h"
#include "charts/chart_pages.h"
#include "charts/chart_state.h"
#include "charts/chart_views.h"
#include "output/result_tables.h"

#include <algorithm>
#include <cmath>

namespace zam {

using namespace chart;

namespace {
    const char kRule[] = "\xB3";

    // A number of the page to a thousandth of the value's s (six significant
    // digits without s); "-" where there is none.
    std::string Cell(double x, double sigma)
    {
        if (!std::isfinite(x))
            return "-";
        // Zero, negative or NaN sigma falls back to six significant digits.
        if (!(sigma > 0))
            return DriftNumberText(x);
        // Three decimals below the leading digit of s: s = 0.25 gives floor(-0.60) = -1 and 4
        // decimals, s = 12 gives 2, s = 5000 clamps to 0.
        int decimals = std::clamp(3 - static_cast<int>(std::floor(std::log10(sigma))), 0, 10);
        return FormatFixed(decimals, x);
    }

    std::string Comma(double x)
    {
        std::string text = DriftNumberText(x);
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    }

    std::vector<std::string> InfoLines(const TChartState& prep, const TViewRange& range)
    {
        const TChartDrift& d = prep.Drift();
        const TDriftChoice& c = d.choice;
        std::vector<std::string> lines = ChartHeadLines(prep, false, false);
        lines.push_back(kRule);
        if (c.ewmaOn)
            lines.push_back(EwmaChoiceText(c.ewma)
                + (c.ewma.asymptotic ? ", asymptotische Grenzen"
                                     : ", Grenzen mit der Zahl der Werte wachsend")
                + (c.ewma.fastStart ? ", schneller Start" : ""));
        if (c.cusumOn)
            lines.push_back(CusumChoiceText(c.cusum) + (c.cusum.headStart ? ", Startwert h·s/2" : ""));
        // Only limits by hand take target and s from the choice or from (UCL + LCL) / 2 and (UCL -
        // LCL) / 6; otherwise each limit set's mean and standard deviation are used.
        bool byHand = prep.Info().limitState == kStateManual;
        if (!byHand)
            lines.push_back("Sollwert und s: Mittelwert und Standardabw. des Grenzensatzes jedes Werts.");
        else if (c.target && c.sigma)
            lines.push_back(
                "Sollwert und s wie angegeben: " + Comma(*c.target) + " und " + Comma(*c.sigma) + ".");
        else
            lines.push_back("Grenzen von Hand: Sollwert (OKG + UKG) / 2, s = (OKG - UKG) / 6.");
        lines.push_back(
            "Ein neuer Grenzensatz lässt EWMA und CUSUM neu beginnen; ein fehlender Wert wird übergangen.");
        lines.push_back(c.after == TAfterAlarm::Restart ? "Nach einem Alarm beginnt die Statistik neu."
                                                        : "Nach einem Alarm läuft die Statistik weiter.");
        if (d.sides == TDriftSides::UpperOnly)
            lines.push_back("Beurteilt wird nur ein Anstieg (obere Grenze).");
        // The pre-period has no statistics, so the page says so and skips the alarm search.
        if (prep.View() == 0) {
            lines.push_back("EWMA und CUSUM beurteilen die Periodenwerte, nicht die Vorperiode.");
            return lines;
        }
        // the first alarm of the view's last run of CUSUM alarms: where the shift began and the new mean
        auto alarm = [&](int i) {
            auto k = static_cast<std::size_t>(i - 1);
            return i >= range.first && k < d.cusum.size() && d.cusum[k].Alarm();
        };
        // Scans from the view's end for the last alarm, then walks back to where that run of
        // alarms began: alarms at 12, 13 and 14 in a view 1..20 report number 12.
        for (int i = range.last; i >= range.first && c.cusumOn; --i) {
            if (!alarm(i))
                continue;
            while (alarm(i - 1))
                --i;
            const TCusumPoint& p = d.cusum[static_cast<std::size_t>(i - 1)];
            // shiftStart is an index like k, so +1 prints it as a running number like i.
            lines.push_back("CUSUM-Alarm bei Nr. " + std::to_string(i) + ": Verschiebung nach Nr. "
                + std::to_string(p.shiftStart + 1) + ", neuer Mittelwert etwa " + Comma(p.newMean) + ".");
            break;
        }
        return lines;
    }
}

int AddDriftPage(TResultPages& m, const TChartState& prep, int page)
{
    const TChartDrift& d = prep.Drift();
    if (!d.choice.Any())
        return page;
    // The pre-period gets the empty range {1, 0}, so the table has only its head row.
    TViewRange range = prep.View() == 0 ? TViewRange { 1, 0 } : ViewRange(prep.View(), prep.Frame());
    range.last = std::min(range.last, static_cast<int>(d.points.size()));
    std::vector<std::string> info = InfoLines(prep, range);

    bool both = d.sides == TDriftSides::Both;
    std::vector<std::string> heads { "Nr.", prep.ValueLabel() };
    if (d.choice.ewmaOn) {
        heads.insert(heads.end(), { "z", "obere Gr." });
        if (both)
            heads.emplace_back("untere Gr.");
        heads.emplace_back("EWMA");
    }
    if (d.choice.cusumOn) {
        heads.emplace_back("C+");
        if (both)
            heads.emplace_back("C-");
        heads.insert(heads.end(), { "h·s", "CUSUM", "N+" });
        if (both)
            heads.emplace_back("N-");
    }
    auto cols = static_cast<int>(heads.size());
    int rows = 1 + std::max(0, range.last - range.first + 1);
    TTabHead h = ChartPageHead(prep, 'B', "EWMA/CUSUM");
    StartChartGrid(m, page, h, info, rows, cols);
    // Columns start 8 wide; put widens each to the visible length of its longest cell plus one.
    std::vector<std::size_t> widths(heads.size(), 8);
    auto put = [&](int row, int col, const std::string& text) {
        m.PutCell(row, col, RightText(text));
        auto& w = widths[static_cast<std::size_t>(col - 1)];
        w = std::max(w, StripMarkup(text).size() + 1);
    };
    for (std::size_t c = 0; c < heads.size(); ++c)
        put(1, static_cast<int>(c) + 1, heads[c]);
    const std::vector<std::string>& values = prep.Chart().data.texts;
    int row = 1;
    for (int i = range.first; i <= range.last; ++i) {
        auto k = static_cast<std::size_t>(i - 1);
        ++row;
        int col = 0;
        put(row, ++col, std::to_string(i) + ".");
        put(row, ++col, k < values.size() ? CommaToPoint(values[k]) : std::string());
        // d.points is at least range.last long because of the clamp above, so k is always in range
        // here.
        double sigma = d.points[k].sigma;
        if (d.choice.ewmaOn) {
            const TEwmaPoint& e = d.ewma[k];
            put(row, ++col, Cell(e.z, sigma));
            put(row, ++col, Cell(e.upper, sigma));
            if (both)
                put(row, ++col, Cell(e.lower, sigma));
            put(row, ++col, e.alarm ? "Alarm" : "");
        }
        if (d.choice.cusumOn) {
            const TCusumPoint& c = d.cusum[k];
            put(row, ++col, Cell(c.upper, sigma));
            if (both)
                put(row, ++col, Cell(c.lower, sigma));
            put(row, ++col, Cell(c.limit, sigma));
            put(row, ++col, c.Alarm() ? "Alarm" : "");
            put(row, ++col, std::to_string(c.nUpper));
            if (both)
                put(row, ++col, std::to_string(c.nLower));
        }
    }
    // Widths are capped at 100 to fit the head's byte-sized column widths, and only as many
    // columns as the head holds are set.
    for (std::size_t c = 0; c < widths.size() && c < h.ColWidths.size(); ++c)
        h.ColWidths[c] = static_cast<std::uint8_t>(std::min<std::size_t>(widths[c], 100));
    m.SetTableHead(h);
    m.SetPageEntry(page, MakePageEntry(7, kDriftHelp, "EWMA/CUSUM"));
    return page + 1;
}

}
