/*
 * Implements the control-chart subcommands show, evaluate, judge, add, stats and report. LoadChart
 * is their shared entry: it refuses files that are not charts and loads the section file. In edit
 * mode it opens the chart; otherwise it rewrites the head and reports damaged parameters. Judge
 * and add read the chart model alone, pick rules through RuleChoiceFor, and print zones, rule
 * violations and EWMA/CUSUM lines. Add ends with kExitOutOfControl when an alert stops the run.
 * Stats runs through TChStatDlg, and report collects a folder-wide report as pages or CSV.
 */
#include "cli/chart_commands.h"

#include "app/audit_trail.h"
#include "cli/cli_context.h"

#include "app/base_data.h"
#include "base/dates.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_add.h"
#include "charts/chart_alerts.h"
#include "charts/chart_drift.h"
#include "charts/chart_file.h"
#include "charts/chart_interval_stats.h"
#include "charts/chart_judgement.h"
#include "charts/chart_kind.h"
#include "charts/chart_limits.h"
#include "charts/chart_opened.h"
#include "charts/chart_report.h"
#include "charts/chart_rule_results.h"
#include "charts/chart_views.h"
#include "cli/arl_command.h"
#include "cli/overview_command.h"
#include "cli/page_print.h"
#include "output/evaluation_context.h"
#include "output/output_file.h"
#include "output/page_text.h"
#include "output/picture.h"
#include "output/result_tables.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>

namespace zam {

int LoadChart(const std::string& name, TSectionFile& list, int mode, std::ostream& err)
{
    if (!IsChartFile(name)) {
        Say(err,
            "Datei " + name + " ist keine Kontrollkarte (.mwk .wdk .bwk .spk .swk); sie bleibt unverändert.");
        return kExitNotDataFile;
    }
    int rc = LoadDataFile(name, list, err);
    if (rc != kExitOk)
        return rc;
    // Only edit mode goes through OpenChart, and its failure becomes kExitFailed; the shared path
    // below cannot fail once the file has loaded.
    if (mode == kOpenEdit)
        return OpenChart(list, name, kOpenEdit) ? kExitOk : kExitFailed;
    RewriteChartHead(list, name);
    ReportDamagedParams(list, name);
    return kExitOk;
}

bool ParseChartView(const std::string& text, int& view)
{
    // Keywords map to fixed views: pre is 0, last is -1, last-values is kViewLastPeriod and last60
    // is kViewLast60.
    if (text == "pre")
        view = 0;
    else if (text == "last")
        view = -1;
    else if (text == "last-values")
        view = kViewLastPeriod;
    else if (text == "last60")
        view = kViewLast60;
    else {
        TParsedNumber p = ParseNumber(text);
        // A number is accepted only as a non-negative integer below kViewLastPeriod, so "3"
        // selects view 3 and "2.5" is refused.
        if (!p.Valid() || p.status != 0 || p.value < 0 || p.value >= kViewLastPeriod)
            return false;
        view = p.integer;
    }
    return true;
}

namespace {
    void ShowView(TSectionFile list, const std::string& file, int view, std::ostream& out)
    {
        TOpenedChart prep;
        // The list arrives by value and is moved into the opened chart, so the caller's copy is
        // not used afterwards.
        prep.Open(std::move(list), file);
        prep.SelectView(view);
        PrintPages(prep.BuildPages(ProgramEvaluationContext()).pages, out);
    }

    // "--rules WORD": the pack named; the chart's own settings of it when it has
    // chosen that pack, else its rules as they come. Nothing named: the pack
    // stored with the chart.
    bool RuleChoiceFor(
        const TRuleChoice& stored, const std::string& word, TRuleChoice& choice, std::ostream& err)
    {
        choice = stored;
        if (word.empty())
            return true;
        auto pack = PackFromKeyword(LowerCase(word));
        if (!pack || *pack == TRulePack::kNone) {
            Usage(err, "Unbekanntes Regelwerk: " + word + " (westgard, nelson, we)");
            return false;
        }
        // Naming the stored pack keeps its tuned settings; naming another pack starts from that
        // pack's defaults. For example, a chart storing nelson keeps its settings under --rules
        // nelson but gets westgard defaults under --rules westgard.
        if (choice.pack != *pack)
            choice = DefaultRuleChoice(*pack);
        return true;
    }

    // A partner that was not read changes the judgement: the caller learns why.
    void SayPartnerNotRead(const TChartRuleResult& r, std::ostream& err)
    {
        if (r.partnerMissing || r.partnerOutside)
            Say(err, PartnerNote(r));
    }

