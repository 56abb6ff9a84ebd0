#pragma once

#include "procedures/kind_facts.h"

#include <string>
#include <string_view>

namespace zam {

// The kind of an extension such as ".klb" (case-sensitive); a backup
// extension "._kl" maps to the kind of the file it was made from.
int ProcedureKind(std::string_view extension);
// The kind from the first "." of the file-name part on.
int ProcedureKindOfFile(std::string_view fileName);
std::string KindName(int kind);
std::string KindExtension(int kind);

}
