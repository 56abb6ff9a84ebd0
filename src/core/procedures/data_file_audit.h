#pragma once

#include <string>

namespace zam {

// Every save of a data file of a known kind (not its backup) appends to the
// file's audit trail and the journal of its folder.
void InstallDataFileAudit();

// The recorder installed for one run of zam-cli, none again after it.
class TDataFileAudit {
public:
    TDataFileAudit() { InstallDataFileAudit(); }
    ~TDataFileAudit();
    TDataFileAudit(const TDataFileAudit&) = delete;
    TDataFileAudit& operator=(const TDataFileAudit&) = delete;
};

// A data file whose saves the trail records: a known kind, not a backup.
bool IsAuditedDataFile(const std::string& fileName);

}
