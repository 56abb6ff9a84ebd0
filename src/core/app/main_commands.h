#pragma once

#include "app/main_menu.h"
#include "app/result_buttons.h"

#include <string>

namespace zam {

// The fixed chart command codes of the tool buttons and the result menu.
inline constexpr int kCodeCheckLimits = 1400;
inline constexpr int kCodeChooseView = 1500;
inline constexpr int kCodeClosePrePeriod = 1600;
inline constexpr int kCodeCorrectionBase = 2100;
inline constexpr int kCodePreviousView = 2500;
inline constexpr int kCodeNextView = 2600;
// The help item that opens the contents; every other help item is the about box.
inline constexpr int kHelpContentsTag = 910;

// The child window of the main window that is active.
enum class TActiveChild { None, Table, Graphics };

// What the main window shows and who works with it, as far as a menu
// command depends on it.
struct TMainState {
    int rights = 0; // of the logged-in user
    bool printing = false; // the print buffer is being printed
    int resultCode = 0; // the command code of the result on display
    TCorrection correction = TCorrection::Procedure; // what the correction button corrects
    bool chartOpen = false; // a chart is the current one
    TActiveChild active = TActiveChild::None;
    bool graphicsMinimized = false;
    bool graphicShown = false; // the graphics window holds a graphic
    bool pageShown = false; // the table window holds the page it shows
};

// What the main window does for a menu command.
enum class TMainAction {
    Ignore,
    Close,
    Procedure, // run the procedure command `code`
    Chart, // run the chart command `code`
    ChartReport,
    OverviewPage,
    IntervalStatistics,
    AuditTrail,
    Sign,
    ExcludeValue,
    IncludeValue,
    TotalExport,
    ChangeUser,
    Graphic,
    PrintGraphic,
    PrintPage,
    SaveGraphic,
    SavePage,
    EditGraphic,
    Beep,
    TextOptions,
    GraphicsOptions,
    SortDays,
    FormFeed,
    PrinterSetup,
    BaseData,
    HelpContents,
    About,
    ProgramValidation,
    TileHorizontal,
    TileVertical,
    Cascade,
    MinimizeAll,
    ArrangeIcons,
    NotAvailable, // show `message`
};

struct TMainDecision {
    TMainAction action = TMainAction::Ignore;
    int code = 0;
    std::string message;
};

// The decision on a menu item (or the tool button routed to it) in a state:
// the rights and the busy print buffer refuse, the correction finds its
// command from the result on display, printing and saving take the graphic
// when the graphics window shows one.
TMainDecision DecideMenuCommand(const TMenuItem& item, const TMainState& state);

// Chart commands that move through the views: the page and the graphic the
// user was looking at stay on display.
bool IsChartNavigation(int code);

// A chart command that failed clears the display (a chart that was not
// created leaves nothing to show) rather than keeping the last result.
bool ChartFailureClearsDisplay(int code);

}
