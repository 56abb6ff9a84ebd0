#pragma once

#include "output/result_json_fwd.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace zam {

// Reading a procedure's stored results as `show --json` gives them, for the
// one line that says what its pages conclude (the overview's "Ergebnis").

// The element under the keys; nullptr when a key is missing.
const TJson* At(const TJson& j, std::initializer_list<std::string_view> keys);
// A text of the document (UTF-8) as the program's text; empty when it is none.
std::string Text(const TJson* j);
// A quantity's page text with its unit, when the text does not end with it.
std::string Quantity(const TJson* q);
// The parts that are not empty, joined by "; ".
std::string Joined(std::initializer_list<std::string> parts);
// The procedures on a calibration: whether its decision is the second degree.
bool DecidedQuadratic(const TJson& doc);
// "Entscheidung: ..." of a calibration's decision; empty without one.
std::string DecisionLine(const TJson& doc);
// "Erweiterte Messunsicherheit U: ..." of the two uncertainty procedures.
std::string ExpandedUncertaintyLine(const TJson& doc);

}
