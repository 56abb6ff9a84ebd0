/*
 * Builds the table of procedure commands once from the procedure descriptors and finds commands in
 * it by code. Each descriptor with a nonzero newCode adds three entry commands and one selection
 * command for its evaluateCode. It adds a select-then-entry command only when it also has a
 * continueCode. Every command carries the caption of the menu item whose tag is the command's
 * code; when no item has that tag, the caption is empty.
 */
#include "procedures/command_codes.h"

#include "app/main_menu.h"
#include "procedures/procedure_registry.h"

#include <vector>

namespace zam {

namespace {
    std::string CaptionOfTag(int tag)
    {
        const TMenuItem* item = FindMenuItemByTag(tag);
        return item != nullptr ? item->caption : std::string();
    }

    std::vector<TProcedureCommand> BuildCommands()
    {
        std::vector<TProcedureCommand> commands;
        for (const auto& d : ProcedureDescriptors()) {
            if (d.newCode == 0)
                continue;
            std::string entryCaption = CaptionOfTag(d.newCode);
            std::string filter = std::string("*") + d.extension;
            // All three codes open the entry dialog under the caption of newCode. For example,
            // newCode 100 and evaluateCode 110 give entry commands 100, 101 and 111.
            for (int code : { d.newCode, d.newCode + 1, d.evaluateCode + 1 })
                commands.push_back({ code, entryCaption, TWorkflow::Entry, d.kind, "", "", d.stem });
            commands.push_back({ d.evaluateCode, CaptionOfTag(d.evaluateCode), TWorkflow::Select, d.kind,
                filter, d.selectCaption, "" });
            if (d.continueCode != 0)
                commands.push_back({ d.continueCode, CaptionOfTag(d.continueCode), TWorkflow::SelectThenEntry,
                    d.kind, filter, d.selectCaption, d.stem });
        }
        return commands;
    }
}

std::span<const TProcedureCommand> ProcedureCommands()
{
    // The table is built on the first call and kept for the rest of the run, so the returned span
    // stays valid.
    static const std::vector<TProcedureCommand> commands = BuildCommands();
    return commands;
}

const TProcedureCommand* FindProcedureCommand(int code)
{
    // The search is linear; if two commands share a code, the one built first is returned.
    for (const auto& c : ProcedureCommands()) {
        if (c.code == code)
            return &c;
    }
    return nullptr;
}

}
