/*
 * Draws the single bar chart of a stored ".qmu" file: one bar per u(Rw) source, then RMS(bias) and
 * u(Cref), each at its share of uc² in percent. Every value comes from the result sections the
 * evaluation stored, so a file that cannot be loaded or is not evaluated draws nothing and returns
 * false. The view number and sample count are not used.
 */
#include "procedures/qc_uncertainty/qc_uncertainty_plot.h"

#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/nice_scale.h"
#include "procedures/qc_uncertainty/qc_uncertainty_stored.h"

#include <algorithm>

namespace zam {

std::vector<std::pair<int, std::string>> QcUncertaintyViews(const std::string&, bool)
{
    // Both parameters are ignored; the list always holds only view 1.
    return { { 1, "Anteile an uc²" } };
}

bool FillQcUncertaintyPlot(
    int, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int)
{
    TSectionFile list;
    if (!list.LoadFile(fileName, kOpenShared))
        return false;
    TQmuStored s = ReadStoredQmu(list, fileName);
    if (!s.evaluated)
        return false;
    pic.Clear(context.style);
    pic.title1 = Trim(s.head.title);
    pic.title2 = "Anteile der Komponenten an uc²";
    // one bar a part: the sources of u(Rw) in the colour of series 1, the
    // two parts of u(bias) in their own
    struct TPart {
        std::string label;
        double share;
        int series;
    };
    std::vector<TPart> parts;
    // each source by its name: the typed source text, the chart's file name
    for (const TQmuStoredSource& src : s.sources)
        parts.push_back({ src.kind == qmu::source_kind::kTyped ? src.text : src.found.file,
            s.Share(src.found.working), 1 });
    // The two bias parts follow the sources as series 2 and 3, so with two sources RMS(bias)
    // stands at x = 3 and u(Cref) at x = 4.
    parts.push_back({ qmu::text::kRms, s.Share(s.Num(qmu::resnum::kRmsBias)), 2 });
    parts.push_back({ qmu::text::kUCref, s.Share(s.Num(qmu::resnum::kUCref)), 3 });
    double highest = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Bars stand at x = 1..n; together with xMin 0.4 and xMax n + 0.6 this gives, for 4 parts,
        // an axis from 0.4 to 4.6.
        double x = static_cast<double>(i) + 1;
        double h = 100 * parts[i].share;
        highest = std::max(highest, h);
        pic.bars.push_back({ x, 0.6, 0, h, parts[i].series });
        // The tick label is cut to picfield::kTickText characters, so long source texts or file
        // names are truncated.
        pic.xAxis.ticks.push_back({ x, true, true, false, 1, parts[i].label.substr(0, picfield::kTickText) });
    }
    pic.xMin = 0.4;
    pic.xMax = static_cast<double>(parts.size()) + 0.6;
    pic.xAxis.autoLabel = 0;
    pic.xAxis.intervals = static_cast<int>(parts.size());
    pic.xAxis.grid = false;
    pic.xAxis.caption = "Komponente";
    // The 1 % floor keeps a usable y scale even when every share is 0.
    TNiceScale sy = NiceScale(std::max(highest, 1.0), 0);
    pic.yMin = 0;
    pic.yMax = sy.end;
    pic.yAxis.intervals = sy.count;
    pic.yAxis.decimals = sy.decimals;
    pic.yAxis.caption = "Anteil an uc² [%]";
    // The footer uses the stored display texts of uc, U and k, not values computed again.
    pic.footers[0] = { "uc = " + s.R(qmu::resnum::kUc) + "      U = " + s.R(qmu::resnum::kU)
            + " (k = " + s.R(qmu::resnum::kK) + ")",
        "" };
    pic.footers[1] = { "Methode : " + s.head.method, "Datei: " + ShortenPath(fileName, 40) };
    return true;
}

}
