#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zam {

// Plugs the chart dialogs into the chart workflow dispatcher.
void RegisterChartDialogs();

// The chart dialogs of the gallery, one line a dialog: name and how to show
// it with sample content.
const std::vector<std::pair<const char*, std::function<void()>>>& ChartDialogSamples();

}
