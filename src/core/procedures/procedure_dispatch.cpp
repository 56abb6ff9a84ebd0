/*
 * Runs procedure commands: choosing a file to evaluate, entering or correcting data through entry
 * functions registered from outside, recomputing and showing results, and exporting all result
 * pages. Shared state lives in the single TDispatchState (current file, command code, focus, last
 * export choice and file) and in the map of entry functions filled by SetEntryFunction. Run
 * branches on the command's workflow. Evaluating shows the stored results through
 * StoredFileOutput. The entry paths end in ComputeLocked, which loads the file for editing,
 * computes through ComputeAndSave, releases the lock and shows the output. BuildTotalExport fills
 * a TExchangeTable according to the file kind, and DeliverExport sends it to the clipboard or to a
 * CSV/DIF file.
 */
#include "procedures/procedure_dispatch.h"

#include "app/base_data.h"
#include "app/file_choice.h"
#include "app/start_directory.h"
#include "app/user_rights.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "charts/chart_column_export.h"
#include "charts/chart_kind.h"
#include "charts/chart_opened.h"
#include "charts/chart_proc.h"
#include "output/exchange_table.h"
#include "output/result_tables.h"
#include "platform/user_dialogs.h"
#include "procedures/command_codes.h"
#include "procedures/evaluation.h"
#include "procedures/procedure_kind.h"
#include "procedures/procedure_registry.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace zam {

void TDispatchState::SetCurrentFile(const std::string& file)
{
    currentFile = file;
    // The display name is derived here, so it always follows the current file.
    displayName = ShortenPath(file, 50);
}

TDispatchState& DispatchState()
{
    // A function-local static: built on first use and shared by every caller.
    static TDispatchState state;
    return state;
}

namespace {
    std::map<std::string, TEntryFunction>& EntryFunctions()
    {
        // Keyed by entry part; registering the same part again replaces the earlier function.
        static std::map<std::string, TEntryFunction> functions;
        return functions;
    }

    const TEvaluationFunctions* EvaluationFor(int kind)
    {
        const TEvaluationFunctions* evaluation = EvaluationOf(kind);
        // The user is told here, so callers only need to stop on null.
        if (evaluation == nullptr)
            ShowInfo("Die Auswertung von Dateien der Art \"" + KindName(kind)
                + "\" ist in dieser Version noch nicht verfügbar.");
        return evaluation;
    }

    // The context of the run with the part of the file last entered in focus.
    TEvaluationContext ProcedureEvaluationContext()
    {
        TEvaluationContext context = ProgramEvaluationContext();
        // The focus says which part of the file was last entered, so the output can show that part
        // first.
        context.focusTest = DispatchState().focus;
        return context;
    }

    // The output becomes the result on display, of the file now current.
    void Show(const std::string& fileName, TEvaluationOutput output)
    {
        DispatchState().SetCurrentFile(fileName);
        ShowOutput(std::move(output));
    }

    std::optional<TEvaluationOutput> ComputeKind(
        TSectionFile& list, const std::string& fileName, int kind, const TEvaluationContext& context)
    {
        const TEvaluationFunctions* evaluation = EvaluationFor(kind);
        // Output is built only from a list that was computed and saved successfully; a missing
        // evaluation or a failed computation gives nullopt.
        if (evaluation == nullptr || !ComputeAndSave(*evaluation, list, fileName))
            return std::nullopt;
        return EvaluationOutput(*evaluation, { list, fileName }, context);
    }

    TRecompute LoadFailure(const TSectionFile& list)
    {
        switch (list.LoadFailure()) {
        case TSectionFile::TLoadFailure::Missing:
            return TRecompute::Missing;
        case TSectionFile::TLoadFailure::Unreadable:
            return TRecompute::Unreadable;
        // Any other load failure is reported as Refused.
        default:
            return TRecompute::Refused;
        }
    }
}

void SetEntryFunction(const std::string& entryPart, TEntryFunction function)
{
    EntryFunctions()[entryPart] = std::move(function);
}

std::optional<TEvaluationOutput> StoredFileOutput(
    const std::string& fileName, const TEvaluationContext& context)
{
    TSectionFile list;
    // Opened exclusively; a load failure or a file that is not a data file gives nullopt without a
    // message.
    if (!list.LoadFile(fileName, kOpenExclusive) || !IsZamDataFile(list, fileName))
        return std::nullopt;
    // The kind is taken from the file name, not from the file's content.
    const TEvaluationFunctions* evaluation = EvaluationFor(ProcedureKindOfFile(fileName));
    if (evaluation == nullptr)
        return std::nullopt;
    return EvaluationOutput(*evaluation, { list, fileName }, context);
}

