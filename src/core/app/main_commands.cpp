/*
 * Turns a clicked menu item, together with a snapshot of the main window's state, into a
 * TMainDecision: an action, a command code where the action needs one, and a message for items
 * with no handling. DecideMenuCommand first refuses all but a few items while the print buffer
 * prints, then switches on the item's handler. Most handlers map straight to one action, while a
 * few check the rights, the open chart or the graphic on display. The helpers share no state, so a
 * decision depends only on the item and the state passed in. Two small predicates sort chart
 * command codes for the caller.
 */
#include "app/main_commands.h"

#include "app/command_code.h"

#include <algorithm>

namespace zam {

namespace {

    using A = TMainAction;

    // Builds a decision with an empty message; the code stays 0 for actions that take no command
    // code.
    TMainDecision Do(TMainAction action, int code = 0) { return { action, code, {} }; }

    // Nothing but the export, re-sorting and interval statistics runs while
    // the print buffer is printed: they do not touch what is printed.
    bool RunsWhilePrinting(const TMenuItem& item)
    {
        // Export and sorting pass by handler, but interval statistics passes by the item name
        // MCHStat rather than by its handler.
        return item.handler == TMenuHandler::TotalExport || item.handler == TMenuHandler::SortDays
            || item.name == "MCHStat";
    }

    TMainDecision Correction(const TMainState& s)
    {
        // Any correction other than a chart one derives its procedure command from the code of the
        // result on display; a result code of 0 or below gives no command.
        if (s.correction != TCorrection::Chart && s.resultCode > 0)
            return Do(A::Procedure, CorrectionCode(s.resultCode));
        // A chart correction keeps the last two digits of the result code on the correction base:
        // result 1810 gives 10 + 2100 = 2110.
        if (s.correction == TCorrection::Chart)
            return Do(A::Chart, s.resultCode % 100 + kCodeCorrectionBase);
        return Do(A::Ignore);
    }

    bool GraphicOnDisplay(const TMainState& s)
    {
        // Both checks are needed, since the graphics window can be active while empty, and can
        // hold a graphic while another child is active.
        return s.active == TActiveChild::Graphics && s.graphicShown;
    }

    // Printing and saving a copy take the graphic on display, else the page.
    TMainDecision GraphicOrPage(const TMainState& s, TMainAction graphic, TMainAction page)
    {
        if (GraphicOnDisplay(s))
            return Do(graphic);
        // With neither a graphic nor a page on display there is nothing to print or save, so the
        // command is dropped.
        return Do(s.pageShown ? page : A::Ignore);
    }

    TMainDecision NotAvailable(const TMenuItem& item)
    {
        std::string caption = item.caption;
        // Removes every '&' accelerator marker so the message shows the caption as the user reads
        // it, e.g. "&Graphik" becomes "Graphik".
        caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
        return { A::NotAvailable, 0, "\"" + caption + "\" ist in dieser Version noch nicht verfügbar." };
    }
}

TMainDecision DecideMenuCommand(const TMenuItem& item, const TMainState& s)
{
    // This check comes before the switch, so even Exit is ignored while the buffer prints.
    if (s.printing && !RunsWhilePrinting(item))
        return Do(A::Ignore);
    switch (item.handler) {
    case TMenuHandler::Exit:
        return Do(A::Close);
    case TMenuHandler::Procedure:
        return Do(A::Procedure, item.tag);
    case TMenuHandler::Chart:
        return Do(A::Chart, item.tag);
    case TMenuHandler::Correction:
        return Correction(s);
    case TMenuHandler::ClosePrePeriod:
        return Do(A::Chart, kCodeClosePrePeriod);
    case TMenuHandler::CheckLimits:
        return Do(A::Chart, kCodeCheckLimits);
    case TMenuHandler::ChoosePeriod:
        return Do(A::Chart, kCodeChooseView);
    case TMenuHandler::IntervalStatistics:
        return Do(s.chartOpen ? A::IntervalStatistics : A::Ignore);
    case TMenuHandler::AuditTrail:
        return Do(A::AuditTrail);
    case TMenuHandler::Sign:
        return Do(A::Sign);
    case TMenuHandler::ExcludeValue:
        // Excluding a value needs an open chart and a rights level of 0 or 1; including one below
        // uses the same rule.
        return Do(s.chartOpen && s.rights <= 1 ? A::ExcludeValue : A::Ignore);
    case TMenuHandler::IncludeValue:
        return Do(s.chartOpen && s.rights <= 1 ? A::IncludeValue : A::Ignore);
    case TMenuHandler::TotalExport:
        return Do(A::TotalExport);
    case TMenuHandler::ChartReport:
        return Do(A::ChartReport);
    case TMenuHandler::OverviewPage:
        return Do(A::OverviewPage);
    case TMenuHandler::ChangeUser:
        return Do(A::ChangeUser);
    case TMenuHandler::Graphic:
        return Do(A::Graphic);
    case TMenuHandler::Print:
        return GraphicOrPage(s, A::PrintGraphic, A::PrintPage);
    case TMenuHandler::SaveCopy:
        return GraphicOrPage(s, A::SaveGraphic, A::SavePage);
    case TMenuHandler::EditGraphic:
        // This refusal beeps instead of being silent, and a minimized graphics window refuses too.
        return Do(GraphicOnDisplay(s) && !s.graphicsMinimized ? A::EditGraphic : A::Beep);
    case TMenuHandler::TextOptions:
        return Do(A::TextOptions);
    case TMenuHandler::GraphicsOptions:
        return Do(A::GraphicsOptions);
    case TMenuHandler::SortDays:
        return Do(A::SortDays);
    case TMenuHandler::FormFeed:
        return Do(A::FormFeed);
    case TMenuHandler::PrinterSetup:
        return Do(A::PrinterSetup);
    case TMenuHandler::BaseData:
        return Do(s.rights == 0 ? A::BaseData : A::Ignore);
    case TMenuHandler::Help:
        // Any other help tag, such as 940 on the info item, opens the about box.
        return Do(item.tag == kHelpContentsTag ? A::HelpContents : A::About);
    case TMenuHandler::ProgramValidation:
        return Do(A::ProgramValidation);
    case TMenuHandler::TileHorizontal:
        return Do(A::TileHorizontal);
    case TMenuHandler::TileVertical:
        return Do(A::TileVertical);
    case TMenuHandler::ArrangeIcons:
        return Do(A::ArrangeIcons);
    case TMenuHandler::Cascade:
        return Do(A::Cascade);
    case TMenuHandler::MinimizeAll:
        return Do(A::MinimizeAll);
    case TMenuHandler::Submenu:
        break;
    }
    // Submenus and separators, which share the Submenu handler, end here with the not-available
    // message.
    return NotAvailable(item);
}

bool IsChartNavigation(int code)
{
    return code == kCodePreviousView || code == kCodeNextView || code == kCodeChooseView;
}

// Only codes of the chart-creation group clear the display when they fail.
bool ChartFailureClearsDisplay(int code) { return CommandGroup(code) == TCommandGroup::ChartCreate; }

}
