/*
 * Implements TEntryModel, the data behind an entry dialog. Its grid has captions in row 0 and row
 * labels in column 0; it also keeps head text slots and a section list that is loaded, edited and
 * saved. Open loads a file under an edit lock and snapshots the grid and head as original_ and
 * originalSlots_; DataChanged and ProtocolLines measure every change against that snapshot. Saving
 * runs SaveToTarget, then SaveTarget (length and unit checks, choice of name), then Save (builds
 * [HEAD], writes the data, appends [PROTOCOL]), then WriteList (asks for a reason, makes a backup,
 * opens an audit scope, writes the file). The base Import fills only the head.
 */
#include "procedures/entry_pattern.h"

#include "procedures/procedure_registry.h"

#include "app/audit_trail.h"
#include "app/base_data.h"
#include "app/io_control.h"
#include "app/reason_prompt.h"
#include "app/start_directory.h"
#include "base/clipboard_text.h"
#include "base/dates.h"
#include "base/field_length.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "output/exchange_table.h"
#include "output/total_import.h"
#include "platform/clipboard.h"
#include "platform/user_dialogs.h"
#include "stats/sorting.h"

#include <algorithm>
#include <optional>

namespace zam {

// The grid has one more column than there are captions and one more row than data rows. Cell (0,0)
// holds "Nr.", the captions run along row 0 and the labels "1. ", "2. " and so on down column 0.
TEntryModel::TEntryModel(std::vector<std::string> columnCaptions, int rows, TEntryFacts facts)
    : grid(static_cast<int>(columnCaptions.size()) + 1, rows + 1)
    , original_(static_cast<int>(columnCaptions.size()) + 1, rows + 1)
    , facts_(facts)
{
    grid.SetCell(0, 0, "Nr.");
    for (std::size_t c = 0; c < columnCaptions.size(); ++c)
        grid.SetCell(static_cast<int>(c) + 1, 0, columnCaptions[c]);
    for (int r = 1; r <= rows; ++r)
        grid.SetCell(0, r, std::to_string(r) + ". ");
    original_ = grid;
}

// Releases the edit lock if this model still holds one.
TEntryModel::~TEntryModel() { ReleaseLock(); }

const TProcedureFacts& TEntryModel::Descriptor() const
{
    // An unknown kind falls back to default facts, so Title, HelpContext and the header caption
    // give default values instead of failing.
    static const TProcedureFacts none;
    const TProcedureDescriptor* d = FindProcedure(facts_.kind.kind);
    return d != nullptr ? *d : none;
}

std::string TEntryModel::Title() const { return Descriptor().entryTitle; }

std::string TEntryModel::Caption() const
{
    return fileName.empty() ? Title() : Title() + " - " + ShortenPath(fileName, 30);
}

int TEntryModel::HelpContext() const { return Descriptor().entryHelp; }

std::string TEntryModel::HeaderSourceCaption() const { return Descriptor().headerSourceCaption; }

std::string TEntryModel::FilePattern() const
{
    // A null extension gives an empty pattern; ".klb" gives "*.klb".
    return facts_.kind.extension == nullptr ? std::string() : std::string("*") + facts_.kind.extension;
}

std::string TEntryModel::FileFilter() const
{
    if (facts_.kind.kindName == nullptr)
        return {};
    // For example, kindName "Kalibrierung" with extension ".klb" gives "Kalibrierung
    // (*.klb)|*.klb".
    return std::string(facts_.kind.kindName) + " (" + FilePattern() + ")|" + FilePattern();
}

void TEntryModel::ReleaseLock()
{
    // A lock is released only when this model took it; the flag is cleared in every case.
    if (locked_)
        zam::ReleaseLock(fileName);
    locked_ = false;
}

bool TEntryModel::Open(const std::string& file)
{
    fileName = file;
    // On a failed load no lock is recorded and the name is cleared, so the model counts as having
    // no file.
    if (!list_.LoadFile(file, kOpenEdit)) {
        fileName.clear();
        return false;
    }
    // From here on the file is held locked. A file that is not a zam data file is released again
    // before false is returned.
    locked_ = true;
    if (!IsZamDataFile(list_, file)) {
        ReleaseLock();
        fileName.clear();
        return false;
    }
    list_.SectionToGrid(grid, "[DATA]");
    original_ = grid;
    int head = list_.FindSection("[HEAD]").index;
    for (int j = 1; j <= 9; ++j)
        headSlots[static_cast<std::size_t>(j)] = Trim(list_.GetLine(head, j));
    originalSlots_ = headSlots;
    existingFile = true;
    return true;
}

bool TEntryModel::ContinueSeries(int row, double lowest)
{
    // Three conditions must hold: two rows above must exist (row 3 or later), the row must lie
    // inside the grid, and its column 1 cell must be empty.
    if (row > 2 && row < grid.RowCount() && Trim(grid.Cell(1, row)).empty()) {
        TParsedNumber a = ParseNumber(grid.Cell(1, row - 2));
        TParsedNumber b = ParseNumber(grid.Cell(1, row - 1));
        // The series is continued linearly from the two values above: 2b − a, which requires a ≥
        // lowest and b > a. For example, 10 and 20 give 30, formatted with the larger status of
        // the two parsed values.
        if (a.Valid() && b.Valid() && a.value >= lowest && b.value > a.value) {
            grid.SetCell(1, row, FormatFixed(std::max(a.status, b.status), 2 * b.value - a.value));
            return true;
        }
    }
    // If any condition fails, the grid is left unchanged and the call beeps.
    Beep();
    return false;
}

void TEntryModel::SortRowsByX()
{
    std::vector<std::vector<std::string>> rows;
    std::vector<double> keys;
    // Rows whose data cells are all empty are dropped. The sort key is the number in column 1, and
    // text that does not parse counts as 0.
    for (int r = 1; r < grid.RowCount(); ++r) {
        std::vector<std::string> cells;
        bool any = false;
        for (int c = 1; c < grid.ColCount(); ++c) {
            cells.push_back(Trim(grid.Cell(c, r)));
            any = any || !cells.back().empty();
        }
        if (!any)
            continue;
        TParsedNumber n = ParseNumber(cells[0]);
        keys.push_back(n.Valid() ? n.value : 0.0);
        rows.push_back(std::move(cells));
    }
    std::vector<std::int16_t> index(rows.size());
    for (std::size_t i = 0; i < index.size(); ++i)
        index[i] = static_cast<std::int16_t>(i);
    // The keys and the index are sorted together. The rows are then written back in index order
    // from row 1, so blank rows end up at the bottom.
    SortWithIndex(keys, index);
    grid.ClearNonFixed();
    for (std::size_t i = 0; i < index.size(); ++i) {
        const auto& row = rows[static_cast<std::size_t>(index[i])];
        for (std::size_t c = 0; c < row.size(); ++c)
            grid.SetCell(static_cast<int>(c) + 1, static_cast<int>(i) + 1, row[c]);
    }
}

std::vector<TEntryField> TEntryModel::HeadFields() const
{
    return {
        { 1, "Titel:", 50, false, {}, "Titel aus Zwischenablage kopieren|", "" },
        { 2, "Methode:", 40, true, methods, "Methode aus Zwischenablage kopieren|", "" },
        { 3, "Parameter (xi):", 30, true, parameters, "Parameter aus Zwischenablage kopieren|",
            FieldNamedUnitHints() ? "Einheit Parameter ergänzen/ändern|" : kUnitHint },
        { 4, "Messwerte (yi):", 30, true, measured, "Messwert aus Zwischenablage kopieren|",
            FieldNamedUnitHints() ? "Einheit Messwerte ergänzen/ändern|" : kUnitHint },
    };
}

int TEntryModel::FieldMaxLength(const TEntryField& field) const
{
    // The limit is the larger of the field's maximum and the text already held, capped at
    // kHeadTextLength. For example, maximum 30 and a held text of 42 allow 42, provided the cap is
    // at least 42, so a longer stored text is not cut.
    std::size_t held = headSlots[static_cast<std::size_t>(field.slot)].size();
    std::size_t limit = std::max(static_cast<std::size_t>(field.maxLength), held);
    return static_cast<int>(std::min(limit, kHeadTextLength));
}

TCellPos TEntryModel::NextCell(int col, int row) const
{
    // The search starts right of the given cell and goes on in reading order, wrapping to column 1
    // of later rows. It returns the first editable column that Enter does not skip; if there is
    // none, the position stays where it was.
    for (int r = row, c = col + 1; r <= DataRows(); ++r, c = 1)
        for (; c <= DataColumns(); ++c)
            if (ColumnEditable(c) && !EnterSkipsColumn(c))
                return { c, r };
    return { col, row };
}

bool TEntryModel::MayDiscard() const { return MayDiscardChanges(HasChanges()); }

bool TEntryModel::MoveRow(int row, int delta)
{
    int other = row + delta;
    // Both rows must be data rows, 1 up to RowCount−1, or nothing moves. Column 0 is not swapped,
    // so the row numbers stay in place.
    if (row < 1 || other < 1 || row >= grid.RowCount() || other >= grid.RowCount())
        return false;
    for (int c = 1; c < grid.ColCount(); ++c) {
        std::string t = grid.Cell(c, row);
        grid.SetCell(c, row, grid.Cell(c, other));
        grid.SetCell(c, other, t);
    }
    return true;
}

std::optional<std::string> TEntryModel::ImportCell(const TExchangeTable& table, int field) const
{
    std::optional<std::string> text = ImportFieldText(table, importLayout, field);
    // Imported head text is cut to kHeadTextLength.
    if (text)
        text->resize(std::min(text->size(), kHeadTextLength));
    return text;
}

void TEntryModel::ImportHead(const TExchangeTable& table)
{
    auto cell = [&](int field) { return ImportCell(table, field); };
    // Import fields 1 and 2 fill title and method. Fields 3/4 and 5/6 are name and unit for the
    // parameter and the measured values; a missing unit becomes " [ ]" through NameWithUnit.
    if (auto v = cell(1))
        headSlots[1] = *v;
    if (auto v = cell(2))
        headSlots[2] = *v;
    if (auto name = cell(3))
        headSlots[3] = NameWithUnit(*name, cell(4).value_or(""));
    if (auto name = cell(5))
        headSlots[4] = NameWithUnit(*name, cell(6).value_or(""));
}

int TEntryModel::CompactColumn(int col)
{
    std::vector<std::string> cells;
    for (int r = 1; r <= DataRows(); ++r) {
        // Non-empty cells move to the top in their order, with decimal commas turned into points.
        // The remaining rows are blanked, and the count of kept cells is returned.
        std::string t = CommaToPoint(Trim(grid.Cell(col, r)));
        if (!t.empty())
            cells.push_back(t);
    }
    for (int r = 1; r <= DataRows(); ++r)
        grid.SetCell(
            col, r, r <= static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(r - 1)] : "");
    return static_cast<int>(cells.size());
}

