/*
 * Loads a chart's head texts, statistics parameters, graphic flags, rule pack and EWMA/CUSUM
 * choice into editable fields, checks them on Ok and writes only what changed. Open must succeed
 * first: it takes the lock and fills every field from the chart file. Ok validates, writes through
 * SetParameters and the rule and drift stores, and collects one protocol line per change. With no
 * changes it cancels; otherwise it adds the protocol entry, recomputes pre-period limits while
 * they are still open, and saves after a backup.
 */
#include "charts/chart_params_edit.h"

#include "app/audit_trail.h"
#include "app/base_data.h"
#include "base/field_length.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "charts/chart_create.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_limits.h"
#include "charts/chart_rule_results.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zam {

using namespace chart;

namespace {
    // Accepts only text that parses with status 0 to a finite value between low and high
    // inclusive.
    bool WholeInRange(const std::string& text, int low, int high)
    {
        TParsedNumber p = ParseNumber(text);
        return p.Valid() && std::isfinite(p.value) && p.status == 0 && p.value >= low && p.value <= high;
    }

    // An empty value is shown as a quoted blank, so the protocol never shows an empty pair of
    // quotes.
    std::string Quoted(const std::string& v) { return "\"" + (v.empty() ? std::string(" ") : v) + "\""; }

    bool Pairable(int kind) { return kind == kChartMean || kind == kChartRecovery; }

    // The choice as the change protocol names it.
    std::string ChoiceText(const TRuleChoice& c, int kind)
    {
        if (c.pack == TRulePack::kNone)
            return "keines";
        std::string text = RuleChoiceText(c, kind);
        if (c.acrossLimitSets)
            text += "; über Grenzenwechsel";
        if (c.withPrePeriod)
            text += "; mit Vorperiode";
        if (!c.partner.empty())
            text += "; Partnerkarte " + c.partner;
        return text;
    }
}

bool TChartParamsModel::Open(const std::string& file)
{
    if (!OpenLocked(file))
        return false;
    // The three choice lists are filled before the chart is read; their contents do not depend on
    // this file.
    BaseData().LoadChoices(111, &methods, &measuredChoices, &parameters);
    TChartInfo info = ReadChartInfo(list_, kind);
    limitState = info.limitState;
    title = info.title;
    method = info.method;
    parameter = info.parameter;
    measured = info.measured;
    int params = list_.FindSection(kParams).index;
    periodLength = Trim(list_.GetLine(params, kParamPeriodLength));
    exclusion = Trim(list_.GetLine(params, kParamExclusion));
    parallel = Trim(list_.GetLine(params, kParamParallel));
    // Recalculation stays on unless the stored line starts with '0', so an empty or missing line
    // means on.
    autoRecalc = list_.GetLine(params, kParamAutoRecalc).rfind('0', 0) != 0;
    std::string flags = Trim(list_.GetLine(params, kParamGraphicFlags));
    // Missing flag characters are padded with '1': a short or empty line shows every line.
    flags.resize(3, '1');
    // Range charts never show the centre line, whatever the stored flag says.
    showCentre = !IsRangeChart(kind) && flags[0] == '1';
    showWarning = flags[1] == '1';
    showControl = flags[2] == '1';
    hasValues_ = info.preCount > 0 || info.dataCount > 0;
    rulesOnly = CurrentUser().rights >= 1;
    rules = ReadRuleChoice(list_);
    drift.Load(ReadDriftChoice(list_), kind, info.limitState == kStateManual);
    partnerChoices.clear();
    if (OffersPartner()) {
        // Compared in lower case so that the chart itself is left out regardless of how its name
        // is spelled.
        std::string own = LowerCase(FileNamePart(file));
        for (const std::string& name : ChartFileNamesIn(DirectoryPart(file)))
            if (Pairable(ChartKindOfFile(name)) && LowerCase(name) != own)
                partnerChoices.push_back(name);
        // a partner that is gone stays offered, so that it is not dropped unasked
        if (!rules.partner.empty()
            && std::find(partnerChoices.begin(), partnerChoices.end(), rules.partner) == partnerChoices.end())
            partnerChoices.push_back(rules.partner);
    }
    return true;
}

// Only mean and recovery rate charts can take a partner.
bool TChartParamsModel::OffersPartner() const { return Pairable(kind); }

