/*
 * Changes whether one chart value takes part in the limit calculation. ChangeExclusion opens the
 * chart for editing, applies the change, recomputes the limits, adds a protocol line and an audit
 * entry, then backs up and saves; every early return after a successful load releases the lock.
 * AskChangeExclusion is the dialog side that asks for the number and reason and turns each outcome
 * into a message.
 */
#include "charts/chart_exclusion_change.h"

#include "app/audit_trail.h"
#include "app/base_data.h"
#include "app/reason_prompt.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_exclusions.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"
#include "charts/chart_limits.h"
#include "platform/user_dialogs.h"

namespace zam {

TExclusionChange ChangeExclusion(const std::string& file, int number, bool exclude, const std::string& reason)
{
    TSectionFile list;
    if (!list.LoadFile(file, kOpenEdit))
        return TExclusionChange::NotSaved;
    // Running numbers count the data section's lines from 1, so valid numbers are 1..count.
    int count = list.FindSection(chart::kData).count;
    if (number < 1 || number > count) {
        ReleaseLock(file);
        return TExclusionChange::NoSuchValue;
    }
    // Excluding an already excluded value with a different reason counts as a change and updates
    // the reason.
    if (!(exclude ? ExcludeValue(list, number, reason) : IncludeValue(list, number))) {
        ReleaseLock(file);
        return TExclusionChange::Unchanged;
    }
    // Limits are recomputed before saving so the stored limits already reflect the changed value.
    RecomputeLimitsForState(list, ChartKindOfFile(file));
    std::string what = "Wert " + std::to_string(number);
    AddProtocolEntry(list, CurrentUser().name,
        { what
            + (exclude ? " von der Grenzwertberechnung ausgeschlossen: "
                       : " wieder in die Grenzwertberechnung aufgenommen: ")
            + reason });
    // The audit scope is given the state before and after: excluding goes from "einbezogen" to
    // "ausgeschlossen", including the other way.
    TAuditScope audit({ exclude ? TAuditAction::Exclusion : TAuditAction::Inclusion, what,
        exclude ? "einbezogen" : "ausgeschlossen", exclude ? "ausgeschlossen" : "einbezogen", reason });
    if (!BackupBeforeSave(file) || !list.SaveFile(file, kOpenEdit)) {
        ReleaseLock(file);
        return TExclusionChange::NotSaved;
    }
    return TExclusionChange::Changed;
}

void AskChangeExclusion(const std::string& file, bool exclude)
{
    if (file.empty() || CurrentUser().rights > 1)
        return;
    std::string text;
    const char* caption = exclude ? "Wert ausschließen" : "Wert wieder aufnehmen";
    if (!EditText(caption, "Lfd. Nr. :", "", 0, 6, text))
        return;
    int number = 0;
    if (!ParsePlainInteger(text, number, true)) {
        ShowError("Keine laufende Nummer: " + text);
        return;
    }
    // The reason is asked before the file is opened, so a number beyond the chart's values is only
    // reported after the reason was given.
    std::optional<std::string> reason = AskChangeReason("Wert " + std::to_string(number), true);
    if (!reason)
        return;
    switch (ChangeExclusion(file, number, exclude, *reason)) {
    case TExclusionChange::NoSuchValue:
        ShowError("Die Karte hat keinen Wert Nr. " + std::to_string(number) + ".");
        break;
    case TExclusionChange::Unchanged:
        ShowInfo("Wert " + std::to_string(number)
            + (exclude ? " ist schon ausgeschlossen." : " ist nicht ausgeschlossen."));
        break;
    case TExclusionChange::Changed:
        ShowStatus("Gespeichert: " + file);
        break;
    case TExclusionChange::NotSaved:
        break;
    }
}

}
