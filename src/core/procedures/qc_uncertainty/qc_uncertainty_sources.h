#pragma once

#include "procedures/qc_uncertainty/qc_uncertainty_compute.h"

#include <optional>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// The windows over the [DATA] values of a chart: the five that the value
// taking from a mean chart offers (the same bounds and texts), and running
// numbers chosen by the user. Mean, range and recovery rate charts offer the
// same windows.
enum class TQmuWindowKind { All, LastPeriods, Last60, LastPeriod, LastLength, Fixed };

struct TQmuWindowRef {
    TQmuWindowKind kind = TQmuWindowKind::All;
    int first = 0, last = 0; // Fixed: running numbers
    // The values of the window that the chart judges out of control are left out.
    bool excludeOutOfControl = false;
};

// The window codes of the file (qmu::window).
char WindowCode(TQmuWindowKind kind);
std::optional<TQmuWindowKind> WindowKindOfCode(char code);

// A window as read from its chart: what the computation takes and what the
// protocol page names.
struct TQmuWindow {
    TQmuWindowRef ref;
    std::string path; // the chart file as loaded
    std::string title; // the chart's title
    int first = 0, last = 0; // running numbers of its values; none when last < first
    std::string firstDate, lastDate; // date and time of the first and the last value
    TQmuChartData data; // chart kind, file name, window text, values, n
    TQmuWindowFigures figures;
    // The running numbers of the window's values that are out of control
    // (judged over the whole chart); left out of data when the ref says so.
    std::vector<int> outOfControl;

    int Count() const { return static_cast<int>(data.values.size()); }
};

// The windows with values, in the order of the value taking.
std::vector<TQmuWindow> OfferedWindows(const TSectionFile& chart, const std::string& fileName);

// The window a source names; without values when the chart has no such
// window (any more). Its out-of-control values are found by the chart's
// judgement and left out when the ref asks for it.
TQmuWindow ReadWindow(const TSectionFile& chart, const std::string& fileName, const TQmuWindowRef& ref);

// Loads the chart and reads the window. A file that is not there or no
// chart file gives a window without values (kind 0), which the computation
// refuses with its message; false, with the message of the file layer, when
// the chart cannot be loaded.
bool LoadWindow(const std::string& fileName, const TQmuWindowRef& ref, TQmuWindow& window);

// Loads the window of the chart that `ownFile` names (where the name points:
// ResolveFileReference); false, with the message naming it, when the name
// leads outside the data folder, and as LoadWindow otherwise.
bool LoadNamedWindow(
    const std::string& stored, const std::string& ownFile, const TQmuWindowRef& ref, TQmuWindow& window);

}