    void PrintViolations(const std::vector<TRuleViolation>& violations, std::ostream& out)
    {
        for (const TRuleViolation& v : violations)
            out << RuleViolationLine(v) << '\n';
    }

    // "--ewma [LAMBDA,L]", "--cusum [K,H]": the chart's stored choice of each
    // named, its parameters replaced by those given (nothing is stored).
    bool DriftChoiceFor(const TCliContext& c, const TDriftChoice& stored, TDriftChoice& choice)
    {
        choice = stored;
        std::optional<std::string> ewma = c.Option("--ewma");
        std::optional<std::string> cusum = c.Option("--cusum");
        // Each drift method is on exactly when its option is present, so a stored choice is
        // switched off when the option is absent.
        choice.ewmaOn = ewma.has_value();
        choice.cusumOn = cusum.has_value();
        // A bare "--ewma" keeps the stored parameters, while a value replaces both lambda and L.
        if (ewma && !ewma->empty()) {
            auto pair = ParameterPair(*ewma);
            choice.ewma.lambda = pair->first;
            choice.ewma.L = pair->second;
        }
        if (cusum && !cusum->empty()) {
            auto pair = ParameterPair(*cusum);
            choice.cusum.k = pair->first;
            choice.cusum.h = pair->second;
        }
        // Only one problem is reported, with EWMA checked before CUSUM.
        std::string problem = choice.ewmaOn ? EwmaParamsProblem(choice.ewma) : std::string();
        if (problem.empty() && choice.cusumOn)
            problem = CusumParamsProblem(choice.cusum);
        if (!problem.empty()) {
            Usage(c.err, problem);
            return false;
        }
        return true;
    }

