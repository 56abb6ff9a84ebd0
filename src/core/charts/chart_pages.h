#pragma once

#include <string>
#include <vector>

namespace zam {

class TChartState;
class TTMng;

// The caption of limit position 1..8 (manual limits: "Sollwert", no s).
std::string LimitPositionCaption(const TChartState& prep, int position);

// The limit sets listed for a range of running numbers: the one in force at
// its first value and those starting inside it (up to lastSetStart).
std::vector<int> SetsInRange(const TChartState& prep, int first, int lastSetStart);

// Page builders; each returns the next free page index.
int AddPrePeriodPages(TTMng& m, const TChartState& prep, int page);
int AddPeriodPages(
    TTMng& m, const TChartState& prep, int page, int first, int last, const std::vector<int>& sets);
int AddProtocolPage(TTMng& m, const TChartState& prep, int page);

}
