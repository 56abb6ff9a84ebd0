#include "cli/exclusion_commands.h"

#include "app/reason_policy.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_exclusion_change.h"
#include "charts/chart_layout.h"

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
        TSectionFile list;
        if (int rc = LoadDataFile(file, list, c.err); rc != kExitOk)
            return rc;
        switch (ChangeExclusion(file, number, exclude, reason)) {
        case TExclusionChange::NoSuchValue:
            Say(c.err,
                "Die Karte hat " + std::to_string(list.FindSection(chart::kData).count) + " Werte; Nr. "
                    + c.args[1] + " gibt es nicht.");
            return kExitFailed;
        case TExclusionChange::Unchanged:
            Say(c.err,
                "Wert " + std::to_string(number)
                    + (exclude ? " ist schon ausgeschlossen." : " ist nicht ausgeschlossen."));
            return kExitOk;
        case TExclusionChange::NotSaved:
            return kExitFailed;
        case TExclusionChange::Changed:
            break;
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
