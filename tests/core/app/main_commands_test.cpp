/*
 * Checks how DecideMenuCommand turns a menu item and a snapshot of the main window into an action
 * and, where one applies, a result code. It also checks how two predicates sort chart codes. The
 * helpers build TMainState values from a calibration shown in the table window, then vary it by
 * printing, user rights, a chart in the graphics window, a minimised or empty graphics window, or
 * no result at all. The table test looks each item up by name through FindMenuItem, so every name
 * a case uses must exist in the menu.
 */
#include "app/main_commands.h"

#include <gtest/gtest.h>

#include <string>

namespace zam {

namespace {
    // On a missing name it records a failure and returns a default item, so the loop goes on with
    // the remaining cases instead of dereferencing null. The static keeps the returned reference
    // valid after the call.
    const TMenuItem& Item(const std::string& name)
    {
        const TMenuItem* item = FindMenuItem(name);
        EXPECT_NE(item, nullptr) << name;
        static const TMenuItem none;
        return item != nullptr ? *item : none;
    }

    // A user with all rights looking at the table window of a calibration
    // result (command 120) while nothing is printed.
    TMainState Calibration()
    {
        TMainState s;
        s.resultCode = 120;
        s.correction = TCorrection::Procedure;
        s.active = TActiveChild::Table;
        s.pageShown = true;
        return s;
    }

    // Same display as Calibration with the printing flag set: the busy state of the rows marked
    // busy below.
    TMainState Printing()
    {
        TMainState s = Calibration();
        s.printing = true;
        return s;
    }

    // The rows below use these levels: 0 may edit the base data, 1 and 2 are refused.
    TMainState Rights(int rights)
    {
        TMainState s = Calibration();
        s.rights = rights;
        return s;
    }

    // A mean chart (result code 1760 of group 17) in the graphics window.
    TMainState ChartGraphic()
    {
        TMainState s;
        s.resultCode = 1760;
        s.correction = TCorrection::Chart;
        s.chartOpen = true;
        s.active = TActiveChild::Graphics;
        s.graphicShown = true;
        s.pageShown = true;
        return s;
    }

    // The chart stays on display but minimised, which the rows expect to make editing the graphic
    // beep.
    TMainState MinimizedGraphic()
    {
        TMainState s = ChartGraphic();
        s.graphicsMinimized = true;
        return s;
    }

    // The graphics window is active but shows neither a graphic nor a page, so printing and saving
    // have nothing to act on and are ignored.
    TMainState EmptyGraphicsWindow()
    {
        TMainState s = ChartGraphic();
        s.graphicShown = false;
        s.pageShown = false;
        return s;
    }

    // With no result code, the correction is ignored, while the overview page still runs.
    TMainState Nothing()
    {
        TMainState s;
        s.resultCode = 0;
        return s;
    }

