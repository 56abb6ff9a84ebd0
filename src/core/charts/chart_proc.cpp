/*
 * Runs the chart commands of the menu. Run decodes a code into a command group and refuses groups
 * that write data when the user may not change data. It then calls the matching step, and most
 * successful paths end in OpenChartView. OpenChartView opens the chart, shows the pages of the
 * chosen view and records the file in the shared static TCurrentChart, which later commands on
 * "the current chart" reopen. The dialogs that write charts are plugged in through a static
 * TChartDialogs; where one is missing, a notice says the function is not available.
 */
#include "charts/chart_proc.h"

#include "app/audit_trail.h"
#include "app/base_data.h"
#include "app/reason_prompt.h"
#include "app/start_directory.h"
#include "app/user_rights.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "charts/chart_alerts.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_opened.h"
#include "charts/chart_views.h"
#include "output/result_tables.h"
#include "platform/user_dialogs.h"

#include <optional>

namespace zam {

using namespace chart;

namespace {
    TChartDialogs& Dialogs()
    {
        // A function-local static; SetChartDialogs replaces the whole set at once.
        static TChartDialogs dialogs;
        return dialogs;
    }

    const char kClosePreQuestion[] = "Vorperiode abschließen?\r\r(Nach Abschluss können die Daten der\r"
                                     "Vorperiode nicht mehr geändert werden!)";

    // A current chart exists exactly when its file name is not empty.
    bool HasCurrentChart() { return !CurrentChart().file.empty(); }

    // The views of the chart on display; none without a chart or when it
    // cannot be read.
    std::optional<TViewFrame> CurrentFrame()
    {
        // The file is opened anew each time, so the views reflect the chart as it is stored now,
        // not as it was last shown.
        TOpenedChart prep;
        if (!HasCurrentChart() || !prep.Open(CurrentChart().file))
            return std::nullopt;
        return prep.Frame();
    }

