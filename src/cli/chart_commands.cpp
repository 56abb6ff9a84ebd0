#include "cli/chart_commands.h"

#include "cli/cli_context.h"

#include "app/base_data.h"
#include "base/dates.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_add.h"
#include "charts/chart_file.h"
#include "charts/chart_interval_stats.h"
#include "charts/chart_judgement.h"
#include "charts/chart_kind.h"
#include "charts/chart_limits.h"
#include "charts/chart_prep.h"
#include "charts/chart_report.h"
#include "charts/chart_views.h"
#include "cli/cli.h"
#include "cli/page_print.h"
#include "output/output_file.h"
#include "output/page_text.h"
#include "output/picture.h"
#include "output/result_tables.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <map>
#include <ostream>

namespace zam {

int LoadChart(const std::string& name, TSList& list, int mode, std::ostream& err)
{
    if (!IsChartFile(name)) {
        Say(err,
            "Datei " + name + " ist keine Kontrollkarte (.mwk .wdk .bwk .spk .swk); sie bleibt unverändert.");
        return kExitNotDataFile;
    }
    int rc = LoadDataFile(name, list, err);
    if (rc != kExitOk)
        return rc;
    if (mode == kOpenEdit)
        return OpenChart(list, name, kOpenEdit) ? kExitOk : kExitFailed;
    RewriteChartHead(list, name);
    ReportDamagedParams(list, name);
    return kExitOk;
}

bool ParseChartView(const std::string& text, int& view)
{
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
        if (!p.Valid() || p.status != 0 || p.value < 0 || p.value >= kViewLastPeriod)
            return false;
        view = p.integer;
    }
    return true;
}

namespace {
    void ShowView(const TSList& list, const std::string& file, int view, std::ostream& out)
    {
        TChPrep prep;
        prep.Open(list, file);
        prep.SelectView(view);
        prep.BuildPages(TableManager(), CurrentUser().rights);
        PrintPages(out);
    }

    std::string StoredValue(const std::string& line, bool data)
    {
        return data ? std::string(CaretField(line, chart::kDataValue)) : line;
    }
}

bool IsChartCommand(const std::string& command, const std::vector<std::string>& args)
{
    if (command == "judge" || command == "add" || command == "stats" || command == "report")
        return true;
    return (command == "show" || command == "evaluate") && !args.empty() && IsChartFile(args[0]);
}

int RunChartCommand(
    const std::string& command, const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (command == "show")
        return ChartShow(args, out, err);
    if (command == "evaluate")
        return ChartEvaluate(args, out, err);
    if (command == "judge")
        return ChartJudge(args, out, err);
    if (command == "stats")
        return ChartStats(args, out, err);
    if (command == "report")
        return ChartReportCommand(args, out, err);
    return ChartAdd(args, out, err);
}

int ChartShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    int view = -1;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--view" && i + 1 < args.size()) {
            if (!ParseChartView(args[++i], view))
                return Usage(err, "Unbekannte Ansicht: " + args[i]);
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 1)
        return Usage(err, "show erwartet genau eine Kontrollkarte.");
    TSList list;
    int rc = LoadChart(files[0], list, kOpenShared, err);
    if (rc != kExitOk)
        return rc;
    ShowView(list, files[0], view, out);
    return kExitOk;
}

int ChartEvaluate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1)
        return Usage(err, "evaluate erwartet genau eine Kontrollkarte.");
    const std::string& file = args[0];
    TSList list;
    int rc = LoadChart(file, list, kOpenEdit, err);
    if (rc != kExitOk)
        return rc;
    int kind = ChartKindOfFile(file);
    RemoveDeletedValues(list);
    RecomputeLimitsForState(list, kind);
    if (!BackupBeforeSave(file) || !list.SaveFile(file, kOpenEdit)) {
        ReleaseLock(file);
        return kExitFailed;
    }
    ShowView(list, file, -1, out);
    return kExitOk;
}

int ChartJudge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1)
        return Usage(err, "judge erwartet genau eine Kontrollkarte.");
    TSList list;
    int rc = LoadChart(args[0], list, kOpenShared, err);
    if (rc != kExitOk)
        return rc;
    TJudgement j = JudgeChart(list, ChartKindOfFile(args[0]));
    auto put = [&](char tag, std::size_t k, const std::string& value, const std::vector<std::uint8_t>& zone,
                   const std::vector<std::uint8_t>& aks) {
        int z = k < zone.size() ? zone[k] : 0;
        int a = k < aks.size() ? aks[k] : 0;
        out << tag << ';' << k + 1 << ';' << Cp1252ToUtf8(value) << ';' << z << ';' << a << '\n';
    };
    const auto& pre = list.Lines(list.FindSection(chart::kPrePeriod).index);
    for (std::size_t k = 0; k < pre.size() && k < chart::kMaxPrePeriod; ++k)
        put('P', k, StoredValue(pre[k], false), j.preZone, j.preAks);
    const auto& data = list.Lines(list.FindSection(chart::kData).index);
    for (std::size_t k = 0; k < data.size(); ++k)
        put('D', k, StoredValue(data[k], true), j.dataZone, j.dataAks);
    out << "AKS;" << j.count << ';' << j.last << '\n';
    return kExitOk;
}

