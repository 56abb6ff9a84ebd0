/*
 * Holds one loaded chart together with everything derived from it. Load must come first: it keeps
 * the file, reads the model, and computes the judgement, the rule result and the drift from that
 * one model. SelectView and the label methods then work on the model's info.
 */
#include "charts/chart_state.h"

#include "base/file_names.h"
#include "base/value_text.h"
#include "charts/chart_kind.h"

#include <utility>

namespace zam {

using namespace chart;

void TChartState::Load(TSectionFile list, const std::string& fileName)
{
    list_ = std::move(list);
    chart_ = ReadChartModel(list_, fileName);
    // The display name is the file path shortened to 40.
    displayName_ = ShortenPath(fileName, 40);
    judgement_ = JudgeChart(chart_);
    rules_ = JudgeStoredRules(chart_);
    drift_ = StoredChartDrift(chart_);
    // The view starts at 0, the pre-period, until SelectView is called.
    view_ = 0;
}

TViewFrame TChartState::Frame() const
{
    const TChartInfo& info = Info();
    return { info.limitState, info.periods, info.periodLength, info.dataCount };
}

int TChartState::SelectView(int requested)
{
    view_ = EffectiveView(requested, Frame());
    return view_;
}

std::string TChartState::ValueLabel() const
{
    switch (Info().kind) {
    case kChartMean:
        return Info().parameter;
    case kChartBlank:
        return Info().measured;
    case kChartRecovery:
        return "WFR [%]";
    default:
        return "R [%]";
    }
}

std::string TChartState::Unit() const
{
    // A mean chart takes its unit from the parameter text and a blank chart from the measured
    // text; every other kind is in percent.
    if (Info().kind == kChartMean)
        return SplitNameUnit(Info().parameter).unit;
    if (Info().kind == kChartBlank)
        return SplitNameUnit(Info().measured).unit;
    return "[%]";
}

}
