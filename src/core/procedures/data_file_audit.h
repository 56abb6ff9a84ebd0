#pragma once

#include <string>

namespace zam {

// Every save of a data file of a known kind (not its backup) appends to the
// file's audit trail and the journal of its folder.
void InstallDataFileAudit();

// A data file whose saves the trail records: a known kind, not a backup.
bool IsAuditedDataFile(const std::string& fileName);

}