int ChartAdd(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TNewChartValue v;
    v.user = CurrentUser().name;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        bool hasValue = i + 1 < args.size();
        if (args[i] == "--date" && hasValue)
            v.date = args[++i];
        else if (args[i] == "--remark" && hasValue)
            v.remark = args[++i];
        else if (args[i] == "--user" && hasValue)
            v.user = args[++i];
        else
            words.push_back(args[i]);
    }
    if (words.size() != 2)
        return Usage(err, "add erwartet eine Kontrollkarte und einen Wert.");
    v.value = words[1];
    TSList list;
    int rc = LoadChart(words[0], list, kOpenShared, err);
    if (rc != kExitOk)
        return rc;
    if (!AddChartValue(words[0], v, CurrentUser().rights))
        return kExitFailed;
    (void)out;
    return kExitOk;
}

namespace {
    // Words and "--option value" pairs of a chart command.
    struct TWords {
        std::vector<std::string> plain;
        std::map<std::string, std::string> options;
    };
    TWords SplitWords(const std::vector<std::string>& args)
    {
        TWords w;
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i].rfind("--", 0) == 0 && i + 1 < args.size()) {
                w.options[args[i]] = args[i + 1];
                ++i;
            } else {
                w.plain.push_back(args[i]);
            }
        }
        return w;
    }

    bool PositiveInteger(const std::string& text, int& value)
    {
        TParsedNumber p = ParseNumber(text);
        if (!p.Valid() || p.status != 0 || p.value < 1 || p.value > 1e6)
            return false;
        value = p.integer;
        return true;
    }

    void PrintPagesOf(const TTMng& m, std::ostream& out)
    {
        for (int i = 1; i <= m.VisiblePageCount(); ++i) {
            TPlainTextDisplay page;
            if (!m.ShowTable(i, page))
                continue;
            for (const auto& line : page.lines)
                out << Cp1252ToUtf8(line) << '\n';
        }
    }
}

int ChartStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TWords w = SplitWords(args);
    bool last = w.options.count("--last") != 0;
    bool range = w.options.count("--from") != 0 && w.options.count("--to") != 0;
    int from = 0, to = 0, n = 0;
    if (w.plain.size() != 1 || last == range || (last && !PositiveInteger(w.options["--last"], n))
        || (range
            && (!PositiveInteger(w.options["--from"], from) || !PositiveInteger(w.options["--to"], to))))
        return Usage(err, "stats erwartet eine Kontrollkarte und --from I --to J oder --last N.");
    TSList list;
    int rc = LoadChart(w.plain[0], list, kOpenShared, err);
    if (rc != kExitOk)
        return rc;
    TChStatDlg dlg;
    if (!dlg.Open(w.plain[0]))
        return kExitFailed;
    int count = dlg.ValueCount();
    auto outside = [&](int i) { return i < 1 || i > count; };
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

int ChartReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TWords w = SplitWords(args);
    if (w.plain.size() != 1)
        return Usage(err, "report erwartet ein Verzeichnis.");
    if (!IsDirectory(w.plain[0])) {
        Say(err, w.plain[0] + ": Verzeichnis nicht gefunden.");
        return kExitFileMissing;
    }
    bool csv = w.options.count("--csv") != 0;
    // the table goes only to a file named as one, never over a data file
    if (csv && !LowerCase(FileNamePart(w.options["--csv"])).ends_with(".csv"))
        return Usage(err, "Die Zieldatei von --csv muss auf .csv enden.");
    TChartReport report = CollectChartReport(w.plain[0], Today());
    if (csv) {
        if (!SaveBytes(w.options["--csv"], ChartReportCsv(report, BaseData().csvSeparator)))
            return kExitFailed;
    } else {
        BuildChartReportPages(report, TableManager());
        PrintPages(out);
    }
    for (const auto& name : report.unreadable)
        Say(err, "Nicht lesbar und übergangen: " + JoinPath(w.plain[0], name));
    return report.unreadable.empty() ? kExitOk : kExitFileMissing;
}

}
