/*
 * Adds a red notice to every result page of a file whose audit trail check reports findings, and
 * records that opening in the journal.
 */
#include "output/audit_mark.h"

#include "app/audit_journal.h"
#include "app/audit_trail.h"
#include "base/path_names.h"
#include "output/result_tables.h"

namespace zam {

void MarkAuditFindings(TResultPages& pages, const TSectionFile& list, const std::string& fileName)
{
    TAuditTrail trail = CheckAuditTrailOfFile(list, fileName);
    if (trail.findings.empty())
        return;
    std::string line = AuditRedLine(trail.findings);
    pages.ChangeEveryPage([&](TSTab& page) {
        page.Head.PrependNotice(line);
        page.Head.NoticeAlert = true;
    });
    TAuditIdentity who = CurrentAuditIdentity();
    // The journal entry names the user, or the user id when the name is empty.
    RecordJournalOpening(fileName,
        { who.utc, FileNamePart(fileName), who.userName.empty() ? who.userId : who.userName, line });
}

}
