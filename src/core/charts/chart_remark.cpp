/*
 * Reads and changes the remark of one data value of a chart. ChangeChartRemark cleans the text and
 * compares it with the stored remark. It then writes the user and remark into the data line and
 * the matching [DATA_ORG] line, and adds a protocol entry. It asks for a reason and saves inside
 * an audit scope. Each failure after the file was opened for editing releases its lock.
 */
#include "charts/chart_remark.h"

#include "app/audit_trail.h"
#include "app/reason_prompt.h"
#include "base/change_protocol.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_entry_rules.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <vector>

namespace zam {

using namespace chart;

namespace {
    // The user and remark are the last two fields of a [DATA_ORG] line,
    // after a varying number of single values and the date.
    std::string WithOrgTail(const std::string& line, const std::string& user, const std::string& remark)
    {
        std::vector<std::string> f = SplitFields(line);
        // A line with fewer than three fields is returned unchanged.
        if (f.size() < 3)
            return line;
        f[f.size() - 2] = user;
        f.back() = remark;
        return JoinFields(f);
    }
}

std::string ChartRemark(const std::string& fileName, int number)
{
    TSectionFile list;
    // Values are numbered from 1, so value n is line n-1 of the data section.
    if (number < 1 || !OpenChart(list, fileName, kOpenShared))
        return {};
    int data = list.FindSection(kData).index;
    if (data < 0 || number > list.FindSection(kData).count)
        return {};
    return Trim(std::string(CaretField(list.GetLine(data, number - 1), kDataRemark)));
}

TRemarkResult ChangeChartRemark(
    const std::string& fileName, int number, const std::string& text, const std::string& user, bool backup)
{
    // The text is cut to the maximum length and its carets become spaces, since the caret
    // separates the fields. After trimming, it has the form the comparison and the file use.
    std::string remark = text.substr(0, kRemarkMaxLength);
    std::replace(remark.begin(), remark.end(), '^', ' ');
    remark = Trim(remark);
    TSectionFile list;
    if (number < 1 || !OpenChart(list, fileName, kOpenEdit))
        return TRemarkResult::Failed;
    auto fail = [&] {
        ReleaseLock(fileName);
        return TRemarkResult::Failed;
    };
    auto data = list.FindSection(kData);
    if (data.index < 0 || number > data.count)
        return fail();
    std::vector<std::string> fields
        = SplitFields(list.GetLine(data.index, number - 1), kCaret, kDataFieldCount);
    std::string before = Trim(fields[kDataRemark]);
    // An identical remark saves nothing and reports Unchanged.
    if (before == remark) {
        ReleaseLock(fileName);
        return TRemarkResult::Unchanged;
    }
    // without a logged-in user the name of the one who entered the value stays
    if (!Trim(user).empty())
        fields[kDataUser] = FieldText(user);
    fields[kDataRemark] = remark;
    list.SetLine(data.index, number - 1, JoinFields(fields));
    auto org = list.FindSection(kDataOrg);
    // The original line is rewritten only when that section exists and holds the value.
    if (org.index >= 0 && number <= org.count)
        list.SetLine(org.index, number - 1,
            WithOrgTail(list.GetLine(org.index, number - 1), fields[kDataUser], remark));
    AddProtocolEntry(list, user,
        ChangeLines(CellChangePrefix(DataRowLabel(number), kRemarkColumnCaption), before, remark));
    // The reason is asked only after the list was changed in memory; cancelling fails without
    // saving, so the file stays as it was.
    std::optional<std::string> reason = AskChangeReason(DataRowLabel(number));
    if (!reason)
        return fail();
    TAuditScope audit({ TAuditAction::Correction, {}, {}, {}, *reason });
    // A backup is made only when asked for; if it fails, nothing is saved.
    if ((backup && !MakeBackupCopy(fileName)) || !list.SaveFile(fileName, kOpenEdit))
        return fail();
    ShowStatus("Gespeichert: " + fileName);
    return TRemarkResult::Saved;
}

}
