#pragma once

namespace zam {

class TResultPages;

// The pages of a file whose results were computed with exact quantiles (see
// app/quantile_setting) say "exakte Quantile" in their notice line.
void MarkExactQuantilePages(TResultPages& pages);

}
