#pragma once

#include "base/section_file.h"
#include "charts/chart_file.h"
#include "charts/chart_judgement.h"
#include "charts/chart_model.h"
#include "output/result_tables.h"

#include <span>
#include <string>
#include <vector>

namespace zam {

// The statistics of the period values first..last (running numbers), each
// judged within the whole chart so that runs and limit sets are those of the
// full history.
struct TIntervalResult {
    int first = 0;
    int last = 0;
    int count = 0;
    int decimals = 0; // of the numbers written: the most of the values + 3
    double mean = 0;
    double sd = 0; // divisor count - 1
    std::string minText, maxText;
    int aboveControl = 0; // > KGO
    int aboveWarning = 0; // > WGO, those above KGO included
    int belowWarning = 0; // < WGU, those below KGU included
    int belowControl = 0; // < KGU
    int aks = 0;
};

// valueTexts are the stored value texts of all [DATA] lines.
TIntervalResult ComputeIntervalStatistics(
    std::span<const std::string> valueTexts, const TJudgement& judgement, int first, int last);

// The model of the interval statistics dialog of the current chart.
class TChStatDlg {
public:
    // False after the error box when the chart cannot be read or has fewer
    // than 5 period values.
    bool Open(const std::string& fileName);
    // The same for a chart loaded (and checked) already; a list moved in is not copied.
    bool Open(TSectionFile list, const std::string& fileName);

    std::string Caption() const;
    // The input page: the head lines and one line per period value.
    std::vector<std::string> HeadLines() const;
    std::vector<std::string> ValueLines() const;
    int ValueCount() const { return static_cast<int>(chart_.data.texts.size()); }

    // The button (and a double click) takes a running number as the start,
    // then as the end, in turn.
    void Choose(int runningNumber);
    std::string ChooseCaption() const;
    int Start() const { return start_; }
    int End() const { return end_; }
    std::string StartLine() const;
    std::string EndLine() const;

    // The default of "Letzte n": min(N, the preset for the interval statistics).
    int DefaultLastCount() const;

    // "Intervall auswerten" and "Letzte n Beobachtungen auswerten": the checks
    // with their messages, then the result page in Pages(). False when
    // nothing was evaluated.
    bool EvaluateInterval();
    bool EvaluateLast(int n);
    const TIntervalResult& Result() const { return result_; }
    const TResultPages& Pages() const { return pages_; }
    TResultPages& Pages() { return pages_; }

    // The result page to the printer buffer or the page copy file.
    bool PrintResult();
    bool CopyResult();

private:
    bool Evaluate(int first, int last);
    std::string ValueLine(int i) const;

    // The data lines as stored (value, date and remark of the input page).
    const std::vector<std::string>& DataLines() const;

    TSectionFile list_;
    TChartModel chart_;
    TJudgement judgement_;
    int start_ = 0;
    int end_ = 0;
    bool choosingEnd_ = false;
    TIntervalResult result_;
    TResultPages pages_;
};

// "Weniger als 5 Beobachtungen\r  können nicht ausgewertet werden!"
extern const char* const kTooFewObservations;

}