void TChartParamsModel::ChoosePack(TRulePack pack)
{
    // Choosing the current pack again keeps its additional rules as they are set.
    if (pack == rules.pack)
        return;
    TRuleChoice next = DefaultRuleChoice(pack);
    // Switching to "none" drops every setting; any other pack keeps the two range settings, and
    // only Westgard keeps the partner.
    if (pack != TRulePack::kNone) {
        next.acrossLimitSets = rules.acrossLimitSets;
        next.withPrePeriod = rules.withPrePeriod;
        if (pack == TRulePack::kWestgard)
            next.partner = rules.partner;
    }
    rules = next;
}

std::vector<TChartRule> TChartParamsModel::AdditionalRules(TRulePack pack) const
{
    // The rules in the pack's extended mask that are not in its base mask, reduced to those that
    // apply to this chart kind.
    return RulesOf(ApplicableRules(PackMask(pack, true) & ~PackMask(pack, false), kind));
}

void TChartParamsModel::SetAdditionalRule(TChartRule rule, bool on)
{
    if (on)
        rules.rules |= RuleBit(rule);
    else
        rules.rules &= ~RuleBit(rule);
}

std::string TChartParamsModel::RulesNote() const
{
    // Base rules of the current pack that do not apply to this kind; with none of them left the
    // note is empty.
    TRuleMask left = PackMask(rules.pack, false) & ~ApplicableRules(PackMask(rules.pack, false), kind);
    if (left == 0)
        return {};
    std::string names;
    for (TChartRule r : RulesOf(left))
        names += (names.empty() ? "" : ", ") + std::string(RuleInfo(r).shortName);
    return "Die Karte wird nur auf der oberen Seite beurteilt; nicht angewandt: " + names + ".";
}

std::string TChartParamsModel::Caption() const
{
    return "Parameter ändern: " + ChartKindName(kind) + " - " + ShortenPath(fileName, 30);
}

bool TChartParamsModel::ShowParallel() const { return IsRangeChart(kind); }
bool TChartParamsModel::ParallelLocked() const
{
    // Besides a closed pre-period, an extended range chart also locks n once it holds any
    // pre-period or data value.
    return StatisticsLocked() || (kind == kChartExtendedRange && hasValues_);
}

std::string TChartParamsModel::Note() const
{
    if (StatisticsLocked())
        return "Die Vorperiode ist abgeschlossen: Periodenlänge, Ausschlussgrenze, Neuberechnung und "
               "Mehrfachmessungen bleiben, wie die Grenzen berechnet wurden.";
    return "Solange die Vorperiode offen ist, werden die Grenzen mit den neuen Parametern neu berechnet.";
}

