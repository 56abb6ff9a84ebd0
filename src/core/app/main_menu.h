#pragma once

#include "app/result_buttons.h"

#include <optional>
#include <string>
#include <vector>

namespace zam {

// What a menu item does when clicked.
enum class TMenuHandler {
    Submenu,
    Procedure, // procedure command, code = Tag
    Chart, // chart command, code = Tag
    ChartReport,
    OverviewPage, // the folder's charts and evaluations as a web page
    BaseData,
    ChangeUser,
    Exit,
    Print,
    FormFeed,
    SaveCopy,
    SortDays,
    TotalExport,
    Correction,
    ClosePrePeriod,
    ChoosePeriod,
    CheckLimits,
    IntervalStatistics,
    AuditTrail,
    Sign,
    ExcludeValue,
    IncludeValue,
    Graphic,
    EditGraphic,
    TextOptions,
    GraphicsOptions,
    PrinterSetup,
    TileHorizontal,
    TileVertical,
    Cascade,
    MinimizeAll,
    ArrangeIcons,
    Help,
    ProgramValidation,
};

struct TMenuItem {
    std::string name; // MIKFkt, MVEntw, ...
    std::string caption;
    int tag = 0;
    std::string hint;
    TMenuHandler handler = TMenuHandler::Submenu;
    std::vector<TMenuItem> items;
};

// The whole menu bar, as the main window builds it.
const std::vector<TMenuItem>& MainMenu();
const TMenuItem* FindMenuItem(const std::string& name);
// The first item (depth first) whose tag is the command code; nullptr for none.
const TMenuItem* FindMenuItemByTag(int tag);

// Hint text: before the first "|" the pop-up, after it (or all) the status text.
std::string HintPopup(const std::string& hint);
std::string HintStatus(const std::string& hint);

// The export captions of the export target 0..2: button hint, menu caption.
struct TExportCaptions {
    std::string buttonHint;
    std::string menuCaption;
    std::string menuHint;
};
TExportCaptions ExportCaptions(int target);

// Menu items hidden for a rights level.
bool MenuItemAllowed(const std::string& name, int rights);

// The tool buttons a result asks for, laid out right to left before the
// print button, with the menu items that go with them. Saving stays enabled
// with the graphics window active: it stores the graphic.
struct TToolLayout {
    struct TButton {
        std::string name;
        int x = 0;
        bool enabled = true; // its place is kept while it does not apply
    };
    int panelWidth = 0;
    std::vector<TButton> buttons; // in their order from the left
    std::vector<std::string> menuItems; // enabled menu items
    std::vector<std::string> disabledMenuItems; // items of the buttons that do not apply now
    bool printEnabled = true;
    bool saveEnabled = true;
    bool exportShown = true; // XPGesBtn, else SortDaysBtn
    bool exportEnabled = true;
    std::optional<TCorrection> correction; // with the correction button
};
TToolLayout ShowButtonsLayout(
    const TResultButtons& shown, int currentCode, bool tableActive, int buttonWidth);
// The same with a place kept for each button of `places` (the buttons the
// result offers in either window, ResultButtonPlaces), so that no button
// moves when the window changes: those not in `shown` are disabled.
TToolLayout ShowButtonsLayout(const TResultButtons& places, const TResultButtons& shown, int currentCode,
    bool tableActive, int buttonWidth);

}
