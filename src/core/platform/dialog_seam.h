#pragma once

#include "platform/file_modes.h"

#include <optional>
#include <string>
#include <vector>

namespace zam {

// Message box kinds and button sets.
enum TMsgKind { kMsgConfirm = 1, kMsgError = 2, kMsgInfo = 3, kMsgWarning = 4 };
enum TMsgButtons { kBtnOk = 0, kBtnOkCancel = 1, kBtnYesNo = 2, kBtnYesNoCancel = 3 };
// Results of the buttons.
enum TMsgResult { kResOk = 1, kResCancel = 2, kResYes = 6, kResNo = 7 };

// A choice from a list of table-text lines: a selection (OK / Abbrechen) or
// an action list ("&Bearbeiten" / "&Schließen"). widthMode: 0 usual width,
// 1 wide, 2 most of the screen, negative narrow; columns > 1 wraps the list.
struct TListChoice {
    std::string caption {};
    std::string label {};
    std::vector<std::string> items {};
    int helpContext = 0;
    int preselected = 0;
    bool sortButtons = false;
    int widthMode = 0;
    int columns = 1;
};

// A message with buttons of its own: each with its caption and the answer
// it gives. Enter presses the default, the safe answer (a question whose
// "Ja" loses work defaults to "Nein").
struct TMsgButton {
    std::string caption;
    int result = 0;
};
struct TButtonMessage {
    int kind = kMsgConfirm;
    std::string text;
    std::vector<TMsgButton> buttons;
    int defaultResult = 0;
    int helpContext = 0;
};

// Everything the core asks of the user goes through this seam. The desktop
// program installs Qt dialogs, zam-cli a console version, tests a scripted one.
class TUserDialogs {
public:
    virtual ~TUserDialogs() = default;

    // kind 1..4 and buttons 0..3 arrive clamped; position is the dialog
    // position code (0..4) taken for this dialog.
    virtual int MessageBox(int kind, int buttons, const std::string& text, int helpContext, int position) = 0;
    // Without a box of its own: the default answer, as a console gives it.
    virtual int MessageWithButtons(const TButtonMessage& message, int position);
    virtual void Beep() = 0;
    // A short confirmation in the status line (a file written, a chart
    // created); nothing where there is no status line.
    virtual void Status(const std::string&) { }
    virtual std::optional<std::string> ChooseFile(const std::string& title, const std::string& startDir,
        const std::string& proposedName, TFileModes modes, const std::string& filter, int position)
        = 0;
    virtual int ChooseOption(const std::string& caption, const std::string& groupCaption,
        const std::vector<std::string>& items, int helpContext, int preselected, int position)
        = 0;
    virtual int ChooseFromList(const TListChoice& choice, int position) = 0;
    virtual int ChooseAction(const TListChoice& choice, int position) = 0;
    virtual bool EditText(const std::string& caption, const std::string& prompt, const std::string& unitLabel,
        int helpContext, int maxLength, std::string& text, int position)
        = 0;
    // A password typed unseen (nullopt when cancelled); without one, none.
    virtual std::optional<std::string> EnterPassword(const std::string&, const std::string&, int)
    {
        return std::nullopt;
    }
    // The extended selection of a data file (directory tree, list with kind,
    // title and date); without one, the plain open dialog serves. A
    // proposed name (empty for none) is selected when the folder holds it.
    virtual std::optional<std::string> ChooseDataFile(const std::string& caption, const std::string& startDir,
        const std::string& pattern, const std::string& filter, const std::string& proposedName,
        int helpContext, int position);
    // The directory preset dialog: a folder, with the help topic and, when
    // restricted, only the start directory and its subfolders; without one,
    // the file chooser for a folder serves.
    virtual std::optional<std::string> ChooseDirectory(const std::string& title, const std::string& startDir,
        bool restricted, int helpContext, int position);
};

// Caption of a message box kind ("Bestätigen", "Fehler", ...).
std::string MessageCaption(int kind);

}
