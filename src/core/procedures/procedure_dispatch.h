#pragma once

#include "output/evaluation_output.h"

#include <functional>
#include <optional>
#include <string>

namespace zam {

class TSectionFile;
class TExchangeTable;

// An entry dialog: (in/out file name, empty for a new file) -> saved.
using TEntryFunction = std::function<bool(std::string& fileName)>;
// The GUI plugs in the entry dialog of a procedure ("calibration", ...).
void SetEntryFunction(const std::string& entryPart, TEntryFunction function);

// What lives between commands: the command being run, the file whose results
// are shown, and the remembered choice of the export target.
struct TDispatchState {
    int commandCode = 0;
    std::string currentFile;
    std::string displayName; // shortened to 50 characters for the caption
    int lastExportChoice = -1;
    std::string lastExportFile; // proposed again, so the kind (csv, dif) used last comes first
    int shownPage = 0; // the result page on display when the command started (1-based, 0 none)
    // The part of the current file its entry changed last, shown first by
    // its pages (an equivalence test's letter; ' ' none).
    char focus = ' ';
    void SetCurrentFile(const std::string& file);
};
TDispatchState& DispatchState();

// How evaluating a stored file again ended.
enum class TRecompute {
    Done,
    Missing, // the file is not there (no message)
    Unreadable, // it cannot be opened (with the message)
    Refused, // in use by another user or damaged (with the message)
    NotDataFile, // (with the message)
    Failed, // no backup copy, or the evaluation refused (with the message)
};

// What evaluating a stored file again gave: how it ended and, when done, the
// pages of the new results.
struct TRecomputed {
    TRecompute status = TRecompute::Failed;
    TEvaluationOutput output;
};

// The pages of a stored file from its stored results, without computing;
// nothing (with the system's message where there is one) when the file
// cannot be shown.
std::optional<TEvaluationOutput> StoredFileOutput(
    const std::string& fileName, const TEvaluationContext& context);
// Loads the file under its multi-user lock (another holder's lock refuses
// with the message), reads it once before the optional backup copy,
// computes, saves and gives the pages of the new results; the lock is
// released in every case, and the status says why it ended, so that a
// caller can answer each cause (zam-cli with its exit code).
TRecomputed RecomputeFile(
    const std::string& fileName, int kind, bool backup, const TEvaluationContext& context);

// The procedure dispatcher of the desktop program: what it computes or reads
// becomes the result on display (ShowOutput) of the file now current. The GUI plugs the entry dialogs and the
// file selection in; what runs without dialogs is here.
class TProcedureDispatcher {
public:
    // Runs the procedure command of the current command code: file
    // selection and display for the evaluation commands; the entry dialogs
    // are plugged in by later versions. False (code restored) on failure.
    static bool Run();
    // The file selection of an evaluation command; false on cancel.
    static bool SelectFile(const std::string& caption, const std::string& pattern, std::string& fileName);

    // A stored file: load (mode 1), identify, bind, output (no computation).
    // False, with the system's message where there is one, when the file
    // cannot be shown.
    static bool EvaluateFile(const std::string& fileName);
    // A data file given to the program (command line, desktop): shown as the
    // evaluation command of its kind shows it. False (and the system's
    // message) when it is no procedure file or cannot be shown.
    static bool OpenFile(const std::string& fileName);
    // After data entry: bind, compute (saves the file), output.
    static bool ComputeFile(TSectionFile& list, const std::string& fileName);
    // Loads the file under its multi-user lock (another holder's lock refuses
    // with the message), optionally makes the backup copy, computes, saves
    // and outputs; the lock is released in every case.
    static bool ComputeLocked(const std::string& fileName, bool backup);

    // The total export table of a data file; false (and the system's
    // message) when the file cannot be read or the table is beyond the
    // limits of a sheet.
    static bool BuildTotalExport(const std::string& fileName, TExchangeTable& table);
    // The total export of the current file to the clipboard or a CSV/DIF file,
    // as the preset or the user decides.
    static bool TotalExport();
    // An export table to the clipboard or a CSV/DIF file, as the preset or
    // the user decides; nothing of a table beyond the limits of a sheet.
    static bool DeliverExport(const TExchangeTable& table);
};

}
