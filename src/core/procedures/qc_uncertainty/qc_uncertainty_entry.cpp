/*
 * The entry model behind the dialog for the measurement uncertainty from quality control data: it
 * loads a stored file into the source list, the recovery chart fields and the reference grid, and
 * it writes them back into the file's sections. Open fills the model and then keeps Serialized()
 * in original_sources_, so that HasChanges and ProtocolLines also see edits to the sources and the
 * bias choice. Ok compacts the entry and skips an unchanged existing file. It then runs
 * CheckMessages, which writes the head and the data into list_ and reads them back through
 * ReadQmuInput, so that the evaluation's own checks decide whether the file is saved. Chart
 * sources are kept as a file and a window, and their labels are read again from the chart on each
 * Open.
 */
#include "procedures/qc_uncertainty/qc_uncertainty_entry.h"

#include "app/base_data.h"
#include "app/file_reference.h"
#include "app/start_directory.h"
#include "base/change_protocol.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/path_names.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "platform/user_dialogs.h"
#include "procedures/procedure_head.h"
#include "procedures/qc_uncertainty/qc_uncertainty_calc.h"
#include "procedures/qc_uncertainty/qc_uncertainty_layout.h"

#include <algorithm>

namespace zam {

namespace {
    constexpr TEntryFacts kFacts { qmu::kFile, false, 8 };

    // Indices into headSlots for k and the concentration; SyncHead turns commas into points in
    // both before they are written.
    constexpr int kCoverageSlot = qmu::head::kCoverage;
    constexpr int kConcentrationSlot = qmu::head::kConcentration;

    // Anything but Absolute is written as the relative code, which matches Open, where any field
    // that does not start with the absolute code reads as relative.
    char ScaleCode(TQmuScale s)
    {
        return s == TQmuScale::Absolute ? qmu::scale::kAbsolute : qmu::scale::kRelative;
    }

    // Typed falls through to the typed code, and Open reads any character it does not know back as
    // Typed, so every kind survives a save and a reload.
    char KindCode(TQmuSourceKind k)
    {
        switch (k) {
        case TQmuSourceKind::MeanChart:
            return qmu::source_kind::kMeanChart;
        case TQmuSourceKind::RangeChart:
            return qmu::source_kind::kRangeChart;
        case TQmuSourceKind::Typed:
            break;
        }
        return qmu::source_kind::kTyped;
    }

    // The exclusion field of a chart window: "1" when its out-of-control values are left out.
    std::string ExcludeCode(const TQmuWindowRef& ref)
    {
        return ref.excludeOutOfControl ? std::string(1, qmu::kExcludeOutOfControl) : std::string();
    }

    // Only the first non-blank character counts; an empty field means the out-of-control values
    // stay in the window.
    bool IsExcludeCode(const std::string& field)
    {
        std::string f = Trim(field);
        return !f.empty() && f[0] == qmu::kExcludeOutOfControl;
    }

    // The caret separates the stored fields, so it is replaced by a blank in free text, and then
    // the text is trimmed: "Probe^A " is stored as "Probe A".
    std::string Blanked(std::string text)
    {
        std::replace(text.begin(), text.end(), kCaret, ' ');
        return Trim(text);
    }

    // Where the chart of a place is looked for, and what it is called.
    struct TChartPlace {
        int kind;
        const char* mask;
        const char* filter;
        const char* caption;
    };

    // Any kind other than RangeChart, Typed included, gets the mean chart's file mask, filter and
    // expected chart kind.
    TChartPlace PlaceOf(TQmuSourceKind kind)
    {
        if (kind == TQmuSourceKind::RangeChart)
            return { kChartRange, "*.spk", "Spannweitenkarte (*.spk)|*.spk",
                "Spannweitenkarte für u(Rw) auswählen" };
        return { kChartMean, "*.mwk", "Mittelwertkarte (*.mwk)|*.mwk",
            "Mittelwertkarte für u(Rw) auswählen" };
    }

