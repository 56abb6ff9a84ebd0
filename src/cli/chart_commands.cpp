#include "cli/chart_commands.h"

#include "cli/cli_context.h"

#include "app/base_data.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "charts/chart_add.h"
#include "charts/chart_file.h"
#include "charts/chart_judgement.h"
#include "charts/chart_kind.h"
#include "charts/chart_limits.h"
#include "charts/chart_prep.h"
#include "charts/chart_views.h"
#include "cli/cli.h"
#include "cli/page_print.h"
#include "output/result_tables.h"
#include "platform/cp1252.h"

#include <ostream>

namespace zam {

const char* const kChartUsage = R"(Kontrollkarten (.mwk .wdk .bwk .spk .swk):
  show KARTE [--view pre|last|N|last-values|last60]
                      Seiten einer Ansicht (ohne --view: letzte Periode)
  evaluate KARTE      Grenzen neu berechnen (vorher Sicherungskopie) und
                      Seiten der letzten Periode ausgeben
  judge KARTE         Beurteilung jedes Werts: P;k;Wert;Zone;AKS bzw.
                      D;lfd.Nr.;Wert;Zone;AKS, zuletzt AKS;Anzahl;Letzte
  add KARTE WERT [--date "TT.MM.JJJJ HH:MM"] [--remark TEXT] [--user NAME]
                      einen Wert anhängen (Vorperiode, solange sie offen ist;
                      Erw. Spannweiten-Karte: Einzelwerte durch ";" getrennt)

)";

namespace {
    // Loads a chart for reading (or editing); the exit code says why not.
    int LoadChart(const std::string& name, TSList& list, int mode, std::ostream& err)
    {
        int rc = LoadDataFile(name, list, err);
        if (rc != kExitOk)
            return rc;
        if (mode == kOpenEdit)
            return OpenChart(list, name, kOpenEdit) ? kExitOk : kExitFailed;
        RewriteChartHead(list, name);
        return kExitOk;
    }

    bool ParseView(const std::string& text, int& view)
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
    if (command == "judge" || command == "add")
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
    return ChartAdd(args, out, err);
}

int ChartShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    int view = -1;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--view" && i + 1 < args.size()) {
            if (!ParseView(args[++i], view))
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
    if (!MakeBackupCopy(file) || !list.SaveFile(file, kOpenEdit)) {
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

}
