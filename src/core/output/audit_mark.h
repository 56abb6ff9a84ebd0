#pragma once

#include "platform/colour.h"

#include <string>

namespace zam {

class TSectionFile;
class TResultPages;

// The colour of the line on the pages of a file changed outside the program.
inline constexpr TColour kAlertRed = 0x0000D0;

// Checks the file's trail (chain, content, the journal of its folder); when
// it finds anything, every page says so in a red notice line "Datei außerhalb
// von ZAM verändert / Audit-Trail unterbrochen bei Eintrag k" and the
// journal records the opening. The pages of an intact file stay as they are.
void MarkAuditFindings(TResultPages& pages, const TSectionFile& list, const std::string& fileName);

}