    constexpr TChartPlace kRecoveryPlace { kChartRecovery, "*.wdk", "Wiederfindungsraten-Karte (*.wdk)|*.wdk",
        "Wiederfindungsraten-Karte für die Messabweichung auswählen" };

    // The window's text as the chart that `ownFile` names gives it now.
    std::string WindowLabel(const std::string& stored, const std::string& ownFile, const TQmuWindowRef& ref)
    {
        // The stored path is resolved against the entry's own file. A chart outside the data
        // folder gets a fixed text without being read. A window that cannot be loaded or has no
        // label shows an empty text when the file exists, and "Datei fehlt" when it does not.
        TFileReference file = ResolveFileReference(stored, ownFile);
        if (file.outside)
            return "außerhalb des Datenordners";
        TQmuWindow w;
        if (!LoadWindow(file.path, ref, w) || w.data.label.empty())
            return FileExists(file.path) ? std::string() : "Datei fehlt";
        return w.data.label;
    }

    // The figure in each item depends on the chart kind: a mean chart shows s and its relative
    // value, a range chart shows R/d2, and any other chart shows the RMS of the recovery rates.
    std::string WindowChoiceText(const TQmuWindow& w)
    {
        const TQmuWindowFigures& f = w.figures;
        std::string text
            = w.data.label + ":  n = " + std::to_string(f.n) + ",  Mittelwert = " + FormatAuto(f.mean);
        if (w.data.kind == kChartMean)
            text += ",  s = " + FormatAuto(f.sd) + " (" + FormatFixed(2, f.relativeSd) + " %)";
        else if (IsRangeChart(w.data.kind))
            text += ",  s = R/d2 = " + FormatFixed(2, f.rangeSd) + " %";
        else
            text += ",  RMS = " + FormatFixed(2, f.rmsRecovery) + " %";
        return text;
    }
}

// The grid gets eight headed columns and at most qmu::kMaxReferences rows.
TQcUncertaintyEntry::TQcUncertaintyEntry()
    : TEntryModel({ " Art (RM/RV)", " Bezeichnung", " Messwert", " Referenzwert", " u(Ref)", " s (RV)",
                      " Teilnehmer", " u, s in %" },
        qmu::kMaxReferences, kFacts)
{
    // proposed, it is no entry of the user
    headSlots[kCoverageSlot] = "2";
    // The original slot also holds "2", so the proposed k does not count as a change of an
    // untouched new entry.
    originalSlots_[kCoverageSlot] = "2";
}

bool TQcUncertaintyEntry::Open(const std::string& file)
{
    // The choices are loaded before the early return, so a new entry has them as well.
    LoadChoices();
    if (file.empty()) {
        // the sources as proposed are no entry of the user
        original_sources_ = Serialized();
        return true;
    }
    if (!TEntryModel::Open(file))
        return false;
    // Cleared so that reopening replaces the sources instead of appending to them.
    sources.clear();
    TSectionRef s = list_.FindSection(qmu::section::kSources);
    // At most qmu::kMaxSources lines are read; further lines in the file are ignored.
    for (int j = 0; j < s.count && j < qmu::kMaxSources; ++j) {
        namespace f = qmu::sources;
        std::vector<std::string> v = SplitFields(list_.GetLine(s.index, j), kCaret, f::kFields);
        TQmuSourceEntry e;
        char kind = v[f::kKind].empty() ? ' ' : v[f::kKind][0];
        e.kind = kind == qmu::source_kind::kMeanChart ? TQmuSourceKind::MeanChart
            : kind == qmu::source_kind::kRangeChart   ? TQmuSourceKind::RangeChart
                                                      : TQmuSourceKind::Typed;
        e.scale = !v[f::kScale].empty() && v[f::kScale][0] == qmu::scale::kAbsolute ? TQmuScale::Absolute
                                                                                    : TQmuScale::Relative;
        e.text = Trim(v[f::kText]);
        e.value = Trim(v[f::kValue]);
        e.window.kind
            = WindowKindOfCode(v[f::kWindow].empty() ? ' ' : v[f::kWindow][0]).value_or(TQmuWindowKind::All);
        e.window.first = ParseInteger(v[f::kFirst]);
        e.window.last = ParseInteger(v[f::kLast]);
        e.window.excludeOutOfControl = IsExcludeCode(v[f::kExclude]);
        // Only chart sources get a label, read now from the chart, so a label shows the chart's
        // current window text or why it cannot be read.
        if (e.kind != TQmuSourceKind::Typed)
            e.label = WindowLabel(e.text, file, e.window);
        sources.push_back(std::move(e));
    }
    // The bias comes from a recovery chart only when the head slot starts with the recovery code;
    // anything else means the reference table.
    recoveryBias = !headSlots[qmu::head::kBiasSource].empty()
        && headSlots[qmu::head::kBiasSource][0] == qmu::bias_source::kRecoveryChart;
    tableScale = !headSlots[qmu::head::kBiasScale].empty()
            && headSlots[qmu::head::kBiasScale][0] == qmu::scale::kAbsolute
        ? TQmuScale::Absolute
        : TQmuScale::Relative;
    std::vector<std::string> rec = SectionLines(list_, qmu::section::kRecovery, qmu::recovery::kLines);
    recoveryFile = Trim(rec[qmu::recovery::kFile]);
    std::string code = Trim(rec[qmu::recovery::kWindow]);
    recoveryWindow.kind = WindowKindOfCode(code.empty() ? ' ' : code[0]).value_or(TQmuWindowKind::All);
    recoveryWindow.first = ParseInteger(rec[qmu::recovery::kFirst]);
    recoveryWindow.last = ParseInteger(rec[qmu::recovery::kLast]);
    recoveryWindow.excludeOutOfControl = IsExcludeCode(rec[qmu::recovery::kExclude]);
    spiking = Trim(rec[qmu::recovery::kSpiking]);
    // The recovery file and window are read in any case, but its label is only loaded when the
    // recovery chart is the bias source.
    if (recoveryBias)
        recoveryLabel = WindowLabel(recoveryFile, file, recoveryWindow);
    TSectionRef b = list_.FindSection(qmu::section::kBias);
    // Rows start at 1 under the fixed heading row; stored lines beyond DataRows() are dropped.
    grid.ClearNonFixed();
    for (int j = 0; j < b.count && j < DataRows(); ++j) {
        namespace f = qmu::bias;
        std::vector<std::string> v = SplitFields(list_.GetLine(b.index, j), kCaret, f::kFields);
        // Any kind code other than the proficiency test code shows as "RM".
        bool pt = !v[f::kKind].empty() && v[f::kKind][0] == qmu::reference_kind::kProficiencyTest;
        grid.SetCell(kColKind, j + 1, pt ? "RV" : "RM");
        grid.SetCell(kColText, j + 1, Trim(v[f::kText]));
        grid.SetCell(kColMeasured, j + 1, Trim(v[f::kMeasured]));
        grid.SetCell(kColReference, j + 1, Trim(v[f::kReference]));
        grid.SetCell(kColU, j + 1, Trim(v[f::kUncertainty]));
        grid.SetCell(kColSd, j + 1, Trim(v[f::kSd]));
        grid.SetCell(kColParticipants, j + 1, Trim(v[f::kParticipants]));
        bool relative
            = !v[f::kUncertaintyScale].empty() && v[f::kUncertaintyScale][0] == qmu::scale::kRelative;
        // "%" marks a relative u(Ref) and s; WriteData reads any "%" in this column back as
        // relative.
        grid.SetCell(kColUScale, j + 1, relative ? "%" : "");
    }
    // Both baselines are taken after the load, so a freshly opened file has no changes.
    original_ = grid;
    original_sources_ = Serialized();
    return true;
}

std::vector<TEntryField> TQcUncertaintyEntry::HeadFields() const
{
    // The common head fields with the third and fourth relabelled, followed by the fields for k
    // and the concentration.
    std::vector<TEntryField> fields = TEntryModel::HeadFields();
    fields[2].label = "Parameter:";
    fields[3].label = "Messgröße:";
    fields.push_back(
        { kCoverageSlot, "Erweiterungsfaktor k:", 10, false, {}, "k aus Zwischenablage kopieren|", "" });
    fields.push_back({ kConcentrationSlot, "Konzentration:", 20, false, {},
        "Konzentration aus Zwischenablage kopieren|", "" });
    return fields;
}

std::string TQcUncertaintyEntry::Serialized() const
{
    // A single string that fingerprints the sources and the bias choice. It is compared only with
    // original_sources_ and is never written to the file; the grid is not part of it.
    std::string s;
    for (const TQmuSourceEntry& e : sources)
        s += std::string(1, KindCode(e.kind)) + ScaleCode(e.scale) + e.text + "^" + e.value + "^"
            + WindowCode(e.window.kind) + std::to_string(e.window.first) + "-" + std::to_string(e.window.last)
            + ExcludeCode(e.window) + "\n";
    // "W" or "T" records whether the recovery chart or the table is the bias source, followed by
    // the table's scale and the recovery fields.
    s += std::string(recoveryBias ? "W" : "T") + ScaleCode(tableScale) + recoveryFile + "^"
        + WindowCode(recoveryWindow.kind) + std::to_string(recoveryWindow.first) + "-"
        + std::to_string(recoveryWindow.last) + ExcludeCode(recoveryWindow) + "^" + spiking;
    return s;
}

bool TQcUncertaintyEntry::HasChanges() const
{
    return TEntryModel::HasChanges() || Serialized() != original_sources_;
}

std::vector<std::string> TQcUncertaintyEntry::ProtocolLines() const
{
    std::vector<std::string> lines = TEntryModel::ProtocolLines();
    // Lines are added only for an existing file whose sources or bias choice changed. If the base
    // gave no lines, a time and user line is added first, so the note has its heading.
    if (!existingFile || Serialized() == original_sources_)
        return lines;
    if (lines.empty())
        lines.push_back(CleanLine(NowText() + " : " + Trim(CurrentUser().name)));
    lines.push_back(std::string(kHeadChangePrefix) + "Quellen u(Rw) / Messabweichung geändert");
    return lines;
}

bool TQcUncertaintyEntry::ChooseWindow(
    const std::string& file, int expectedKind, TQmuWindowRef& ref, std::string& label)
{
    // When the chart cannot be opened, false is returned without a message from here.
    TSectionFile chart;
    if (!OpenChart(chart, file, kOpenShared))
        return false;
    // A file that is no chart counts as kind 0, which never fits.
    int kind = IsChartFile(file) ? ChartKindOfFile(file) : 0;
    // A range chart place accepts any range chart kind; the other places need exactly the expected
    // kind.
    bool fits = expectedKind == kChartRange ? IsRangeChart(kind) : kind == expectedKind;
    if (!fits) {
        TQmuCheck c { TQmuCheckKind::WrongChartKind, TQmuPlace::None, 0, FileNamePart(file), {},
            expectedKind };
        ShowError(QmuCheckMessage(c));
        return false;
    }
    // a window of one value has no standard deviation; it is not offered
    std::vector<TQmuWindow> offered = OfferedWindows(chart, file);
    std::erase_if(offered, [](const TQmuWindow& w) { return w.Count() < 2; });
    if (offered.empty()) {
        TQmuCheck c { TQmuCheckKind::TooFewValues, TQmuPlace::None, 0, FileNamePart(file), {}, expectedKind };
        ShowError(QmuCheckMessage(c));
        return false;
    }
    std::vector<std::string> items;
    for (const TQmuWindow& w : offered)
        items.push_back(WindowChoiceText(w));
    int chosen = ChooseFromList({ .caption = "Werte der Kontrollkarte " + FileNamePart(file),
        .label = "Zeitraum der Werte:",
        .items = items,
        .helpContext = HelpContext() });
    // A negative or out-of-range choice counts as a cancel and leaves ref and label untouched.
    if (chosen < 0 || chosen >= static_cast<int>(offered.size()))
        return false;
    ref = offered[static_cast<std::size_t>(chosen)].ref;
    label = offered[static_cast<std::size_t>(chosen)].data.label;
    return true;
}

bool TQcUncertaintyEntry::AddChartSource(TQmuSourceKind kind)
{
    TChartPlace p = PlaceOf(kind);
    auto file = ChooseDataFile(p.caption, StartFolders().dataDir, p.mask, p.filter, HelpContext());
    return file && AddChartSourceFrom(kind, *file);
}

bool TQcUncertaintyEntry::AddChartSourceFrom(TQmuSourceKind kind, const std::string& file)
{
    // The limit is checked before any dialog, so the user does not choose a window that could not
    // be kept.
    if (static_cast<int>(sources.size()) >= qmu::kMaxSources) {
        ShowError("Höchstens " + std::to_string(qmu::kMaxSources) + " Quellen!");
        return false;
    }
    TQmuSourceEntry e;
    e.kind = kind;
    e.text = file;
    if (!ChooseWindow(file, PlaceOf(kind).kind, e.window, e.label))
        return false;
    // a new estimate leaves the values out that the chart judges out of control
    e.window.excludeOutOfControl = true;
    // Range chart sources stay relative; only a mean chart asks for the scale. Option 0, relative,
    // is the default, and a cancel drops the source.
    e.scale = TQmuScale::Relative;
    if (kind == TQmuSourceKind::MeanChart) {
        int scale = ChooseOption("Standardabweichung der Kontrollprobe", "Angabe",
            std::vector<std::string> {
                "relativ (in % des Mittelwerts)", "absolut (in der Einheit des Parameters)" },
            HelpContext(), 0);
        if (scale < 0)
            return false;
        e.scale = scale == 1 ? TQmuScale::Absolute : TQmuScale::Relative;
    }
    sources.push_back(std::move(e));
    return true;
}

bool TQcUncertaintyEntry::AddTypedSource(const std::string& text, const std::string& value, TQmuScale scale)
{
    if (Trim(text).empty()) {
        ShowError("Bitte die Quelle des Wertes angeben!");
        return false;
    }
    // The order is text, number, sign, then count: "-0,5" is refused as negative before the limit
    // of sources is looked at.
    TParsedNumber v = ParseNumber(value);
    if (!v.Valid()) {
        ShowError("Standardunsicherheit: Unzulässige Eingabe");
        return false;
    }
    if (v.value < 0) {
        ShowError(QmuCheckMessage({ TQmuCheckKind::NegativeUncertainty, TQmuPlace::None, 0, {}, {}, 0 }));
        return false;
    }
    if (static_cast<int>(sources.size()) >= qmu::kMaxSources) {
        ShowError("Höchstens " + std::to_string(qmu::kMaxSources) + " Quellen!");
        return false;
    }
    // The value is stored as typed, with its comma turned into a point; the text has its carets
    // blanked.
    sources.push_back({ TQmuSourceKind::Typed, scale, Blanked(text), CommaToPoint(Trim(value)), {}, {} });
    return true;
}

void TQcUncertaintyEntry::RemoveSource(int index)
{
    // An index out of range is ignored.
    if (index >= 0 && index < static_cast<int>(sources.size()))
        sources.erase(sources.begin() + index);
}

std::string TQcUncertaintyEntry::SourceLine(int index) const
{
    // The index is not checked here; the caller must pass one below sources.size().
    const TQmuSourceEntry& e = sources[static_cast<std::size_t>(index)];
    std::string scale = e.scale == TQmuScale::Absolute ? "absolut" : "relativ";
    switch (e.kind) {
    case TQmuSourceKind::MeanChart:
        return "Mittelwertkarte " + FileNamePart(e.text) + ", " + e.label + ", " + scale;
    case TQmuSourceKind::RangeChart:
        return "Spannweitenkarte " + FileNamePart(e.text) + ", " + e.label + ", relativ";
    case TQmuSourceKind::Typed:
        break;
    }
    // A typed source reads as its text, its value and then "%" or " (absolut)".
    return e.text + ": " + e.value + (e.scale == TQmuScale::Absolute ? " (absolut)" : " %");
}

bool TQcUncertaintyEntry::ChooseRecoveryChart()
{
    auto file = ChooseDataFile(kRecoveryPlace.caption, StartFolders().dataDir, kRecoveryPlace.mask,
        kRecoveryPlace.filter, HelpContext());
    return file && ChooseRecoveryChartFrom(*file);
}

bool TQcUncertaintyEntry::ChooseRecoveryChartFrom(const std::string& file)
{
    TQmuWindowRef ref;
    std::string label;
    if (!ChooseWindow(file, kChartRecovery, ref, label))
        return false;
    ref.excludeOutOfControl = true;
    recoveryFile = file;
    recoveryWindow = ref;
    recoveryLabel = label;
    // Choosing a chart also makes it the bias source, which hides the reference grid.
    recoveryBias = true;
    return true;
}

std::string TQcUncertaintyEntry::RecoveryLine() const
{
    if (recoveryFile.empty())
        return "keine Wiederfindungsraten-Karte gewählt";
    return FileNamePart(recoveryFile) + ", " + recoveryLabel;
}

void TQcUncertaintyEntry::SyncHead()
{
    // These are the two head slots that Open reads the bias source and the table scale from. The
    // slots for k and the concentration get commas turned into points: "2,5" becomes "2.5".
    headSlots[qmu::head::kBiasSource]
        = std::string(1, recoveryBias ? qmu::bias_source::kRecoveryChart : qmu::bias_source::kReferences);
    headSlots[qmu::head::kBiasScale] = std::string(1, ScaleCode(tableScale));
    for (int slot : { kCoverageSlot, kConcentrationSlot })
        headSlots[static_cast<std::size_t>(slot)]
            = CommaToPoint(Trim(headSlots[static_cast<std::size_t>(slot)]));
}

void TQcUncertaintyEntry::WriteData()
{
    // Each section is rebuilt from the model's state in turn: sources, bias table, then recovery.
    int s = FreshSection(list_, qmu::section::kSources);
    for (const TQmuSourceEntry& e : sources) {
        namespace f = qmu::sources;
        std::vector<std::string> v(f::kFields);
        v[f::kKind] = std::string(1, KindCode(e.kind));
        v[f::kScale] = std::string(1, ScaleCode(e.scale));
        v[f::kText] = Blanked(e.text);
        v[f::kValue] = e.value;
        // Window fields are written only for chart sources, and first and last only for a fixed
        // window; other window kinds are taken from the chart's current values when the file is
        // read.
        if (e.kind != TQmuSourceKind::Typed) {
            v[f::kWindow] = std::string(1, WindowCode(e.window.kind));
            if (e.window.kind == TQmuWindowKind::Fixed) {
                v[f::kFirst] = std::to_string(e.window.first);
                v[f::kLast] = std::to_string(e.window.last);
            }
            v[f::kExclude] = ExcludeCode(e.window);
        }
        list_.AddLine(s, JoinFields(v));
    }
    int b = FreshSection(list_, qmu::section::kBias);
    // The grid is written only when the table is the bias source; otherwise the bias section stays
    // empty.
    if (!recoveryBias)
        for (int r = 1; r <= DataRows(); ++r) {
            namespace f = qmu::bias;
            auto cell = [&](int c) { return Blanked(grid.Cell(c, r)); };
            // A row counts as empty only when every column from kind to scale is blank after
            // blanking; such rows are skipped.
            bool empty = true;
            for (int c = kColKind; c <= kColUScale; ++c)
                empty = empty && cell(c).empty();
            if (empty)
                continue;
            std::string kind = cell(kColKind);
            // A kind that starts with 'P' or 'p', or that is exactly "RV" or "rv", is a
            // proficiency test; any other kind, "RM" and blank included, is stored as a material.
            bool pt = !kind.empty() && (kind[0] == 'P' || kind[0] == 'p' || kind == "RV" || kind == "rv");
            std::vector<std::string> v(f::kFields);
            v[f::kKind]
                = std::string(1, pt ? qmu::reference_kind::kProficiencyTest : qmu::reference_kind::kMaterial);
            v[f::kText] = cell(kColText);
            v[f::kMeasured] = CommaToPoint(cell(kColMeasured));
            v[f::kReference] = CommaToPoint(cell(kColReference));
            v[f::kUncertainty] = CommaToPoint(cell(kColU));
            v[f::kSd] = CommaToPoint(cell(kColSd));
            v[f::kParticipants] = cell(kColParticipants);
            v[f::kUncertaintyScale] = std::string(1,
                cell(kColUScale).find('%') != std::string::npos ? qmu::scale::kRelative
                                                                : qmu::scale::kAbsolute);
            list_.AddLine(b, JoinFields(v));
        }
    // The recovery section always gets qmu::recovery::kLines lines, all blank when the bias comes
    // from the table.
    int rec = FreshSection(list_, qmu::section::kRecovery);
    std::vector<std::string> lines(qmu::recovery::kLines);
    if (recoveryBias) {
        lines[qmu::recovery::kFile] = recoveryFile;
        lines[qmu::recovery::kWindow] = std::string(1, WindowCode(recoveryWindow.kind));
        if (recoveryWindow.kind == TQmuWindowKind::Fixed) {
            lines[qmu::recovery::kFirst] = std::to_string(recoveryWindow.first);
            lines[qmu::recovery::kLast] = std::to_string(recoveryWindow.last);
        }
        lines[qmu::recovery::kSpiking] = CommaToPoint(Trim(spiking));
        lines[qmu::recovery::kExclude] = ExcludeCode(recoveryWindow);
    }
    for (const std::string& l : lines)
        list_.AddLine(rec, l);
}

std::vector<std::string> TQcUncertaintyEntry::CheckMessages()
{
    // SyncHead runs first, so the head slots carry the current bias choices and the normalized
    // numbers.
    SyncHead();
    std::vector<std::string> messages;
    // the head as it will be saved, so that the evaluation's reading decides
    int head = list_.AddSection("[HEAD]").index;
    list_.ClearSection(head);
    list_.AddLine(head, "03");
    for (int j = 1; j <= HeadLines(); ++j)
        list_.AddLine(head, headSlots[static_cast<std::size_t>(j)]);
    WriteData();
    TQmuFileInput in;
    // When the input cannot be read, a single message is returned and the checks are not run.
    if (!ReadQmuInput(list_, fileName, in)) {
        messages.push_back("Kontrollkarte kann nicht gelesen werden!");
        return messages;
    }
    for (const TQmuCheck& c : CheckQmuInput(in.input))
        messages.push_back(QmuCheckMessage(c));
    return messages;
}

TQcUncertaintyEntry::TOkResult TQcUncertaintyEntry::Ok()
{
    // Compacted before the change test, so the comparison uses the entry as it would be saved.
    Compact();
    // An existing file without changes closes without being checked or saved.
    if (existingFile && !HasChanges())
        return TOkResult::Cancelled;
    std::vector<std::string> messages = CheckMessages();
    if (!messages.empty()) {
        std::string text;
        // The messages are joined with "\r" into one error text, and the dialog stays open.
        for (const std::string& m : messages)
            text += (text.empty() ? "" : "\r") + m;
        ShowError(text);
        return TOkResult::StayOpen;
    }
    return SaveToTarget();
}

}
