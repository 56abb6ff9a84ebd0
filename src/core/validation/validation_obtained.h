#pragma once

#include "base/section_file.h"
#include "charts/chart_judgement.h"

#include <optional>
#include <string>
#include <utility>

namespace zam {

// An evaluated data file of a validation case, with the judgement of a chart
// as the chart window computes it when the file is opened.
struct TEvaluatedCase {
    TSectionFile list;
    std::string extension; // ".klb", ".mwk" ...
    bool chart = false;
    int chartKind = 0;
    std::string path; // where it was evaluated (a rule pack's partner lies beside it)
    TJudgement judgement;
};

// What a quantity name (validation/README.md) finds in an evaluated file.
struct TObtained {
    bool found = false;
    std::string text; // as stored, UTF-8
    std::optional<double> value; // the number, when the text holds one
    std::string problem; // why nothing was found

    static TObtained Missing(std::string why)
    {
        TObtained o;
        o.problem = std::move(why);
        return o;
    }
};

}
