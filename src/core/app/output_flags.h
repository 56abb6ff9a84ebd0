#pragma once

#include "app/result_buttons.h"

namespace zam {

// The buttons of a graphic's own window.
inline constexpr TResultButtons kGraphicButtons { TResultButton::Graph, TResultButton::EditGraphic,
    TResultButton::Switch };

// The buttons of the graphics window for a result: graph, edit and switch,
// without the graph button when the result says so, the period buttons
// instead of the graph button when the result has all three of them.
TResultButtons GraphicsButtons(const TResultButtons& result);

// The buttons shown when the table window is activated: with a graphic on
// display the graph and switch buttons follow the graphics buttons, without
// one there is nothing to switch to.
TResultButtons TableActivationButtons(
    TResultButtons result, const TResultButtons& graphics, bool graphicShown);

// The places on the tool panel of a result: every button it offers in the
// table or the graphics window (with the switch between them), and for a
// chart every button of the chart views, so that no button moves when the
// window or the view changes (those that do not apply are disabled).
TResultButtons ResultButtonPlaces(const TResultButtons& result, const TResultButtons& graphics);

// The help context of the graphics window.
inline int GraphicsHelpContext(bool graphicShown) { return graphicShown ? 200000 : 5; }

}