void TEntryModel::LoadChoices()
{
    BaseData().LoadChoices(111, &methods, &measured, &parameters);
    // A negative ioInputLine means this kind has no import layout, so importLayout keeps its
    // current value.
    if (facts_.kind.ioInputLine >= 0)
        importLayout = BaseData().GetIoControl(facts_.kind.ioInputLine);
}

TCellAddress TEntryModel::ImportAddress(int field) const
{
    return ParseCellAddress(IoField(importLayout, field));
}

void TEntryModel::ImportPairs(const TExchangeTable& table, TCellAddress first, TCellAddress second)
{
    // Both addresses must parse. Reading stops at the first row where either value is empty, after
    // at most DataRows rows, and the values go into grid columns 1 and 2.
    if (!first.Valid() || !second.Valid())
        return;
    for (int i = 0; i < DataRows(); ++i) {
        std::string a = Trim(table.GetCellAt(first.col, first.row + i));
        std::string b = Trim(table.GetCellAt(second.col, second.row + i));
        if (a.empty() || b.empty())
            break;
        grid.SetCell(1, i + 1, a);
        grid.SetCell(2, i + 1, b);
    }
}

void TEntryModel::ImportColumn(const TExchangeTable& table, TCellAddress first, int col)
{
    if (!first.Valid())
        return;
    for (int i = 0; i < DataRows(); ++i) {
        std::string v = Trim(table.GetCellAt(first.col, first.row + i));
        if (v.empty())
            break;
        grid.SetCell(col, i + 1, v);
    }
}

