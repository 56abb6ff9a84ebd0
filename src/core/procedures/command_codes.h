#pragma once

#include "app/command_code.h"

#include <span>
#include <string>

namespace zam {

enum class TWorkflow {
    Entry, // enter or correct data, then compute
    Select, // choose a stored file, show its results
    SelectThenEntry, // choose a stored file, enter further data, compute
};

// One procedure command as the dispatcher runs it; made from the procedure
// descriptors, with the caption of its menu item.
struct TProcedureCommand {
    int code = 0;
    std::string menuCaption;
    TWorkflow workflow = TWorkflow::Entry;
    int kind = 0;
    std::string filter; // file pattern of the selection, "" for entry
    std::string selectCaption;
    std::string entryPart; // which entry dialog, "" for none
};

std::span<const TProcedureCommand> ProcedureCommands();
// nullptr for a code the dispatcher does not know.
const TProcedureCommand* FindProcedureCommand(int code);

}
