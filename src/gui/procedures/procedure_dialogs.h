#pragma once

namespace zam {

// Hands the procedures' entry dialogs to the dispatcher, one line each.
void RegisterProcedureDialogs();

}