TRecomputed RecomputeFile(
    const std::string& fileName, int kind, bool backup, const TEvaluationContext& context)
{
    TSectionFile list;
    // When loading fails the status comes from the load failure and the output is empty.
    if (!list.LoadFile(fileName, kOpenEdit))
        return { LoadFailure(list), {} };
    // This status stays only when the file loads but is not a data file.
    TRecomputed result { TRecompute::NotDataFile, {} };
    if (IsZamDataFile(list, fileName)) {
        std::optional<TEvaluationOutput> output;
        // A failed backup skips computing, which makes the status Failed.
        if (!backup || BackupBeforeSave(fileName))
            output = ComputeKind(list, fileName, kind, context);
        result.status = output ? TRecompute::Done : TRecompute::Failed;
        if (output)
            result.output = std::move(*output);
    }
    // Reached on every path after a successful load, whether or not the file was a data file.
    ReleaseLock(fileName);
    return result;
}

bool TProcedureDispatcher::SelectFile(
    const std::string& caption, const std::string& pattern, std::string& fileName)
{
    TStartFolders& start = StartFolders();
    // A data directory that no longer exists falls back to the start directory.
    if (!IsDirectory(start.dataDir))
        start.dataDir = start.startDir;
    // The pattern's first character is dropped to find the kind, e.g. "*.abc" gives ".abc"; the
    // filter then reads "Kind (*.abc)|*.abc".
    std::string kind = KindName(ProcedureKind(pattern.substr(1)));
    std::string filter = kind + " (" + pattern + ")|" + pattern;
    // the file the user works on is the likeliest choice again
    const std::string& current = DispatchState().currentFile;
    // The current file is proposed only if its name fits the pattern and it still exists.
    bool propose
        = !current.empty() && MatchesAnyPattern(FileNamePart(current), { pattern }) && FileExists(current);
    std::string dir = propose ? DirectoryPart(current) : start.dataDir;
    std::string proposal = propose ? current : std::string();
    auto chosen = BaseData().PresetOption(kPresetExtendedFileDialog)
        ? ChooseDataFile(caption, dir, pattern, filter, 700, proposal)
        : ChooseFile(caption, dir, proposal, kOpenExisting, filter);
    if (!chosen) {
        // On cancel the output name is cleared, so callers never see a stale name.
        fileName.clear();
        return false;
    }
    fileName = *chosen;
    // The next choice starts in the folder of this one.
    start.dataDir = DirectoryPart(fileName);
    return true;
}

bool TProcedureDispatcher::Run()
{
    TDispatchState& state = DispatchState();
    int code = state.commandCode;
    const TProcedureCommand* command = FindProcedureCommand(code);
    bool ok = false;
    SetDialogPosition(2);
    // Only commands whose entry part has a registered function can use the entry workflows; the
    // others fall through to the not-available message.
    bool entryPlugged = command != nullptr && EntryFunctions().count(command->entryPart) != 0;
    // a file chosen anew starts without a part to show first
    if (command != nullptr && command->workflow != TWorkflow::Entry)
        state.focus = ' ';
    // entering and correcting write the file; the read-only role only looks
    if (command != nullptr && command->workflow != TWorkflow::Select
        && !MayChangeData(CurrentUser().rights)) {
        ShowError(kReadOnlyRefusal);
        return false;
    }
    if (command != nullptr && command->workflow == TWorkflow::Select) {
        std::string file;
        // Selecting shows the stored results without recomputing them.
        ok = SelectFile(command->selectCaption, command->filter, file) && EvaluateFile(file);
    } else if (command != nullptr && command->workflow == TWorkflow::SelectThenEntry && entryPlugged) {
        std::string file;
        if (SelectFile(command->selectCaption, command->filter, file)
            && EntryFunctions()[command->entryPart](file))
            ok = ComputeLocked(file, false);
        // afterwards the display and a correction behave as after
        // evaluating the file
        if (ok)
            state.commandCode = code = FindProcedure(command->kind)->evaluateCode;
    } else if (command != nullptr && command->workflow == TWorkflow::Entry && entryPlugged) {
        // Correction codes work on the current file; a fresh entry starts with an empty name.
        std::string file = IsCorrectionCode(code) ? state.currentFile : std::string();
        if (EntryFunctions()[command->entryPart](file))
            ok = ComputeLocked(file, false);
    } else if (command != nullptr) {
        SetDialogPosition(0);
        std::string caption = command->menuCaption;
        // Every '&' is removed from the menu caption before it is shown in the message.
        caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
        ShowInfo("Die Dateneingabe \"" + caption + "\" ist in dieser Version noch nicht verfügbar.");
    }
    SetDialogPosition(0);
    // The shown pages take the command code only after success.
    if (ok)
        ShownPages().CommandCode = code;
    return ok;
}

bool TProcedureDispatcher::EvaluateFile(const std::string& fileName)
{
    std::optional<TEvaluationOutput> output = StoredFileOutput(fileName, ProcedureEvaluationContext());
    if (!output)
        return false;
    Show(fileName, std::move(*output));
    return true;
}

