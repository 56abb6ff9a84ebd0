#include "cli/procedure_commands.h"

#include "app/base_data.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_proc.h"
#include "cli/cli.h"
#include "cli/page_print.h"
#include "output/exchange_table.h"
#include "output/picture.h"
#include "output/plot_request.h"
#include "paint/paged_printer.h"
#include "paint/plot_output.h"
#include "procedures/equivalence_plot.h"
#include "procedures/evaluation.h"
#include "procedures/plot_dispatch.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/procedure_kind.h"
#include "procedures/stored_json.h"

namespace zam {

namespace {
    // Checks the file and shows its stored results through the dispatcher;
    // the pages and the plot request are then those of the file.
    int ShowStored(TCliContext& c, const std::string& file)
    {
        TSList list;
        int rc = LoadDataFile(file, list, c.err);
        if (rc != kExitOk)
            return rc;
        return TInProcX::EvaluateFile(file) ? kExitOk : kExitFailed;
    }

    // The pages of a chart's last period and its plot request, as the chart
    // window shows them.
    int ShowChart(TCliContext& c, const std::string& file)
    {
        TSList list;
        int rc = LoadDataFile(file, list, c.err);
        if (rc != kExitOk)
            return rc;
        return TChartProcX::OpenChartView(file, -1) ? kExitOk : kExitFailed;
    }

