#pragma once

#include <string>

namespace zam {

// The laboratory's name for reports: the first line of the section [LABORNAME]
// of the base data file (a section older versions pass over). Empty when
// there is none.
std::string LaboratoryName();

// Stores the name in the base data file (backup, lock, save as every base
// data edit); false when there is no base data file or the save fails.
bool SetLaboratoryName(const std::string& name);

}
