/*
 * Moves an evaluation's pages and plot request into the displayed results.
 */
#include "output/evaluation_output.h"

#include <utility>

namespace zam {

void ShowOutput(TEvaluationOutput output)
{
    ShownPages() = std::move(output.pages);
    PlotRequest() = std::move(output.plot);
}

}
