#pragma once

#include "base/change_protocol.h"
#include "base/row_list.h"
#include "base/section_file.h"
#include "base/string_grid.h"
#include "output/exchange_table.h"
#include "output/total_import.h"
#include "procedures/kind_facts.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zam {

struct TProcedureFacts;

// One header field of an entry dialog: a plain edit (no choices) or an
// editable choice box bound to a header slot.
struct TEntryField {
    int slot = 1;
    std::string label;
    int maxLength = 80; // what may be typed; a longer stored text is kept
    bool choice = false;
    std::vector<std::string> choices;
    std::string pasteHint; // the clipboard button
    std::string unitHint; // empty: no unit button
};

// What names an entry dialog and its files: the kind (the pattern and filter
// of the save and copy choices; its descriptor gives the caption, the
// caption of the header copy's file choice and the help context).
struct TEntryFacts {
    TKindFacts kind { 0, nullptr, nullptr, -1, -1 };
    // The unit buttons' hints name their field in the calibration and the
    // dialogs built like it; the procedures built like the variance
    // homogeneity say kUnitHint.
    bool namedUnitHints = true;
    int headLines = 9; // the [HEAD] lines after the format mark that the file keeps
};

struct TCellPos {
    int col = 1;
    int row = 1;
};

// What every procedure entry dialog shares: the header slots, the data grid
// with row labels and a copy of the cells as loaded, the edit lock, the
// change protocol and the backup before saving. A procedure adds its own
// fields, checks and file kind.
class TEntryModel {
public:
    // dataColumns captions (" xi", " yi", ...); rows data rows.
    TEntryModel(std::vector<std::string> columnCaptions, int rows, TEntryFacts facts = {});
    virtual ~TEntryModel();
    TEntryModel(const TEntryModel&) = delete;
    TEntryModel& operator=(const TEntryModel&) = delete;

    // Slots 1..9 are [HEAD] lines 1..9.
    std::array<std::string, 10> headSlots;
    TStringGrid grid;
    std::string fileName;
    bool existingFile = false;
    bool parametersChanged = false;
    // The choices of the header fields from the base data.
    std::vector<std::string> methods, parameters, measured;
    // The cell references of the total import.
    std::string importLayout;

    // Loads an existing file for editing (mode 2, the lock is held until the
    // model goes); false, with the system's message, when it cannot be used.
    // A procedure first fills its choices and defaults.
    virtual bool Open(const std::string& file);
    void ReleaseLock();

    // What the procedure's dialog shows.
    // The title, with the file's name once there is one.
    virtual std::string Caption() const;
    virtual int HelpContext() const;
    virtual std::vector<TEntryField> HeadFields() const;
    virtual bool FieldNamedUnitHints() const { return facts_.namedUnitHints; }
    // A group caption shown above the field of a slot (none by default).
    virtual std::string FieldHeading(int) const { return {}; }
    // The typing limit of a field, never shorter than the text it holds, so
    // that no stored or imported text is cut (the file keeps 80 characters).
    int FieldMaxLength(const TEntryField& field) const;

    // Columns taken over from another file are shown but not typed into.
    virtual bool ColumnEditable(int) const { return true; }
    // A column that Enter passes over as the grid is filled now (it can
    // still be clicked); none by default.
    virtual bool EnterSkipsColumn(int) const { return false; }
    const std::string& RowLabel(int row) const { return grid.Cell(0, row); }
    const std::string& ColumnCaption(int col) const { return grid.Cell(col, 0); }
    int DataRows() const { return grid.RowCount() - 1; }
    int DataColumns() const { return grid.ColCount() - 1; }
    // Where Enter (or a key typed on a cell that cannot be edited) moves
    // from a cell: the next editable cell of the row, after the last the
    // first editable one of the next row, passing over the columns Enter
    // skips; from the last one nothing moves.
    TCellPos NextCell(int col, int row) const;

    // Rows with any non-empty cell move up in order, cells trimmed with
    // decimal points; returns the number of data rows.
    int Compact();
    // The same for the cells of one column on its own; returns their number.
    int CompactColumn(int col);
    // Header texts 1..ComparedSlots() or a cell differ from what was loaded.
    bool DataChanged() const;
    // The header slots that count as data (changes logged); the others are
    // parameters.
    virtual int ComparedSlots() const { return 4; }
    virtual int HeadLines() const { return facts_.headLines; }
    // Anything typed or chosen since the dialog opened.
    virtual bool HasChanges() const { return DataChanged() || parametersChanged; }
    // Cancel: true when nothing was changed or the user lets the changes go.
    bool MayDiscard() const;

    // The clipboard table from (col, row) right and down, clipped to the grid;
    // false with the clipboard error when there is no text.
    virtual bool PasteIntoGrid(int col, int row);
    // The first clipboard cell; false with the clipboard error when empty.
    bool PasteFirstCell(std::string& field) const;
    // A unit chosen from the base data into a name field "Name [unit]".
    bool ChooseUnitFor(std::string& field) const;
    // Swaps the data cells of a row with the row delta away.
    bool MoveRow(int row, int delta);
    // Continues the x series of column 1 into an empty cell from row 3 on:
    // 2 x(r-1) - x(r-2) with the larger count of decimals, when x(r-2) is at
    // least lowest and the series rises; beeps otherwise.
    bool ContinueSeries(int row, double lowest);
    // All rows with any text, sorted by the number in column 1 (none counts
    // as 0), equal ones keeping their order.
    void SortRowsByX();

    // Total import: the header from the layout's fields 1 to 6; a procedure
    // adds its data.
    virtual void Import(const TExchangeTable& table);
    bool ImportFromClipboard();
    bool ImportFromFile();