    // One expectation per row. The code defaults to 0, so a row that omits it also checks that the
    // decision carries no code.
    struct TCase {
        const char* what;
        const char* item;
        TMainState state;
        TMainAction action;
        int code = 0;
    };
}

TEST(MainCommands, EachMenuItemDecidesByRightsBusyStateAndWhatIsOnDisplay)
{
    using A = TMainAction;
    // The expected codes follow the rules in the row comments. The calibration result 120 corrects
    // to 121, and the chart result 1760 corrects to 2100 + 60 = 2160.
    const TCase cases[] = {
        { "a procedure runs its tag", "MIKFkt", Calibration(), A::Procedure, 110 },
        { "a chart command runs its tag", "MIMWK", Calibration(), A::Chart, 1910 },
        { "the end closes the window", "MExit", Calibration(), A::Close },
        // the correction of a procedure result is its group's code ending in 1
        { "correction of a calibration", "MACorr", Calibration(), A::Procedure, 121 },
        // a chart's correction is 2100 plus the last two digits of the result code
        { "correction of a chart", "MACorr", ChartGraphic(), A::Chart, 2160 },
        { "no correction without a result", "MACorr", Nothing(), A::Ignore },
        { "close the pre-period", "MAVlE", ChartGraphic(), A::Chart, 1600 },
        { "check the limits", "MACHL", ChartGraphic(), A::Chart, 1400 },
        { "choose a period", "MACHP", ChartGraphic(), A::Chart, 1500 },
        { "interval statistics of the chart", "MCHStat", ChartGraphic(), A::IntervalStatistics },
        { "no interval statistics without a chart", "MCHStat", Calibration(), A::Ignore },
        // refused for the rights: only level 0 edits the base data
        { "base data with all rights", "MMngBasData", Rights(0), A::BaseData },
        { "base data refused at level 1", "MMngBasData", Rights(1), A::Ignore },
        { "base data refused at level 2", "MMngBasData", Rights(2), A::Ignore },
        // while printing only export, re-sorting and interval statistics run
        { "busy: a procedure waits", "MIKFkt", Printing(), A::Ignore },
        { "busy: the end waits", "MExit", Printing(), A::Ignore },
        { "busy: printing waits", "MPrint", Printing(), A::Ignore },
        { "busy: the total export runs", "MXPGes", Printing(), A::TotalExport },
        { "busy: re-sorting runs", "MSortDays", Printing(), A::SortDays },
        { "the overview as a web page", "MOvHtml", Nothing(), A::OverviewPage },
        { "busy: the web page waits", "MOvHtml", Printing(), A::Ignore },
        { "busy: interval statistics run", "MCHStat",
            [] {
                // The chart state with printing set, built inline because no helper combines the
                // two; interval statistics still run here.
                TMainState s = ChartGraphic();
                s.printing = true;
                return s;
            }(),
            A::IntervalStatistics },
        { "print the page", "MPrint", Calibration(), A::PrintPage },
        { "print the graphic", "MPrint", ChartGraphic(), A::PrintGraphic },
        { "nothing to print", "MPrint", EmptyGraphicsWindow(), A::Ignore },
        { "save the page", "MDC", Calibration(), A::SavePage },
        { "save the graphic", "MDC", ChartGraphic(), A::SaveGraphic },
        { "nothing to save", "MDC", EmptyGraphicsWindow(), A::Ignore },
        { "edit the graphic", "MEdGrf", ChartGraphic(), A::EditGraphic },
        { "edit from the table window beeps", "MEdGrf", Calibration(), A::Beep },
        { "edit a minimised graphic beeps", "MEdGrf", MinimizedGraphic(), A::Beep },
        { "edit an empty graphics window beeps", "MEdGrf", EmptyGraphicsWindow(), A::Beep },
        { "the graphic", "MGraf", Calibration(), A::Graphic },
        { "the overview report", "MRkRep", Calibration(), A::ChartReport },
        { "change the user", "MPW", Calibration(), A::ChangeUser },
        { "help contents", "MHInhalt", Calibration(), A::HelpContents },
        { "the about box", "MHInfo", Calibration(), A::About },
        { "program validation", "MHPruef", Calibration(), A::ProgramValidation },
        { "form feed", "MFF", Calibration(), A::FormFeed },
        { "tile stacked", "FUnter", Calibration(), A::TileHorizontal },
        { "cascade", "MFCascade", Calibration(), A::Cascade },
    };
    // Every decision in the table is expected to carry no message; the message case is checked
    // separately below.
    for (const TCase& c : cases) {
        TMainDecision d = DecideMenuCommand(Item(c.item), c.state);
        EXPECT_EQ(d.action, c.action) << c.what;
        EXPECT_EQ(d.code, c.code) << c.what;
        EXPECT_EQ(d.message, "") << c.what;
    }
}

TEST(MainCommands, AnItemWithoutAHandlerSaysItIsNotAvailableYetWithoutItsAccelerator)
{
    // The handler is Submenu; the expected message drops the '&' that marks the accelerator in
    // "&Neue Sache".
    TMenuItem item { "MNew", "&Neue Sache", 0, "", TMenuHandler::Submenu, {} };
    TMainDecision d = DecideMenuCommand(item, TMainState {});
    EXPECT_EQ(d.action, TMainAction::NotAvailable);
    EXPECT_EQ(d.message, "\"Neue Sache\" ist in dieser Version noch nicht verfügbar.");
}

TEST(MainCommands, ChartNavigationKeepsTheDisplayAndAFailedCreationClearsIt)
{
    // Choosing a period (1500) and the codes 2500 and 2600 count as navigation. Checking limits
    // (1400), closing the pre-period (1600) and the chart commands 1910 and 2160 do not.
    for (int code : { 1500, 2500, 2600 })
        EXPECT_TRUE(IsChartNavigation(code)) << code;
    for (int code : { 1400, 1600, 1910, 2160 })
        EXPECT_FALSE(IsChartNavigation(code)) << code;
    // The sampled codes from 1900 to 1999 clear the display when creation fails; 1400, the result
    // 1760, 2000 and 2500 do not.
    for (int code : { 1900, 1910, 1999 })
        EXPECT_TRUE(ChartFailureClearsDisplay(code)) << code;
    for (int code : { 1400, 1760, 2000, 2500 })
        EXPECT_FALSE(ChartFailureClearsDisplay(code)) << code;
}

}
