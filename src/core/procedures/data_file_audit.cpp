/*
 * Sets which files the audit trail records, a known data kind whose extension does not begin with
 * "._", and installs that test; the destructor removes it again.
 */
#include "procedures/data_file_audit.h"

#include "app/audit_trail.h"
#include "base/path_names.h"
#include "procedures/procedure_kind.h"

namespace zam {

bool IsAuditedDataFile(const std::string& fileName)
{
    return ProcedureKindOfFile(fileName) > 0 && ExtensionOf(fileName).rfind("._", 0) != 0;
}

void InstallDataFileAudit() { InstallAuditTrail(IsAuditedDataFile); }

TDataFileAudit::~TDataFileAudit() { InstallAuditTrail(nullptr); }

}
