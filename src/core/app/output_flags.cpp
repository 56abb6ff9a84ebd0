/*
 * Derives button sets from a result's own buttons: those of its graphics window, the places kept
 * on its tool panel, and those shown when the table window is activated.
 */
#include "app/output_flags.h"

namespace zam {

TResultButtons GraphicsButtons(const TResultButtons& result)
{
    using enum TResultButton;
    // A result with all three period buttons gets edit, switch and period buttons in the graphics
    // window, with no graph button.
    if (result.Has(ChoosePeriod) && result.Has(PreviousPeriod) && result.Has(NextPeriod))
        return { EditGraphic, Switch, ChoosePeriod, PreviousPeriod, NextPeriod };
    return kGraphicButtons.With(Graph, result.graphOnGraphic);
}

TResultButtons ResultButtonPlaces(const TResultButtons& result, const TResultButtons& graphics)
{
    using enum TResultButton;
    TResultButtons places = result;
    // a result without a graphic has no graphics window to switch to
    bool graphic = result.Has(Graph);
    // Any one of these buttons marks a chart, which reserves a place for every chart button.
    bool chart = result.Has(ChoosePeriod) || result.Has(ChartStatus) || result.Has(ClosePrePeriod);
    for (int k = 0; k < kResultButtonCount; ++k) {
        auto b = static_cast<TResultButton>(k);
        bool chartButton = b == ChartStatus || b == ClosePrePeriod || b == CheckLimits || b == ChoosePeriod
            || b == PreviousPeriod || b == NextPeriod;
        if ((graphic && graphics.Has(b)) || (chart && chartButton))
            places.Set(b);
    }
    return places;
}

TResultButtons TableActivationButtons(
    TResultButtons result, const TResultButtons& graphics, bool graphicShown)
{
    using enum TResultButton;
    // Without a graphic on display the graph button keeps the result's own setting.
    if (graphicShown)
        result.Set(Graph, graphics.Has(Graph));
    result.Set(Switch, graphicShown && graphics.Has(Switch));
    return result;
}

}
