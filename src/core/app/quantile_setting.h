#pragma once

#include "stats/quantile_mode.h"

namespace zam {

class TSectionFile;

// Which quantiles a file stands for: the section [QUANTILE] with the line
// "EXAKT" (a section older versions pass over) for the exact ones; without
// it the approximations. In the base data file it is the laboratory's choice
// "Exakte Quantile (statt der Näherung)"; in an evaluated data file it tells
// what its results were computed with.
TQuantileMode QuantileModeIn(const TSectionFile& list);
// Writes the mode; the approximation removes the section, so a file that never
// had the choice stays as it was. True when the list changed.
bool WriteQuantileMode(TSectionFile& list, TQuantileMode mode);

// The laboratory's choice in the base data file (the approximations without one).
TQuantileMode LaboratoryQuantileMode();
// Stores the choice in the base data file (backup, lock, save as every base
// data edit); false when nothing changed, there is no base data file or the
// save fails.
bool SetLaboratoryQuantileMode(TQuantileMode mode);

// The label of the choice in the presets dialog.
inline constexpr const char* kExactQuantilesLabel = "Exakte Quantile (statt der Näherung)";

}
