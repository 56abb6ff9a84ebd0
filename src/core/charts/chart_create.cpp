/*
 * Backs the dialog that creates a chart file. The model holds the typed head data, parameters and
 * limit setup in public fields that the dialog reads and writes. It can copy head data from
 * another chart or start as the continuation of a predecessor that has limits. Ok runs the steps
 * in order: Check, then ChooseTarget for the file name (which may rename the predecessor for a
 * continuation), then BuildChart. Before saving it makes a backup of any file being replaced, and
 * it saves under an audit scope.
 */
#include "charts/chart_create.h"

#include "app/audit_trail.h"
#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/field_length.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "charts/chart_entry_rules.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_manual_limits.h"
#include "platform/user_dialogs.h"

#include <cmath>

namespace zam {

using namespace chart;

namespace {
    const char kUnsuitable[] = "Datei ungeeignet, enthält noch keine Grenzen!";

    // Line j of the parameter section, trimmed.
    std::string ParamLine(const TSectionFile& list, int j)
    {
        return Trim(list.GetLine(list.FindSection(kParams).index, j));
    }

    // Accepts only a parsed, finite value with parse status 0 that lies between low and high
    // inclusive.
    bool WholeInRange(const std::string& text, int low, int high)
    {
        TParsedNumber p = ParseNumber(text);
        return p.Valid() && std::isfinite(p.value) && p.status == 0 && p.value >= low && p.value <= high;
    }
}

// Skips a zero only while a digit follows it, so at least one digit always stays. "000" gives "0"
// and "020" gives "20"; "0.5" keeps its zero because '.' is not a digit, and a leading sign stops
// the skipping.
std::string WithoutLeadingZeros(const std::string& text)
{
    std::string t = Trim(text);
    std::size_t k = 0;
    while (k + 1 < t.size() && t[k] == '0' && std::isdigit(static_cast<unsigned char>(t[k + 1])) != 0)
        ++k;
    return t.substr(k);
}

// Range charts start with the centre line hidden and graphic flags "011", all others with "111".
// The choice lists come from the base data.
TChartCreateModel::TChartCreateModel(int chartKind)
    : kind(chartKind)
{
    showCentre = !IsRange();
    graphicFlags_ = IsRange() ? "011" : "111";
    BaseData().LoadChoices(111, &methods, &measuredChoices, &parameters);
}

std::string TChartCreateModel::Caption() const { return "Neuanlage " + ChartKindName(kind); }
bool TChartCreateModel::IsRange() const { return IsRangeChart(kind); }
// With manual limits there is no exclusion limit; the target page is offered only for manual
// limits on charts that are not range charts.
bool TChartCreateModel::ShowExclusion() const { return limitState != kStateManual; }
bool TChartCreateModel::ShowTargetPage() const { return limitState == kStateManual && !IsRange(); }
// A chart can be made a continuation only once, and only while its limits are not manual.
bool TChartCreateModel::ContinuationEnabled() const { return limitState != kStateManual && !continuation; }

// Both warning limits are parsed from the current limit line on each call, so they follow
// SetManualLimits or a continuation.
std::string TChartCreateModel::UpperWarning() const { return ParseLimitLine(limitLine).Text(kLimUpperWarn); }
std::string TChartCreateModel::LowerWarning() const { return ParseLimitLine(limitLine).Text(kLimLowerWarn); }

std::string TChartCreateModel::FileFilter() const
{
    // Filter in the form "name (mask)|mask" for the file dialogs.
    return ChartKindName(kind) + " (" + ChartMask(kind) + ")|" + ChartMask(kind);
}

bool TChartCreateModel::ChooseHeadSource()
{
    auto file = ChooseFile(
        "Karte mit Kopfdaten auswählen", StartFolders().dataDir, "", kOpenExisting, FileFilter());
    // False when the dialog is cancelled or the chosen file cannot be opened.
    return file && TakeHeadFrom(*file);
}

bool TChartCreateModel::TakeHeadFrom(const std::string& file)
{
    TSectionFile list;
    if (!OpenChart(list, file, kOpenShared))
        return false;
    // The kind used to read the head comes from the chosen file, so a chart of another kind can
    // still supply head data.
    TChartInfo info = ReadChartInfo(list, ChartKindOfFile(file));
    title = info.title;
    method = info.method;
    parameter = info.parameter;
    measured = info.measured;
    periodLength = WithoutLeadingZeros(ParamLine(list, kParamPeriodLength));
    // Exclusion and auto recalculation are copied only while manual limits are not set. Auto
    // recalculation is off only when its line starts with '0', so an empty line turns it on.
    if (ShowExclusion()) {
        exclusion = info.exclusionText;
        autoRecalc = ParamLine(list, kParamAutoRecalc).rfind('0', 0) != 0;
    }
    // A range chart takes the parallel count only when the source states one; otherwise the
    // current entry stays.
    if (IsRange() && !ParamLine(list, kParamParallel).empty())
        parallel = ParamLine(list, kParamParallel);
    return true;
}

bool TChartCreateModel::ChooseContinuation()
{
    auto file
        = ChooseFile("Vorgängerkarte auswählen", StartFolders().dataDir, "", kOpenExisting, FileFilter());
    return file && MakeContinuationOf(*file);
}

// Refuses a predecessor that is still pre-open, has no limit lines or is of another kind.
// Otherwise the new chart takes its head, parameters, graphic flags and last limit line.
bool TChartCreateModel::MakeContinuationOf(const std::string& file)
{
    TSectionFile list;
    if (!OpenChart(list, file, kOpenShared))
        return false;
    int state = LimitStateOf(list);
    TSectionRef limits = list.FindSection(kLimits);
    if (state == kStatePreOpen || limits.count == 0 || ChartKindOfFile(file) != kind) {
        ShowError(kUnsuitable);
        return false;
    }
    TakeHeadFrom(file);
    TChartInfo info = ReadChartInfo(list, kind);
    // Unlike in TakeHeadFrom, exclusion, auto recalculation and parallel count are taken
    // unconditionally here, because a continuation keeps its predecessor's parameters.
    exclusion = info.exclusionText;
    autoRecalc = ParamLine(list, kParamAutoRecalc).rfind('0', 0) != 0;
    parallel = ParamLine(list, kParamParallel);
    std::string flags = ParamLine(list, kParamGraphicFlags);
    // A flag line shorter than three characters leaves the current flags; the centre flag stays
    // off for range charts whatever the file says.
    if (flags.size() >= 3) {
        graphicFlags_ = flags.substr(0, 3);
        showCentre = !IsRange() && flags[0] == '1';
        showWarning = flags[1] == '1';
        showControl = flags[2] == '1';
    }
    // The last limit line is reused with its first five characters replaced by "   1 "; a line of
    // five or fewer characters leaves only that prefix.
    std::string last = list.GetLine(limits.index, limits.count - 1);
    limitLine = "   1 " + (last.size() > 5 ? last.substr(5) : std::string());
    // Any state other than manual becomes fixed. Only a manual predecessor passes its centre on as
    // the target.
    limitState = state == kStateManual ? kStateManual : kStateFixed;
    target = limitState == kStateManual ? ParseLimitLine(limitLine).Text(kLimCentre) : std::string();
    continuation = true;
    predecessor = file;
    return true;
}

// Manual limits clear the exclusion, and BuildChart then writes the exclusion as an empty line.
void TChartCreateModel::SetManualLimits(const std::string& line)
{
    limitLine = line;
    limitState = kStateManual;
    exclusion.clear();
}

void TChartCreateModel::ProposeTarget() { target = TargetProposal(UpperWarning(), LowerWarning()); }

// badField names the first failing field so the dialog can return to it. A head field that is too
// long fails without setting badField.
bool TChartCreateModel::Check()
{
    badField = TField::None;
    auto refuse = [this](TField field, const char* message) {
        badField = field;
        ShowError(message);
        return false;
    };
    if (FirstHeadTooLong({ title, method, parameter, measured }, {}) >= 0)
        return false;
    // Period length (15 to 60) and parallel count (2 to 10) are checked only for new charts, since
    // a continuation takes them from its predecessor.
    if (!continuation && !WholeInRange(periodLength, 15, 60))
        return refuse(TField::PeriodLength, "Unzulässiger Eintrag Periodenlänge (15 - 60)");
    if (limitState != kStateManual) {
        // Any finite value from 1 to 500 passes; unlike WholeInRange, the parse status is not
        // looked at.
        TParsedNumber p = ParseNumber(exclusion);
        if (!p.Valid() || !std::isfinite(p.value) || p.value < 1 || p.value > 500)
            return refuse(TField::Exclusion, "Unzulässiger Eintrag für %-Ausschlussgrenze (1 - 500)");
    }
    if (IsRange() && !continuation && !WholeInRange(parallel, 2, 10))
        return refuse(TField::Parallel, "Unzulässiger Eintrag Anz. Mehrfachmessungen (2 - 10)");
    // A target that ApplyTarget cannot put into the limit line fails the check; the adjusted line
    // is not kept here.
    if (ShowTargetPage() && !ApplyTarget(limitLine, Trim(target))) {
        badField = TField::Target;
        return false;
    }
    return true;
}

// The head section gets a fixed first line, then title, method, parameter, measured value and
// kind, plus the predecessor's file name for a continuation.
TSectionFile TChartCreateModel::BuildChart() const
{
    TSectionFile list;
    list.SetTitle(title);
    int head = list.AddSection(kHead).index;
    for (const std::string& l :
        { std::string("03"), title, method, parameter, measured, std::to_string(kind) })
        list.AddLine(head, l);
    if (continuation)
        list.AddLine(head, FileNamePart(predecessor));
    int params = list.AddSection(kParams).index;
    // Three characters in the order centre, warning, control; the centre is written as 0 for any
    // range chart.
    std::string flags = std::string(showCentre && !IsRange() ? "1" : "0") + (showWarning ? "1" : "0")
        + (showControl ? "1" : "0");
    // Parameter lines in this order: limit state, auto recalculation, period length, exclusion
    // (empty with manual limits), parallel count (empty unless a range chart), graphic flags.
    for (const std::string& l :
        { std::to_string(limitState), std::string(autoRecalc ? "1" : "0"), WithoutLeadingZeros(periodLength),
            limitState == kStateManual ? std::string() : WithoutLeadingZeros(CommaToPoint(exclusion)),
            IsRange() ? WithoutLeadingZeros(parallel) : std::string(), flags })
        list.AddLine(params, l);
    // A pre-open chart gets no limits section and no protocol entry. Otherwise the target is
    // applied to the limit line again, because Check did not keep the result; the plain line is
    // used if that fails.
    if (limitState != kStatePreOpen) {
        std::string line = limitLine;
        if (ShowTargetPage() && !Trim(target).empty())
            line = ApplyTarget(limitLine, Trim(target)).value_or(limitLine);
        list.AddLine(list.AddSection(kLimits).index, line);
        AddProtocolEntry(list, CurrentUser().name, { "Vorperiode abgeschlossen" });
    }
    return list;
}

bool TChartCreateModel::ChooseTarget(std::string& file, std::string& predecessorName)
{
    std::string filter = FileFilter();
    predecessorName = FileNamePart(predecessor);
    // For a continuation, answer 0 keeps the predecessor's name for the new chart and 1 picks a
    // new name; a new chart always takes 1. A negative answer cancels.
    int how = continuation
        ? ChooseOption("Auswählen", "Fortsetzungskarte",
            std::string_view("unter bisherigem Dateinamen anlegen^mit neuem Dateinamen anlegen"), 16200, 0)
        : 1;
    if (how < 0)
        return false;
    if (how == 0) {
        // the predecessor moves to the next free numbered name (the file
        // dialog asks before an existing file is replaced); the new chart
        // takes its name
        std::string proposal = ContinuationName(predecessor);
        auto moved = ChooseFile("Vorläuferkarte speichern unter", DirectoryPart(predecessor),
            FileNamePart(proposal), { TFileMode::CheckName, TFileMode::Ask }, filter);
        if (!moved)
            return false;
        // The new name for the predecessor must be non-empty, differ from the predecessor's path,
        // and be a chart file of the same kind.
        if (moved->empty() || *moved == predecessor || ChartKindOfFile(*moved) != kind
            || !IsChartFile(*moved)) {
            InvalidName(*moved);
            return false;
        }
        if (!RenameFile(predecessor, *moved)) {
            CannotCreate(*moved);
            return false;
        }
        predecessorName = FileNamePart(*moved);
        // The new chart is written under the predecessor's old path, which is now free.
        file = predecessor;
        return true;
    }
    auto chosen = ChooseFile("Neue Karte speichern", StartFolders().dataDir, ChartMask(kind),
        { TFileMode::CheckName, TFileMode::Ask }, filter);
    if (!chosen)
        return false;
    file = *chosen;
    // A file part without any dot gets the kind's extension before the name is checked.
    if (FileNamePart(file).find('.') == std::string::npos)
        file += ChartExtension(kind);
    if (!IsChartFile(file) || ChartKindOfFile(file) != kind) {
        InvalidName(file);
        return false;
    }
    return true;
}

// Any failed step keeps the dialog open; savedFile is set only after a successful save.
TChartCreateModel::TOkResult TChartCreateModel::Ok()
{
    if (!Check())
        return TOkResult::StayOpen;
    std::string file;
    std::string predecessorName;
    if (!ChooseTarget(file, predecessorName))
        return TOkResult::StayOpen;
    TSectionFile list = BuildChart();
    // The head's predecessor line gets the final name, which the rename in ChooseTarget may have
    // changed.
    if (continuation)
        list.SetLine(list.FindSection(kHead).index, kHeadPredecessor, predecessorName);
    // No backup is made when the predecessor has just been moved off this path; otherwise an
    // existing file is backed up first, and a failed backup stops the save.
    bool moved = continuation && file == predecessor;
    if (FileExists(file) && !moved && !MakeBackupCopy(file))
        return TOkResult::StayOpen;
    TAuditScope audit({ TAuditAction::Creation, {}, {}, {}, {} });
    if (!list.SaveFile(file, kOpenExclusive)) {
        // the predecessor goes back to its name rather than leaving a gap
        if (moved)
            RenameFile(JoinPath(DirectoryPart(file), predecessorName), file);
        return TOkResult::StayOpen;
    }
    StartFolders().dataDir = DirectoryPart(file);
    savedFile = file;
    ShowStatus("Kontrollkarte angelegt: " + file);
    return TOkResult::Saved;
}

}
