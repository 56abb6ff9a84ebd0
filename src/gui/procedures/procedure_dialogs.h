#pragma once

#include "procedures/procedure_dispatch.h"

#include <span>
#include <string>

namespace zam {

// The entry dialog of a procedure: the stem of its descriptor, its name in
// the dialog gallery (zam --show-dialog) and the function that runs it
// ((in/out file name, empty for a new file) -> saved). Each procedure's
// dialog file defines its kStemDialog; the table follows from the list of
// procedures of the build.
struct TProcedureDialog {
    const char* stem;
    const char* sampleName;
    bool (*run)(std::string& fileName);
};
std::span<const TProcedureDialog* const> ProcedureDialogs();

// Hands the procedures' entry dialogs to the dispatcher.
void RegisterProcedureDialogs();

}
