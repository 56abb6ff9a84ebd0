#pragma once

#include "app/audit_chain.h"

#include <optional>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// What the saves within a scope do. The innermost scope names the action
// and object; a reason given at any level counts (zam-cli --reason for a
// whole run, the dialog's reason for one change).
struct TAuditIntent {
    std::optional<TAuditAction> action;
    std::string object;
    std::string oldValue;
    std::string newValue;
    std::string reason;
};

// The reason the scopes around give (empty: none).
std::string PendingAuditReason();

class TAuditScope {
public:
    explicit TAuditScope(TAuditIntent intent);
    ~TAuditScope();
    TAuditScope(const TAuditScope&) = delete;
    TAuditScope& operator=(const TAuditScope&) = delete;
};

// Saves within it write the list as it is, without a trail entry and
// without the journal (zam-cli pack: the text as given; a file changed
// that way shows as changed outside the program).
class TAuditBypass {
public:
    TAuditBypass();
    ~TAuditBypass();
    TAuditBypass(const TAuditBypass&) = delete;
    TAuditBypass& operator=(const TAuditBypass&) = delete;
};

// Who saves, where and with what: the entries' recorded identity.
struct TAuditIdentity {
    std::string utc;
    std::string userId;
    std::string userName;
    std::string host;
    std::string version;
};
// Now, the system account, the person logged in, this computer, the
// program version.
TAuditIdentity CurrentAuditIdentity();

// The entries that a save appends to the trail it continues: "Audit-Trail
// begonnen" for a file that had none, a break entry when the checked trail
// has findings not yet recorded, then the change; nothing when the save
// changes nothing. The trail's findings include the
// journal's.
std::vector<TAuditEntry> AuditEntriesOfSave(const TSectionFile* before, const TSectionFile& after,
    const TAuditTrail& trail, const TAuditIntent& intent, const TAuditIdentity& who);

// Installs the recorder of every save of a data file (isDataFile decides by
// the name; nullptr uninstalls).
void InstallAuditTrail(bool (*isDataFile)(const std::string& fileName));

// The lines of a list's trail section (none without one).
const std::vector<std::string>& AuditLines(const TSectionFile& list);

// A file's trail as the program checks it on opening: chain, content and
// the journal beside the file.
TAuditTrail CheckAuditTrailOfFile(const TSectionFile& list, const std::string& fileName);

}