    void PrintLines(const std::vector<std::string>& lines, std::ostream& out)
    {
        for (const std::string& l : lines)
            out << l << '\n';
    }

}

int ChartShow(TCliContext& c)
{
    int view = -1;
    // The view is parsed before the argument count is checked; without --view the last view (-1)
    // is shown.
    if (auto v = c.Option("--view"); v && !ParseChartView(*v, view))
        return Usage(c.err, "Unbekannte Ansicht: " + *v);
    if (c.args.size() != 1)
        return Usage(c.err, "show erwartet genau eine Kontrollkarte.");
    TSectionFile list;
    int rc = LoadChart(c.args[0], list, kOpenShared, c.err);
    if (rc != kExitOk)
        return rc;
    ShowView(std::move(list), c.args[0], view, c.out);
    return kExitOk;
}

int ChartEvaluate(TCliContext& c)
{
    if (c.args.size() != 1)
        return Usage(c.err, "evaluate erwartet genau eine Kontrollkarte.");
    const std::string& file = c.args[0];
    TSectionFile list;
    int rc = LoadChart(file, list, kOpenEdit, c.err);
    if (rc != kExitOk)
        return rc;
    int kind = ChartKindOfFile(file);
    // Deleted values are removed and the limits are recomputed for the chart's state before the
    // file is written back.
    RemoveDeletedValues(list);
    RecomputeLimitsForState(list, kind);
    // The audit scope spans the backup and the save, so the write is recorded as an evaluation.
    TAuditScope audit({ TAuditAction::Evaluation, {}, {}, {}, {} });
    // When the backup or the save fails, the lock taken in edit mode is released and nothing is
    // shown.
    if (!BackupBeforeSave(file) || !list.SaveFile(file, kOpenEdit)) {
        ReleaseLock(file);
        return kExitFailed;
    }
    ShowView(std::move(list), file, -1, c.out);
    return kExitOk;
}

int ChartJudge(TCliContext& c)
{
    std::ostream& out = c.out;
    std::ostream& err = c.err;
    std::optional<std::string> rules = c.Option("--rules");
    if (c.args.size() != 1)
        return Usage(err,
            "judge erwartet genau eine Kontrollkarte (und --rules westgard|nelson|we, --ewma [LAMBDA,L], "
            "--cusum [K,H]).");
    TSectionFile list;
    int rc = LoadChart(c.args[0], list, kOpenShared, c.err);
    if (rc != kExitOk)
        return rc;
    // the partner of a Westgard pair is read only when the rules are judged
    TChartModel chart = ReadChartModel(list, c.args[0], TChartReading::ChartAlone);
    TRuleChoice choice;
    // Rules are judged only when --rules is given; otherwise choice stays unused.
    if (rules && !RuleChoiceFor(chart.rules, *rules, choice, err))
        return kExitUsage;
    TDriftChoice drift;
    if (!DriftChoiceFor(c, chart.drift, drift))
        return kExitUsage;
    TJudgement j = JudgeChart(chart);
    // Each line is tag;number;value;zone;aks with a 1-based number, so the first pre-period value
    // prints as "P;1;…". A value beyond the judgement's vectors gets zone and aks 0.
    auto put = [&](char tag, std::size_t k, const std::string& value, const std::vector<std::uint8_t>& zone,
                   const std::vector<std::uint8_t>& aks) {
        int z = k < zone.size() ? zone[k] : 0;
        int a = k < aks.size() ? aks[k] : 0;
        out << tag << ';' << k + 1 << ';' << Cp1252ToUtf8(value) << ';' << z << ';' << a << '\n';
    };
    for (std::size_t k = 0; k < chart.pre.texts.size(); ++k)
        put('P', k, chart.pre.texts[k], j.preZone, j.preAks);
    for (std::size_t k = 0; k < chart.data.texts.size(); ++k)
        put('D', k, chart.data.texts[k], j.dataZone, j.dataAks);
    // A summary line follows the value lines, giving the AKS count and the last AKS code.
    out << "AKS;" << j.count << ';' << LastAksCode(j) << '\n';
    if (rules) {
        TChartRuleResult judged = JudgeChartRuleChoice(chart, choice);
        SayPartnerNotRead(judged, err);
        PrintViolations(judged.violations, out);
    }
    // Drift lines appear only when at least one of EWMA or CUSUM is on for this call.
    if (drift.Any()) {
        TChartDrift d = ComputeChartDrift(chart, drift);
        PrintLines(EwmaLines(d), out);
        PrintLines(CusumLines(d), out);
    }
    return kExitOk;
}

namespace {
    // The EWMA and CUSUM lines of a new period value that alarms (the chart's choice).
    void PrintDriftAlarms(const TChartDrift& d, const TRuleValueId& value, std::ostream& out)
    {
        // Pre-period values never produce drift lines.
        if (value.prePeriod)
            return;
        // value.number is 1-based; k is the matching index into the drift lines.
        auto k = static_cast<std::size_t>(value.number - 1);
        if (EwmaAlarmAt(d, value.number))
            out << EwmaLines(d)[k] << '\n';
        if (CusumAlarmAt(d, value.number))
            out << CusumLines(d)[k] << '\n';
    }
}

int ChartAdd(TCliContext& c)
{
    TNewChartValue v;
    // Options are read before the argument count is checked; the user defaults to the current
    // user's name.
    v.date = c.Option("--date").value_or("");
    v.remark = c.Option("--remark").value_or("");
    v.user = c.Option("--user").value_or(CurrentUser().name);
    std::string rulesWord = c.Option("--rules").value_or("");
    if (c.args.size() != 2)
        return Usage(c.err, "add erwartet eine Kontrollkarte und einen Wert.");
    v.value = c.args[1];
    TSectionFile list;
    int rc = LoadChart(c.args[0], list, kOpenShared, c.err);
    if (rc != kExitOk)
        return rc;
    TRuleChoice choice;
    if (!RuleChoiceFor(ReadRuleChoice(list), rulesWord, choice, c.err))
        return kExitUsage;
    // The pre-period count before the add tells where the value went: if it grew, the new value is
    // the last pre value (5 before and 6 after gives {true, 6}); otherwise it is the last period
    // value.
    int preBefore = list.FindSection(chart::kPrePeriod).count;
    if (!AddChartValue(c.args[0], v, CurrentUser().rights))
        return kExitFailed;
    // AddChartValue writes the file by name, so the chart is loaded again to judge the stored
    // result.
    TSectionFile added;
    if (LoadChart(c.args[0], added, kOpenShared, c.err) != kExitOk)
        return kExitFailed;
    int pre = added.FindSection(chart::kPrePeriod).count;
    TRuleValueId value = pre > preBefore ? TRuleValueId { true, pre }
                                         : TRuleValueId { false, added.FindSection(chart::kData).count };
    TChartModel chart = ReadChartModel(added, c.args[0], TChartReading::ChartAlone);
    TChartRuleResult judged = JudgeChartRuleChoice(chart, choice);
    SayPartnerNotRead(judged, c.err);
    // the violations of the new value, for a caller that must stop its run
    PrintViolations(ViolationsOf(judged.violations, value), c.out);
    // Drift here follows the chart's stored choice; add takes no drift options.
    TChartDrift drift = StoredChartDrift(chart);
    PrintDriftAlarms(drift, value, c.out);
    std::vector<TChartAlert> alerts
        = ChartAlertsOf(std::span(&value, 1), JudgeChart(chart), drift, judged.violations);
    for (const std::string& line : AlertLines(chart, alerts))
        Say(c.err, line);
    return AlertsStopRun(alerts) ? kExitOutOfControl : kExitOk;
}

namespace {
    bool PositiveInteger(const std::string& text, int& value)
    {
        TParsedNumber p = ParseNumber(text);
        // Only whole numbers from 1 to one million are accepted.
        if (!p.Valid() || p.status != 0 || p.value < 1 || p.value > 1e6)
            return false;
        value = p.integer;
        return true;
    }

