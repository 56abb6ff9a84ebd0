#pragma once

#include "procedures/procedure_dispatch.h"

#include <vector>

namespace zam {

// The entry dialog of a procedure: the stem of its descriptor, its name in
// the dialog gallery (zam --show-dialog) and the function that runs it.
struct TProcedureDialog {
    const char* stem;
    const char* sampleName;
    TEntryFunction run;
};
const std::vector<TProcedureDialog>& ProcedureDialogs();

// Hands the procedures' entry dialogs to the dispatcher.
void RegisterProcedureDialogs();

}