bool TProcedureDispatcher::OpenFile(const std::string& fileName)
{
    int kind = ProcedureKindOfFile(fileName);
    const TProcedureDescriptor* row = FindProcedure(kind);
    // Kinds without an evaluate command, and chart files, are refused.
    if (row == nullptr || row->evaluateCode == 0 || IsChartFile(fileName)) {
        ShowError("Datei " + fileName + " ist keine ZAM-Datei!");
        return false;
    }
    TDispatchState& state = DispatchState();
    int previous = state.commandCode;
    state.commandCode = row->evaluateCode;
    state.focus = ' ';
    if (!EvaluateFile(fileName)) {
        // The previous command code is restored, so a failed open leaves the state unchanged.
        state.commandCode = previous;
        return false;
    }
    ShownPages().CommandCode = state.commandCode;
    return true;
}

bool TProcedureDispatcher::ComputeFile(TSectionFile& list, const std::string& fileName)
{
    // Works on a list the caller has already loaded, and releases no lock itself.
    std::optional<TEvaluationOutput> output
        = ComputeKind(list, fileName, ProcedureKindOfFile(fileName), ProcedureEvaluationContext());
    if (!output)
        return false;
    Show(fileName, std::move(*output));
    return true;
}

bool TProcedureDispatcher::ComputeLocked(const std::string& fileName, bool backup)
{
    TRecomputed result
        = RecomputeFile(fileName, ProcedureKindOfFile(fileName), backup, ProcedureEvaluationContext());
    TRecompute status = result.status;
    bool notRead
        = status == TRecompute::Missing || status == TRecompute::Unreadable || status == TRecompute::Refused;
    if (notRead && !FileExists(fileName))
        ShowError("Datei " + fileName + " ist nicht mehr vorhanden.");
    if (status != TRecompute::Done)
        return false;
    Show(fileName, std::move(result.output));
    return true;
}

bool TProcedureDispatcher::BuildTotalExport(const std::string& fileName, TExchangeTable& table)
{
    table.Clear();
    TSectionFile list;
    // A file with at most one section is treated as a file error.
    if (!list.LoadFile(fileName, kOpenExclusive) || list.SectionCount() <= 1) {
        ShowError("Dateifehler! Gesamt-Export nicht möglich!");
        return false;
    }
    int kind = ProcedureKindOfFile(fileName);
    if (kind == kKindTable || kind == kKindBaseData)
        return true;
    // This range relies on the chart kinds having consecutive codes from the mean chart to the
    // extended range chart.
    if (kind >= kKindMeanChart && kind <= kKindExtendedRangeChart) {
        // a chart exports its values in columns at the cells of its control
        // line; its display window still exports the pages on display
        ReportDamagedParams(list, fileName);
        TOpenedChart prep;
        prep.Open(list, fileName);
        BuildChartColumnExport(
            prep, BaseData().GetIoControl(kChartIoOutputLine), ProgramEvaluationContext(), table);
        return ExportTableComplete(table);
    }
    const TEvaluationFunctions* evaluation = EvaluationOf(kind);
    if (evaluation == nullptr) {
        ShowInfo("Der Gesamt-Export von Dateien der Art \"" + KindName(kind)
            + "\" ist in dieser Version noch nicht verfügbar.");
        return false;
    }
    ExportEvaluation(*evaluation, table, { list, fileName }, ProgramEvaluationContext());
    // Success means the exported table is complete.
    return ExportTableComplete(table);
}

bool TProcedureDispatcher::TotalExport()
{
    TExchangeTable table;
    if (!BuildTotalExport(DispatchState().currentFile, table))
        return false;
    return DeliverExport(table);
}

bool TProcedureDispatcher::DeliverExport(const TExchangeTable& table)
{
    if (!ExportTableComplete(table))
        return false;
    int target = BaseData().exportTarget;
    // A target of 0 means asking every time; choice 0 maps to the clipboard (1) and choice 1 to a
    // file (2), and the last choice is preselected.
    if (target == 0) {
        int choice = ChooseOption("Gesamt-Ergebnisexport", "Ziel für Export auswählen",
            std::string_view("nach Zwischenablage^in csv-/dif-Datei"), 0, DispatchState().lastExportChoice);
        if (choice < 0)
            return false;
        DispatchState().lastExportChoice = choice;
        target = choice + 1;
    }
    if (target == 1) {
        table.CopyToClipboard();
        ShowInfo("Alle Ergebnisseiten in Zwischenablage kopiert!");
        return true;
    }
    auto file = ChooseFile("Export-Datei(*.csv oder *.dif) auswählen", StartFolders().exportDir,
        FileNamePart(DispatchState().lastExportFile), { TFileMode::Ask, TFileMode::CheckName },
        "csv/dif-Datei(*.csv/\\*.dif)|*.csv;*.dif");
    if (!file)
        return false;
    StartFolders().exportDir = DirectoryPart(*file);
    // a name typed without extension is a CSV file
    std::string exportFile = *file;
    // Only the name part is checked, so a dot in a folder name does not count: "results" becomes
    // "results.csv", while "results.dif" stays as it is.
    if (FileNamePart(exportFile).find('.') == std::string::npos)
        exportFile += ".csv";
    // A failed save returns before the file is remembered or the status is shown.
    if (!table.SaveFile(exportFile, BaseData().csvSeparator, true))
        return false;
    DispatchState().lastExportFile = exportFile;
    ShowStatus("Export gespeichert: " + exportFile);
    return true;
}

}
