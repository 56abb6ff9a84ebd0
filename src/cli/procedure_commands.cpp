/*
 * Implements show, show --json, evaluate and export on data files, plus the two helpers that give
 * a file's stored or chart-window output to the paint commands. Each command checks its argument
 * count first, then runs StartHome, then loads the file with LoadDataFile, whose exit code is
 * passed through. Results go to c.out as plain-text pages or JSON, or into the export target file;
 * messages go to c.err.
 */
#include "cli/procedure_commands.h"

#include "app/base_data.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_opened.h"
#include "charts/chart_proc.h"
#include "cli/page_print.h"
#include "output/exchange_table.h"
#include "procedures/evaluation.h"
#include "procedures/procedure_dispatch.h"
#include "procedures/procedure_kind.h"
#include "procedures/procedure_registry.h"
#include "procedures/stored_json.h"

namespace zam {

int StoredOutput(TCliContext& c, const std::string& file, TEvaluationOutput& output)
{
    TSectionFile list;
    // The load serves as the check and gives the exit code; StoredFileOutput then reads the file
    // again by its name.
    int rc = LoadDataFile(file, list, c.err);
    if (rc != kExitOk)
        return rc;
    std::optional<TEvaluationOutput> stored = StoredFileOutput(file, ProgramEvaluationContext());
    // No stored output gives kExitFailed with no message of its own here.
    if (!stored)
        return kExitFailed;
    output = std::move(*stored);
    return kExitOk;
}

int ChartOutput(TCliContext& c, const std::string& file, TEvaluationOutput& output)
{
    TSectionFile list;
    int rc = LoadDataFile(file, list, c.err);
    if (rc != kExitOk)
        return rc;
    TOpenedChart prep;
    if (!prep.Open(file))
        return kExitFailed;
    // SelectView(-1) gives the last period's pages, as the header describes.
    prep.SelectView(-1);
    output = prep.BuildPages(ProgramEvaluationContext());
    return kExitOk;
}

namespace {
    bool Exactly(TCliContext& c, std::size_t count) { return c.args.size() == count; }
}

int ShowCommand(TCliContext& c)
{
    if (!Exactly(c, 1))
        return Usage(c.err, "show erwartet genau eine Datei.");
    if (!StartHome(c))
        return kExitFileMissing;
    TEvaluationOutput output;
    int rc = StoredOutput(c, c.args[0], output);
    // Pages are printed only on success; otherwise only the exit code tells what went wrong.
    if (rc == kExitOk)
        PrintPages(output.pages, c.out);
    return rc;
}

int ShowJsonCommand(TCliContext& c)
{
    if (!Exactly(c, 1))
        return Usage(c.err, "show erwartet genau eine Datei.");
    // --view is refused here because the JSON always holds the whole stored results.
    if (c.Has("--view"))
        return Usage(c.err, "Die Option --view gilt nicht zusammen mit --json.");
    if (!StartHome(c))
        return kExitFileMissing;
    const std::string& file = c.args[0];
    TSectionFile list;
    int rc = LoadDataFile(file, list, c.err);
    if (rc != kExitOk)
        return rc;
    // a chart is read as its window opens it
    if (IsChartFile(file)) {
        // The chart's head and damaged parameters are handled on list before the results are
        // written from it.
        RewriteChartHead(list, file);
        ReportDamagedParams(list, file);
    }
    if (!WriteStoredResultsJson(list, file, c.out)) {
        Say(c.err,
            "Für Dateien der Art \"" + KindName(ProcedureKindOfFile(file)) + "\" gibt es keine Ergebnisse.");
        return kExitFailed;
    }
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
    // Kind 0 means an unknown file type; this is checked before the name is checked or anything is
    // read.
    if (kind == 0) {
        Say(c.err, "Unbekannte Dateiart: " + file + "; die Datei bleibt unverändert.");
        return kExitNotDataFile;
    }
    if (int rc = CheckDataFileName(file, c.err); rc != kExitOk)
        return rc;
    // known from the kind alone: refused before the file is read or locked
    if (!HasEvaluation(kind)) {
        Say(c.err,
            "Die Auswertung von Dateien der Art \"" + KindName(kind)
                + "\" ist in dieser Version noch nicht verfügbar.");
        return kExitFailed;
    }
    TRecomputed result = RecomputeFile(file, kind, true, ProgramEvaluationContext());
    // Missing and Unreadable map to the file-missing exit code; Refused and Failed fall through to
    // kExitFailed.
    switch (result.status) {
    case TRecompute::Done:
        PrintPages(result.output.pages, c.out);
        return kExitOk;
    case TRecompute::Missing:
    case TRecompute::Unreadable:
        return kExitFileMissing;
    case TRecompute::NotDataFile:
        return kExitNotDataFile;
    case TRecompute::Refused:
    case TRecompute::Failed:
        break;
    }
    return kExitFailed;
}

int ExportCommand(TCliContext& c)
{
    if (!Exactly(c, 2))
        return Usage(c.err, "export erwartet eine Datei und eine Zieldatei (.csv oder .dif).");
    // Only the file-name part is tested, lowercased, so a folder name with a dot does not count.
    std::string target = LowerCase(FileNamePart(c.args[1]));
    if (!target.ends_with(".csv") && !target.ends_with(".dif"))
        return Usage(c.err, "Die Zieldatei muss auf .csv oder .dif enden.");
    if (!StartHome(c))
        return kExitFileMissing;
    TSectionFile list;
    int rc = LoadDataFile(c.args[0], list, c.err);
    if (rc != kExitOk)
        return rc;
    // values being added just now belong to the export
    if (!WaitUntilUnlocked(c.args[0])) {
        ShowInUse(c.args[0]);
        return kExitFailed;
    }
    TExchangeTable table;
    if (!TProcedureDispatcher::BuildTotalExport(c.args[0], table))
        return kExitFailed;
    // The table is written with the laboratory's CSV separator from the base data.
    return table.SaveFile(c.args[1], BaseData().csvSeparator, true) ? kExitOk : kExitFailed;
}

}
