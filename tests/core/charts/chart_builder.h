#pragma once

#include "base/section_file.h"
#include "charts/chart_model.h"

#include <string>
#include <vector>

namespace zam::test {

// A chart in memory: head, parameters, values and limit lines as given.
struct TChartSpec {
    std::string limitState = "1";
    std::string autoRecalc = "1";
    std::string periodLength = "20";
    std::string exclusion = "20";
    std::string parallel;
    std::vector<std::string> pre;
    std::vector<std::string> preOrg;
    std::vector<std::string> data; // value text, date added when the line has no "^"
    std::vector<std::string> dataOrg;
    std::vector<std::string> limits;
    std::string predecessor;
};

inline TSectionFile BuildChart(const TChartSpec& s)
{
    TSectionFile list;
    list.SetTitle("Testkarte");
    int head = list.AddSection("[HEAD]").index;
    for (const char* l : { "03", "Testkarte", "Methode A", "Blei [mg/l]", "Extinktion [ ]", "1" })
        list.AddLine(head, l);
    if (!s.predecessor.empty())
        list.AddLine(head, s.predecessor);
    int params = list.AddSection("[PARAMS]").index;
    for (const auto& l :
        { s.limitState, s.autoRecalc, s.periodLength, s.exclusion, s.parallel, std::string("111") })
        list.AddLine(params, l);
    auto section = [&](const char* name, const std::vector<std::string>& lines) {
        if (lines.empty())
            return;
        int i = list.AddSection(name).index;
        for (const auto& l : lines)
            list.AddLine(i, l);
    };
    section("[PREPERIOD]", s.pre);
    section("[PREPERIOD_ORG]", s.preOrg);
    std::vector<std::string> data;
    for (std::size_t k = 0; k < s.data.size(); ++k) {
        const std::string& v = s.data[k];
        data.push_back(v.find('^') != std::string::npos ? v : v + "^01.03.24  08:00^Erika Muster^");
    }
    section("[DATA]", data);
    section("[DATA_ORG]", s.dataOrg);
    section("[LIMITS]", s.limits);
    section("[PROTOCOL]", { "01.03.2024 08:00 : Erika Muster", "Vorperiode abgeschlossen" });
    return list;
}

// A chart in memory read as the program reads a file of that name and kind
// (a partner named is looked up beside the name, and is missing there).
inline TChartModel ModelOf(const TSectionFile& list, int kind = 1, const std::string& name = "k.mwk")
{
    return ReadChartModel(list, name, kind);
}

// A spec with the defaults and what the function changes.
template <class F> TChartSpec Spec(F change)
{
    TChartSpec s;
    change(s);
    return s;
}

inline std::vector<std::string> Repeat(const std::string& value, int count)
{
    return std::vector<std::string>(static_cast<std::size_t>(count), value);
}

}