void TEntryModel::ImportRows(const TExchangeTable& table, TCellAddress first, int columns)
{
    // Cells are written before the check, so the first fully empty row is written too, blanking
    // those grid cells, and then the loop stops.
    for (int i = 0; i < DataRows(); ++i) {
        bool any = false;
        for (int c = 0; c < columns; ++c) {
            std::string v = Trim(table.GetCellAt(first.col + c, first.row + i));
            any = any || !v.empty();
            grid.SetCell(c + 1, i + 1, v);
        }
        if (!any)
            break;
    }
}

// The base model imports only the head; the data cells are not touched.
void TEntryModel::Import(const TExchangeTable& table) { ImportHead(table); }

bool TEntryModel::ImportFromClipboard()
{
    std::optional<TExchangeTable> table = LoadImportClipboard();
    if (table)
        Import(*table);
    // False means no table could be loaded and nothing was imported.
    return table.has_value();
}

bool TEntryModel::ImportFromFile()
{
    std::optional<TExchangeTable> table = LoadImportFile();
    if (table)
        Import(*table);
    return table.has_value();
}

bool TEntryModel::CopyHeader()
{
    auto file
        = ChooseDataFile(HeaderSourceCaption(), StartFolders().dataDir, FilePattern(), FileFilter(), 700);
    return file && CopyHeaderFrom(*file);
}

