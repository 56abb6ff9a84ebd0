#pragma once

#include "base/section_file.h"
#include "charts/chart_file.h"
#include "charts/locked_chart.h"

#include <optional>
#include <string>
#include <vector>

namespace zam {

// The individual limit check of a chart: the candidates of the last limit
// set with their warning-limit marks, excluded by the user one by one; the
// new set with its comparison; on "&Ja" the set is appended from N + 1.
class TLimitCheckModel : public TLockedChart {
public:
    // Locks the chart; false (after "Weniger als 10 neue Werte!" or the file
    // message) when the check cannot open.
    bool Open(const std::string& file);

    struct TCandidate {
        int number = 0;
        std::string value, date, remark;
        bool outside = false; // outside the warning limits of the last set
        bool excluded = false;
    };
    std::vector<TCandidate> rows;
    std::string title, method, parameter, measured;

    std::string Caption() const;
    std::vector<std::string> Captions() const;
    // " X" for an excluded row, the mark "    !" for one outside the warning limits.
    static std::string ExcludeMark(const TCandidate& c) { return c.excluded ? " X" : ""; }
    static std::string WarningMark(const TCandidate& c) { return c.outside ? "    !" : ""; }
    void Toggle(int row);

    // OK of the grid: the new set from the rows not excluded; false after
    // "Weniger als 7 Werte zur Kontrollgrenzen-Berechnung!".
    bool Compute();
    const std::optional<TLimitSet>& NewSet() const { return newSet_; }
    // The second page: the new limits and the comparison with the last set.
    std::vector<std::string> ResultLines() const;
    static const char* Question() { return "Als neue Kontrollgrenzen übernehmen? "; }
    // "&Ja": append the set, back up and save (the lock goes).
    bool Accept();

private:
    std::string markHeader_;
    std::optional<TLimitSet> newSet_;
};

}
