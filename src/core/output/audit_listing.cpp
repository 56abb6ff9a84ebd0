/*
 * Turns an audit trail into what users read: local times, a date and user filter, table cells,
 * CSV, a printable page and JSON. AuditColumnHeads and AuditCells share one column order, which
 * AuditCsv relies on for its heading line. AuditPage and AuditJson also carry the trail's
 * findings.
 */
#include "output/audit_listing.h"

#include "output/csv_text.h"
#include "platform/cp1252.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace zam {

std::string AuditLocalTime(const std::string& utc)
{
    std::tm tm {};
    // Only the full form with a trailing Z is read; on any mismatch the stored text is returned
    // unchanged.
    if (std::sscanf(utc.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
            &tm.tm_hour, &tm.tm_min, &tm.tm_sec)
        != 6)
        return utc;
    // std::tm counts years from 1900 and months from 0, and timegm reads the fields as UTC.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    std::time_t t = timegm(&tm);
    std::tm local {};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &local);
    return buf;
}

bool AuditEntryShown(const TAuditEntry& entry, const TAuditFilter& filter)
{
    // The first ten characters are the date "YYYY-MM-DD". Their fixed width makes string order the
    // same as date order, and both bounds are inclusive.
    std::string day = entry.utc.substr(0, 10);
    if (!filter.from.empty() && day < filter.from)
        return false;
    if (!filter.to.empty() && day > filter.to)
        return false;
    // The user must equal the id or the name exactly.
    return filter.user.empty() || entry.userId == filter.user || entry.userName == filter.user;
}

std::vector<std::string> AuditColumnHeads()
{
    return { "Nr.", "Zeit", "Benutzer", "Name", "Rechner", "Version", "Aktion", "Objekt", "Alter Wert",
        "Neuer Wert", "Begründung" };
}

std::vector<std::string> AuditCells(const TAuditEntry& e)
{
    // Same order as AuditColumnHeads.
    return { std::to_string(e.sequence), AuditLocalTime(e.utc), e.userId, e.userName, e.host, e.version,
        e.ActionName(), e.object, e.oldValue, e.newValue, e.reason };
}

std::string AuditCsv(const std::vector<TAuditEntry>& entries, char separator)
{
    auto line = [separator](const std::vector<std::string>& cells) {
        std::string out;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (k > 0)
                out += separator;
            out += QuoteCsv(cells[k]);
        }
        // Each line, the heading line too, ends in CR LF.
        return out + "\r\n";
    };
    std::string csv = line(AuditColumnHeads());
    for (const TAuditEntry& e : entries)
        csv += line(AuditCells(e));
    return csv;
}

TSTab AuditPage(const std::string& fileName, const TAuditTrail& trail, const TAuditFilter& filter)
{
    TSTab page;
    page.Head.Kind = 'C';
    page.Head.TitleCount = 2;
    page.Head.LeftTitle = { "Audit-Trail", fileName, "" };
    // The count covers every entry of the trail, not only those the filter lets through.
    page.Head.RightTitle = { std::to_string(trail.entries.size()) + " Einträge", "", "" };
    page.Head.Notice = AuditRedLine(trail.findings);
    page.Head.NoticeAlert = !trail.findings.empty();
    for (const TAuditEntry& e : trail.entries) {
        if (!AuditEntryShown(e, filter))
            continue;
        page.Lines.push_back(std::to_string(e.sequence) + ". " + AuditLocalTime(e.utc) + "  " + e.userName
            + " (" + e.userId + "@" + e.host + ", " + e.version + ")  " + e.ActionName());
        if (!e.object.empty())
            page.Lines.push_back("    Objekt : " + e.object);
        if (!e.oldValue.empty() || !e.newValue.empty())
            page.Lines.push_back("    " + e.oldValue + " -> " + e.newValue);
        if (!e.reason.empty())
            page.Lines.push_back("    Begründung : " + e.reason);
    }
    // Findings are listed after the entries, whatever the filter.
    for (const TAuditFinding& f : trail.findings)
        page.Lines.push_back(AuditFindingText(f));
    return page;
}

std::vector<std::string> AuditUsers(const std::vector<TAuditEntry>& entries)
{
    std::vector<std::string> users;
    for (const TAuditEntry& e : entries) {
        // Name before id for each entry; a value already in the list is skipped, so first
        // appearance sets the order. For example, entries (name N, id a) and (name N, id b) give
        // N, a, b.
        for (const std::string* u : { &e.userName, &e.userId }) {
            if (!u->empty() && std::find(users.begin(), users.end(), *u) == users.end())
                users.push_back(*u);
        }
    }
    return users;
}

std::string AuditJson(const std::string& fileName, const TAuditTrail& trail)
{
    // JSON text must be UTF-8, so the Windows-1252 text fields are converted; utc, the action code
    // and the hashes go in as they are.
    auto text = [](const std::string& s) { return Cp1252ToUtf8(s); };
    // ordered_json keeps keys in insertion order, so the output follows the order written here.
    nlohmann::ordered_json doc;
    doc["file"] = text(fileName);
    // intact is true exactly when the check found nothing.
    doc["intact"] = trail.findings.empty();
    nlohmann::ordered_json findings = nlohmann::ordered_json::array();
    for (const TAuditFinding& f : trail.findings)
        findings.push_back({ { "entry", f.entry }, { "text", text(AuditFindingText(f)) } });
    doc["findings"] = findings;
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const TAuditEntry& e : trail.entries) {
        entries.push_back({ { "sequence", e.sequence }, { "utc", e.utc }, { "userId", text(e.userId) },
            { "userName", text(e.userName) }, { "host", text(e.host) }, { "version", text(e.version) },
            { "action", e.actionCode }, { "actionName", text(e.ActionName()) }, { "object", text(e.object) },
            { "oldValue", text(e.oldValue) }, { "newValue", text(e.newValue) }, { "reason", text(e.reason) },
            { "contentHash", e.contentHash }, { "hash", e.hash } });
    }
    doc["entries"] = entries;
    // Two-space indentation and a final line break.
    return doc.dump(2) + "\n";
}

}