    bool NotAvailable(const char* what)
    {
        ShowInfo(std::string(what) + " ist in dieser Version noch nicht verfügbar.");
        // Gives false so that callers can return the notice as the command's result.
        return false;
    }
}

TCurrentChart& CurrentChart()
{
    static TCurrentChart chart;
    return chart;
}

void SetChartDialogs(TChartDialogs dialogs) { Dialogs() = std::move(dialogs); }
const TChartDialogs& ChartDialogs() { return Dialogs(); }

bool TChartDispatcher::SelectChartFile(int kind, std::string& fileName)
{
    TStartFolders& start = StartFolders();
    // A data folder that no longer exists falls back to the start folder.
    if (!IsDirectory(start.dataDir))
        start.dataDir = start.startDir;
    std::string caption = "Auswählen " + ChartKindName(kind);
    std::string mask = ChartMask(kind);
    std::string filter = ChartKindName(kind) + " (" + mask + ")|" + mask;
    auto chosen = BaseData().PresetOption(kPresetExtendedFileDialog)
        ? ChooseDataFile(caption, start.dataDir, mask, filter, 700)
        : ChooseFile(caption, start.dataDir, "", kOpenExisting, filter);
    if (!chosen)
        return false;
    fileName = *chosen;
    // The folder of the chosen file becomes the start of the next selection.
    start.dataDir = DirectoryPart(fileName);
    return true;
}

bool TChartDispatcher::OpenChartView(const std::string& fileName, int requested)
{
    TOpenedChart prep;
    if (!prep.Open(fileName))
        return false;
    int view = prep.SelectView(requested);
    ShowOutput(prep.BuildPages(ProgramEvaluationContext()));
    TCurrentChart& c = CurrentChart();
    // The remembered page is kept only when the same file is shown again; another file starts on
    // page 0.
    if (c.file != fileName)
        c.page = 0;
    c.file = fileName;
    c.displayName = ShortenPath(fileName, 50);
    c.kind = prep.Info().kind;
    c.periods = prep.Info().periods;
    c.periodLength = prep.Info().periodLength;
    c.view = view;
    return true;
}

bool TChartDispatcher::Run(int code)
{
    TChartCommand command = DecodeChartCommand(code);
    bool ok = false;
    // The rights check comes before the dialog position is set, so a refusal leaves that position
    // untouched.
    if (GroupWritesData(command.group) && !MayChangeData(CurrentUser().rights)) {
        ShowError(kReadOnlyRefusal);
        return false;
    }
    // Every case only breaks, so the position is always reset to 0 before returning.
    SetDialogPosition(2);
    switch (command.group) {
    case TCommandGroup::ChartCheckLimits:
        ok = CheckLimits();
        break;
    case TCommandGroup::ChartChooseView:
        ok = ChooseView();
        break;
    case TCommandGroup::ChartClosePre:
        ok = ClosePrePeriod();
        break;
    case TCommandGroup::ChartShow: {
        std::string file;
        ok = SelectChartFile(command.kind, file) && OpenChartView(file, -1);
        break;
    }
    case TCommandGroup::ChartEnter: {
        std::string file;
        ok = SelectChartFile(command.kind, file) && EnterData(file);
        break;
    }
    case TCommandGroup::ChartCorrect:
        ok = HasCurrentChart() && EnterData(CurrentChart().file);
        break;
    case TCommandGroup::ChartCreate:
        // the new chart is not shown: the command ends as not completed
        if (CurrentUser().rights < 2) {
            if (Dialogs().create)
                Dialogs().create(command.kind);
            else
                NotAvailable("Die Neuanlage von Kontrollkarten");
        }
        ok = false;
        break;
    case TCommandGroup::ChartParameters:
        ok = ChangeParameters(command.kind);
        break;
    case TCommandGroup::ChartPrevious:
    case TCommandGroup::ChartNext:
        ok = Navigate(command.group == TCommandGroup::ChartNext);
        break;
    default:
        break;
    }
    SetDialogPosition(0);
    return ok;
}

bool TChartDispatcher::EnterData(const std::string& fileName)
{
    if (!Dialogs().enter)
        return NotAvailable("Die Dateneingabe für Kontrollkarten");
    std::optional<TEnteredValues> entered = Dialogs().enter(fileName);
    if (!entered || !OpenChartView(fileName, -1))
        return false;
    // a value out of control must stop the run at once, not when its mark is seen later
    CurrentChart().graphicAsked = AlertOnEntry(fileName, *entered) == TAlertAnswer::ShowPlot;
    return true;
}

bool TChartDispatcher::CheckLimits()
{
    // the individual limit check is not offered to the minimal rights level
    if (!HasCurrentChart() || CurrentUser().rights >= 2)
        return false;
    if (!Dialogs().limitCheck)
        return NotAvailable("Die Überprüfung der Kontrollgrenzen");
    return Dialogs().limitCheck(CurrentChart().file) && OpenChartView(CurrentChart().file, -1);
}

bool TChartDispatcher::ChooseView()
{
    std::optional<TViewFrame> opened = CurrentFrame();
    if (!opened)
        return false;
    TCurrentChart& c = CurrentChart();
    const TViewFrame& frame = *opened;
    // The entry of the view now shown is preselected; cancelling (entry < 0) or keeping it reopens
    // nothing and returns false.
    int preselected = ViewListEntry(EffectiveView(c.view, frame), frame);
    int entry = ChooseFromList({ .caption = "Auswählen",
        .label = "Neue Auswertungsperiode :",
        .items = ViewList(frame),
        .helpContext = 17900,
        .preselected = preselected });
    if (entry < 0 || entry == preselected)
        return false;
    return OpenChartView(c.file, ViewOfListEntry(entry, frame));
}

bool TChartDispatcher::ClosePrePeriod()
{
    if (!HasCurrentChart() || CurrentUser().rights >= 2)
        return false;
    if (AskYesNo(kClosePreQuestion) != kResYes)
        return false;
    std::string file = CurrentChart().file;
    TSectionFile list;
    if (!OpenChart(list, file, kOpenEdit))
        return false;
    // another user may have closed it meanwhile; the file stays as it is
    if (LimitStateOf(list) != kStatePreOpen || list.FindSection(kPrePeriod).count <= 5) {
        // Each refusal after the file was opened for editing releases its lock.
        ReleaseLock(file);
        return false;
    }
    std::optional<std::string> reason = AskChangeReason("Vorperiode abschließen");
    if (!reason) {
        ReleaseLock(file);
        return false;
    }
    SetLimitStateFixed(list, CurrentUser().name);
    // The audit scope covers the backup and the save that follow.
    TAuditScope audit({ TAuditAction::LimitChange, {}, {}, {}, *reason });
    if (!BackupBeforeSave(file) || !list.SaveFile(file, kOpenEdit)) {
        ReleaseLock(file);
        return false;
    }
    ShowStatus("Gespeichert: " + file);
    // After closing, the pre-period view (0) is shown from its first page.
    CurrentChart().page = 0;
    return OpenChartView(file, 0);
}

bool TChartDispatcher::Navigate(bool forward)
{
    std::optional<TViewFrame> opened = CurrentFrame();
    if (!opened)
        return false;
    TCurrentChart& c = CurrentChart();
    const TViewFrame& frame = *opened;
    int view = EffectiveView(c.view, frame);
    auto next = forward ? NextView(view, frame) : PreviousView(view, frame);
    // Nothing happens at either end, or when the next view resolves to the view already shown.
    if (!next || EffectiveView(*next, frame) == view)
        return false;
    // Moving onto the pre-period view starts on its first page.
    if (*next == 0)
        c.page = 0;
    return OpenChartView(c.file, *next);
}

bool TChartDispatcher::ChangeParameters(int kind)
{
    // level 1 chooses the rule pack only
    if (CurrentUser().rights > 1)
        return false;
    std::string file;
    if (!SelectChartFile(kind, file))
        return false;
    if (!Dialogs().parameters)
        return NotAvailable("Die Korrektur von Kontrollkartenparametern");
    return Dialogs().parameters(file) && OpenChartView(file, -1);
}

}
