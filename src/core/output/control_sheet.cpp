/*
 * Builds a one-title text page from an import/export control entry and hands it to the print
 * manager.
 */
#include "output/control_sheet.h"

#include "app/io_control_form.h"
#include "output/print_manager.h"

namespace zam {

TTablePage ControlSheetPage(const TIoControlEntry& entry)
{
    TTablePage page;
    // The caption is cut to 80 characters and serves as both the head title and the left title.
    std::string caption = std::string(entry.Procedure().caption).substr(0, 80);
    page.head.Kind = 'A';
    page.head.TitleCount = 1;
    page.head.LeftTitle[0] = caption;
    page.leftTitles = { caption };
    page.rightTitles = { "" };
    page.lines = entry.SheetPageLines();
    page.layout = EffectiveLayout(page.head, static_cast<int>(page.lines.size()));
    return page;
}

bool PrintControlSheet(const TIoControlEntry& entry, bool toPrinter)
{
    TPrnManager& manager = PrintManager();
    if (!manager.PrintPage(ControlSheetPage(entry), toPrinter))
        return false;
    // Flushed only when printing at once.
    if (toPrinter)
        manager.FlushIfAny();
    return true;
}

}
