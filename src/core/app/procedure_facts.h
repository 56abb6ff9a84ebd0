#pragma once

#include <span>

namespace zam {

// A menu item of a procedure command: its name, caption with accelerator and
// hint (pop-up|status, see HintPopup).
struct TMenuText {
    const char* name = "";
    const char* caption = "";
    const char* hint = "";
};

// The file type under which the desktop opens a kind's files.
struct TMimeText {
    const char* type = ""; // "application/x-zam-kalibrierung"; empty: not opened from the desktop
    const char* comment = ""; // English
    const char* commentDe = "";
};

// What the menus, the help, the control lines and the desktop know of one
// kind of data file: a row of the procedure table. The app layer reads the
// rows through ProcedureFacts, so that a new procedure registers only its
// row and these lists follow.
struct TProcedureFacts {
    int kind = 0; // 1..
    const char* extension = ""; // ".klb"
    const char* kindName = ""; // "Kalibrierung"
    const char* stem = ""; // "calibration": names its files and its entry dialog
    // New entry (File > New; +1 correcting right after it; 0: no commands),
    // its help page the entry dialog's.
    int newCode = 0;
    TMenuText newItem;
    // Choose a stored file and show it (+1 correcting it); the hundreds digit
    // 2 puts it under "Verfahren", 4 under "Analysen".
    int evaluateCode = 0;
    TMenuText evaluateItem;
    const char* selectCaption = ""; // caption of the file choice of evaluateCode
    int continueCode = 0; // choose a stored file and enter more data (0: none)
    TMenuText continueItem;
    int entryHelp = 0; // help context of the entry dialog
    const char* entryTitle = ""; // caption of the entry dialog without a file
    const char* headerSourceCaption = ""; // caption of the entry's file choice for taking a header
    // Help pages (stems under help/html): the entry dialog's, and the one of
    // the pages of the new and evaluate commands and their corrections.
    const char* entryTopic = "";
    const char* tableTopic = "";
    // Lines of [IO-CTRL] for the total import and export (-1 none) and their
    // built-in texts.
    int ioInputLine = -1;
    int ioOutputLine = -1;
    const char* ioInputDefault = "";
    const char* ioOutputDefault = "";
    TMimeText mime;
};

// Every row in the order of the kind numbers, from the table the program
// handed in at its start (UseProcedureFacts); none before. The table lies
// above this layer (procedures/procedure_registry: UseProcedureTable).
std::span<const TProcedureFacts* const> ProcedureFacts();
// Hands in the function that gives the rows; called once at the start of
// each program (zam, zam-cli, the tests and benchmarks).
using TProcedureRows = std::span<const TProcedureFacts* const> (*)();
void UseProcedureFacts(TProcedureRows rows);

}
