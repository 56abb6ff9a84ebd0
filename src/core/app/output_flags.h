#pragma once

#include <string>

namespace zam {

// The tool-button flags of the graphics window for a result: "111", without
// the graph button when the result says so (position 11), the period
// buttons instead of the switch when positions 8 to 10 ask for them.
std::string GraphicsFlags(const std::string& resultFlags);

// The flags shown when the table window is activated: with a graphic on
// display the graph and switch buttons follow the graphics flags, without
// one there is nothing to switch to.
std::string TableActivationFlags(
    std::string resultFlags, const std::string& graphicsFlags, bool graphicShown);

// The help context of the graphics window.
inline int GraphicsHelpContext(bool graphicShown) { return graphicShown ? 200000 : 5; }

}