    // Copy header: title, method, parameter and measured quantity of another
    // file of the same kind, chosen by the user.
    bool CopyHeader();
    bool CopyHeaderFrom(const std::string& file);
    // How many [HEAD] lines from line 1 on the copy takes.
    virtual int CopiedHeadLines() const { return 4; }
    // From the files' kind: "*.klb", "Kalibrierung (*.klb)|*.klb".
    virtual std::string FilePattern() const;
    virtual std::string FileFilter() const;
    virtual std::string HeaderSourceCaption() const;

    // Individual parameters through the presets dialog (none without items).
    virtual std::string ParameterItems() const { return {}; }
    virtual std::string ParameterCaption() const { return "Individuelle Parameter-Einstellungen"; }
    virtual std::array<std::string, 18> ParameterPresets() const;
    virtual void TakeParameters(const std::array<std::string, 18>& presets);
    bool ShowParameterPanel() const;
    virtual bool ShowImportPanel() const { return !existingFile; }
    virtual bool ShowCopyPanel() const { return !existingFile; }
    // A procedure whose data are not a grid (in one of its kinds) hides it.
    virtual bool ShowGrid() const { return true; }
    // The caption of a frame around the grid (none by default) and of the
    // button that pastes the clipboard into the grid.
    virtual std::string GridHeading() const { return {}; }
    virtual std::string PasteButtonCaption() const { return "D&aten aus\nZwischenablage"; }

    enum class TOkResult { Saved, StayOpen, Cancelled };
    // The checks and the saving of OK; a new file asks for its name.
    virtual TOkResult Ok() = 0;
    // The cell the user is sent to after a refused OK.
    int badRow = 0;
    int badCol = 0;
    // The header slot refused as too long for its field (0: none).
    int badSlot = 0;
    // Every header text fits its field, or is the text stored before; else
    // the message naming the limit and badSlot. Nothing is cut.
    bool HeadFits();
    // The parameter (the first field with a unit button) typed without its
    // name or its unit (pages would show "25 [ ]"): asked, "Nein" the
    // default, which sends the user back to it (badSlot). A text as stored
    // is not asked about again.
    bool ParameterComplete();

    // Writes [HEAD], [DATA] and the protocol, keeps a backup of an existing
    // file, saves in mode 1.
    bool Save(const std::string& file);
    // The name to save under: the file being edited, or a new one the user
    // chooses in the data folder (empty when the choice is cancelled or a
    // header text is too long, HeadFits).
    std::string SaveTarget();
    // Save under SaveTarget(): Saved, or StayOpen when cancelled or failed.
    TOkResult SaveToTarget();
    // The [PROTOCOL] lines of this save (empty when nothing is logged).
    virtual std::vector<std::string> ProtocolLines() const;

    // The loaded section file (for procedures that keep more sections).
    TSectionFile& List() { return list_; }

protected:
    // Header lines that hold a preset: (line, preset index) pairs.
    using THeadPresets = std::span<const std::pair<int, int>>;
    // The program's presets with those the header lines hold.
    std::array<std::string, 18> PresetsWithHead(THeadPresets heads) const;
    void TakeHeadPresets(THeadPresets heads, const std::array<std::string, 18>& presets);
    // "Messwerte < 0 in Zl. ... Korrigieren?" for the rows listed; true when
    // the user wants to correct them.
    bool CorrectNegatives(const std::string& negativeRows) const;
    // " r;" added to those rows for a value below 0 when the presets ask
    // for the warning.
    static void NoteNegative(std::string& negativeRows, int row, double value);
    // OK refused at a cell: the user is sent there with "Row/Column:
    // Unzulässige Eingabe".
    TOkResult RefuseCell(int col, int row);
    void ImportHead(const TExchangeTable& table);
    // The choices of the header fields from the base data and, for a kind
    // with a total import, its layout.
    void LoadChoices();
    // The cell of the import table that the layout's field names (invalid
    // when the field is not set).
    TCellAddress ImportAddress(int field) const;
    // The cells from two addresses down into the grid's columns 1 and 2,
    // trimmed, up to the first row where either is empty; nothing when an
    // address is not set.
    void ImportPairs(const TExchangeTable& table, TCellAddress first, TCellAddress second);
    // The cells from an address down into a grid column, trimmed, up to
    // the first empty one; nothing when the address is not set.
    void ImportColumn(const TExchangeTable& table, TCellAddress first, int col);
    // Rows of `columns` cells from an address down into the grid's first
    // columns, trimmed, up to the first row without any text.
    void ImportRows(const TExchangeTable& table, TCellAddress first, int columns);
    // The section file saved under file (a backup of an existing one first);
    // it becomes the file being edited.
    bool WriteList(const std::string& file);
    // [DATA] from the grid, as the procedure's files keep it.
    virtual void WriteData() { list_.GridToSection(grid, "[DATA]"); }
    // The trimmed text (at most a header line long) of the import table at the
    // cell that the layout's field names; none when the field is not set.
    std::optional<std::string> ImportCell(const TExchangeTable& table, int field) const;
    std::array<std::string, 10> originalSlots_;
    TStringGrid original_;
    // The caption without a file, from the kind's descriptor.
    std::string Title() const;
    TEntryFacts facts_;
    TSectionFile list_;
    bool locked_ = false;

private:
    const TProcedureFacts& Descriptor() const;
};

// "Name [unit]" from a name field and a unit (a unit in brackets or
// parentheses is unwrapped, an empty one becomes a blank).
std::string NameWithUnit(const std::string& field, const std::string& unit);

inline constexpr std::size_t kHeadTextLength = 80;
inline constexpr const char* kUnitHint = "Einheit ergänzen/ändern";

}
