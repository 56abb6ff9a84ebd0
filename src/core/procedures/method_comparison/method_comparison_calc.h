#pragma once

#include "procedures/evaluation.h"
#include "procedures/method_comparison/method_comparison_compute.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zam {

class TSectionFile;
class TResultPages;
struct TMvgStored;

// The method comparison evaluation of a ".mvg" file: reads the header and
// the grid, computes the three methods, writes the result sections and
// saves; builds the pages and the export from what is stored.
extern const TEvaluationFunctions kMethodComparisonEvaluation;

// The options of the [HEAD] lines (line(i) gives line i, trimmed).
void ReadMvgHead(const std::function<std::string(int)>& line, TMvgInput& input);
// A cell of the grid (row from 1, column as mvg::column) into the input;
// the count of decimals of a number, kStatusEmpty for an empty cell or the id.
int AddMvgCell(TMvgInput& input, int row, int col, std::string_view text);
// What the computation takes from a file: the options of [HEAD] and the
// rows of [DATA]; decimals is the most decimals of a typed value.
TMvgInput ReadMvgInput(const TSectionFile& list, int* decimals = nullptr);
// The pages of an evaluated file: pairs, Passing-Bablok, Deming,
// Bland-Altman, the bias at the decision levels, the verdict, the protocol
// (a refused file: the pairs page with the reasons, and the protocol).
void BuildMvgPages(TResultPages& pages, const TMvgStored& stored, const TSectionFile& list);
// The result sections of a computed file.
void WriteMvgSections(TSectionFile& list, const TMvgResult& result, int decimals);

}
