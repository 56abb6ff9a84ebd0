#pragma once

#include "platform/dialog_seam.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

// Installs the seam for the whole program run (nullptr restores the console
// default). The caller keeps ownership.
void SetUserDialogs(TUserDialogs* dialogs);
TUserDialogs& UserDialogs();

// Dialog position code: set just before opening a dialog, used and reset by it.
void SetDialogPosition(int code);
int TakeDialogPosition();
int LastDialogPosition();

// The system's message functions.
int MessageBox(int kind, int buttons, const std::string& text, int helpContext = 0);
int AskYesNo(const std::string& text);
// A message with its own buttons; the answer of the button pressed.
int AskWithButtons(const TButtonMessage& message);
// Before typed changes are dropped (Abbrechen, Escape, closing the window):
// true when nothing changed or the user lets the changes go. "Nein" is the
// default, so that Enter keeps what was typed.
bool MayDiscardChanges(bool changed);
inline constexpr const char* kDiscardQuestion = "Eingaben verwerfen?";
void ShowError(const std::string& text);
int ShowInfo(const std::string& text);
void CannotCreate(const std::string& file);
void ExistsNoOverwrite(const std::string& file);
void InvalidName(const std::string& file);
int AskOverwrite(const std::string& file);
int AskCreate(const std::string& file);
void Beep();
void ShowStatus(const std::string& text);

std::optional<std::string> ChooseFile(const std::string& title, const std::string& startDir,
    const std::string& proposedName, TFileModes modes, const std::string& filter);
std::optional<std::string> ChooseDataFile(const std::string& caption, const std::string& startDir,
    const std::string& pattern, const std::string& filter, int helpContext,
    const std::string& proposedName = "");
// A folder: the file chooser for a folder.
std::optional<std::string> ChooseDirectory(const std::string& caption, const std::string& startDir);
int ChooseOption(const std::string& caption, const std::string& groupCaption,
    const std::vector<std::string>& items, int helpContext, int preselected);
// Items as a caret list.
int ChooseOption(const std::string& caption, const std::string& groupCaption, std::string_view caretItems,
    int helpContext, int preselected);
int ChooseFromList(const TListChoice& choice);
int ChooseAction(const TListChoice& choice);
bool EditText(const std::string& caption, const std::string& prompt, const std::string& unitLabel,
    int helpContext, int maxLength, std::string& text);
// A password, typed unseen; nullopt when cancelled.
std::optional<std::string> EnterPassword(const std::string& caption, const std::string& prompt);

}
