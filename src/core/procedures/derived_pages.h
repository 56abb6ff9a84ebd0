#pragma once

#include "output/result_tables.h"

#include <string>

namespace zam {

class TSList;

// What the pages of a procedure built on a calibration show in their heads.
struct TDerivedHead {
    std::string procedure; // "Blindwertmethode "
    std::string title, method, xLine, yLine;
    std::string shortName, calibrationName;
    int methodWidth = 40, xWidth = 30, yWidth = 30;
};

// The common head of every page: title and page name on the left, the
// procedure and "Datei: name [calibration]" on the right.
TTabHead DerivedTabHead(const TDerivedHead& d, char kind, const std::string& pageTitle);
// "Methode", "Parameter (x)" and "Messwert (y)" with their texts.
void DerivedInformationLines(TTMng& m, const TDerivedHead& d);
// The protocol page (kind 'C').
void DerivedProtocolPage(TTMng& m, const TDerivedHead& d, int index, const TSList& list);
// A value text of [RESULTS] with the marks that split number and unit.
std::string SplitValue(std::string text);

}
