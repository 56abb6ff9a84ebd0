#include "cli/exclusion_commands.h"

#include "app/audit_trail.h"
#include "app/base_data.h"
#include "app/reason_policy.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_exclusions.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"
#include "charts/chart_limits.h"

namespace zam {

namespace {
    int Change(TCliContext& c, bool exclude)
    {
        const char* name = exclude ? "exclude" : "include";
        if (c.args.size() != 2)
            return Usage(c.err, std::string(name) + " erwartet eine Kontrollkarte und eine laufende Nummer.");
        std::string reason = c.Option("--reason").value_or("");
        if (Trim(reason).empty()) {
            Say(c.err, std::string(kReasonEmptyMessage) + " (--reason TEXT)");
            return kExitUsage;
        }
        int number = 0;
        if (!ParsePlainInteger(c.args[1], number, true) || number < 1)
            return Usage(c.err, "Keine laufende Nummer: " + c.args[1]);
        const std::string& file = c.args[0];
        TSList list;
        if (int rc = LoadDataFile(file, list, c.err); rc != kExitOk)
            return rc;
        list.Clear();
        if (!list.LoadFile(file, kOpenEdit))
            return kExitFailed;
        int count = list.FindSection(chart::kData).count;
        if (number > count) {
            ReleaseLock(file);
            Say(c.err,
                "Die Karte hat " + std::to_string(count) + " Werte; Nr. " + c.args[1] + " gibt es nicht.");
            return kExitFailed;
        }
        bool changed = exclude ? ExcludeValue(list, number, reason) : IncludeValue(list, number);
        if (!changed) {
            ReleaseLock(file);
            Say(c.err,
                "Wert " + std::to_string(number)
                    + (exclude ? " ist schon ausgeschlossen." : " ist nicht ausgeschlossen."));
            return kExitOk;
        }
        RecomputeLimitsForState(list, ChartKindOfFile(file));
        std::string what = "Wert " + std::to_string(number);
        AddProtocolEntry(list, CurrentUser().name,
            { what
                + (exclude ? " von der Grenzwertberechnung ausgeschlossen: "
                           : " wieder in die Grenzwertberechnung aufgenommen: ")
                + reason });
        TAuditScope audit({ exclude ? TAuditAction::Exclusion : TAuditAction::Inclusion, what,
            exclude ? "einbezogen" : "ausgeschlossen", exclude ? "ausgeschlossen" : "einbezogen", reason });
        if (!BackupBeforeSave(file) || !list.SaveFile(file, kOpenEdit)) {
            ReleaseLock(file);
            return kExitFailed;
        }
        return kExitOk;
    }
}

int ChartExclude(TCliContext& c) { return Change(c, true); }
int ChartInclude(TCliContext& c) { return Change(c, false); }

bool ReasonGivenWhereRequired(const TCliContext& c)
{
    if (!LaboratoryReasonPolicy().required || !Trim(c.Option("--reason").value_or("")).empty())
        return true;
    Say(c.err, std::string(kReasonRequiredMessage) + " (--reason TEXT)");
    return false;
}

}
