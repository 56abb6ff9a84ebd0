/*
 * Prints the control sheet for the import/export control lines of one procedure, or of every
 * procedure when none is named. The base data is loaded once in shared mode. Each chosen
 * procedure's entry is then loaded from it and rendered as a titled block of semicolon-separated
 * lines.
 */
#include "cli/base_data_commands.h"

#include "app/base_data.h"
#include "app/io_control_form.h"
#include "base/section_file.h"
#include "output/control_sheet.h"
#include "output/print_manager.h"
#include "platform/cp1252.h"

#include <ostream>

namespace zam {

int IoControlCommand(TCliContext& c)
{
    if (c.args.size() > 1)
        return Usage(c.err, "io-control erwartet höchstens ein Verfahren.");
    if (!StartHome(c))
        return kExitFileMissing;
    std::vector<int> procedures;
    // With no argument every index of IoForms is taken, in table order.
    if (c.args.empty()) {
        for (int p = 0; p < static_cast<int>(IoForms().size()); ++p)
            procedures.push_back(p);
    } else {
        int p = IoFormIndex(c.args[0]);
        if (p < 0) {
            // An unknown name is answered with the list of valid keys, joined by commas.
            std::string keys;
            for (const TIoForm& f : IoForms())
                keys += (keys.empty() ? "" : ", ") + std::string(f.key);
            return Usage(c.err, "Unbekanntes Verfahren " + c.args[0] + " (" + keys + ").");
        }
        procedures.push_back(p);
    }
    TSectionFile list;
    BaseData().Load(list, kOpenShared);
    for (int p : procedures) {
        TIoControlEntry entry(p);
        entry.Load(list);
        TTablePage page = ControlSheetPage(entry);
        // Each block is introduced by the page's first left title, so concatenated output stays
        // separable per procedure.
        c.out << "=== " << Cp1252ToUtf8(page.leftTitles[0]) << " ===\n";
        for (const std::string& line : PrintManager().CopyLines(page, false, ';'))
            c.out << Cp1252ToUtf8(line) << "\n";
    }
    return kExitOk;
}

}