bool TEntryModel::CopyHeaderFrom(const std::string& file)
{
    TSectionFile other;
    if (!other.LoadFile(file, kOpenExclusive) || !IsZamDataFile(other, file))
        return false;
    int head = other.FindSection("[HEAD]").index;
    for (int j = 1; j <= CopiedHeadLines(); ++j)
        headSlots[static_cast<std::size_t>(j)] = Trim(other.GetLine(head, j));
    return true;
}

std::array<std::string, 18> TEntryModel::ParameterPresets() const { return BaseData().Presets; }

// The base model ignores the values and only marks the parameters as changed.
void TEntryModel::TakeParameters(const std::array<std::string, 18>&) { parametersChanged = true; }

std::array<std::string, 18> TEntryModel::PresetsWithHead(THeadPresets heads) const
{
    std::array<std::string, 18> p = BaseData().Presets;
    // Each (line, preset) pair overwrites that preset with the text of that head line;
    // TakeHeadPresets does the reverse.
    for (auto [line, preset] : heads)
        p[static_cast<std::size_t>(preset)] = headSlots[static_cast<std::size_t>(line)];
    return p;
}

void TEntryModel::TakeHeadPresets(THeadPresets heads, const std::array<std::string, 18>& presets)
{
    for (auto [line, preset] : heads)
        headSlots[static_cast<std::size_t>(line)] = presets[static_cast<std::size_t>(preset)];
}

bool TEntryModel::CorrectNegatives(const std::string& negativeRows) const
{
    // The question is asked only when rows were noted. Yes means the user wants to correct, so the
    // caller keeps the dialog open.
    return !negativeRows.empty()
        && AskYesNo("Messwerte < 0 in Zl.  " + ShortenRowList(negativeRows) + "\r\rKorrigieren?") == kResYes;
}

void TEntryModel::NoteNegative(std::string& negativeRows, int row, double value)
{
    // A row is noted only when the preset option is on; row 3 adds " 3;".
    if (value < 0 && BaseData().PresetOption(kPresetWarnNegativeValues))
        negativeRows += " " + std::to_string(row) + ";";
}

TEntryModel::TOkResult TEntryModel::RefuseCell(int col, int row)
{
    // The offending cell is kept so the dialog can put the focus on it.
    badRow = row;
    badCol = col;
    ShowError(RowLabel(row) + "/" + ColumnCaption(col) + ": Unzulässige Eingabe");
    return TOkResult::StayOpen;
}

// The panel is shown only when there are parameter items and the user's rights value is below 2.
bool TEntryModel::ShowParameterPanel() const { return !ParameterItems().empty() && CurrentUser().rights < 2; }

int TEntryModel::Compact()
{
    std::vector<std::vector<std::string>> rows;
    // Whole rows with any non-empty data cell move up in order, with commas turned into points,
    // and are rewritten from the first non-fixed row.
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
        std::vector<std::string> cells;
        bool any = false;
        for (int c = grid.FixedCols(); c < grid.ColCount(); ++c) {
            std::string t = CommaToPoint(Trim(grid.Cell(c, r)));
            any = any || !t.empty();
            cells.push_back(t);
        }
        if (any)
            rows.push_back(cells);
    }
    grid.ClearNonFixed();
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t c = 0; c < rows[i].size(); ++c)
            grid.SetCell(
                static_cast<int>(c) + grid.FixedCols(), static_cast<int>(i) + grid.FixedRows(), rows[i][c]);
    return static_cast<int>(rows.size());
}

