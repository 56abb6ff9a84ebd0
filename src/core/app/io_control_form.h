#pragma once

#include "app/io_control.h"

#include <functional>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// One field of a control dialog: number 1.. in the input line, 51.. in the
// output line (field number - 50).
struct TIoFieldDef {
    int number;
    const char* label;
    TIoFieldKind kind = TIoFieldKind::Cell;
    bool Output() const { return number > 50; }
    int Field() const { return Output() ? number - 50 : number; }
};

// The nine control dialogs share one behaviour; what differs is this: the
// fields and the sheet list, whose lines lay out the dialog and the printed
// control sheet alike. A sheet line is a two-digit field number ("00" for
// none), a third character ("R" right-aligned) and a text; "--" separates
// input from output.
struct TIoForm {
    const char* key; // the name zam --show-dialog io-control takes
    std::vector<TIoFieldDef> fields;
    std::vector<std::string> sheet;
};
// The field number of a sheet line, 0 for "00" lines and "--".
int IoSheetFieldNumber(const std::string& sheetLine);
// Index 0..8 in the order of IoProcedures().
const std::vector<TIoForm>& IoForms();
// The index of a key ("kalibrierung") or of the dialog class, -1 when unknown.
int IoFormIndex(const std::string& key);

inline constexpr const char* kIoInputHint = "Geben Sie hier die Nummern der Zellen (z.B. A5, B12, ..) an, in "
                                            "welchen die folgenden Informationen zu "
                                            "finden sind:";
inline constexpr const char* kIoOutputHint
    = "Geben Sie hier die Zellenbezeichnung (z.B. A5, B12, ..) der linken oberen Ecke für die Ausgabe der "
      "folgenden Informationsblöcke an :";

// The model of one control dialog.
class TIoControlEntry {
public:
    explicit TIoControlEntry(int procedure);
    const TIoProcedure& Procedure() const;
    const TIoForm& Form() const;
    // Fills every field from the procedure's two lines as loaded.
    void Load(const TSectionFile& list);
    // The text of field i (in the order of Form().fields), as shown and typed.
    std::vector<std::string> values;
    // "OK": checks every field in order; the first invalid one gets the
    // message and its index in badField, and false comes back.
    bool Accept(int& badField);
    // Writes the lines that differ from the lines as loaded; false when
    // neither does (nothing to save).
    bool Store(TSectionFile& list) const;
    const std::string& InputLine() const { return input_; }
    const std::string& OutputLine() const { return output_; }

    // The printed control sheet: its lines as a text page, the current
    // values in place of the field numbers.
    std::vector<std::string> SheetPageLines() const;

private:
    int procedure_;
    std::string loadedInput_, loadedOutput_;
    std::string input_, output_;
};

// The control dialog of a procedure (0..8) on the base data file; runDialog
// returns true when it was closed with an accepted "OK". True when the file
// was changed.
bool EditIoControl(int procedure, const std::function<bool(TIoControlEntry&)>& runDialog);

}
