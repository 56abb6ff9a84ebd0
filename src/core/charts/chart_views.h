#pragma once

#include "app/command_code.h"
#include "app/result_buttons.h"

#include <optional>
#include <string>
#include <vector>

namespace zam {

// Views of a chart: 0 the pre-period, 1..P a period, and the last values.
inline constexpr int kViewLastPeriod = 10000; // the last L values
inline constexpr int kViewLast60 = 10001; // the last 60 values (only when L < 60)

// A chart command code: its group, the kind digit clamped to 1..5, variant.
struct TChartCommand {
    TCommandGroup group = TCommandGroup::None;
    int kind = 1;
    int variant = 0;
};
TChartCommand DecodeChartCommand(int code);

// What a chart looks like to the view logic.
struct TViewFrame {
    int limitState = 0;
    int periods = 0; // P
    int periodLength = 1; // L
    int dataCount = 0; // N_data
};

// Limit state "0" always gives 0; a negative request P; below 10000 min(request, P).
int EffectiveView(int requested, const TViewFrame& f);

// Running numbers first..last of a view (1..N_pre for the pre-period is the caller's).
struct TViewRange {
    int first = 1;
    int last = 0;
};
TViewRange ViewRange(int view, const TViewFrame& f);
// "Vorperiode", "Periode Nr. k", "Letzte L Werte", "Letzte 60 Werte".
std::string ViewCaption(int view, const TViewFrame& f);

// Previous and next view; nothing where navigation stops.
std::optional<int> PreviousView(int view, const TViewFrame& f);
std::optional<int> NextView(int view, const TViewFrame& f);

// The view list for the choice dialog, the entry of a view in it (0-based),
// and the view of an entry.
std::vector<std::string> ViewList(const TViewFrame& f);
int ViewListEntry(int view, const TViewFrame& f);
int ViewOfListEntry(int entry, const TViewFrame& f);

// The buttons of a view's result: the pre-period, a period.
TResultButtons PrePeriodButtons(int preCount, int limitState, int periods, int rights);
TResultButtons PeriodButtons(int view, int periods, int limitState, bool autoRecalc, int rights);

}