    bool Exactly(TCliContext& c, std::size_t count) { return c.args.size() == count; }
}

int ShowCommand(TCliContext& c)
{
    if (!Exactly(c, 1))
        return Usage(c.err, "show erwartet genau eine Datei.");
    if (!StartHome(c))
        return kExitFileMissing;
    int rc = ShowStored(c, c.args[0]);
    if (rc == kExitOk)
        PrintPages(c.out);
    return rc;
}

int ShowJsonCommand(TCliContext& c)
{
    if (!Exactly(c, 1))
        return Usage(c.err, "show erwartet genau eine Datei.");
    if (c.Has("--view"))
        return Usage(c.err, "Die Option --view gilt nicht zusammen mit --json.");
    if (!StartHome(c))
        return kExitFileMissing;
    const std::string& file = c.args[0];
    TSList list;
    int rc = LoadDataFile(file, list, c.err);
    if (rc != kExitOk)
        return rc;
    // a chart is read as its window opens it
    if (IsChartFile(file)) {
        RewriteChartHead(list, file);
        ReportDamagedParams(list, file);
    }
    std::string document;
    if (!StoredResultsJson(list, file, document)) {
        Say(c.err,
            "Für Dateien der Art \"" + KindName(ProcedureKindOfFile(file)) + "\" gibt es keine Ergebnisse.");
        return kExitFailed;
    }
    c.out << document;
    return kExitOk;
}

int EvaluateCommand(TCliContext& c)
{
    if (!Exactly(c, 1))
        return Usage(c.err, "evaluate erwartet genau eine Datei.");
    if (!StartHome(c))
        return kExitFileMissing;
    const std::string& file = c.args[0];
    int kind = ProcedureKindOfFile(file);
    if (kind == 0) {
        Say(c.err, "Unbekannte Dateiart: " + file + "; die Datei bleibt unverändert.");
        return kExitNotDataFile;
    }
    TSList list;
    int rc = LoadDataFile(file, list, c.err);
    if (rc != kExitOk)
        return rc;
    if (CreateEvaluation(kind) == nullptr) {
        Say(c.err,
            "Die Auswertung von Dateien der Art \"" + KindName(kind)
                + "\" ist in dieser Version noch nicht verfügbar.");
        return kExitFailed;
    }
    if (!TInProcX::ComputeLocked(file, true))
        return kExitFailed;
    PrintPages(c.out);
    return kExitOk;
}

int ExportCommand(TCliContext& c)
{
    if (!Exactly(c, 2))
        return Usage(c.err, "export erwartet eine Datei und eine Zieldatei (.csv oder .dif).");
    std::string target = LowerCase(FileNamePart(c.args[1]));
    if (!target.ends_with(".csv") && !target.ends_with(".dif"))
        return Usage(c.err, "Die Zieldatei muss auf .csv oder .dif enden.");
    if (!StartHome(c))
        return kExitFileMissing;
    TSList list;
    int rc = LoadDataFile(c.args[0], list, c.err);
    if (rc != kExitOk)
        return rc;
    // values being added just now belong to the export
    if (!WaitUntilUnlocked(c.args[0])) {
        ShowInUse(c.args[0]);
        return kExitFailed;
    }
    TXTab table;
    if (!TInProcX::BuildTotalExport(c.args[0], table))
        return kExitFailed;
    return table.SaveFile(c.args[1], BaseData().csvSeparator, true) ? kExitOk : kExitFailed;
}

int PlotCommand(TCliContext& c)
{
    int width = 1000;
    int height = 700;
    if (auto size = c.Option("--size")) {
        std::size_t xPos = size->find('x');
        width = ParseInteger(size->substr(0, xPos));
        height = xPos == std::string::npos ? 0 : ParseInteger(size->substr(xPos + 1));
    }
    std::string target = c.args.size() == 2 ? LowerCase(c.args[1]) : std::string();
    bool known = target.ends_with(".svg") || target.ends_with(".png") || target.ends_with(".pdf");
    if (!Exactly(c, 2) || !known || width < 100 || height < 100 || width > 10000 || height > 10000)
        return Usage(
            c.err, "plot erwartet eine Datei, eine Zieldatei (.png, .svg, .pdf) und gültige Optionen.");
    if (!StartHome(c))
        return kExitFileMissing;
    PlotRequest().Clear();
    int rc = IsChartFile(c.args[0]) ? ShowChart(c, c.args[0]) : ShowStored(c, c.args[0]);
    if (rc != kExitOk)
        return rc;
    auto views = PlotViews(PlotRequest().code);
    if (views.empty()) {
        Say(c.err,
            "Für Dateien der Art \"" + KindName(ProcedureKindOfFile(c.args[0]))
                + "\" gibt es keine Graphik.");
        return kExitFailed;
    }
    int view = views.front().first;
    if (auto v = c.Option("--view")) {
        // the tests of an equivalence file are named by their letters
        int letter = ProcedureKindOfFile(c.args[0]) == kKindEquivalence ? EquivalenceViewOfLetter(*v) : 0;
        view = letter > 0 ? letter : ParseInteger(*v);
        bool offered = false;
        for (const auto& [number, name] : views)
            offered = offered || number == view;
        if (!offered)
            return Usage(c.err, "Unbekannte Darstellung: " + *v);
    }
    TPic pic;
    if (!FillPlot(PlotRequest().code, PlotRequest().dataFile, view, pic, 100)) {
        Say(c.err, "Zu wenige Punkte für eine Graphik.");
        return kExitFailed;
    }
    return SavePicture(pic, c.args[1], width, height, false) ? kExitOk : kExitFailed;
}

int PrintCommand(TCliContext& c)
{
    if (!Exactly(c, 2) || !LowerCase(c.args[1]).ends_with(".pdf"))
        return Usage(c.err, "print erwartet eine Datei und eine Zieldatei .pdf.");
    if (!StartHome(c))
        return kExitFileMissing;
    PlotRequest().Clear();
    int rc = IsChartFile(c.args[0]) ? ShowChart(c, c.args[0]) : ShowStored(c, c.args[0]);
    if (rc != kExitOk)
        return rc;
    bool graphic = false;
    if (c.Has("--graphic")) {
        auto views = PlotViews(PlotRequest().code);
        graphic = !views.empty()
            && FillPlot(PlotRequest().code, PlotRequest().dataFile, views.front().first, Picture(), 100);
    }
    return PrintPagesToPdf(c.args[1], graphic) ? kExitOk : kExitFailed;
}

}