TChartParamsModel::TOkResult TChartParamsModel::Ok()
{
    // Cleared first, so it names only the field that failed this attempt; a head text that is too
    // long stays open without setting it.
    badField = TField::None;
    auto refuse = [this](TField field, const char* message) {
        badField = field;
        ShowError(message);
        return TOkResult::StayOpen;
    };
    if (!rulesOnly) {
        int head = list_.FindSection(kHead).index;
        THeadTexts stored { list_.GetLine(head, kHeadTitle), list_.GetLine(head, kHeadMethod),
            list_.GetLine(head, kHeadParameter), list_.GetLine(head, kHeadMeasured) };
        if (FirstHeadTooLong({ title, method, parameter, measured }, stored) >= 0)
            return TOkResult::StayOpen;
    }
    // These checks run only for fields that can still be edited; locked or read-only values are
    // not validated.
    if (!StatisticsLocked() && !rulesOnly) {
        if (!WholeInRange(periodLength, 15, 60))
            return refuse(TField::PeriodLength, "Unzulässiger Eintrag Periodenlänge (15 - 60)");
        TParsedNumber p = ParseNumber(exclusion);
        // Unlike the period length, the exclusion need not satisfy the status check, so values
        // such as 2.5 in 1..500 pass.
        if (!p.Valid() || !std::isfinite(p.value) || p.value < 1 || p.value > 500)
            return refuse(TField::Exclusion, "Unzulässiger Eintrag für %-Ausschlussgrenze (1 - 500)");
        if (ShowParallel() && !ParallelLocked() && !WholeInRange(parallel, 2, 10))
            return refuse(TField::Parallel, "Unzulässiger Eintrag Anz. Mehrfachmessungen (2 - 10)");
    }
    // The drift model refuses an invalid entry by returning nothing, and the dialog stays open
    // before anything is written.
    std::optional<TDriftChoice> driftChoice = drift.Take();
    if (!driftChoice)
        return TOkResult::StayOpen;
    std::vector<std::string> protocol;
    if (!rulesOnly)
        SetParameters(protocol);
    // A partner is stored only with Westgard on a pairable chart; otherwise it is cleared before
    // the comparison below.
    if (rules.pack != TRulePack::kWestgard || !OffersPartner())
        rules.partner.clear();
    TRuleChoice before = ReadRuleChoice(list_);
    // When both choices have no pack, differences in their details are not counted as a change.
    bool rulesChanged = before.pack != rules.pack
        || (rules.pack != TRulePack::kNone && RuleChoiceLines(before) != RuleChoiceLines(rules));
    if (rulesChanged) {
        protocol.push_back(
            "   Regelwerk: " + Quoted(ChoiceText(before, kind)) + " --> " + Quoted(ChoiceText(rules, kind)));
        StoreRuleChoice(list_, rules);
    }
    TDriftChoice driftBefore = ReadDriftChoice(list_);
    // Writes only when either side has something chosen and the stored lines differ.
    if ((driftBefore.Any() || driftChoice->Any())
        && DriftChoiceLines(driftBefore) != DriftChoiceLines(*driftChoice)) {
        protocol.push_back("   EWMA/CUSUM: " + Quoted(DriftChoiceProtocolText(driftBefore)) + " --> "
            + Quoted(DriftChoiceProtocolText(*driftChoice)));
        StoreDriftChoice(list_, *driftChoice);
    }
    // Nothing changed: the edit is cancelled and the file is not saved.
    if (protocol.empty()) {
        Cancel();
        return TOkResult::Cancelled;
    }
    protocol.insert(protocol.begin(), "Parameter geändert:");
    AddProtocolEntry(list_, CurrentUser().name, protocol);
    // Limits are recomputed only while they still follow the parameters and the pre-period has
    // values to compute from.
    if (!rulesOnly && !StatisticsLocked() && list_.FindSection(kPrePeriod).count > 0)
        ComputePrePeriodLimits(list_, kind);
    TAuditScope audit({ TAuditAction::ParameterChange, {}, {}, {}, {} });
    if (!BackupBeforeSave(fileName) || !list_.SaveFile(fileName, kOpenEdit))
        return TOkResult::StayOpen;
    // Only a successful backup and save clear the lock flag; after a failure the model stays
    // locked and the dialog open.
    locked_ = false;
    ShowStatus("Gespeichert: " + fileName);
    return TOkResult::Saved;
}

void TChartParamsModel::SetParameters(std::vector<std::string>& protocol)
{
    // Compares the trimmed stored line with the new value, pads the section so the line exists,
    // and records the old and new values.
    auto set = [&](int section, int line, const std::string& caption, const std::string& value) {
        std::string before = list_.GetLine(section, line);
        if (Trim(before) == value)
            return;
        list_.PadSection(section, line + 1);
        list_.SetLine(section, line, value);
        protocol.push_back("   " + caption + ": " + Quoted(Trim(before)) + " --> " + Quoted(value));
    };
    // AddSection returns the existing head section, or creates it when the file has none.
    int head = list_.AddSection(kHead).index;
    set(head, kHeadTitle, "Titel", Trim(title));
    set(head, kHeadMethod, "Methode", Trim(method));
    set(head, kHeadParameter, "Parameter", Trim(parameter));
    set(head, kHeadMeasured, "Messwert", Trim(measured));
    list_.SetTitle(Trim(title));
    int params = list_.AddSection(kParams).index;
    // Three characters, centre, warning, control; for example a mean chart with the warning lines
    // hidden gives "101", and a range chart always starts with '0'.
    std::string flags = std::string(showCentre && !IsRangeChart(kind) ? "1" : "0") + (showWarning ? "1" : "0")
        + (showControl ? "1" : "0");
    set(params, kParamGraphicFlags, "Graphik", flags);
    if (!StatisticsLocked()) {
        set(params, kParamPeriodLength, "Periodenlänge", WithoutLeadingZeros(periodLength));
        set(params, kParamExclusion, "Ausschlussgrenze (%)", WithoutLeadingZeros(CommaToPoint(exclusion)));
        set(params, kParamAutoRecalc, "Automatische Neuberechnung", autoRecalc ? "1" : "0");
        if (ShowParallel() && !ParallelLocked())
            set(params, kParamParallel, "Anzahl Mehrfachmessungen", WithoutLeadingZeros(parallel));
    }
}

}
