#include "app/output_flags.h"

namespace zam {

TResultButtons GraphicsButtons(const TResultButtons& result)
{
    using enum TResultButton;
    if (result.Has(ChoosePeriod) && result.Has(PreviousPeriod) && result.Has(NextPeriod))
        return { EditGraphic, Switch, ChoosePeriod, PreviousPeriod, NextPeriod };
    return kGraphicButtons.With(Graph, result.graphOnGraphic);
}

TResultButtons TableActivationButtons(
    TResultButtons result, const TResultButtons& graphics, bool graphicShown)
{
    using enum TResultButton;
    if (graphicShown)
        result.Set(Graph, graphics.Has(Graph));
    result.Set(Switch, graphicShown && graphics.Has(Switch));
    return result;
}

}