bool TEntryModel::DataChanged() const
{
    // Head slots are compared trimmed with the snapshot, and grid cells are trimmed on both sides,
    // so changes in spacing alone do not count.
    for (int j = 1; j <= ComparedSlots(); ++j)
        if (Trim(headSlots[static_cast<std::size_t>(j)]) != originalSlots_[static_cast<std::size_t>(j)])
            return true;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        for (int c = grid.FixedCols(); c < grid.ColCount(); ++c)
            if (Trim(grid.Cell(c, r)) != Trim(original_.Cell(c, r)))
                return true;
    return false;
}

bool TEntryModel::PasteIntoGrid(int col, int row)
{
    // A missing or empty clipboard text shows an error and pastes nothing.
    if (!Clipboard().HasText() || Clipboard().GetText().empty()) {
        ShowError(kClipboardError);
        return false;
    }
    int r = row;
    for (const auto& piece : ClipboardRows(Clipboard().GetText())) {
        // Remainder pieces with no text are skipped without moving to the next row.
        if (piece.remainder && piece.text.empty())
            continue;
        int c = col;
        for (const auto& cell : SplitFields(piece.text, '\t')) {
            // Tab-separated fields fill rightwards from col, and the pieces fill rows downwards
            // from row. Fixed or non-editable columns are skipped but still advance the position.
            if (c >= grid.FixedCols() && r >= grid.FixedRows() && ColumnEditable(c))
                grid.SetCell(c, r, UnquoteCell(cell));
            ++c;
        }
        ++r;
    }
    return true;
}

bool TEntryModel::PasteFirstCell(std::string& field) const
{
    std::string first = Trim(ClipboardFirstCell());
    if (first.empty()) {
        ShowError(kClipboardError);
        return false;
    }
    // The text is cut to kHeadTextLength.
    field = first.substr(0, kHeadTextLength);
    return true;
}

std::string NameWithUnit(const std::string& field, const std::string& unit)
{
    // The name is the text before the first '[', or before the first '(' if there is no '['. The
    // unit loses one enclosing pair of brackets, and an empty unit becomes a space. Examples:
    // ("Masse (g)", "[mg]") gives "Masse [mg]", and ("Masse", "") gives "Masse [ ]".
    std::size_t cut = field.find('[');
    if (cut == std::string::npos)
        cut = field.find('(');
    std::string name = Trim(field.substr(0, cut));
    std::string u = Trim(unit);
    if (u.size() >= 2 && ((u.front() == '[' && u.back() == ']') || (u.front() == '(' && u.back() == ')')))
        u = Trim(u.substr(1, u.size() - 2));
    if (u.empty())
        u = " ";
    return name + " [" + u + "]";
}

bool TEntryModel::ChooseUnitFor(std::string& field) const
{
    std::string unit = BaseData().ChooseUnit();
    // An empty choice counts as cancelled and leaves the field unchanged.
    if (unit.empty())
        return false;
    field = NameWithUnit(field, unit);
    return true;
}

std::vector<std::string> TEntryModel::ProtocolLines() const
{
    bool changed = DataChanged();
    // An unchanged stored file yields no lines and a new file only the time and user line. A
    // changed stored file adds change lines for each differing head slot and cell.
    if (existingFile && !changed)
        return {};
    std::vector<std::string> lines { CleanLine(NowText() + " : " + Trim(CurrentUser().name)) };
    if (!existingFile)
        return lines;
    for (int j = 1; j <= ComparedSlots(); ++j) {
        const std::string& o = originalSlots_[static_cast<std::size_t>(j)];
        std::string n = Trim(headSlots[static_cast<std::size_t>(j)]);
        if (o != n)
            for (auto& l : ChangeLines(kHeadChangePrefix, o, n))
                lines.push_back(l);
    }
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        for (int c = grid.FixedCols(); c < grid.ColCount(); ++c) {
            std::string o = Trim(original_.Cell(c, r));
            std::string n = Trim(grid.Cell(c, r));
            if (o != n)
                for (auto& l : ChangeLines(CellChangePrefix(RowLabel(r), ColumnCaption(c)), o, n))
                    lines.push_back(l);
        }
    return lines;
}

bool TEntryModel::HeadFits()
{
    // The field name is the label up to ':'. The first field that does not fit is left in badSlot.
    badSlot = 0;
    for (const TEntryField& f : HeadFields()) {
        auto slot = static_cast<std::size_t>(f.slot);
        std::string_view name = f.label;
        name = name.substr(0, name.find(':'));
        TFieldLimit limit { name, static_cast<std::size_t>(f.maxLength) };
        if (!FieldFits(limit, Trim(headSlots[slot]), Trim(originalSlots_[slot]))) {
            badSlot = f.slot;
            return false;
        }
    }
    return true;
}