    void PrintPagesOf(const TResultPages& m, std::ostream& out)
    {
        // Pages are numbered from 1, and a page that cannot be shown as a table is skipped.
        for (int i = 1; i <= m.VisiblePageCount(); ++i) {
            TPlainTextDisplay page;
            if (!m.ShowTable(i, page))
                continue;
            for (const auto& line : page.lines)
                out << Cp1252ToUtf8(line) << '\n';
        }
    }
}

int ChartStats(TCliContext& c)
{
    std::ostream& out = c.out;
    std::ostream& err = c.err;
    bool last = c.Has("--last");
    // Both --from and --to are needed for a range; since last must differ from range, exactly one
    // of the two modes is allowed.
    bool range = c.Has("--from") && c.Has("--to");
    int from = 0, to = 0, n = 0;
    // The options are dereferenced only after Has has confirmed them, through the short-circuit
    // order.
    if (c.args.size() != 1 || last == range || (last && !PositiveInteger(*c.Option("--last"), n))
        || (range
            && (!PositiveInteger(*c.Option("--from"), from) || !PositiveInteger(*c.Option("--to"), to))))
        return Usage(err, "stats erwartet eine Kontrollkarte und --from I --to J oder --last N.");
    TSectionFile list;
    int rc = LoadChart(c.args[0], list, kOpenShared, err);
    if (rc != kExitOk)
        return rc;
    TChStatDlg dlg;
    if (!dlg.Open(std::move(list), c.args[0]))
        return kExitFailed;
    int count = dlg.ValueCount();
    auto outside = [&](int i) { return i < 1 || i > count; };
    // Both ends must name existing period values from 1 to count; a chart without period values
    // gets its own message.
    if (range && (outside(from) || outside(to))) {
        Say(err,
            count == 0 ? std::string("Die Karte hat noch keine Periodenwerte.")
                       : "--from und --to müssen zwischen 1 und " + std::to_string(count)
                    + " liegen (lfd. Nr. der Periodenwerte).");
        return kExitFailed;
    }
    bool done = false;
    if (last) {
        done = dlg.EvaluateLast(n);
    } else {
        // the command line states the interval; there is nobody to ask about the order
        dlg.Choose(std::min(from, to));
        dlg.Choose(std::max(from, to));
        done = dlg.EvaluateInterval();
    }
    if (!done)
        return kExitFailed;
    PrintPagesOf(dlg.Pages(), out);
    return kExitOk;
}

int ChartReportCommand(TCliContext& c)
{
    std::ostream& out = c.out;
    std::ostream& err = c.err;
    if (c.args.size() != 1)
        return Usage(err, "report erwartet ein Verzeichnis.");
    const std::string& folder = c.args[0];
    if (!IsDirectory(folder)) {
        Say(err, folder + ": Verzeichnis nicht gefunden.");
        return kExitFileMissing;
    }
    // An overview page option hands the whole command to OverviewPageCommand.
    if (HasOverviewPageOption(c))
        return OverviewPageCommand(c, folder);
    std::optional<std::string> csv = c.Option("--csv");
    // the table goes only to a file named as one, never over a data file
    if (csv && !LowerCase(FileNamePart(*csv)).ends_with(".csv"))
        return Usage(err, "Die Zieldatei von --csv muss auf .csv enden.");
    TChartReport report = CollectChartReport(folder, Today());
    if (csv) {
        // The CSV separator comes from the base data; a failed write gives kExitFailed without
        // printing pages.
        if (!SaveBytes(*csv, ChartReportCsv(report, BaseData().csvSeparator)))
            return kExitFailed;
    } else {
        TResultPages pages;
        BuildChartReportPages(report, pages);
        PrintPages(pages, out);
    }
    // Unreadable charts are skipped in the report and named here, and the exit code becomes
    // kExitFileMissing.
    for (const auto& name : report.unreadable)
        Say(err, "Nicht lesbar und übergangen: " + JoinPath(folder, name));
    return report.unreadable.empty() ? kExitOk : kExitFileMissing;
}

}
