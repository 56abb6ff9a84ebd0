#pragma once

#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// What a value-taking dialog hands back: nothing, the value, or the value
// and the proposed component text.
enum class TTakeChoice { Cancel, Value, ValueAndText };

// Taking the relative method standard deviation of an evaluated calibration
// (the model of TWExKalDlg).
class TWExKalModel {
public:
    // False, with the message, when the file holds no calibration results.
    bool Load(const TSectionFile& list, const std::string& fileName);
    std::string Caption() const;
    int HelpContext() const { return 356; }

    std::string title, method, parameter, measured;
    std::string linearText, quadraticText; // [RESULTS] lines as stored
    // Both functions are offered after a second-degree decision unless only
    // linear functions are to be used.
    bool offersBoth = false;
    int chosen = 0; // 0 linear, 1 second degree

    std::vector<std::string> ItemTexts() const;
    std::string ProposedText() const;
    // The chosen value without "%", trimmed.
    std::string Value() const;

    std::string name; // the source's file name without folder
};

// One window of chart values offered by TWExMwKDlg.
struct TChartWindow {
    std::string label; // "letzte 60 Werte"
    int first = 0, last = 0; // 1-based, inclusive
    double value = 0; // relative standard deviation in %
};

// The relative standard deviation of the values in percent: 0 with fewer
// than two values or a mean that is zero for the values' own unit.
double RelativeStdDev(const std::vector<double>& values, int first, int last);
// The five windows over N values of periods of length L, those with values.
std::vector<TChartWindow> ChartWindows(const std::vector<double>& values, int periodLength);

// Taking the relative standard deviation over a window of a mean control
// chart (the model of TWExMwKDlg), from the values the chart core reads.
class TWExMwKModel {
public:
    // False, with the message, for another chart kind, an open pre-period or
    // fewer than ten values.
    bool Load(const TSectionFile& list, const std::string& fileName);
    std::string Caption() const;
    int HelpContext() const { return 355; }

    std::string title, method, parameter, measured;
    std::vector<TChartWindow> windows;
    int chosen = 0;

    // "letzte 60 Werte :  1.23 %"
    std::string ItemText(int i) const;
    std::string ProposedText() const;
    std::string Value() const;

    std::string name; // the source's file name without folder
};

}
