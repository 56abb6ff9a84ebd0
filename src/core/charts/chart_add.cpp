/*
 * Appends one entered value to a chart file. The chart is opened for editing, and its state
 * decides whether the value joins the pre-period or the period data. The row is checked and
 * converted by EnteredRow. It is then stored as a line, with a second line of sorted single values
 * for the extended range kind. A protocol entry is written and the limits are recomputed. The file
 * is saved only after a backup, and the lock is released on every failure after opening.
 */
#include "charts/chart_add.h"

#include "app/audit_trail.h"
#include "base/change_protocol.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_entry_rules.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_limits.h"
#include "charts/chart_range.h"
#include "platform/user_dialogs.h"

#include <algorithm>

namespace zam {

using namespace chart;

namespace {
    // The row's texts and what is stored of them: the value (R for kind 5) and
    // the sorted single values.
    struct TEnteredRow {
        std::string value;
        std::vector<std::string> singles;
        // The numeric value of the stored text, used by the unusual-value check.
        double number = 0;
    };

    std::optional<TEnteredRow> EnteredRow(
        const TNewChartValue& v, int kind, int n, const std::string& prefix, int rowNumber)
    {
        TEnteredRow row;
        // For the extended range kind the entered texts are the n single values. Each is cleaned
        // like a plain value before the row check. The stored value is the relative range computed
        // from them, and the sorted singles are kept for the org section.
        if (kind == kChartExtendedRange) {
            std::vector<std::string> singles = SplitFields(v.value, ';');
            for (auto& s : singles)
                s = Trim(CommaToPoint(s));
            if (!CheckRangeRow(singles, n, prefix, rowNumber))
                return std::nullopt;
            row.singles = SortedValueTexts(singles);
            row.value = RelativeRangeText(singles, n);
            row.number = ChartNumber(row.value);
            return row;
        }
        // A decimal comma is turned into a point before the check, so "12,5" is stored as "12.5".
        std::string text = Trim(CommaToPoint(v.value));
        if (!CheckChartValue(text, kind, prefix))
            return std::nullopt;
        row.value = text;
        row.number = ChartNumber(text);
        return row;
    }

    std::vector<std::string> NewValueLines(const std::string& rowLabel, int kind, const std::string& value)
    {
        return ChangeLines(CellChangePrefix(rowLabel, ChartValueHeader(kind)), "", value);
    }

    bool AddToPrePeriod(TSectionFile& list, const TNewChartValue& v, int kind, int n, int rights)
    {
        TSectionRef pre = list.FindSection(kPrePeriod);
        // The new row's number is the count plus one. It is used both in the message prefix and in
        // the protocol label.
        int row = pre.count + 1;
        if (pre.count >= kMaxPrePeriod) {
            ShowError("Die Vorperiode enthält bereits 60 Werte!");
            return false;
        }
        // The chart parameters are checked only for rights below 2.
        if (rights < 2 && !CheckChartParams(list, kind))
            return false;
        auto entered = EnteredRow(v, kind, n, std::to_string(row) + ": ", row);
        // An unusual value is added only when the user confirms it. A failed check or a refusal
        // leaves the list unchanged.
        if (!entered || (IsUnusualValue(entered->number, kind) && !ConfirmUnusualRows({ row }, kind)))
            return false;
        list.AddLine(list.AddSection(kPrePeriod).index, entered->value);
        if (kind == kChartExtendedRange)
            list.AddLine(list.AddSection(kPrePeriodOrg).index, JoinFields(entered->singles));
        AddProtocolEntry(list, v.user, NewValueLines(PrePeriodRowLabel(row), kind, entered->value));
        // Limits are recomputed after each pre-period addition, so they include the new row.
        ComputePrePeriodLimits(list, kind);
        return true;
    }

    bool AddToData(TSectionFile& list, const TNewChartValue& v, int kind, int n)
    {
        TSectionRef data = list.FindSection(kData);
        int number = data.count + 1;
        // The date field of the last data row, or empty when there is none; the entered date is
        // checked against it.
        std::string last = data.count > 0
            ? std::string(CaretField(list.GetLine(data.index, data.count - 1), kDataDate))
            : std::string();
        auto entered = EnteredRow(v, kind, n, "", number);
        if (!entered)
            return false;
        auto date = CheckValueDate(v.date, last);
        // The date is checked only after the value has passed its checks, so a bad value is
        // reported first.
        if (!date || (IsUnusualValue(entered->number, kind) && !ConfirmUnusualRows({ number }, kind)))
            return false;
        // every field text is cleaned alike, so that no text adds a field
        std::string tail = "^" + *date + "^" + FieldText(v.user) + "^" + FieldText(v.remark);
        list.AddLine(list.AddSection(kData).index, entered->value + tail);
        // The org line carries the same date, user and remark tail, so both sections stay row for
        // row in step.
        if (kind == kChartExtendedRange)
            list.AddLine(list.AddSection(kDataOrg).index, JoinFields(entered->singles) + tail);
        AddProtocolEntry(list, v.user, NewValueLines(DataRowLabel(number), kind, entered->value));
        // Recomputes everything that depends on the data from the new row on.
        RecalculateAfterDataChange(list, kind, TDataChange::From(number));
        return true;
    }
}

bool AddChartValue(const std::string& fileName, const TNewChartValue& value, int rights)
{
    TSectionFile list;
    if (!OpenChart(list, fileName, kOpenEdit))
        return false;
    int kind = ChartKindOfFile(fileName);
    int n = ReadChartInfo(list, kind).parallel;
    // The parallel count read from the chart is clamped to 2 through 10 for the extended range
    // kind.
    if (kind == kChartExtendedRange)
        n = std::clamp(n, 2, 10);
    bool ok = LimitStateOf(list) == kStatePreOpen ? AddToPrePeriod(list, value, kind, n, rights)
                                                  : AddToData(list, value, kind, n);
    // The audit scope lives until the function returns, so it spans the backup and save below.
    TAuditScope audit({ TAuditAction::Entry, {}, {}, {}, {} });
    // Short-circuit order matters: no backup is made when the addition failed, and no save is made
    // when the backup failed. If OpenChart itself failed, the function has already returned
    // without calling ReleaseLock.
    if (!ok || !BackupBeforeSave(fileName) || !list.SaveFile(fileName, kOpenEdit)) {
        ReleaseLock(fileName);
        return false;
    }
    return true;
}

}