bool TEntryModel::ParameterComplete()
{
    for (const TEntryField& f : HeadFields()) {
        // Only fields with a unit hint are checked; in the base set these are the parameter and
        // the measured values.
        if (f.unitHint.empty())
            continue;
        auto slot = static_cast<std::size_t>(f.slot);
        std::string text = Trim(headSlots[slot]);
        TValueParts parts = SplitNameUnit(text);
        bool nameMissing = parts.number.empty();
        // a text left as it was is not asked about again
        // a stored file keeps what it had without asking at every correction
        bool keptAsStored = existingFile && text == Trim(originalSlots_[slot]);
        // A field passes unasked when it is kept as stored, or when it has a name and a unit other
        // than "[ ]". Otherwise the user is asked, and Yes ends the check with true.
        if (keptAsStored || (!nameMissing && parts.unit != "[ ]"))
            continue;
        std::string name = Trim(f.label.substr(0, f.label.find(':')));
        std::string question = name + ": " + (nameMissing ? "Name" : "Einheit")
            + " fehlt!\r(Ergebnisse erscheinen dann z. B. als \"25 [ ]\")\r\rTrotzdem speichern?";
        if (AskWithButtons({ .kind = kMsgConfirm,
                .text = question,
                .buttons = { { "&Ja", kResYes }, { "&Nein", kResNo } },
                .defaultResult = kResNo })
            == kResYes)
            return true;
        // No marks the field and keeps the dialog open.
        badSlot = f.slot;
        return false;
    }
    return true;
}

std::string TEntryModel::SaveTarget()
{
    // An empty result means do not save: a check failed or the file dialog was cancelled.
    if (!HeadFits() || !ParameterComplete())
        return {};
    // A stored file is saved in place. A new one asks for a name and is refused from overwriting
    // an existing file.
    if (existingFile)
        return fileName;
    auto chosen = ChooseFile("Speichern", StartFolders().dataDir, FilePattern(),
        { TFileMode::CheckName, TFileMode::NoOverwrite }, FileFilter());
    if (!chosen)
        return {};
    // The folder is remembered for the next file dialog.
    StartFolders().dataDir = DirectoryPart(*chosen);
    return *chosen;
}

TEntryModel::TOkResult TEntryModel::SaveToTarget()
{
    std::string target = SaveTarget();
    return !target.empty() && Save(target) ? TOkResult::Saved : TOkResult::StayOpen;
}

bool TEntryModel::Save(const std::string& file)
{
    // The protocol lines are computed from the grid and head against the snapshot before [HEAD] is
    // rebuilt.
    std::vector<std::string> protocol = ProtocolLines();
    int head = list_.AddSection("[HEAD]").index;
    list_.ClearSection(head);
    list_.AddLine(head, "03");
    for (int j = 1; j <= HeadLines(); ++j)
        list_.AddLine(head, headSlots[static_cast<std::size_t>(j)]);
    list_.SetTitle(CleanLine(headSlots[1]));
    WriteData();
    // [PROTOCOL] is not cleared here, so the new lines are appended after whatever it already
    // holds.
    int pr = list_.AddSection("[PROTOCOL]").index;
    for (const auto& l : protocol)
        list_.AddLine(pr, l);
    return WriteList(file);
}

bool TEntryModel::WriteList(const std::string& file)
{
    // A correction needs a reason; cancelling the prompt stops before any backup or write. A new
    // file uses an empty reason.
    std::optional<std::string> reason = existingFile ? AskChangeReason("Korrektur") : std::string();
    if (!reason)
        return false;
    // The backup is made before the stored file is overwritten.
    if (existingFile)
        MakeBackupCopy(file);
    // The audit scope spans the write and records a correction or a creation together with the
    // reason.
    TAuditScope audit(
        { existingFile ? TAuditAction::Correction : TAuditAction::Creation, {}, {}, {}, *reason });
    if (!list_.SaveFile(file, kOpenExclusive))
        return false;
    // Only after a successful write does the model refer to the new file name.
    fileName = file;
    ShowStatus("Gespeichert: " + file);
    return true;
}

}
