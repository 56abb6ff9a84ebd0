#pragma once

namespace zam {

// For timing the start: with ZAM_FIRST_WINDOW_PROBE set in the environment,
// the program ends (exit code 0, nothing saved) the moment its first window
// is on screen, so a whole-process timer measures start to first window.
void InstallFirstWindowProbe();

}
