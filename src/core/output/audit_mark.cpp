#include "output/audit_mark.h"

#include "app/audit_journal.h"
#include "app/audit_trail.h"
#include "base/path_names.h"
#include "output/result_tables.h"

namespace zam {

void MarkAuditFindings(TTMng& pages, const TSList& list, const std::string& fileName)
{
    TAuditTrail trail = CheckAuditTrailOfFile(list, fileName);
    if (trail.findings.empty())
        return;
    std::string line = AuditRedLine(trail.findings);
    int current = pages.Current;
    for (int i = 1; i <= pages.VisiblePageCount(); ++i) {
        const TSTab* table = pages.Table(i);
        if (table == nullptr)
            continue;
        TSTab page = *table;
        std::string& notice = page.Head.Notice;
        notice = notice.empty() ? line : line + "; " + notice;
        page.Head.NoticeAlert = true;
        pages.AddTable(i, page.Head, page.Lines);
    }
    pages.Current = current;
    TAuditIdentity who = CurrentAuditIdentity();
    RecordJournalOpening(fileName,
        { who.utc, FileNamePart(fileName), who.userName.empty() ? who.userId : who.userName, line });
}

}
