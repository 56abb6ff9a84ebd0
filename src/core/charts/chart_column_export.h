#pragma once

#include <string_view>

namespace zam {

class TOpenedChart;
class TExchangeTable;
struct TEvaluationContext;

// The charts' export control line: 1 the head cell, 2 the cell of the first
// running number, then the columns in step with it (period number, value,
// out-of-control mark, date, time, name, remark, limits, original single
// values of extended range charts) and 12 the mark text.
inline constexpr int kChartIoOutputLine = 15;
namespace chart_export {
    inline constexpr int kHeadCell = 1;
    inline constexpr int kNumber = 2;
    inline constexpr int kPeriod = 3;
    inline constexpr int kValue = 4;
    inline constexpr int kMark = 5;
    inline constexpr int kDate = 6;
    inline constexpr int kTime = 7;
    inline constexpr int kName = 8;
    inline constexpr int kRemark = 9;
    inline constexpr int kLimitColumn = 10;
    inline constexpr int kOriginal = 11;
    inline constexpr int kMarkText = 12;
}

// Every value of the period part of a judged chart, one row each, with its
// columns at the cells of the control line; the captions in the row above the
// first running number. The limits in force (centre, s, the six limits, N)
// start at the row of the first value they judge, a recalculated set with its
// t and F comparison with the set before in the row below (significant
// changes one row further). A field that is not set is left out.
void BuildChartColumnExport(const TOpenedChart& prep, std::string_view control,
    const TEvaluationContext& context, TExchangeTable& table);

}
