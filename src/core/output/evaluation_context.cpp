/*
 * Gathers the run-wide settings an evaluation reads into one TEvaluationContext, from the login,
 * the base data presets and the graphic settings.
 */
#include "output/evaluation_context.h"

#include "app/quantile_setting.h"
#include "base/bounds.h"
#include "base/number_text.h"

namespace zam {

namespace {
    // A probability preset in percent, clamped to 90..99.9 (unparsable gives 90).
    double LevelPreset(const TBaseData& base, int preset)
    {
        TParsedNumber p = ParseNumber(base.Presets[static_cast<std::size_t>(preset)]);
        // A value that is not a number counts as 0 and so becomes 90; 99.95 becomes 99.9.
        return ClampReal(99.9, 90, p.Valid() ? p.value : 0);
    }
}

TEvaluationContext ProgramEvaluationContext()
{
    const TBaseData& base = BaseData();
    // focusTest is left blank: no test is in focus.
    return { .rights = CurrentUser().rights,
        .sign = base.signRecord,
        .focusTest = ' ',
        .linearOnly = base.PresetOption(kPresetLinearOnly),
        .chartRunningNumber = base.PresetOption(kPresetChartRunningNumber),
        .chartMeansLevel = LevelPreset(base, kPresetChartMeansP),
        .chartVariancesLevel = LevelPreset(base, kPresetChartVariancesP),
        .quantiles = LaboratoryQuantileMode(),
        .style = Settings().GetGraphicsBlock() };
}

}
