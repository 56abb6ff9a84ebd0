#pragma once

#include "procedures/procedure_head.h"

#include <string>

namespace zam {

class TSectionFile;

// The page head of a procedure built on a calibration: beside the file it
// names the calibration of [HEAD] line calibrationLine.
TPageHead DerivedPageHead(const TStoredHead& head, std::string procedure, int calibrationLine);

// A value text of [RESULTS] with the marks that split number and unit.
std::string SplitValue(std::string text);

}
