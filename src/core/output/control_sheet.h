#pragma once

#include "output/table_page.h"

namespace zam {

class TIoControlEntry;

// The control sheet of an import/export control dialog as a text page
// headed by the dialog's caption.
TTablePage ControlSheetPage(const TIoControlEntry& entry);
// Prints it at once ("&Drucken"), or appends it to the page copies.
bool PrintControlSheet(const TIoControlEntry& entry, bool toPrinter = true);

}
