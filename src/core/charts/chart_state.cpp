#include "charts/chart_state.h"

#include "base/file_names.h"
#include "base/value_text.h"
#include "charts/chart_kind.h"

#include <utility>

namespace zam {

using namespace chart;

void TChartState::Load(TSList list, const std::string& fileName)
{
    list_ = std::move(list);
    fileName_ = fileName;
    displayName_ = ShortenPath(fileName_, 40);
    info_ = ReadChartInfo(list_, ChartKindOfFile(fileName_));
    sets_ = ReadLimitSets(list_);
    std::vector<double> pre = PrePeriodValues(list_);
    std::vector<double> data = DataValues(list_);
    judgement_ = Judge(info_.kind, info_.limitState, sets_, pre, data);
    rules_ = JudgeStoredRules(list_, fileName_, info_.kind);
    drift_ = StoredChartDrift(list_, info_.kind);
    view_ = 0;
}

TViewFrame TChartState::Frame() const
{
    return { info_.limitState, info_.periods, info_.periodLength, info_.dataCount };
}

int TChartState::SelectView(int requested)
{
    view_ = EffectiveView(requested, Frame());
    return view_;
}

std::string TChartState::ValueLabel() const
{
    switch (info_.kind) {
    case kChartMean:
        return info_.parameter;
    case kChartBlank:
        return info_.measured;
    case kChartRecovery:
        return "WFR [%]";
    default:
        return "R [%]";
    }
}

std::string TChartState::Unit() const
{
    if (info_.kind == kChartMean)
        return SplitNameUnit(info_.parameter).unit;
    if (info_.kind == kChartBlank)
        return SplitNameUnit(info_.measured).unit;
    return "[%]";
}

}
