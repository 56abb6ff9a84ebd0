#pragma once

#include "base/section_file.h"
#include "charts/chart_judgement.h"

#include <optional>
#include <string>
#include <string_view>

namespace zam {

// An evaluated data file of a validation case, with the judgement of a chart
// as the chart window computes it when the file is opened.
struct TEvaluatedCase {
    TSList list;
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
};

TObtained ObtainQuantity(const TEvaluatedCase& file, std::string_view quantity);

// Reads an evaluated data file for its quantities (extension, kind and, for
// a chart, its judgement); false when it cannot be read.
bool LoadEvaluatedCase(const std::string& path, TEvaluatedCase& out);

// The value of a call of the statistics core that a case of function calls
// names ("TQuantile(10,0.025)"); not found for an unknown function or wrong
// arguments.
TObtained ObtainFunctionValue(std::string_view call);

// The number at the start of a stored display text, after an optional "="
// ("= 0,0170 mg/l" gives 0.017); none when the text starts otherwise.
std::optional<double> LeadingNumber(std::string_view text);

}
