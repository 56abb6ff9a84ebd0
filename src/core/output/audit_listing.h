#pragma once

#include "app/audit_chain.h"

#include "output/result_page.h"

#include <string>
#include <vector>

namespace zam {

// The recorded UTC time in the local time of this computer
// ("14.12.2026 06:30:00"); the stored text when it is none.
std::string AuditLocalTime(const std::string& utc);

// Which entries a listing shows: from and to as "JJJJ-MM-TT" (UTC date of
// the entry, empty: open), a user by id or name (empty: all).
struct TAuditFilter {
    std::string from;
    std::string to;
    std::string user;
};
bool AuditEntryShown(const TAuditEntry& entry, const TAuditFilter& filter);

// The column heads and one entry's cells, as the page, the CSV and zam-cli
// show them.
std::vector<std::string> AuditColumnHeads();
std::vector<std::string> AuditCells(const TAuditEntry& entry);

// The entries as CSV (Windows-1252, the separator of the base data), with
// the heads in the first line.
std::string AuditCsv(const std::vector<TAuditEntry>& entries, char separator);
// The entries the filter shows, as a printable page (plain text, one
// line an entry), the red line of the findings as its notice.
TSTab AuditPage(const std::string& fileName, const TAuditTrail& trail, const TAuditFilter& filter);

// The persons that made the entries (ids and names), each once, in order.
std::vector<std::string> AuditUsers(const std::vector<TAuditEntry>& entries);

// The trail with its findings as a JSON document (UTF-8).
std::string AuditJson(const std::string& fileName, const TAuditTrail& trail);

}
